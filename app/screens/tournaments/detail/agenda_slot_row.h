#pragma once

#include "models/tournament_match_records.h"
#include "models/tournament_standing_records.h"

#include <QString>
#include <QWidget>

#include <optional>

class Pill;
class QLabel;

// One labelled court slot of the fixture: its label, the two pairs the draw put in it (or who
// is still to come), the court and the time.
class AgendaSlotRow : public QWidget {
  Q_OBJECT
public:
  explicit AgendaSlotRow(QWidget *parent = nullptr);

  void update(const TournamentSlotOut &slot, const std::optional<QString> &courtName,
              const std::optional<BracketSlotOut> &bracketSlot);
  QString labelText() const;
  QString pairAText() const;
  QString pairBText() const;
  QString courtText() const;
  QString timeText() const;

private:
  QLabel *label_;
  QLabel *pairA_;
  QLabel *pairB_;
  Pill *court_;
  Pill *time_;
};
