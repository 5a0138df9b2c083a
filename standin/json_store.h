#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// JSON collections keyed by their path ("clubs/club-demo/courts"), in insertion order, plus
// single documents per path ("clubs/club-demo/policy") and the raw files that uploads leave.
class JsonStore {
public:
  QList<QJsonObject> list(const QString &collection) const;
  std::optional<QJsonObject> get(const QString &collection, const QString &id) const;
  // Gives the item a new text id and a creation time unless it brings its own. With a prefix
  // the id is "<prefix>-<n>", counted per collection, so that a run's ids are the same every
  // time; without one it is the next of the stand-in's own ids (see newId).
  QJsonObject insert(const QString &collection, QJsonObject item, const QString &idPrefix = {});
  // Replaces every field but "id", "club_id" and "created_at"; none when the item is missing.
  std::optional<QJsonObject> replace(const QString &collection, const QString &id,
                                     const QJsonObject &fields);
  std::optional<QJsonObject> merge(const QString &collection, const QString &id,
                                   const QJsonObject &fields);
  bool remove(const QString &collection, const QString &id);
  void replaceAll(const QString &collection, const QList<QJsonObject> &items);
  // Drops every collection and document at or below the prefix ("clubs/club-x").
  void removeTree(const QString &prefix);

  std::optional<QJsonObject> document(const QString &path) const;
  void setDocument(const QString &path, const QJsonObject &document);
  void removeDocument(const QString &path);

  struct File {
    QByteArray contentType;
    QByteArray bytes;
  };
  QString addFile(const QByteArray &bytes);
  std::optional<File> file(const QString &id) const;
  void removeFile(const QString &id);

  // The next of the store's own ids, in the shape of the service's UUIDs.
  QString newId();
  // Passes every stored item and document through `change` and keeps what it answers.
  void rewriteAll(const std::function<QJsonObject(const QJsonObject &)> &change);

private:
  QHash<QString, QList<QJsonObject>> collections_;
  QHash<QString, QJsonObject> documents_;
  QHash<QString, File> files_;
  QHash<QString, int> lastNumbers_;
  qint64 lastId_ = 0;
};
