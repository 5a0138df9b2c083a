/*
 * Shows one weekday as a card and draws the time chips on it. The constructor creates all the
 * children once and wires the three callbacks. update() then writes a DaySchedule into those
 * children and swaps the two times for "Cerrado" by visibility alone. The card keeps no copy of
 * the day: a click only calls back, and the times change when the owner calls update() again.
 */
#include "screens/schedule/schedule_day_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "screens/courts/court_time.h"
#include "screens/schedule/schedule_style.h"
#include "widgets/card_frame.h"
#include "widgets/icon_label.h"
#include "widgets/switch_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

TimeChip::TimeChip(QWidget *parent) : QPushButton(parent) {
  setObjectName(QStringLiteral("timeChip"));
  setCursor(Qt::PointingHandCursor);
  setFlat(true);
  setFixedHeight(schedule_style::chipHeight);
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(theme::spacing::md, 0, theme::spacing::md, 0);
  row->setSpacing(theme::spacing::xs);
  auto *icon = new IconLabel(QStringLiteral("schedule"), theme::sizes::smallIcon - 2,
                             theme::color(theme::colors::onSurface), this);
  text_ = new QLabel(this);
  text_->setObjectName(QStringLiteral("timeChipText"));
  setTextStyle(text_, theme::TextStyle::labelLarge);
  // Icon and text lie on top of the button, so they let the mouse through and the whole chip
  // presses as one. The casts give both entries one type, which the braced list needs.
  for (QWidget *part : {static_cast<QWidget *>(icon), static_cast<QWidget *>(text_)}) {
    part->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  row->addWidget(icon);
  row->addWidget(text_);
}

void TimeChip::setTime(const QTime &time) {
  const QString shown = courtTimeText(time);
  text_->setText(shown);
  // The label draws the time, so the button's own text stays empty and the accessible name carries
  // it instead.
  setText(QString());
  setAccessibleName(shown);
  // A QPushButton takes its size hint from its own text and icon, not from a layout inside it. The
  // width therefore comes from the layout, after the label has its new text.
  setMinimumWidth(layout()->sizeHint().width());
}

// The base class is not called, so no style frame is drawn; the two child labels paint themselves
// over this.
void TimeChip::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  // A 1-pixel pen is centred on its path. The half-pixel inset keeps the whole line inside: a chip
  // 100 wide gets its edges at 0.5 and 99.5.
  path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), theme::radii::chip,
                      theme::radii::chip);
  const double tint =
      isDown() ? schedule_style::chipTintOpacity * 2 : schedule_style::chipTintOpacity;
  painter.fillPath(path, theme::withAlpha(theme::colors::secondary, tint));
  painter.setPen(QPen(theme::color(theme::colors::secondary), 1));
  painter.drawPath(path);
}

ScheduleDayCard::ScheduleDayCard(Callbacks callbacks, QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("scheduleDayCard"));
  setFixedHeight(schedule_style::cardHeight);
  auto *card = new CardFrame();
  auto *column = new QVBoxLayout(card);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::sm);

  auto *top = new QHBoxLayout();
  name_ = new QLabel(card);
  name_->setObjectName(QStringLiteral("dayNameLabel"));
  name_->setProperty("role", QStringLiteral("cardTitle"));
  top->addWidget(name_, 1);
  switch_ = new Switch(card);
  switch_->setObjectName(QStringLiteral("dayOpenSwitch"));
  // Clicks only: the page setting the day again is not an edit.
  connect(switch_, &Switch::clicked, this,
          [onOpenChanged = callbacks.onOpenChanged](bool open) { onOpenChanged(open); });
  top->addWidget(switch_);
  column->addLayout(top);

  auto *times = new QHBoxLayout();
  times->setSpacing(theme::spacing::sm);
  opening_ = new TimeChip(card);
  opening_->setObjectName(QStringLiteral("openingTimeChip"));
  connect(opening_, &QPushButton::clicked, this, callbacks.onPickOpening);
  closing_ = new TimeChip(card);
  closing_->setObjectName(QStringLiteral("closingTimeChip"));
  connect(closing_, &QPushButton::clicked, this, callbacks.onPickClosing);
  dash_ = new QLabel(QStringLiteral("-"), card);
  closed_ = new QLabel(QStringLiteral("Cerrado"), card);
  closed_->setObjectName(QStringLiteral("closedLabel"));
  setMuted(closed_);
  times->addWidget(opening_);
  times->addWidget(dash_);
  times->addWidget(closing_);
  times->addWidget(closed_);
  times->addStretch(1);
  column->addLayout(times);
  column->addStretch(1);

  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // The frame was made without a parent; this gives it to the widget, which then owns it.
  outer->addWidget(card);
}

// Hides QWidget::update(), so a plain repaint of a card needs the qualified name.
void ScheduleDayCard::update(const DaySchedule &day) {
  const QString name = scheduleDayName(day.day);
  name_->setText(name);
  setAccessibleName(name);
  switch_->setAccessibleName(QStringLiteral("Abierto el ") + name.toLower());
  switch_->setChecked(day.isOpen);
  // Set on a closed day too, while hidden, so opening the day shows its times at once.
  opening_->setTime(day.openTime);
  closing_->setTime(day.closeTime);
  for (QWidget *shownWhenOpen : {static_cast<QWidget *>(opening_), static_cast<QWidget *>(dash_),
                                 static_cast<QWidget *>(closing_)}) {
    shownWhenOpen->setVisible(day.isOpen);
  }
  closed_->setVisible(!day.isOpen);
}
