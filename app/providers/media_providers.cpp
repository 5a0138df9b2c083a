#include "providers/media_providers.h"

#include "repositories/media_download.h"

#include <stdexcept>

const FutureProviderFamily<QImage, QString> mediaImageProvider(
    [](Ref &, const QString &url) -> QCoro::Task<QImage> {
      QCoro::Task<QByteArray> downloading = downloadMedia(url);
      const QByteArray bytes = co_await std::move(downloading);
      const QImage image = QImage::fromData(bytes);
      if (image.isNull()) {
        throw std::runtime_error("the address holds no picture");
      }
      co_return image;
    },
    Retention::autoDispose);
