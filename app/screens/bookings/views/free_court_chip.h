#pragma once

#include "models/court_records.h"

#include <QAbstractButton>

// A court that is free right now: a light green rounded chip with a plus and the court's name;
// a tap reports the court.
class FreeCourtChip : public QAbstractButton {
  Q_OBJECT
public:
  explicit FreeCourtChip(const CourtOut &court, QWidget *parent = nullptr);

  const CourtOut &court() const { return court_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

signals:
  void courtTapped(const CourtOut &court);

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QFont labelFont() const;

  CourtOut court_;
};
