#include "screens/common/remote_image_fetch.h"

#include "repositories/media_download.h"

QCoro::Task<> fetchImageInto(LoadSequencer::Ticket ticket, QString url,
                             std::function<void(std::optional<QByteArray>)> apply) {
  QCoro::Task<std::optional<QByteArray>> fetching = fetchShownMedia(url);
  const std::optional<QByteArray> bytes = co_await std::move(fetching);
  if (ticket.isCurrent()) {
    apply(bytes);
  }
}
