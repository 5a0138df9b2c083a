#include "screens/bookings/views/bookings_faces.h"

AsyncContentFaces bookingsFaces(const QString &emptyIcon, const QString &emptyTitle) {
  AsyncContentFaces faces;
  faces.loading.objectName = QStringLiteral("bookingsLoadingRing");
  faces.empty = {emptyIcon, emptyTitle, QString(), QStringLiteral("bookingsEmptyState")};
  faces.failure = {QStringLiteral("error_outline"), QStringLiteral("Error al cargar"), QString(),
                   QStringLiteral("bookingsErrorState")};
  return faces;
}
