/*
 * Shows one group box per account in TAccountMapping::MappedAccounts. Each box holds an editable
 * combo box filled with the memorized account names and starting at InitialTargetName. Every edit
 * is reported through MappingAccountChange with that box's index. Rebuild clears and recreates all
 * widgets, while SetCaptions relabels the existing ones and stores the captions for the next
 * rebuild.
 */
#include "gui/AccountMappingArea.h"

#include "model/ParsedAccount.h"
#include "workspace/AccountMapping.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace ledrook {

AccountMappingArea::AccountMappingArea(TAccountMapping& mapping, QWidget* parent)
    : QWidget(parent)
    , m_mapping(mapping)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
}

void AccountMappingArea::SetCaptions(const QString& title, const QString& nameLabel)
{
    m_title = title;
    m_nameLabel = nameLabel;
    // The boxes shown keep what was typed into them: only their captions change.
    if (auto* label = findChild<QLabel*>(QStringLiteral("AccountMappingLabel")))
        label->setText(title);
    for (QLabel* caption : findChildren<QLabel*>(QStringLiteral("AccountNameCaption")))
        caption->setText(nameLabel);
}

// Widgets are deleted at once, which also ends their signal connections to the mapping.
void AccountMappingArea::Clear()
{
    while (QLayoutItem* item = m_layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

void AccountMappingArea::Rebuild()
{
    Clear();
    const QList<TParsedAccount*>& accounts = m_mapping.MappedAccounts();
    if (accounts.isEmpty())
        return;
    auto* label = new QLabel(m_title, this);
    label->setObjectName(QStringLiteral("AccountMappingLabel"));
    m_layout->addWidget(label);
    // The index in MappedAccounts identifies the account to the mapping and numbers the object
    // names ("AccountName0", "AccountName1", ...).
    for (int orderId = 0; orderId < accounts.size(); ++orderId) {
        auto* box = new QGroupBox(accounts.at(orderId)->AccountLabel(), this);
        box->setObjectName(QStringLiteral("AccountMapping%1").arg(orderId));
        auto* form = new QFormLayout(box);
        form->setContentsMargins(6, 2, 2, 2);
        auto* name = new QComboBox(box);
        name->setObjectName(QStringLiteral("AccountName%1").arg(orderId));
        name->setEditable(true);
        // Typed text is not added to the list of memorized names.
        name->setInsertPolicy(QComboBox::NoInsert);
        name->addItems(m_mapping.MemorizedAccounts());
        // The initial text is set before the signal is connected, so filling the box does not
        // report a change to the mapping.
        name->setEditText(m_mapping.InitialTargetName(orderId));
        name->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(name, &QComboBox::editTextChanged, this,
            [this, orderId](const QString& text) { m_mapping.MappingAccountChange(orderId, text); });
        auto* caption = new QLabel(m_nameLabel, box);
        caption->setObjectName(QStringLiteral("AccountNameCaption"));
        form->addRow(caption, name);
        m_layout->addWidget(box);
    }
}

} // namespace ledrook
