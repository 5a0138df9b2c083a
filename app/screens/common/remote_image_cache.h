#pragma once

#include "core/ui/load_sequencer.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>

// Pictures at addresses the service gave (players' faces), for painted lists: the first ask
// for an address starts its fetch without the session's token and answers nothing; once it
// arrives `arrived` says so and later asks answer it. Only the most recently used are kept;
// an address that could not be fetched is not asked for again.
class RemoteImageCache : public QObject {
  Q_OBJECT
public:
  explicit RemoteImageCache(int keep = 200, QObject *parent = nullptr);

  // The picture, or a null image while it is on its way or when there is none.
  QImage image(const QString &url);

signals:
  void arrived(const QString &url);

private:
  QCache<QString, QImage> images_;
  QSet<QString> failed_;
  // One per fetch on its way: it ends with the cache, so a late answer goes nowhere.
  QHash<QString, LoadSequencer> fetches_;
};
