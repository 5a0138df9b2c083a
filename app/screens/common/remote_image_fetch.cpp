/*
 * Downloads the bytes, decodes them off the UI thread and delivers the image, checking the ticket
 * after each wait because it can go stale meanwhile.
 */
#include "screens/common/remote_image_fetch.h"

#include "core/platform/run_aside.h"
#include "repositories/media_download.h"

#include <QBuffer>
#include <QImageReader>

QCoro::Task<> fetchImageInto(LoadSequencer::Ticket ticket, QString url,
                             std::function<void(QImage)> apply) {
  QCoro::Task<std::optional<QByteArray>> fetching = fetchShownMedia(url);
  const std::optional<QByteArray> bytes = co_await std::move(fetching);
  if (!ticket.isCurrent()) {
    co_return;
  }
  if (!bytes) {
    apply(QImage());
    co_return;
  }
  // The worker gets its own copy of the bytes, independent of this coroutine's frame.
  QCoro::Task<QImage> decoding = runAside([bytes = *bytes] {
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    return reader.read();
  });
  const QImage image = co_await std::move(decoding);
  if (ticket.isCurrent()) {
    apply(image);
  }
}
