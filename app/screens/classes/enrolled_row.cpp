/*
 * Shows one booking of a class session together with what is known of its player, and offers the
 * menu that marks attendance. The widgets and both menu entries are built once in the constructor;
 * update then rewrites the texts and the kept booking. The row marks nothing itself: an entry
 * passes the booking and a wire value to onMark, and the caller reports the running mark back
 * through the marking flag.
 */
#include "screens/classes/enrolled_row.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "widgets/icon_badge.h"
#include "widgets/pill.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

QString enrolledPlayerTitle(const AsyncValue<std::optional<PlayerDetail>> &player) {
  // Loading shows only while there is no value yet, so a player being read again keeps the name on
  // screen.
  if (player.isLoading() && !player.hasValue()) {
    return QStringLiteral("Cargando…");
  }
  const std::optional<PlayerDetail> *detail = player.valueOrNull();
  // The order matters, as each test makes the next dereference valid: a value is there, it holds a
  // player, the player has a name. An error wins over a value still held from before.
  if (player.hasError() || !detail || !*detail || !(*detail)->displayName) {
    return QStringLiteral("Usuario");
  }
  return *(*detail)->displayName;
}

QString enrolledPlayerSubtitle(const AsyncValue<std::optional<PlayerDetail>> &player) {
  const std::optional<PlayerDetail> *detail = player.valueOrNull();
  // Covers a first load too: with no value yet the subtitle is empty while the title says
  // "Cargando…".
  if (player.hasError() || !detail || !*detail) {
    return QString();
  }
  QStringList parts;
  for (const std::optional<QString> &part : {(*detail)->city, (*detail)->province}) {
    if (part) {
      parts << *part;
    }
  }
  return parts.join(QStringLiteral(" · "));
}

// The presence of a subscription id alone decides; its value is not looked at.
QString paymentKindText(const ClassBookingOut &booking) {
  return booking.subscriptionId ? QStringLiteral("Mensual") : QStringLiteral("Suelto");
}

EnrolledRow::EnrolledRow(const ClassBookingOut &booking, OnMark onMark, QWidget *parent)
    : CardFrame(CardMetrics(), parent), booking_(booking) {
  setObjectName(QStringLiteral("enrolledRow"));
  auto *row = new QHBoxLayout(this);
  row->setSpacing(theme::spacing::md);
  row->addWidget(new IconBadge(QStringLiteral("person"), theme::color(theme::colors::primary),
                               theme::sizes::iconButton, this));
  auto *texts = new QVBoxLayout();
  texts->setSpacing(theme::spacing::xxs);
  title_ = new QLabel(this);
  title_->setObjectName(QStringLiteral("enrolledTitleLabel"));
  title_->setTextFormat(Qt::PlainText);
  setTextStyle(title_, theme::TextStyle::titleSmall);
  subtitle_ = new QLabel(this);
  subtitle_->setObjectName(QStringLiteral("enrolledSubtitleLabel"));
  subtitle_->setTextFormat(Qt::PlainText);
  setTextStyle(subtitle_, theme::TextStyle::bodySmall);
  setMuted(subtitle_);
  texts->addWidget(title_);
  texts->addWidget(subtitle_);
  row->addLayout(texts, 1);

  payment_ = new Pill(paymentKindText(booking), theme::color(theme::colors::secondaryText),
                      theme::pills::status, this);
  payment_->setObjectName(QStringLiteral("paymentKindPill"));
  row->addWidget(payment_, 0, Qt::AlignVCenter);
  // The layout's own spacing already puts md between the pill and the button. Adding xs - md to it
  // leaves a gap of xs there, while the other gaps of the row stay at md.
  row->addSpacing(theme::spacing::xs - theme::spacing::md);

  menuButton_ = new QToolButton(this);
  menuButton_->setObjectName(QStringLiteral("attendanceMenuButton"));
  menuButton_->setToolTip(QStringLiteral("Marcar asistencia"));
  menuButton_->setAccessibleName(QStringLiteral("Marcar asistencia"));
  setKind(menuButton_, theme::ButtonKind::icon);
  menuButton_->setIcon(materialIcon(QStringLiteral("more_vert")));
  menuButton_->setIconSize(QSize(theme::sizes::icon, theme::sizes::icon));
  menuButton_->setFixedSize(theme::sizes::iconButton, theme::sizes::iconButton);
  menu_ = new QMenu(menuButton_);
  menu_->setObjectName(QStringLiteral("attendanceMenu"));
  const auto entry = [this, onMark](const QString &icon, const QString &label,
                                    const QString &action, const QString &name) {
    QAction *item = menu_->addAction(label);
    item->setObjectName(name);
    item->setIcon(materialIcon(icon));
    // booking_ is read when the entry is triggered, so the mark goes to the booking of the latest
    // update, not the one the row was built with. An empty onMark is allowed, and the entry then
    // does nothing.
    connect(item, &QAction::triggered, this, [this, onMark, action] {
      if (onMark) {
        onMark(booking_, action);
      }
    });
  };
  entry(QStringLiteral("check_circle"), QStringLiteral("Asistió"), attendedAction,
        QStringLiteral("attendedAction"));
  entry(QStringLiteral("cancel"), QStringLiteral("No vino"), noShowAction,
        QStringLiteral("noShowAction"));
  connect(menuButton_, &QToolButton::clicked, menu_, [this] {
    // popup takes the top left corner of the menu, so its width is subtracted to line up the right
    // edges: with the button's corner at x 300 and a menu 180 wide, it opens at x 120. The size
    // hint is used because the menu may not have been laid out before its first showing.
    menu_->popup(menuButton_->mapToGlobal(menuButton_->rect().bottomRight()) -
                 QPoint(menu_->sizeHint().width(), 0));
  });
  row->addWidget(menuButton_, 0, Qt::AlignVCenter);
}

void EnrolledRow::update(const ClassBookingOut &booking,
                         const AsyncValue<std::optional<PlayerDetail>> &player, bool marking) {
  booking_ = booking;
  title_->setText(enrolledPlayerTitle(player));
  const QString subtitle = enrolledPlayerSubtitle(player);
  subtitle_->setText(subtitle);
  // A hidden label takes no room in the layout, so a player without a known place leaves no blank
  // line under the name.
  subtitle_->setVisible(!subtitle.isEmpty());
  payment_->setText(paymentKindText(booking));
  // One mark at a time for a booking: the menu waits for the answer.
  menuButton_->setEnabled(!marking);
}
