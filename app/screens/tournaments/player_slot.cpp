/*
 * Lets a person fill one place by typing a name or picking a search result. Typing, picking and
 * clearing only emit signals; the owner decides and hands the place back through setPlace, which
 * updates the field, the line under it and the clear button. setPlace then schedules render, which
 * searches the directory with the field's text and passes the answer to showResults.
 */
#include "screens/tournaments/player_slot.h"

#include "core/theme/app_theme.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "providers/paged_player_providers.h"
#include "screens/tournaments/setup_parts.h"
#include "widgets/card_frame.h"
#include "widgets/text_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int resultsShown = 5;
// Compared with the trimmed length, so one letter and a space do not start a search.
constexpr int searchFrom = 2;

// The letter shown as avatar: " ana" gives "A", and a missing or blank name gives "?".
QString initialOf(const std::optional<QString> &name) {
  const QString trimmed = name.value_or(QString()).trimmed();
  return trimmed.isEmpty() ? QStringLiteral("?") : trimmed.left(1).toUpper();
}

// A chosen user wins over the typed name, and one without a display name shows as an empty text.
QString shownText(const quick_create::Place &place) {
  return place.user ? place.user->displayName.value_or(QString()) : place.name;
}

// Builds a button with its own layout inside, because it shows an avatar and up to two lines of
// text. It has no parent until showResults adds it to the results layout.
QPushButton *resultRow(const PlayerDirectoryItem &player) {
  auto *row = new QPushButton();
  row->setObjectName(QStringLiteral("playerResultButton"));
  row->setFlat(true);
  row->setAccessibleName(player.displayName.value_or(QStringLiteral("-")));
  auto *line = new QHBoxLayout(row);
  line->setContentsMargins(theme::spacing::sm, theme::spacing::xs, theme::spacing::sm,
                           theme::spacing::xs);
  auto *avatar = new QLabel(initialOf(player.displayName));
  avatar->setAlignment(Qt::AlignCenter);
  setStyleRole(avatar, theme::StyleRole::avatar);
  setTextStyle(avatar, theme::TextStyle::labelLarge);
  line->addWidget(avatar);
  auto *texts = new QVBoxLayout();
  texts->setSpacing(0);
  auto *name = new QLabel(player.displayName.value_or(QStringLiteral("-")));
  // Plain text keeps a name that contains markup from being rendered as rich text.
  name->setTextFormat(Qt::PlainText);
  setTextStyle(name, theme::TextStyle::labelLarge);
  texts->addWidget(name);
  if (!player.city.value_or(QString()).isEmpty()) {
    texts->addWidget(setup_parts::mutedLine(*player.city, QStringLiteral("playerCityLabel")));
  }
  line->addLayout(texts, 1);
  return row;
}

} // namespace

PlayerSlot::PlayerSlot(const QString &label, QWidget *parent) : Screen(parent) {
  setObjectName(QStringLiteral("playerSlot"));
  auto *column = setup_parts::column(body(), theme::spacing::xs);
  field_ = new TextField(label);
  field_->setObjectName(QStringLiteral("playerTextField"));
  field_->setAccessibleName(label);
  field_->setLeadingIcon(QStringLiteral("person_outline"));
  clear_ = field_->setTrailingAction(QStringLiteral("clear"), QStringLiteral("Quitar"), [this] {
    field_->setText(QString());
    emit cleared();
  });
  // The person's own edits only: a name the slot writes is not a free name typed.
  connect(field_, &TextField::textEdited, this,
          [this](const QString &text) { emit nameEdited(text); });
  column->addWidget(field_);
  line_ = setup_parts::mutedLine(QString(), QStringLiteral("playerSlotLineLabel"));
  column->addWidget(line_);
  auto *box = new CardFrame(CardMetrics::section(4));
  resultsBox_ = box;
  results_ = new QVBoxLayout(box);
  results_->setSpacing(0);
  column->addWidget(resultsBox_);
  resultsBox_->hide();
  // Puts the slot in its empty state. It has to come last, since setPlace uses the field, the line
  // and the clear button made above.
  setPlace({});
}

void PlayerSlot::setPlace(const quick_create::Place &place) {
  place_ = place;
  const QString text = shownText(place);
  // While the person types, the owner usually hands back the same text; writing it again would
  // disturb the cursor.
  if (field_->text() != text) {
    field_->setText(text);
  }
  field_->setLeadingIcon(place.user ? QStringLiteral("how_to_reg")
                                    : QStringLiteral("person_outline"));
  // Three states follow from the place: a user, a free name, or empty. The line and the clear
  // button show only for the first two.
  const bool typed = !place.user && !place.name.isEmpty();
  line_->setText(place.user ? QStringLiteral("Jugador del sistema")
                 : typed    ? QStringLiteral("Nombre libre (no está en la app)")
                            : QString());
  line_->setVisible(place.user || typed);
  clear_->setVisible(place.user || typed);
  // Needed even when the text did not change, because choosing a user closes the results.
  scheduleRender();
}

// Reads the rows from the layout itself, so rows already taken out and waiting for deletion are
// not listed.
QList<QPushButton *> PlayerSlot::results() const {
  QList<QPushButton *> rows;
  for (int index = 0; index < results_->count(); ++index) {
    if (auto *row = qobject_cast<QPushButton *>(results_->itemAt(index)->widget())) {
      rows.append(row);
    }
  }
  return rows;
}

void PlayerSlot::render() {
  const QString text = field_->text().trimmed();
  // A chosen user needs no search, and a short text would match too much; both also remove rows
  // left from before.
  if (place_.user || text.size() < searchFrom) {
    showResults({});
    return;
  }
  const auto found =
      ref().watch(playersDirectoryProvider(PlayersDirectoryQuery{text, std::nullopt}));
  // Loading, failed or empty: nothing under the field.
  const auto *state = found.valueOrNull();
  // Items that are still there while a new answer loads are held back too, and of a finished
  // answer only the first five are shown.
  showResults(state && !found.isLoading() ? state->items.mid(0, resultsShown)
                                          : QList<PlayerDirectoryItem>());
}

void PlayerSlot::showResults(const QList<PlayerDirectoryItem> &players) {
  resultsBox_->setVisible(!players.isEmpty());
  // For an unchanged list the buttons stay, so a repeated render does not replace one under the
  // pointer.
  if (players == shown_) {
    return;
  }
  shown_ = players;
  // takeAt hands over the layout item but not its widget, so the two are deleted separately.
  while (QLayoutItem *item = results_->takeAt(0)) {
    if (QWidget *row = item->widget()) {
      row->hide();
      // Later: the row whose click led here may be among them.
      row->deleteLater();
    }
    delete item;
  }
  for (const PlayerDirectoryItem &player : players) {
    QPushButton *row = resultRow(player);
    // The player is captured by copy, so the click still carries the right one after shown_ is
    // replaced.
    connect(row, &QPushButton::clicked, this, [this, player] { emit userChosen(player); });
    results_->addWidget(row);
  }
}
