#pragma once

// What a window (or any holder of user-visible texts) implements to be translated by id.

#include <QList>
#include <QString>

namespace ledrook {

class TTarvellTranslator;

class ITranslatable {
public:
    ITranslatable() = default;
    ITranslatable(const ITranslatable&) = delete;
    ITranslatable& operator=(const ITranslatable&) = delete;
    /// Leaves every translator that holds this object, so a window that goes away is never
    /// translated again.
    virtual ~ITranslatable();

    /// Applies the text `value` for the id `iKey` of this object's section; ids the object
    /// does not know are ignored.
    virtual void Translate(quint16 iKey, const QString& value) = 0;
    /// The section of the language file, for example "TfmMain".
    virtual QString GetTranslateSectionName() const = 0;
    /// Called once after every text of a pass was applied, also when there was none.
    virtual void PostTranslate() { }

private:
    friend class TTarvellTranslator;
    QList<TTarvellTranslator*> m_translators;
};

} // namespace ledrook
