/*
 * Draws the chosen players as chips above a search field, with a spinner and the list of hits. It
 * keeps neither list: typing, adding and removing go out through the callbacks in actions_, and
 * the owner answers with update(), which rebuilds the chips and rows from what it is given. The
 * text field is not rebuilt, so the text and cursor survive while answers arrive.
 */
#include "screens/bookings/quick_booking/quick_booking_player_search.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "screens/bookings/quick_booking/quick_booking_divider.h"
#include "screens/bookings/quick_booking/quick_booking_style.h"
#include "screens/common/player_hit_row.h"
#include "widgets/circular_progress.h"
#include "widgets/flow_layout.h"
#include "widgets/icon_label.h"
#include "widgets/text_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Made without a parent; the row or chip it is placed in takes it over.
QLabel *avatar(const QString &displayName) {
  auto *label = new QLabel(avatarInitial(displayName));
  label->setObjectName(QStringLiteral("playerAvatarLabel"));
  label->setAlignment(Qt::AlignCenter);
  setStyleRole(label, theme::StyleRole::avatar);
  setTextStyle(label, theme::TextStyle::labelLarge);
  return label;
}

// A row may be the very button whose click is being handled, so rows go once it returns.
void clearLayout(QLayout *layout) {
  while (QLayoutItem *item = layout->takeAt(0)) {
    // Spacers and stretches carry no widget, so for them only the layout item is deleted.
    if (QWidget *widget = item->widget()) {
      // Hidden and detached at once, so old rows are neither seen nor found among the children
      // beside the new ones while they wait for deletion.
      widget->hide();
      widget->setParent(nullptr);
      widget->deleteLater();
    }
    delete item;
  }
}

// The click handler holds copies of the player and the callback, as the lists passed to update()
// may have changed by the time the chip is clicked.
QWidget *selectedChip(const PlayerSearchResult &player,
                      const std::function<void(const PlayerSearchResult &)> &onRemove) {
  auto *chip = new QFrame();
  chip->setObjectName(QStringLiteral("selectedPlayerChip"));
  chip->setProperty("card", true);
  auto *row = new QHBoxLayout(chip);
  row->setContentsMargins(theme::spacing::xs, theme::spacing::xxs, theme::spacing::xs,
                          theme::spacing::xxs);
  row->setSpacing(theme::spacing::xs);
  row->addWidget(avatar(player.displayName));
  auto *name = new QLabel(player.displayName);
  // A name is shown as typed, even when it looks like markup.
  name->setTextFormat(Qt::PlainText);
  setTextStyle(name, theme::TextStyle::labelLarge);
  row->addWidget(name);
  auto *remove = new QToolButton();
  remove->setObjectName(QStringLiteral("removePlayerButton"));
  remove->setIcon(materialIcon(QStringLiteral("close")));
  remove->setToolTip(QStringLiteral("Quitar a ") + player.displayName);
  remove->setAccessibleName(remove->toolTip());
  setKind(remove, theme::ButtonKind::icon);
  // With the chip as context, the connection ends together with the chip.
  QObject::connect(remove, &QToolButton::clicked, chip, [onRemove, player] { onRemove(player); });
  row->addWidget(remove);
  return chip;
}

QWidget *resultRow(const PlayerSearchResult &player,
                   const std::function<void(const PlayerSearchResult &)> &onAdd) {
  return playerHitRow(
      player, QStringLiteral("playerResultButton"), [onAdd, player] { onAdd(player); },
      avatar(player.displayName),
      new IconLabel(QStringLiteral("add_circle_outline"), quick_booking_style::sectionIcon,
                    theme::color(theme::colors::primary)));
}

} // namespace

// " ana " gives "A"; a name that is empty or blank gives "?", so the avatar is never empty.
QString avatarInitial(const QString &displayName) {
  const QString name = displayName.trimmed();
  return name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper();
}

QuickBookingPlayerSearch::QuickBookingPlayerSearch(Actions actions, QWidget *parent)
    : QWidget(parent), actions_(std::move(actions)) {
  setObjectName(QStringLiteral("quickBookingPlayerSearch"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::sm);

  chipsBox_ = new QWidget();
  chips_ =
      new FlowLayout(chipsBox_, quick_booking_style::chipSpacing, quick_booking_style::chipSpacing);
  // An empty box would still take up the column's spacing, so it stays hidden until a player is
  // chosen.
  chipsBox_->hide();
  column->addWidget(chipsBox_);

  auto *fieldRow = new QHBoxLayout();
  fieldRow->setSpacing(theme::spacing::sm);
  field_ = new TextField(QString());
  field_->setObjectName(QStringLiteral("playerSearchTextField"));
  field_->setHint(QStringLiteral("Buscar por nombre, email o teléfono..."));
  field_->setLeadingIcon(QStringLiteral("search"));
  field_->setAccessibleName(QStringLiteral("Buscar jugador"));
  fieldRow->addWidget(field_, 1);
  spinner_ = new CircularProgress();
  spinner_->setObjectName(QStringLiteral("playerSearchProgress"));
  spinner_->hide();
  fieldRow->addWidget(spinner_);
  column->addLayout(fieldRow);
  connect(field_, &TextField::textChanged, this, [this](const QString &text) {
    // Lets through what the user types and holds back the change made by clearText().
    if (!clearing_) {
      actions_.onTextChanged(text);
    }
  });

  resultsArea_ = new QScrollArea();
  resultsArea_->setObjectName(QStringLiteral("playerResultsArea"));
  resultsArea_->setWidgetResizable(true);
  // A long list scrolls within this height instead of pushing the sections below it away.
  resultsArea_->setMaximumHeight(quick_booking_style::resultsMaxHeight);
  resultsArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto *list = new QWidget();
  results_ = new QVBoxLayout(list);
  results_->setContentsMargins(0, 0, 0, 0);
  results_->setSpacing(0);
  resultsArea_->setWidget(list);
  resultsArea_->hide();
  column->addWidget(resultsArea_);
}

// Rebuilds from scratch on each call, also when just the spinner changes, so the callers need not
// work out differences. It may run inside a click on one of the rows being replaced, which
// clearLayout() allows for by deleting them later.
void QuickBookingPlayerSearch::update(const QList<PlayerSearchResult> &selected,
                                      const QList<PlayerSearchResult> &results, bool searching) {
  clearLayout(chips_);
  for (const PlayerSearchResult &player : selected) {
    chips_->addWidget(selectedChip(player, actions_.onRemove));
  }
  chipsBox_->setVisible(!selected.isEmpty());
  spinner_->setVisible(searching);

  clearLayout(results_);
  for (qsizetype i = 0; i < results.size(); ++i) {
    // Dividers go between rows and not at the ends: three hits give two of them.
    if (i > 0) {
      results_->addWidget(quickBookingDivider());
    }
    results_->addWidget(resultRow(results.at(i), actions_.onAdd));
  }
  // clearLayout() removed the previous stretch along with the rows, so it is added again; it keeps
  // a few hits at the top of the area.
  results_->addStretch(1);
  resultsArea_->setVisible(!results.isEmpty());
}

// Empties the field without telling the owner, who would otherwise take the empty text as a new
// search and drop the hits still listed. The flag covers just the signal raised during setText(),
// so it must be reset right after.
void QuickBookingPlayerSearch::clearText() {
  clearing_ = true;
  field_->setText(QString());
  clearing_ = false;
}
