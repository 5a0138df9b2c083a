// A WhatsApp conversation on the real panel against the stand-in's demo club: its bubbles, the
// reply, the changes of hands and the archive, and its quiet reads every 8 seconds.
#include "core/router/router.h"
#include "core/ui/single_shot_timer.h"
#include "screens/settings/conversation_bubble_delegate.h"
#include "screens/settings/conversation_composer.h"
#include "screens/settings/conversation_control_bar.h"
#include "screens/settings/conversation_list.h"
#include "screens/settings/conversation_message_list.h"
#include "screens/settings/settings_routes.h"
#include "screens/settings/status_chip.h"
#include "screens/settings/whatsapp_conversation_detail_screen.h"
#include "screens/settings/whatsapp_conversations_screen.h"
#include "support/demo_standin.h"
#include "support/fault_proxy.h"
#include "support/opened_screen.h"
#include "support/test_waits.h"
#include "widgets/app_bar.h"
#include "widgets/async_content.h"
#include "widgets/confirm_destructive.h"
#include "widgets/kit_list_model.h"
#include "widgets/material_button.h"
#include "widgets/multi_line_field.h"
#include "widgets/snack_bar.h"

#include <QJsonArray>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>

namespace {

const QString conversations = QStringLiteral("/api/clubs/club-demo/whatsapp/conversations");
// Lucía's chat is the assistant's; Martín's is taken over by the club.
const QString botChat = QStringLiteral("club-demo-wa-1");
const QString takenChat = QStringLiteral("club-demo-wa-2");

// With no second argument this is the conversation's own path. With one it is a call below it, so
// pathOf(takenChat, "reply") ends in "/conversations/club-demo-wa-2/reply".
QString pathOf(const QString &id, const QString &what = QString()) {
  return conversations + u'/' + id + (what.isEmpty() ? QString() : u'/' + what);
}

// A text still queued behind another snack counts too, so a test need not wait for earlier snacks
// to leave. True therefore means the page has said it, not that it is on screen at this moment.
bool snackShows(QWidget *window, const QString &text) {
  const SnackBarHost *host = SnackBarHost::of(window);
  return host->currentText() == text || host->pendingTexts().contains(text);
}

} // namespace

class TestConversationDetailScreen : public QObject {
  Q_OBJECT

  DemoStandin standin_;

  // The conversation's page once its first load is shown.
  static WhatsappConversationDetailScreen *loaded(OpenedScreen &panel) {
    // Each failure ends in a null pointer instead of an assertion here, because a QVERIFY can't be
    // used in a function that returns a value. The callers check the pointer themselves.
    if (!panel) {
      return nullptr;
    }
    auto *screen = panel.screenAs<WhatsappConversationDetailScreen>();
    // The end of loading is awaited, not its success: a first load that failed also gets past this
    // line, and aFailedFirstLoadLeavesAnEmptyPage depends on that.
    if (!screen || !waitUntil([&] { return !screen->isLoading(); })) {
      return nullptr;
    }
    // Callers compare widgets right after this returns, many without waiting, so what the load
    // changed has to be drawn by now.
    screen->flushRender();
    return screen;
  }

  // Types after whatever the field already holds and presses the button, without waiting for the
  // answer. Tests that need the reply finished wait for isSending() to turn false. A QVERIFY that
  // fails in here leaves only this helper, and the calling test runs on.
  static void reply(WhatsappConversationDetailScreen *screen, const QString &text) {
    MaterialButton *send = screen->composer()->sendButton();
    // The button shows a reply on its way until the page has drawn its answer.
    QVERIFY(waitUntil([&] { return send->isEnabled(); }));
    QTest::keyClicks(screen->composer()->field()->edit(), text);
    QTest::mouseClick(send, Qt::LeftButton);
  }

  // The next read of Martín's messages also brings one the customer has just written.
  void customerWrites(const QString &id, const QString &content) {
    // This read goes straight to the service and comes before the answer below is set, so it does
    // not use up that single answer.
    const StandinReply shown = standin_.send("GET", pathOf(takenChat, QStringLiteral("messages")));
    QJsonArray withNew = shown.json().toArray();
    withNew.append(QJsonObject{{"id", id},
                               {"direction", "in"},
                               {"content", content},
                               {"created_at", "2025-03-01T12:00:00Z"}});
    // Despite its name, fail() also serves a chosen success: here a 200 holding the real messages
    // plus the new one, for one GET only. The new message is never stored in the service, so the
    // test must have the page read exactly once to see it.
    QVERIFY(standin_->fail(pathOf(takenChat, QStringLiteral("messages")), 200, withNew,
                           QStringLiteral("GET"), 1));
  }

private slots:
  // Runs before every test and every data row, so chats taken over, released or archived by one of
  // them are back to the demo's state for the next.
  void init() { QVERIFY(standin_.start()); }
  void cleanup() {
    // An answer set for the confirmation in one test must not be left to answer a question asked
    // in the next.
    confirm_destructive_seam::reset();
    standin_.stop();
  }

  // The last two columns tell whether the reply field and the archive button show. The assistant's
  // chat has no field yet can be archived, the taken one has both, and the archived one has
  // neither. Without a name, the title is the customer's number.
  void aConversationShowsItsStatus_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("chip");
    QTest::addColumn<QString>("band");
    QTest::addColumn<bool>("replies");
    QTest::addColumn<bool>("archive");
    QTest::newRow("the assistant's")
        << botChat << "Lucía Gómez"
        << "Bot activo"
        << "El bot está respondiendo este chat automáticamente. Tomá el control para "
           "responder vos."
        << false << true;
    QTest::newRow("taken over")
        << takenChat << "Martín Ruiz"
        << "En pausa"
        << "Tomaste el control de este chat. El bot está en pausa y vos respondés a mano." << true
        << true;
    QTest::newRow("archived, without a name")
        << "club-demo-wa-3"
        << "5492215550103"
        << "Cerrada"
        << "Esta conversación está cerrada." << false << false;
  }
  void aConversationShowsItsStatus() {
    QFETCH(QString, id);
    QFETCH(QString, title);
    QFETCH(QString, chip);
    QFETCH(QString, band);
    QFETCH(bool, replies);
    QFETCH(bool, archive);
    OpenedScreen panel = openScreen(*standin_, routes::whatsappConversation(id));
    WhatsappConversationDetailScreen *screen = loaded(panel);
    QVERIFY(screen);
    // The title is awaited, and the comparisons after it are made at once.
    QTRY_COMPARE(screen->appBar()->title(), title);
    QCOMPARE(screen->statusChip()->text(), chip);
    QVERIFY(screen->statusChip()->isVisible());
    QCOMPARE(screen->controlBar()->textLabel()->text(), band);
    QCOMPARE(screen->archiveButton()->isVisible(), archive);
    QCOMPARE(screen->composer()->field()->isVisible(), replies);
    // The composer and its field are separate checks: on the assistant's chat the composer stays,
    // with the field hidden, and only the closed chat loses the whole composer.
    QCOMPARE(screen->composer()->isVisible(), id != u"club-demo-wa-3");
    // The messages in the service's order, shown from their end.
    QVERIFY(screen->messageList()->rows()->rowCount() >= 2);
    // Each message has one row. The lower bound above keeps this from passing with zero rows
    // against zero messages.
    QCOMPARE(screen->messageList()->rows()->rowCount(), screen->messages().size());
    QTRY_VERIFY(screen->messageList()->isAtEnd());
  }

  // No call reads one conversation: one the club's list does not hold still shows its
  // messages, and only the way to take it over.
  void anUnlistedConversationShowsOnlyItsMessages() {
    // The chat really is in the club's hands before the page opens. The page still offers to take
    // it over, because the list is where it would have learned the status, and that list is empty
    // here.
    const StandinReply sent = standin_.send("POST", pathOf(botChat, QStringLiteral("takeover")));
    QCOMPARE(sent.status, 200);
    QVERIFY(standin_->fail(conversations, 200, QJsonArray(), QStringLiteral("GET")));
    OpenedScreen panel = openScreen(*standin_, routes::whatsappConversation(botChat));
    WhatsappConversationDetailScreen *screen = loaded(panel);
    QVERIFY(screen);
    // The name comes from the list too, so without an entry the bar falls back to this general
    // title.
    QCOMPARE(screen->appBar()->title(), QStringLiteral("Conversación"));
    QVERIFY(!screen->statusChip()->isVisible());
    QVERIFY(!screen->controlBar()->isVisible());
    QVERIFY(!screen->archiveButton()->isVisible());
    QVERIFY(screen->composer()->takeOverButton()->isVisible());
    QCOMPARE(screen->messages().size(), 2);
  }

  // Going back must return to the same list page and make it read again, since the conversation
  // may have changed while it was open.
  void theListIsReadAgainBackFromAConversation() {
    OpenedScreen panel = openScreen(*standin_, routes::whatsappConversations());
    QVERIFY(panel);
    auto *list = waitForLoadedPage<WhatsappConversationsScreen>(*panel);
    QVERIFY(list);
    QTRY_VERIFY(!list->conversations().isEmpty());
    // Opened with a click on its row, as a person does.
    QModelIndex row;
    // A row can be in the model before the view has laid it out, and its rectangle is then empty.
    // A click at the centre of an empty rectangle would miss the row, so both conditions are
    // awaited.
    QVERIFY(waitUntil([&] {
      row = list->list()->rows()->indexOf(ConversationList::keyOf(takenChat));
      return row.isValid() && list->list()->visualRect(row).height() > 0;
    }));
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(list->list()->viewport(), Qt::LeftButton, {},
                      list->list()->visualRect(row).center());
    QVERIFY(panel.waitAt(routes::whatsappConversation(takenChat)));
    auto *screen = loaded(panel);
    QVERIFY(screen);
    // Opening the conversation reads the list as well. The count is taken once that page has
    // loaded, so that only a read made after going back can raise it.
    const int reads = countOf(*standin_, QStringLiteral("GET"), conversations);
    // Half a second keeps the read going long enough for the loading state to be seen by a check
    // that looks only at intervals. It is set after the conversation has loaded, so that the
    // page's own list read does not use it up.
    QVERIFY(standin_->delay(conversations, 500, QStringLiteral("GET"), 1));
    QTest::mouseClick(screen->appBar()->leading(), Qt::LeftButton);
    QVERIFY(panel.waitAt(routes::whatsappConversations()));
    // The pointer is compared, not just the route: it is the page opened at the start, uncovered
    // again, and not a new one that would read on opening anyway.
    QCOMPARE(panel.topPage(), list);
    // Read again with its ring.
    QTRY_VERIFY(list->isLoading());
    QTRY_VERIFY(!list->isLoading());
    QVERIFY(countOf(*standin_, QStringLiteral("GET"), conversations) > reads);
  }

  void aTickIsSkippedWhileAReplyIsOnItsWay() {
    // Declared before the panel, so the fake timers are in place when the page is built and, as
    // locals are destroyed in reverse order, outlive it. Ticks then come only from advance().
    FakeTimers timers;
    OpenedScreen panel = openScreen(*standin_, routes::whatsappConversation(takenChat));
    WhatsappConversationDetailScreen *screen = loaded(panel);
    QVERIFY(screen);
    // The signal's first argument tells whether the tick read the conversation: false for one that
    // was skipped.
    QSignalSpy ticks(screen, &WhatsappConversationDetailScreen::ticked);
    QVERIFY(standin_->clearRequests());
    // Keeps the reply on its way for a second and a half, in which the test moves the fake time on
    // by a whole interval.
    QVERIFY(standin_->delay(pathOf(takenChat, QStringLiteral("reply")), 1500,
                            QStringLiteral("POST"), 1));
    reply(screen, QStringLiteral("Ya lo vemos"));
    QTRY_VERIFY(screen->isSending());
    QTRY_VERIFY(screen->composer()->sendButton()->isBusy());
    // The changes of hands stay usable meanwhile.
    QVERIFY(screen->archiveButton()->isEnabled());
    QVERIFY(screen->controlBar()->handBackButton()->isEnabled());
    timers.advance(WhatsappConversationDetailScreen::pollIntervalMs);
    // The tick did fire, and its argument below says it read nothing. Without this line a timer
    // that had stopped would pass as a skipped tick.
    QCOMPARE(ticks.size(), 1);
    QVERIFY(!ticks.takeFirst().first().toBool());
    QCOMPARE(countOf(*standin_, QStringLiteral("GET"), conversations), 0);
    QTRY_VERIFY(!screen->isSending());

    // Once it went, the next tick reads the conversation quietly.
    timers.advance(WhatsappConversationDetailScreen::pollIntervalMs);
    // Again one and not two, because takeFirst() removed the first tick from the spy.
    QCOMPARE(ticks.size(), 1);
    QVERIFY(ticks.takeFirst().first().toBool());
    QTRY_COMPARE(countOf(*standin_, QStringLiteral("GET"), pathOf(takenChat, "messages")), 1);
    QTRY_VERIFY(!screen->isPolling());
    // The messages now come from the read that has just ended, so the reply is there as the
    // service stored it.
    QCOMPARE(screen->messages().last().content, QStringLiteral("Ya lo vemos"));
  }

  // A read on its way when the reply went out is older than the reply: it is dropped.
  void aReadOlderThanAReplyIsDropped() {
    OpenedScreen panel = openScreen(*standin_, routes::whatsappConversation(takenChat));
    WhatsappConversationDetailScreen *screen = loaded(panel);
    QVERIFY(screen);
    const int shown = screen->messages().size();
    // Only the list is slow. The poll also needs the messages, which are answered at once and
    // without the reply, so for a second and a half it stays open holding data that is about to be
    // out of date.
    QVERIFY(standin_->delay(conversations, 1500, QStringLiteral("GET"), 1));
    // Cleared so that the one read of the messages awaited below is the poll's and not the first
    // load's.
    QVERIFY(standin_->clearRequests());
    screen->poll();
    QVERIFY(screen->isPolling());
    // The messages were read before the reply; the list comes after it.
    QTRY_COMPARE(countOf(*standin_, QStringLiteral("GET"), pathOf(takenChat, "messages")), 1);
    reply(screen, QStringLiteral("  Te esperamos a las 19  "));
    // The reply shows while the poll is still open, as the next line checks. Had the poll already
    // ended, the test would prove nothing about dropping it.
    QTRY_COMPARE(screen->messages().size(), shown + 1);
    QVERIFY(screen->isPolling());
    QTRY_VERIFY(!screen->isPolling());
    // Applying the old read would bring the count back to what was first shown, since its messages
    // were fetched before the reply existed.
    QCOMPARE(screen->messages().size(), shown + 1);
    QCOMPARE(screen->messages().last().content, QStringLiteral("Te esperamos a las 19"));
    const QList<QJsonObject> sent =
        bodiesOf(*standin_, QStringLiteral("POST"), pathOf(takenChat, "reply"));
    QCOMPARE(sent.size(), 1);
    // The blanks typed around the text are cut off before sending, so the body and the bubble hold
    // the same trimmed text.
    QCOMPARE(sent.first(), (QJsonObject{{"text", "Te esperamos a las 19"}}));
    QCOMPARE(screen->composer()->text(), QString());
  }

  // A read that handed the chat back while the reply was on its way shows the assistant's; the
  // reply takes the chat over again at once, before the service's next list says so.
  void aReplyTakesTheChatOverAtOnce() {
    OpenedScreen panel = openScreen(*standin_, routes::whatsappConversation(takenChat));
    WhatsappConversationDetailScreen *screen = loaded(panel);
    QVERIFY(screen);
    // Released behind the page's back. The page still takes the chat for the club's, so its field
    // stays open and the reply can be typed.
    QCOMPARE(standin_.send("POST", pathOf(takenChat, QStringLiteral("release"))).status, 200);
    QVERIFY(standin_->delay(conversations, 500, QStringLiteral("GET"), 1));
    // The two delays set the order: the read ends after about 500 ms, well inside the reply's
    // 3000, so its "active" status arrives while the reply is still on its way.
    QVERIFY(standin_->delay(pathOf(takenChat, QStringLiteral("reply")), 3000,
                            QStringLiteral("POST"), 1));
    screen->poll();
    QVERIFY(screen->isPolling());
    reply(screen, QStringLiteral("Hola Martin"));
    QTRY_VERIFY(screen->isSending());
    QTRY_VERIFY(!screen->isPolling());
    QVERIFY(screen->conversation());
    // This read ended before the reply did, so it is applied, unlike the one in
    // aReadOlderThanAReplyIsDropped, which ended after it.
    QCOMPARE(screen->conversation()->status, QStringLiteral("active"));
    // From here no read of the list may happen. The zero count at the end shows that the new
    // status came from the reply and not from the service's list.
    QVERIFY(standin_->clearRequests());
    QTRY_VERIFY(!screen->isSending());
    // Compared without waiting: status, preview and time must be right as soon as the sending
    // ends. The chip is awaited, as it is drawn later.
    QCOMPARE(screen->conversation()->status, QStringLiteral("handoff"));
    QCOMPARE(screen->conversation()->lastMessagePreview, std::optional<QString>("Hola Martin"));
    QCOMPARE(screen->conversation()->lastMessageAt,
             std::optional<QDateTime>(screen->messages().last().createdAt));
    QTRY_COMPARE(screen->statusChip()->text(), QStringLiteral("En pausa"));
    QCOMPARE(countOf(*standin_, QStringLiteral("GET"), conversations), 0);
  }

  void aFailedReplyKeepsTheText() {
    OpenedScreen panel = openScreen(*standin_, routes::whatsappConversation(takenChat));
    WhatsappConversationDetailScreen *screen = loaded(panel);
    QVERIFY(screen);
    const int shown = screen->messages().size();
    // The single failure is set before the blanks are tried. They send no request, so it is still
    // there for "Hola".
    QVERIFY(standin_->fail(pathOf(takenChat, QStringLiteral("reply")), 502,
                           QJsonObject{{"detail", "WhatsApp no responde"}}, QStringLiteral("POST"),
                           1));
    // Blanks alone send nothing.
    reply(screen, QStringLiteral("   "));
    QVERIFY(!screen->isSending());
    reply(screen, QStringLiteral("Hola"));
    QTRY_VERIFY(
        snackShows(panel.window(), QStringLiteral("No se pudo enviar: WhatsApp no responde")));
    // The three blanks were never removed and "Hola" was typed after them. The field keeps the
    // text exactly as typed, not in the trimmed form used for sending.
    QCOMPARE(screen->composer()->text(), QStringLiteral("   Hola"));
    QCOMPARE(screen->messages().size(), shown);
  }

  // The connection drops, or the service or a gateway answers a 5xx or an unreadable success,
  // after the service sent the reply: the page reads the conversation again before "Enviar" is
  // offered, shows the reply sent with the warning, and the customer gets it once.
  void aReplyWhoseAnswerWasLostIsSentOnce_data() { lostAnswerRows(); }
  void aReplyWhoseAnswerWasLostIsSentOnce() {
    QFETCH(QByteArray, answer);
    FaultProxy proxy(standin_->port());
    QVERIFY(proxy.listenOnLoopback());
    const QString replyPath = pathOf(takenChat, QStringLiteral("reply"));
    proxy.loseAnswer("POST", replyPath, answer);
    OpenedScreen panel = openScreenThrough(*standin_, proxy.rootUrl() + QStringLiteral("/api"),
                                           routes::whatsappConversation(takenChat));
    WhatsappConversationDetailScreen *screen = loaded(panel);
    QVERIFY(screen);
    const int shown = screen->messages().size();
    // Set once the page has loaded, so the first read passes. The read that follows the lost
    // answer is held, which freezes the page in the state the next lines check.
    proxy.holdRequests("GET", pathOf(takenChat, QStringLiteral("messages")));
    reply(screen, QStringLiteral("Hola Martin"));
    QTRY_COMPARE(proxy.cutCount(), 1);
    // Until the conversation has been read again nothing can be sent.
    QTRY_VERIFY(proxy.heldCount() >= 1);
    MaterialButton *send = screen->composer()->sendButton();
    QVERIFY(screen->isSending());
    QTRY_VERIFY(!send->isEnabled());
    // A press while the button is disabled must send nothing. Only the count on the last line
    // tells, since a second POST would show there.
    QTest::mouseClick(send, Qt::LeftButton);
    proxy.release();

    QTRY_VERIFY(
        snackShows(panel.window(), QStringLiteral("Puede que el mensaje se haya enviado: revisá la "
                                                  "conversación antes de volver a enviarlo.")));
    QVERIFY(!screen->isSending());
    // The added message comes from the read that was held: the page was never given a usable
    // answer to its POST.
    QCOMPARE(screen->messages().size(), shown + 1);
    QCOMPARE(screen->messages().last().content, QStringLiteral("Hola Martin"));
    // What was typed went: pressing "Enviar" again sends nothing.
    QCOMPARE(screen->composer()->text(), QString());
    QTest::mouseClick(send, Qt::LeftButton);
    QVERIFY(!screen->isSending());
    // One POST covers both extra presses, the one made while the button was disabled and the one
    // made with an empty field.
    QCOMPARE(countOf(*standin_, QStringLiteral("POST"), replyPath), 1);
  }

  void theChatChangesHands() {
    OpenedScreen panel = openScreen(*standin_, routes::whatsappConversation(botChat));
    WhatsappConversationDetailScreen *screen = loaded(panel);
    QVERIFY(screen);
    // The chat can be taken over from the bar above or from the composer. This uses the first, and
    // the refused attempt further down uses the second.
    QTest::mouseClick(screen->controlBar()->takeOverButton(), Qt::LeftButton);
    QTRY_VERIFY(
        snackShows(panel.window(), QStringLiteral("Tomaste el control. El bot quedó en pausa.")));
    // Taking over swaps the composer's button for the field, and handing back swaps them again.
    QTRY_VERIFY(screen->composer()->field()->isVisible());
    QCOMPARE(screen->statusChip()->text(), QStringLiteral("En pausa"));
    QTest::mouseClick(screen->controlBar()->handBackButton(), Qt::LeftButton);
    QTRY_VERIFY(
        snackShows(panel.window(), QStringLiteral("Le devolviste la conversación al bot.")));
    QTRY_VERIFY(screen->composer()->takeOverButton()->isVisible());
    // The service refuses to hand back what is the assistant's already.
    QVERIFY(standin_->fail(pathOf(botChat, QStringLiteral("takeover")), 409,
                           QJsonObject{{"detail", "La conversación no está con el asistente"}},
                           QStringLiteral("POST"), 1));
    // The answer to this press is the 409 set above. Its detail is shown as it came, and the chat
    // keeps the status it had.
    QTest::mouseClick(screen->composer()->takeOverButton(), Qt::LeftButton);
    QTRY_VERIFY(
        snackShows(panel.window(), QStringLiteral("La conversación no está con el asistente")));
    QCOMPARE(screen->conversation()->status, QStringLiteral("active"));
  }

  void archivingAsksFirstThenHidesTheComposer() {
    OpenedScreen panel = openScreen(*standin_, routes::whatsappConversation(takenChat));
    WhatsappConversationDetailScreen *screen = loaded(panel);
    QVERIFY(screen);
    QVERIFY(standin_->clearRequests());
    // The answer has to be set before the click, because it stands in for a person pressing a
    // button in the dialog.
    confirm_destructive_seam::setNextAnswer(false);
    QTest::mouseClick(screen->archiveButton(), Qt::LeftButton);
    QTRY_VERIFY(confirm_destructive_seam::lastRequest().has_value());
    QCOMPARE(confirm_destructive_seam::lastRequest()->title,
             QStringLiteral("Archivar conversación"));
    // The zero count below means something only once the action is over. Checked earlier, it would
    // also pass with a request about to leave.
    QTRY_VERIFY(!screen->isActing());
    QCOMPARE(countOf(*standin_, QStringLiteral("POST"), pathOf(takenChat, "close")), 0);
    QVERIFY(screen->composer()->isVisible());

    confirm_destructive_seam::setNextAnswer(true);
    QTest::mouseClick(screen->archiveButton(), Qt::LeftButton);
    QTRY_VERIFY(snackShows(
        panel.window(),
        QStringLiteral("Conversación archivada. Si el cliente escribe, se reabre sola.")));
    QCOMPARE(countOf(*standin_, QStringLiteral("POST"), pathOf(takenChat, "close")), 1);
    // The page closes itself after the service's answer: the composer and both buttons go, while
    // the band and the chip stay to say the chat is closed.
    QTRY_VERIFY(!screen->composer()->isVisible());
    QVERIFY(!screen->archiveButton()->isVisible());
    QCOMPARE(screen->controlBar()->textLabel()->text(),
             QStringLiteral("Esta conversación está cerrada."));
    QVERIFY(!screen->controlBar()->handBackButton()->isVisible());
    QCOMPARE(screen->statusChip()->text(), QStringLiteral("Cerrada"));
  }

  void aFailedFirstLoadLeavesAnEmptyPage() {
    // Only the messages fail. The page then uses nothing from the list either, so the title is the
    // general one and the bar stays hidden, though the list does hold this chat.
    QVERIFY(standin_->fail(pathOf(takenChat, QStringLiteral("messages")), 500,
                           QJsonObject{{"detail", "Se cayó la base"}}, QStringLiteral("GET"), 1));
    OpenedScreen panel = openScreen(*standin_, routes::whatsappConversation(takenChat));
    WhatsappConversationDetailScreen *screen = loaded(panel);
    QVERIFY(screen);
    QTRY_VERIFY(snackShows(panel.window(), QStringLiteral("Se cayó la base")));
    QCOMPARE(screen->appBar()->title(), QStringLiteral("Conversación"));
    QVERIFY(!screen->controlBar()->isVisible());
    QVERIFY(screen->composer()->takeOverButton()->isVisible());
    FIND_CHILD(AsyncContent, messages, screen, "messagesContent");
    // The phase is empty and not error: the failure is told by the snack, and the content area
    // shows no error of its own.
    QCOMPARE(messages->phase(), AsyncContent::Phase::empty);
  }

  // A quiet read scrolls to the end only when it brings a new message.
  void onlyANewMessageScrollsToTheEnd() {
    OpenedScreen panel = openScreen(*standin_, routes::whatsappConversation(takenChat));
    WhatsappConversationDetailScreen *screen = loaded(panel);
    QVERIFY(screen);
    // Twelve replies make the list taller than its view. Each is awaited before the next is typed.
    for (int i = 1; i <= 12; ++i) {
      reply(screen, QStringLiteral("Mensaje %1").arg(i));
      QTRY_VERIFY(!screen->isSending());
    }
    ConversationMessageList *list = screen->messageList();
    // If everything fitted, the top would also be the end, and the positions checked below would
    // prove nothing.
    QTRY_VERIFY(list->verticalScrollBar()->maximum() > 0);
    QTRY_VERIFY(list->isAtEnd());
    list->verticalScrollBar()->setValue(0);

    screen->poll();
    QTRY_VERIFY(!screen->isPolling());
    // This read brought the same messages, so someone reading older ones is not moved away from
    // them.
    QCOMPARE(list->verticalScrollBar()->value(), 0);

    customerWrites(QStringLiteral("incoming-1"), QStringLiteral("¿Me confirmás?"));
    // A failed QVERIFY inside customerWrites() leaves only that helper. Without this check the
    // test would go on and fail later for a reason that misleads.
    if (QTest::currentTestFailed()) {
      return;
    }
    screen->poll();
    QTRY_VERIFY(!screen->isPolling());
    QCOMPARE(screen->messages().last().id, QStringLiteral("incoming-1"));
    QTRY_VERIFY(list->isAtEnd());
    // Together with isAtEnd() this shows the list really moved down from 0, and was not at its end
    // for lack of anything to scroll.
    QVERIFY(list->verticalScrollBar()->value() > 0);
  }

  // F5 pressed while typing a reply reads the conversation again: what the customer wrote
  // meanwhile shows, what was typed stays, and the list keeps the height over the composer.
  void f5WhileTypingShowsWhatCameMeanwhile() {
    OpenedScreen panel = openScreen(*standin_, routes::whatsappConversation(takenChat));
    WhatsappConversationDetailScreen *screen = loaded(panel);
    QVERIFY(screen);
    QPlainTextEdit *field = screen->composer()->field()->edit();
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("Ya te"));
    // Set after the first load, so the one answer that holds the new message goes to the read F5
    // starts.
    customerWrites(QStringLiteral("incoming-f5"), QStringLiteral("¿Sigue libre a las 20?"));
    if (QTest::currentTestFailed()) {
      return;
    }

    // The key goes to the text field, which has the focus. The page has to react to it even though
    // the editor receives it first.
    QTest::keyClick(field, Qt::Key_F5);
    QTRY_COMPARE(screen->messages().last().id, QStringLiteral("incoming-f5"));
    QTRY_VERIFY(!screen->isLoading());
    screen->flushRender();
    QCOMPARE(field->toPlainText(), QStringLiteral("Ya te"));
    ConversationComposer *composer = screen->composer();
    // The point at the composer's full height is its bottom edge. In the page's coordinates it
    // must equal the page's height, so the composer sits at the very bottom after the reload.
    QTRY_COMPARE(composer->mapTo(screen, QPoint(0, composer->height())).y(), screen->height());
    QVERIFY(screen->messageList()->isVisible());
    QVERIFY(screen->messageList()->height() > composer->height());
  }

  // A bubble is laid out at the list's width: narrower, its text takes more lines.
  void bubblesFollowTheWidth() {
    OpenedScreen panel = openScreen(*standin_, routes::whatsappConversation(takenChat));
    WhatsappConversationDetailScreen *screen = loaded(panel);
    QVERIFY(screen);
    QString words;
    // Thirty times 17 characters make 510, enough to wrap over several lines even in the wide
    // window.
    for (int i = 0; i < 30; ++i) {
      words += QStringLiteral("cancha reservada ");
    }
    reply(screen, words);
    QTRY_VERIFY(!screen->isSending());
    ConversationMessageList *list = screen->messageList();
    const QModelIndex last = list->rows()->index(list->rows()->rowCount() - 1);
    QTRY_VERIFY(list->visualRect(last).height() > 0);
    const int wide = list->visualRect(last).height();
    // A bubble may take up to 78% of the view's width. The extra 1 leaves room for rounding to
    // whole pixels.
    QVERIFY(list->bubbles()->bubbleMaxWidth() <= list->viewport()->width() * 0.78 + 1);

    panel.window()->resize(520, panel.window()->height());
    QTRY_VERIFY(list->visualRect(last).height() > wide);
    // 78% of 520 is 405.6, so a width left over from the wide window would go over it.
    QVERIFY(list->bubbles()->bubbleMaxWidth() <= 520 * 0.78);
    panel.window()->resize(1280, panel.window()->height());
    // Widening must bring back the very height measured first. A height kept from the narrow
    // layout would fail here.
    QTRY_COMPARE(list->visualRect(last).height(), wide);
  }
};

// The page is made of widgets and needs the QApplication this macro creates. The .moc is included
// below because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestConversationDetailScreen)
#include "test_conversation_detail_screen.moc"
