#pragma once

// The texts of the main window's section that are shown outside its controls: the session's
// messages, the preview's column captions and the context hints. Registered with the translator
// once, they answer TranslatedText (common/TextLookup.h) with the text of the language applied
// last; until a language is applied every text is its English original.

#include "services/Translatable.h"

#include <QHash>

namespace ledrook {

class TMainSectionTexts : public ITranslatable {
public:
    /// Installs the text lookup; the destructor removes it.
    TMainSectionTexts();
    ~TMainSectionTexts() override;

    void Translate(quint16 iKey, const QString& value) override;
    QString GetTranslateSectionName() const override { return QStringLiteral("TfmMain"); }

    /// The text applied for `id`, empty when none was.
    QString Text(int id) const { return m_texts.value(static_cast<quint16>(id)); }

private:
    QHash<quint16, QString> m_texts;
};

/// The process-wide instance StartTranslator registers.
TMainSectionTexts& MainSectionTexts();

} // namespace ledrook
