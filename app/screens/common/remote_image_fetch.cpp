#include "screens/common/remote_image_fetch.h"

#include "repositories/media_download.h"

#include <QDebug>

#include <exception>

namespace {

// A logo or a face that has not come by then shows its broken-image mark instead.
constexpr std::chrono::seconds imageLimit(15);

QCoro::Task<std::optional<QByteArray>> fetchImage(QString url) {
  try {
    QCoro::Task<QByteArray> fetching = downloadMedia(url, imageLimit);
    co_return co_await std::move(fetching);
  } catch (const std::exception &failure) {
    // The preview shows its broken-image mark; the reason is only worth a debug line.
    qDebug().noquote() << "[Branding] image not read:" << QString::fromUtf8(failure.what());
    co_return std::nullopt;
  }
}

} // namespace

QCoro::Task<> fetchImageInto(LoadSequencer::Ticket ticket, QString url,
                             std::function<void(std::optional<QByteArray>)> apply) {
  QCoro::Task<std::optional<QByteArray>> fetching = fetchImage(url);
  const std::optional<QByteArray> bytes = co_await std::move(fetching);
  if (ticket.isCurrent()) {
    apply(bytes);
  }
}
