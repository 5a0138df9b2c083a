#include "repositories/media_download.h"

#include "core/http/document_fetch.h"

#include <QDebug>
#include <QUrl>

#include <chrono>
#include <exception>

namespace {

// Far above a hall photo's 2 MB: the service may keep larger originals.
constexpr qint64 mediaMaxBytes = 8 * 1024 * 1024;
// A picture that has not come by then shows as not loaded.
constexpr std::chrono::seconds mediaLimit(15);

} // namespace

QCoro::Task<std::optional<QByteArray>> fetchShownMedia(QString url) {
  try {
    QCoro::Task<QByteArray> fetching = fetchDocumentBytes(
        QUrl(url), DocumentFetchLimits{.maxBytes = mediaMaxBytes, .within = mediaLimit});
    co_return co_await std::move(fetching);
  } catch (const std::exception &failure) {
    qDebug().noquote() << "[Media] image not read:" << QString::fromUtf8(failure.what());
    co_return std::nullopt;
  }
}
