#pragma once

#include "widgets/value_drop_down.h"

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

// The two lists as the forms' drop-downs offer them ("90 min").
QList<ValueDropDown::Choice> courtSurfaceChoices();
QList<ValueDropDown::Choice> courtSlotLengthChoices();
// What the two drop-downs hold, with the defaults for nothing chosen: "synthetic_grass", 90.
QString chosenCourtSurface(const ValueDropDown &box);
int chosenSlotLength(const ValueDropDown &box);
