/*
 * Sets up the loading, empty and failure faces of the bookings views, where only the empty one
 * takes its icon and title from the caller, and wraps a view's content in them with a styled retry
 * button.
 */
#include "screens/bookings/views/bookings_faces.h"

#include "screens/bookings/widgets/bookings_style.h"
#include "widgets/material_button.h"

AsyncContentFaces bookingsFaces(const QString &emptyIcon, const QString &emptyTitle) {
  AsyncContentFaces faces;
  faces.loading.objectName = QStringLiteral("bookingsLoadingRing");
  faces.empty = {emptyIcon, emptyTitle, QString(), QStringLiteral("bookingsEmptyState")};
  faces.failure = {QStringLiteral("error_outline"), QStringLiteral("Error al cargar"), QString(),
                   QStringLiteral("bookingsErrorState")};
  return faces;
}

AsyncContent *bookingsContent(QWidget *content, const AsyncContentFaces &faces, QWidget *parent) {
  auto *shown = new AsyncContent(content, AsyncContent::Size::page, faces, parent);
  // The button is reached through the finished AsyncContent, so its icon and size can only be set
  // after construction.
  shown->retryButton()->setIconName(QStringLiteral("refresh"));
  shown->retryButton()->setMinimumSize(bookings_style::retryMinWidth,
                                       bookings_style::retryMinHeight);
  return shown;
}
