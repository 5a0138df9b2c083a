#include "repositories/media_download.h"

#include "core/http/document_fetch.h"

#include <QUrl>

namespace {

// Far above a hall photo's 2 MB: the service may keep larger originals.
constexpr qint64 mediaMaxBytes = 8 * 1024 * 1024;

} // namespace

QCoro::Task<QByteArray> downloadMedia(QString url,
                                      std::optional<std::chrono::milliseconds> within) {
  QCoro::Task<QByteArray> fetching = fetchDocumentBytes(
      QUrl(url), DocumentFetchLimits{.maxBytes = mediaMaxBytes, .within = within});
  co_return co_await std::move(fetching);
}
