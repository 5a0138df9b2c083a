#pragma once

#include "core/state/async_value.h"
#include "models/class_records.h"
#include "models/player_records.h"
#include "widgets/card_frame.h"

#include <functional>
#include <optional>

class Pill;
class QLabel;
class QMenu;
class QToolButton;

// The wire values of the attendance menu.
inline const QString attendedAction = QStringLiteral("attended");
inline const QString noShowAction = QStringLiteral("no_show");

// One player enrolled in a class session: who they are (from their player detail), whether
// they pay by the month or the class, and the menu that marks their attendance.
class EnrolledRow : public CardFrame {
  Q_OBJECT
public:
  using OnMark = std::function<void(const ClassBookingOut &booking, const QString &action)>;

  EnrolledRow(const ClassBookingOut &booking, OnMark onMark, QWidget *parent = nullptr);

  void update(const ClassBookingOut &booking, const AsyncValue<std::optional<PlayerDetail>> &player,
              bool marking);

  const ClassBookingOut &booking() const { return booking_; }
  QLabel *titleLabel() const { return title_; }
  QLabel *subtitleLabel() const { return subtitle_; }
  Pill *paymentChip() const { return payment_; }
  QToolButton *menuButton() const { return menuButton_; }
  QMenu *menu() const { return menu_; }

private:
  ClassBookingOut booking_;
  QLabel *title_;
  QLabel *subtitle_;
  Pill *payment_;
  QToolButton *menuButton_;
  QMenu *menu_;
};

// The row's title and subtitle for what is known of the player.
QString enrolledPlayerTitle(const AsyncValue<std::optional<PlayerDetail>> &player);
QString enrolledPlayerSubtitle(const AsyncValue<std::optional<PlayerDetail>> &player);
// "Mensual" for a booking of a monthly plan, "Suelto" for a single class.
QString paymentKindText(const ClassBookingOut &booking);
