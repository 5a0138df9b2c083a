/*
 * Draws one live tournament as a card with its name, a view button, a row for each match in play
 * and a summary line. The update call filters the matches through the rules functions, picks the
 * loading or data face, and hands the matches to a keyed list that builds or refreshes
 * TodayMatchRow widgets. The row class at the end formats a single match and hides the parts that
 * have no value. A press on the button leaves as opened, with the id of the tournament last given
 * to update.
 */
#include "screens/today/today_live_tournament_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/status_colors.h"
#include "screens/today/today_compact_action.h"
#include "screens/today/today_live_tournaments_rules.h"
#include "screens/today/today_live_tournaments_section.h"
#include "screens/today/today_text.h"
#include "widgets/async_content.h"
#include "widgets/elided_label.h"
#include "widgets/material_button.h"
#include "widgets/status_badge.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// rows_ and summary_ start without a parent and get one when they are added to the layout of
// `matches` below.
TodayLiveTournamentCard::TodayLiveTournamentCard(QWidget *parent)
    : TodayPanel(parent), name_(new ElidedLabel(this)), rows_(new QWidget()),
      summary_(new QLabel()) {
  setObjectName(QStringLiteral("todayLiveTournamentCard"));
  auto *header = new QHBoxLayout();
  name_->setObjectName(QStringLiteral("todayLiveTournamentName"));
  setTextStyle(name_, theme::TextStyle::titleSmall);
  header->addWidget(name_, 1);
  const today::CompactAction view = today::compactAction(
      QStringLiteral("Ver"), QStringLiteral("todayLiveTournamentViewButton"), this);
  header->addWidget(view.holder);
  column()->addLayout(header);

  // Rows and summary share one widget, so the loading face replaces both together.
  auto *matches = new QWidget();
  auto *matchesColumn = new QVBoxLayout(matches);
  matchesColumn->setContentsMargins(0, 0, 0, 0);
  matchesColumn->setSpacing(column()->spacing());
  auto *rowsLayout = new QVBoxLayout(rows_);
  rowsLayout->setContentsMargins(0, 0, 0, 0);
  rowsLayout->setSpacing(8);
  matchesColumn->addWidget(rows_);
  summary_->setObjectName(QStringLiteral("todayLiveTournamentSummary"));
  setMuted(summary_);
  matchesColumn->addWidget(summary_);
  AsyncContentFaces faces;
  faces.loading.objectName = QStringLiteral("todayLiveTournamentLoading");
  faces_ = new AsyncContent(matches, AsyncContent::Size::section, faces, this);
  column()->addWidget(faces_);

  // Matches are told apart by id. The second function builds and fills a new row, the third
  // refills a row that already stands for that id.
  matches_ = std::make_unique<KeyedList<TournamentMatchOut, TodayMatchRow>>(
      rowsLayout, [](const TournamentMatchOut &match) { return match.id; },
      [this](const TournamentMatchOut &match) {
        auto *row = new TodayMatchRow(rows_);
        row->update(match);
        return row;
      },
      [](TodayMatchRow *row, const TournamentMatchOut &match) { row->update(match); });
  // id_ is read at the moment of the click, so a card that has been updated reports its present
  // tournament.
  connect(view.button, &QPushButton::clicked, this, [this] { emit opened(id_); });
}

// Defined here because the header only forward-declares TodayMatchRow before this class, while
// destroying matches_ may need the full type. The member goes before QWidget deletes the child
// rows.
TodayLiveTournamentCard::~TodayLiveTournamentCard() = default;

void TodayLiveTournamentCard::update(const TodayLiveTournament &live, const QDateTime &now) {
  id_ = live.tournament.id;
  name_->setFullText(live.tournament.name);
  const QList<TournamentMatchOut> inPlay = today::matchesInPlay(live.matches, now);
  const int stillToPlay = today::matchesStillToPlayToday(live.matches, now);
  // Loading counts as waiting only while there are no matches, so a reload keeps the known ones on
  // screen instead of going back to the ring.
  const bool waiting = live.loading && live.matches.isEmpty();
  faces_->showFace(waiting ? AsyncContent::Phase::loading : AsyncContent::Phase::data);
  matches_->setItems(waiting ? QList<TournamentMatchOut>() : inPlay);
  rows_->setVisible(!waiting && !inPlay.isEmpty());
  // With 2 in play and 3 to come this is "+ 3 por jugar". With 2 and 0 it is empty, and the label
  // is hidden so that it leaves no gap in the layout.
  const QString summary = today::stillToPlayText(int(inPlay.size()), stillToPlay);
  summary_->setText(summary);
  summary_->setVisible(!waiting && !summary.isEmpty());
}

CircularProgress *TodayLiveTournamentCard::progress() const {
  return faces_->ring();
}

// Read from the layout, so the rows come in layout order. Items that are not match rows fail the
// cast and are skipped.
QList<TodayMatchRow *> TodayLiveTournamentCard::matchRows() const {
  QList<TodayMatchRow *> rows;
  for (int index = 0; index < rows_->layout()->count(); ++index)
    if (auto *row = qobject_cast<TodayMatchRow *>(rows_->layout()->itemAt(index)->widget()))
      rows << row;
  return rows;
}

TodayMatchRow::TodayMatchRow(QWidget *parent)
    : QWidget(parent), court_(new StatusBadge(QString(), theme::color(theme::status::brand), false,
                                              StatusBadgeMetrics(), this)),
      pairs_(new QLabel(this)), caption_(new QLabel(this)), start_(new QLabel(this)) {
  setObjectName(QStringLiteral("todayMatchRow"));
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  court_->setObjectName(QStringLiteral("todayMatchCourt"));
  row->addWidget(court_);
  auto *middle = new QVBoxLayout();
  middle->setSpacing(2);
  pairs_->setObjectName(QStringLiteral("todayMatchPairs"));
  // Pair labels are data, and plain text keeps QLabel from reading something like "<b>" in them as
  // markup.
  pairs_->setTextFormat(Qt::PlainText);
  setTextStyle(pairs_, theme::TextStyle::bodyMedium);
  caption_->setObjectName(QStringLiteral("todayMatchCaption"));
  caption_->setTextFormat(Qt::PlainText);
  setMuted(caption_);
  setTextStyle(caption_, theme::TextStyle::bodySmall);
  middle->addWidget(pairs_);
  middle->addWidget(caption_);
  // The stretch gives the spare width to the middle, which keeps the start time at the far edge.
  row->addLayout(middle, 1);
  start_->setObjectName(QStringLiteral("todayMatchStart"));
  row->addWidget(start_);
}

// Rows are reused, so both visibilities are set on every call. Otherwise a caption or start hidden
// for one set of values would stay hidden for the next.
void TodayMatchRow::update(const TournamentMatchOut &match) {
  court_->setValues(today::matchCourtText(match), theme::color(theme::status::brand), false);
  pairs_->setText(today::matchPairsText(match));
  const QString caption = today::matchCaption(match);
  caption_->setText(caption);
  caption_->setVisible(!caption.isEmpty());
  start_->setText(match.startsAt ? today::hhmm(*match.startsAt) : QString());
  start_->setVisible(match.startsAt.has_value());
}

QString TodayMatchRow::courtText() const {
  return court_->label();
}
