#pragma once

#include "repositories/open_matches_repository.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class ListTileCard;
class QVBoxLayout;
class QWidget;
template <class Item, class W, class Key> class KeyedList;

// A club player chosen to join, not sent yet.
struct ChosenPlayer {
  QString userId{};
  QString displayName{};
  std::optional<QString> email{};

  friend bool operator==(const ChosenPlayer &, const ChosenPlayer &) = default;
};

// The players and guests chosen so far, in the order chosen, each a row with a button that
// takes it out again. `guestSuffix` follows a guest's phone (" · Externo" on the creation
// form).
class ChosenEntries {
public:
  ChosenEntries(QVBoxLayout *layout, QString guestSuffix, std::function<void()> changed);
  ~ChosenEntries();

  const QList<ChosenPlayer> &players() const { return players_; }
  const QList<GuestInput> &guests() const { return guests_; }
  int count() const { return int(players_.size() + guests_.size()); }
  QSet<QString> playerIds() const;

  void addPlayer(const ChosenPlayer &player);
  void addGuest(const GuestInput &guest);
  // Brings the rows up to date with the choices.
  void render();

private:
  struct Entry {
    QString key;
    QString icon;
    QString title;
    QString subtitle;
  };

  QString guestSuffix_;
  std::function<void()> changed_;
  QList<ChosenPlayer> players_;
  QList<GuestInput> guests_;
  // Guests have no id of their own: each gets a number when added.
  QList<int> guestNumbers_;
  int nextGuest_ = 0;
  std::unique_ptr<KeyedList<Entry, ListTileCard, QString>> rows_;
};

// "Jugador app" and "Externo" side by side, the two ways to seat someone.
QWidget *chooseEntryButtons(std::function<void()> pickPlayer, std::function<void()> addGuest);
