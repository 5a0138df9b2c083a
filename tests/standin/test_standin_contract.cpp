#include "core/json/json_answer.h"
#include "core/json/json_reader.h"
#include "demo_data.h"
#include "models/analytics_records.h"
#include "models/auth_records.h"
#include "models/club_records.h"
#include "models/club_settings_records.h"
#include "models/fiscal_records.h"
#include "models/tab_records.h"
#include "standin_fixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <functional>
#include <utility>

// Keeps the panel and the stand-in honest with each other: every call of a built area is
// served, and what the stand-in answers reads with the panel's own records.

namespace {

// The areas whose calls the panel makes today. Add an area here once it is built.
const QStringList builtAreas{QStringLiteral("auth"),    QStringLiteral("clubs"),
                             QStringLiteral("support"), QStringLiteral("analytics-fiscal"),
                             QStringLiteral("fiscal"),  QStringLiteral("tabs")};

struct Endpoint {
  QString area;
  QString method;
  QString path;
};

// "/clubs/{clubId}/courts/{courtId}" and "/clubs/{id}/courts/{itemId}" name the same path.
QString shapeOf(QString path) {
  static const QRegularExpression placeholder(QStringLiteral("\\{[^}]*\\}"));
  return path.replace(placeholder, QStringLiteral("{}"));
}

QList<Endpoint> serviceEndpoints() {
  QFile file(qEnvironmentVariable("QUORVANE_TEST_DATA") +
             QStringLiteral("/standin/service_endpoints.txt"));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    qFatal("the list of the service's endpoints is missing");
  QList<Endpoint> endpoints;
  for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
    const QStringList parts = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.first().startsWith(QLatin1Char('#')))
      continue;
    if (parts.size() != 3)
      qFatal("a line of the endpoint list is not \"area VERB /path\"");
    endpoints.append({parts.at(0), parts.at(1), parts.at(2)});
  }
  return endpoints;
}

QSet<QString> declaredRoutes(const StandinFixture &fixture) {
  QSet<QString> declared;
  for (const Route &route : fixture.server->routes().routes())
    declared.insert(route.method + u' ' + shapeOf(u'/' + route.pattern.join(u'/')));
  return declared;
}

using Reader = std::function<void(const QJsonValue &)>;
template <class T> Reader record() {
  return [](const QJsonValue &answer) { readObject<T>(answer); };
}
template <class T> Reader list() {
  return [](const QJsonValue &answer) { readList<T>(answer); };
}

enum class Caller { demoAdmin, newClubAdmin, nobody };

struct ReadRow {
  QString name;
  Caller caller;
  QByteArray method;
  QString path;
  QJsonObject body;
  Reader reader;
};

// Every answer of a declared route that the panel reads, with the record that reads it. A
// route whose answer the panel does not read has no row.
QList<ReadRow> readRows() {
  QList<ReadRow> rows;
  const QByteArray get("GET");
  for (const auto &[club, caller] :
       {std::pair{QStringLiteral("club-demo"), Caller::demoAdmin},
        std::pair{QStringLiteral("club-nuevo"), Caller::newClubAdmin}}) {
    const QString base = QStringLiteral("/api/clubs/") + club;
    rows += {
        {club + " club", caller, get, base, {}, record<ClubOut>()},
        {club + " policy", caller, get, base + "/policy", {}, record<ClubPolicyOut>()},
        {club + " checkout",
         caller,
         get,
         base + "/checkout-config",
         {},
         record<ClubCheckoutConfigOut>()},
        {club + " payment provider",
         caller,
         get,
         base + "/payment-provider",
         {},
         record<ClubPaymentProviderOut>()},
        {club + " transfers",
         caller,
         get,
         base + "/transfer-config",
         {},
         record<ClubTransferConfigOut>()},
        {club + " whatsapp",
         caller,
         get,
         base + "/whatsapp-config",
         {},
         record<ClubWhatsappConfigOut>()},
    };
  }
  rows += {
      {"me", Caller::demoAdmin, get, "/api/auth/me", {}, record<UserOut>()},
      {"club roles", Caller::demoAdmin, get, "/api/auth/me/club-roles", {}, list<ClubMemberOut>()},
      {"club sign-in", Caller::nobody, "POST", "/api/auth/club-login",
       QJsonObject{{"club_name", "Club Demo"}, {"password", "demo1234"}}, record<Token>()},
      {"registration", Caller::nobody, "POST", "/api/clubs/register",
       QJsonObject{{"owner_email", "nuevo@padel.example"},
                   {"password", "clave1234"},
                   {"club_name", "Padel Contrato"},
                   {"city", "Rosario"}},
       record<Token>()},
      {"visibility", Caller::demoAdmin, "PATCH", "/api/clubs/club-demo/visibility",
       QJsonObject{{"is_visible", true}}, record<ClubOut>()},
      {"brand colours", Caller::demoAdmin, "PUT", "/api/clubs/club-demo/brand-colors",
       QJsonObject{{"brand_colors", QJsonArray{"#112233"}}}, record<ClubOut>()},
      {"transfer settings", Caller::demoAdmin, "PUT", "/api/clubs/club-demo/transfer-config",
       ClubTransferConfigOut{.enabled = true, .alias = QStringLiteral("club.demo")}.toJson(),
       record<ClubTransferConfigOut>()},
      {"policy", Caller::demoAdmin, "PUT", "/api/clubs/club-demo/policy", ClubPolicyOut{}.toJson(),
       record<ClubPolicyOut>()},
  };
  const QString demo = QStringLiteral("/api/clubs/club-demo");
  const QString week =
      QStringLiteral("?from_at=2025-03-01T03:00:00.000Z&to_at=2025-03-08T03:00:00.000Z");
  // Answers the panel takes as they come (plain text, or nothing at all).
  const Reader anything = [](const QJsonValue &) {};
  const Reader url = [](const QJsonValue &answer) {
    JsonReader(requireObjectAnswer(answer), "download").requiredString("url");
  };
  rows += {
      {"dashboard", Caller::demoAdmin, get, demo + "/dashboard", {}, record<DashboardOut>()},
      {"revenue",
       Caller::demoAdmin,
       get,
       demo + "/admin/analytics/revenue" + week,
       {},
       record<RevenueOut>()},
      {"occupancy",
       Caller::demoAdmin,
       get,
       demo + "/admin/analytics/occupancy" + week,
       {},
       record<OccupancyOut>()},
      {"no-show",
       Caller::demoAdmin,
       get,
       demo + "/admin/analytics/no-show" + week,
       {},
       record<NoShowOut>()},
      {"fiscal settings",
       Caller::demoAdmin,
       get,
       demo + "/fiscal-config",
       {},
       record<ClubFiscalConfigOut>()},
      {"fiscal emitters",
       Caller::demoAdmin,
       get,
       demo + "/fiscal-emitters",
       {},
       list<FiscalEmitterOut>()},
      {"fiscal documents",
       Caller::demoAdmin,
       get,
       demo + "/fiscal-documents?skip=0&limit=50",
       {},
       record<FiscalDocumentListOut>()},
      {"fiscal document pdf",
       Caller::demoAdmin,
       get,
       demo + "/fiscal-documents/club-demo-doc-1/download",
       {},
       url},
      {"billing status",
       Caller::demoAdmin,
       get,
       demo + "/fiscal-billing-status",
       {},
       list<FiscalBillingStatus>()},
      {"vat book",
       Caller::demoAdmin,
       get,
       demo + "/fiscal-documents-export?period=202503",
       {},
       anything},
      {"open tabs", Caller::demoAdmin, get, demo + "/tabs?status=open", {}, list<TabSummaryOut>()},
      {"tab", Caller::demoAdmin, get, demo + "/tabs/club-demo-tab-1", {}, record<TabOut>()},
      {"receipt", Caller::demoAdmin, get, demo + "/tabs/club-demo-tab-3/receipt", {}, anything},
      {"charge", Caller::demoAdmin, "POST", demo + "/tabs/charge",
       QJsonObject{
           {"customer_name", "Mesa 4"}, {"name", "Agua"}, {"unit_price_cents", 150000}, {"qty", 1}},
       record<TabOut>()},
  };
  return rows;
}

} // namespace

class TestStandinContract : public QObject {
  Q_OBJECT

private slots:
  void theListNamesItsAreas() {
    const QList<Endpoint> endpoints = serviceEndpoints();
    QVERIFY(endpoints.size() > 150);
    QSet<QString> areas;
    for (const Endpoint &endpoint : endpoints) {
      areas.insert(endpoint.area);
      QVERIFY2(endpoint.path.startsWith(u'/'), qPrintable(endpoint.path));
      QVERIFY(QStringList({"GET", "POST", "PUT", "PATCH", "DELETE"}).contains(endpoint.method));
    }
    for (const QString &area : builtAreas)
      QVERIFY2(areas.contains(area), qPrintable(area));
  }

  // A call that the panel makes and the stand-in does not serve would fail only when someone
  // clicks through; here it fails at once.
  void everyCallOfABuiltAreaIsServed_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    for (const Endpoint &endpoint : serviceEndpoints()) {
      if (builtAreas.contains(endpoint.area))
        QTest::addRow("%s %s", qPrintable(endpoint.method), qPrintable(endpoint.path))
            << endpoint.method << endpoint.path;
    }
  }
  void everyCallOfABuiltAreaIsServed() {
    QFETCH(QString, method);
    QFETCH(QString, path);
    StandinFixture fixture;
    QVERIFY2(declaredRoutes(fixture).contains(method + u' ' + shapeOf(path)),
             "the stand-in does not declare this call");
  }

  void demoDataReadsWithThePanelsRecords_data() {
    QTest::addColumn<int>("row");
    const QList<ReadRow> rows = readRows();
    for (int i = 0; i < rows.size(); ++i)
      QTest::newRow(qPrintable(rows.at(i).name)) << i;
  }
  void demoDataReadsWithThePanelsRecords() {
    QFETCH(int, row);
    const ReadRow read = readRows().at(row);
    StandinFixture fixture;
    const QString token = read.caller == Caller::demoAdmin      ? fixture.demoToken()
                          : read.caller == Caller::newClubAdmin ? fixture.newClubToken()
                                                                : QString();
    const StandinReply reply = fixture.client.sendJson(read.method, read.path, read.body, token);
    QVERIFY2(reply.status >= 200 && reply.status < 300, qPrintable(reply.detail()));
    try {
      read.reader(reply.json());
    } catch (const FormatError &error) {
      QFAIL(qPrintable(error.message()));
    }
  }

  // Each read of a built area has its row in readRows().
  void everyReadOfABuiltAreaHasARow() {
    const QList<ReadRow> rows = readRows();
    for (const Endpoint &endpoint : serviceEndpoints()) {
      if (!builtAreas.contains(endpoint.area) || endpoint.method != u"GET")
        continue;
      const QRegularExpression route(
          QStringLiteral("^/api") +
          QRegularExpression::escape(shapeOf(endpoint.path))
              .replace(QStringLiteral("\\{\\}"), QStringLiteral("[^/]+")) +
          QStringLiteral("(\\?.*)?$"));
      const bool covered = std::any_of(rows.begin(), rows.end(), [&](const ReadRow &read) {
        return read.method == "GET" && route.match(read.path).hasMatch();
      });
      QVERIFY2(covered, qPrintable(endpoint.path + QStringLiteral(" has no row in readRows()")));
    }
  }
};

QTEST_GUILESS_MAIN(TestStandinContract)
#include "test_standin_contract.moc"
