#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class MaterialButton;
class Pill;
class QLabel;
class StatusBadge;
struct TournamentOut;

// The banner at the top of a tournament's page: the trophy, the name with its status, and
// chips with the format, gender and categories, the start and the number of places, and the
// way to show the tournament on a TV. A finished tournament names its champion under them.
class TournamentHero : public QWidget {
  Q_OBJECT
public:
  explicit TournamentHero(QWidget *parent = nullptr);

  void setOnShowOnTv(std::function<void()> showOnTv);
  MaterialButton *showOnTvButton() const { return showOnTv_; }
  void update(const TournamentOut &tournament, const std::optional<QString> &champion);
  QLabel *nameLabel() const { return name_; }
  StatusBadge *statusBadge() const { return status_; }
  // The texts of the chips, in order.
  QStringList chipTexts() const;
  // "Campeón: …" on a finished tournament whose champion is known, hidden otherwise.
  Pill *championPill() const { return champion_; }

private:
  QLabel *name_;
  StatusBadge *status_;
  // The format, the gender with the categories, the start and the places.
  QList<Pill *> chips_;
  Pill *champion_;
  MaterialButton *showOnTv_;
};
