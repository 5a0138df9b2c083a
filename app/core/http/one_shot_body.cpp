#include "core/http/one_shot_body.h"

#include <cstring>

OneShotBody::OneShotBody(QByteArray data, QObject *parent)
    : QIODevice(parent), data_(std::move(data)) {
  open(QIODevice::ReadOnly);
}

bool OneShotBody::seek(qint64 position) {
  // Forward only: going back is the rewind that a resend would need.
  if (position < pos()) {
    return false;
  }
  return QIODevice::seek(qMin(position, qint64(data_.size())));
}

qint64 OneShotBody::readData(char *into, qint64 maxSize) {
  const qint64 count = qMin(maxSize, qint64(data_.size()) - pos());
  if (count <= 0) {
    return 0;
  }
  std::memcpy(into, data_.constData() + pos(), size_t(count));
  return count;
}
