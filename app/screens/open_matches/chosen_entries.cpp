/*
 * Keeps the players and guests picked for a match and shows them as rows in a layout given by the
 * owner. Adding and removing only edit the lists and call the changed callback; the rows follow
 * when the owner calls render(), which builds the entries afresh and hands them to a keyed list. A
 * key holds the kind and identity of its entry, so a row's button finds what to remove without
 * relying on a position. The two add buttons are built apart from this and leave the picking to
 * their callbacks.
 */
#include "screens/open_matches/chosen_entries.h"

#include "core/theme/theme_tokens.h"
#include "core/ui/keyed_list.h"
#include "widgets/list_tile_card.h"
#include "widgets/material_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

ChosenEntries::ChosenEntries(QVBoxLayout *layout, QString guestSuffix,
                             std::function<void()> changed)
    : guestSuffix_(std::move(guestSuffix)), changed_(std::move(changed)) {
  rows_ = std::make_unique<KeyedList<Entry, ListTileCard, QString>>(
      layout, [](const Entry &entry) { return entry.key; },
      [this](const Entry &entry) {
        // The click handler outlives this call, so it holds its own copy of the key and not the
        // entry.
        const QString key = entry.key;
        auto *row = new ListTileCard(entry.icon, theme::color(theme::colors::primary),
                                     QStringLiteral("Quitar"), [this, key] {
                                       if (key.startsWith(QStringLiteral("player:"))) {
                                         // "player:" is 7 characters long, so "player:ab12" leaves
                                         // the id "ab12". Changing the prefix means changing this
                                         // number and the one for guests below.
                                         const QString id = key.mid(7);
                                         players_.removeIf([&id](const ChosenPlayer &player) {
                                           return player.userId == id;
                                         });
                                       } else {
                                         // "guest:" is 6 characters long, so "guest:3" leaves 3,
                                         // which is then looked up because the guest's position
                                         // may have shifted.
                                         const int number = key.mid(6).toInt();
                                         const qsizetype at = guestNumbers_.indexOf(number);
                                         if (at >= 0) {
                                           // guests_ and guestNumbers_ run in parallel: both must
                                           // lose the same index, or the guests after it would get
                                           // each other's keys.
                                           guests_.removeAt(at);
                                           guestNumbers_.removeAt(at);
                                         }
                                       }
                                       // The row isn't touched here; it goes when render() next
                                       // passes a list without its key.
                                       changed_();
                                     });
        row->setObjectName(key.startsWith(QStringLiteral("player:"))
                               ? QStringLiteral("chosenPlayerRow")
                               : QStringLiteral("chosenGuestRow"));
        row->deleteButton()->setObjectName(QStringLiteral("removeChosenButton"));
        row->setTexts(entry.title, entry.subtitle);
        return row;
      },
      [](ListTileCard *row, const Entry &entry) { row->setTexts(entry.title, entry.subtitle); });
}

ChosenEntries::~ChosenEntries() = default;

QSet<QString> ChosenEntries::playerIds() const {
  QSet<QString> ids;
  for (const ChosenPlayer &player : players_) {
    ids.insert(player.userId);
  }
  return ids;
}

void ChosenEntries::addPlayer(const ChosenPlayer &player) {
  // The search never offers a player chosen already; a second pick of one is dropped.
  if (!playerIds().contains(player.userId)) {
    players_.append(player);
  }
  // Called for a dropped duplicate as well, which costs the owner no more than a render with the
  // same rows.
  changed_();
}

void ChosenEntries::addGuest(const GuestInput &guest) {
  guests_.append(guest);
  // The counter only grows, so a number isn't used twice: after guests 0 and 1, removing 1 makes
  // the next guest 2. Two guests with the same name and phone therefore still have different keys.
  guestNumbers_.append(nextGuest_++);
  changed_();
}

void ChosenEntries::render() {
  QList<Entry> entries;
  // Players come before guests, each kind in the order it was added, whichever kind was picked
  // first.
  for (const ChosenPlayer &player : players_) {
    entries.append({QStringLiteral("player:") + player.userId, QStringLiteral("person"),
                    player.displayName, player.email.value_or(QString())});
  }
  for (qsizetype i = 0; i < guests_.size(); ++i) {
    entries.append({QStringLiteral("guest:") + QString::number(guestNumbers_.at(i)),
                    QStringLiteral("person_outline"), guests_.at(i).name,
                    guests_.at(i).phone + guestSuffix_});
  }
  rows_->setItems(entries);
}

QWidget *chooseEntryButtons(std::function<void()> pickPlayer, std::function<void()> addGuest) {
  auto *row = new QWidget();
  auto *buttons = new QHBoxLayout(row);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setSpacing(theme::spacing::md);
  MaterialButton *player =
      outlinedButton(QStringLiteral("Jugador app"), QStringLiteral("addAppPlayerButton"));
  player->setIconName(QStringLiteral("person_add"));
  // With the row as context object, the connection ends when the row is destroyed.
  QObject::connect(player, &QPushButton::clicked, row, std::move(pickPlayer));
  MaterialButton *guest =
      outlinedButton(QStringLiteral("Externo"), QStringLiteral("addGuestButton"));
  guest->setIconName(QStringLiteral("person_outline"));
  QObject::connect(guest, &QPushButton::clicked, row, std::move(addGuest));
  buttons->addWidget(player, 1);
  buttons->addWidget(guest, 1);
  return row;
}
