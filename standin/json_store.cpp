/*
 * Keeps JSON items, single documents and uploaded bytes in memory, in hash tables keyed by path or
 * by id. Reads hand out copies, so a caller changes stored data only by going back through a
 * writing method. Items are found by scanning their collection for the "id" text, and merge is
 * built on get and replace, so the rule about kept fields lives in replace alone. Two kinds of
 * counter feed new ids, and neither goes back when something is removed.
 */
#include "json_store.h"

#include "standin_http.h"

namespace {

// Carried over from the stored item by replace, whatever the request says, so an update cannot
// rename an item or move it to another club.
const QStringList keptKeys = {QStringLiteral("id"), QStringLiteral("club_id"),
                              QStringLiteral("created_at")};

bool underPrefix(const QString &key, const QString &prefix) {
  // The added slash stops "clubs/club-1" from also matching "clubs/club-10".
  return key == prefix || key.startsWith(prefix + QLatin1Char('/'));
}

// Uploads arrive as application/octet-stream; the type they are served with comes from
// their first bytes so that an image viewer or the panel's image loader can read them.
QByteArray sniffType(const QByteArray &bytes) {
  if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
    return "image/png";
  if (bytes.startsWith("\xff\xd8\xff"))
    return "image/jpeg";
  if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
    return "image/gif";
  // Other formats share the RIFF container, so the four bytes after the size field have to name
  // WEBP.
  if (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP")
    return "image/webp";
  if (bytes.startsWith("%PDF-"))
    return "application/pdf";
  // SVG is text without a fixed signature: white space may come first, and an XML declaration may
  // push the tag further in.
  const QByteArray head = bytes.left(256).trimmed();
  if (head.startsWith("<svg") || (head.startsWith("<?xml") && bytes.left(1024).contains("<svg")))
    return "image/svg+xml";
  return "application/octet-stream";
}

} // namespace

// Ids keep the shape of the service's UUIDs but count up from a fixed start, so that every
// start of the stand-in seeds the same demo data under the same ids (tests and screenshots
// name them).
QString JsonStore::newId() {
  return QStringLiteral("00000000-0000-4000-8000-%1").arg(++lastId_, 12, 10, QLatin1Char('0'));
}

QList<QJsonObject> JsonStore::list(const QString &collection) const {
  // An unknown path reads as an empty list, and value() leaves no empty entry behind as operator[]
  // would.
  return collections_.value(collection);
}

std::optional<QJsonObject> JsonStore::get(const QString &collection, const QString &id) const {
  for (const QJsonObject &item : collections_.value(collection)) {
    if (item.value(QStringLiteral("id")).toString() == id)
      return item;
  }
  return std::nullopt;
}

QJsonObject JsonStore::insert(const QString &collection, QJsonObject item,
                              const QString &idPrefix) {
  // An id the item brings is taken unchecked, so callers keep it unique: get and replace stop at
  // the first match.
  if (!item.value(QStringLiteral("id")).isString() && !idPrefix.isEmpty()) {
    QString id;
    // Skips numbers taken by items that brought their own id: with "x-1" stored, prefix "x" yields
    // "x-2".
    do {
      id = idPrefix + QLatin1Char('-') + QString::number(++lastNumbers_[collection]);
    } while (get(collection, id));
    item.insert(QStringLiteral("id"), id);
  }
  if (!item.value(QStringLiteral("id")).isString())
    item.insert(QStringLiteral("id"), newId());
  if (!item.value(QStringLiteral("created_at")).isString())
    item.insert(QStringLiteral("created_at"), nowIso());
  collections_[collection].append(item);
  return item;
}

std::optional<QJsonObject> JsonStore::replace(const QString &collection, const QString &id,
                                              const QJsonObject &fields) {
  auto found = collections_.find(collection);
  if (found == collections_.end())
    return std::nullopt;
  for (QJsonObject &item : *found) {
    if (item.value(QStringLiteral("id")).toString() != id)
      continue;
    // Starts from the new fields alone, so a stored field the request omits disappears unless it
    // is a kept key.
    QJsonObject next = fields;
    for (const QString &key : keptKeys) {
      if (item.contains(key))
        next.insert(key, item.value(key));
    }
    item = next;
    return item;
  }
  return std::nullopt;
}

std::optional<QJsonObject> JsonStore::merge(const QString &collection, const QString &id,
                                            const QJsonObject &fields) {
  // Lays the fields over a copy; a null overwrites the value and does not delete the key.
  std::optional<QJsonObject> current = get(collection, id);
  if (!current)
    return std::nullopt;
  for (auto it = fields.begin(); it != fields.end(); ++it)
    current->insert(it.key(), it.value());
  return replace(collection, id, *current);
}

bool JsonStore::remove(const QString &collection, const QString &id) {
  auto found = collections_.find(collection);
  if (found == collections_.end())
    return false;
  return found->removeIf([&](const QJsonObject &item) {
    return item.value(QStringLiteral("id")).toString() == id;
  }) > 0;
}

void JsonStore::replaceAll(const QString &collection, const QList<QJsonObject> &items) {
  collections_.insert(collection, items);
}

void JsonStore::removeTree(const QString &prefix) {
  // Uploaded files stay, as they have no path, and so do the collection counters.
  collections_.removeIf([&](const auto &entry) { return underPrefix(entry.key(), prefix); });
  documents_.removeIf([&](const auto &entry) { return underPrefix(entry.key(), prefix); });
}

std::optional<QJsonObject> JsonStore::document(const QString &path) const {
  const auto found = documents_.constFind(path);
  if (found == documents_.constEnd())
    return std::nullopt;
  return *found;
}

void JsonStore::setDocument(const QString &path, const QJsonObject &document) {
  documents_.insert(path, document);
}

void JsonStore::removeDocument(const QString &path) {
  documents_.remove(path);
}

void JsonStore::rewriteAll(const std::function<QJsonObject(const QJsonObject &)> &change) {
  for (QList<QJsonObject> &items : collections_) {
    for (QJsonObject &item : items)
      item = change(item);
  }
  for (QJsonObject &document : documents_)
    document = change(document);
}

QString JsonStore::addFile(const QByteArray &bytes) {
  const QString id = newId();
  files_.insert(id, {sniffType(bytes), bytes});
  return id;
}

std::optional<JsonStore::File> JsonStore::file(const QString &id) const {
  const auto found = files_.constFind(id);
  if (found == files_.constEnd())
    return std::nullopt;
  return *found;
}

void JsonStore::removeFile(const QString &id) {
  files_.remove(id);
}
