/*
 * Makes a month calendar with Argentine Spanish names, weeks from Monday and optional date limits,
 * for the caller to place.
 */
#include "widgets/spanish_calendar.h"

#include <QCalendarWidget>
#include <QLocale>
#include <QTextCharFormat>

QCalendarWidget *spanishCalendar(QWidget *parent, const QString &objectName, const QString &title,
                                 const QDate &minimum, const QDate &maximum) {
  auto *calendar = new QCalendarWidget(parent);
  calendar->setObjectName(objectName);
  calendar->setAccessibleName(title);
  calendar->setLocale(QLocale(QStringLiteral("es_AR")));
  // Comes after the locale, because a locale change sets the first day to that locale's own.
  calendar->setFirstDayOfWeek(Qt::Monday);
  calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  calendar->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
  calendar->setGridVisible(false);
  // Weekends look like any other day: clubs open on Saturdays and Sundays too.
  QTextCharFormat weekend;
  // The colour is read once here, so a later palette change does not reach these two days.
  weekend.setForeground(calendar->palette().text());
  calendar->setWeekdayTextFormat(Qt::Saturday, weekend);
  calendar->setWeekdayTextFormat(Qt::Sunday, weekend);
  if (minimum.isValid()) {
    calendar->setMinimumDate(minimum);
  }
  if (maximum.isValid()) {
    calendar->setMaximumDate(maximum);
  }
  calendar->setMinimumHeight(260);
  return calendar;
}
