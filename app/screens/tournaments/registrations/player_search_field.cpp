/*
 * Turns typing into a delayed search and keeps the text, the hits and the chosen player in step. A
 * text change restarts the pause, the pause sends the query under a ticket, and an answer whose
 * ticket is still current fills hits_. Typing, a choice, a reset and a current answer all end in
 * refresh, which works out what is visible from selected_, searching_ and hits_ and then emits
 * changed.
 */
#include "screens/tournaments/registrations/player_search_field.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/action.h"
#include "core/ui/single_shot_timer.h"
#include "screens/common/player_hit_row.h"
#include "widgets/circular_progress.h"
#include "widgets/text_field.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

// rows_ is built on list_ and rowList_ on rows_, so the header must keep declaring them in that
// order: members are initialised as declared, not as listed here.
PlayerSearchField::PlayerSearchField(const QString &hint, Search search, QWidget *parent)
    : QWidget(parent), search_(std::move(search)), field_(new TextField(hint)),
      ring_(new CircularProgress()), clear_(new QToolButton()), list_(new QFrame()),
      rows_(new QVBoxLayout(list_)),
      rowList_(
          rows_, [](const PlayerSearchResult &player) { return player.userId; },
          [this](const PlayerSearchResult &player) {
            // The callback holds its own copy of the player, because choose empties hits_ before
            // it reads the name.
            return playerHitRow(player, QStringLiteral("playerHitButton"),
                                [this, player] { choose(player); });
          },
          [](QWidget *, const PlayerSearchResult &) {}),
      pause_(new SingleShotTimer(this)) {
  setObjectName(QStringLiteral("playerSearchField"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::xs);
  auto *line = new QHBoxLayout();
  line->setSpacing(theme::spacing::sm);
  field_->setObjectName(QStringLiteral("playerSearchTextField"));
  field_->setLeadingIcon(QStringLiteral("search"));
  field_->setAccessibleName(hint);
  line->addWidget(field_, 1);
  ring_->setObjectName(QStringLiteral("playerSearchProgress"));
  ring_->hide();
  line->addWidget(ring_);
  clear_->setObjectName(QStringLiteral("clearPlayerButton"));
  clear_->setIcon(materialIcon(QStringLiteral("close")));
  clear_->setToolTip(QStringLiteral("Quitar"));
  clear_->setAccessibleName(clear_->toolTip());
  setKind(clear_, theme::ButtonKind::icon);
  clear_->hide();
  line->addWidget(clear_);
  column->addLayout(line);
  list_->setObjectName(QStringLiteral("playerHitsList"));
  list_->setProperty("card", true);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(0);
  list_->hide();
  column->addWidget(list_);

  connect(field_, &TextField::textChanged, this,
          [this](const QString &text) { onTextChanged(text); });
  connect(clear_, &QToolButton::clicked, this, [this] {
    selected_.reset();
    field_->setText(QString());
    refresh();
  });
}

QList<QWidget *> PlayerSearchField::hitRows() const {
  return rowList_.ordered();
}

void PlayerSearchField::reset() {
  selected_.reset();
  field_->setText(QString());
  refresh();
}

void PlayerSearchField::onTextChanged(const QString &text) {
  // Cancelled before filling_ is looked at, so that a pause left from earlier typing cannot send
  // its search once a player's name is being filled in.
  pause_->cancel();
  if (filling_) {
    return;
  }
  selected_.reset();
  const QString query = text.trimmed();
  // The trimmed text is measured: " a " counts as one character and lists nothing, "an" starts the
  // pause. searching_ is raised already here, so the ring covers the pause as well as the search,
  // and the earlier hits stay listed meanwhile.
  if (query.size() >= minimumLength) {
    searching_ = true;
    pause_->start(pauseMs, [this, query] { send(query); });
  } else {
    // A text too short lists nothing, not even an answer still on its way for a longer one.
    searches_.cancel();
    searching_ = false;
    hits_.clear();
  }
  refresh();
}

void PlayerSearchField::send(const QString &query) {
  const LoadSequencer::Ticket ticket = searches_.begin();
  runAction(
      this, [search = search_, query] { return search(query); },
      [this, ticket](const QList<PlayerSearchResult> &found) {
        // Counted before the ticket is checked, here and for a failure, so dropped answers and
        // failed searches count too.
        ++answers_;
        if (!ticket.isCurrent()) {
          return;
        }
        hits_ = found;
        searching_ = false;
        refresh();
      },
      [this, ticket](const ActionFailure &) {
        ++answers_;
        // A failed search lists nothing and says nothing: the staff type again.
        if (!ticket.isCurrent()) {
          return;
        }
        hits_.clear();
        searching_ = false;
        refresh();
      });
}

void PlayerSearchField::choose(const PlayerSearchResult &player) {
  // An answer still on its way belongs to the text typed before the choice.
  searches_.cancel();
  searching_ = false;
  hits_.clear();
  // Without the flag a change signalled by this write would pass for typing and start a search for
  // the chosen name.
  filling_ = true;
  field_->setText(player.displayName);
  filling_ = false;
  selected_ = player;
  refresh();
}

void PlayerSearchField::refresh() {
  clear_->setVisible(selected_.has_value());
  ring_->setVisible(!selected_ && searching_);
  // hits_ keeps the whole answer and only the rows are capped: 20 hits give 8 rows, 3 give 3. The
  // minimum is needed because first() must not be asked for more than the list holds.
  rowList_.setItems(selected_ ? QList<PlayerSearchResult>()
                              : hits_.first(std::min<qsizetype>(hits_.size(), shownHits)));
  list_->setVisible(!selected_ && !hits_.isEmpty());
  emit changed();
}
