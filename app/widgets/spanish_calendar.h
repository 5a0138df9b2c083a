#pragma once

#include <QDate>
#include <QString>

class QCalendarWidget;
class QWidget;

// The month calendar of the kit's day pickers: in Spanish, the week from Monday, weekends like
// any other day, only the days from `minimum` to `maximum` (either may be invalid: no bound).
QCalendarWidget *spanishCalendar(QWidget *parent, const QString &objectName, const QString &title,
                                 const QDate &minimum, const QDate &maximum);
