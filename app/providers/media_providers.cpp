/*
 * Fetches the bytes at an address and decodes them into an image, one state per address.
 */
#include "providers/media_providers.h"

#include "repositories/media_download.h"

#include <stdexcept>

const FutureProviderFamily<QImage, QString> mediaImageProvider(
    [](Ref &, const QString &url) -> QCoro::Task<QImage> {
      QCoro::Task<std::optional<QByteArray>> fetching = fetchShownMedia(url);
      const std::optional<QByteArray> bytes = co_await std::move(fetching);
      // Missing bytes and bytes that cannot be decoded both give a null image, so the one check
      // below turns either into the provider's error.
      const QImage image = bytes ? QImage::fromData(*bytes) : QImage();
      if (image.isNull()) {
        throw std::runtime_error("the address holds no picture that could be read");
      }
      co_return image;
    },
    Retention::autoDispose);
