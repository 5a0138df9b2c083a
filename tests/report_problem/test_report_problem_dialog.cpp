/*
 * Opens the report dialog in a bare window and compares what the person sees with the requests
 * that reach a scripted local service. A provider container built for each test supplies the HTTP
 * client and the store, and some tests swap it for one that sends through a proxy or over the full
 * signed-in client. The dialog runs as a coroutine task, and the task being done is how a test
 * knows that it has closed. Answers are scripted before the press that needs them; a held one
 * waits for release(), which leaves time to look at the dialog while it is sending.
 */
#include "core/http/build_http_client.h"
#include "core/state/state.h"
#include "providers/auth_controller.h"
#include "providers/club_providers.h"
#include "providers/http_client_providers.h"
#include "providers/secure_store_provider.h"
#include "providers/selected_club_provider.h"
#include "providers/support_repository_provider.h"
#include "screens/shell/report_problem_dialog.h"
#include "support/fake_service.h"
#include "support/fault_proxy.h"
#include "support/find_child.h"
#include "support/in_memory_secure_storage.h"
#include "support/service_json.h"
#include "support/task_runner.h"
#include "support/test_waits.h"
#include "widgets/dialog_shell.h"
#include "widgets/material_button.h"
#include "widgets/snack_bar.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>

#include <memory>

namespace {

const QString reportPath = QStringLiteral("/api/support/report-problem");
const QString failedText =
    QStringLiteral("No pudimos enviar el reporte. Probá de nuevo en unos minutos.");
// Kept apart from failedText, which invites another try: this one is for a report that may have
// arrived, where the same text must not be sent twice.
const QString maybeSentText =
    QStringLiteral("Puede que el reporte ya nos haya llegado: no lo mandamos de nuevo. Si querés "
                   "agregar algo, cambiá la descripción.");
const QString thanksText =
    QStringLiteral("Recibimos tu reporte. ¡Gracias! Te contestamos por mail si hace falta.");

// The task ends when the dialog has closed. The bool says nothing about how it closed; it only
// gives PendingTask<bool> a result to hold.
QCoro::Task<bool> openDialog(QWidget *parent) {
  co_await showReportProblemDialog(parent);
  co_return true;
}

} // namespace

// The members depend on one another: the scope is built on the container, the container's clients
// talk to the service, and the dialog lives in the window. Whoever replaces one has to take down
// first what stands on it.
class TestReportProblemDialog : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<FakeService> fake_;
  // Shared with the store inside the container, so the test can put tokens in before a container
  // reads them and look afterwards at what is left. It outlives a swap of the container.
  std::shared_ptr<InMemorySecureStorage> storage_;
  std::unique_ptr<ProviderContainer> container_;
  std::unique_ptr<ProviderScope> scope_;
  std::unique_ptr<QWidget> window_;
  // The running dialog. open() puts a new task here, so a test can open the dialog a second time
  // once the first has closed.
  std::unique_ptr<PendingTask<bool>> dialog_;

  // Looked up anew on each call and searched at any depth, so it also finds a dialog opened on a
  // page inside the window. Null means that no dialog is there, which the tests use as proof that
  // it closed.
  DialogShell *shell() const {
    return window_->findChild<DialogShell *>(QStringLiteral("reportProblemDialog"));
  }
  // Null without a dialog. The accessors below are used without a check, so call them only while
  // the dialog is open.
  template <class T> T *child(const char *name) const {
    return shell() ? shell()->findChild<T *>(QString::fromLatin1(name)) : nullptr;
  }
  QPlainTextEdit *textEdit() const { return child<QPlainTextEdit>("problemTextEdit"); }
  MaterialButton *sendButton() const { return child<MaterialButton>("sendButton"); }
  QLabel *errorLabel() const { return child<QLabel>("problemErrorLabel"); }
  // Without a host the text is empty as well, so comparing with QString() reads as "nothing was
  // announced" in both cases.
  QString snackBarText() const {
    const SnackBarHost *host = SnackBarHost::of(window_.get(), false);
    return host ? host->currentText() : QString();
  }
  void open() {
    dialog_ = std::make_unique<PendingTask<bool>>(openDialog(window_.get()));
    QTRY_VERIFY(shell() && shell()->isVisible());
  }
  // The shell reaches beyond the dialog's visible card, so a point by its corner counts as outside
  // it.
  void clickOutside() { QTest::mouseClick(shell(), Qt::LeftButton, {}, QPoint(4, 4)); }

  // The panel's own signed-in client, with its token refresh, over a session restored from the
  // store; the refresh token is refused, so a 401 ends the session.
  void signInOnTheOrdinaryClient() {
    // The scope goes before the container it was built on. The tokens are then stored before the
    // new container exists, because the session is restored from them.
    scope_.reset();
    container_.reset();
    storage_->values.insert(QStringLiteral("club_auth_token"), QStringLiteral("token-7"));
    storage_->values.insert(QStringLiteral("club_refresh_token"), QStringLiteral("ref-7"));
    fake_->on(QStringLiteral("GET"), QStringLiteral("/api/auth/me"))
        .reply(200,
               QJsonObject{{QStringLiteral("id"), QStringLiteral("u-1")},
                           {QStringLiteral("created_at"), QStringLiteral("2025-03-01T12:00:00Z")}});
    fake_->on(QStringLiteral("GET"), QStringLiteral("/api/auth/me/club-roles"))
        .reply(200, QJsonArray{});
    fake_->on(QStringLiteral("POST"), QStringLiteral("/api/auth/refresh"))
        .reply(401, QJsonObject{});
    const QString address = fake_->url(QStringLiteral("/api"));
    // Unlike init(), this leaves the HTTP client's provider alone and replaces only the addresses,
    // so the real client with its refresh is what runs.
    container_ = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
        secureStoreProvider.overrideWithValue(std::make_shared<SecureStore>(storage_)),
        authedApiBaseUrlProvider.overrideWithValue(address),
        unauthedApiBaseUrlProvider.overrideWithValue(address),
    });
    scope_ = std::make_unique<ProviderScope>(*container_);
    // Runs the restore to its end, so the session is there before a test sends anything.
    QVERIFY(runTask(container_->future(authControllerProvider)).isSignedIn());
    // The requests of the restore are dropped, and the counts in the tests start from the dialog's
    // own.
    fake_->clearRequests();
  }

private slots:
  void init() {
    fake_ = std::make_unique<FakeService>();
    storage_ = std::make_shared<InMemorySecureStorage>();
    // The store is empty here and no sign-in takes place; the token is given straight to the
    // client instead. That is enough for tests in which the session does not matter.
    container_ = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
        secureStoreProvider.overrideWithValue(std::make_shared<SecureStore>(storage_)),
        // A new client on every build, as a change of the session gives.
        authedHttpClientProvider.overrideWith([this](Ref &) {
          return buildHttpClient(fake_->url(QStringLiteral("/api")), QStringLiteral("token-7"));
        }),
    });
    scope_ = std::make_unique<ProviderScope>(*container_);
    window_ = std::make_unique<QWidget>();
    window_->resize(1000, 700);
    window_->show();
    // Focus, visibility and mouse checks need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }
  void cleanup() {
    // The window goes first and takes a dialog still open with it, while the container that dialog
    // uses is alive. The task follows, then the scope before its container, and the service last,
    // since the clients hold its address.
    window_.reset();
    dialog_.reset();
    scope_.reset();
    container_.reset();
    fake_.reset();
  }

  void showsItsContent() {
    open();
    QCOMPARE(shell()->titleLabel()->text(), QStringLiteral("Reportar un problema"));
    QCOMPARE(textEdit()->placeholderText(), QStringLiteral("Describí el problema…"));
    FIND_CHILD(QLabel, problemCounterLabel, shell(), "problemCounterLabel");
    QCOMPARE(problemCounterLabel->text(), QStringLiteral("0/4000"));
    QVERIFY(errorLabel()->isHidden());
    QVERIFY(textEdit()->hasFocus());
    // Enter starts a new line instead of sending.
    QTest::keyClicks(textEdit(), QStringLiteral("uno"));
    QTest::keyClick(textEdit(), Qt::Key_Return);
    QTest::keyClicks(textEdit(), QStringLiteral("dos"));
    QCOMPARE(textEdit()->toPlainText(), QStringLiteral("uno\ndos"));
    // Neither opening the dialog nor typing in it may send anything.
    QVERIFY(fake_->requests().isEmpty());
  }

  void growsFromFourToEightLines() {
    open();
    // The height of the empty field is its least, four lines, and the measure for what follows.
    const int fourLines = textEdit()->height();
    textEdit()->setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6"));
    // The new height may arrive only after the layout has run, so it is waited for.
    QTRY_VERIFY(textEdit()->height() > fourLines);
    textEdit()->setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8"));
    QTRY_VERIFY(textEdit()->height() > fourLines);
    // Eight lines fit without scrolling; the ninth makes the field scroll instead of growing.
    QCOMPARE(textEdit()->verticalScrollBar()->maximum(), 0);
    const int eightLines = textEdit()->height();
    textEdit()->setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9"));
    QCOMPARE(textEdit()->height(), eightLines);
    QTRY_VERIFY(textEdit()->verticalScrollBar()->maximum() > 0);
    // The dialog grows with its content: in a window this tall nothing of it has to scroll.
    FIND_CHILD(QScrollArea, scroll, shell(), "reportProblemScrollArea");
    QTRY_COMPARE(scroll->verticalScrollBar()->maximum(), 0);
    // The viewport has to be at least as high as the content asks for, so a content squeezed to
    // fit would not pass.
    QVERIFY(scroll->viewport()->height() >= scroll->widget()->sizeHint().height());
  }

  void blankTextIsRefused_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    // Tabs and line breaks count as blank too, not just spaces.
    QTest::newRow("spaces and line breaks") << QStringLiteral("   \n\n \t \n ");
  }
  void blankTextIsRefused() {
    QFETCH(QString, text);
    open();
    textEdit()->setPlainText(text);
    QTest::mouseClick(sendButton(), Qt::LeftButton);
    // Checked right after the click with no wait: the refusal is decided in the dialog and needs
    // no answer from the service.
    QVERIFY(errorLabel()->isVisible());
    QCOMPARE(errorLabel()->text(), QStringLiteral("Escribí una descripción del problema."));
    QVERIFY(shell()->isVisible());
    QVERIFY(sendButton()->isEnabled());
    QVERIFY(fake_->requests().isEmpty());
  }

  void sendsTheReport_data() {
    QTest::addColumn<QString>("club");
    QTest::addColumn<bool>("withClubId");
    // Only a club whose record has loaded puts its id in the report. While it loads, or after it
    // failed, the report still goes out, just without "club_id".
    QTest::newRow("no club selected") << QStringLiteral("none") << false;
    QTest::newRow("club loaded") << QStringLiteral("loaded") << true;
    QTest::newRow("club still loading") << QStringLiteral("loading") << false;
    QTest::newRow("club failed to load") << QStringLiteral("failed") << false;
  }
  void sendsTheReport() {
    QFETCH(QString, club);
    QFETCH(bool, withClubId);
    const QString clubPath = QStringLiteral("/api/clubs/c-7");
    if (club == QLatin1String("loaded")) {
      fake_->on(QStringLiteral("GET"), clubPath)
          .reply(200, clubJson({{QStringLiteral("id"), QStringLiteral("c-7")}}));
    } else if (club == QLatin1String("loading")) {
      // The club's answer must stay away for the whole test, so that the record is still loading
      // when the report is sent.
      fake_->on(QStringLiteral("GET"), clubPath).stall();
    } else if (club == QLatin1String("failed")) {
      fake_->on(QStringLiteral("GET"), clubPath).reply(500, QJsonObject{});
    }
    if (club != QLatin1String("none")) {
      runTask(container_->notifier(selectedClubIdProvider).select(QStringLiteral("c-7")));
    }
    // The shell watches the club's record all along.
    auto watch = container_->listen(clubDetailProvider, [](const auto &) {});
    // A record kept loading never leaves that state, so there the arrival of its request is what
    // is waited for. In the other cases the state itself has to settle first, or the report could
    // go out too early.
    QTRY_VERIFY(club == QLatin1String("loading")
                    ? fake_->requestsTo(QStringLiteral("GET"), clubPath).size() == 1
                    : !container_->read(clubDetailProvider).isLoading());
    fake_->on(QStringLiteral("POST"), reportPath)
        .reply(200, QJsonObject{{QStringLiteral("ok"), true}});

    open();
    // Blank space at both ends is trimmed, while the line break inside the text stays, as the
    // expected message shows.
    textEdit()->setPlainText(QStringLiteral("\n\n  La cancha 2 no aparece\nen la agenda  \n\n"));
    QTest::mouseClick(sendButton(), Qt::LeftButton);
    QTRY_VERIFY(dialog_->isDone());
    QVERIFY(!shell());
    QCOMPARE(snackBarText(), thanksText);

    const QList<RecordedRequest> sent = fake_->requestsTo(QStringLiteral("POST"), reportPath);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().header(QStringLiteral("Authorization")),
             QStringLiteral("Bearer token-7"));
    QJsonObject expected{
        {QStringLiteral("message"), QStringLiteral("La cancha 2 no aparece\nen la agenda")},
        {QStringLiteral("source"), QStringLiteral("club")}};
    if (withClubId) {
      expected.insert(QStringLiteral("club_id"), QStringLiteral("c-7"));
    }
    // Compares the whole body, so an additional field, such as a null "club_id", would fail as
    // well.
    QCOMPARE(sent.first().jsonObject(), expected);
  }

  // A report whose answer is lost after the service took it may be there: a second press sends
  // nothing, and sends again only a description the person changed.
  void aReportWhoseAnswerWasLostIsSentOnce_data() { lostAnswerRows(); }
  void aReportWhoseAnswerWasLostIsSentOnce() {
    QFETCH(QByteArray, answer);
    // The proxy stands between the client and the service. The service still records what reached
    // it, so the test can tell a report that arrived from one that was only answered.
    FaultProxy proxy(fake_->port());
    QVERIFY(proxy.listenOnLoopback());
    // init() built this scope on the container that is about to be replaced, so it has to go
    // first.
    scope_.reset();
    const QString throughProxy = proxy.rootUrl() + QStringLiteral("/api");
    container_ = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
        secureStoreProvider.overrideWithValue(std::make_shared<SecureStore>(storage_)),
        authedHttpClientProvider.overrideWith([throughProxy](Ref &) {
          return buildHttpClient(throughProxy, QStringLiteral("token-7"));
        }),
    });
    scope_ = std::make_unique<ProviderScope>(*container_);
    fake_->on(QStringLiteral("POST"), reportPath).reply(201, QJsonObject{});
    // The service takes the report and answers 201, but the client receives the bytes of the data
    // row instead.
    proxy.loseAnswer("POST", reportPath, answer);

    open();
    textEdit()->setPlainText(QStringLiteral("No imprime la comandera"));
    QTest::mouseClick(sendButton(), Qt::LeftButton);
    // Some rows still carry a status line of success, and for those the dialog closes as usual;
    // the rest of the test is for answers with no such line.
    if (answer.startsWith("HTTP/1.1 200")) {
      // A success says the report arrived, whatever its body: nothing of it is read.
      QTRY_VERIFY(dialog_->isDone());
      QCOMPARE(snackBarText(), thanksText);
      QCOMPARE(fake_->requestsTo(QStringLiteral("POST"), reportPath).size(), 1);
      return;
    }
    QTRY_VERIFY(!sendButton()->isBusy());
    QCOMPARE(proxy.cutCount(), 1);
    QCOMPARE(errorLabel()->text(), maybeSentText);
    // The same text again. Sending would make the button busy at once, so the check right after
    // the click, together with the unchanged count, shows that nothing left.
    QTest::mouseClick(sendButton(), Qt::LeftButton);
    QVERIFY(!sendButton()->isBusy());
    QCOMPARE(fake_->requestsTo(QStringLiteral("POST"), reportPath).size(), 1);
    QVERIFY(shell());

    // The changed text is what allows sending again. This time the answer gets through, and the
    // service has two reports in all.
    textEdit()->setPlainText(QStringLiteral("No imprime la comandera de la barra"));
    QTest::mouseClick(sendButton(), Qt::LeftButton);
    QTRY_VERIFY(dialog_->isDone());
    QCOMPARE(snackBarText(), thanksText);
    QCOMPARE(fake_->requestsTo(QStringLiteral("POST"), reportPath).size(), 2);
  }

  void stopsAtFourThousandCharacters() {
    open();
    QTest::keyClicks(textEdit(), QStringLiteral("ab"));
    // Pasted text is cut and not refused: after "ab" there is room for 3998 of the 4100
    // characters, which makes 4000.
    textEdit()->insertPlainText(QString(4100, QLatin1Char('x')));
    QCOMPARE(textEdit()->toPlainText().size(), 4000);
    QVERIFY(textEdit()->toPlainText().startsWith(QLatin1String("abx")));
    FIND_CHILD(QLabel, problemCounterLabel, shell(), "problemCounterLabel");
    QCOMPARE(problemCounterLabel->text(), QStringLiteral("4000/4000"));
    // At the limit a typed key changes nothing, wherever the cursor is.
    QTest::keyClick(textEdit(), Qt::Key_Home, Qt::ControlModifier);
    // Typed at the very start, where a limit that cut the end of the text would also keep 4000
    // characters but let the "z" in. The beginning is checked for that reason.
    QTest::keyClicks(textEdit(), QStringLiteral("z"));
    QCOMPARE(textEdit()->toPlainText().size(), 4000);
    QVERIFY(textEdit()->toPlainText().startsWith(QLatin1String("abx")));
    // A character made of two code units is never cut in half.
    textEdit()->setPlainText(QString(3999, QLatin1Char('y')));
    textEdit()->moveCursor(QTextCursor::End);
    // The emoji takes two UTF-16 units, and 3999 and 2 make 4001. A cut at 4000 would leave half a
    // character at the end, so a shorter text is accepted here as well.
    textEdit()->insertPlainText(QStringLiteral("😀"));
    const QString kept = textEdit()->toPlainText();
    QVERIFY(kept.size() <= 4000);
    QVERIFY(!kept.back().isHighSurrogate());
  }

  void failureShowsUnderTheFieldAndRetryClearsIt_data() {
    QTest::addColumn<int>("status");
    QTest::newRow("refused") << 400;
    QTest::newRow("forbidden with detail") << 403;
    QTest::newRow("unauthorized, the session lost") << 401;
  }
  void failureShowsUnderTheFieldAndRetryClearsIt() {
    QFETCH(int, status);
    if (status == 401) {
      // Comes before the report's answers are scripted and before the dialog opens, because it
      // replaces the container and clears the requests.
      signInOnTheOrdinaryClient();
    }
    fake_->on(QStringLiteral("POST"), reportPath)
        .reply(status, QJsonObject{{QStringLiteral("detail"), QStringLiteral("No permitido")}});
    // The second answer for the same path: the first press gets the failure above, and the retry
    // gets this one, held back until release().
    fake_->on(QStringLiteral("POST"), reportPath).reply(200, QJsonObject{}).hold();
    open();
    textEdit()->setPlainText(QStringLiteral("No imprime la comandera"));
    QTest::mouseClick(sendButton(), Qt::LeftButton);
    // Read straight after the click, before any answer can be handled: the button is busy, and the
    // text and "Cancelar" are locked while the report is on its way.
    QVERIFY(sendButton()->isBusy());
    FIND_CHILD(MaterialButton, cancelButton, shell(), "cancelButton");
    QVERIFY(!cancelButton->isEnabled());
    QVERIFY(!textEdit()->isEnabled());

    QTRY_VERIFY(errorLabel()->isVisible());
    // The "detail" sent by the service is not shown; each of these statuses gives the same text.
    QCOMPARE(errorLabel()->text(), failedText);
    QCOMPARE(errorLabel()->textFormat(), Qt::PlainText);
    QVERIFY(!sendButton()->isBusy());
    QVERIFY(textEdit()->isEnabled());
    // A failure leaves the description in the field, so that a retry needs no retyping.
    QCOMPARE(textEdit()->toPlainText(), QStringLiteral("No imprime la comandera"));
    QCOMPARE(snackBarText(), QString());
    if (status == 401) {
      // The refresh was refused: the session ended and its tokens went.
      QCOMPARE(
          fake_->requestsTo(QStringLiteral("POST"), QStringLiteral("/api/auth/refresh")).size(), 1);
      QCOMPARE(fake_->requestsTo(QStringLiteral("POST"), reportPath)
                   .first()
                   .header(QStringLiteral("Authorization")),
               QStringLiteral("Bearer token-7"));
      QVERIFY(!container_->read(authControllerProvider).requireValue().isSignedIn());
      QVERIFY(storage_->values.isEmpty());
      // Without a session nothing more leaves: a second try fails at once, unsent.
      QTest::mouseClick(sendButton(), Qt::LeftButton);
      QTRY_VERIFY(errorLabel()->isVisible());
      QCOMPARE(fake_->requestsTo(QStringLiteral("POST"), reportPath).size(), 1);
      // With the session gone there is no retry that could succeed, so the held answer is not used
      // in this row.
      return;
    }

    QTest::mouseClick(sendButton(), Qt::LeftButton);
    // The old error goes at the press and not when the answer comes, so it does not stand beside a
    // report being sent.
    QVERIFY(errorLabel()->isHidden());
    QVERIFY(sendButton()->isBusy());
    // Wait until the service holds the request; a release() before that would have nothing to let
    // go.
    QTRY_COMPARE(fake_->heldCount(), 1);
    fake_->release();
    QTRY_VERIFY(dialog_->isDone());
    QCOMPARE(snackBarText(), thanksText);
    QCOMPARE(fake_->requestsTo(QStringLiteral("POST"), reportPath).size(), 2);
  }

  void cancelClosesWithoutSending_data() {
    QTest::addColumn<bool>("outside");
    QTest::newRow("Cancelar") << false;
    QTest::newRow("tap outside") << true;
  }
  void cancelClosesWithoutSending() {
    QFETCH(bool, outside);
    open();
    textEdit()->setPlainText(QStringLiteral("Algo"));
    // Both ways out must end alike: the task done, no request sent and nothing announced, even
    // with text in the field.
    if (outside) {
      clickOutside();
    } else {
      FIND_CHILD(MaterialButton, cancelButton, shell(), "cancelButton");
      QTest::mouseClick(cancelButton, Qt::LeftButton);
    }
    QTRY_VERIFY(dialog_->isDone());
    QVERIFY(fake_->requests().isEmpty());
    QCOMPARE(snackBarText(), QString());
  }

  void closedWhileSendingShowsNothing_data() {
    QTest::addColumn<int>("status");
    QTest::newRow("answer arrives") << 200;
    QTest::newRow("failure arrives") << 500;
  }
  void closedWhileSendingShowsNothing() {
    QFETCH(int, status);
    // Held in both rows, so that the dialog is certainly closed before the answer comes.
    fake_->on(QStringLiteral("POST"), reportPath).reply(status, QJsonObject{}).hold();
    open();
    textEdit()->setPlainText(QStringLiteral("Se cuelga la agenda"));
    // A weak pointer, because a shared one would itself keep the client alive and the check for
    // its end below could never pass.
    const std::weak_ptr<HttpClient> sending = container_->read(authedHttpClientProvider);
    QTest::mouseClick(sendButton(), Qt::LeftButton);
    // A click outside closes the dialog even during sending; the report goes on without it.
    clickOutside();
    QTRY_VERIFY(dialog_->isDone());
    QTRY_COMPARE(fake_->heldCount(), 1);
    // The session changes while the report is on its way: the client that carries it is
    // replaced, and still finishes it.
    container_->invalidate(authedHttpClientProvider);
    // The old client is still alive at this point, held by the request it carries, and the
    // container already hands out another one.
    QVERIFY(container_->read(authedHttpClientProvider) != sending.lock());
    // The support repository follows the new client once it is read again.
    container_->read(supportRepositoryProvider);
    fake_->release();
    QTRY_COMPARE(fake_->requestsTo(QStringLiteral("POST"), reportPath).size(), 1);
    QCOMPARE(fake_->lastRequest().jsonObject().value(QStringLiteral("message")).toString(),
             QStringLiteral("Se cuelga la agenda"));
    // Once the report is finished nothing holds the replaced client any more, so it is destroyed.
    QTRY_VERIFY(sending.expired());
    // Neither thanks nor an error: the person closed the dialog, and the result of the report is
    // not announced afterwards.
    QCOMPARE(snackBarText(), QString());
    QVERIFY(!shell());
  }

  void aDescriptionOutlivesTheLostSessionForTheSameAccount_data() {
    QTest::addColumn<QString>("nextUser");
    QTest::addColumn<QString>("found");
    // The session that is lost belongs to "u-1", so this account finds its text again, while "u-2"
    // must get an empty field and not what someone else wrote.
    QTest::newRow("the same account")
        << QStringLiteral("u-1") << QStringLiteral("La caja no cierra el turno");
    QTest::newRow("another account") << QStringLiteral("u-2") << QString();
  }
  void aDescriptionOutlivesTheLostSessionForTheSameAccount() {
    QFETCH(QString, nextUser);
    QFETCH(QString, found);
    signInOnTheOrdinaryClient();
    // The dialog belongs to a page, as in the shell: the router hides it when the session goes.
    auto *page = new QWidget(window_.get());
    page->setGeometry(window_->rect());
    page->show();
    // The 401 makes the client try its refresh, which signInOnTheOrdinaryClient() scripted to be
    // refused, and that is what ends the session.
    fake_->on(QStringLiteral("POST"), reportPath).reply(401, QJsonObject{});
    dialog_ = std::make_unique<PendingTask<bool>>(openDialog(page));
    QTRY_VERIFY(shell() && shell()->isVisible());
    textEdit()->setPlainText(QStringLiteral("La caja no cierra el turno"));
    QTest::mouseClick(sendButton(), Qt::LeftButton);
    QTRY_VERIFY(!container_->read(authControllerProvider).requireValue().isSignedIn());
    // Does the router's part by hand, and only after the session has ended. Hiding the page closes
    // the dialog, which finishes its task.
    page->hide();
    QTRY_VERIFY(dialog_->isDone());

    fake_->on(QStringLiteral("POST"), QStringLiteral("/api/auth/club-login"))
        .reply(200, QJsonObject{{QStringLiteral("access_token"), QStringLiteral("token-8")},
                                {QStringLiteral("token_type"), QStringLiteral("bearer")}});
    // Scripted anew before the login, because the id in this answer decides which account the new
    // session belongs to.
    fake_->on(QStringLiteral("GET"), QStringLiteral("/api/auth/me"))
        .reply(200,
               QJsonObject{{QStringLiteral("id"), nextUser},
                           {QStringLiteral("created_at"), QStringLiteral("2025-03-01T12:00:00Z")}});
    runTask(container_->call(authControllerProvider, &AuthController::loginWithClubCredentials,
                             QStringLiteral("Club Norte"), QStringLiteral("clave")));
    QVERIFY(container_->read(authControllerProvider).requireValue().isSignedIn());
    // This dialog opens on the window and not on the old page, so the text it finds does not
    // depend on the page where it was written.
    open();
    QCOMPARE(textEdit()->toPlainText(), found);
  }
};

QTEST_MAIN(TestReportProblemDialog)
#include "test_report_problem_dialog.moc"
