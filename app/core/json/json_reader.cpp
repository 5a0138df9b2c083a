/*
 * Reads the fields of one JSON object by key, checking types, and reports a mismatch as a
 * FormatError naming the record and the key. The getters are thin: each typed one calls a read
 * method, which reaches the value through present and find. For a key that is absent or null, the
 * required getters fail, the optional ones give no value and the others give a fallback or
 * something empty. A value of the wrong type fails in all of them, so a fallback does not hide a
 * malformed answer.
 */
#include "core/json/json_reader.h"

#include <QCborValue>

#include <limits>

namespace {

// Gives, for instance, "must be an integer, not a fraction". The names from jsonTypeName carry
// their article to fit this sentence.
QString expected(const char *what, const QJsonValue &value) {
  return QStringLiteral("must be ") + QLatin1StringView(what) + QStringLiteral(", not ") +
         jsonTypeName(value);
}

// Names one item of a list, so that the third item under "tags" is reported as tags[2].
QString itemPlace(const char *key, qsizetype index) {
  return QString::fromLatin1(key) + u'[' + QString::number(index) + u']';
}

} // namespace

QString jsonTypeName(const QJsonValue &value) {
  switch (value.type()) {
  case QJsonValue::Null:
    return QStringLiteral("null");
  case QJsonValue::Bool:
    return QStringLiteral("a boolean");
  case QJsonValue::Double:
    // JSON has a single number type, so the value goes through CBOR, which tells integers from
    // fractions, by the same test as readInteger.
    return QCborValue::fromJsonValue(value).isInteger() ? QStringLiteral("an integer")
                                                        : QStringLiteral("a fraction");
  case QJsonValue::String:
    return QStringLiteral("a text");
  case QJsonValue::Array:
    return QStringLiteral("a list");
  case QJsonValue::Object:
    return QStringLiteral("an object");
  case QJsonValue::Undefined:
    break;
  }
  return QStringLiteral("missing");
}

JsonReader::JsonReader(const QJsonObject &json, const char *record) : json_(json), record_(record) {
}

QJsonObject::const_iterator JsonReader::find(const char *key) const {
  // A key that matches the hint skips the lookup. hintAt_ has to come from this same object,
  // because callers compare the result with json_.constEnd().
  return key == hintKey_ ? hintAt_ : json_.constFind(QLatin1StringView(key));
}

// The unchecked way in: an absent key gives undefined and a null stays null, so a caller can tell
// them apart, and neither fails.
QJsonValue JsonReader::value(const char *key) const {
  const auto it = find(key);
  return it == json_.constEnd() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(*it);
}

void JsonReader::fail(const char *key, const QString &problem) const {
  throw FormatError(QString::fromLatin1(record_), QString::fromLatin1(key), problem);
}

// A reference into the object, not a copy: copying a text value out of Qt's JSON builds a
// container of its own, which made reading a long answer mostly allocation.
std::optional<QJsonValueConstRef> JsonReader::present(const char *key, bool required) const {
  const auto it = find(key);
  const bool missing = it == json_.constEnd();
  // Null counts as absent for an optional key; only the message for a required key distinguishes
  // the two.
  if (missing || it->isNull()) {
    if (required) {
      fail(key, missing ? QStringLiteral("is missing") : QStringLiteral("is null"));
    }
    return std::nullopt;
  }
  // The reference is good only as long as json_ is there and unchanged, so the read methods turn
  // it into a value of their own before returning.
  return it.value();
}

std::optional<QString> JsonReader::readString(const char *key, bool required) const {
  const auto v = present(key, required);
  if (!v) {
    return std::nullopt;
  }
  if (!v->isString()) {
    fail(key, expected("a text", *v));
  }
  return v->toString();
}

std::optional<bool> JsonReader::readBool(const char *key, bool required) const {
  const auto v = present(key, required);
  if (!v) {
    return std::nullopt;
  }
  if (!v->isBool()) {
    fail(key, expected("a boolean", *v));
  }
  return v->toBool();
}

std::optional<qint64> JsonReader::readInteger(const char *key, bool required) const {
  const auto v = present(key, required);
  if (!v) {
    return std::nullopt;
  }
  // Qt's parser keeps integers that fit in 64 bits apart from fractions; a larger integer
  // arrives as a fraction and is refused too, since it cannot be held exactly.
  const QJsonValue number = *v;
  const QCborValue cbor = QCborValue::fromJsonValue(number);
  if (!cbor.isInteger()) {
    fail(key, expected("an integer", number));
  }
  return cbor.toInteger();
}

std::optional<int> JsonReader::readInt(const char *key, bool required) const {
  const auto v = readInteger(key, required);
  if (!v) {
    return std::nullopt;
  }
  // 3000000000 is a proper integer but does not fit an int. Checking before the cast reports it
  // instead of letting it turn into another number.
  if (*v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) {
    fail(key, QStringLiteral("is out of range"));
  }
  return static_cast<int>(*v);
}

std::optional<double> JsonReader::readNumber(const char *key, bool required) const {
  const auto v = present(key, required);
  if (!v) {
    return std::nullopt;
  }
  // Integers pass too, since Qt gives every JSON number the type Double: both 3 and 3.5 are
  // accepted.
  if (!v->isDouble()) {
    fail(key, expected("a number", *v));
  }
  return v->toDouble();
}

std::optional<QDateTime> JsonReader::readTime(const char *key, TimeZoneRule rule,
                                              bool required) const {
  const auto text = readString(key, required);
  if (!text) {
    return std::nullopt;
  }
  // An empty text is present, not absent, so it fails here even for an optional key.
  const auto time = parseIsoDateTime(*text, rule);
  if (!time) {
    fail(key, QStringLiteral("is not an ISO-8601 date-time"));
  }
  return time;
}

std::optional<QDate> JsonReader::readDate(const char *key, bool required) const {
  const auto text = readString(key, required);
  if (!text) {
    return std::nullopt;
  }
  const auto day = parseIsoDate(*text);
  if (!day) {
    fail(key, QStringLiteral("is not a yyyy-MM-dd day"));
  }
  return day;
}

// Checks only that the value is an object; its own fields are left to whoever reads it next.
std::optional<QJsonObject> JsonReader::readObject(const char *key, bool required) const {
  const auto v = present(key, required);
  if (!v) {
    return std::nullopt;
  }
  if (!v->isObject()) {
    fail(key, expected("an object", *v));
  }
  return v->toObject();
}

QString JsonReader::requiredString(const char *key) const {
  // The dereference relies on the read method: with required set it either throws or returns a
  // value. The other required getters rest on the same rule, so a read method must not return
  // empty in that case.
  return *readString(key, true);
}
std::optional<QString> JsonReader::optionalString(const char *key) const {
  return readString(key, false);
}
QString JsonReader::string(const char *key, const QString &fallback) const {
  // The fallback stands in for an absent or null key only; an empty text that was sent is kept.
  return readString(key, false).value_or(fallback);
}

bool JsonReader::requiredBool(const char *key) const {
  return *readBool(key, true);
}
std::optional<bool> JsonReader::optionalBool(const char *key) const {
  return readBool(key, false);
}
bool JsonReader::boolean(const char *key, bool fallback) const {
  // A false that was sent stays false, even with a fallback of true.
  return readBool(key, false).value_or(fallback);
}

int JsonReader::requiredInt(const char *key) const {
  return *readInt(key, true);
}
std::optional<int> JsonReader::optionalInt(const char *key) const {
  return readInt(key, false);
}
int JsonReader::integer(const char *key, int fallback) const {
  // Likewise a 0 that was sent is kept, and an out-of-range number fails rather than giving the
  // fallback.
  return readInt(key, false).value_or(fallback);
}

qint64 JsonReader::requiredInt64(const char *key) const {
  return *readInteger(key, true);
}
std::optional<qint64> JsonReader::optionalInt64(const char *key) const {
  return readInteger(key, false);
}
qint64 JsonReader::int64(const char *key, qint64 fallback) const {
  return readInteger(key, false).value_or(fallback);
}

double JsonReader::requiredNumber(const char *key) const {
  return *readNumber(key, true);
}
std::optional<double> JsonReader::optionalNumber(const char *key) const {
  return readNumber(key, false);
}
double JsonReader::number(const char *key, double fallback) const {
  return readNumber(key, false).value_or(fallback);
}

QDateTime JsonReader::requiredTime(const char *key, TimeZoneRule rule) const {
  return *readTime(key, rule, true);
}
std::optional<QDateTime> JsonReader::optionalTime(const char *key, TimeZoneRule rule) const {
  return readTime(key, rule, false);
}

QDate JsonReader::requiredDate(const char *key) const {
  return *readDate(key, true);
}
std::optional<QDate> JsonReader::optionalDate(const char *key) const {
  return readDate(key, false);
}

QJsonObject JsonReader::requiredObject(const char *key) const {
  return *readObject(key, true);
}
std::optional<QJsonObject> JsonReader::optionalObject(const char *key) const {
  return readObject(key, false);
}
QJsonObject JsonReader::object(const char *key) const {
  // An absent key and an empty object look the same here; optionalObject tells them apart.
  return readObject(key, false).value_or(QJsonObject());
}

QJsonArray JsonReader::array(const char *key) const {
  // Never required, so an absent or null key gives an empty list and only a value of another type
  // fails.
  const auto v = present(key, false);
  if (!v) {
    return {};
  }
  if (!v->isArray()) {
    fail(key, expected("a list", *v));
  }
  return v->toArray();
}

QStringList JsonReader::stringList(const char *key) const {
  const QJsonArray items = array(key);
  QStringList result;
  result.reserve(items.size());
  qsizetype index = 0;
  for (const QJsonValueConstRef item : items) {
    // One bad item fails the whole list instead of being skipped, and null counts as bad: ["a",
    // null] under "tags" fails at tags[1].
    if (!item.isString()) {
      // Thrown directly rather than through fail(), which takes a plain key and not the built
      // place of an item.
      throw FormatError(QString::fromLatin1(record_), itemPlace(key, index),
                        expected("a text", item));
    }
    result.append(item.toString());
    ++index;
  }
  return result;
}
