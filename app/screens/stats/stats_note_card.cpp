/*
 * Sets an information icon beside a muted text that wraps and takes the rest of the row, so a long
 * note grows downwards and does not widen the card.
 */
#include "screens/stats/stats_note_card.h"

#include "core/theme/app_theme.h"
#include "widgets/icon_label.h"

#include <QHBoxLayout>
#include <QLabel>

StatsNoteCard::StatsNoteCard(const QString &text, QWidget *parent)
    : CardFrame(CardMetrics(), parent), text_(new QLabel(text)) {
  auto *row = new QHBoxLayout(this);
  row->setSpacing(theme::spacing::md);
  row->addWidget(new IconLabel(QStringLiteral("info"), theme::sizes::smallIcon,
                               theme::color(theme::colors::hint)));
  text_->setWordWrap(true);
  setMuted(text_);
  row->addWidget(text_, 1);
}
