#pragma once

#include "core/theme/booking_colors.h"
#include "core/theme/theme_tokens.h"
#include "screens/bookings/widgets/selection_chip.h"

// The two looks of a chip; by default the brand green over the surface.
struct BookingsChipLook {
  QRgb selectedFill = theme::bookings::tabSelected;
  QRgb onSelected = theme::bookings::onTabSelected;
  QRgb idleFill = theme::colors::surface;
  QRgb idleBorder = theme::colors::outline;
  QRgb idleInk = theme::colors::onSurface;
};

// A rounded pill of the hub's view tabs and range pills: filled in the brand green with white
// bold text when selected, outlined with medium text when not; the change of look is animated.
// Its selection is set by its owner: a tap only reports itself (clicked), it never toggles.
class BookingsTabChip : public SelectionChip {
  Q_OBJECT
public:
  BookingsTabChip(const QString &label, const QString &iconName, QWidget *parent = nullptr);

  void setLook(const BookingsChipLook &look);
  const BookingsChipLook &look() const { return look_; }
  void setShowIcon(bool show);
  bool showsIcon() const { return showIcon_; }
  const QString &iconName() const { return iconName_; }

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QFont labelFont(bool bold) const;

  QString iconName_;
  BookingsChipLook look_;
  bool showIcon_ = true;
};
