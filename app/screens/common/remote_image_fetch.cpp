#include "screens/common/remote_image_fetch.h"

#include "core/branding/brand_image_fetch.h"

QCoro::Task<> fetchImageInto(LoadSequencer::Ticket ticket, QString url,
                             std::function<void(std::optional<QByteArray>)> apply) {
  QCoro::Task<std::optional<QByteArray>> fetching = fetchBrandImage(url);
  const std::optional<QByteArray> bytes = co_await std::move(fetching);
  if (ticket.isCurrent()) {
    apply(bytes);
  }
}
