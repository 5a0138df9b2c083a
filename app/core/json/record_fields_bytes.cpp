// The one file that sees the parser (json_bytes.h says why).
#include "core/json/json_bytes.h"
#include "core/json/record_fields.h"

#include <QStringView>
#include <QVarLengthArray>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <simdjson.h>
#include <string_view>
#include <tuple>

struct BytesValue {
  simdjson::dom::element element;
};

namespace {

[[noreturn]] void refuse() {
  throw BytesRefused{};
}

std::string_view textOf(const BytesValue &value) {
  std::string_view text;
  if (value.element.get_string().get(text)) {
    refuse();
  }
  return text;
}

// Times and days are ASCII texts: read where they lie, without a QString of their own. Any
// other character leaves the text to Qt's JSON.
template <class Parse> auto parseAscii(std::string_view text, Parse parse) {
  QVarLengthArray<char16_t, 40> wide(qsizetype(text.size()));
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      refuse();
    }
    wide[qsizetype(i)] = c;
  }
  const auto parsed = parse(QStringView(wide.constData(), wide.size()));
  if (!parsed) {
    refuse();
  }
  return *parsed;
}

// Integers that the parser kept as such; a fraction or an integer past 64 signed bits is left
// to Qt's JSON, whose reading says whether it is an integer.
std::int64_t integerOf(const BytesValue &value) {
  std::int64_t number = 0;
  if (value.element.type() != simdjson::dom::element_type::INT64 ||
      value.element.get_int64().get(number)) {
    refuse();
  }
  return number;
}

// Finds a key among the keys of a table.
struct KeyOrder {
  bool operator()(const std::pair<std::string_view, qsizetype> &field, std::string_view key) const {
    return field.first < key;
  }
  bool operator()(std::string_view key, const std::pair<std::string_view, qsizetype> &field) const {
    return key < field.first;
  }
};

} // namespace

namespace field_bytes {

bool isAbsent(const BytesFieldRead &read) {
  if (read.value && !read.value->element.is_null()) {
    return false;
  }
  if (read.required) {
    refuse();
  }
  return true;
}

template <class V> V readValue(const BytesValue &value, TimeZoneRule zone) {
  if constexpr (std::is_same_v<V, QString>) {
    const std::string_view text = textOf(value);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
  } else if constexpr (std::is_same_v<V, bool>) {
    bool flag = false;
    if (value.element.get_bool().get(flag)) {
      refuse();
    }
    return flag;
  } else if constexpr (std::is_same_v<V, qint64>) {
    return integerOf(value);
  } else if constexpr (std::is_same_v<V, int>) {
    const std::int64_t number = integerOf(value);
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
      refuse();
    }
    return int(number);
  } else if constexpr (std::is_same_v<V, double>) {
    double number = 0;
    if (value.element.type() == simdjson::dom::element_type::UINT64 ||
        value.element.get_double().get(number)) {
      refuse();
    }
    return number;
  } else if constexpr (std::is_same_v<V, QDateTime>) {
    return parseAscii(textOf(value),
                      [zone](QStringView text) { return parseIsoDateTime(text, zone); });
  } else if constexpr (std::is_same_v<V, QDate>) {
    return parseAscii(textOf(value), [](QStringView text) { return parseIsoDate(text); });
  } else {
    static_assert(std::is_same_v<V, QStringList>);
    simdjson::dom::array items;
    if (value.element.get_array().get(items)) {
      refuse();
    }
    QStringList texts;
    texts.reserve(qsizetype(items.size()));
    for (const simdjson::dom::element item : items) {
      texts.append(readValue<QString>(BytesValue{item}, zone));
    }
    return texts;
  }
}

#define QUORVANE_DEFINE_BYTES_FUNCTIONS(V)                                                         \
  template V readValue<V>(const BytesValue &, TimeZoneRule);
QUORVANE_BYTES_VALUES(QUORVANE_DEFINE_BYTES_FUNCTIONS)
#undef QUORVANE_DEFINE_BYTES_FUNCTIONS

} // namespace field_bytes

// The items of a list hold their keys in one order: the n-th key of an item is most often the
// n-th key of the item before, which one comparison confirms.
struct RecordTable::KeyGuesses {
  QVarLengthArray<qsizetype, 48> at;
};

void RecordTable::readBytesInto(const BytesValue &object, void *value, KeyGuesses &guesses) const {
  simdjson::dom::object members;
  if (object.element.get_object().get(members)) {
    refuse();
  }
  QVarLengthArray<BytesValue, 48> found(fields_.size());
  QVarLengthArray<bool, 48> present(fields_.size(), false);
  qsizetype ordinal = 0;
  for (const simdjson::dom::key_value_pair member : members) {
    if (ordinal == guesses.at.size()) {
      guesses.at.append(-1);
    }
    qsizetype &guess = guesses.at[ordinal++];
    auto first = byKey_.cbegin();
    auto last = first;
    if (guess >= 0 && byKey_[guess].first == member.key) {
      first = byKey_.cbegin() + guess;
      last = first + 1;
      while (last != byKey_.cend() && last->first == member.key) {
        ++last;
      }
    } else {
      std::tie(first, last) =
          std::equal_range(byKey_.cbegin(), byKey_.cend(), member.key, KeyOrder{});
      guess = first == last ? -1 : first - byKey_.cbegin();
    }
    for (auto it = first; it != last; ++it) {
      // Which of two values Qt keeps is Qt's to say.
      if (present[it->second]) {
        refuse();
      }
      present[it->second] = true;
      found[it->second] = BytesValue{member.value};
    }
  }
  for (qsizetype i = 0; i < fields_.size(); ++i) {
    const ErasedField &field = fields_[i];
    if (!field.readBytes) {
      refuse();
    }
    const bool required =
        field.info.rule == FieldRule::required || field.info.rule == FieldRule::checkedRequired;
    field.readBytes(BytesFieldRead{present[i] ? &found[i] : nullptr, field.zone, required},
                    field.at ? field.at(value, field.member) : nullptr);
  }
}

bool RecordTable::readListFromBytes(const QByteArray &body, const ListBuilder &builder) const {
  // Kept for the thread: a new parser's buffers cost a page fault every few KB of the answer.
  // A worker of the pool ends after a while idle, and its parser with it.
  thread_local simdjson::dom::parser parser;
  simdjson::dom::element root;
  simdjson::dom::array items;
  if (parser.parse(body.constData(), std::size_t(body.size())).get(root) ||
      root.get_array().get(items)) {
    return false;
  }
  try {
    builder.reserve(builder.list, qsizetype(items.size()));
    KeyGuesses guesses;
    for (const simdjson::dom::element item : items) {
      readBytesInto(BytesValue{item}, builder.append(builder.list), guesses);
    }
  } catch (const BytesRefused &) {
    return false;
  }
  return true;
}
