#include "core/branding/brand_image_fetch.h"

#include "core/http/file_fetch.h"

#include <QDebug>

QCoro::Task<std::optional<QByteArray>> fetchBrandImage(QString url,
                                                       std::chrono::milliseconds limit) {
  try {
    QCoro::Task<QByteArray> fetching = fetchFileBytes(url, limit);
    co_return co_await std::move(fetching);
  } catch (const std::exception &failure) {
    // The preview shows its broken-image mark; the reason is only worth a debug line.
    qDebug().noquote() << "[Branding] image not read:" << QString::fromUtf8(failure.what());
    co_return std::nullopt;
  }
}
