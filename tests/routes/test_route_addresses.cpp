/*
 * Checks that the address builders and the route table agree, and that screens rely on the
 * builders. The data-driven tests build an address, match its path against a table made from
 * appRoutes(), and compare the full pattern of the matched leaf. The last test takes the first
 * segments from that same table and searches the screen sources for string literals that begin
 * with one of them. A route added to the table is thus covered by the source scan without a change
 * here, while a new builder needs its own row.
 */
#include "core/router/route_table.h"
#include "screens/app_routes.h"
#include "screens/auth/auth_routes.h"
#include "screens/classes/classes_routes.h"
#include "screens/courts/courts_routes.h"
#include "screens/event_halls/event_halls_routes.h"
#include "screens/onboarding/onboarding_routes.h"
#include "screens/players/players_routes.h"
#include "screens/settings/settings_routes.h"
#include "screens/shop/shop_routes.h"
#include "screens/tournaments/tournaments_routes.h"
#include "support/test_waits.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <functional>

using AddressBuilder = std::function<QString(const QString &)>;
// Lets a std::function travel in a QTest column, so one test body can call many different
// builders.
Q_DECLARE_METATYPE(AddressBuilder)

namespace {

// The slash would split the id into two segments if it were left as it is, and the space must not
// appear raw in an address. Encoded, the id reads a%2Fb%20c.
const QString awkwardId = QStringLiteral("a/b c");

QString sourceRoot() {
  // Starts from the directory named in the environment and goes one level up. With the variable
  // unset the result is just "/..", and the file count at the end of the source scan is there to
  // catch a wrong root.
  return qEnvironmentVariable("QUORVANE_TEST_DATA") + QStringLiteral("/..");
}

} // namespace

class TestRouteAddresses : public QObject {
  Q_OBJECT

  RouteTable table_{appRoutes()};

private slots:
  // Every builder with an id: the id travels as one segment, reaches the route that takes it
  // and comes back unchanged as its parameter.
  void idsTravelAsOneSegment_data() {
    QTest::addColumn<AddressBuilder>("build");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("parameter");
    QTest::newRow("player") << AddressBuilder(routes::playerDetail) << "/players/:userId"
                            << "userId";
    QTest::newRow("tournament") << AddressBuilder(routes::tournamentDetail)
                                << "/tournaments/:tournamentId"
                                << "tournamentId";
    QTest::newRow("tournament edit")
        << AddressBuilder(routes::tournamentEdit) << "/tournaments/:tournamentId/edit"
        << "tournamentId";
    QTest::newRow("tournament agenda")
        << AddressBuilder(routes::tournamentAgenda) << "/tournaments/:tournamentId/agenda"
        << "tournamentId";
    QTest::newRow("tournament kind")
        << AddressBuilder(routes::newTournamentOfKind) << "/tournaments/new/:kind"
        << "kind";
    QTest::newRow("conversation") << AddressBuilder(routes::whatsappConversation)
                                  << "/settings/whatsapp/conversations/:conversationId"
                                  << "conversationId";
    QTest::newRow("court") << AddressBuilder(routes::courtEdit) << "/settings/courts/edit/:courtId"
                           << "courtId";
    QTest::newRow("product") << AddressBuilder(routes::productEdit)
                             << "/settings/shop/edit/:productId"
                             << "productId";
    QTest::newRow("event hall") << AddressBuilder(routes::eventHallEdit)
                                << "/settings/event-halls/edit/:hallId"
                                << "hallId";
    QTest::newRow("class type") << AddressBuilder(routes::classType)
                                << "/settings/classes/types/:typeId"
                                << "typeId";
    QTest::newRow("class plan") << AddressBuilder(routes::classPlan)
                                << "/settings/classes/plans/:planId"
                                << "planId";
    QTest::newRow("class session")
        << AddressBuilder(routes::classSession) << "/settings/classes/sessions/:sessionId"
        << "sessionId";
    QTest::newRow("class student")
        << AddressBuilder(routes::classStudent) << "/settings/classes/students/:userId"
        << "userId";
  }
  void idsTravelAsOneSegment() {
    QFETCH(AddressBuilder, build);
    QFETCH(QString, pattern);
    QFETCH(QString, parameter);
    // The third id is made of characters with a meaning in addresses: unescaped, "?" would start
    // the query, "#" the fragment and "%" an escape. The plain "t-1" shows that ordinary ids pass
    // through as well.
    for (const QString &id : {awkwardId, QStringLiteral("t-1"), QStringLiteral("50%?#&=+")}) {
      const QString address = build(id);
      QVERIFY2(!address.contains(QLatin1Char(' ')), qPrintable(address));
      const auto match = table_.match(locationPath(address));
      // Has to precede the use of match below, which is dereferenced without a further check.
      // QVERIFY2 leaves the test function on failure and prints the address that found no route.
      QVERIFY2(match, qPrintable(address));
      // A match alone is not enough, since a different route might take the address. Comparing the
      // full pattern shows that the intended one did.
      QCOMPARE(table_.entry(match->leaf()).fullPath, pattern);
      // Closes the round trip: the builder encodes, the table decodes, and the value must equal
      // the id given at the start. Encoding twice would leave percent signs in it and fail here.
      QCOMPARE(match->parameters.value(parameter), id);
    }
    // The id may end the address, as in /players/a%2Fb%20c, or sit in the middle, as in
    // /tournaments/a%2Fb%20c/edit, so either position is accepted.
    QVERIFY(build(awkwardId).endsWith(QStringLiteral("a%2Fb%20c")) ||
            build(awkwardId).contains(QStringLiteral("/a%2Fb%20c/")));
  }

  // The fixed addresses lead where their names say.
  void fixedAddressesMatchTheirRoutes_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("login") << routes::login() << "/login";
    QTest::newRow("register") << routes::registerClub() << "/register";
    QTest::newRow("club onboarding") << routes::clubOnboarding() << "/onboarding";
    // This address also fits the shape of /tournaments/:tournamentId with "new" as the id.
    // Expecting the literal pattern proves that fixed segments win over parameters; the
    // quick-create and new class type rows depend on the same rule.
    QTest::newRow("new tournament") << routes::newTournament() << "/tournaments/new";
    QTest::newRow("quick tournament") << routes::quickTournament() << "/tournaments/quick-create";
    QTest::newRow("new court") << routes::newCourt() << "/settings/courts/new";
    QTest::newRow("shop orders") << routes::shopOrders() << "/settings/shop/orders";
    QTest::newRow("new class type") << routes::newClassType() << "/settings/classes/types/new";
    QTest::newRow("settings") << routes::settings() << "/settings";
  }
  void fixedAddressesMatchTheirRoutes() {
    QFETCH(QString, address);
    QFETCH(QString, pattern);
    const auto match = table_.match(locationPath(address));
    QVERIFY2(match, qPrintable(address));
    QCOMPARE(table_.entry(match->leaf()).fullPath, pattern);
  }

  // Screens navigate with the builders only: outside the route files no text literal in the
  // code of app/screens starts like one of the panel's addresses.
  void noScreenAssemblesAnAddressByHand() {
    QSet<QString> firstSegments;
    for (int index = 0; index < table_.entryCount(); ++index) {
      const RouteTable::Entry &entry = table_.entry(index);
      // An entry may have no segments, and first() must not be called on an empty list.
      if (!entry.segments.isEmpty()) {
        firstSegments.insert(entry.segments.first());
      }
    }
    // Two known sections must be present. If the set were empty, no literal could match and the
    // scan would pass without having tested anything.
    QVERIFY(firstSegments.contains(QStringLiteral("settings")));
    QVERIFY(firstSegments.contains(QStringLiteral("tournaments")));
    // Matches an opening quote followed directly by a slash and captures the letters and hyphens
    // after it. For "/settings/shop" the capture is "settings". A literal counts only if that word
    // is a first segment of the table, so other paths are left alone.
    const QRegularExpression literal(QStringLiteral("\"/([A-Za-z-]+)"));
    QStringList offenders;
    int scanned = 0;
    QDirIterator files(sourceRoot() + QStringLiteral("/app/screens"),
                       {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
      const QString path = files.next();
      // The route files and the route building helper are where addresses are meant to be written,
      // so they are left out by name.
      if (path.contains(QStringLiteral("_routes.")) ||
          path.contains(QStringLiteral("route_building."))) {
        continue;
      }
      QFile file(path);
      QVERIFY(file.open(QIODevice::ReadOnly));
      ++scanned;
      const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
      // The index starts at zero, so the report adds one to give the line number an editor shows.
      for (qsizetype line = 0; line < lines.size(); ++line) {
        // Comments may name addresses; code may not write them.
        const QString code = lines[line].section(QStringLiteral("//"), 0, 0);
        // One line can hold several literals, so all matches are visited instead of stopping at
        // the first.
        auto found = literal.globalMatch(code);
        while (found.hasNext()) {
          if (firstSegments.contains(found.next().captured(1))) {
            offenders << QStringLiteral("%1:%2").arg(path).arg(line + 1);
          }
        }
      }
    }
    // Guards against a wrong source root. An iterator over a missing directory yields no files,
    // and the list of offenders would then be empty for the wrong reason.
    QVERIFY(scanned > 10);
    // Offenders are collected first and reported together, so a single run lists each place to
    // change.
    QVERIFY2(offenders.isEmpty(), qPrintable(offenders.join(QLatin1Char('\n'))));
  }
};

QTEST_MAIN(TestRouteAddresses)
#include "test_route_addresses.moc"
