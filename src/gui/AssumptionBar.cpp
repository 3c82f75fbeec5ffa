/*
 * Shows a banner with one translated sentence per assumption made while reading statements, plus
 * Keep and Change buttons. SetAssumptions stores the list and shows the bar unless the list is
 * empty or equal to the one last dismissed with Keep. An empty list forgets the kept one. Change
 * appears only when some assumption has a choice (date order or a sign) and emits ChangeRequested
 * with the first such kind. ApplyTexts refreshes the translated texts, and the constructor calls
 * it.
 */
#include "gui/AssumptionBar.h"

#include "common/TextLookup.h"
#include "gui/WidgetHelpers.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace ledrook {

namespace {

// Example: "/data/bank.csv" gives the prefix "bank.csv: ", and an empty file gives no prefix.
QString FileLabel(const TAssumption& assumption)
{
    return assumption.file.isEmpty() ? QString() : QFileInfo(assumption.file).fileName() + QStringLiteral(": ");
}

} // namespace

QString AssumptionSentence(const TAssumption& assumption)
{
    QString sentence;
    switch (assumption.kind) {
    case TAssumptionKind::DateOrder:
        sentence = TranslatedText(9121,
            QStringLiteral("every date reads either day first or month first; check the order under Input Dates."));
        break;
    case TAssumptionKind::ChargesSign:
        sentence = TranslatedText(9122,
            QStringLiteral("charges look written as positive amounts and were read as money in; check "
                           "Charges/Withdrawals."));
        break;
    case TAssumptionKind::BalanceSign:
        sentence = TranslatedText(9123,
            QStringLiteral("the running balance agrees with the amounts only with every sign flipped; check "
                           "Charges/Withdrawals."));
        break;
    case TAssumptionKind::DecimalStyle:
        sentence = TranslatedText(9124, QStringLiteral("no amount proves the decimal separator that was taken."));
        break;
    case TAssumptionKind::CodePage:
        sentence = TranslatedText(9125,
            QStringLiteral("some characters cannot be held by the code page of the IIF file and become \"?\"."));
        break;
    case TAssumptionKind::HiddenRows:
        sentence = TranslatedText(9126, QStringLiteral("rows that the workbook hides are left out."));
        break;
    }
    return FileLabel(assumption) + sentence;
}

// Only these kinds have a setting that Change can lead the user to.
bool HasChoice(TAssumptionKind kind)
{
    return kind == TAssumptionKind::DateOrder || kind == TAssumptionKind::ChargesSign
        || kind == TAssumptionKind::BalanceSign;
}

AssumptionBar::AssumptionBar(QWidget* parent)
    : QFrame(parent)
    , m_text(Named(new QLabel(this), "laAssumptions"))
    , m_change(Named(new QPushButton(this), "btChangeAssumption"))
    , m_keep(Named(new QPushButton(this), "btKeepAssumptions"))
{
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    // The tooltip colours set the banner apart from the surrounding window.
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    m_text->setWordWrap(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_change, 0, Qt::AlignTop);
    layout->addWidget(m_keep, 0, Qt::AlignTop);
    connect(m_keep, &QPushButton::clicked, this, &AssumptionBar::Keep);
    connect(m_change, &QPushButton::clicked, this, &AssumptionBar::Change);
    // With no assumptions yet, only the heading is shown and Change is hidden.
    ApplyTexts();
    hide();
}

void AssumptionBar::SetAssumptions(const QList<TAssumption>& assumptions)
{
    m_assumptions = assumptions;
    // Forgetting the kept list lets an equal list show again later: kept {A}, then {}, then {A}
    // makes the bar visible.
    if (m_assumptions.isEmpty())
        m_kept.clear();
    ShowSentences();
    setVisible(!m_assumptions.isEmpty() && m_assumptions != m_kept);
}

void AssumptionBar::ApplyTexts()
{
    m_change->setText(TranslatedText(9127, QStringLiteral("Change")));
    m_keep->setText(TranslatedText(9128, QStringLiteral("Keep")));
    ShowSentences();
}

QList<QObject*> AssumptionBar::Buttons() const
{
    return { m_change, m_keep };
}

void AssumptionBar::ShowSentences()
{
    QStringList lines { TranslatedText(9120, QStringLiteral("Read on an assumption; check before you convert:")) };
    for (const TAssumption& assumption : m_assumptions)
        lines.append(QStringLiteral("• ") + AssumptionSentence(assumption));
    m_text->setText(lines.join(u'\n'));
    // Change is shown only when at least one assumption offers a choice.
    m_change->setVisible(std::any_of(m_assumptions.cbegin(), m_assumptions.cend(),
        [](const TAssumption& assumption) { return HasChoice(assumption.kind); }));
}

void AssumptionBar::Keep()
{
    // An equal list given later to SetAssumptions keeps the bar hidden.
    m_kept = m_assumptions;
    hide();
}

void AssumptionBar::Change()
{
    // Only the first assumption with a choice is requested, and the bar stays open. Nothing is
    // emitted when none has a choice.
    const auto first = std::find_if(m_assumptions.cbegin(), m_assumptions.cend(),
        [](const TAssumption& assumption) { return HasChoice(assumption.kind); });
    if (first != m_assumptions.cend())
        emit ChangeRequested(first->kind);
}

} // namespace ledrook
