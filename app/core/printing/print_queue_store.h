#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QSettings>
#include <QString>

#include <memory>
#include <optional>

// The print queues as the preferences store keeps them: one compact JSON list of jobs per
// club, oldest first, under "printer_queue_v1_" and the club's id. An empty queue has no key.
//
// A job is {"ts": when it was queued, local time, "label": what it is, "b64": the ticket's bytes
// in standard Base64}. Only "b64" is needed to print; the others are for whoever reads the
// store. Jobs are kept as stored values, so that what was read can be compared with what is
// there now.
class PrintQueueStore {
public:
  static constexpr int maxJobs = 100;

  explicit PrintQueueStore(std::shared_ptr<QSettings> settings);

  static QString keyFor(const QString &clubId);

  // An absent key, an empty text, text that is not JSON or JSON that is not a list all read as
  // an empty queue (the stored text stays until the next write replaces it).
  QJsonArray read(const QString &key) const;
  // An empty queue removes the key. Throws std::runtime_error when the store cannot be written.
  void write(const QString &key, const QJsonArray &jobs);

private:
  std::shared_ptr<QSettings> settings_;
};

QJsonObject makePrintJob(const QString &label, const QByteArray &bytes, const QDateTime &queuedAt);

// The job's ticket, or nothing when its "b64" is missing, not a text or not valid Base64 in the
// standard alphabet with its padding.
std::optional<QByteArray> printJobBytes(const QJsonValue &job);
// The job's label, or "" when it has none.
QString printJobLabel(const QJsonValue &job);
