/*
 * Holds the court surfaces and slot lengths on offer, turns them into drop-down choices and reads
 * the chosen value back, with a default when there is none.
 */
#include "screens/common/court_surfaces.h"

const QList<CourtSurface> &courtSurfaces() {
  static const QList<CourtSurface> surfaces{
      {QStringLiteral("synthetic_grass"), QStringLiteral("Césped sintético")},
      {QStringLiteral("concrete"), QStringLiteral("Cemento")},
      {QStringLiteral("clay"), QStringLiteral("Polvo de ladrillo")},
      {QStringLiteral("carpet"), QStringLiteral("Alfombra")},
  };
  return surfaces;
}

// A value not in the list is returned unchanged, so it still shows as text.
QString courtSurfaceLabel(const QString &value) {
  for (const CourtSurface &surface : courtSurfaces()) {
    if (surface.value == value) {
      return surface.label;
    }
  }
  return value;
}

const QList<int> &courtSlotLengths() {
  static const QList<int> lengths{30, 60, 90, 120};
  return lengths;
}

// The box holds the code as its value and shows the Spanish label, so chosenCourtSurface() gets
// the code back.
QList<ValueDropDown::Choice> courtSurfaceChoices() {
  QList<ValueDropDown::Choice> choices;
  for (const CourtSurface &surface : courtSurfaces()) {
    choices.append({surface.value, surface.label});
  }
  return choices;
}

QList<ValueDropDown::Choice> courtSlotLengthChoices() {
  QList<ValueDropDown::Choice> choices;
  for (const int minutes : courtSlotLengths()) {
    choices.append({minutes, QString::number(minutes) + QStringLiteral(" min")});
  }
  return choices;
}

// A box with nothing chosen gives an empty text, which becomes "synthetic_grass".
QString chosenCourtSurface(const ValueDropDown &box) {
  const QString value = box.value().toString();
  return value.isEmpty() ? QStringLiteral("synthetic_grass") : value;
}

// toInt() reports through `whole` whether the value converts to a number. A box without a value
// gives 90, which is one of the lengths offered; a chosen 60 gives 60.
int chosenSlotLength(const ValueDropDown &box) {
  bool whole = false;
  const int minutes = box.value().toInt(&whole);
  return whole ? minutes : 90;
}
