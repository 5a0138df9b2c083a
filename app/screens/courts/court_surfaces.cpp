/*
 * Fixed choice lists for the court pages, each built on its first call and returned by reference,
 * so callers share one list. The label lookup scans the surfaces in order: "clay" gives "Polvo de
 * ladrillo".
 */
#include "screens/courts/court_surfaces.h"

const QList<CourtSurface> &courtSurfaces() {
  static const QList<CourtSurface> surfaces{
      {QStringLiteral("synthetic_grass"), QStringLiteral("Césped sintético")},
      {QStringLiteral("concrete"), QStringLiteral("Cemento")},
      {QStringLiteral("clay"), QStringLiteral("Polvo de ladrillo")},
      {QStringLiteral("carpet"), QStringLiteral("Alfombra")},
  };
  return surfaces;
}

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
