/*
 * Turns the group windows and the registrations into a row of counted chips inside a card. Each
 * update() first builds the full list of texts and then fits the chips already on show to it, so a
 * reload reuses widgets instead of rebuilding them. The layout itself is the only record of the
 * chips: chips() reads them back from it, and update() starts from that same reading.
 */
#include "screens/tournaments/registrations/windows_summary.h"

#include "core/theme/theme_tokens.h"
#include "screens/tournaments/registrations/registration_rules.h"
#include "screens/tournaments/setup_parts.h"
#include "widgets/flow_layout.h"
#include "widgets/pill.h"

#include <QVBoxLayout>

WindowsSummary::WindowsSummary(QWidget *parent)
    : QFrame(parent), chipsBox_(new QWidget()),
      chips_(new FlowLayout(chipsBox_, theme::spacing::sm, theme::spacing::sm)) {
  setObjectName(QStringLiteral("windowsSummary"));
  setProperty("card", true);
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(theme::spacing::sm, theme::spacing::sm, theme::spacing::sm,
                             theme::spacing::sm);
  column->setSpacing(theme::spacing::xs);
  column->addWidget(setup_parts::heading(QStringLiteral("Parejas por franja"),
                                         QStringLiteral("windowsSummaryHeading")));
  chips_->setContentsMargins(0, 0, 0, 0);
  column->addWidget(chipsBox_);
}

QList<Pill *> WindowsSummary::chips() const {
  QList<Pill *> found;
  for (int index = 0; index < chips_->count(); ++index) {
    // A layout item holding no widget, or another kind of widget, fails the cast and is skipped.
    if (auto *chip = qobject_cast<Pill *>(chips_->itemAt(index)->widget())) {
      found << chip;
    }
  }
  return found;
}

void WindowsSummary::update(const QList<GroupWindow> &windows,
                            const QList<TournamentRegistrationOut> &registrations) {
  const WindowCounts counts = windowCounts(windows, registrations);
  QStringList texts;
  for (const GroupWindow &window : windows) {
    texts << groupWindowText(window) + QStringLiteral(" — ") +
                 QString::number(counts.byWindow.value(window.id));
  }
  if (counts.undeclared > 0) {
    texts << QStringLiteral("Sin declarar — ") + QString::number(counts.undeclared);
  }
  // The chips stay while the windows do; a reload changes their counts only.
  QList<Pill *> shown = chips();
  // Surplus chips go from the end, so the ones kept still match their index: five chips for three
  // texts lose the last two.
  while (shown.size() > texts.size()) {
    delete shown.takeLast();
  }
  for (qsizetype index = 0; index < texts.size(); ++index) {
    // The undeclared text was appended last, so only the final index can be its chip. With three
    // windows and two undeclared pairs there are four texts, and index 3 takes the secondary
    // colour.
    const bool undeclared = counts.undeclared > 0 && index == texts.size() - 1;
    const QColor color =
        theme::color(undeclared ? theme::colors::secondaryText : theme::colors::primary);
    // After the trimming above, a chip is missing exactly when the index reaches the list's size;
    // adding it here keeps the at() below in range.
    if (index == shown.size()) {
      shown << new Pill(texts.at(index), color);
      chips_->addWidget(shown.last());
      shown.last()->show();
    }
    Pill *chip = shown.at(index);
    // A reused chip can change its role, as when a new window takes the place of the undeclared
    // chip, so text, colour and object name are all written again.
    chip->setText(texts.at(index));
    chip->setColor(color);
    chip->setObjectName(undeclared ? QStringLiteral("undeclaredWindowChip")
                                   : QStringLiteral("windowCountChip"));
  }
}
