/*
 * Runs one set of checks over the field tables of many records, so that a record is tested without
 * code of its own. records() wraps each type in a RecordEntry of plain functions; keyRows turns
 * the tables into data rows, one per key, that carry the entry's index and the key's FieldInfo. A
 * test then builds sample JSON from the table, changes the one key under test, and looks at what
 * the record writes back or which FormatError it throws. The list is built once and does not
 * change, so an index stays good from the _data slot to its test.
 */
#include "core/json/format_error.h"
#include "models/analytics_records.h"
#include "models/auth_records.h"
#include "models/booking_records.h"
#include "models/class_records.h"
#include "models/club_records.h"
#include "models/club_settings_records.h"
#include "models/court_records.h"
#include "models/event_hall_records.h"
#include "models/fiscal_records.h"
#include "models/match_records.h"
#include "models/notification_records.h"
#include "models/payment_records.h"
#include "models/player_records.h"
#include "models/review_records.h"
#include "models/shop_records.h"
#include "models/tab_records.h"
#include "models/tournament_match_records.h"
#include "models/tournament_records.h"
#include "models/tournament_standing_records.h"
#include "models/tournament_story_records.h"
#include "models/whatsapp_records.h"
#include "support/test_waits.h"

#include <QJsonArray>

#include <functional>

// Every record's field table, read and written through the record's own fromJson and toJson.
// A new record joins by one line in records().

namespace {

// Hides the record's type behind functions from JSON to JSON, so that records of unrelated types
// can share one list and one set of tests.
struct RecordEntry {
  QString name;
  std::function<QList<FieldInfo>()> describe;
  // The record read from the JSON, written back by its table.
  std::function<QJsonObject(const QJsonObject &)> readBack;
  // The record as its struct initialises it, written by its table.
  std::function<QJsonObject()> initialised;
  std::function<bool(const QJsonObject &, const QJsonObject &)> sameRecord;
  // The keys of toJson, for records that are sent back; empty otherwise.
  std::function<QStringList()> toJsonKeys;
  // Kept keys that toJson leaves out on purpose (an id the service assigns).
  QStringList notSent;
};

// Fills a RecordEntry from the static table and the reading functions of T. T must be
// default-constructible and comparable with ==, and fields() must offer record(), describe() and
// write().
template <class T> RecordEntry entry(QStringList notSent = {}) {
  RecordEntry e;
  e.notSent = std::move(notSent);
  e.name = QString::fromLatin1(T::fields().record());
  e.describe = [] { return T::fields().describe(); };
  // Writes through the table and not through toJson, so records that are never sent back can be
  // checked too.
  e.readBack = [](const QJsonObject &json) { return T::fields().write(T::fromJson(json)); };
  // Goes round fromJson, which gives absentOrNullTakesTheStructsDefault an independent source for
  // the defaults.
  e.initialised = [] { return T::fields().write(T{}); };
  e.sameRecord = [](const QJsonObject &a, const QJsonObject &b) {
    return T::fromJson(a) == T::fromJson(b);
  };
  // Decided at compile time: a T without toJson() leaves toJsonKeys an empty function, and
  // toJsonHasTheKeptKeys_data skips it.
  if constexpr (requires(const T &t) { t.toJson(); }) {
    e.toJsonKeys = [] { return T{}.toJson().keys(); };
  }
  return e;
}

// The data rows store positions in this list, and the tests hold references into it; both work
// because it is a static list that is never modified.
const QList<RecordEntry> &records() {
  static const QList<RecordEntry> all{
      entry<Token>(),
      entry<UserOut>(),
      entry<ClubMemberOut>(),
      entry<ClubOut>(),
      entry<ClubPolicyOut>(),
      entry<ClubWhatsappConfigOut>(),
      entry<ClubTransferConfigOut>(),
      entry<ClubCheckoutConfigOut>(),
      entry<ClubPaymentProviderOut>(),
      entry<DashboardOut>(),
      entry<RevenueByPurposeOut>(),
      entry<RevenueByMethodOut>(),
      entry<RevenueOut>(),
      entry<OccupancyOut>(),
      entry<NoShowOut>(),
      entry<FiscalDocumentOut>(),
      entry<FiscalDocumentListOut>(),
      entry<ClubFiscalConfigOut>(),
      entry<FiscalEmitterOut>(),
      entry<FiscalBillingStatus>(),
      entry<TabSummaryOut>(),
      entry<TabItemOut>(),
      entry<TabOut>(),
      entry<WhatsappConversationOut>(),
      entry<WhatsappMessageOut>(),
      entry<TournamentPrize>(),
      entry<TournamentOut>(),
      entry<GroupWindow>(),
      entry<SetScore>(),
      entry<TournamentMatchOut>(),
      entry<TournamentSlotOut>(),
      entry<TournamentRegistrationOut>(),
      entry<GroupStandingRowOut>(),
      entry<GroupOut>(),
      entry<GroupsOut>(),
      entry<LeagueStandingsOut>(),
      entry<AmericanoStandingRow>(),
      entry<AmericanoStandingsOut>(),
      entry<BracketSlotOut>(),
      entry<TournamentStandingOut>(),
      entry<TournamentAnnouncement>(),
      entry<TournamentStoryOut>(),
      entry<CandidateRecommendation>(),
      entry<TournamentCandidatesResponse>(),
      entry<ProductOut>(),
      entry<ProductCategoryOut>(),
      entry<StockMovementOut>(),
      entry<StoreInventoryOut>(),
      entry<StoreTopProduct>(),
      entry<StoreStockout>(),
      entry<StoreStatsOut>(),
      entry<BulkImportError>(),
      entry<BulkImportResult>(),
      entry<InvoiceLine>(),
      entry<InvoiceParseResult>(),
      entry<StockReceiptResult>(),
      entry<StoreOrderItemOut>(),
      entry<StoreOrderOut>(),
      entry<ClassTypeOut>(),
      entry<TemplateCoachLineOut>(),
      entry<ClassSlotTemplateOut>(),
      entry<ClubCoachOut>(),
      entry<ClassSessionWithStatsOut>(),
      entry<ClassBookingOut>(),
      entry<ClassStudentSummaryOut>(),
      entry<ClassStudentBookingOut>(),
      entry<ClassSubscriptionOut>(),
      entry<ClassStudentDetailOut>(),
      entry<ClassMembershipPlanOut>(),
      entry<EventHallPhotoOut>(),
      entry<EventHallScheduleOut>(),
      entry<EventHallOut>(),
      entry<EventHallBookingOut>(),
      entry<EventHallBalance>(),
      entry<MatchOut>(),
      entry<UserSummary>(),
      entry<ExternalGuestOut>(),
      entry<OpenMatchOut>(),
      entry<ClubReviewOut>(),
      entry<CourtReviewOut>(),
      entry<ReviewSummary>(),
      entry<CourtOut>(),
      entry<CourtSlotOut>(),
      entry<CourtAvailableSlotsOut>(),
      entry<ClubScheduleOut>({"id"}),
      entry<PricingRuleOut>(),
      entry<CourtClosureOut>(),
      entry<BookingOut>(),
      entry<BookingBalance>(),
      entry<WaitlistEntryOut>(),
      entry<ClubNotificationOut>(),
      entry<PaymentOut>(),
      entry<TransferActivityOut>(),
      entry<PlayerClubStats>(),
      entry<PlayerNote>(),
      entry<PlayerTournamentResult>(),
      entry<PlayerClubCategory>(),
      entry<PlayerDetail>(),
      entry<PlayerDirectoryItem>(),
      entry<PlayerSearchResult>(),
      entry<PlayerLeaderboardItem>(),
      entry<PlayerLeaderboard>(),
      entry<PlayerRankingEntry>(),
  };
  return all;
}

// Declared early because sample() and sampleObject() call each other for nested records. The
// recursion ends with the innermost table, so a table that nested itself would never finish.
QJsonObject sampleObject(const QList<FieldInfo> &fields, int variant);

// A valid value of the key's kind; variants 0 and 1 differ.
QJsonValue sample(const FieldInfo &info, int variant) {
  // The key is part of the text, as in "club_id-1", so a value that lands under the wrong key is
  // noticed.
  const QString text = QStringLiteral("%1-%2").arg(QLatin1StringView(info.key)).arg(variant);
  switch (info.kind) {
  case FieldKind::text:
  case FieldKind::any:
    return text;
  case FieldKind::boolean:
    // With just two booleans to choose from, variant 0 is false and variant 1 is true, which
    // limits the samples to two variants.
    return variant == 1;
  case FieldKind::integer:
    return 7 + variant;
  case FieldKind::number:
    return 7.5 + variant;
  case FieldKind::time:
    return variant == 0 ? QStringLiteral("2025-03-01T12:00:00Z")
                        : QStringLiteral("2025-03-02T08:30:00Z");
  case FieldKind::date:
    return variant == 0 ? QStringLiteral("2025-03-01") : QStringLiteral("2025-03-02");
  case FieldKind::textList:
    return QJsonArray{text};
  case FieldKind::object:
    return QJsonObject{{QStringLiteral("k"), text}};
  case FieldKind::record:
    return sampleObject(info.nested(), variant);
  case FieldKind::recordList:
    return QJsonArray{sampleObject(info.nested(), variant)};
  }
  // Reached only by a kind without a case above. The switch has no default, so compilers that
  // check enum switches can warn when a kind is added.
  return text;
}

// A value of another JSON type than the key takes.
QJsonValue mistyped(const FieldInfo &info) {
  switch (info.kind) {
  case FieldKind::text:
  case FieldKind::time:
  case FieldKind::date:
    return 12;
  case FieldKind::integer:
    // Still a JSON number, but not a whole one: the closest wrong value for an integer key.
    return 7.5;
  default:
    // Text is wrong for the remaining kinds except FieldKind::any, which accepts it;
    // valueOfAnotherTypeFails_data leaves that kind out.
    return QStringLiteral("mistyped");
  }
}

QJsonObject sampleObject(const QList<FieldInfo> &fields, int variant) {
  QJsonObject json;
  // Keys that are only checked are filled in as well, so the object is complete and a test can
  // then spoil a single key.
  for (const FieldInfo &info : fields) {
    json.insert(QLatin1StringView(info.key), sample(info, variant));
  }
  return json;
}

// Only what must be there.
QJsonObject requiredOnly(const QList<FieldInfo> &fields) {
  QJsonObject json;
  for (const FieldInfo &info : fields) {
    // Both required rules count, whether the key is kept or merely checked. A required nested
    // record gets its full sample, optional keys included.
    if (info.rule == FieldRule::required || info.rule == FieldRule::checkedRequired) {
      json.insert(QLatin1StringView(info.key), sample(info, 0));
    }
  }
  return json;
}

// What a table writes back for a sample value of variant 1: times in the writer's UTC form,
// nested records with only the keys they keep.
QJsonValue writtenBack(const FieldInfo &info, const QJsonValue &sent) {
  const auto nestedBack = [&info](const QJsonObject &object) {
    QJsonObject back;
    for (const FieldInfo &inner : info.nested()) {
      // A key that is checked but not kept has no member to be written from, so it must not be
      // expected back.
      if (inner.isKept()) {
        const QLatin1StringView key(inner.key);
        back.insert(key, writtenBack(inner, object.value(key)));
      }
    }
    return back;
  };
  switch (info.kind) {
  case FieldKind::time:
    // The variant 1 time of sample(), with milliseconds added. The two literals must be changed
    // together, and the value sent is not looked at here.
    return QStringLiteral("2025-03-02T08:30:00.000Z");
  case FieldKind::record:
    return nestedBack(sent.toObject());
  case FieldKind::recordList: {
    QJsonArray back;
    for (const QJsonValue item : sent.toArray()) {
      back.append(nestedBack(item.toObject()));
    }
    return back;
  }
  default:
    return sent;
  }
}

// True only if reading throws a FormatError that names this record and this key. A read that
// succeeds, or one that fails on something else, gives false, so a test cannot pass by accident on
// another key.
bool failsOn(const RecordEntry &record, const QJsonObject &json, const QString &key) {
  try {
    record.readBack(json);
  } catch (const FormatError &error) {
    return error.record() == record.name && error.key() == key;
  }
  return false;
}

} // namespace

// Lets a FieldInfo be a column of test data and be fetched with QFETCH. The macro specialises a Qt
// template, so it must stand outside the unnamed namespace.
Q_DECLARE_METATYPE(FieldInfo)

class TestRecordFields : public QObject {
  Q_OBJECT

  // One row per key of every table that matches `wanted`.
  static void keyRows(const std::function<bool(const FieldInfo &)> &wanted) {
    QTest::addColumn<int>("record");
    QTest::addColumn<FieldInfo>("info");
    for (int i = 0; i < records().size(); ++i) {
      for (const FieldInfo &info : records().at(i).describe()) {
        if (wanted(info)) {
          // The row is named like "ClubPolicyOut.club_id", so a failure points straight at the
          // record and key. The FieldInfo is copied into the row.
          QTest::addRow("%s.%s", qPrintable(records().at(i).name), info.key) << i << info;
        }
      }
    }
  }

private slots:
  void everyKeyReadsAndWritesBack_data() {
    // Custom keys are left out because their record reads them by its own rule, so writtenBack
    // cannot foretell the result from the kind.
    keyRows([](const FieldInfo &info) { return info.isKept() && info.rule != FieldRule::custom; });
  }
  void everyKeyReadsAndWritesBack() {
    QFETCH(int, record);
    QFETCH(FieldInfo, info);
    const RecordEntry &r = records().at(record);
    // Variant 1, since writtenBack expects the time of that variant.
    const QJsonObject full = sampleObject(r.describe(), 1);
    const QJsonValue back = r.readBack(full).value(QLatin1StringView(info.key));
    QCOMPARE(back, writtenBack(info, full.value(QLatin1StringView(info.key))));
  }

  // Absent and null both take the struct's initialiser; optional keys give none (null).
  void absentOrNullTakesTheStructsDefault_data() {
    keyRows([](const FieldInfo &info) {
      return info.rule == FieldRule::optional || info.rule == FieldRule::byDefault ||
             info.rule == FieldRule::custom;
    });
  }
  void absentOrNullTakesTheStructsDefault() {
    QFETCH(int, record);
    QFETCH(FieldInfo, info);
    const RecordEntry &r = records().at(record);
    const QLatin1StringView key(info.key);
    // The default comes from the struct itself, so the test needs no list of expected values and
    // follows when an initialiser changes.
    const QJsonValue initial = r.initialised().value(key);
    // None of the keys under test are in this object, so the first read sees the key absent and
    // the second sees it as null.
    QJsonObject json = requiredOnly(r.describe());
    QCOMPARE(r.readBack(json).value(key), initial);
    json.insert(key, QJsonValue::Null);
    QCOMPARE(r.readBack(json).value(key), initial);
    if (info.rule == FieldRule::optional) {
      // QJsonObject gives Undefined for a missing key, and that is not Null. The table must
      // therefore write an empty optional as an explicit null.
      QVERIFY(initial.isNull());
    }
  }

  void requiredKeyMissingOrNullFails_data() {
    keyRows([](const FieldInfo &info) {
      return info.rule == FieldRule::required || info.rule == FieldRule::checkedRequired;
    });
  }
  void requiredKeyMissingOrNullFails() {
    QFETCH(int, record);
    QFETCH(FieldInfo, info);
    const RecordEntry &r = records().at(record);
    const QLatin1StringView key(info.key);
    QJsonObject json = requiredOnly(r.describe());
    // Shows that the object is valid before the key is taken away; without this, a failure below
    // could come from something other than the missing key.
    r.readBack(json);
    json.remove(key);
    QVERIFY(failsOn(r, json, key));
    // Null is no substitute for a required value: it must fail on the same key as an absent one.
    json.insert(key, QJsonValue::Null);
    QVERIFY(failsOn(r, json, key));
  }

  // Keys that are only checked are type-checked as strictly as kept ones.
  void valueOfAnotherTypeFails_data() {
    keyRows([](const FieldInfo &info) {
      return info.rule != FieldRule::custom && info.kind != FieldKind::any;
    });
  }
  void valueOfAnotherTypeFails() {
    QFETCH(int, record);
    QFETCH(FieldInfo, info);
    const RecordEntry &r = records().at(record);
    // Starts from a complete valid object, so the replaced value is the one thing to refuse.
    QJsonObject json = sampleObject(r.describe(), 0);
    json.insert(QLatin1StringView(info.key), mistyped(info));
    QVERIFY(failsOn(r, json, QLatin1StringView(info.key)));
  }

  // A text without a zone is read by the key's rule; with "Z" it is that instant either way.
  void timesFollowTheirZoneRule_data() {
    // Times that are only checked are never kept, so no zone applies to them; a custom time
    // follows the rule its record states.
    keyRows([](const FieldInfo &info) {
      return info.kind == FieldKind::time && info.isKept() && info.rule != FieldRule::custom;
    });
  }
  void timesFollowTheirZoneRule() {
    QFETCH(int, record);
    QFETCH(FieldInfo, info);
    const RecordEntry &r = records().at(record);
    const QLatin1StringView key(info.key);
    // Must come before the zone is dereferenced below: a kept time without a stated rule fails
    // here.
    QVERIFY(info.zone.has_value());
    QJsonObject json = sampleObject(r.describe(), 0);
    json.insert(key, QStringLiteral("2025-03-01T12:00:00"));
    // The tests run in Buenos Aires, three hours behind UTC.
    QCOMPARE(r.readBack(json).value(key).toString(),
             *info.zone == TimeZoneRule::Local ? QStringLiteral("2025-03-01T15:00:00.000Z")
                                               : QStringLiteral("2025-03-01T12:00:00.000Z"));
    json.insert(key, QStringLiteral("2025-03-01T12:00:00Z"));
    QCOMPARE(r.readBack(json).value(key).toString(), QStringLiteral("2025-03-01T12:00:00.000Z"));
    // This is text, the right JSON type, but not a time, a case that the number from mistyped()
    // does not cover.
    json.insert(key, QStringLiteral("1 de marzo"));
    QVERIFY(failsOn(r, json, key));
  }

  // Equality sees every kept member.
  void everyKeptKeyCountsForEquality_data() {
    // Custom keys are included here, so their samples of both variants must be readable and give
    // different records.
    keyRows([](const FieldInfo &info) { return info.isKept(); });
  }
  void everyKeptKeyCountsForEquality() {
    QFETCH(int, record);
    QFETCH(FieldInfo, info);
    const RecordEntry &r = records().at(record);
    const QJsonObject one = sampleObject(r.describe(), 0);
    QJsonObject other = one;
    other.insert(QLatin1StringView(info.key), sample(info, 1));
    // Guards the next check: if two reads of the same JSON were unequal, a difference in one key
    // would prove nothing.
    QVERIFY(r.sameRecord(one, one));
    // The objects differ in this key alone, so equality here would mean that operator== passes
    // over the member.
    QVERIFY(!r.sameRecord(one, other));
  }

  // What goes back to the service is every kept key, and nothing that is only checked.
  void toJsonHasTheKeptKeys_data() {
    QTest::addColumn<int>("record");
    for (int i = 0; i < records().size(); ++i) {
      // An empty std::function converts to false, which picks out the records that have a
      // toJson().
      if (records().at(i).toJsonKeys) {
        QTest::newRow(qPrintable(records().at(i).name)) << i;
      }
    }
  }
  void toJsonHasTheKeptKeys() {
    QFETCH(int, record);
    const RecordEntry &r = records().at(record);
    QStringList kept;
    for (const FieldInfo &info : r.describe()) {
      // For ClubScheduleOut this drops "id", which is kept when read but left out when sent.
      if (info.isKept() && !r.notSent.contains(QLatin1StringView(info.key))) {
        kept.append(QString::fromLatin1(info.key));
      }
    }
    // QJsonObject::keys() comes back sorted, while the table has its own order. Both sides must be
    // sorted for the lists to compare equal.
    kept.sort();
    // toJsonKeys comes from a default-made record, so an optional without a value must still
    // appear among the keys.
    QCOMPARE(r.toJsonKeys(), kept);
  }

  void tablesNameTheirRecord() {
    for (const RecordEntry &r : records()) {
      QVERIFY(!r.name.isEmpty());
      // A record with an empty table would add no rows to the tests driven by keys and would go
      // unchecked in silence; this test makes that visible.
      QVERIFY2(!r.describe().isEmpty(), qPrintable(r.name));
    }
  }
};

QTEST_GUILESS_MAIN(TestRecordFields)
#include "test_record_fields.moc"
