#include "models/booking_records.h"
#include "screens/today/cash_summary.h"
#include "screens/today/today_text.h"
#include "support/standin_fixture.h"
#include "support/test_waits.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>

// What the panel relies on from the shop, classes, WhatsApp, event-hall and open-match routes
// of the stand-in.

namespace {

// Paths given to the helpers start with a slash and continue from here. Media and sign-in routes
// lie outside this prefix and go to the client directly.
const QString demo = QStringLiteral("/api/clubs/club-demo");

// A reply that isn't a JSON array, such as an error object, becomes an empty list. A loop over it
// then runs zero times, so a test that loops needs a count or flag check as well.
QJsonArray listOf(const StandinReply &reply) {
  return reply.json().toArray();
}

} // namespace

// Qt Test calls init before a test function and cleanup after it, and does so again for every data
// row. The slots can therefore run alone or in any order.
class TestStandinAreas : public QObject {
  Q_OBJECT

  std::unique_ptr<StandinFixture> fixture_;
  QString token_;

  StandinReply get(const QString &path) { return fixture_->client.get(demo + path, token_); }
  // Leaving out the body passes a null QJsonValue, as the takeover, release, close and delete
  // calls do.
  StandinReply send(const QByteArray &method, const QString &path, const QJsonValue &body = {}) {
    return fixture_->client.sendJson(method, demo + path, body, token_);
  }
  // Raw bytes go through the plain send, which is handed its headers here, so the bearer token has
  // to be written out.
  StandinReply upload(const QString &path, const QByteArray &bytes) {
    return fixture_->client.send("POST", demo + path, bytes,
                                 {{"Authorization", "Bearer " + token_.toUtf8()},
                                  {"Content-Type", "application/octet-stream"}});
  }

private slots:
  void init() {
    // The fixture must exist before the token can be asked of it. The designated initializers have
    // to keep the order in which StandinOptions declares its fields.
    fixture_ = std::make_unique<StandinFixture>(
        StandinOptions{.invoiceReadingDelayMs = 0, .passwordKeyRounds = cheapPasswordKeyRounds});
    token_ = fixture_->demoToken();
  }
  // Qt Test runs this after a failed check too, so the changes of a broken test don't reach the
  // next one.
  void cleanup() { fixture_.reset(); }

  void stockMovesLeaveTheirMovements() {
    const QString product = QStringLiteral("/store-products/club-demo-product-demo-1");
    // Restocking adds to the stock: 4 units giving 40 means the product is seeded with 36.
    QCOMPARE(
        send("POST", product + "/restock", QJsonObject{{"qty", 4}}).object().value("stock_qty"),
        QJsonValue(40));
    // An adjustment sets the counted stock instead of adding to it, so 38 is the new total.
    QCOMPARE(send("POST", product + "/adjust-stock",
                  QJsonObject{{"stock_qty", 38}, {"reason", "Rotura"}})
                 .object()
                 .value("stock_qty"),
             QJsonValue(38));
    const QJsonArray moves = listOf(get(product + "/stock-movements"));
    // Movements come newest first. The adjustment is recorded as a difference, 38 - 40 = -2, and
    // not as the total that was sent.
    QCOMPARE(moves.at(0).toObject().value("kind"), QJsonValue("adjustment"));
    QCOMPARE(moves.at(0).toObject().value("qty_delta"), QJsonValue(-2));
    QCOMPARE(moves.at(1).toObject().value("kind"), QJsonValue("restock"));
    // A restock of nothing is refused, not recorded as an empty movement.
    QCOMPARE(send("POST", product + "/restock", QJsonObject{{"qty", 0}}).status, 422);
  }

  void cancellingAnOrderReturnsItsUnits() {
    const QString product = QStringLiteral("/store-products/club-demo-product-demo-7");
    // Index 6 is the place of product 7 in the seeded list. The manage list below is read at the
    // same index, so both routes must keep that order.
    const int before = get("/store-inventory")
                           .object()
                           .value("products")
                           .toArray()
                           .at(6)
                           .toObject()
                           .value("stock_qty")
                           .toInt();
    QCOMPARE(
        send("PATCH", "/store-orders/club-demo-order-demo-2", QJsonObject{{"status", "cancelled"}})
            .object()
            .value("status"),
        QJsonValue("cancelled"));
    const QJsonObject after = listOf(get("/store-products/manage")).at(6).toObject();
    // The order holds one unit of this product, so cancelling it gives back exactly one.
    QCOMPARE(after.value("stock_qty").toInt(), before + 1);
    QCOMPARE(listOf(get(product + "/stock-movements")).at(0).toObject().value("kind"),
             QJsonValue("cancellation"));
    // A cancelled order goes nowhere any more.
    QCOMPARE(send("PATCH", "/store-orders/club-demo-order-demo-2", QJsonObject{{"status", "ready"}})
                 .status,
             409);
    // One is the order cancelled above, the other was seeded as cancelled.
    QCOMPARE(listOf(get("/store-orders?status=cancelled")).size(), 2);
  }

  void barcodeImportAndInvoice() {
    // The whole object is compared, so a miss must carry no key besides found.
    QCOMPARE(get("/store-products/by-barcode?barcode=000").object(),
             (QJsonObject{{"found", false}}));
    QVERIFY(
        get("/store-products/by-barcode?barcode=7790895000997").object().value("found").toBool());

    // Rows are judged one by one: a bad row is reported and the good ones are still created. The
    // first is complete, the second has no price and the third has a stock below zero.
    const QJsonObject imported =
        send("POST", "/store-products/bulk",
             QJsonObject{
                 {"items", QJsonArray{QJsonObject{{"name", "Powerade"}, {"price_cents", 250000}},
                                      QJsonObject{{"name", "Sin precio"}},
                                      QJsonObject{{"name", "Barra"},
                                                  {"price_cents", 90000},
                                                  {"category_name", "Snacks"},
                                                  {"stock_qty", -1}}}},
                 {"currency", "ARS"}})
            .object();
    QCOMPARE(imported.value("created"), QJsonValue(1));
    QCOMPARE(imported.value("errors").toArray().size(), 2);
    // Row numbers count from 1, so the item at index 1 is reported as row 2.
    QCOMPARE(imported.value("errors").toArray().at(0).toObject().value("row"), QJsonValue(2));
    QCOMPARE(imported.value("errors").toArray().at(1).toObject().value("row"), QJsonValue(3));

    // The space after the second escape is needed: without it the f of the next word would be read
    // as another hex digit.
    const QJsonObject read = upload("/store-invoice-parse", "\xff\xd8 foto").object();
    QCOMPARE(read.value("lines").toArray().size(), 4);
    QVERIFY(
        read.value("lines").toArray().at(0).toObject().value("suggested_product_id").isString());
    // The last line matches no product. isNull is false for a missing key, so the reply has to
    // carry the key with an explicit null.
    QVERIFY(read.value("lines").toArray().at(3).toObject().value("suggested_product_id").isNull());
  }

  void hallPhotosAreServedBack() {
    // The explicit length keeps what follows the embedded zero, where building from the literal
    // alone would stop. The 13 covers twelve written bytes and the literal's closing zero.
    const QByteArray bytes("\x89PNG\r\n\x1a\n\0raw", 13);
    const qsizetype shown =
        listOf(get("/event-halls")).at(0).toObject().value("photos").toArray().size();
    const QJsonObject photo = upload("/event-halls/club-demo-hall-1/photos", bytes).object();
    // Photo ids count on from those already there: with two photos shown, the new one would get id
    // 3.
    QCOMPARE(photo.value("id"), QJsonValue(shown + 1));
    const QString url = photo.value("url").toString();
    // The reply holds a full address while the client takes a path, so the base is cut off. No
    // token is passed here.
    const StandinReply served = fixture_->client.get(url.mid(fixture_->server->baseUrl().size()));
    QCOMPARE(served.body, bytes);
    // One of the two halls is inactive and is listed only on request.
    QCOMPARE(listOf(get("/event-halls?include_inactive=true")).size(), 2);
    QCOMPARE(listOf(get("/event-halls")).size(), 1);
    QCOMPARE(
        send("DELETE", "/event-halls/club-demo-hall-1/photos/" + QString::number(shown + 1)).status,
        204);
    // Deleting the photo also ends the serving of its bytes at the old address.
    QCOMPARE(fixture_->client.get(url.mid(fixture_->server->baseUrl().size())).status, 404);
  }

  void hallBalanceIsCollectedOnce() {
    const QString booking = QStringLiteral("/event-hall-bookings/club-demo-hall-booking-1");
    QCOMPARE(get(booking + "/balance").object().value("balance_cents"), QJsonValue(7500000));
    QCOMPARE(
        send("POST", booking + "/collect-balance", QJsonObject{{"payment_method", "cash"}}).status,
        200);
    QCOMPARE(get(booking + "/balance").object().value("balance_cents"), QJsonValue(0));
    // With the balance at zero a second collection is a conflict, not a success that collects
    // nothing.
    QCOMPARE(
        send("POST", booking + "/collect-balance", QJsonObject{{"payment_method", "cash"}}).status,
        409);
  }

  void sessionsComeFromActiveSlots() {
    // Thirty days are four weeks and two days, so a weekly slot gives 4 sessions, or 5 if its
    // weekday falls in the two extra days. Three slots on different weekdays give 12 to 14. Moving
    // the seeded slots onto one weekday could break the upper limit.
    const QJsonArray sessions = listOf(get("/class-sessions/upcoming?horizon_days=30"));
    // Three active weekly slots over 30 days: each weekday comes 4 or 5 times; none of the
    // inactive slot.
    QVERIFY2(sessions.size() >= 12 && sessions.size() <= 14,
             qPrintable(QString::number(sessions.size())));
    for (const QJsonValue &session : sessions)
      QVERIFY(session.toObject().value("template_id") != QJsonValue("club-demo-slot-4"));
    QCOMPARE(send("PATCH", "/class-slot-templates/club-demo-slot-1", QJsonObject{{"active", false}})
                 .status,
             200);
    // The list must shrink as soon as a slot is switched off, so sessions already listed for it
    // can't remain.
    QVERIFY(listOf(get("/class-sessions/upcoming?horizon_days=30")).size() < sessions.size());
  }

  void whatsappConversationsMove() {
    const QString conversation = QStringLiteral("/whatsapp/conversations/club-demo-wa-1");
    // The steps build on each other: a conversation in handoff can't be taken over again,
    // releasing it makes it active, and a closed one accepts no reply.
    QCOMPARE(send("POST", conversation + "/takeover").object().value("status"),
             QJsonValue("handoff"));
    QCOMPARE(send("POST", conversation + "/takeover").status, 409);
    QCOMPARE(send("POST", conversation + "/release").object().value("status"),
             QJsonValue("active"));
    QCOMPARE(send("POST", conversation + "/close").object().value("status"), QJsonValue("closed"));
    QCOMPARE(send("POST", conversation + "/reply", QJsonObject{{"text", "Hola"}}).status, 409);
    // The first conversation is closed by now, so a successful reply needs another one.
    const QString other = QStringLiteral("/whatsapp/conversations/club-demo-wa-2");
    QCOMPARE(send("POST", other + "/reply", QJsonObject{{"text", "Ya lo vemos"}}).status, 200);
    // Messages come oldest first, which puts the new reply last.
    QCOMPARE(listOf(get(other + "/messages")).last().toObject().value("content"),
             QJsonValue("Ya lo vemos"));
  }

  void openMatchHasFourPlaces() {
    const QString add = QStringLiteral("/open-matches/club-demo-open-demo-1/add-players");
    // The refused guest must take no place, or the player added next would not fit.
    QCOMPARE(send("POST", add,
                  QJsonObject{{"external_guests", QJsonArray{QJsonObject{{"name", "Ana"}}}}})
                 .status,
             422);
    const QJsonObject full =
        send("POST", add, QJsonObject{{"player_ids", QJsonArray{"player-2"}}}).object();
    // Players and guests share the four places, so neither list alone tells whether the match is
    // full.
    QCOMPARE(full.value("participant_user_ids").toArray().size() +
                 full.value("external_guests").toArray().size(),
             4);
    QCOMPARE(send("POST", add, QJsonObject{{"player_ids", QJsonArray{"player-4"}}}).status, 409);
  }

  void theDemoDayHasMoneyToShow() {
    // Today's revenue, split by purpose and method, in pesos and in dollars.
    const QDateTime midnight(QDate::currentDate(), QTime(0, 0));
    // The day runs between local midnights but is sent in UTC: at three hours behind UTC it starts
    // at 03:00Z. Both values go into a single arg call, which doesn't search inserted text for
    // markers; encoded colons put %3A into it.
    const QString range = QStringLiteral("?from_at=%1&to_at=%2")
                              .arg(QString::fromLatin1(QUrl::toPercentEncoding(
                                       midnight.toUTC().toString(Qt::ISODateWithMs))),
                                   QString::fromLatin1(QUrl::toPercentEncoding(
                                       midnight.addDays(1).toUTC().toString(Qt::ISODateWithMs))));
    const QJsonObject revenue = get("/admin/analytics/revenue" + range).object();
    QStringList purposes;
    QStringList currencies;
    for (const QJsonValue &entry : revenue.value("totals").toArray()) {
      purposes << entry["purpose"].toString();
      currencies << entry["currency"].toString();
    }
    QVERIFY2(purposes.contains("class_session") && purposes.contains("class_pack"),
             qPrintable(purposes.join(',')));
    QVERIFY(currencies.contains("ARS") && currencies.contains("USD"));
    QStringList methods;
    // Method and currency are joined so that the pair is checked: cash in dollars doesn't stand in
    // for cash in pesos.
    for (const QJsonValue &entry : revenue.value("by_method").toArray())
      methods << entry["payment_method"].toString() + ' ' + entry["currency"].toString();
    QVERIFY2(methods.contains("cash ARS") && methods.contains("otro USD"),
             qPrintable(methods.join(',')));

    // A proof waiting for the desk, among the transfers of the day.
    bool proofToCheck = false;
    // Both conditions must hold for the same transfer; a pending one without proof and a settled
    // one with proof don't add up to a match.
    for (const QJsonValue &entry : listOf(get("/transfer-activity")))
      proofToCheck =
          proofToCheck || (entry["status"].toString() == "pending" && entry["has_proof"].toBool());
    QVERIFY(proofToCheck);

    // The monotributo share is a fraction of the cap.
    const QJsonObject billing = listOf(get("/fiscal-billing-status")).at(0).toObject();
    QVERIFY(billing.value("near_cap").toBool());
    // A reply in whole percent, such as 85 where 0.85 is meant, fails the upper limit.
    QVERIFY2(billing.value("percent_of_cap").toDouble() > 0.8 &&
                 billing.value("percent_of_cap").toDouble() < 1.0,
             qPrintable(QString::number(billing.value("percent_of_cap").toDouble())));

    // A tab left open since before today.
    bool overdue = false;
    // The comparison is between moments, so an opening time given in UTC is set correctly against
    // local midnight.
    for (const QJsonValue &entry : listOf(get("/tabs?status=open")))
      overdue =
          overdue || QDateTime::fromString(entry["opened_at"].toString(), Qt::ISODate) < midnight;
    QVERIFY(overdue);
  }

  // The day view labels takings by the service's purpose keys; a key outside them would show
  // as a capitalized English word.
  void theDemoMoneyUsesTheServicePurposes() {
    const QString range =
        QStringLiteral("?from_at=%1&to_at=%2")
            .arg(QString::fromLatin1(QUrl::toPercentEncoding(
                     QDateTime::currentDateTimeUtc().addDays(-60).toString(Qt::ISODateWithMs))),
                 QString::fromLatin1(QUrl::toPercentEncoding(
                     QDateTime::currentDateTimeUtc().addDays(2).toString(Qt::ISODateWithMs))));
    QStringList purposes;
    for (const QJsonValue &entry :
         get("/admin/analytics/revenue" + range).object().value("totals").toArray())
      purposes << entry["purpose"].toString();
    for (const QJsonValue &entry : listOf(get("/transfer-activity")))
      purposes << entry["purpose"].toString();
    // Also makes sure the list isn't empty, since the loop below would pass without checking a
    // single key.
    QVERIFY(purposes.contains("booking_deposit"));
    // This also rules out a known key whose label is just its own capitalized text.
    for (const QString &purpose : purposes)
      QVERIFY2(today::purposeLabel(purpose) != today::capitalize(purpose), qPrintable(purpose));
  }

  void aClassWaitlistEntryReadsAsTheSessionItWaitsFor() {
    QJsonObject session;
    // The last session with somebody waiting is kept. If there is none, the object stays empty and
    // the check after the loop stops the test.
    for (const QJsonValue &value : listOf(get("/class-sessions/upcoming?horizon_days=30")))
      if (value["waitlist_count"].toInt() > 0)
        session = value.toObject();
    QVERIFY(!session.isEmpty());
    const QJsonArray waiting =
        listOf(get("/class-sessions/" + session["id"].toString() + "/waitlist"));
    QCOMPARE(waiting.size(), 1);
    // The entry is read by the panel's own record type, so a renamed or missing field in the reply
    // shows up here.
    const WaitlistEntryOut entry = WaitlistEntryOut::fromJson(waiting.at(0).toObject());
    QVERIFY(entry.isClass());
    QCOMPARE(entry.startsAt, QDateTime::fromString(session["starts_at"].toString(), Qt::ISODate));
    QCOMPARE(entry.endsAt, QDateTime::fromString(session["ends_at"].toString(), Qt::ISODate));
  }

  // The panel names genders in Spanish; the ranking of each is a part of the whole.
  void theRankingFiltersByTheGenderThePanelNames() {
    const int all = listOf(get("/rankings/players")).size();
    const int women = listOf(get("/rankings/players?gender=femenino")).size();
    const int men = listOf(get("/rankings/players?gender=masculino")).size();
    // The sum must match exactly: a filter that is ignored would return everybody twice, and a
    // player outside both groups would leave a gap.
    QVERIFY2(women > 0 && men > 0 && women + men == all,
             qPrintable(QStringLiteral("%1 + %2 of %3").arg(women).arg(men).arg(all)));
  }

  // Every picture and document of the demo is served by the stand-in itself.
  void theDemoMediaIsServedHere() {
    const QString base = fixture_->server->baseUrl();
    QStringList links{
        get("/tournaments/club-demo-tournament-1/story").object().value("image_url").toString()};
    for (const QJsonValue &product : listOf(get("/store-products/manage")))
      if (product["image_url"].isString())
        links << product["image_url"].toString();
    for (const QJsonValue &photo :
         listOf(get("/event-halls")).at(0).toObject().value("photos").toArray())
      links << photo["url"].toString();
    // A missing avatar adds an empty string, which the prefix check below rejects.
    for (const char *player : {"player-1", "player-2", "player-3"})
      links << get(QStringLiteral("/players/%1/detail").arg(QLatin1String(player)))
                   .object()
                   .value("avatar_url")
                   .toString();
    // The story and the three avatars always add four links, so at least two must come from
    // products and hall photos.
    QVERIFY2(links.size() >= 6, qPrintable(links.join(' ')));
    for (const QString &link : links) {
      // The prefix has to be checked before the link is cut, because mid drops that many
      // characters from any address.
      QVERIFY2(link.startsWith(base + "/media/"), qPrintable(link));
      const StandinReply served = fixture_->client.get(link.mid(base.size()));
      QCOMPARE(served.status, 200);
      QCOMPARE(served.contentType, QByteArray("image/svg+xml"));
    }
  }

  void aBracketBeforeTheDrawIsRefused() {
    // "Torneo Apertura de Otoño" waits for its draw.
    const StandinReply reply = get("/tournaments/club-demo-tournament-1/bracket");
    QCOMPARE(reply.status, 404);
    // The refusal must bring a message along with its status.
    QVERIFY(!reply.detail().isEmpty());
  }

  // Every start seeds the same demo under the same ids, so links and tests can name them.
  void everyStartSeedsTheSameIds() {
    const auto seededIds = [](StandinFixture &standin) {
      const QString token = standin.demoToken();
      const auto read = [&](const QString &path) {
        return standin.client.get(demo + path, token).json();
      };
      QStringList ids;
      for (const QJsonValue &session : read("/class-sessions/upcoming?horizon_days=30").toArray()) {
        for (const QJsonValue &entry :
             read("/class-sessions/" + session["id"].toString() + "/waitlist").toArray())
          ids << entry["id"].toString();
      }
      const QString story = read("/tournaments/club-demo-tournament-1/story")
                                .toObject()
                                .value("image_url")
                                .toString();
      ids << story.mid(standin.server->baseUrl().size());
      return ids;
    };
    StandinFixture other;
    const QStringList first = seededIds(*fixture_);
    QCOMPARE(first.size(), 2);
    QCOMPARE(seededIds(other), first);
  }

  void theDeskAndTheTournamentStaffSignIn() {
    QFETCH(QString, email);
    QFETCH(QString, role);
    const QString token = fixture_->tokenFor(email);
    QVERIFY(!token.isEmpty());
    // The roles belong to the signed-in account, not to a club, so the path goes without the club
    // prefix.
    const QJsonArray roles =
        fixture_->client.get("/api/auth/me/club-roles", token).json().toArray();
    // An account with a further role would fail here, even if the expected one came first.
    QCOMPARE(roles.size(), 1);
    QCOMPARE(roles.at(0)["club_id"].toString(), QStringLiteral("club-demo"));
    QCOMPARE(roles.at(0)["role"].toString(), role);
  }
  // Qt Test finds the rows by the _data ending of the name. The column names and types must match
  // the QFETCH lines of the test.
  void theDeskAndTheTournamentStaffSignIn_data() {
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("role");
    QTest::newRow("front desk") << "recepcion@clubdemo.com.ar"
                                << "staff_recepcion";
    QTest::newRow("tournaments") << "torneos@clubdemo.com.ar"
                                 << "tournament_admin";
  }
};

// Starts a QCoreApplication, which gives an event loop without needing a display. The moc file is
// included below because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestStandinAreas)
#include "test_standin_areas.moc"
