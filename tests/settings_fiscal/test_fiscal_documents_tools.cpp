// The fiscal documents page's "Más acciones" on the real panel against the stand-in: the
// month's book for the accountant saved where the save dialog says, and the invoicing of past
// payments through the range picker.
#include "core/platform/clock.h"
#include "core/platform/platform_registry.h"
#include "core/platform/save_file_dialog.h"
#include "screens/fiscal/fiscal_document_rules.h"
#include "screens/fiscal/fiscal_documents_screen.h"
#include "screens/fiscal/fiscal_export_rules.h"
#include "screens/fiscal/fiscal_routes.h"
#include "support/demo_standin.h"
#include "support/opened_screen.h"
#include "support/test_waits.h"
#include "support/window_messages.h"
#include "widgets/dialog_shell.h"
#include "widgets/material_button.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <memory>

namespace {

// The export has an address of its own beside the list's. Requests are matched by the full path,
// so reads of the list aren't taken for exports.
const QString exportPath = QStringLiteral("/api/clubs/club-demo/fiscal-documents-export");
const QString backfillPath = QStringLiteral("/api/clubs/club-demo/fiscal-backfill");
const QString documentsPath = QStringLiteral("/api/clubs/club-demo/fiscal-documents");

// Answers the save dialog as the test says, and keeps what it was asked.
class ScriptedSaveDialog : public SaveFileDialog {
public:
  // Finishes at once without showing a window. The request is recorded before the answer is given,
  // so a cancelled dialog still leaves a trace of having been asked.
  QCoro::Task<std::optional<QString>> choosePath(SaveFileRequest request) override {
    asked.append(request);
    co_return next;
  }

  // An unset path plays the person who cancels the dialog.
  std::optional<QString> next;
  QList<SaveFileRequest> asked;
};

// Built with the same clock and formatting function the tests rely on elsewhere, so the expected
// query and file name follow the current month.
QString period() {
  return exportPeriod(YearMonth::of(Clock::today()));
}

QList<QUrlQuery> queriesTo(StandinProcess &standin, const QString &path) {
  QList<QUrlQuery> queries;
  for (const QJsonValue &entry : standin.requests()) {
    const QJsonObject request = entry.toObject();
    if (request.value(QStringLiteral("path")).toString() == path) {
      queries.append(QUrlQuery(request.value(QStringLiteral("query")).toString()));
    }
  }
  return queries;
}

QByteArray fileBytes(const QString &path) {
  QFile file(path);
  // A file that can't be opened gives a marker text and not empty bytes, so a missing file isn't
  // mistaken for an empty one.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

} // namespace

class TestFiscalDocumentsTools : public QObject {
  Q_OBJECT

  DemoStandin standin_;
  std::shared_ptr<ScriptedSaveDialog> dialog_;
  // QTemporaryDir removes its folder when destroyed, so replacing it in init gives each row an
  // empty one and deletes the last.
  std::unique_ptr<QTemporaryDir> folder_;

  static FiscalDocumentsScreen *openDocuments(OpenedScreen &panel) {
    return panel ? waitForLoadedPage<FiscalDocumentsScreen>(*panel) : nullptr;
  }

  static bool choose(FiscalDocumentsScreen *screen, const char *action) {
    // The entry is found by object name and triggered without opening the menu. False means that
    // no such entry exists, so a renamed action fails the check rather than doing nothing.
    QAction *entry = screen->moreMenu()->findChild<QAction *>(QLatin1StringView(action));
    if (entry) {
      entry->trigger();
    }
    return entry != nullptr;
  }

private slots:
  void init() {
    QVERIFY(standin_.start());
    dialog_ = std::make_shared<ScriptedSaveDialog>();
    platform::registry().set<SaveFileDialog>(dialog_);
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
  }
  void cleanup() {
    platform::registry().reset<SaveFileDialog>();
    standin_.stop();
  }

  void theMonthsBookIsSavedAsItCame_data() {
    QTest::addColumn<bool>("accents");
    QTest::newRow("the stand-in's book") << false;
    QTest::newRow("accents and eñes") << true;
  }
  void theMonthsBookIsSavedAsItCame() {
    QFETCH(bool, accents);
    const QString accented =
        QStringLiteral("fecha,razón social,número\r\n2024-03-05,Ñandú Pádel,00001-00000007\r\n");
    QByteArray expected;
    if (accents) {
      // Despite its name, the call scripts any answer: here status 200 with this text as the body,
      // for one GET.
      QVERIFY(standin_->fail(exportPath, 200, QJsonValue(accented), QStringLiteral("GET"), 1));
      expected = accented.toUtf8();
    } else {
      // The expected bytes are fetched directly for the same period, so the test doesn't depend on
      // what the demo's book contains.
      const StandinReply book =
          standin_.send("GET", exportPath + QStringLiteral("?period=") + period());
      QCOMPARE(book.status, 200);
      expected = book.body;
      // Guards against an empty book: without an authorized entry there must be at least two line
      // ends, a heading and one row.
      QVERIFY(expected.contains("authorized") || expected.count("\r\n") > 1);
    }
    // A file already there is replaced.
    const QString path = folder_->filePath(QStringLiteral("libro.csv"));
    // The old file is there to catch writing without truncating: its tail would remain after a
    // shorter export and break the byte comparison.
    QFile earlier(path);
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("an older export that is longer than the new one, far longer indeed\n");
    earlier.close();
    dialog_->next = path;

    OpenedScreen panel = openScreen(*standin_, routes::fiscalDocuments());
    FiscalDocumentsScreen *screen = openDocuments(panel);
    QVERIFY(screen);
    // Drops the direct fetch made above as well as the page's own loading, so the one export
    // counted later is the page's.
    QVERIFY(standin_->clearRequests());
    QVERIFY(choose(screen, "exportCsvAction"));
    QTRY_VERIFY(snackShows(panel.window(), fiscal_export_texts::saved));
    QCOMPARE(dialog_->asked.size(), 1);
    QCOMPARE(dialog_->asked.first().title, QStringLiteral("Guardar CSV para el contador"));
    QCOMPARE(dialog_->asked.first().proposedName,
             QStringLiteral("libro-iva-") + period() + QStringLiteral(".csv"));
    QCOMPARE(dialog_->asked.first().extension, QStringLiteral("csv"));
    const QList<QUrlQuery> asked = queriesTo(*standin_, exportPath);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().queryItemValue(QStringLiteral("period")), period());
    // Byte for byte, in UTF-8 and without a byte-order mark.
    QCOMPARE(fileBytes(path), expected);
    QVERIFY(!fileBytes(path).startsWith("\xEF\xBB\xBF"));
  }

  void aCancelledDialogWritesNothing() {
    dialog_->next.reset();
    OpenedScreen panel = openScreen(*standin_, routes::fiscalDocuments());
    FiscalDocumentsScreen *screen = openDocuments(panel);
    QVERIFY(screen);
    QVERIFY(choose(screen, "exportCsvAction"));
    // Waiting for the request proves that the export got as far as the dialog, so the missing file
    // comes from the cancellation and not from an earlier stop.
    QTRY_COMPARE(dialog_->asked.size(), 1);
    QCoreApplication::processEvents();
    QVERIFY(!snackShowsStart(panel.window(), QStringLiteral("CSV")));
    QVERIFY(!snackShowsStart(panel.window(), fiscal_export_texts::failedPrefix));
    QVERIFY(QDir(folder_->path()).isEmpty());
  }

  void aPeriodWithNothingOpensNoDialog() {
    // The body isn't empty: it holds line ends and spaces. The page has to judge the content,
    // since a check on length would offer to save a blank file.
    QVERIFY(standin_->fail(exportPath, 200, QJsonValue(QStringLiteral("\r\n  \r\n")),
                           QStringLiteral("GET"), 1));
    // A usable path is set although no dialog is expected; if one opened by mistake, the export
    // would go on and leave the file checked for below.
    dialog_->next = folder_->filePath(QStringLiteral("x.csv"));
    OpenedScreen panel = openScreen(*standin_, routes::fiscalDocuments());
    FiscalDocumentsScreen *screen = openDocuments(panel);
    QVERIFY(screen);
    QVERIFY(choose(screen, "exportCsvAction"));
    QTRY_VERIFY(snackShows(panel.window(), fiscal_export_texts::nothingInPeriod));
    QVERIFY(dialog_->asked.isEmpty());
    QVERIFY(!QFile::exists(folder_->filePath(QStringLiteral("x.csv"))));
  }

  void theWholeHistoryAsksForAMonth() {
    OpenedScreen panel = openScreen(*standin_, routes::fiscalDocuments());
    FiscalDocumentsScreen *screen = openDocuments(panel);
    QVERIFY(screen);
    FIND_CHILD(MaterialButton, month, screen, "monthButton");
    QTest::mouseClick(month, Qt::LeftButton);
    // No month means the whole history. The export works on a single period, so in this state it
    // asks for one and sends nothing.
    QTRY_VERIFY(!screen->month().has_value());
    QVERIFY(standin_->clearRequests());
    QVERIFY(choose(screen, "exportCsvAction"));
    QTRY_VERIFY(snackShows(panel.window(), fiscal_export_texts::needsMonth));
    QCOMPARE(countOf(*standin_, QStringLiteral("GET"), exportPath), 0);
  }

  void pastPaymentsAreInvoicedOverTheChosenDays_data() {
    QTest::addColumn<bool>("confirm");
    QTest::newRow("confirmed") << true;
    QTest::newRow("turned back") << false;
  }
  void pastPaymentsAreInvoicedOverTheChosenDays() {
    QFETCH(bool, confirm);
    // No payment enqueued and three skipped gives the message that nothing was left to invoice,
    // with the 3 in brackets.
    QVERIFY(standin_->fail(
        backfillPath, 200,
        QJsonObject{{QStringLiteral("enqueued"), 0}, {QStringLiteral("skipped_existing"), 3}},
        QStringLiteral("POST"), 1));
    // The day is read once and every expected date is derived from it.
    const QDate today = Clock::today();
    OpenedScreen panel = openScreen(*standin_, routes::fiscalDocuments());
    FiscalDocumentsScreen *screen = openDocuments(panel);
    QVERIFY(screen);
    QVERIFY(standin_->clearRequests());
    QVERIFY(choose(screen, "backfillAction"));

    DialogShell *picker = openDialog(panel.window(), QStringLiteral("dateRangePickerDialog"));
    QVERIFY(picker);
    FIND_CHILD(QCalendarWidget, calendar, picker, "dateRangeCalendar");
    FIND_CHILD(QLabel, summary, picker, "dateRangeSummaryLabel");
    // No day after today, none more than a year back; the last week chosen at first.
    QCOMPARE(calendar->maximumDate(), today);
    QCOMPARE(calendar->minimumDate(), today.addDays(-365));
    // With 15/03/2024 as today, the first proposal reads from 08/03/2024 to 15/03/2024.
    QCOMPARE(summary->text(),
             QStringLiteral("Del ") + today.addDays(-7).toString(QStringLiteral("dd/MM/yyyy")) +
                 QStringLiteral(" al ") + today.toString(QStringLiteral("dd/MM/yyyy")));
    // A day out of bounds is not taken; then the first and the last day.
    emit calendar->clicked(today.addDays(1));
    // The signals are emitted directly, past the calendar's own limits, so the picker has to
    // refuse tomorrow itself. Had it taken that day as the first, the two clicks here would give a
    // different range.
    emit calendar->clicked(today.addDays(-3));
    emit calendar->clicked(today.addDays(-1));
    QCOMPARE(summary->text(),
             QStringLiteral("Del ") + today.addDays(-3).toString(QStringLiteral("dd/MM/yyyy")) +
                 QStringLiteral(" al ") + today.addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
    FIND_CHILD(MaterialButton, accept, picker, "acceptButton");
    QTest::mouseClick(accept, Qt::LeftButton);

    DialogShell *question = openDialog(panel.window(), QStringLiteral("backfillDialog"));
    QVERIFY(question);
    QCOMPARE(question->titleLabel()->text(), QStringLiteral("Facturar cobros pasados"));
    // Both rows share the path up to this question; the data decides which button is looked up and
    // which label it must carry.
    auto *answer = question->findChild<MaterialButton *>(confirm ? QStringLiteral("confirmButton")
                                                                 : QStringLiteral("cancelButton"));
    QVERIFY(answer);
    QCOMPARE(answer->text(), confirm ? QStringLiteral("Facturar") : QStringLiteral("Volver"));
    QTest::mouseClick(answer, Qt::LeftButton);
    if (!confirm) {
      QTRY_VERIFY(question->isFinished());
      // Pending events run first, so a request queued as the question closed would have its chance
      // to start before the count.
      QCoreApplication::processEvents();
      QCOMPARE(countOf(*standin_, QStringLiteral("POST"), backfillPath), 0);
      return;
    }
    QTRY_VERIFY(snackShows(panel.window(),
                           QStringLiteral("No había cobros para facturar en ese rango (3 ya tenían "
                                          "comprobante).")));
    const QList<QJsonObject> sent = bodiesOf(*standin_, QStringLiteral("POST"), backfillPath);
    QCOMPARE(sent.size(), 1);
    // The body carries the days picked and not the week first proposed. With 15/03/2024 as today
    // they are the 12th and the 14th.
    QCOMPARE(sent.first(),
             (QJsonObject{{QStringLiteral("date_from"), backfillDay(today.addDays(-3))},
                          {QStringLiteral("date_to"), backfillDay(today.addDays(-1))}}));
    // The list is read again after it.
    QTRY_VERIFY(countOf(*standin_, QStringLiteral("GET"), documentsPath) >= 1);
  }
};

// As the test class is defined here, its generated moc file has to be included after it for the
// slots to be found and run.
QTEST_MAIN(TestFiscalDocumentsTools)
#include "test_fiscal_documents_tools.moc"
