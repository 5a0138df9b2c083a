/*
 * Puts a menu on a booking tile and opens it on a long press or a secondary click. The wrapper
 * adopts the tile and watches its mouse events through an event filter: a left press starts a
 * timer, and moving away, releasing, leaving or hiding stops it. If the timer runs out, the press
 * is taken back from the tile and the menu is toggled. A context menu event leads to the same
 * toggle. The items are custom widgets inside widget actions, so each one closes the menu itself
 * before running its action.
 */
#include "screens/bookings/widgets/booking_context_menu.h"

#include "core/theme/app_theme.h"
#include "core/theme/booking_badge_colors.h"
#include "core/theme/theme_tokens.h"
#include "screens/bookings/widgets/booking_compact_tile.h"
#include "screens/bookings/widgets/booking_tile_style.h"
#include "widgets/icon_label.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {

// One item of the menu: its icon and label in the item's colour, tinted while the pointer is
// over it or it has the focus.
class MenuItem : public QAbstractButton {
public:
  // Only the icon is a child widget; the label is kept as the button's text and painted. The icon
  // lets the mouse through, so a click on it reaches the item.
  MenuItem(const QString &iconName, const QString &label, const QColor &color,
           QWidget *parent = nullptr)
      : QAbstractButton(parent) {
    setText(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Makes Qt repaint the item when the pointer enters or leaves, which the tint in paintEvent
    // depends on.
    setAttribute(Qt::WA_Hover);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(theme::spacing::md, theme::spacing::sm, theme::spacing::lg,
                            theme::spacing::sm);
    row->setSpacing(theme::spacing::md);
    auto *icon = new IconLabel(iconName, booking_tile_style::menuIcon, color, this);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(icon);
    row->addStretch(1);
    color_ = color;
  }
  QColor color() const { return color_; }
  QSize sizeHint() const override {
    const QSize room = layout()->sizeHint();
    // The layout holds only the icon and its margins, so the painted label's width is added by
    // hand.
    return {room.width() + labelFontMetrics().horizontalAdvance(text()), room.height()};
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || hasFocus()) {
      p.setPen(Qt::NoPen);
      p.setBrush(theme::withAlpha(theme::colors::primary, 0.12));
      p.drawRoundedRect(QRectF(rect()), theme::radii::chip, theme::radii::chip);
    }
    // Repeats the layout's left margin, icon and spacing; a change to the row's margins or spacing
    // must be made here too.
    const int left = theme::spacing::md + booking_tile_style::menuIcon + theme::spacing::md;
    p.setFont(labelFont());
    p.setPen(color_);
    p.drawText(rect().adjusted(left, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
  }

private:
  static QFont labelFont() { return theme::font(theme::TextStyle::bodyMedium); }
  static QFontMetrics labelFontMetrics() { return QFontMetrics(labelFont()); }
  QColor color_;
};

// The menu owns the action and the action owns the item, so deleting the menu frees all of them.
// With the menu as the connection's context, the handler cannot run after the menu is gone.
void addItem(QMenu *menu, const QString &objectName, const QString &iconName, const QString &label,
             QRgb color, std::function<void()> action) {
  auto *item = new MenuItem(iconName, label, theme::color(color));
  item->setObjectName(objectName);
  auto *holder = new QWidgetAction(menu);
  holder->setDefaultWidget(item);
  holder->setText(label);
  menu->addAction(holder);
  QObject::connect(item, &QAbstractButton::clicked, menu, [menu, action = std::move(action)] {
    // The menu goes first, so that whatever the action opens is not under it.
    menu->close();
    if (action) {
      action();
    }
  });
}

} // namespace

QMenu *makeBookingMenu(const BookingOut &booking, std::function<void()> onCancel,
                       std::function<void()> onOpen, QWidget *parent) {
  auto *menu = new QMenu(parent);
  menu->setObjectName(QStringLiteral("bookingMenu"));
  addItem(menu, QStringLiteral("openDetailMenuItem"), QStringLiteral("info_outline"),
          QStringLiteral("Ver detalle"), theme::colors::onSurface, std::move(onOpen));
  // The status is read once, when the menu is built. For any other status the cancel callback is
  // simply dropped.
  if (booking.status == u"booked") {
    addItem(menu, QStringLiteral("cancelMenuItem"), QStringLiteral("cancel"),
            QStringLiteral("Cancelar"), theme::bookingBadges::menuCancel, std::move(onCancel));
  }
  return menu;
}

BookingContextMenu::BookingContextMenu(const BookingOut &booking, std::function<void()> onCancel,
                                       std::function<void()> onOpen, BookingCompactTile *child,
                                       QWidget *parent)
    : QWidget(parent), booking_(booking), tile_(child),
      menu_(makeBookingMenu(booking, std::move(onCancel), std::move(onOpen), this)),
      hold_(new QTimer(this)) {
  setObjectName(QStringLiteral("bookingContextMenu"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // Makes this widget the tile's owner, so the tile is destroyed with it and callers must not
  // delete it separately.
  tile_->setParent(this);
  column->addWidget(tile_);
  // The filter sees the tile's events before the tile does, which lets the hold be timed without
  // changing the tile.
  tile_->installEventFilter(this);

  hold_->setObjectName(QStringLiteral("longPressTimer"));
  // One hold toggles the menu once; a repeating timer would open and close it for as long as the
  // button stayed down.
  hold_->setSingleShot(true);
  hold_->setInterval(QGuiApplication::styleHints()->mousePressAndHoldInterval());
  connect(hold_, &QTimer::timeout, this, &BookingContextMenu::longPressed);
}

void BookingContextMenu::toggleMenu() {
  if (menu_->isVisible()) {
    menu_->close();
    return;
  }
  // Lines up the menu's right edge with this widget's and its top with the bottom edge: at a width
  // of 300 and a menu 120 wide, it starts 180 from the left.
  const QPoint below = mapToGlobal(QPoint(width() - menu_->sizeHint().width(), height()));
  menu_->popup(below);
}

// A button emits clicked on release only while it is still down, so clearing that state has to
// come before the menu opens.
void BookingContextMenu::longPressed() {
  // The held press has become the long press: its release must not tap the tile as well.
  tile_->setDown(false);
  toggleMenu();
}

// Only observes: the base class gets each event afterwards and does not consume it, so the tile
// still handles presses and a short one remains a tap.
bool BookingContextMenu::eventFilter(QObject *watched, QEvent *event) {
  if (watched == tile_) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const auto *press = static_cast<QMouseEvent *>(event);
      // Other buttons do not start the timer; a secondary click arrives through contextMenuEvent
      // instead.
      if (press->button() == Qt::LeftButton) {
        // Kept in the tile's coordinates, the same ones later moves are compared in.
        pressAt_ = press->position().toPoint();
        hold_->start();
      }
      break;
    }
    case QEvent::MouseMove: {
      const auto *move = static_cast<QMouseEvent *>(event);
      // Small tremors are tolerated. With a drag distance of 10, a move of 6 across and 5 down
      // counts as 11 and ends the hold, and coming back does not restart it.
      if ((move->position().toPoint() - pressAt_).manhattanLength() >
          QApplication::startDragDistance()) {
        hold_->stop();
      }
      break;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::Leave:
    case QEvent::Hide:
      // The pointer is no longer held on a visible tile, so a menu opening now would come as a
      // surprise.
      hold_->stop();
      break;
    default:
      break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void BookingContextMenu::contextMenuEvent(QContextMenuEvent *event) {
  // The tile does not handle this event, so it travels up to here; accepting it stops it from
  // going on to the parent widgets.
  event->accept();
  toggleMenu();
}
