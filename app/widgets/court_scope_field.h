#pragma once

#include "models/court_records.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class CourtDropDown;
class SwitchTile;

// Whether something holds for every court of the club or for one: the switch "Todas las
// canchas", on at first, and under it, while it is off and there are courts, the court
// drop-down.
class CourtScopeField : public QWidget {
  Q_OBJECT

public:
  // `gap` lies between the switch and the drop-down, as between the form's other fields.
  explicit CourtScopeField(int gap, QWidget *parent = nullptr);

  // The club's courts as the list holds them now; the chosen court stays chosen.
  void setCourts(const QList<CourtOut> &courts);
  bool everyCourt() const;
  // The chosen court; nothing for every court, or while no court was picked.
  std::optional<QString> courtId() const;
  SwitchTile *allCourtsSwitch() const { return switch_; }
  CourtDropDown *courtDropDown() const { return courts_; }

signals:
  // The person turned the switch or picked a court.
  void scopeChanged();

private:
  void arrange();

  SwitchTile *switch_;
  CourtDropDown *courts_;
};
