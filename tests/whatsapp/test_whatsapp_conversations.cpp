/*
 * Runs the conversations repository against a fake HTTP service and checks both the requests it
 * sends and how it reads the answers. A test first registers a canned answer, then builds a
 * repository on the fake's address and drives the returned task with runTask. QtTest calls init
 * before every test function and data row, so routes and recorded requests don't carry over from
 * one to the next. The record tests need no request and parse JSON directly.
 */
#include "core/http/build_http_client.h"
#include "core/json/format_error.h"
#include "repositories/whatsapp_conversations_repository.h"
#include "support/fake_service.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <QJsonArray>

#include <memory>

namespace {

const QString base = QStringLiteral("/clubs/c1/whatsapp/conversations");
// Answers every operation below; its handoff status is what isHandoff reads back there.
const QJsonObject conversation{{"id", "w1"}, {"wa_phone", "5491155550000"}, {"status", "handoff"}};
// Leaves out the zone, the direction and the content, so one record shows what the reader fills in
// for each.
const QJsonObject message{{"id", "m1"}, {"created_at", "2025-03-01T12:00:00"}};

} // namespace

class TestWhatsappConversations : public QObject {
  Q_OBJECT

  std::unique_ptr<FakeService> fake_;

  // Takes the address from the current fake, so it can only be called between init and cleanup.
  WhatsappConversationsRepository repository() const {
    return WhatsappConversationsRepository(buildHttpClient(fake_->baseUrl(), "tok"));
  }

private slots:
  void init() { fake_ = std::make_unique<FakeService>(); }
  void cleanup() { fake_.reset(); }

  void conversationRecord_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("displayName");
    // A missing status reads as active, and with neither name nor phone the display name is empty.
    QTest::newRow("bare") << QByteArray(R"({"id":"w"})") << "active"
                          << "";
    // Three spaces count as no name, so the phone 549 is shown instead.
    QTest::newRow("blank name shows the number")
        << QByteArray(R"({"id":"w","wa_phone":"549","user_name":"   "})") << "active"
        << "549";
    // Blanks only matter when there is nothing else: " Ana " keeps both its spaces.
    QTest::newRow("name kept as stored")
        << QByteArray(R"({"id":"w","wa_phone":"549","user_name":" Ana ","status":"closed"})")
        << "closed"
        << " Ana ";
  }
  void conversationRecord() {
    QFETCH(QByteArray, json);
    QFETCH(QString, status);
    QFETCH(QString, displayName);
    const auto c = WhatsappConversationOut::fromJson(QJsonDocument::fromJson(json).object());
    QCOMPARE(c.status, status);
    QCOMPARE(c.displayName(), displayName);
    QCOMPARE(c.isActive(), status == u"active");
    QCOMPARE(c.isClosed(), status == u"closed");
    // No row carries last_message_at; its absence leaves the optional empty and is not an error.
    QVERIFY(!c.lastMessageAt);
  }

  // Times without a zone are UTC here; an unreadable one fails the whole list.
  void timesAreUtcAndUnreadableOnesFail() {
    const auto m = WhatsappMessageOut::fromJson(message);
    // Read as local time, 12:00 would shift in toUTC on a machine outside UTC and miss this value.
    QCOMPARE(m.createdAt.toUTC(), QDateTime(QDate(2025, 3, 1), QTime(12, 0), Qt::UTC));
    QCOMPARE(m.direction, QStringLiteral("in"));
    QVERIFY(!m.isOutgoing());
    QCOMPARE(m.content, QString());

    // The first conversation is readable, so it is "ayer" in the second that makes the call throw
    // instead of returning a shorter list.
    fake_->on("GET", base)
        .reply(200,
               QJsonArray{conversation, QJsonObject{{"id", "w2"}, {"last_message_at", "ayer"}}});
    QVERIFY_THROWS_EXCEPTION(FormatError, runTask(repository().listConversations("c1")));
  }

  void operations_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("takeover") << "takeover";
    QTest::newRow("release") << "release";
    QTest::newRow("close") << "close";
  }
  // Each moves the conversation with no body at all.
  void operations() {
    QFETCH(QString, action);
    // The id "w 1" holds a space, which the path must carry as %20, giving w%201.
    fake_->on("POST", base + "/w%201/" + action).reply(200, conversation);
    // Kept in a named variable because a repository made inside the lambda would be destroyed
    // before runTask drives the task it returned.
    const WhatsappConversationsRepository r = repository();
    const auto moved = [&]() {
      if (action == u"takeover") {
        return r.takeover("c1", "w 1");
      }
      return action == u"release" ? r.release("c1", "w 1") : r.close("c1", "w 1");
    };
    QVERIFY(runTask(moved()).isHandoff());
    // The fake is new for each row, so the count starts at zero and one call must mean one
    // request.
    QCOMPARE(fake_->requests().size(), 1);
    QVERIFY(fake_->lastRequest().body.isEmpty());
  }

  void replySendsTheTextAndReadsTheMessage() {
    fake_->on("POST", base + "/w1/reply")
        .reply(200, QJsonObject{{"message", QJsonObject{{"id", "m2"},
                                                        {"direction", "out"},
                                                        {"content", "Hola"},
                                                        {"created_at", "2025-03-01T12:00:00Z"}}}});
    const WhatsappMessageOut sent = runTask(repository().reply("c1", "w1", " Hola "));
    QVERIFY(sent.isOutgoing());
    // The repository sends the text with its outer spaces; it does no trimming of its own.
    QCOMPARE(fake_->lastRequest().jsonObject(), (QJsonObject{{"text", " Hola "}}));

    // A 200 without a message object is a format error, not an empty message.
    fake_->on("POST", base + "/w2/reply").reply(200, QJsonObject{{"ok", true}});
    QVERIFY_THROWS_EXCEPTION(FormatError, runTask(repository().reply("c1", "w2", "x")));
  }

  void listsKeepTheirOrder() {
    // The newer m1 comes first, so sorting by id or by oldest date would put m0 at index 0 and
    // fail. The second date also has no time part and is still accepted.
    fake_->on("GET", base + "/w1/messages")
        .reply(200, QJsonArray{message, QJsonObject{{"id", "m0"}, {"created_at", "2025-01-01"}}});
    const QList<WhatsappMessageOut> messages = runTask(repository().getMessages("c1", "w1"));
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages.at(1).id, QStringLiteral("m0"));
  }
};

QTEST_GUILESS_MAIN(TestWhatsappConversations)
#include "test_whatsapp_conversations.moc"
