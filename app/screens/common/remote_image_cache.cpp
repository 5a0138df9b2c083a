/*
 * Answers with a kept picture, or starts a single fetch for the address and signals when its
 * picture is in.
 */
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
  fetchImageInto(fetches_[url].begin(), url, [this, url](QImage picture) {
    fetches_.remove(url);
    if (picture.isNull()) {
      failed_.insert(url);
      return;
    }
    // The cache owns this copy and deletes it on eviction, after which the address is fetched
    // again.
    images_.insert(url, new QImage(picture));
    emit arrived(url);
  });
  return {};
}
