#pragma once

#include <QList>
#include <QString>

// The court surfaces the panel offers, in the order it offers them.
struct CourtSurface {
  QString value;
  QString label;
};
const QList<CourtSurface> &courtSurfaces();
// The label of a surface; a value the panel does not know is shown as it comes.
QString courtSurfaceLabel(const QString &value);

// The slot lengths the court form offers, in minutes.
const QList<int> &courtSlotLengths();
