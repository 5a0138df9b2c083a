/*
 * Lays out one court slot as a bordered card with a round label, two pair lines and chips for
 * court and time. The constructor builds the widgets once and update refills them, so a row can
 * move on to another slot without being rebuilt. The text getters read the widgets themselves and
 * so return what was last set.
 */
#include "screens/tournaments/detail/agenda_slot_row.h"

#include "core/theme/app_theme.h"
#include "core/theme/pill_metrics.h"
#include "core/theme/theme_tokens.h"
#include "models/round_labels.h"
#include "screens/tournaments/detail/fixture_plan.h"
#include "widgets/card_frame.h"
#include "widgets/pill.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// A pair the draw placed reads as a name; one still to come reads muted and slanted.
void showPair(QLabel *line, const QString &text, bool placed) {
  line->setText(text);
  setMuted(line, !placed);
  // Starts from the label's current font and changes only slant and weight. Both are set in either
  // case, because a reused line may go from placed to pending or back.
  QFont font = line->font();
  font.setItalic(!placed);
  font.setWeight(placed ? QFont::DemiBold : QFont::Normal);
  line->setFont(font);
}

} // namespace

AgendaSlotRow::AgendaSlotRow(QWidget *parent)
    : QWidget(parent), label_(new QLabel()), pairA_(new QLabel()), pairB_(new QLabel()),
      court_(new Pill(QString(), theme::color(theme::colors::secondaryText), theme::pills::tag)),
      time_(new Pill(QString(), theme::color(theme::colors::secondaryText), theme::pills::tag)) {
  setObjectName(QStringLiteral("agendaSlotRow"));
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  CardMetrics metrics;
  metrics.radius = theme::radii::listTile;
  metrics.background = theme::color(theme::colors::pageBackground);
  metrics.border = theme::color(theme::colors::outline);
  metrics.padding = QMargins(12, 10, 12, 10);
  auto *box = new CardFrame(metrics, this);
  outer->addWidget(box);
  auto *column = new QVBoxLayout(box);
  column->setSpacing(theme::spacing::xs);
  for (QLabel *text : {label_, pairA_, pairB_}) {
    // Plain text keeps markup characters in a label or pair name from being read as formatting.
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    column->addWidget(text);
  }
  label_->setObjectName(QStringLiteral("slotLabel"));
  setTextStyle(label_, theme::TextStyle::labelMedium);
  pairA_->setObjectName(QStringLiteral("slotPairALabel"));
  pairB_->setObjectName(QStringLiteral("slotPairBLabel"));
  auto *chips = new QHBoxLayout();
  chips->setSpacing(theme::spacing::sm);
  court_->setObjectName(QStringLiteral("slotCourtChip"));
  court_->setIconName(QStringLiteral("place"));
  time_->setObjectName(QStringLiteral("slotTimeChip"));
  time_->setIconName(QStringLiteral("schedule"));
  chips->addWidget(court_);
  chips->addWidget(time_);
  chips->addStretch(1);
  column->addLayout(chips);
}

void AgendaSlotRow::update(const TournamentSlotOut &slot, const std::optional<QString> &courtName,
                           const std::optional<BracketSlotOut> &bracketSlot) {
  const QString label = friendlyRoundLabel(slot.tournamentRoundLabel);
  label_->setText(label);
  // A hidden label takes no room in the column, while an empty visible one would leave a gap above
  // the pairs.
  label_->setVisible(!label.isEmpty());
  // Stands in when there is no bracket slot, so both pairs go through the same path below. It is a
  // named local because `pairs` is a reference and needs it alive until the end of the method.
  const BracketSlotOut none;
  const BracketSlotOut &pairs = bracketSlot ? *bracketSlot : none;
  // The id decides whether a pair counts as placed, not the text: a side that has a label but no
  // id still reads muted and slanted.
  showPair(pairA_, fixturePairText(pairs.pairANumber, pairs.pairALabel), pairs.pairAId.has_value());
  showPair(pairB_, fixturePairText(pairs.pairBNumber, pairs.pairBLabel), pairs.pairBId.has_value());
  // The generic word appears only when there is no name at all; an empty name that is present
  // would be shown as it is.
  court_->setText(courtName.value_or(QStringLiteral("Cancha")));
  court_->setAccessibleName(court_->text());
  time_->setText(fixtureTimeText(slot.startsAt, slot.endsAt));
  time_->setAccessibleName(time_->text());
}

QString AgendaSlotRow::labelText() const {
  return label_->text();
}
QString AgendaSlotRow::pairAText() const {
  return pairA_->text();
}
QString AgendaSlotRow::pairBText() const {
  return pairB_->text();
}
QString AgendaSlotRow::courtText() const {
  return court_->text();
}
QString AgendaSlotRow::timeText() const {
  return time_->text();
}
