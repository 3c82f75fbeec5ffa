#pragma once

#include <QWidget>

class QVBoxLayout;

namespace ledrook {

class TAccountMapping;

/// The "Map Accounts:" area: one box per statement account of the session, in which the user
/// names the target account. Rebuilt after every load, emptied by every clear.
class AccountMappingArea : public QWidget {
    Q_OBJECT
public:
    AccountMappingArea(TAccountMapping& mapping, QWidget* parent = nullptr);

    /// Makes one box per mapped account (none when no account is mapped).
    void Rebuild();
    void SetCaptions(const QString& title, const QString& nameLabel);

private:
    void Clear();

    TAccountMapping& m_mapping;
    QVBoxLayout* m_layout;
    QString m_title = QStringLiteral("Map Accounts:");
    QString m_nameLabel = QStringLiteral("Account Name:");
};

} // namespace ledrook
