/*
 * Builds a one-row day selector that holds no date of its own. Clicks go out through the callbacks
 * given at construction, and the owner answers by calling update() with the day to show. The
 * label's wording comes from bookingsDayLabel(), which needs the current moment to tell the days
 * near today from the rest.
 */
#include "screens/bookings/widgets/bookings_date_navigator.h"

#include "core/format/date_format.h"
#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "widgets/compact_button_theme.h"
#include "widgets/material_button.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>

namespace {

QToolButton *arrowButton(const QString &iconName, const QString &tooltip, const QString &objectName,
                         QWidget *parent) {
  auto *button = new QToolButton(parent);
  button->setObjectName(objectName);
  button->setIcon(materialIcon(iconName));
  button->setIconSize(QSize(theme::sizes::icon, theme::sizes::icon));
  button->setToolTip(tooltip);
  button->setAccessibleName(tooltip);
  button->setCursor(Qt::PointingHandCursor);
  button->setFixedSize(theme::sizes::iconButton, theme::sizes::iconButton);
  setKind(button, theme::ButtonKind::icon);
  return button;
}

// A callback left unset makes its button do nothing; calling an empty std::function would throw
// std::bad_function_call.
void run(const std::function<void()> &action) {
  if (action) {
    action();
  }
}

} // namespace

// `now` is turned into a local date first, since the day changes at local midnight. With now on 5
// March, 4 March gives "Ayer", 6 March gives "Mañana", and 7 March falls through to the formatted
// date.
QString bookingsDayLabel(QDate day, const QDateTime &now) {
  const QDate today = now.toLocalTime().date();
  if (day == today) {
    return QStringLiteral("Hoy");
  }
  if (day == today.addDays(-1)) {
    return QStringLiteral("Ayer");
  }
  if (day == today.addDays(1)) {
    return QStringLiteral("Mañana");
  }
  return formatDate(day, QStringLiteral("EEE d MMM"));
}

BookingsDateNavigator::BookingsDateNavigator(BookingsDateNavigatorActions actions, QWidget *parent)
    : QWidget(parent), actions_(std::move(actions)) {
  setObjectName(QStringLiteral("bookingsDateNavigator"));
  previous_ = arrowButton(QStringLiteral("chevron_left"), QStringLiteral("Día anterior"),
                          QStringLiteral("previousDayButton"), this);
  next_ = arrowButton(QStringLiteral("chevron_right"), QStringLiteral("Día siguiente"),
                      QStringLiteral("nextDayButton"), this);
  label_ = new QPushButton(this);
  label_->setObjectName(QStringLiteral("dateLabelButton"));
  label_->setFlat(true);
  label_->setCursor(Qt::PointingHandCursor);
  label_->setToolTip(QStringLiteral("Elegir fecha"));
  label_->setFont(theme::font(theme::TextStyle::titleMedium));
  label_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // The wrapper holds only the "Hoy" button, so hiding the wrapper takes both out of the row and
  // leaves no gap.
  auto *compact = new CompactButtonTheme(this);
  auto *compactRow = new QHBoxLayout(compact);
  compactRow->setContentsMargins(0, 0, 0, 0);
  today_ = textButton(QStringLiteral("Hoy"), QStringLiteral("todayButton"), compact);
  compactRow->addWidget(today_);

  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(theme::spacing::xs);
  row->addWidget(previous_);
  // The label alone has a stretch, so it takes the spare width and the arrows stay at the two
  // sides of it.
  row->addWidget(label_, 1);
  row->addWidget(next_);
  row->addWidget(compact);

  connect(previous_, &QToolButton::clicked, this, [this] { run(actions_.onPrevious); });
  connect(next_, &QToolButton::clicked, this, [this] { run(actions_.onNext); });
  connect(label_, &QPushButton::clicked, this, [this] { run(actions_.onPickDate); });
  connect(today_, &QPushButton::clicked, this, [this] { run(actions_.onToday); });
}

// The caller works out isToday itself, so it must come from the same `now`; otherwise the label
// could read "Hoy" with the "Hoy" button still visible. This overload also hides QWidget::update()
// for callers of this class.
void BookingsDateNavigator::update(const QDateTime &date, bool isToday, const QDateTime &now) {
  const QString text = bookingsDayLabel(date.date(), now);
  label_->setText(text);
  label_->setAccessibleName(QStringLiteral("Elegir fecha: ") + text);
  // The parent here is the compact wrapper made in the constructor, not the navigator.
  today_->parentWidget()->setVisible(!isToday);
}

QString BookingsDateNavigator::labelText() const {
  return label_->text();
}
