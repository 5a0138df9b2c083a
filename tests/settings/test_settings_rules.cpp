// The settings hub's rules: who may delete the club, when the visibility switch takes a change,
// what it says, how the typed name confirms a deletion and how the documents warning counts.
#include "screens/settings/club_administrator.h"
#include "screens/settings/delete_account_dialog.h"
#include "screens/settings/printer_form.h"
#include "screens/settings/visibility_card.h"
#include "support/test_waits.h"

#include <QJsonObject>

#include <stdexcept>

// Test tables keep their cells as meta types, so the types used with addColumn and QFETCH are
// declared here. The macro specializes a Qt template and must stand outside any namespace.
Q_DECLARE_METATYPE(AsyncValue<AuthState>)
Q_DECLARE_METATYPE(PrinterForm)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<bool>)

namespace {

// Only club and role vary between the memberships; the user is the same in all of them.
ClubMemberOut member(const QString &clubId, const QString &role) {
  ClubMemberOut out;
  out.userId = QStringLiteral("user-1");
  out.clubId = clubId;
  out.role = role;
  return out;
}

// A session that has finished loading, with a token and a default user, so that the roles are the
// only thing the rows change. Loading and failed sessions are built directly in their rows.
AsyncValue<AuthState> signedInWith(QList<ClubMemberOut> roles) {
  AuthState state;
  state.accessToken = QStringLiteral("token");
  state.user = UserOut{};
  state.roles = std::move(roles);
  return AsyncValue<AuthState>::data(state);
}

} // namespace

class TestSettingsRules : public QObject {
  Q_OBJECT

private slots:
  // Being administrator takes three things at once: a loaded session, a selected club, and one
  // membership that has both this club and the role admin_club. Each row that expects false breaks
  // one of them.
  void onlyTheClubsAdministratorMayDeleteIt_data() {
    QTest::addColumn<AsyncValue<AuthState>>("session");
    QTest::addColumn<std::optional<QString>>("clubId");
    QTest::addColumn<bool>("administrator");
    const QString club = QStringLiteral("club-demo");
    QTest::newRow("admin of the club") << signedInWith({member(club, QStringLiteral("admin_club"))})
                                       << std::optional(club) << true;
    // The matching role comes second, so looking only at the first membership would fail here.
    QTest::newRow("admin among other roles")
        << signedInWith({member(club, QStringLiteral("staff_recepcion")),
                         member(club, QStringLiteral("admin_club"))})
        << std::optional(club) << true;
    QTest::newRow("front desk only")
        << signedInWith({member(club, QStringLiteral("staff_recepcion"))}) << std::optional(club)
        << false;
    QTest::newRow("tournaments only")
        << signedInWith({member(club, QStringLiteral("tournament_admin"))}) << std::optional(club)
        << false;
    // The right role in the wrong club: club and role must match within the same membership.
    QTest::newRow("admin of another club")
        << signedInWith({member(QStringLiteral("club-nuevo"), QStringLiteral("admin_club"))})
        << std::optional(club) << false;
    // Roles are compared exactly, unlike the typed club name further down, where letter case does
    // not count.
    QTest::newRow("a role in other letters")
        << signedInWith({member(club, QStringLiteral("Admin_Club"))}) << std::optional(club)
        << false;
    QTest::newRow("no club selected") << signedInWith({member(club, QStringLiteral("admin_club"))})
                                      << std::optional<QString>() << false;
    // While the session loads, and also after it failed, there are no roles to look at, and the
    // answer must be no instead of an error.
    QTest::newRow("session loading")
        << AsyncValue<AuthState>::loading() << std::optional(club) << false;
    QTest::newRow("session failed")
        << AsyncValue<AuthState>::failure(std::make_exception_ptr(std::runtime_error("store")))
        << std::optional(club) << false;
  }
  void onlyTheClubsAdministratorMayDeleteIt() {
    QFETCH(AsyncValue<AuthState>, session);
    QFETCH(std::optional<QString>, clubId);
    QFETCH(bool, administrator);
    QCOMPARE(isClubAdministrator(session, clubId), administrator);
  }

  // The rows amount to: not busy, and either verified or visible. An unverified club that is
  // visible gives true, because hiding is still open to it; once hidden it gives false, as it
  // could only be shown. Busy overrides both.
  void theSwitchTakesAChangeOnlyWhenItMay_data() {
    QTest::addColumn<bool>("busy");
    QTest::addColumn<bool>("verified");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("verified, hidden") << false << true << false << true;
    QTest::newRow("verified, visible") << false << true << true << true;
    QTest::newRow("unverified, visible: it can still be hidden") << false << false << true << true;
    QTest::newRow("unverified, hidden: it cannot be shown") << false << false << false << false;
    QTest::newRow("a change on its way") << true << true << true << false;
    QTest::newRow("a change on its way, unverified") << true << false << true << false;
  }
  void theSwitchTakesAChangeOnlyWhenItMay() {
    QFETCH(bool, busy);
    QFETCH(bool, verified);
    QFETCH(bool, visible);
    QFETCH(bool, enabled);
    QCOMPARE(visibilitySwitchEnabled(busy, verified, visible), enabled);
  }

  void theSubtitleSaysWhatShowingMeans_data() {
    QTest::addColumn<bool>("verified");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("subtitle");
    QTest::newRow("verified, visible")
        << true << true << QStringLiteral("El club aparece en la app y se puede reservar.");
    QTest::newRow("verified, hidden")
        << true << false << QStringLiteral("El club está oculto mientras lo configurás.");
    // Without verification the visible flag plays no part: this row and the next expect the same
    // text.
    QTest::newRow("unverified, hidden")
        << false << false << QStringLiteral("Disponible cuando aprobemos tu club.");
    QTest::newRow("unverified, visible")
        << false << true << QStringLiteral("Disponible cuando aprobemos tu club.");
  }
  void theSubtitleSaysWhatShowingMeans() {
    QFETCH(bool, verified);
    QFETCH(bool, visible);
    QFETCH(QString, subtitle);
    QCOMPARE(visibilitySubtitle(verified, visible), subtitle);
  }

  // Both sides are trimmed and compared without regard to case, and nothing else is forgiven. "
  // cLUB dEMO " becomes "club demo" and matches; "Club  Demo" keeps its two inner spaces and does
  // not.
  void theTypedNameConfirmsOnlyTheClubsName_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("matches");
    const QString name = QStringLiteral("Club Demo");
    QTest::newRow("as stored") << QStringLiteral("Club Demo") << name << true;
    QTest::newRow("other case, spaces around") << QStringLiteral("  cLUB dEMO ") << name << true;
    // Here the spaces are in the stored name. If only the typed text were trimmed, such a club
    // could never be confirmed by its visible name.
    QTest::newRow("stored name with spaces around")
        << QStringLiteral("club demo") << QStringLiteral(" Club Demo  ") << true;
    QTest::newRow("a doubled inner space") << QStringLiteral("Club  Demo") << name << false;
    // Ñ and N are different letters here, while the next row shows that Ñ and ñ are the same one.
    // The comparison must therefore know case beyond ASCII but must not strip accents.
    QTest::newRow("accents are not folded")
        << QStringLiteral("Club Ñandú") << QStringLiteral("Club Nandu") << false;
    QTest::newRow("accents in other case")
        << QStringLiteral("CLUB ÑANDÚ") << QStringLiteral("Club Ñandú") << true;
    QTest::newRow("part of the name") << QStringLiteral("Club") << name << false;
    // Empty text must not pass as a part of the name, so the button stays locked when the dialog
    // opens.
    QTest::newRow("nothing typed") << QString() << name << false;
  }
  void theTypedNameConfirmsOnlyTheClubsName() {
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(bool, matches);
    QCOMPARE(deletionNameMatches(typed, name), matches);
  }

  void theWarningCountsTheDocuments_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("opening");
    // The expected opening runs on to "(facturas" so that it fixes the whole noun. Ending at
    // "fiscal" it would also accept the plural.
    QTest::newRow("one") << 1 << QStringLiteral("Este club emitió 1 comprobante fiscal (facturas");
    QTest::newRow("two") << 2
                         << QStringLiteral("Este club emitió 2 comprobantes fiscales (facturas");
    QTest::newRow("three") << 3
                           << QStringLiteral("Este club emitió 3 comprobantes fiscales (facturas");
  }
  void theWarningCountsTheDocuments() {
    QFETCH(int, count);
    QFETCH(QString, opening);
    // Only the beginning, which depends on the count, and the closing sentence are fixed; the
    // wording in between may change without breaking this test.
    const QString warning = authorizedDocumentsWarning(count);
    QVERIFY2(warning.startsWith(opening), qPrintable(warning));
    QVERIFY(warning.endsWith(QStringLiteral("la baja se gestiona con soporte.")));
  }
  void theFormBecomesTheStoredSettings_data() {
    QTest::addColumn<PrinterForm>("form");
    QTest::addColumn<std::optional<bool>>("enabled");
    QTest::addColumn<QJsonObject>("stored");
    // Host and port are kept as typed text beside the settings, and turn into stored values only
    // in fromForm. This form still carries a host from the other transport, which must be dropped
    // for USB.
    PrinterForm usb;
    usb.settings.transport = QStringLiteral("usb");
    usb.hostText = QStringLiteral("192.168.1.50");
    usb.settings.printerName = QStringLiteral("POS-58");
    usb.portText = QStringLiteral("9200");
    // The transport is left at the form's default, which the row below treats as network. The
    // printer name is the leftover this time and must be stored as null.
    PrinterForm network;
    network.hostText = QStringLiteral("  192.168.1.50 ");
    network.settings.printerName = QStringLiteral("POS-58");
    network.portText = QString();
    network.settings.paperWidthMm = 80;
    network.settings.printOnCharge = false;
    network.settings.printOnSettle = true;
    network.settings.copies = 3;
    network.settings.kickDrawer = true;
    // Spaces alone count as no host, and spaces around a port are ignored, so " 9300 " is stored
    // as the number 9300.
    PrinterForm blank;
    blank.hostText = QStringLiteral("   ");
    blank.portText = QStringLiteral(" 9300 ");
    // Host, port and printer name are passed in because fromForm may alter them. The transport,
    // paper width, print options, copies and drawer are read from the form itself, so the
    // comparison checks that they come through unchanged.
    const auto stored = [](QJsonValue host, int port, QJsonValue printer, const PrinterForm &form,
                           bool enabled) {
      return QJsonObject{{"enabled", enabled},
                         {"transport", form.settings.transport},
                         {"host", host},
                         {"port", port},
                         {"printer_name", printer},
                         {"paper_width_mm", form.settings.paperWidthMm},
                         {"print_on_charge", form.settings.printOnCharge},
                         {"print_on_settle", form.settings.printOnSettle},
                         {"copies", form.settings.copies},
                         {"kick_drawer", form.settings.kickDrawer}};
    };
    // With no enabled value given, the stored setting is false: a printer is not switched on
    // unless that is said.
    QTest::newRow("usb: no host, its printer")
        << usb << std::optional<bool>() << stored(QJsonValue::Null, 9200, "POS-58", usb, false);
    QTest::newRow("network: the host trimmed, no printer, 9100 for an empty port")
        << network << std::optional<bool>(true)
        << stored("192.168.1.50", 9100, QJsonValue::Null, network, true);
    QTest::newRow("a blank host is none")
        << blank << std::optional<bool>(false)
        << stored(QJsonValue::Null, 9300, QJsonValue::Null, blank, false);
  }
  void theFormBecomesTheStoredSettings() {
    QFETCH(PrinterForm, form);
    QFETCH(std::optional<bool>, enabled);
    QFETCH(QJsonObject, stored);
    // The whole object is compared, so a missing or additional key fails as surely as a wrong
    // value. A null host is also different from a host key that is absent.
    QCOMPARE(fromForm(form, enabled).toJson(), stored);
  }

  // The rows test both ends of the range: 1 and 65535 pass, 0 and 65536 do not. Empty text is
  // accepted because it stands for 9100, the same value that fromForm stores for it.
  void thePortIsAWholeNumberFromOneTo65535_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("empty: 9100") << QString() << true;
    QTest::newRow("1") << QStringLiteral("1") << true;
    QTest::newRow("65535") << QStringLiteral("65535") << true;
    QTest::newRow("spaces around") << QStringLiteral(" 9100 ") << true;
    QTest::newRow("0") << QStringLiteral("0") << false;
    QTest::newRow("65536") << QStringLiteral("65536") << false;
    QTest::newRow("99999") << QStringLiteral("99999") << false;
  }
  void thePortIsAWholeNumberFromOneTo65535() {
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    // portProblem returns a problem or nothing, so "accepted" is the absence of a value.
    QCOMPARE(!portProblem(typed).has_value(), accepted);
  }

  void aMissingPrinterIsNamedByTransport_data() {
    QTest::addColumn<bool>("usb");
    // TargetUse is not among the types declared for test tables at the top, so it travels as an
    // int and is cast back in the call.
    QTest::addColumn<int>("use");
    QTest::addColumn<QString>("message");
    // The message depends on both columns: the transport decides whether a printer or an IP is
    // asked for, the use whether the text speaks of activating or of doing it first.
    QTest::newRow("enable usb") << true << int(TargetUse::enable)
                                << QStringLiteral("Elegí la impresora USB instalada en la PC para "
                                                  "activarla.");
    QTest::newRow("enable network")
        << false << int(TargetUse::enable)
        << QStringLiteral("Cargá la IP de la impresora para activarla (la imprime el autotest de "
                          "la impresora).");
    QTest::newRow("test usb") << true << int(TargetUse::test)
                              << QStringLiteral("Elegí la impresora USB primero");
    QTest::newRow("test network") << false << int(TargetUse::test)
                                  << QStringLiteral("Cargá la IP de la impresora primero");
  }
  void aMissingPrinterIsNamedByTransport() {
    QFETCH(bool, usb);
    QFETCH(int, use);
    QFETCH(QString, message);
    QCOMPARE(missingTargetMessage(usb, TargetUse(use)), message);
  }

  // The list keeps the order of first appearance: A, B, A gives A, B. The chosen name is added at
  // the end only if it is not empty and not already there, so "Otra" after A and B gives A, B,
  // Otra, while choosing A changes nothing.
  void thePickerOffersEachPrinterOnceAndTheStoredOne_data() {
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<std::optional<QString>>("chosen");
    QTest::addColumn<QStringList>("options");
    QTest::newRow("repeats go") << QStringList{"A", "B", "A"} << std::optional<QString>()
                                << QStringList{"A", "B"};
    QTest::newRow("a stored printer not installed comes last")
        << QStringList{"A", "B"} << std::optional<QString>("Otra") << QStringList{"A", "B", "Otra"};
    QTest::newRow("an installed one stays in its place")
        << QStringList{"A", "B"} << std::optional<QString>("A") << QStringList{"A", "B"};
    // A stored printer stays on offer even when nothing is installed, so the picker can still show
    // the current choice.
    QTest::newRow("none installed")
        << QStringList{} << std::optional<QString>("Otra") << QStringList{"Otra"};
    // An empty string has to be treated like no value at all, otherwise the picker would get a
    // blank entry.
    QTest::newRow("an empty name is none")
        << QStringList{"A"} << std::optional<QString>("") << QStringList{"A"};
  }
  void thePickerOffersEachPrinterOnceAndTheStoredOne() {
    QFETCH(QStringList, installed);
    QFETCH(std::optional<QString>, chosen);
    QFETCH(QStringList, options);
    QCOMPARE(printerOptions(installed, chosen), options);
  }

  void theQueueCountsItsTickets_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("pending");
    QTest::addColumn<QString>("setAside");
    // Number changes more than the noun: "pendiente" and the verb "se descartó" have plural forms
    // too, so both texts are checked in full for 1 and 2.
    QTest::newRow("one") << 1 << QStringLiteral("1 ticket pendiente de imprimir")
                         << QStringLiteral("1 ticket se descartó sin imprimir");
    QTest::newRow("two") << 2 << QStringLiteral("2 tickets pendientes de imprimir")
                         << QStringLiteral("2 tickets se descartaron sin imprimir");
  }
  void theQueueCountsItsTickets() {
    QFETCH(int, count);
    QFETCH(QString, pending);
    QFETCH(QString, setAside);
    QCOMPARE(pendingTicketsText(count), pending);
    QCOMPARE(setAsideTicketsText(count), setAside);
  }
};

// The macro defines main(), so this file must be built as a program of its own, apart from any
// other test file that does the same.
QTEST_MAIN(TestSettingsRules)
#include "test_settings_rules.moc"
