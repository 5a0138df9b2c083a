// The tab detail sheet as a real widget against the fake service: what it shows by status,
// one action at a time, the partial amount's limits, the methods offered, the conflict reload
// that comes before the error, and the receipts it hands to the desktop.
#include "charging/charging_fixture.h"
#include "core/platform/platform_registry.h"
#include "screens/tabs/add_consumo_sheet.h"
#include "screens/tabs/tab_item_row.h"
#include "support/fake_document_sharer.h"
#include "support/fake_service.h"
#include "support/find_child.h"
#include "support/test_waits.h"
#include "tab_sheet_fixture.h"
#include "widgets/bottom_sheet.h"
#include "widgets/dialog_shell.h"
#include "widgets/material_button.h"
#include "widgets/snack_bar.h"
#include "widgets/text_field.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>

namespace {

// The club id here has to match the one given to the desk in init, and the tab id the one passed
// to openTabSheet; otherwise the sheet asks for a path with no canned answer.
const QString tabPath = QStringLiteral("/clubs/c1/tabs/t1");

// The lines add up to 12500 cents, the $125 that the tests read back. The first has a quantity
// above one and the second exactly one, so both forms of label appear.
QList<ItemSpec> twoLines() {
  return {ItemSpec{"i1", "Gatorade", 3, 7500}, ItemSpec{"i2", "Alquiler de paletas", 1, 5000}};
}

// A missing or hidden label reads as empty, so comparing with an empty string checks that nothing
// is shown. Visibility is asked relative to the sheet, which makes the answer independent of
// whether the sheet itself is on screen yet.
QString text(TabDetailSheet *sheet, const char *name) {
  auto *label = sheet->findChild<QLabel *>(name);
  return label && label->isVisibleTo(sheet) ? label->text() : QString();
}

bool shown(TabDetailSheet *sheet, const char *name) {
  auto *widget = sheet->findChild<QWidget *>(name);
  return widget && widget->isVisibleTo(sheet);
}

// A widget inside a disabled parent counts as disabled, and so does one that does not exist.
bool enabled(TabDetailSheet *sheet, const char *name) {
  auto *widget = sheet->findChild<QWidget *>(name);
  return widget && widget->isEnabled();
}

} // namespace

// Each test cans the service's answers, opens the sheet, presses its real buttons, and then checks
// three places: the texts on the sheet, the message bar of the window, and the requests the
// service recorded. An answer marked with hold() stops at the service until release(), which lets
// a test look at the sheet while a call is still under way.
class TabDetailSheetTest : public QObject {
  Q_OBJECT

  std::unique_ptr<FakeService> fake_;
  std::unique_ptr<ChargingDesk> desk_;
  // Shared with the platform registry, so the test can read what the sheet handed over for
  // sharing.
  std::shared_ptr<FakeDocumentSharer> sharer_;
  // Shared with the coroutine that shows the sheet. Each test gets a new flag, so a sheet of an
  // earlier test that ends late marks its own flag and not this one.
  std::shared_ptr<bool> closed_;

  // Opens the tab and returns once its first load is on screen, since buttons pressed earlier
  // would act on a sheet without its tab. It needs a read that succeeds with a name. Tests whose
  // first read fails or is held, or which queue several reads, call openTabSheet themselves.
  TabDetailSheet *open(const QJsonObject &tab) {
    fake_->on("GET", tabPath).reply(200, tab);
    TabDetailSheet *sheet = openTabSheet(desk_->anchor, "t1", closed_);
    if (!sheet) {
      return nullptr;
    }
    // Shown as it arrived, rows and all.
    [&] { QTRY_COMPARE(text(sheet, "tabNameLabel"), tab.value("display_name").toString()); }();
    return sheet;
  }
  // Gives the message showing now and leaves out those still waiting for their turn.
  QString snack() const { return SnackBarHost::of(desk_->window.get())->currentText(); }

private slots:
  // QtTest runs this before each test and again for each row of a data table, so no row sees the
  // requests or answers of another.
  void init() {
    fake_ = std::make_unique<FakeService>();
    desk_ = std::make_unique<ChargingDesk>(fake_->baseUrl(), "token-1", "c1");
    sharer_ = std::make_shared<FakeDocumentSharer>();
    platform::registry().set<DocumentSharer>(sharer_);
    closed_ = std::make_shared<bool>(false);
  }
  // Goes backwards: the registry lets go of the sharer, then the desk and its window are
  // destroyed, and last the service whose address the desk was given. With the service gone first,
  // a sheet still open would be left talking to nothing.
  void cleanup() {
    platform::registry().reset<DocumentSharer>();
    desk_.reset();
    fake_.reset();
  }

  // The total is $125 in each row. Open and settled tabs have a set of buttons each, and a voided
  // tab has neither, so it can only be read. Lines can be removed while the tab is open.
  void showsTheTabByItsStatus_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<qint64>("paid");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("paidLine");
    QTest::addColumn<QString>("statusLine");
    QTest::addColumn<bool>("openActions");
    QTest::addColumn<bool>("settledActions");
    QTest::addColumn<bool>("removable");
    QTest::newRow("open") << "open" << qint64(5000) << "$75"
                          << "Total $125 · ya pagó $50"
                          << "" << true << false << true;
    QTest::newRow("settled") << "settled" << qint64(12500) << "$125"
                             << ""
                             << "Cuenta cobrada" << false << true << false;
    QTest::newRow("voided") << "voided" << qint64(0) << "$125"
                            << ""
                            << "Cuenta anulada" << false << false << false;
  }
  void showsTheTabByItsStatus() {
    QFETCH(QString, status);
    QFETCH(qint64, paid);
    QFETCH(QString, header);
    QFETCH(QString, paidLine);
    QFETCH(QString, statusLine);
    QFETCH(bool, openActions);
    QFETCH(bool, settledActions);
    QFETCH(bool, removable);
    TabDetailSheet *sheet = open(tabRecord("t1", status, 12500, paid, twoLines()));
    QVERIFY(sheet);
    QCOMPARE(text(sheet, "tabNameLabel"), QStringLiteral("Lucía Gómez"));
    QCOMPARE(text(sheet, "tabAmountLabel"), header);
    QCOMPARE(text(sheet, "tabPaidLabel"), paidLine);
    QCOMPARE(text(sheet, "tabStatusLabel"), statusLine);
    QCOMPARE(shown(sheet, "settleButton"), openActions);
    QCOMPARE(shown(sheet, "voidButton"), openActions);
    QCOMPARE(shown(sheet, "receiptButton"), settledActions);
    QCOMPARE(shown(sheet, "reopenButton"), settledActions);
    // The rows come back in the order they were added to the sheet, so comparing by index also
    // checks that the items keep the service's order. The size check has to come before at(1).
    const QList<TabItemRow *> rows = sheet->findChildren<TabItemRow *>();
    QVERIFY(rows.size() >= 2);
    QCOMPARE(rows.at(0)->nameLabel()->text(), QStringLiteral("Gatorade ×3"));
    QCOMPARE(rows.at(0)->amountLabel()->text(), QStringLiteral("$75"));
    QCOMPARE(rows.at(1)->nameLabel()->text(), QStringLiteral("Alquiler de paletas"));
    for (TabItemRow *row : rows) {
      // A new row is shown on the next turn of the event loop; its cross is set at once.
      QCOMPARE(!row->removeButton()->isHidden(), removable);
    }
  }

  // With a total of 0 there is nothing to charge: both ways of paying are off, while the tab can
  // still grow or be voided.
  void withNothingOwedOnlyAddingAndVoidingAreOffered() {
    TabDetailSheet *sheet = open(tabRecord("t1", "open", 0, 0));
    QVERIFY(sheet);
    QCOMPARE(text(sheet, "noItemsLabel"), QStringLiteral("Sin consumos cargados."));
    QVERIFY(enabled(sheet, "addMoreButton"));
    QVERIFY(enabled(sheet, "voidButton"));
    QVERIFY(!enabled(sheet, "partialButton"));
    QVERIFY(!enabled(sheet, "settleButton"));
  }

  // The five lines add up to the total of 31000. The answer is held so that the sheet opens
  // without lines and its panel can be measured before they arrive.
  void linesThatArriveAfterTheSheetOpenedAreAllInView() {
    const QList<ItemSpec> lines{
        ItemSpec{"i1", "Gatorade", 3, 7500}, ItemSpec{"i2", "Alquiler de paletas", 1, 5000},
        ItemSpec{"i3", "Tubo de pelotas", 2, 9000}, ItemSpec{"i4", "Agua mineral", 4, 6000},
        ItemSpec{"i5", "Grip", 1, 3500}};
    fake_->on("GET", tabPath).reply(200, tabRecord("t1", "open", 31000, 0, lines)).hold();
    TabDetailSheet *sheet = openTabSheet(desk_->anchor, "t1", closed_);
    QVERIFY(sheet);
    FIND_CHILD(BottomSheet, shell, desk_->window, "tabDetailBottomSheet");
    QWidget *panel = shell->panel();
    // Has to be read before the release, since it is what the final height is compared with.
    const int openedHeight = panel->height();
    // Waits for the read to reach the service, so that the release below lets through this very
    // answer.
    QTRY_COMPARE(fake_->heldCount(), 1);
    fake_->release();
    QTRY_COMPARE(sheet->findChildren<TabItemRow *>().size(), 5);
    FIND_CHILD(QScrollArea, scroll, sheet, "tabItemsScroll");
    const auto allInView = [&] {
      for (TabItemRow *row : sheet->findChildren<TabItemRow *>()) {
        // The row's lower edge in the coordinates of the viewport. A row is in view when this lies
        // no further down than the viewport's height; a row ending exactly at the edge passes.
        const QPoint bottom = row->mapTo(scroll->viewport(), QPoint(0, row->height()));
        if (!row->isVisible() || bottom.y() > scroll->viewport()->height()) {
          return false;
        }
      }
      return true;
    };
    // Repeated until it holds, because the rows are shown and the panel grows over later turns of
    // the event loop.
    QTRY_VERIFY(allInView());
    QVERIFY(panel->height() > openedHeight);
  }

  // open() would not do here, as it waits for a name that a failed read cannot bring. The sheet
  // must stop loading, say what happened, and offer no charging of a tab it never read.
  void aFirstLoadThatFailsSaysSo() {
    fake_->on("GET", tabPath).reply(500, QJsonObject{});
    TabDetailSheet *sheet = openTabSheet(desk_->anchor, "t1", closed_);
    QVERIFY(sheet);
    QTRY_COMPARE(text(sheet, "tabLoadFailedLabel"), QStringLiteral("No se pudo cargar la cuenta."));
    QVERIFY(!sheet->isLoading());
    QVERIFY(!shown(sheet, "settleButton"));
  }

  void removingALineDisablesEveryActionUntilTheAnswer() {
    TabDetailSheet *sheet = open(tabRecord("t1", "open", 12500, 0, twoLines()));
    QVERIFY(sheet);
    // The answer to the removal is the tab that is left: one line and 5000 cents. No other answer
    // in this test has that total, so the $50 checked below comes from it.
    fake_->on("DELETE", tabPath + "/items/i1")
        .hold()
        .reply(200, tabRecord("t1", "open", 5000, 0, {twoLines().at(1)}));
    // These pointers are used only up to the release; once the answer is in, the sheet holds a
    // single row and they may be gone.
    const QList<TabItemRow *> rows = sheet->findChildren<TabItemRow *>();
    QVERIFY(rows.size() >= 2);
    QTest::mouseClick(rows.at(0)->removeButton(), Qt::LeftButton);
    QTRY_COMPARE(fake_->heldCount(), 1);
    QVERIFY(sheet->isBusy());
    // The name is passed on as the failure's message, which tells which of the four buttons was
    // still enabled.
    for (const char *name : {"addMoreButton", "voidButton", "partialButton", "settleButton"}) {
      QVERIFY2(!enabled(sheet, name), name);
    }
    // The other line's cross is off as well, so a second removal cannot start while the first is
    // waiting.
    QVERIFY(!rows.at(1)->removeButton()->isEnabled());
    fake_->release();
    QTRY_COMPARE(sheet->findChildren<TabItemRow *>().size(), 1);
    QCOMPARE(text(sheet, "tabAmountLabel"), QStringLiteral("$50"));
    QVERIFY(enabled(sheet, "settleButton"));
    QCOMPARE(fake_->requestsTo("DELETE", tabPath + "/items/i1").size(), 1);
  }

  // A failed settings call offers all three methods rather than stopping the charge, as the rules
  // do when there are no settings.
  void theMethodsOfferedFollowTheCheckoutSettings_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QStringList>("offered");
    QTest::newRow("transfer, no card payments")
        << 200 << QJsonObject{{"transfer_enabled", true}, {"mp_configured", false}}
        << QStringList{"Efectivo", "Transferencia"};
    QTest::newRow("settings fail to load")
        << 500 << QJsonObject{} << QStringList{"Efectivo", "Transferencia", "Mercado Pago"};
  }
  void theMethodsOfferedFollowTheCheckoutSettings() {
    QFETCH(int, status);
    QFETCH(QJsonObject, answer);
    QFETCH(QStringList, offered);
    fake_->on("GET", "/clubs/c1/checkout-config").reply(status, answer);
    TabDetailSheet *sheet = open(tabRecord("t1", "open", 12500, 5000, twoLines()));
    QVERIFY(sheet);
    FIND_CHILD(QWidget, settleButton, sheet, "settleButton");
    QTest::mouseClick(settleButton, Qt::LeftButton);
    // Reading the lines already waits for the picker to appear and rise, so this outer retry is
    // for its texts. The titles and labels are compared as the desk sees them.
    QTRY_COMPARE(pickerKeys(desk_->window.get()), offered);
    // What is charged is the rest, not the total: 12500 - 5000 = 7500.
    QCOMPARE(pickerTitle(desk_->window.get()), QStringLiteral("Cobrar $75"));
    // Dismissed: nothing is sent and the sheet is as it was.
    FIND_CHILD(BottomSheet, picker, desk_->window, "paymentMethodBottomSheet");
    picker->dismiss();
    // The dismissed picker takes a moment to go, and the checks that follow are about the sheet
    // without it.
    QTRY_VERIFY(!desk_->window->findChild<BottomSheet *>("paymentMethodBottomSheet"));
    QVERIFY(enabled(sheet, "settleButton"));
    QVERIFY(fake_->requestsTo("POST", tabPath + "/settle").isEmpty());
    // Dismissing the picker must not end the sheet beneath it.
    QVERIFY(!*closed_);
  }

  // The balance is $75, so "75" is the largest amount that passes and "75,01" the smallest that
  // does not. A refused row sends nothing, and its last column is not looked at.
  void aPartialPaymentUpToTheBalance_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("error");
    QTest::addColumn<qint64>("sent");
    QTest::newRow("the whole balance settles") << "75"
                                               << "" << qint64(7500);
    QTest::newRow("a cent over is refused")
        << "75,01"
        << "El saldo es $75: no se puede cobrar de más" << qint64(0);
    QTest::newRow("unreadable") << ","
                                << "No se entiende el monto. Ej: 5000 o 5.000" << qint64(0);
  }
  void aPartialPaymentUpToTheBalance() {
    QFETCH(QString, typed);
    QFETCH(QString, error);
    QFETCH(qint64, sent);
    fake_->on("GET", "/clubs/c1/checkout-config")
        .reply(200, QJsonObject{{"transfer_enabled", true}, {"mp_configured", false}});
    // The service answers with a settled tab. It is this status that makes the sheet close and the
    // message say the total was completed.
    fake_->on("POST", tabPath + "/partial-payment")
        .reply(200, tabRecord("t1", "settled", 12500, 12500, twoLines()));
    TabDetailSheet *sheet = open(tabRecord("t1", "open", 12500, 5000, twoLines()));
    QVERIFY(sheet);
    FIND_CHILD(QWidget, partialButton, sheet, "partialButton");
    QTest::mouseClick(partialButton, Qt::LeftButton);
    submitPartialAmount(desk_->window.get(), typed);
    // A refused amount stays in its dialog: the picker is not reached, the error shows at the
    // field, and after dismissal no payment may have been sent.
    if (!error.isEmpty()) {
      FIND_CHILD(DialogShell, dialog, desk_->window, "partialAmountDialog");
      FIND_CHILD(TextField, field, dialog, "partialAmountTextField");
      QTRY_COMPARE(field->errorText(), error);
      // Typing again clears the error.
      QTest::keyClicks(field->lineEdit(), "0");
      QCOMPARE(field->errorText(), QString());
      dialog->dismiss();
      QTRY_VERIFY(!desk_->window->findChild<DialogShell *>("partialAmountDialog"));
      QVERIFY(fake_->requestsTo("POST", tabPath + "/partial-payment").isEmpty());
      return;
    }
    // An amount equal to the whole balance is still charged as a partial payment, with its own
    // title and its own path, and does not turn into a plain settlement.
    QTRY_COMPARE(pickerTitle(desk_->window.get()), QStringLiteral("Cobrar $75 a cuenta"));
    chooseMethod(desk_->window.get(), "transfer");
    QTRY_VERIFY(*closed_);
    QCOMPARE(snack(), QStringLiteral("Cuenta cobrada ✓ (completó el total)"));
    // The amount goes out in cents, 7500 for a typed "75", with the key of the method and not its
    // label.
    const QList<RecordedRequest> posts = fake_->requestsTo("POST", tabPath + "/partial-payment");
    QCOMPARE(posts.size(), 1);
    QCOMPARE(posts.first().jsonObject().value("amount_cents").toInteger(), sent);
    QCOMPARE(posts.first().jsonObject().value("payment_method").toString(),
             QStringLiteral("transfer"));
  }

  // "20" is 2000 cents, which with the 5000 already paid makes 7000 and leaves 12500 - 7000 =
  // 5500. The tab stays open, so the sheet stays too and shows the figures of the answer. The
  // empty settings still offer cash, the method chosen here.
  void aPartialBelowTheBalanceKeepsTheSheetWithTheAnswer() {
    fake_->on("GET", "/clubs/c1/checkout-config").reply(200, QJsonObject{});
    fake_->on("POST", tabPath + "/partial-payment")
        .reply(200, tabRecord("t1", "open", 12500, 7000, twoLines()));
    TabDetailSheet *sheet = open(tabRecord("t1", "open", 12500, 5000, twoLines()));
    QVERIFY(sheet);
    FIND_CHILD(QWidget, partialButton, sheet, "partialButton");
    QTest::mouseClick(partialButton, Qt::LeftButton);
    submitPartialAmount(desk_->window.get(), "20");
    chooseMethod(desk_->window.get(), "cash");
    QTRY_COMPARE(text(sheet, "tabAmountLabel"), QStringLiteral("$55"));
    QCOMPARE(snack(), QStringLiteral("Pago a cuenta ✓ — saldan $55"));
    QCOMPARE(text(sheet, "tabPaidLabel"), QStringLiteral("Total $125 · ya pagó $70"));
    QVERIFY(!*closed_);
    QVERIFY(!sheet->isBusy());
  }

  // The desk must see the tab as it now is together with the reason, never the reason over the
  // stale tab; a reopen that conflicts reloads nothing.
  void aConflictReloadsTheTabBeforeTheErrorShows_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("reloads");
    QTest::newRow("settle") << "settle" << true;
    QTest::newRow("void") << "void" << true;
    QTest::newRow("remove a line") << "remove" << true;
    QTest::newRow("reopen") << "reopen" << false;
  }
  // Two reads are queued, one of $125 and a held one of $150. While the second is held the sheet
  // must be busy, show no error and still read $125. After the release the reason and the new
  // total appear. A sheet that showed the error before reloading would fail at the check made
  // during the hold.
  void aConflictReloadsTheTabBeforeTheErrorShows() {
    QFETCH(QString, action);
    QFETCH(bool, reloads);
    const QString reason = QStringLiteral("La cuenta cambió mientras la cobrabas.");
    // Reopening is offered on a settled tab only, so that row starts from one paid in full.
    const bool settled = action == "reopen";
    fake_->on("GET", "/clubs/c1/checkout-config").reply(200, QJsonObject{});
    // Removing is a DELETE on the line, while the other three actions are a POST on a path that
    // ends in the action's own name.
    const QString path = action == "remove" ? tabPath + "/items/i1" : tabPath + "/" + action;
    fake_->on(action == "remove" ? "DELETE" : "POST", path)
        .reply(409, QJsonObject{{"detail", reason}});
    // The first read answers the tab as the desk sees it; the read after the conflict waits
    // until the test lets it through.
    fake_->on("GET", tabPath)
        .reply(200, tabRecord("t1", settled ? "settled" : "open", 12500, settled ? 12500 : 0,
                              twoLines()));
    // The lines are the same and only the total differs, which is enough to tell the second read
    // from the first.
    fake_->on("GET", tabPath)
        .hold()
        .reply(200, tabRecord("t1", settled ? "settled" : "open", 15000, settled ? 15000 : 0,
                              twoLines()));
    // open() would queue one more answer for the same path and upset the order of the two reads.
    TabDetailSheet *sheet = openTabSheet(desk_->anchor, "t1", closed_);
    QVERIFY(sheet);
    QTRY_COMPARE(text(sheet, "tabAmountLabel"), QStringLiteral("$125"));
    // The ways to the service differ: settling goes through the method picker, removing a line is
    // sent at once, and voiding and reopening ask for a confirmation first.
    if (action == "settle") {
      FIND_CHILD(QWidget, settleButton, sheet, "settleButton");
      QTest::mouseClick(settleButton, Qt::LeftButton);
      chooseMethod(desk_->window.get(), "cash");
    } else if (action == "remove") {
      const QList<TabItemRow *> rows = sheet->findChildren<TabItemRow *>();
      QVERIFY(!rows.isEmpty());
      QTest::mouseClick(rows.first()->removeButton(), Qt::LeftButton);
    } else {
      auto *button = sheet->findChild<QWidget *>(action == "void" ? "voidButton" : "reopenButton");
      QVERIFY(button);
      QTest::mouseClick(button, Qt::LeftButton);
      confirmTabDialog(desk_->window.get());
    }
    if (reloads) {
      // A held call means the conflict has been answered and the sheet is already reading the tab
      // again, which is the moment to look for an early error.
      QTRY_COMPARE(fake_->heldCount(), 1);
      QCOMPARE(sheet->errorText(), QString());
      QVERIFY(sheet->isBusy());
      QCOMPARE(text(sheet, "tabAmountLabel"), QStringLiteral("$125"));
      fake_->release();
      QTRY_COMPARE(sheet->errorText(), reason);
      QTRY_COMPARE(text(sheet, "tabAmountLabel"), QStringLiteral("$150"));
    } else {
      QTRY_COMPARE(sheet->errorText(), reason);
      // The one read is that of the opening, so the conflict caused no other.
      QCOMPARE(fake_->requestsTo("GET", tabPath).size(), 1);
      QCOMPARE(text(sheet, "tabAmountLabel"), QStringLiteral("$125"));
    }
    // errorText() is what the sheet reports to code; the label is checked too, as it is what the
    // desk reads.
    QTRY_COMPARE(text(sheet, "tabErrorLabel"), reason);
    QVERIFY(!sheet->isBusy());
    QVERIFY(!*closed_);
  }

  // The reopened tab is still paid in full, 12500 of 12500. What is checked is that the buttons of
  // an open tab are back, not that the settle button can be pressed.
  void reopeningShowsTheOpenTabAgain() {
    fake_->on("POST", tabPath + "/reopen")
        .reply(200, tabRecord("t1", "open", 12500, 12500, twoLines()));
    TabDetailSheet *sheet = open(tabRecord("t1", "settled", 12500, 12500, twoLines()));
    QVERIFY(sheet);
    FIND_CHILD(QWidget, reopenButton, sheet, "reopenButton");
    QTest::mouseClick(reopenButton, Qt::LeftButton);
    confirmTabDialog(desk_->window.get());
    QTRY_VERIFY(shown(sheet, "settleButton"));
    QCOMPARE(snack(), QStringLiteral("Cuenta reabierta"));
    QVERIFY(!shown(sheet, "reopenButton"));
    QVERIFY(!*closed_);
  }

  void voidingClosesTheSheet() {
    fake_->on("POST", tabPath + "/void").reply(200, tabRecord("t1", "voided", 12500, 0));
    TabDetailSheet *sheet = open(tabRecord("t1", "open", 12500, 0, twoLines()));
    QVERIFY(sheet);
    FIND_CHILD(QWidget, voidButton, sheet, "voidButton");
    QTest::mouseClick(voidButton, Qt::LeftButton);
    auto *dialog = desk_->window->findChild<DialogShell *>("tabActionDialog");
    QTRY_VERIFY((dialog = desk_->window->findChild<DialogShell *>("tabActionDialog")) != nullptr);
    // Voiding and reopening use dialogs of the same object name, so the title is what tells that
    // the right question is being asked.
    QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Anular cuenta"));
    confirmTabDialog(desk_->window.get());
    // Unlike a reopened tab, a voided one leaves nothing to do on the sheet, so its task completes
    // and the message is left on the window.
    QTRY_VERIFY(*closed_);
    QCOMPARE(snack(), QStringLiteral("Cuenta anulada"));
    QCOMPARE(fake_->requestsTo("POST", tabPath + "/void").size(), 1);
  }

  // Nothing is added here: closing the sheet on top is enough to make the one beneath read its tab
  // again, which brings the count of reads from one to two.
  void addingMoreReloadsTheTabWhenItsSheetCloses() {
    TabDetailSheet *sheet = open(tabRecord("t1", "open", 12500, 0, twoLines()));
    QVERIFY(sheet);
    QCOMPARE(fake_->requestsTo("GET", tabPath).size(), 1);
    FIND_CHILD(QWidget, addMoreButton, sheet, "addMoreButton");
    QTest::mouseClick(addMoreButton, Qt::LeftButton);
    AddConsumoSheet *adding = nullptr;
    QTRY_VERIFY((adding = desk_->window->findChild<AddConsumoSheet *>()) != nullptr);
    // The adding sheet is aimed at this tab by id and carries the name only as its label.
    QCOMPARE(adding->target().tabId, std::optional<QString>("t1"));
    QCOMPARE(adding->target().label, QStringLiteral("Lucía Gómez"));
    FIND_CHILD(BottomSheet, addingSheet, desk_->window, "addConsumoBottomSheet");
    addingSheet->dismiss();
    QTRY_COMPARE(fake_->requestsTo("GET", tabPath).size(), 2);
  }

  // "Agregar", then "Ver / Cobrar" of the same tab, shows the sheet already open beneath:
  // never a second sheet of one tab.
  void seeingTheSameTabAgainKeepsOneSheet() {
    TabDetailSheet *sheet = open(tabRecord("t1", "open", 12500, 0, twoLines()));
    QVERIFY(sheet);
    FIND_CHILD(QWidget, addMoreButton, sheet, "addMoreButton");
    QTest::mouseClick(addMoreButton, Qt::LeftButton);
    AddConsumoSheet *adding = nullptr;
    QTRY_VERIFY((adding = desk_->window->findChild<AddConsumoSheet *>()) != nullptr);
    auto *see = adding->findChild<MaterialButton *>("openTabButton");
    QVERIFY(see);
    // The button exists before it is shown, and a click on a hidden widget would not reach it.
    QTRY_VERIFY(see->isVisible());
    QTest::mouseClick(see, Qt::LeftButton);
    QTRY_VERIFY(desk_->window->findChild<AddConsumoSheet *>() == nullptr);
    // Going back to the tab closes the adding sheet, and that closing brings the second read, just
    // as a dismissal does.
    QTRY_COMPARE(fake_->requestsTo("GET", tabPath).size(), 2);
    // Counted over the whole window, so a second sheet stacked on the first would be found.
    QCOMPARE(desk_->window->findChildren<TabDetailSheet *>().size(), 1);
    QVERIFY(!sheet->isBusy());
  }

  void aTabWithoutInvoiceSharesItsTextSummary() {
    // An answer of 204 without a body means the tab has no invoice, which makes the sheet write
    // its own text instead of fetching a document.
    fake_->on("GET", tabPath + "/receipt").reply(204, QByteArray());
    TabDetailSheet *sheet = open(tabRecord("t1", "settled", 12500, 12500, twoLines()));
    QVERIFY(sheet);
    FIND_CHILD(QWidget, receiptButton, sheet, "receiptButton");
    QTest::mouseClick(receiptButton, Qt::LeftButton);
    QTRY_COMPARE(sharer_->shared.size(), 1);
    const FakeDocumentSharer::Shared &shared = sharer_->shared.first();
    QCOMPARE(shared.document.mimeType, QStringLiteral("text/plain"));
    // No club record on this service: the summary names "El club".
    QCOMPARE(shared.document.text, QStringLiteral("Consumos en El club"));
    // The expected time goes through the same conversion to local time as the summary. A fixed
    // 21:30 would match only where local time equals UTC.
    const QString when = QDateTime::fromString("2026-03-01T21:30:00Z", Qt::ISODate)
                             .toLocalTime()
                             .toString("dd/MM/yyyy HH:mm");
    QCOMPARE(QString::fromUtf8(shared.bytes),
             "El club — Consumos de Lucía Gómez\n" + when +
                 "\n\n3× Gatorade  $75\nAlquiler de paletas  $50\n\nTOTAL $125");
    // The document is recorded while the sheet's task is still running, so the end of its busy
    // state has to be waited for.
    QTRY_VERIFY(!sheet->isBusy());
    QCOMPARE(sheet->errorText(), QString());
  }

  // An address that starts with a slash is completed with the fake service's own in the test; any
  // other is used as it stands. The pending invoice has no address, because the sheet must stop
  // before it needs one.
  void receiptsOfInvoicedTabs_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("error");
    QTest::newRow("issued") << "authorized"
                            << "/media/r.pdf"
                            << "";
    QTest::newRow("still being issued")
        << "pending"
        << ""
        << "La factura todavía se está emitiendo; probá en un rato.";
    QTest::newRow("a local file") << "authorized"
                                  << "file:///etc/passwd"
                                  << "No se pudo compartir el comprobante.";
  }
  void receiptsOfInvoicedTabs() {
    QFETCH(QString, status);
    QFETCH(QString, address);
    QFETCH(QString, error);
    const QString url = address.startsWith('/') ? fake_->url(address) : address;
    // A receipt takes three calls: the document's record, then the address to download it from,
    // then the file itself. The pending row ends after the first and the local file after the
    // second.
    fake_->on("GET", tabPath + "/receipt")
        .reply(200, QJsonObject{{"id", "d-1"},
                                {"status", status},
                                {"total_cents", 12500},
                                {"numero_label", "0003-00000042"}});
    fake_->on("GET", "/clubs/c1/fiscal-documents/d-1/download")
        .reply(200, QJsonObject{{"url", url}});
    // Canned for the failing rows too, so that finding no request below means the sheet did not
    // ask, not that there was nothing to get.
    fake_->on("GET", "/media/r.pdf").reply(200, QByteArray("%PDF-1.4 recibo"), "application/pdf");
    TabDetailSheet *sheet = open(tabRecord("t1", "settled", 12500, 12500, twoLines()));
    QVERIFY(sheet);
    FIND_CHILD(QWidget, receiptButton, sheet, "receiptButton");
    QTest::mouseClick(receiptButton, Qt::LeftButton);
    if (!error.isEmpty()) {
      QTRY_COMPARE(sheet->errorText(), error);
      QVERIFY(sharer_->shared.isEmpty());
      QVERIFY(fake_->requestsTo("GET", "/media/r.pdf").isEmpty());
      return;
    }
    QTRY_COMPARE(sharer_->shared.size(), 1);
    const FakeDocumentSharer::Shared &shared = sharer_->shared.first();
    QCOMPARE(shared.document.mimeType, QStringLiteral("application/pdf"));
    QCOMPARE(shared.document.text, QStringLiteral("Comprobante 0003-00000042"));
    QCOMPARE(shared.bytes, QByteArray("%PDF-1.4 recibo"));
    // The shared file has a fixed name and not that of the address, where it is r.pdf.
    QCOMPARE(QFileInfo(shared.document.filePath).fileName(),
             QStringLiteral("comprobante-cuenta.pdf"));
    QVERIFY(QFileInfo(shared.document.filePath).absolutePath() !=
            QFileInfo(QDir::tempPath()).absoluteFilePath());
    // The address's request went without the session's token; the service's did carry it.
    const QList<RecordedRequest> pdf = fake_->requestsTo("GET", "/media/r.pdf");
    QCOMPARE(pdf.size(), 1);
    // The two requests are told apart: the file's address gets no token, while the call that asks
    // for that address has to carry it.
    QVERIFY(!pdf.first().hasHeader("Authorization"));
    QVERIFY(fake_->requestsTo("GET", "/clubs/c1/fiscal-documents/d-1/download")
                .first()
                .hasHeader("Authorization"));
    QTRY_VERIFY(!sheet->isBusy());
    QCOMPARE(sheet->errorText(), QString());
  }

  // The tab has no invoice, so the text summary is ready and the failure comes from the sharing
  // itself. It gives the same message as a document that could not be fetched, and the button must
  // come back so that the desk can try again.
  void aShareThatFailsSaysSo() {
    sharer_->fails = true;
    fake_->on("GET", tabPath + "/receipt").reply(204, QByteArray());
    TabDetailSheet *sheet = open(tabRecord("t1", "settled", 12500, 12500, twoLines()));
    QVERIFY(sheet);
    FIND_CHILD(QWidget, receiptButton, sheet, "receiptButton");
    QTest::mouseClick(receiptButton, Qt::LeftButton);
    QTRY_COMPARE(sheet->errorText(), QStringLiteral("No se pudo compartir el comprobante."));
    QTRY_VERIFY(enabled(sheet, "receiptButton"));
  }
};

// Real widgets are built and clicked here, so this test runs with the full application, unlike the
// two tests of plain functions.
QTEST_MAIN(TabDetailSheetTest)
#include "test_tab_detail_sheet.moc"
