#pragma once

#include "models/tournament_match_records.h"
#include "models/tournament_records.h"

#include <QFrame>
#include <QList>

class FlowLayout;
class Pill;

// "Parejas por franja": how many pairs play in each group window, and how many chose none.
class WindowsSummary : public QFrame {
  Q_OBJECT
public:
  explicit WindowsSummary(QWidget *parent = nullptr);

  void update(const QList<GroupWindow> &windows,
              const QList<TournamentRegistrationOut> &registrations);
  // The chips in order, the windows' first and "Sin declarar" last.
  QList<Pill *> chips() const;

private:
  QWidget *chipsBox_;
  FlowLayout *chips_;
};
