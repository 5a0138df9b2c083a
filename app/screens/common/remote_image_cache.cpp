#include "screens/common/remote_image_cache.h"

#include "screens/common/remote_image_fetch.h"

RemoteImageCache::RemoteImageCache(int keep, QObject *parent) : QObject(parent), images_(keep) {
}

QImage RemoteImageCache::image(const QString &url) {
  if (url.isEmpty() || failed_.contains(url)) {
    return {};
  }
  if (const QImage *kept = images_.object(url)) {
    return *kept;
  }
  if (fetches_.contains(url)) {
    return {};
  }
  fetchImageInto(fetches_[url].begin(), url, [this, url](std::optional<QByteArray> bytes) {
    fetches_.remove(url);
    const QImage picture = bytes ? QImage::fromData(*bytes) : QImage();
    if (picture.isNull()) {
      failed_.insert(url);
      return;
    }
    images_.insert(url, new QImage(picture));
    emit arrived(url);
  });
  return {};
}
