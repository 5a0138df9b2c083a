#pragma once

#include "screens/bookings/widgets/selection_chip.h"

#include <QColor>

// A rounded pill of the list's status filter: filled in its own colour with a white label when
// chosen, white with a light border and a grey-green label when not; the change is animated.
// Its owner sets the choice: a tap only reports itself.
class BookingsStatusChip : public SelectionChip {
  Q_OBJECT
public:
  BookingsStatusChip(const QString &label, QRgb color, QWidget *parent = nullptr);

  QRgb color() const { return color_; }

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QFont labelFont() const;

  QRgb color_;
};
