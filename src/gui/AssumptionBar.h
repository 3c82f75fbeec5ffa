#pragma once

#include "workspace/DoubtReport.h"

#include <QFrame>
#include <QList>

class QLabel;
class QPushButton;

namespace ledrook {

/// Above the preview: the readings whole files rest on (the order of day and month, the sign
/// of charges, ...). It stays until the user keeps them or changes the choice they name, and
/// comes back when a load rests on other ones.
class AssumptionBar : public QFrame {
    Q_OBJECT
public:
    explicit AssumptionBar(QWidget* parent = nullptr);

    /// Shows `assumptions` unless they are those the user kept; hidden when there are none.
    void SetAssumptions(const QList<TAssumption>& assumptions);
    /// Writes the texts again in the current language; the buttons' access keys are the
    /// window's to give afterwards.
    void ApplyTexts();
    QList<QObject*> Buttons() const;

signals:
    /// The user asks to change the choice behind `kind`.
    void ChangeRequested(TAssumptionKind kind);

private:
    void ShowSentences();
    void Keep();
    void Change();

    QLabel* m_text;
    QPushButton* m_change;
    QPushButton* m_keep;
    QList<TAssumption> m_assumptions;
    QList<TAssumption> m_kept;
};

/// The sentence the bar shows for one assumption, in the current language.
QString AssumptionSentence(const TAssumption& assumption);
/// Whether the window has a choice the user can make instead of `kind`.
bool HasChoice(TAssumptionKind kind);

} // namespace ledrook
