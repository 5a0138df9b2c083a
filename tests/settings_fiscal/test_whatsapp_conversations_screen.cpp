// The WhatsApp conversation list on the real panel against the stand-in's demo club, and the
// status chip it shares with a conversation's page.
#include "core/router/router.h"
#include "screens/settings/conversation_list.h"
#include "screens/settings/settings_routes.h"
#include "screens/settings/status_chip.h"
#include "screens/settings/whatsapp_conversation_detail_screen.h"
#include "screens/settings/whatsapp_conversations_screen.h"
#include "support/demo_standin.h"
#include "support/opened_screen.h"
#include "support/test_waits.h"
#include "widgets/async_content.h"
#include "widgets/kit_list_model.h"
#include "widgets/material_button.h"

#include <QAction>
#include <QJsonObject>

namespace {

const QString conversationsPath = QStringLiteral("/api/clubs/club-demo/whatsapp/conversations");

} // namespace

class TestWhatsappConversationsScreen : public QObject {
  Q_OBJECT

  DemoStandin standin_;

  static WhatsappConversationsScreen *openList(OpenedScreen &panel) {
    if (!panel) {
      return nullptr;
    }
    auto *screen = waitForPage<WhatsappConversationsScreen>(*panel);
    auto *content = screen
                        ? screen->findChild<AsyncContent *>(QStringLiteral("conversationsContent"))
                        : nullptr;
    const bool shown =
        content && waitUntil([&] { return content->phase() == AsyncContent::Phase::data; });
    return shown ? screen : nullptr;
  }

private slots:
  void init() { QVERIFY(standin_.start()); }
  void cleanup() { standin_.stop(); }

  void aStatusShowsItsChip_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("label");
    QTest::addColumn<uint>("color");
    QTest::newRow("a person has it") << "handoff"
                                     << "support_agent"
                                     << "En pausa" << uint(0xFFF59E0B);
    QTest::newRow("archived") << "closed"
                              << "lock"
                              << "Cerrada" << uint(0xFF8FA69B);
    QTest::newRow("the assistant's") << "active"
                                     << "smart_toy"
                                     << "Bot activo" << uint(0xFF1B7A3D);
    QTest::newRow("an unknown status") << "waiting"
                                       << "smart_toy"
                                       << "Bot activo" << uint(0xFF1B7A3D);
    QTest::newRow("an empty status") << ""
                                     << "smart_toy"
                                     << "Bot activo" << uint(0xFF1B7A3D);
  }
  void aStatusShowsItsChip() {
    QFETCH(QString, status);
    QFETCH(QString, icon);
    QFETCH(QString, label);
    QFETCH(uint, color);
    QCOMPARE(conversationStatusLook(status), (ConversationStatusLook{icon, label, QRgb(color)}));
    const StatusChip chip(status);
    QCOMPARE(chip.text(), label);
    QCOMPARE(chip.iconName(), icon);
    QCOMPARE(chip.color(), QColor::fromRgba(color));
  }

  void theListIsReadAgainBackFromAConversation() {
    OpenedScreen panel = openScreen(*standin_, routes::whatsappConversations());
    WhatsappConversationsScreen *screen = openList(panel);
    QVERIFY(screen);
    QCOMPARE(screen->list()->rows()->rowCount(), screen->conversations().size());
    QVERIFY(!screen->conversations().isEmpty());
    const QString id = screen->conversations().first().id;
    QVERIFY(standin_->clearRequests());
    screen->open(id);
    QTRY_COMPARE(panel.router().location(), routes::whatsappConversation(id));
    auto *conversation = waitForPage<WhatsappConversationDetailScreen>(*panel);
    QVERIFY(conversation);
    QTRY_VERIFY(!conversation->isLoading());
    QVERIFY(standin_->clearRequests());
    panel.router().pop();
    QTRY_COMPARE(panel.router().location(), routes::whatsappConversations());
    QTRY_COMPARE(countOf(*standin_, QStringLiteral("GET"), conversationsPath), 1);
    QTRY_VERIFY(!screen->isLoading());
  }

  void aPollWaitsForTheLoadOnItsWay() {
    OpenedScreen panel = openScreen(*standin_, routes::whatsappConversations());
    WhatsappConversationsScreen *screen = openList(panel);
    QVERIFY(screen);
    QVERIFY(standin_->delay(conversationsPath, 1500, QStringLiteral("GET"), 1));
    QVERIFY(standin_->clearRequests());
    FIND_CHILD(AsyncContent, content, screen, "conversationsContent");
    // F5 reads the list with the ring; a tick meanwhile asks nothing.
    FIND_CHILD(QAction, refresh, screen, "refreshAction");
    refresh->trigger();
    QTRY_VERIFY(screen->isLoading());
    QTRY_COMPARE(content->phase(), AsyncContent::Phase::loading);
    screen->poll();
    QVERIFY(!screen->isPolling());
    QTRY_COMPARE(content->phase(), AsyncContent::Phase::data);
    QCOMPARE(countOf(*standin_, QStringLiteral("GET"), conversationsPath), 1);
    // Once it is back, a tick reads the list quietly.
    screen->poll();
    QVERIFY(screen->isPolling());
    QTRY_VERIFY(!screen->isPolling());
    QCOMPARE(content->phase(), AsyncContent::Phase::data);
    QCOMPARE(countOf(*standin_, QStringLiteral("GET"), conversationsPath), 2);
  }
  // A list never read says why, with "Reintentar", rather than that there is nothing.
  void aFailedFirstReadShowsTheFailureAndRetries() {
    // The service's own developer English is not what the person reads.
    QVERIFY(standin_->fail(
        conversationsPath, 500,
        QJsonObject{{QStringLiteral("detail"), QStringLiteral("Internal Server Error")}},
        QStringLiteral("GET")));
    OpenedScreen panel = openScreen(*standin_, routes::whatsappConversations());
    QVERIFY(panel);
    auto *screen = waitForPage<WhatsappConversationsScreen>(*panel);
    QVERIFY(screen);
    FIND_CHILD(AsyncContent, content, screen, "conversationsContent");
    QTRY_COMPARE(content->phase(), AsyncContent::Phase::error);
    // The words every page shows for a read that failed this way.
    QCOMPARE(content->errorText(),
             QStringLiteral("El servicio no pudo responder. Probá de nuevo en un rato."));
    QVERIFY(!content->face(AsyncContent::Phase::empty)->isVisible());
    FIND_CHILD(MaterialButton, retry, content, "retryButton");
    QTRY_VERIFY(retry->isVisible());
    QVERIFY(standin_->clearRules());
    QTest::mouseClick(retry, Qt::LeftButton);
    QTRY_COMPARE(content->phase(), AsyncContent::Phase::data);
    QVERIFY(!screen->conversations().isEmpty());
    QCOMPARE(content->errorText(), QString());
  }
};

QTEST_MAIN(TestWhatsappConversationsScreen)
#include "test_whatsapp_conversations_screen.moc"
