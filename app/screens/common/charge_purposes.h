#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The kinds of charge a club takes, each with the service's purpose codes for it: how the
// invoicing page offers them and how the statistics name the money they brought.
struct PurposeGroup {
  QString title;
  QString subtitle;
  QStringList codes;
  QString objectName;
};
const QList<PurposeGroup> &purposeGroups();

// The Spanish name of the kind a purpose code belongs to ("booking_balance" gives "Reservas de
// cancha"); a code of no known kind stays as the service sent it.
QString chargePurposeLabel(const QString &purpose);
