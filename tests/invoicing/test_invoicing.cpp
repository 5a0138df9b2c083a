/*
 * Tests invoicing a payment, from the first question to the request sent and the message shown.
 * The recipient tests open ReceptorDialog on a bare window and compare the data it gives back. The
 * flow tests run showInvoicePaymentFlow on a Panel, whose providers lead to a fake service: the
 * flow asks in whose name to invoice, opens the recipient dialog if needed, posts, and reports in
 * a snack bar. PendingTask keeps the dialog or flow running while the test clicks, because most of
 * them cannot finish until a button is pressed.
 */
#include "core/http/build_http_client.h"
#include "core/state/state.h"
#include "core/state/widget_ref.h"
#include "core/theme/app_theme.h"
#include "providers/club_providers.h"
#include "providers/http_client_providers.h"
#include "providers/secure_store_provider.h"
#include "providers/selected_club_provider.h"
#include "screens/fiscal/fiscal_routes.h"
#include "support/fake_service.h"
#include "support/find_child.h"
#include "support/in_memory_secure_storage.h"
#include "support/task_runner.h"
#include "support/test_waits.h"
#include "widgets/dialog_shell.h"
#include "widgets/material_button.h"
#include "widgets/receptor_dialog.h"
#include "widgets/segmented_button.h"
#include "widgets/snack_bar.h"
#include "widgets/text_field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonDocument>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>
#include <optional>

Q_DECLARE_METATYPE(std::optional<ReceptorData>)

namespace {

// The payment id used by the tests is "p/7". Its slash must be sent as %2F, or the id would split
// into two path segments and the request would miss this route.
const QString paymentPath = QStringLiteral("/clubs/c-1/payments/p%2F7/invoice");

// A container whose clients talk to a fake service on loopback, with club c-1 selected
// unless told otherwise.
struct Panel {
  FakeService fake;
  std::unique_ptr<ProviderContainer> container;
  std::unique_ptr<ProviderScope> scope;
  QWidget window;
  // Owned by window through its layout; the pointer is valid for as long as the panel lives.
  QWidget *screen;
  std::unique_ptr<WidgetRef> ref;

  explicit Panel(bool selectClub = true) {
    // Taken as a string so that the lambda below can hold its own copy and needs no reference to
    // the panel.
    const QString address = fake.baseUrl();
    container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
        secureStoreProvider.overrideWithValue(
            std::make_shared<SecureStore>(std::make_shared<InMemorySecureStorage>())),
        authedHttpClientProvider.overrideWith(
            [address](Ref &) { return buildHttpClient(address, QStringLiteral("t1")); }),
    });
    scope = std::make_unique<ProviderScope>(*container);
    if (selectClub) {
      // The selection is finished before the constructor returns, so a flow started by the test
      // already sees the club.
      runTask(container->notifier(selectedClubIdProvider).select(QStringLiteral("c-1")));
    }
    auto *column = new QVBoxLayout(&window);
    screen = new QWidget();
    screen->setObjectName(QStringLiteral("callingScreen"));
    column->addWidget(screen);
    window.resize(800, 600);
    window.show();
    ref = std::make_unique<WidgetRef>(screen, *container, [] {});
  }
  // The ref uses the container, and so does the scope, so the container goes last. Doing this by
  // hand also ends all three while window and fake still exist; by member order alone, window
  // would be destroyed before the scope and the container.
  ~Panel() {
    ref.reset();
    scope.reset();
    container.reset();
  }

  QString snack() { return SnackBarHost::of(&window)->currentText(); }
};

// Wraps a task without a result in one that yields true, so that PendingTask<bool> can hold it.
// The payment id is taken by value and so lives in the coroutine while it is suspended. The
// context and the ref are not copied: they must outlive the flow, which is why the tests declare
// the panel before the pending task.
QCoro::Task<bool> runFlow(QWidget *context, WidgetRef &ref, QString paymentId) {
  QCoro::Task<> flow = showInvoicePaymentFlow(context, ref, paymentId);
  co_await std::move(flow);
  co_return true;
}

// Polls until a child of that type and name exists and is visible. Gives null if the wait runs
// out, even when the widget was found but stayed hidden, so callers check the result before using
// it.
template <class T> T *waitFor(QWidget &window, const QString &name) {
  T *found = nullptr;
  const bool shown =
      waitUntil([&] { return (found = window.findChild<T *>(name)) && found->isVisible(); });
  return shown ? found : nullptr;
}

// Waits for the button before pressing it, so a test can call this straight after the step that
// opens the button's dialog.
void click(QWidget &window, const QString &name) {
  auto *button = waitFor<QPushButton>(window, name);
  QVERIFY2(button, qPrintable(name));
  QTest::mouseClick(button, Qt::LeftButton);
}

QJsonObject documentJson(const QString &status, const std::optional<QString> &label) {
  QJsonObject json{{QStringLiteral("id"), QStringLiteral("d-1")},
                   {QStringLiteral("status"), status},
                   {QStringLiteral("total_cents"), 150000}};
  // Without a label the key is left out altogether, not sent as an empty string.
  if (label) {
    json.insert(QStringLiteral("numero_label"), *label);
  }
  return json;
}

// The recipient dialog open on a window of its own.
struct OpenReceptor {
  QWidget window;
  // Starts empty because the dialog can be asked for only once the window is shown. Being declared
  // after window, it is destroyed before it.
  std::optional<PendingTask<std::optional<ReceptorData>>> asked;
  // Stays null if the dialog never appeared, so each test checks it before going on.
  ReceptorDialog *dialog = nullptr;

  OpenReceptor() {
    window.resize(800, 600);
    window.show();
    asked.emplace(ReceptorDialog::ask(&window, QStringLiteral("Datos del cliente")));
    dialog = waitFor<ReceptorDialog>(window, QStringLiteral("receptorDialog"));
  }
};

// What a person does in the recipient dialog.
enum Step { chooseDni, chooseCuit, chooseResponsableInscripto, untick, typeNumber };

} // namespace

class TestInvoicing : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { applyAppTheme(*qApp); }

  void receptorJson() {
    // The document number travels as a JSON string, while its type and the IVA condition are
    // numbers.
    const ReceptorData data{80, QStringLiteral("20123456789"), 1, false};
    QCOMPARE(data.toJson(), (QJsonObject{{"doc_tipo", 80},
                                         {"doc_nro", "20123456789"},
                                         {"condicion_iva_receptor", 1},
                                         {"save_to_profile", false}}));
  }

  void receptorDialog_data() {
    // Steps are kept as plain ints, a list type QtTest can store without a further declaration;
    // the enum values convert to them on their own.
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<ReceptorData>("expected");
    // The dashes go, so 20-12345678-9 is returned as 20123456789. With no other step taken, the
    // type is 80 for a CUIT and the condition is 6, the preselected Monotributo.
    QTest::newRow("the CUIT's digits without its dashes")
        << QList<int>{typeNumber} << "20-12345678-9"
        << ReceptorData{80, QStringLiteral("20123456789"), 6, true};
    QTest::newRow("a DNI gives its type and the final consumer")
        << QList<int>{chooseDni, typeNumber} << "12.345.678"
        << ReceptorData{96, QStringLiteral("12345678"), 5, true};
    // The condition picked earlier would be 1, but a DNI is returned with 5 whatever was chosen
    // before it.
    QTest::newRow("DNI after Responsable Inscripto sends 5")
        << QList<int>{chooseResponsableInscripto, chooseDni, typeNumber} << "30111222"
        << ReceptorData{96, QStringLiteral("30111222"), 5, true};
    // Going through DNI only hides the chosen condition. Once CUIT is back the choice counts
    // again, so 1 is returned and not 5, and the number typed in between is kept as well.
    QTest::newRow("back to CUIT keeps Responsable Inscripto")
        << QList<int>{chooseResponsableInscripto, chooseDni, typeNumber, chooseCuit}
        << "30-71234567-1" << ReceptorData{80, QStringLiteral("30712345671"), 1, true};
    QTest::newRow("unticked: not saved to the profile")
        << QList<int>{untick, typeNumber} << "20123456789"
        << ReceptorData{80, QStringLiteral("20123456789"), 6, false};
  }
  void receptorDialog() {
    QFETCH(QList<int>, steps);
    QFETCH(QString, typed);
    QFETCH(ReceptorData, expected);
    OpenReceptor open;
    QVERIFY(open.dialog);
    QWidget &window = open.window;
    ReceptorDialog *dialog = open.dialog;
    FIND_CHILD(DialogShell, shell, &window, "receptorDialogShell");
    QCOMPARE(shell->titleLabel()->text(), QStringLiteral("Datos del cliente"));
    FIND_CHILD(SegmentedButton, kind, dialog, "docKindSegmentedButton");
    FIND_CHILD(TextField, number, dialog, "docNumberTextField");
    FIND_CHILD(QComboBox, condition, dialog, "ivaConditionComboBox");
    FIND_CHILD(QCheckBox, remember, dialog, "saveToProfileCheckBox");
    // The number field must take the focus by itself, so that a person can type at once.
    QTRY_VERIFY(number->lineEdit()->hasFocus());
    QCOMPARE(remember->isChecked(), true);
    QCOMPARE(remember->text(), QStringLiteral("Recordarlo para próximas facturas"));
    for (int step : steps) {
      switch (step) {
      case chooseDni:
        QTest::mouseClick(kind->segment(1), Qt::LeftButton);
        QCOMPARE(number->label(), QStringLiteral("DNI"));
        QVERIFY(!condition->isVisible());
        break;
      case chooseCuit:
        QTest::mouseClick(kind->segment(0), Qt::LeftButton);
        QCOMPARE(number->label(), QStringLiteral("CUIT"));
        QVERIFY(condition->isVisible());
        QCOMPARE(condition->currentText(), QStringLiteral("Responsable Inscripto"));
        break;
      case chooseResponsableInscripto:
        // Looked up by its text, so the step does not depend on the item's position in the list.
        condition->setCurrentIndex(condition->findText(QStringLiteral("Responsable Inscripto")));
        break;
      case untick:
        // Aims at the tick box near the left edge. The default point is the middle of the widget,
        // which can lie beyond the label, where a QCheckBox does not react.
        QTest::mouseClick(remember, Qt::LeftButton, {}, QPoint(4, remember->height() / 2));
        QVERIFY(!remember->isChecked());
        break;
      case typeNumber:
        QTest::keyClicks(number->lineEdit(), typed);
        break;
      }
    }
    // The number typed stays whatever the choice.
    QCOMPARE(number->text(), typed);
    click(window, QStringLiteral("issueInvoiceButton"));
    QTRY_VERIFY(open.asked->isDone());
    // The result is itself optional: empty means the dialog was dismissed, so it is checked before
    // being dereferenced below.
    QVERIFY(open.asked->value());
    QCOMPARE(*open.asked->value(), expected);
  }

  void receptorDialogLabelsFollowTheChoice() {
    OpenReceptor open;
    QVERIFY(open.dialog);
    QWidget &window = open.window;
    ReceptorDialog *dialog = open.dialog;
    auto &asked = *open.asked;
    FIND_CHILD(TextField, number, dialog, "docNumberTextField");
    FIND_CHILD(SegmentedButton, kind, dialog, "docKindSegmentedButton");
    FIND_CHILD(QComboBox, condition, dialog, "ivaConditionComboBox");
    QCOMPARE(number->label(), QStringLiteral("CUIT"));
    QCOMPARE(condition->currentText(), QStringLiteral("Monotributo"));
    QCOMPARE(condition->count(), 3);
    QCOMPARE(condition->itemText(1), QStringLiteral("Responsable Inscripto"));
    QCOMPARE(condition->itemText(2), QStringLiteral("IVA Exento"));
    // The item's data holds the code that is sent, so the text and its number have to stay paired:
    // "IVA Exento" goes with 4.
    QCOMPARE(condition->itemData(2).toInt(), 4);
    QTest::mouseClick(kind->segment(1), Qt::LeftButton);
    QCOMPARE(number->label(), QStringLiteral("DNI"));
    click(window, QStringLiteral("cancelButton"));
    QTRY_VERIFY(asked.isDone());
    QVERIFY(!asked.value());
  }

  void nothingButDashesKeepsTheDialogOpen() {
    OpenReceptor open;
    QVERIFY(open.dialog);
    QWidget &window = open.window;
    ReceptorDialog *dialog = open.dialog;
    auto &asked = *open.asked;
    // Dashes and spaces are dropped from the number, so this input leaves no digits at all.
    QTest::keyClicks(dialog->numberField()->lineEdit(), QStringLiteral("-- - -"));
    click(window, QStringLiteral("issueInvoiceButton"));
    // Lets events already queued run first; a dialog about to close would otherwise still look
    // open in the checks below.
    QCoreApplication::processEvents();
    QVERIFY(!asked.isDone());
    QVERIFY(dialog->isVisible());
    QVERIFY(!window.findChild<QLabel *>(QStringLiteral("dialogMessageLabel")));
    // Escape dismisses it with nothing.
    QTest::keyClick(dialog->numberField()->lineEdit(), Qt::Key_Escape);
    QTRY_VERIFY(asked.isDone());
    QVERIFY(!asked.value());
  }

  void flowOutcomes_data() {
    QTest::addColumn<bool>("withReceptor");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("message");
    const auto json = [](const QJsonObject &o) { return QJsonDocument(o).toJson(); };
    QTest::newRow("final consumer, authorized")
        << false << 200 << json(documentJson("authorized", QStringLiteral("B-0003-00000042")))
        << "Factura B-0003-00000042 ya emitida";
    // The number's place in the sentence stays empty and the spaces on both sides of it remain.
    QTest::newRow("authorized without a number label: two spaces")
        << false << 200 << json(documentJson("authorized", std::nullopt)) << "Factura  ya emitida";
    QTest::newRow("queued") << false << 200 << json(documentJson("queued", std::nullopt))
                            << "Factura encolada: se emite en unos segundos";
    // "pending" and "queued" lead to the same message; only "authorized" is told as already
    // issued.
    QTest::newRow("with CUIT, pending")
        << true << 200 << json(documentJson("pending", std::nullopt))
        << "Factura encolada: se emite en unos segundos";
    QTest::newRow("refused with a detail")
        << true << 422 << json(QJsonObject{{"detail", "El CUIT no es válido"}})
        << "El CUIT no es válido";
  }
  void flowOutcomes() {
    QFETCH(bool, withReceptor);
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(QString, message);
    Panel panel;
    // The answer is set up before the flow starts, so it is in place whenever the request comes.
    panel.fake.on("POST", paymentPath).reply(status, answer, "application/json");
    // The id is given raw here, while paymentPath holds its encoded form, so a request that
    // reaches the route also proves the encoding.
    PendingTask<bool> flow(runFlow(panel.screen, *panel.ref, QStringLiteral("p/7")));
    auto *choice = waitFor<DialogShell>(panel.window, QStringLiteral("invoiceChoiceDialog"));
    QVERIFY(choice);
    QCOMPARE(choice->titleLabel()->text(), QStringLiteral("Facturar este cobro"));
    FIND_CHILD(QLabel, question, choice, "dialogMessageLabel");
    QCOMPARE(question->text(), QStringLiteral("¿A nombre de quién sale la factura?"));
    if (withReceptor) {
      click(panel.window, QStringLiteral("withReceptorButton"));
      auto *dialog = waitFor<ReceptorDialog>(panel.window, QStringLiteral("receptorDialog"));
      QVERIFY(dialog);
      QTest::keyClicks(dialog->numberField()->lineEdit(), QStringLiteral("20-12345678-9"));
      click(panel.window, QStringLiteral("issueInvoiceButton"));
    } else {
      click(panel.window, QStringLiteral("finalConsumerButton"));
    }
    QTRY_VERIFY(flow.isDone());
    QTRY_COMPARE(panel.snack(), message);
    const QList<RecordedRequest> posts = panel.fake.requestsTo("POST", paymentPath);
    // Exactly one request, since each one asks for an invoice to be issued.
    QCOMPARE(posts.size(), 1);
    // The final consumer is sent as a single flag with no recipient fields. Otherwise the body is
    // the dialog's data: the typed 20-12345678-9 without dashes, with condition 6 and saving to
    // the profile left at their defaults.
    const QJsonObject expected =
        withReceptor ? ReceptorData{80, QStringLiteral("20123456789"), 6, true}.toJson()
                     : QJsonObject{{"consumidor_final", true}};
    QCOMPARE(posts.first().jsonObject(), expected);
  }

  // A refusal without a detail says its status; a 5xx may come after the service issued the
  // invoice, so it is told as maybe issued, never as a failure to try again.
  void failureWithoutDetailShowsItsStatus_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QString>("shown");
    const QString maybeIssued = QStringLiteral(
        "Puede que la factura se haya emitido: revisá Comprobantes antes de volver a intentarlo.");
    // For a 5xx the body makes no difference: an empty detail and plain text both give the same
    // warning.
    QTest::newRow("empty detail") << 500 << QByteArray(R"({"detail":""})")
                                  << QByteArray("application/json") << maybeIssued;
    QTest::newRow("not an object")
        << 502 << QByteArray("Bad gateway") << QByteArray("text/plain") << maybeIssued;
    // A detail that is a list cannot be shown as text, so the status takes its place. As a 4xx, it
    // is told as an error and not as maybe issued.
    QTest::newRow("detail not a text") << 400 << QByteArray(R"({"detail":["a"]})")
                                       << QByteArray("application/json") << "Error 400";
  }
  void failureWithoutDetailShowsItsStatus() {
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, contentType);
    QFETCH(QString, shown);
    Panel panel;
    panel.fake.on("POST", paymentPath).reply(status, answer, contentType);
    PendingTask<bool> flow(runFlow(panel.screen, *panel.ref, QStringLiteral("p/7")));
    click(panel.window, QStringLiteral("finalConsumerButton"));
    QTRY_VERIFY(flow.isDone());
    // Waits for some text first and compares it afterwards, so a wrong message is reported at once
    // instead of after a full wait.
    QTRY_VERIFY(!panel.snack().isEmpty());
    // In Spanish; the request's technical text stays in the log.
    QCOMPARE(panel.snack(), shown);
  }

  void cancellingSendsNothing_data() {
    QTest::addColumn<bool>("atReceptor");
    QTest::newRow("at the first question") << false;
    QTest::newRow("at the recipient") << true;
  }
  void cancellingSendsNothing() {
    QFETCH(bool, atReceptor);
    Panel panel;
    PendingTask<bool> flow(runFlow(panel.screen, *panel.ref, QStringLiteral("p/7")));
    if (atReceptor) {
      click(panel.window, QStringLiteral("withReceptorButton"));
      QVERIFY(waitFor<ReceptorDialog>(panel.window, QStringLiteral("receptorDialog")));
    }
    // Both dialogs call their button by this name, so one line covers both rows.
    click(panel.window, QStringLiteral("cancelButton"));
    QTRY_VERIFY(flow.isDone());
    QVERIFY(panel.fake.requests().isEmpty());
    // Cancelling is the person's own choice, so it ends without a message as well as without a
    // request.
    QCOMPARE(panel.snack(), QString());
  }

  void finalConsumerNeverAsksForTheRecipient() {
    Panel panel;
    panel.fake.on("POST", paymentPath).reply(200, documentJson("queued", std::nullopt));
    PendingTask<bool> flow(runFlow(panel.screen, *panel.ref, QStringLiteral("p/7")));
    click(panel.window, QStringLiteral("finalConsumerButton"));
    QTRY_VERIFY(flow.isDone());
    QVERIFY(!panel.window.findChild<ReceptorDialog *>());
  }

  void withoutAClubNothingHappens() {
    Panel panel(false);
    PendingTask<bool> flow(runFlow(panel.screen, *panel.ref, QStringLiteral("p/7")));
    // The flow has to end with no click at all: without a selected club it stops before the first
    // question.
    QTRY_VERIFY(flow.isDone());
    QVERIFY(!panel.window.findChild<DialogShell *>());
    QVERIFY(panel.fake.requests().isEmpty());
  }

  void aScreenGoneBeforeTheAnswerHearsNothing() {
    Panel panel;
    // The delay leaves time to hide the screen after the request has arrived and before its answer
    // does.
    panel.fake.on("POST", paymentPath)
        .reply(200, documentJson("authorized", QStringLiteral("A-1")))
        .after(std::chrono::milliseconds(300));
    PendingTask<bool> flow(runFlow(panel.screen, *panel.ref, QStringLiteral("p/7")));
    click(panel.window, QStringLiteral("finalConsumerButton"));
    // Makes sure the request is already out; hiding the screen earlier would test a different
    // case.
    QVERIFY(panel.fake.waitForRequests(1));
    // Hidden and not deleted, so the pointers held by the flow and the ref stay valid while it
    // finishes.
    panel.screen->hide();
    QTRY_VERIFY(flow.isDone());
    QCOMPARE(panel.snack(), QString());
    // An empty current text could still leave a message waiting its turn, so the queue is checked
    // too.
    QVERIFY(SnackBarHost::of(&panel.window)->pendingTexts().isEmpty());
  }
};

QTEST_MAIN(TestInvoicing)
#include "test_invoicing.moc"
