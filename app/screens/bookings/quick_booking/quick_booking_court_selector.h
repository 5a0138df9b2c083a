#pragma once

#include "models/court_records.h"

#include <QList>
#include <QWidget>

#include <functional>

class Chip;
class FlowLayout;

// "Cancha" and the courts as chips in the order given, wrapping; a tap reports the court,
// also the one already chosen.
class QuickBookingCourtSelector : public QWidget {
  Q_OBJECT
public:
  QuickBookingCourtSelector(const QList<CourtOut> &courts,
                            std::function<void(const QString &)> onChoose,
                            QWidget *parent = nullptr);

  void setChosen(const QString &courtId);
  const QList<Chip *> &chips() const { return chips_; }

private:
  QList<CourtOut> courts_;
  QList<Chip *> chips_;
};
