/*
 * Turns tickets into JSON jobs and back, and keeps each queue as JSON text in the settings. Reads
 * and writes handle whole queues, so a write replaces whatever the key held, and a job's bytes are
 * checked only when they are taken out for printing.
 */
#include "core/printing/print_queue_store.h"

#include <QJsonDocument>

#include <stdexcept>

namespace {

const QString keyPrefix = QStringLiteral("printer_queue_v1_");

} // namespace

PrintQueueStore::PrintQueueStore(std::shared_ptr<QSettings> settings)
    : settings_(std::move(settings)) {
}

QString PrintQueueStore::keyFor(const QString &clubId) {
  return keyPrefix + clubId;
}

QJsonArray PrintQueueStore::read(const QString &key) const {
  const QString text = settings_->value(key).toString();
  if (text.isEmpty()) {
    return {};
  }
  const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
  return document.isArray() ? document.array() : QJsonArray();
}

void PrintQueueStore::write(const QString &key, const QJsonArray &jobs) {
  if (jobs.isEmpty()) {
    settings_->remove(key);
  } else {
    settings_->setValue(key, QString::fromUtf8(QJsonDocument(jobs).toJson(QJsonDocument::Compact)));
  }
  // setValue and remove may only change memory; syncing here makes a failed save show in the
  // status checked next.
  settings_->sync();
  if (settings_->status() != QSettings::NoError) {
    throw std::runtime_error("No se pudo guardar la cola de impresión");
  }
}

QJsonObject makePrintJob(const QString &label, const QByteArray &bytes, const QDateTime &queuedAt) {
  // Local wall-clock time without a zone; the clock has no finer unit than milliseconds.
  return {
      {QStringLiteral("ts"),
       queuedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))},
      {QStringLiteral("label"), label},
      {QStringLiteral("b64"), QString::fromLatin1(bytes.toBase64())},
  };
}

std::optional<QByteArray> printJobBytes(const QJsonValue &job) {
  // A job that is not an object becomes an empty one here and so counts as lacking its bytes.
  const QJsonValue b64 = job.toObject().value(QStringLiteral("b64"));
  if (!b64.isString()) {
    return std::nullopt;
  }
  const QByteArray text = b64.toString().toLatin1();
  auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
  // Only the canonical form counts: no missing padding, no stray bits, no other alphabet.
  if (!decoded || decoded.decoded.toBase64() != text) {
    // For example, "QR==" ends here: its byte 0x41 encodes back as "QQ==", which differs from the
    // stored text.
    return std::nullopt;
  }
  return decoded.decoded;
}

QString printJobLabel(const QJsonValue &job) {
  return job.toObject().value(QStringLiteral("label")).toString();
}
