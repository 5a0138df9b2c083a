// What a conversation's page offers in each status, the reply's local change of hands, and the
// assistant settings' checks before a save and the words of a connection test.
#include "screens/settings/conversation_rules.h"
#include "screens/settings/whatsapp_config_rules.h"
#include "support/test_waits.h"

#include <QJsonDocument>
#include <QJsonObject>

// QtTest tables hold their cells as metatypes, so addColumn and QFETCH need both types declared,
// outside any namespace and before their first use.
Q_DECLARE_METATYPE(ConversationBand)
Q_DECLARE_METATYPE(ComposerFace)

namespace {

// A QString column can't hold an empty optional, so the cell "<null>" stands for one. An empty
// cell stays a present, empty string, which keeps the two apart in comparisons.
std::optional<QString> orNull(const QString &text) {
  return text == u"<null>" ? std::nullopt : std::optional<QString>(text);
}

} // namespace

// Calls the rules directly with plain values, with no service or screen involved. QFETCH finds a
// column by the name of its variable, so renaming a column in a _data function means renaming it
// in its test too.
class TestWhatsappRules : public QObject {
  Q_OBJECT

private slots:
  void theNumberIdIsDigitsOnly_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");
    // Spaces around the digits are tolerated.
    QTest::newRow("an id") << " 109876543210987 " << true;
    // An empty id is no problem at this point; whether one is required depends on the switches,
    // which whatsappConfigToSave checks.
    QTest::newRow("none") << "" << true;
    QTest::newRow("letters") << "10987abc6543" << false;
    // The plus sign, the inner spaces and the dash are what give a phone number away, since its
    // other characters are digits.
    QTest::newRow("the phone number instead") << "+54 9 11 2345-6789" << false;
  }
  void theNumberIdIsDigitsOnly() {
    QFETCH(QString, text);
    QFETCH(bool, taken);
    // The rule returns a problem or nothing, so an empty optional means the text is accepted. The
    // wording of the problem is not compared.
    QCOMPARE(!phoneNumberIdProblem(text).has_value(), taken);
  }

  void aStatusDecidesBandComposerAndArchive_data() {
    QTest::addColumn<bool>("listed");
    QTest::addColumn<QString>("status");
    QTest::addColumn<ConversationBand>("band");
    QTest::addColumn<ComposerFace>("composer");
    QTest::addColumn<bool>("archive");
    QTest::newRow("the assistant's")
        << true << "active" << ConversationBand::takeOver << ComposerFace::takeOver << true;
    // A status the rules don't know is treated like active, so the page still offers to take the
    // chat over.
    QTest::newRow("an unknown status")
        << true << "waiting" << ConversationBand::takeOver << ComposerFace::takeOver << true;
    QTest::newRow("an empty status")
        << true << "" << ConversationBand::takeOver << ComposerFace::takeOver << true;
    // Handoff is the one status here that opens the composer for a reply.
    QTest::newRow("taken over") << true << "handoff" << ConversationBand::handBack
                                << ComposerFace::reply << true;
    // A closed conversation hides the composer and can't be archived again.
    QTest::newRow("archived") << true << "closed" << ConversationBand::closed
                              << ComposerFace::hidden << false;
    // No conversation at all differs from one with an empty status: the band and the archive
    // action go away, while the composer still offers to take over.
    QTest::newRow("not in the club's list")
        << false << "" << ConversationBand::none << ComposerFace::takeOver << false;
  }
  void aStatusDecidesBandComposerAndArchive() {
    QFETCH(bool, listed);
    QFETCH(QString, status);
    QFETCH(ConversationBand, band);
    QFETCH(ComposerFace, composer);
    QFETCH(bool, archive);
    std::optional<WhatsappConversationOut> conversation;
    // When listed is false the optional stays empty and the row's status is not used.
    if (listed) {
      conversation = WhatsappConversationOut{.id = QStringLiteral("w1"), .status = status};
    }
    // Compares the three answers as one value. The parentheses around ConversationOffer keep the
    // commas inside its braces from being read as extra macro arguments.
    QCOMPARE(conversationOffer(conversation), (ConversationOffer{band, composer, archive}));
  }

  // A reply hands the chat to the person at once; one already theirs is left as the service
  // said.
  void aReplyTakesTheChatOver_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("moved");
    QTest::newRow("the assistant's") << "active" << true;
    // Writing in a closed conversation moves it to handoff, just as it does for an active one.
    QTest::newRow("archived, written again") << "closed" << true;
    QTest::newRow("already taken over") << "handoff" << false;
  }
  void aReplyTakesTheChatOver() {
    QFETCH(QString, status);
    QFETCH(bool, moved);
    // Every field differs from what the sent message carries, so a value copied from the wrong
    // side shows up in the comparisons.
    const WhatsappConversationOut before{.id = QStringLiteral("w1"),
                                         .waPhone = QStringLiteral("549"),
                                         .status = status,
                                         .lastMessageAt = QDateTime(QDate(2025, 1, 1), QTime(9, 0)),
                                         .lastMessagePreview = QStringLiteral("Hola"),
                                         .userName = QStringLiteral("Ana")};
    const WhatsappMessageOut sent{.id = QStringLiteral("m9"),
                                  .direction = QStringLiteral("out"),
                                  .content = QStringLiteral("Te confirmo la cancha"),
                                  .createdAt = QDateTime(QDate(2025, 3, 1), QTime(12, 0), Qt::UTC)};
    const WhatsappConversationOut after = repliedConversation(before, sent);
    if (!moved) {
      // The whole record is compared, so the preview stays "Hola" and the time stays in January
      // even though the reply is from March.
      QCOMPARE(after, before);
      return;
    }
    QVERIFY(after.isHandoff());
    // The time and the preview come from the message the service returned, so the list can show
    // the reply without being loaded again.
    QCOMPARE(after.lastMessageAt, std::optional<QDateTime>(sent.createdAt));
    QCOMPARE(after.lastMessagePreview, std::optional<QString>(sent.content));
    // Who the conversation is with must survive the change.
    QCOMPARE(after.id, before.id);
    QCOMPARE(after.waPhone, before.waPhone);
    QCOMPARE(after.userName, before.userName);
  }

  // The assistant is checked before the notices; blanks count as nothing; texts go trimmed,
  // and empty ones as null.
  void aSaveIsCheckedThenSentTrimmed_data() {
    // The columns run in three groups: the form as typed, the refusal, and the values to send. An
    // empty refusal means the save goes through; in a refused row the sent cells are only fillers,
    // because the test returns before fetching them.
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("notices");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("greeting");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("sentId");
    QTest::addColumn<QString>("sentNumber");
    QTest::addColumn<QString>("sentName");
    QTest::addColumn<QString>("sentGreeting");
    const QString activate =
        QStringLiteral("Cargá el phone_number_id del número de WhatsApp para activar el asistente");
    const QString notices =
        QStringLiteral("Cargá el phone_number_id del número de WhatsApp para enviar avisos");
    QTest::newRow("assistant on without an id") << true << false << ""
                                                << ""
                                                << ""
                                                << "" << activate << ""
                                                << ""
                                                << ""
                                                << "";
    // Both switches lack an id here, and three spaces don't count as one. Only one refusal comes
    // back, so this row fixes which check runs first.
    QTest::newRow("both on, blanks for an id: the assistant first") << true << true << "   "
                                                                    << ""
                                                                    << ""
                                                                    << "" << activate << ""
                                                                    << ""
                                                                    << ""
                                                                    << "";
    QTest::newRow("notices on without an id") << false << true << ""
                                              << ""
                                              << ""
                                              << "" << notices << ""
                                              << ""
                                              << ""
                                              << "";
    // With both switches off the id may be missing. The " " and "\n" cells trim to nothing and so
    // are sent as null, not as empty strings.
    QTest::newRow("all off, all empty: nulls") << false << false << ""
                                               << " "
                                               << ""
                                               << "\n"
                                               << ""
                                               << "<null>"
                                               << "<null>"
                                               << "<null>"
                                               << "<null>";
    // Only the ends are trimmed: " +54 9 221 " keeps its inner spaces, and the greeting loses its
    // final line break along with the space before it.
    QTest::newRow("on, trimmed") << true << true << " 1234 "
                                 << " +54 9 221 "
                                 << " Pali "
                                 << " ¡Hola! \n"
                                 << ""
                                 << "1234"
                                 << "+54 9 221"
                                 << "Pali"
                                 << "¡Hola!";
  }
  void aSaveIsCheckedThenSentTrimmed() {
    QFETCH(bool, enabled);
    QFETCH(bool, notices);
    QFETCH(QString, id);
    QFETCH(QString, number);
    QFETCH(QString, name);
    QFETCH(QString, greeting);
    QFETCH(QString, refusal);
    // The result holds either a refusal text or the input to send, never both. The braces fill the
    // form by position, so their order must follow the fields of that type.
    const auto checked = whatsappConfigToSave({enabled, notices, id, number, name, greeting});
    if (!refusal.isEmpty()) {
      // Checked before std::get, which throws when the variant holds the other type; QVERIFY
      // records the failure and returns first.
      QVERIFY(std::holds_alternative<QString>(checked));
      QCOMPARE(std::get<QString>(checked), refusal);
      return;
    }
    QFETCH(QString, sentId);
    QFETCH(QString, sentNumber);
    QFETCH(QString, sentName);
    QFETCH(QString, sentGreeting);
    QVERIFY(std::holds_alternative<WhatsappConfigInput>(checked));
    const WhatsappConfigInput &input = std::get<WhatsappConfigInput>(checked);
    // The switches pass through as given; only the texts are changed.
    QCOMPARE(input.enabled, enabled);
    QCOMPARE(input.waitlistNoticesEnabled, notices);
    QCOMPARE(input.phoneNumberId, orNull(sentId));
    QCOMPARE(input.displayPhoneNumber, orNull(sentNumber));
    QCOMPARE(input.agentDisplayName, orNull(sentName));
    QCOMPARE(input.greeting, orNull(sentGreeting));
  }

  void aTestAnswerReadsAsWords_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("number");
    QTest::newRow("worked, with the verified name")
        << QByteArray(
               R"({"ok":true,"display_phone_number":"+54 9 221 555","verified_name":"Club Demo"})")
        << "✓ Conectado a +54 9 221 555 (Club Demo)"
        << "+54 9 221 555";
    // A null verified name drops the parentheses altogether, instead of leaving an empty pair.
    QTest::newRow("worked, without a name")
        << QByteArray(R"({"ok":true,"display_phone_number":"+54 9 221 555","verified_name":null})")
        << "✓ Conectado a +54 9 221 555"
        << "+54 9 221 555";
    QTest::newRow("worked, without a number") << QByteArray(R"({"ok":true})") << "✓ Conectado a "
                                              << "<null>";
    // The service's own explanation is shown as it came when there is one.
    QTest::newRow("refused, with the service's words")
        << QByteArray(R"({"ok":false,"detail":"Token vencido"})") << "Token vencido"
        << "<null>";
    // A null detail falls back to the fixed sentence. The answer does carry the number "+54", but
    // a refused test must not hand it on, so null is expected.
    QTest::newRow("refused, without words")
        << QByteArray(R"({"ok":false,"detail":null,"display_phone_number":"+54"})")
        << "No se pudo verificar el número"
        << "<null>";
    // Only a real boolean true counts as success; the string "yes" reads as a refusal.
    QTest::newRow("no verdict at all")
        << QByteArray(R"({"ok":"yes"})") << "No se pudo verificar el número"
        << "<null>";
  }
  void aTestAnswerReadsAsWords() {
    QFETCH(QByteArray, answer);
    QFETCH(QString, message);
    QFETCH(QString, number);
    // Message and number are compared together, so a right sentence with a wrongly kept number
    // still fails.
    QCOMPARE(whatsappTestOutcome(QJsonDocument::fromJson(answer).object()),
             (WhatsappTestOutcome{message, orNull(number)}));
  }

  void theConnectedNumberIsNamedOnlyWhenKnown() {
    // An empty number leaves out the parentheses. Both checks look only at how the text starts, so
    // what follows can change without touching this test.
    QVERIFY(connectedNumberText(QString()).startsWith(QStringLiteral("Tu número está conectado")));
    QVERIFY(connectedNumberText(QStringLiteral("+54 9 221"))
                .startsWith(QStringLiteral("Tu número (+54 9 221) está conectado con Meta.")));
  }
};

// Runs on a core application without a GUI, so the tests need no display.
QTEST_GUILESS_MAIN(TestWhatsappRules)
#include "test_whatsapp_rules.moc"
