// The fiscal documents page on the real panel against the stand-in's demo club: its periods
// and pages, sharing a PDF and what a document allows, one action at a time, and a note whose
// answer never came read again before anything more is offered.
#include "core/platform/clock.h"
#include "core/platform/platform_registry.h"
#include "core/state/provider_container.h"
#include "providers/fiscal_document_providers.h"
#include "screens/fiscal/fiscal_document_list.h"
#include "screens/fiscal/fiscal_documents_screen.h"
#include "screens/fiscal/fiscal_routes.h"
#include "support/demo_standin.h"
#include "support/fake_document_sharer.h"
#include "support/fault_proxy.h"
#include "support/opened_screen.h"
#include "support/test_waits.h"
#include "support/window_messages.h"
#include "widgets/async_content.h"
#include "widgets/chip.h"
#include "widgets/confirm_destructive.h"
#include "widgets/dialog_shell.h"
#include "widgets/kit_list_model.h"
#include "widgets/material_button.h"
#include "widgets/snack_bar.h"
#include "widgets/text_field.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QUrlQuery>

#include <memory>

namespace {

// The address is compared for equality when documents are counted, so requests to longer addresses
// built from it, such as an invoice's void, don't count as reads of the list.
const QString documentsPath = QStringLiteral("/api/clubs/club-demo/fiscal-documents");
// Two authorized invoices of $ 24.000, one waiting for its buyer and one refused by ARCA.
const QString invoiceId = QStringLiteral("club-demo-doc-2");
const QString otherInvoiceId = QStringLiteral("club-demo-doc-1");
// The snack both lost-answer tests wait for. It leaves open whether the note exists, because the
// page can't tell that from an answer it never read.
const QString mayHaveBeenIssued = QStringLiteral(
    "Puede que el comprobante se haya emitido: revisá la lista antes de volver a intentarlo.");

// Finds the entry by object name in the menu that is open now, so openMenu has to come first. Null
// means either that no menu is open or that the entry isn't offered; a disabled entry is still
// returned, and callers check isEnabled themselves.
QAction *menuItem(FiscalDocumentList *list, DocumentAction action) {
  QMenu *menu = list->menu();
  return menu ? menu->findChild<QAction *>(FiscalDocumentList::actionObjectName(action)) : nullptr;
}

// The queries the panel sent for the documents, oldest first.
QList<QUrlQuery> documentQueries(StandinProcess &standin) {
  QList<QUrlQuery> queries;
  for (const QJsonValue &entry : standin.requests()) {
    const QJsonObject request = entry.toObject();
    // Both the method and the exact path have to match, so the POST that voids an invoice never
    // raises the number of list reads the tests compare.
    if (request.value(QStringLiteral("method")).toString() == u"GET" &&
        request.value(QStringLiteral("path")).toString() == documentsPath) {
      queries.append(QUrlQuery(request.value(QStringLiteral("query")).toString()));
    }
  }
  return queries;
}

} // namespace

class TestFiscalDocumentsScreen : public QObject {
  Q_OBJECT

  DemoStandin standin_;
  std::shared_ptr<FakeDocumentSharer> sharer_;

  // The page on its address, once the current month's documents are shown.
  static FiscalDocumentsScreen *openDocuments(OpenedScreen &panel) {
    // A panel that didn't open gives null here rather than being dereferenced below.
    if (!panel) {
      return nullptr;
    }
    auto *screen = waitForPage<FiscalDocumentsScreen>(*panel);
    auto *content =
        screen ? screen->findChild<AsyncContent *>(QStringLiteral("fiscalDocumentsContent"))
               : nullptr;
    const bool shown =
        content && waitUntil([&] { return content->phase() == AsyncContent::Phase::data; });
    // The helper reports failure as null because QVERIFY can only leave a void function; every
    // caller therefore checks the pointer before it goes on.
    return shown ? screen : nullptr;
  }

  // Forgets what was asked so far and chooses "Anular" on the invoice; its menu item.
  QAction *askToVoid(FiscalDocumentsScreen *screen) {
    // Clearing comes before the trigger, so whatever is recorded later was caused by the void and
    // not by opening the page.
    if (!standin_->clearRequests()) {
      return nullptr;
    }
    screen->list()->openMenu(invoiceId);
    QAction *voidItem = menuItem(screen->list(), DocumentAction::voidInvoice);
    if (voidItem) {
      voidItem->trigger();
    }
    return voidItem;
  }

private slots:
  void init() {
    // Qt Test runs init before each test and each data row, so documents voided or issued by one
    // row don't reach the next.
    QVERIFY(standin_.start());
    sharer_ = std::make_shared<FakeDocumentSharer>();
    // The fake is registered before any test opens the page, and the test keeps its own shared
    // pointer to read what was handed over.
    platform::registry().set<DocumentSharer>(sharer_);
  }
  void cleanup() {
    // Cleanup also runs after a failed check. The revert test scripts a second confirmation that a
    // disabled entry doesn't use up, so it is dropped here before the next test.
    confirm_destructive_seam::reset();
    platform::registry().reset<DocumentSharer>();
    standin_.stop();
  }

  // How the note's answer is lost after the stand-in issued it: the connection drops, or a
  // gateway answers for the service.
  static void lostAnswers() {
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("the connection drops") << QByteArray();
    QTest::newRow("a gateway's 502")
        << FaultProxy::httpAnswer(502, "Bad Gateway", "Bad Gateway\n", "text/plain");
    QTest::newRow("a 504") << FaultProxy::httpAnswer(504, "Gateway Timeout", "");
    // The status says success but the body stops inside the JSON object. This covers an answer
    // that does arrive and still can't tell the page which note was issued.
    QTest::newRow("a success cut short") << FaultProxy::httpAnswer(200, "OK", "{\"id\":");
  }
  // Chooses the action again as a person would while the first is on its way: the menu offers
  // it disabled, or not at all; false when it was offered enabled.
  static bool triedAgainWhileBusy(FiscalDocumentsScreen *screen, const QString &documentId,
                                  DocumentAction action) {
    // The busy state has to be drawn before the menu is opened, or the menu could be built from
    // the row as it was before the action.
    screen->flushRender();
    screen->list()->openMenu(documentId);
    bool offered = false;
    if (QAction *again = menuItem(screen->list(), action)) {
      // The state is read before the trigger, since triggering may change it. Qt ignores a trigger
      // on an action that was explicitly disabled, so the call below does harm only when the entry
      // was wrongly offered, and then the request count shows it.
      offered = again->isEnabled();
      again->trigger();
    }
    // The menu is asked for again because triggering an entry may already have closed it.
    if (screen->list()->menu()) {
      screen->list()->menu()->close();
    }
    return !offered;
  }
  static void loseNextAnswer(FaultProxy &proxy, const QString &path, const QByteArray &answer) {
    if (answer.isEmpty()) {
      proxy.cutAnswers("POST", path);
    } else {
      proxy.replaceAnswers("POST", path, answer);
    }
  }

  void onlyTheLastPeriodAskedForIsShown() {
    OpenedScreen panel = openScreen(*standin_, routes::fiscalDocuments());
    FiscalDocumentsScreen *screen = openDocuments(panel);
    QVERIFY(screen);
    FIND_CHILD(QWidget, previous, screen, "previousMonthButton");
    FIND_CHILD(QWidget, next, screen, "nextMonthButton");
    FIND_CHILD(MaterialButton, month, screen, "monthButton");
    FIND_CHILD(AsyncContent, content, screen, "fiscalDocumentsContent");
    const int shownNow = screen->list()->rows()->rowCount();
    // With no rows this month, a late answer for an earlier month that is also empty would look
    // the same, and the final row count would prove nothing.
    QVERIFY(shownNow > 0);
    const YearMonth now = YearMonth::of(Clock::today());
    const std::optional<DayRange> before = dateRange(now.shifted(-1));
    const FiscalDocumentsKey earlier{.dateFrom = before->from, .dateTo = before->to};
    // The earlier month's answer comes last, after the page went back to this month.
    QVERIFY(standin_->delay(documentsPath, 1500, QStringLiteral("GET"), 1));
    bool earlierArrived = false;
    // The page no longer shows the earlier month when its answer comes, so the test listens to
    // that month's provider to learn of it. Without this the final checks could run before the
    // late answer and pass for nothing.
    const ProviderSubscription watching = ProviderContainer::current().listen(
        fiscalDocumentsProvider(earlier),
        [&](const AsyncValue<FiscalDocumentsState> &value) { earlierArrived = value.hasValue(); });
    QTest::mouseClick(previous, Qt::LeftButton);
    QTRY_COMPARE(month->text(), monthLabel(now.shifted(-1)));
    QTest::mouseClick(next, Qt::LeftButton);
    QTRY_COMPARE(month->text(), monthLabel(now));
    QTRY_VERIFY(earlierArrived);
    QTRY_COMPARE(content->phase(), AsyncContent::Phase::data);
    // Any repaint the late answer caused is forced now, so a wrong overwrite would be visible to
    // the comparisons that follow.
    screen->flushRender();
    QCOMPARE(month->text(), monthLabel(now));
    QCOMPARE(screen->list()->rows()->rowCount(), shownNow);
    QCOMPARE(content->phase(), AsyncContent::Phase::data);
  }

  void aFailedFirstPageShowsNoEarlierSummary() {
    OpenedScreen panel = openScreen(*standin_, routes::fiscalDocuments());
    FiscalDocumentsScreen *screen = openDocuments(panel);
    QVERIFY(screen);
    FIND_CHILD(QWidget, summary, screen, "summaryCard");
    FIND_CHILD(QLabel, total, screen, "summaryTotalLabel");
    FIND_CHILD(QWidget, previous, screen, "previousMonthButton");
    FIND_CHILD(AsyncContent, content, screen, "fiscalDocumentsContent");
    // The summary has to be seen first; otherwise its absence after the failure could simply mean
    // that it was never shown.
    QTRY_VERIFY(summary->isVisible());
    QVERIFY(total->text().startsWith(QStringLiteral("$ ")));
    QVERIFY(standin_->fail(documentsPath, 500, QJsonValue::Undefined, QStringLiteral("GET"), 1));
    QTest::mouseClick(previous, Qt::LeftButton);
    QTRY_COMPARE(content->phase(), AsyncContent::Phase::error);
    QVERIFY(!summary->isVisible());
    QVERIFY(content->errorText().size() > 0);
    // "Reintentar" asks for the same month again.
    QTest::mouseClick(content->retryButton(), Qt::LeftButton);
    // The demo may or may not have documents in the previous month, so both outcomes count as a
    // successful retry.
    QTRY_VERIFY(content->phase() == AsyncContent::Phase::empty ||
                content->phase() == AsyncContent::Phase::data);
    // The summary comes back with any successful answer, including one for a month without
    // documents.
    QTRY_VERIFY(summary->isVisible());
  }

  void aLongHistoryComesFiftyAtATime() {
    // 4 documents of the demo and 116 more, all in the history; a payment takes one invoice,
    // so the club issues test invoices.
    for (int i = 0; i < 116; ++i) {
      const StandinReply issued = standin_.send(
          "POST", QStringLiteral("/api/clubs/club-demo/fiscal-config/test-invoice"), QJsonObject{});
      // Each reply is checked because the button texts below depend on exactly 120 documents: two
      // pages of 50 and a last one of 20.
      QCOMPARE(issued.status, 200);
    }
    OpenedScreen panel = openScreen(*standin_, routes::fiscalDocuments());
    FiscalDocumentsScreen *screen = openDocuments(panel);
    QVERIFY(screen);
    FIND_CHILD(MaterialButton, month, screen, "monthButton");
    FIND_CHILD(MaterialButton, more, screen, "loadMoreButton");
    FIND_CHILD(QLabel, hint, screen, "monthHintLabel");
    // The request made on opening is forgotten here, so the three counted later are the history's
    // first page and the two clicks on the load button.
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(month, Qt::LeftButton);
    QTRY_COMPARE(month->text(), QStringLiteral("Todo el historial"));
    QCOMPARE(hint->text(), QStringLiteral("Tocá para ver por mes"));
    QTRY_COMPARE(more->text(), QStringLiteral("Cargar más (50 de 120)"));
    QTRY_VERIFY(more->isVisible() && more->isEnabled());
    QCOMPARE(screen->list()->rows()->rowCount(), 50);
    QTest::mouseClick(more, Qt::LeftButton);
    QTRY_COMPARE(more->text(), QStringLiteral("Cargar más (100 de 120)"));
    // The text can change before the button accepts clicks again, and a click on a disabled button
    // would be lost.
    QTRY_VERIFY(more->isEnabled());
    QTest::mouseClick(more, Qt::LeftButton);
    QTRY_COMPARE(screen->list()->rows()->rowCount(), 120);
    // With 120 of 120 rows loaded there is nothing more to ask for, so the button goes away.
    QTRY_VERIFY(!more->isVisible());
    const QList<QUrlQuery> asked = documentQueries(*standin_);
    QCOMPARE(asked.size(), 3);
    for (int page = 0; page < 3; ++page) {
      // Page 0 asks with skip 0, page 1 with 50 and page 2 with 100, so no document is read twice
      // or left out.
      QCOMPARE(asked.at(page).queryItemValue(QStringLiteral("skip")), QString::number(page * 50));
      QCOMPARE(asked.at(page).queryItemValue(QStringLiteral("limit")), QStringLiteral("50"));
      // The whole history is asked for by leaving the date out of the query, not by sending a very
      // wide range.
      QVERIFY(!asked.at(page).hasQueryItem(QStringLiteral("date_from")));
    }
    // Back from the history lands on this month.
    QTest::mouseClick(month, Qt::LeftButton);
    QTRY_COMPARE(month->text(), monthLabel(YearMonth::of(Clock::today())));
  }

  // "Cargar más" asks for the next fifty with the view and the period the list shows.
  void theNextFiftyKeepTheViewAndThePeriod_data() {
    QTest::addColumn<bool>("wholeHistory");
    QTest::addColumn<QString>("chipName");
    QTest::newRow("Autorizados, todo el historial")
        << true << QStringLiteral("authorizedDocumentsChip");
    QTest::newRow("Autorizados, este mes") << false << QStringLiteral("authorizedDocumentsChip");
    QTest::newRow("Todos, este mes") << false << QStringLiteral("allDocumentsChip");
  }
  void theNextFiftyKeepTheViewAndThePeriod() {
    QFETCH(bool, wholeHistory);
    QFETCH(QString, chipName);
    for (int i = 0; i < 116; ++i) {
      const StandinReply issued = standin_.send(
          "POST", QStringLiteral("/api/clubs/club-demo/fiscal-config/test-invoice"), QJsonObject{});
      QCOMPARE(issued.status, 200);
    }
    // Cleared before the page opens because in the row for all documents of this month nothing is
    // chosen afterwards: the opening request is then the first page under test.
    QVERIFY(standin_->clearRequests());
    OpenedScreen panel = openScreen(*standin_, routes::fiscalDocuments());
    FiscalDocumentsScreen *screen = openDocuments(panel);
    QVERIFY(screen);
    FIND_CHILD(MaterialButton, month, screen, "monthButton");
    FIND_CHILD(MaterialButton, more, screen, "loadMoreButton");
    FIND_CHILD_NAMED(Chip, chip, screen, chipName);
    // The page opens on every document of this month; a row's view or period replaces it.
    if (wholeHistory) {
      QTest::mouseClick(month, Qt::LeftButton);
      QTRY_COMPARE(month->text(), QStringLiteral("Todo el historial"));
    }
    // The chip for all documents is already checked on opening and is left alone. For the other
    // rows the record is cleared again, so the single query awaited below is the one with the
    // chosen view.
    if (!chip->isChecked()) {
      QVERIFY(standin_->clearRequests());
      QTest::mouseClick(chip, Qt::LeftButton);
      QTRY_VERIFY(chip->isChecked());
    }
    QTRY_COMPARE(documentQueries(*standin_).size(), 1);
    QTRY_VERIFY(more->isVisible() && more->isEnabled());
    QCOMPARE(screen->list()->rows()->rowCount(), 50);
    QTest::mouseClick(more, Qt::LeftButton);
    QTRY_COMPARE(documentQueries(*standin_).size(), 2);
    QTRY_VERIFY(screen->list()->rows()->rowCount() > 50);
    // Copies are taken because skip is removed from both before they are compared. Whatever else
    // the first page asked for, such as limit, dates or view, must then be the same in the second.
    QUrlQuery first = documentQueries(*standin_).at(0);
    QUrlQuery next = documentQueries(*standin_).at(1);
    QCOMPARE(first.queryItemValue(QStringLiteral("skip")), QStringLiteral("0"));
    QCOMPARE(next.queryItemValue(QStringLiteral("skip")), QStringLiteral("50"));
    // The date must be present for a month and absent for the whole history; comparing the two
    // queries alone would miss a date that was lost from both.
    QCOMPARE(next.hasQueryItem(QStringLiteral("date_from")), !wholeHistory);
    first.removeAllQueryItems(QStringLiteral("skip"));
    next.removeAllQueryItems(QStringLiteral("skip"));
    QCOMPARE(next.toString(), first.toString());
    for (int row = 0; row < screen->list()->rows()->rowCount(); ++row) {
      const QString status = screen->list()
                                 ->rows()
                                 ->index(row, 0)
                                 .data(KitListModel::valueRole)
                                 .value<FiscalDocumentRow>()
                                 .document.status;
      // The loop covers rows from both pages, so a second page that dropped the view would show up
      // here as a row with another status.
      QVERIFY2(chipName == u"allDocumentsChip" || status == u"authorized", qPrintable(status));
    }
  }

  void sharingHandsOnTheDocumentsPdf() {
    OpenedScreen panel = openScreen(*standin_, routes::fiscalDocuments());
    FiscalDocumentsScreen *screen = openDocuments(panel);
    QVERIFY(screen);
    const FiscalDocumentRow *row = screen->list()->rowOf(invoiceId);
    QVERIFY(row);
    // The label is optional. An empty one is refused below because the file name and the text
    // built from it would then check nothing about the document's number.
    const QString number = row->document.numeroLabel.value_or(QString());
    QVERIFY(!number.isEmpty());
    screen->list()->openMenu(invoiceId);
    QAction *share = menuItem(screen->list(), DocumentAction::share);
    QVERIFY(share);
    share->trigger();
    QTRY_COMPARE(sharer_->shared.size(), 1);
    // This is a reference into the fake's list, so it stays valid only while nothing more is
    // shared. The content is checked through the bytes the fake kept, as the file itself is
    // expected to disappear.
    const FakeDocumentSharer::Shared &shared = sharer_->shared.first();
    QVERIFY2(shared.document.filePath.endsWith(QStringLiteral("/comprobante-") + number +
                                               QStringLiteral(".pdf")),
             qPrintable(shared.document.filePath));
    QCOMPARE(shared.document.mimeType, QStringLiteral("application/pdf"));
    QCOMPARE(shared.document.text, QStringLiteral("Comprobante ") + number);
    QVERIFY(shared.bytes.startsWith("%PDF"));
    // Nothing of it is left behind once the desktop took it.
    QTRY_VERIFY(!QFile::exists(shared.document.filePath));
    // Sharing marks the document busy as the other actions do, and the mark has to be gone once
    // the share is over.
    QTRY_VERIFY(!screen->isDocumentBusy(invoiceId));
  }

  void aVoidedInvoiceIsNotVoidedAgain() {
    const StandinReply voided = standin_.send(
        "POST", documentsPath + QStringLiteral("/") + otherInvoiceId + QStringLiteral("/void"),
        QJsonObject{});
    QCOMPARE(voided.status, 200);
    OpenedScreen panel = openScreen(*standin_, routes::fiscalDocuments());
    FiscalDocumentsScreen *screen = openDocuments(panel);
    QVERIFY(screen);
    const FiscalDocumentRow *row = nullptr;
    // The row is looked up again on each try and kept once found, so the checks below use the
    // pointer from the successful lookup.
    QTRY_VERIFY((row = screen->list()->rowOf(otherInvoiceId)) != nullptr);
    QVERIFY(row->document.isVoided());
    screen->list()->openMenu(otherInvoiceId);
    // These two entries also prove that the menu is open. Without them the missing void entry
    // would mean little, since the lookup gives null for a closed menu too.
    QVERIFY(menuItem(screen->list(), DocumentAction::pdf));
    QVERIFY(menuItem(screen->list(), DocumentAction::share));
    QVERIFY(!menuItem(screen->list(), DocumentAction::voidInvoice));
  }

  void voidingIssuesOneCreditNoteForWhatWasRead_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("readBack");
    QTest::addColumn<QJsonObject>("body");
    // Empty typed text leaves the amount the dialog proposes. The whole total is sent as an empty
    // body, without an amount, unlike the partial rows.
    QTest::newRow("the whole total") << QString() << "Se anula todo: $ 24.000,00" << QJsonObject{};
    // The dot separates thousands: 1.500 is 1500 pesos, sent as 150000 cents. Read as a decimal
    // point it would credit one peso fifty.
    QTest::newRow("thousands in Argentine notation")
        << "1.500"
        << "Se acreditan $ 1.500,00" << QJsonObject{{QStringLiteral("amount_cents"), 150000}};
    // The comma separates centavos: 600,50 becomes 60050 cents.
    QTest::newRow("with centavos")
        << "600,50"
        << "Se acreditan $ 600,50" << QJsonObject{{QStringLiteral("amount_cents"), 60050}};
  }
  void voidingIssuesOneCreditNoteForWhatWasRead() {
    QFETCH(QString, typed);
    QFETCH(QString, readBack);
    QFETCH(QJsonObject, body);
    OpenedScreen panel = openScreen(*standin_, routes::fiscalDocuments());
    FiscalDocumentsScreen *screen = openDocuments(panel);
    QVERIFY(screen);
    QAction *voidItem = askToVoid(screen);
    QVERIFY(voidItem);
    // A second click while the first is on its way offers and starts nothing.
    voidItem->trigger();
    screen->flushRender();
    screen->list()->openMenu(invoiceId);
    QAction *again = menuItem(screen->list(), DocumentAction::voidInvoice);
    QVERIFY(again);
    QVERIFY(!again->isEnabled());
    again->trigger();
    screen->list()->menu()->close();

    DialogShell *dialog = openDialog(panel.window(), QStringLiteral("voidDialogShell"));
    QVERIFY(dialog);
    // Two triggers came before this, so a count of one shows that the second didn't open another
    // dialog behind the first.
    QCOMPARE(panel.window()->findChildren<DialogShell *>(QStringLiteral("voidDialogShell")).size(),
             1);
    FIND_CHILD(TextField, amount, dialog, "voidAmountTextField");
    FIND_CHILD(QLabel, read, dialog, "voidAmountReadLabel");
    FIND_CHILD(MaterialButton, confirm, dialog, "confirmVoidButton");
    // A dialog that goes away under the test is a failed check, not a read of freed memory.
    const QPointer<DialogShell> shown(dialog);
    // The field starts with the total in plain digits, while the label beside it reads the amount
    // back in full notation.
    QCOMPARE(amount->text(), QStringLiteral("24000"));
    if (!typed.isEmpty()) {
      QVERIFY2(shown, "the void dialog closed before the amount was typed");
      // Selecting the proposed text first makes the typed amount replace it; otherwise the digits
      // would be added to 24000.
      amount->lineEdit()->selectAll();
      QTest::keyClicks(amount->lineEdit(), typed);
    }
    QVERIFY2(shown, "the void dialog closed before it was confirmed");
    QCOMPARE(read->text(), readBack);
    QTest::mouseClick(confirm, Qt::LeftButton);
    // The second click lands on the button only while the dialog still shows it.
    if (shown) {
      QTest::mouseClick(confirm, Qt::LeftButton);
    }
    QTRY_VERIFY(snackShows(panel.window(), QStringLiteral("Nota de crédito encolada")));
    const QList<QJsonObject> voids =
        bodiesOf(*standin_, QStringLiteral("POST"),
                 documentsPath + QStringLiteral("/") + invoiceId + QStringLiteral("/void"));
    // Two clicks on confirm may produce one POST at most, as each would issue a fiscal note of its
    // own.
    QCOMPARE(voids.size(), 1);
    QCOMPARE(voids.first(), body);
    // The list is asked for again and the document offers its actions once it is back.
    QTRY_VERIFY(documentQueries(*standin_).size() >= 1);
    QTRY_VERIFY(!screen->isDocumentBusy(invoiceId));
    // The screen's busy state and the row's are separate: the row changes when the list is drawn
    // again. The row is tested for null first, since it can be missing while the list reloads.
    QTRY_VERIFY(screen->list()->rowOf(invoiceId) && !screen->list()->rowOf(invoiceId)->busy);
  }

  // "Anular" whose answer is lost: the invoice stays busy while the list is read again (a
  // second try meanwhile offers nothing), then the page shows the invoice voided and says the
  // note may have been issued. The stand-in holds one credit note.
  void aVoidWhoseAnswerWasLostIssuesOneCreditNote_data() { lostAnswers(); }
  void aVoidWhoseAnswerWasLostIssuesOneCreditNote() {
    QFETCH(QByteArray, answer);
    FaultProxy proxy(standin_->port());
    QVERIFY(proxy.listenOnLoopback());
    const QString voidPath =
        documentsPath + QStringLiteral("/") + invoiceId + QStringLiteral("/void");
    loseNextAnswer(proxy, voidPath, answer);
    OpenedScreen panel = openScreenThrough(*standin_, proxy.rootUrl() + QStringLiteral("/api"),
                                           routes::fiscalDocuments());
    FiscalDocumentsScreen *screen = openDocuments(panel);
    QVERIFY(screen);
    QVERIFY(askToVoid(screen));
    DialogShell *dialog = openDialog(panel.window(), QStringLiteral("voidDialogShell"));
    QVERIFY(dialog);
    FIND_CHILD(MaterialButton, confirm, dialog, "confirmVoidButton");
    // List reads are held only from here on, since holding them earlier would keep the page from
    // loading. The held read keeps the page in the state between the lost answer and the refreshed
    // list.
    proxy.holdRequests("GET", documentsPath);
    QTest::mouseClick(confirm, Qt::LeftButton);
    QTRY_COMPARE(proxy.cutCount(), 1);
    // A held request shows that the page has started to read the list again, so the busy checks
    // below fall inside that interval.
    QTRY_VERIFY(proxy.heldCount() >= 1);

    QVERIFY(screen->isDocumentBusy(invoiceId));
    QVERIFY(triedAgainWhileBusy(screen, invoiceId, DocumentAction::voidInvoice));
    proxy.release();

    QTRY_VERIFY(snackShows(panel.window(), mayHaveBeenIssued));
    QTRY_VERIFY(screen->list()->rowOf(invoiceId) &&
                screen->list()->rowOf(invoiceId)->document.isVoided());
    // Checked without waiting: once the list shows the invoice voided, the busy mark must already
    // be gone.
    QVERIFY(!screen->isDocumentBusy(invoiceId));
    // One POST in total means that neither the attempt made while busy nor the page itself sent
    // the void a second time.
    QCOMPARE(bodiesOf(*standin_, QStringLiteral("POST"), voidPath).size(), 1);
    // The stand-in refuses a second note for the voided invoice, as the service does.
    const StandinReply again = standin_.send("POST", voidPath, QJsonObject{});
    QCOMPARE(again.status, 409);
  }

  // "Revertir NC" whose answer is lost: the same, and the stand-in holds one debit note.
  void aRevertWhoseAnswerWasLostIssuesOneDebitNote_data() { lostAnswers(); }
  void aRevertWhoseAnswerWasLostIssuesOneDebitNote() {
    QFETCH(QByteArray, answer);
    // A credit note has to exist before it can be reverted, so one is issued directly and its id
    // is taken from the reply.
    const StandinReply voided = standin_.send(
        "POST", documentsPath + QStringLiteral("/") + otherInvoiceId + QStringLiteral("/void"),
        QJsonObject{});
    QCOMPARE(voided.status, 200);
    const QString noteId = voided.object().value(QStringLiteral("id")).toString();
    const QString revertPath =
        documentsPath + QStringLiteral("/") + noteId + QStringLiteral("/debit-note");
    FaultProxy proxy(standin_->port());
    QVERIFY(proxy.listenOnLoopback());
    loseNextAnswer(proxy, revertPath, answer);
    OpenedScreen panel = openScreenThrough(*standin_, proxy.rootUrl() + QStringLiteral("/api"),
                                           routes::fiscalDocuments());
    FiscalDocumentsScreen *screen = openDocuments(panel);
    QVERIFY(screen);
    QTRY_VERIFY(screen->list()->rowOf(noteId) != nullptr);
    // Counted before the revert, so the new debit note shows as exactly one more row.
    const int shown = screen->list()->rows()->rowCount();
    QVERIFY(standin_->clearRequests());
    proxy.holdRequests("GET", documentsPath);
    // The answer to the confirmation is scripted in advance, so it must be set before the entry is
    // triggered.
    confirm_destructive_seam::setNextAnswer(true);
    screen->list()->openMenu(noteId);
    QAction *revert = menuItem(screen->list(), DocumentAction::revertCreditNote);
    QVERIFY(revert);
    revert->trigger();
    QTRY_COMPARE(proxy.cutCount(), 1);
    QTRY_VERIFY(proxy.heldCount() >= 1);

    QVERIFY(screen->isDocumentBusy(noteId));
    // A yes is ready for the second attempt too. If the entry were wrongly enabled, the question
    // would be confirmed and a second POST sent, which the count below would catch.
    confirm_destructive_seam::setNextAnswer(true);
    QVERIFY(triedAgainWhileBusy(screen, noteId, DocumentAction::revertCreditNote));
    proxy.release();

    QTRY_VERIFY(snackShows(panel.window(), mayHaveBeenIssued));
    // The debit note the stand-in issued is in the list that was read again.
    QTRY_COMPARE(screen->list()->rows()->rowCount(), shown + 1);
    QVERIFY(!screen->isDocumentBusy(noteId));
    QCOMPARE(bodiesOf(*standin_, QStringLiteral("POST"), revertPath).size(), 1);
    const StandinReply again = standin_.send("POST", revertPath, QJsonObject{});
    QCOMPARE(again.status, 409);
  }

  void anAmountOutOfBoundsIsNotSent_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("zero") << "0";
    // One cent over the limit: the invoice is 2400000 cents and this is 2400001, so the total
    // itself is still a valid amount.
    QTest::newRow("above the total") << "24000,01";
    QTest::newRow("not a number") << "abc";
  }
  void anAmountOutOfBoundsIsNotSent() {
    QFETCH(QString, typed);
    OpenedScreen panel = openScreen(*standin_, routes::fiscalDocuments());
    FiscalDocumentsScreen *screen = openDocuments(panel);
    QVERIFY(screen);
    QVERIFY(askToVoid(screen));
    DialogShell *dialog = openDialog(panel.window(), QStringLiteral("voidDialogShell"));
    QVERIFY(dialog);
    FIND_CHILD(TextField, amount, dialog, "voidAmountTextField");
    FIND_CHILD(MaterialButton, confirm, dialog, "confirmVoidButton");
    FIND_CHILD(MaterialButton, back, dialog, "backButton");
    amount->lineEdit()->selectAll();
    QTest::keyClicks(amount->lineEdit(), typed);
    QTest::mouseClick(confirm, Qt::LeftButton);
    // The three rows expect the same text, which names both bounds, so input that isn't a number
    // is explained in the same way as one out of range.
    const QString refusal =
        QStringLiteral("Monto inválido: tiene que ser mayor a cero y hasta $ 24.000,00.");
    QTRY_COMPARE(amount->errorText(), refusal);
    // The refusal leaves the dialog open so the amount can be corrected.
    QVERIFY(dialog->isVisible() && !dialog->isFinished());
    QTest::mouseClick(back, Qt::LeftButton);
    // Going back has to free the invoice even though nothing was sent, or its actions would stay
    // disabled.
    QTRY_VERIFY(!screen->isDocumentBusy(invoiceId));
    QCOMPARE(countOf(*standin_, QStringLiteral("POST"), documentsPath), 0);
  }
};

// The class with Q_OBJECT is defined in this source file, so the generated moc file is included
// after it; without that the meta-object code would be missing at link time.
QTEST_MAIN(TestFiscalDocumentsScreen)
#include "test_fiscal_documents_screen.moc"
