// A booking's detail card as a real widget on the offscreen platform: which sections and
// buttons each booking shows, the texts it writes, that each control calls its own action, and
// that the proof opens outside the panel; a picture of a full card for a person to look at.
#include "core/platform/clock.h"
#include "core/platform/platform_registry.h"
#include "core/theme/app_theme.h"
#include "hub_samples.h"
#include "screens/bookings/widgets/booking_deposit_badge.h"
#include "screens/bookings/widgets/booking_detail_panel.h"
#include "support/fake_link_launcher.h"
#include "support/find_child.h"
#include "support/test_waits.h"
#include "widgets/material_button.h"
#include "widgets/status_badge.h"

#include <QDir>
#include <QLabel>
#include <QToolButton>

#include <memory>

namespace {

// This day is a Thursday, which the expected date text spells out. Changing it means changing that
// text as well.
const QDateTime start(QDate(2026, 3, 5), QTime(10, 0));

// The default of 90 minutes puts the end at 11:30, and the in-play rows count on those 5400
// seconds. No deposit, players or customer are set here, so a test adds just the parts it is
// about.
BookingOut sample(int minutes = 90, const QString &status = QStringLiteral("booked")) {
  return booking(QStringLiteral("b1"), QStringLiteral("k1"), start, start.addSecs(minutes * 60),
                 status);
}

// The payment id is a yes or no because tests care only whether there is one, not about its value.
// The default of 150000 cents is the $1.500 seen in most expected sentences.
BookingOut withDeposit(const QString &status, const std::optional<QString> &method, bool paymentId,
                       qint64 cents = 150000) {
  BookingOut b = sample();
  b.depositAmountCents = cents;
  b.depositStatus = status;
  b.depositPaymentMethod = method;
  if (paymentId) {
    b.depositPaymentId = QStringLiteral("pay-1");
  }
  return b;
}

// A panel with every action given, counting the calls of each.
struct Panel {
  // The callbacks capture this to write into calls, so a Panel must not be moved after it is
  // built.
  explicit Panel(const BookingOut &b, bool reschedule = true, bool invoice = true,
                 const std::optional<CourtOut> &court = std::nullopt) {
    // Designated initialisers have to keep the order in which the struct declares its fields. The
    // two left empty are filled below when the test asks for them.
    BookingDetailActions actions{
        .onCancel = [this] { calls << QStringLiteral("cancel"); },
        .onClose = [this] { calls << QStringLiteral("close"); },
        .onReschedule = {},
        .onConfirmManualPayment = [this] { calls << QStringLiteral("confirm"); },
        .onInvoiceDeposit = {},
        .onCollectBalance = [this] { calls << QStringLiteral("collect"); },
    };
    // An action left empty stands for one the caller does not offer, and the panel is expected to
    // leave its button out rather than show it dead.
    if (reschedule) {
      actions.onReschedule = [this] { calls << QStringLiteral("reschedule"); };
    }
    if (invoice) {
      actions.onInvoiceDeposit = [this] { calls << QStringLiteral("invoice"); };
    }
    widget = std::make_unique<BookingDetailPanel>(b, QStringLiteral("Cancha Central"),
                                                  std::move(actions), court);
    // Shown at a real size so that the layout runs; the test of button heights reads the result.
    widget->resize(400, 900);
    widget->show();
  }
  // Searches the whole tree below the panel and gives null if the name is missing or the widget is
  // not a T. Tests use that null to prove that a section or button was left out.
  template <class T = QWidget> T *find(const QString &name) const {
    return widget->findChild<T *>(name);
  }
  // A missing label and an empty one both give an empty string. Where the difference matters, as
  // for the court's conditions, the test also checks that the label exists.
  QString text(const QString &name) const {
    auto *label = find<QLabel>(name);
    return label ? label->text() : QString();
  }
  // Collects only MaterialButtons, so the close control is not expected among them. Sorted by
  // name, because the order of the children follows how the panel is built and is not what is
  // being tested.
  QStringList buttons() const {
    QStringList names;
    for (auto *button : widget->findChildren<MaterialButton *>()) {
      names << button->objectName();
    }
    names.sort();
    return names;
  }
  std::unique_ptr<BookingDetailPanel> widget;
  // Each action adds its own name, so the list shows which ones ran, how often and in what order.
  QStringList calls;
};

// Takes its list by value and leaves the caller's as it was. Expected names go through this to
// match the order Panel::buttons gives.
QStringList sorted(QStringList list) {
  list.sort();
  return list;
}

} // namespace

class TestBookingDetailPanel : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { applyAppTheme(*qApp); }

  // A part that is zero is dropped: 60 minutes are 1h, 59 are 59min, and 125 are two hours and 5
  // minutes, 2h 5min. When both parts are zero the minutes stay, as 0min.
  void scheduleTexts_data() {
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("duration");
    QTest::addColumn<QString>("range");
    QTest::newRow("an hour") << 60 << "1h"
                             << "10:00 \u2013 11:00";
    QTest::newRow("under an hour") << 59 << "59min"
                                   << "10:00 \u2013 10:59";
    QTest::newRow("hours and minutes") << 125 << "2h 5min"
                                       << "10:00 \u2013 12:05";
    QTest::newRow("an hour and a half") << 90 << "1h 30min"
                                        << "10:00 \u2013 11:30";
    QTest::newRow("nothing") << 0 << "0min"
                             << "10:00 \u2013 10:00";
  }
  void scheduleTexts() {
    QFETCH(int, minutes);
    QFETCH(QString, duration);
    QFETCH(QString, range);
    Panel panel(sample(minutes));
    QCOMPARE(panel.find<StatusBadge>(QStringLiteral("durationPill"))->label(), duration);
    QCOMPARE(panel.text(QStringLiteral("timeRangeLabel")), range);
    // The same in each row, since only the length changes: weekday, day, month and year in Spanish
    // without linking words.
    QCOMPARE(panel.text(QStringLiteral("dateLabel")), QStringLiteral("jueves 5 marzo 2026"));
  }

  void courtLine_data() {
    QTest::addColumn<std::optional<CourtOut>>("court");
    QTest::addColumn<QString>("line");
    // Each court is a copy of the one before with a change or two, so the third is uncovered
    // because the second is. The first keeps the surface the sample court comes with, which its
    // row expects to read as synthetic grass.
    CourtOut covered = court(QStringLiteral("k1"), QStringLiteral("Central"));
    covered.isCovered = true;
    CourtOut open = covered;
    open.isCovered = false;
    open.surfaceType = QStringLiteral("clay");
    CourtOut odd = open;
    odd.surfaceType = QStringLiteral("hybrid");
    QTest::newRow("covered grass") << std::optional(covered) << "Techada · Césped sintético";
    QTest::newRow("open clay") << std::optional(open) << "Descubierta · Polvo de ladrillo";
    // A surface without a translation is written as it comes, after the translated word for the
    // roof.
    QTest::newRow("unknown surface as it comes") << std::optional(odd) << "Descubierta · hybrid";
    QTest::newRow("no court record") << std::optional<CourtOut>() << QString();
  }
  void courtLine() {
    QFETCH(std::optional<CourtOut>, court);
    QFETCH(QString, line);
    Panel panel(sample(), true, true, court);
    // The name comes from the text given to the panel, not from the court record, which says just
    // Central. It is there even without a record.
    QCOMPARE(panel.text(QStringLiteral("courtNameLabel")), QStringLiteral("Cancha Central"));
    // An empty expected line means the label must not exist at all; the text check alone would
    // also accept a blank label.
    QCOMPARE(panel.find<QLabel>(QStringLiteral("courtConditionsLabel")) != nullptr,
             !line.isEmpty());
    QCOMPARE(panel.text(QStringLiteral("courtConditionsLabel")), line);
  }

  // The sentence follows the status and the payment method. The buttons also depend on the payment
  // id: confirming is for a pending payment that the club takes itself, invoicing for a paid one.
  void deposit_data() {
    QTest::addColumn<BookingOut>("booking");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QStringList>("depositButtons");
    const QStringList none;
    const QStringList confirm{QStringLiteral("confirmPaymentButton")};
    const QStringList invoice{QStringLiteral("invoiceDepositButton")};
    QTest::newRow("paid in the app")
        << withDeposit("paid", QStringLiteral("mercadopago"), true)
        << "Seña de $1.500 pagada por la app. El resto se cobra en la cancha." << invoice;
    // Only a payment by mercadopago is described as made in the app. With no method, or with cash,
    // the sentence just says the payment is confirmed.
    QTest::newRow("paid otherwise")
        << withDeposit("paid", std::nullopt, true) << "Pago de $1.500 confirmado." << invoice;
    QTest::newRow("paid, no payment id: the hub gives no invoice")
        << withDeposit("paid", QStringLiteral("cash"), false) << "Pago de $1.500 confirmado."
        << none;
    QTest::newRow("pending transfer")
        << withDeposit("pending", QStringLiteral("transfer"), true)
        << "Transferencia de $1.500 pendiente: confirmala cuando recibas la plata." << confirm;
    // The sentence is the same as in the row above, but without a payment id the button to confirm
    // it goes away.
    QTest::newRow("pending transfer without payment id")
        << withDeposit("pending", QStringLiteral("transfer"), false)
        << "Transferencia de $1.500 pendiente: confirmala cuando recibas la plata." << none;
    QTest::newRow("pending cash") << withDeposit("pending", QStringLiteral("cash"), true)
                                  << "Pago de $1.500 pendiente: se cobra en la cancha." << confirm;
    // Has a payment id and is pending, yet offers no confirm button: a payment in Mercado Pago is
    // not confirmed by hand.
    QTest::newRow("pending in Mercado Pago")
        << withDeposit("pending", QStringLiteral("mercadopago"), true)
        << "Seña de $1.500 pendiente de pago en Mercado Pago." << none;
    // The invoice action is given to the panel here too, because there is a payment id. The button
    // still stays out, so having the action is not enough; the deposit must be paid.
    QTest::newRow("refunded")
        << withDeposit("refunded", QStringLiteral("cash"), true)
        << "Seña de $1.500 devuelta al jugador (cancelación dentro del plazo o por el club)."
        << none;
    QTest::newRow("forfeited") << withDeposit("forfeited", std::nullopt, true, 250000)
                               << "Seña de $2.500 retenida: el jugador canceló fuera del plazo."
                               << none;
    // Falls back to a sentence with the amount alone and no buttons. 1234567 cents are 12345.67
    // pesos, rounded to $12.346.
    QTest::newRow("unknown status")
        << withDeposit("held", std::nullopt, true, 1234567) << "Seña de $12.346." << none;
  }
  void deposit() {
    QFETCH(BookingOut, booking);
    QFETCH(QString, sentence);
    QFETCH(QStringList, depositButtons);
    // The invoice is offered by the hub only for a deposit with a payment id.
    Panel panel(booking, true, booking.depositPaymentId.has_value());
    QCOMPARE(panel.text(QStringLiteral("depositDescriptionLabel")), sentence);
    // Names are gathered in the fixed order of the loop, so a row that expected both buttons would
    // have to list confirm first.
    QStringList shown;
    for (const QString &name :
         {QStringLiteral("confirmPaymentButton"), QStringLiteral("invoiceDepositButton")}) {
      if (panel.find(name)) {
        shown << name;
      }
    }
    QCOMPARE(shown, depositButtons);
    // The badge belongs to the deposit whatever its status, even an unknown one.
    QVERIFY(panel.find<BookingDepositBadge>(QStringLiteral("bookingDepositBadge")));
  }

  void depositNeedsAmountAndStatus_data() {
    QTest::addColumn<std::optional<qint64>>("amount");
    QTest::addColumn<std::optional<QString>>("status");
    QTest::newRow("no amount") << std::optional<qint64>() << std::optional<QString>("paid");
    QTest::newRow("no status") << std::optional<qint64>(100) << std::optional<QString>();
  }
  void depositNeedsAmountAndStatus() {
    QFETCH(std::optional<qint64>, amount);
    QFETCH(std::optional<QString>, status);
    BookingOut b = sample();
    b.depositAmountCents = amount;
    b.depositStatus = status;
    // With a payment id and the invoice action both in place, only the missing amount or status
    // can be what keeps the button out.
    b.depositPaymentId = QStringLiteral("pay-1");
    Panel panel(b);
    QVERIFY(!panel.find(QStringLiteral("depositSection")));
    QVERIFY(!panel.find(QStringLiteral("bookingDepositBadge")));
    QVERIFY(!panel.find(QStringLiteral("invoiceDepositButton")));
  }

  // These bookings have no deposit, so the lists hold the buttons of the booking itself and must
  // match in full, with none left over.
  void actionsFollowStatus_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("reschedule");
    QTest::addColumn<QStringList>("buttons");
    const QString collect = QStringLiteral("collectBalanceButton");
    const QString move = QStringLiteral("rescheduleButton");
    const QString cancel = QStringLiteral("cancelBookingButton");
    QTest::newRow("booked") << "booked" << true << QStringList{collect, move, cancel};
    // The status still allows a change, but no reschedule action is given, so that button alone is
    // missing.
    QTest::newRow("booked fixed slot or tournament")
        << "booked" << false << QStringList{collect, cancel};
    // The reschedule action is given in this row and in the two below, yet no button appears: a
    // booking that is no longer booked offers none, whatever the caller passes.
    QTest::newRow("cancelled") << "cancelled" << true << QStringList();
    QTest::newRow("completed") << "completed" << true << QStringList();
    QTest::newRow("no show") << "no_show" << true << QStringList();
  }
  void actionsFollowStatus() {
    QFETCH(QString, status);
    QFETCH(bool, reschedule);
    QFETCH(QStringList, buttons);
    Panel panel(sample(90, status), reschedule);
    QCOMPARE(panel.buttons(), sorted(buttons));
    for (const QString &name : buttons) {
      // The lookup cannot give null, since the comparison above has already proved that each name
      // is present. The height is the one the layout gave in the shown panel.
      QVERIFY(panel.find(name)->height() >= 44);
    }
  }

  void eachControlCallsItsAction_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("call");
    QTest::newRow("close") << "closeDetailButton"
                           << "close";
    QTest::newRow("collect") << "collectBalanceButton"
                             << "collect";
    QTest::newRow("reschedule") << "rescheduleButton"
                                << "reschedule";
    QTest::newRow("cancel") << "cancelBookingButton"
                            << "cancel";
    QTest::newRow("confirm") << "confirmPaymentButton"
                             << "confirm";
  }
  void eachControlCallsItsAction() {
    QFETCH(QString, control);
    QFETCH(QString, call);
    // A booked booking with a pending cash deposit and a payment id shows all five controls of the
    // rows at once, so one booking serves them all.
    Panel panel(withDeposit("pending", QStringLiteral("cash"), true));
    auto *button = panel.find<QAbstractButton>(control);
    QVERIFY(button);
    // Building and showing the panel must not call anything; otherwise the comparison after the
    // click would mix the two.
    QVERIFY(panel.calls.isEmpty());
    QTest::mouseClick(button, Qt::LeftButton);
    // Compares the whole list, so a second call or a call to another action fails as well.
    QCOMPARE(panel.calls, QStringList{call});
  }

  // Kept apart because the invoice button needs a paid deposit and the confirm button a pending
  // one, so no single booking shows both.
  void invoiceCallsItsAction() {
    Panel panel(withDeposit("paid", QStringLiteral("mercadopago"), true));
    QTest::mouseClick(panel.find<QAbstractButton>(QStringLiteral("invoiceDepositButton")),
                      Qt::LeftButton);
    QCOMPARE(panel.calls, QStringList{QStringLiteral("invoice")});
  }

  // The ids decide how many rows there are, and names are matched to them by position. With three
  // ids and two names the third player becomes Jugador 3, counted from one, and takes the initials
  // J3 from that made-up name.
  void players_data() {
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("initials");
    QTest::newRow("a name missing")
        << QStringList{"u1", "u2", "u3"} << QStringList{"Ana Díaz", "Beto"}
        << QStringList{"Ana Díaz", "Beto", "Jugador 3"} << QStringList{"AD", "B", "J3"};
    // Initials come from the first two words only and are put in capitals; the name itself is left
    // in small letters.
    QTest::newRow("three words, small letters")
        << QStringList{"u1"} << QStringList{"ana maria lopez"} << QStringList{"ana maria lopez"}
        << QStringList{"AM"};
    // A name of spaces is shown as it is, not replaced, but it has no letters for initials, so the
    // avatar falls back to the player's number, 1. In the second name the extra spaces are
    // skipped, which gives XY.
    QTest::newRow("only spaces") << QStringList{"u1", "u2"} << QStringList{"   ", "  x  y "}
                                 << QStringList{"   ", "  x  y "} << QStringList{"1", "XY"};
  }
  void players() {
    QFETCH(QStringList, ids);
    QFETCH(QStringList, names);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, initials);
    BookingOut b = sample();
    b.participantUserIds = ids;
    b.participantDisplayNames = names;
    Panel panel(b);
    QWidget *section = panel.find(QStringLiteral("playersSection"));
    QVERIFY(section);
    FIND_CHILD(QLabel, sectionTitle, section, "sectionTitleLabel");
    // The count is that of the ids, not of the names, so a player without a name is counted too.
    QCOMPARE(sectionTitle->accessibleName(), QStringLiteral("Jugadores (%1)").arg(ids.size()));
    QStringList rowsNames;
    QStringList rowsInitials;
    // Rows are taken in the order of the widget tree, which has to be the order of the
    // participants for the lists to match.
    for (QWidget *row : panel.widget->findChildren<QWidget *>(QStringLiteral("playerRow"))) {
      FIND_CHILD(QLabel, name, row, "playerName");
      FIND_CHILD(QWidget, avatar, row, "playerAvatar");
      rowsNames << name->text();
      rowsInitials << avatar->accessibleName();
    }
    QCOMPARE(rowsNames, shown);
    QCOMPARE(rowsInitials, initials);
  }

  // Titles read as they are written, not in capitals: the spacing of the style sets them apart.
  void sectionTitlesAsWritten() {
    // Filled with a deposit, two players and a customer, because those sections appear only when
    // they have something to show.
    BookingOut b = withDeposit(QStringLiteral("paid"), QStringLiteral("cash"), true);
    b.participantUserIds = {QStringLiteral("u1"), QStringLiteral("u2")};
    b.participantDisplayNames = {QStringLiteral("Ana"), QStringLiteral("Luis")};
    b.externalCustomerName = QStringLiteral("Juan Pérez");
    Panel panel(b);
    const QList<std::pair<QString, QString>> titles{
        {QStringLiteral("scheduleSection"), QStringLiteral("Horario")},
        {QStringLiteral("courtSection"), QStringLiteral("Cancha")},
        {QStringLiteral("depositSection"), QStringLiteral("Seña")},
        {QStringLiteral("playersSection"), QStringLiteral("Jugadores (2)")},
        {QStringLiteral("customerSection"), QStringLiteral("Cliente externo")},
    };
    for (const auto &[section, title] : titles) {
      QWidget *box = panel.find(section);
      // The loop has no data rows to name a failure, so the section's name is passed as the
      // message.
      QVERIFY2(box, qPrintable(section));
      auto *label = box->findChild<QLabel *>(QStringLiteral("sectionTitleLabel"));
      QVERIFY2(label, qPrintable(section));
      QCOMPARE(label->text(), title);
    }
  }

  // The schedule and the court are there for any booking; the rest needs data that the plain
  // sample lacks.
  void optionalSectionsStayOut() {
    Panel panel(sample());
    QVERIFY(panel.find(QStringLiteral("scheduleSection")));
    QVERIFY(panel.find(QStringLiteral("courtSection")));
    QVERIFY(!panel.find(QStringLiteral("depositSection")));
    QVERIFY(!panel.find(QStringLiteral("playersSection")));
    QVERIFY(!panel.find(QStringLiteral("customerSection")));
    QVERIFY(!panel.find(QStringLiteral("viewProofButton")));
  }

  void walkInCustomer_data() {
    QTest::addColumn<std::optional<QString>>("phone");
    QTest::addColumn<std::optional<QString>>("notes");
    QTest::addColumn<bool>("phoneShown");
    QTest::addColumn<bool>("notesShown");
    QTest::newRow("name only") << std::optional<QString>() << std::optional<QString>() << false
                               << false;
    QTest::newRow("phone and notes") << std::optional<QString>("11 5555-0000")
                                     << std::optional<QString>("Trae paletas") << true << true;
    // Empty notes count as no notes, though the optional has a value. An empty customer name is
    // treated the other way: its section is still shown.
    QTest::newRow("empty notes") << std::optional<QString>() << std::optional<QString>("") << false
                                 << false;
  }
  void walkInCustomer() {
    QFETCH(std::optional<QString>, phone);
    QFETCH(std::optional<QString>, notes);
    QFETCH(bool, phoneShown);
    QFETCH(bool, notesShown);
    BookingOut b = sample();
    b.externalCustomerName = QStringLiteral("Juan Pérez");
    b.externalCustomerPhone = phone;
    b.externalNotes = notes;
    Panel panel(b);
    QCOMPARE(panel.text(QStringLiteral("customerNameLabel")), QStringLiteral("Juan Pérez"));
    QCOMPARE(panel.find(QStringLiteral("customerPhoneLabel")) != nullptr, phoneShown);
    QCOMPARE(panel.find(QStringLiteral("customerNotesLabel")) != nullptr, notesShown);
  }

  void emptyCustomerNameStillShowsSection() {
    BookingOut b = sample();
    // Assigning an empty QString still gives the optional a value; it is not the same as clearing
    // it. The section depends on there being a value, not on its text.
    b.externalCustomerName = QString();
    Panel panel(b);
    QVERIFY(panel.find(QStringLiteral("customerSection")));
  }

  // Both ends are left out: at 10:00:00 the booking is not yet in play, at 10:00:01 it is, and at
  // 11:30:00 it no longer is.
  void inPlayIsStrict_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("inPlay");
    QTest::newRow("exactly at the start") << start << false;
    QTest::newRow("a second later") << start.addSecs(1) << true;
    QTest::newRow("exactly at the end") << start.addSecs(5400) << false;
  }
  void inPlayIsStrict() {
    QFETCH(QDateTime, now);
    QFETCH(bool, inPlay);
    // Comes before the panel, because the in-play pill checked below exists or not according to
    // the time the panel sees.
    PinnedClock clock(now);
    Panel panel(sample());
    QCOMPARE(panel.widget->isInProgress(), inPlay);
    // The pill is absent when not in play, not merely hidden, and has to agree with what
    // isInProgress says.
    QCOMPARE(panel.find(QStringLiteral("inPlayPill")) != nullptr, inPlay);
  }

  void proofOpensOutside_data() {
    QTest::addColumn<QString>("address");
    // Serves both as the number of launches expected and as the flag that picks the branch below.
    QTest::addColumn<int>("opened");
    QTest::newRow("web address") << "https://files.example.com/proof.jpg" << 1;
    // An address of another kind from the service is not handed to the system.
    QTest::newRow("local file") << "file:///etc/passwd" << 0;
  }
  void proofOpensOutside() {
    QFETCH(QString, address);
    QFETCH(int, opened);
    // Shared between the registry and the test, so the test can read the addresses the panel
    // handed over.
    auto launcher = std::make_shared<FakeLinkLauncher>();
    platform::registry().set<LinkLauncher>(launcher);
    BookingOut b = withDeposit("pending", QStringLiteral("transfer"), true);
    b.depositProofUrl = address;
    Panel panel(b);
    // The button is there for both addresses; an address that is not for the web is turned down on
    // the click, not by hiding the button.
    QTest::mouseClick(panel.find<QAbstractButton>(QStringLiteral("viewProofButton")),
                      Qt::LeftButton);
    if (opened) {
      QTRY_COMPARE(launcher->urls.size(), 1);
      QCOMPARE(launcher->urls.first(), QUrl(address));
    } else {
      QCOMPARE(launcher->urls.size(), 0);
    }
    // Opening the proof goes through the launcher alone and must not set off any of the panel's
    // actions.
    QVERIFY(panel.calls.isEmpty());
    // The registry is not tied to this function, so the fake is taken out for the tests that
    // follow.
    platform::registry().reset<LinkLauncher>();
  }

  void picture() {
    // 1800 seconds after the start is 10:30, inside the booking, so the picture includes the
    // in-play pill.
    PinnedClock clock(start.addSecs(1800));
    BookingOut b = withDeposit("pending", QStringLiteral("transfer"), true);
    b.externalCustomerName = QStringLiteral("Juan Pérez");
    b.externalCustomerPhone = QStringLiteral("11 5555-0000");
    b.externalNotes = QStringLiteral("Trae paletas para alquilar. Pidió la cancha techada si "
                                     "llueve; avisar por WhatsApp media hora antes del turno "
                                     "para confirmar que viene con los cuatro jugadores.");
    b.depositProofUrl = QStringLiteral("https://files.example.com/proof.jpg");
    // Two ids and one name, so that the picture also shows a player under the made-up name,
    // Jugador 2.
    b.participantUserIds = {"u1", "u2"};
    b.participantDisplayNames = {"Ana Díaz"};
    CourtOut c = court(QStringLiteral("k1"), QStringLiteral("Central"));
    c.isCovered = true;
    Panel panel(b, true, true, c);
    // Takes the height the content asks for instead of the fixture's 900, so that the picture fits
    // the card.
    panel.widget->resize(400, panel.widget->sizeHint().height());
    // The notes are written long enough to be cut, and the ellipsis proves that they were.
    QVERIFY(
        panel.find<QLabel>(QStringLiteral("customerNotesLabel"))->text().endsWith(QChar(0x2026)));
    // The picture goes next to the test program. mkpath also succeeds when the folder is already
    // there, so later runs write over the old picture.
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/detail_shots");
    QDir().mkpath(dir);
    // Only checks that the file could be written; nothing compares the image, which is left to a
    // person's eye.
    QVERIFY(panel.widget->grab().save(dir + QStringLiteral("/booking_detail.png")));
  }
};

QTEST_MAIN(TestBookingDetailPanel)
#include "test_booking_detail_panel.moc"
