/*
 * Checks the Spanish sentence a person is shown for a failure, and whether a failed write may
 * still have been carried out. Failures come from a real HttpClient talking to a local
 * FakeService, or are built by hand where no traffic is needed. They then go through
 * extractErrorMessage, its FailureWording variant, failureWords, or the pair
 * answerMayHaveBeenTaken and writeOutcomeOf. The tables pin which source of text wins: the
 * answer's body, the status's own sentence, the caller's fallback or the failure's own text. The
 * FakeService is shared by the tests of the class and made anew around each run, so a scripted
 * reply has to be set before the client sends.
 */
#include "core/errors/error_message.h"
#include "core/errors/service_answer.h"
#include "core/http/http_client.h"
#include "core/http/log_redaction.h"
#include "core/json/format_error.h"
#include "repositories/service_call.h"
#include "support/fake_service.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <chrono>
#include <stdexcept>

using namespace std::chrono_literals;
using Kind = RequestFailure::Kind;

// Test columns travel as QVariant, so their types need a metatype. The macro specialises a
// template of the global namespace, so these lines must stay outside the unnamed namespace below.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(FailureWording)

namespace {

// An absent fallback and a given one take different branches in the code under test, so the tables
// pass an optional. Expected values use *fallback, so rewording the sentence here keeps the rows
// right.
const std::optional<QString> noFallback;
const std::optional<QString> fallback = QStringLiteral("No se pudo guardar. Probá de nuevo.");

// The content type matters as much as the body: the same kind of failure is worded differently for
// JSON, plain text and markup.
const QByteArray json = "application/json";
const QByteArray text = "text/plain; charset=utf-8";

// A request's failure as the client raises it, carrying the given kind and no answer.
RequestFailure failureWithoutAnswer(Kind kind) {
  // The request details and the English text below are filled in so that a leak would show. The
  // expected sentences contain none of them.
  HttpRequest request;
  request.method = QStringLiteral("POST");
  request.path = QStringLiteral("/clubs/c1/logo/upload");
  return RequestFailure(kind, request, std::nullopt, QStringLiteral("no progress within 300 ms"));
}

// Both ways of handing a failure over must agree.
QString messageOf(const std::exception &failure, const std::optional<QString> &given) {
  // Picks the overload that takes the exception by reference. The tests compare it with the
  // overload that takes an exception_ptr.
  return extractErrorMessage(failure, given);
}

} // namespace

// Qt Test runs init and cleanup around every data row, so no scripted reply is carried from one
// row into the next. A function ending in _data fills the table for the test of the same name.
class TestErrorMessage : public QObject {
  Q_OBJECT

  std::unique_ptr<FakeService> fake_;

  // Scripts one answer, sends a real PUT and returns the RequestFailure the client raised for it.
  // The status has to be one the client treats as a failure; the callers pass 400 and above.
  RequestFailure failureFromService(int status, const QByteArray &body,
                                    const QByteArray &contentType) {
    // Method and path must match the put below, otherwise the request would not meet this reply.
    fake_->on("PUT", "/clubs/c1").reply(status, body, contentType);
    HttpClient::Options options;
    options.baseUrl = fake_->baseUrl();
    return failureOf<RequestFailure>(
        HttpClient::create(options)->put("/clubs/c1", QJsonObject{{"name", "N"}}));
  }

private slots:
  void init() { fake_ = std::make_unique<FakeService>(); }
  void cleanup() { fake_.reset(); }

  // Pins the order in which an answer is read: detail, then message, then a plain text body, and
  // only then the status or the fallback.
  void answersOfTheService_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<std::optional<QString>>("given");
    QTest::addColumn<QString>("expected");

    QTest::newRow("detail text wins over the fallback")
        << 400 << QByteArray(R"({"detail":"El nombre ya existe"})") << json << fallback
        << "El nombre ya existe";
    // Only the first entry is shown; "Falta la ciudad" is dropped.
    QTest::newRow("detail list of texts gives the first")
        << 422 << QByteArray(R"({"detail":["Falta el nombre","Falta la ciudad"]})") << json
        << fallback << "Falta el nombre";
    // The body is parsed and written out again, so its spacing and line break vanish. QJsonObject
    // keeps its keys sorted, which is why "type" comes first in the body and last in the expected
    // text.
    QTest::newRow("detail list of objects gives the first as compact JSON")
        << 422 << QByteArray(R"({"detail":[{"type": "missing", "loc": ["body", "name"],
                         "msg": "Field required"}, {"msg": "second"}]})")
        << json << fallback << R"({"loc":["body","name"],"msg":"Field required","type":"missing"})";
    QTest::newRow("detail list of numbers")
        << 422 << QByteArray(R"({"detail":[42]})") << json << noFallback << "42";
    // An empty list counts as no detail, and message still comes before the fallback.
    QTest::newRow("empty detail list falls to message")
        << 400 << QByteArray(R"({"detail":[],"message":"Datos inválidos"})") << json << fallback
        << "Datos inválidos";
    QTest::newRow("empty detail text falls to message")
        << 400 << QByteArray(R"({"detail":"","message":"Datos inválidos"})") << json << fallback
        << "Datos inválidos";
    // An object under detail is skipped rather than printed. With no message and no fallback, only
    // the status is left to show.
    QTest::newRow("detail of another type is not read")
        << 400 << QByteArray(R"({"detail":{"code":7}})") << json << noFallback << "Error 400";
    // Here message stands first in the body, so the row proves that the key decides and not the
    // position.
    QTest::newRow("detail read before message")
        << 400 << QByteArray(R"({"message":"Datos inválidos","detail":"Falta la cancha"})") << json
        << fallback << "Falta la cancha";
    QTest::newRow("detail list read before message")
        << 422 << QByteArray(R"({"detail":["Falta la cancha"],"message":"Datos inválidos"})")
        << json << fallback << "Falta la cancha";
    QTest::newRow("message") << 400 << QByteArray(R"({"message":"Cancha inexistente"})") << json
                             << noFallback << "Cancha inexistente";
    // A plain text body counts as an explanation: it beats the fallback and loses its trailing
    // newline.
    QTest::newRow("text body") << 502 << QByteArray("Bad Gateway\n") << text << fallback
                               << "Bad Gateway";
    QTest::newRow("409 with detail and fallback")
        << 409 << QByteArray(R"({"detail":"Ese horario ya está tomado"})") << json << fallback
        << "Ese horario ya está tomado";
    // For a silent 409 the caller's fallback beats the built-in conflict sentence, which appears
    // only when no fallback is given, as in the next two rows.
    QTest::newRow("409 without body, with fallback")
        << 409 << QByteArray() << text << fallback << *fallback;
    QTest::newRow("409 without body or fallback")
        << 409 << QByteArray() << text << noFallback << "Conflicto: el recurso ya está en uso";
    QTest::newRow("409 object without explanation")
        << 409 << QByteArray(R"({"code":"conflict"})") << json << noFallback
        << "Conflicto: el recurso ya está en uso";
    // Unlike 409, a silent 403 keeps its own sentence even when a fallback is given; 404 below
    // does the same. Only text from the service replaces it.
    QTest::newRow("403 ignores the fallback")
        << 403 << QByteArray() << text << fallback << "No tenés permiso para hacer esto";
    QTest::newRow("403 with detail")
        << 403 << QByteArray(R"({"detail":"Solo dueños"})") << json << fallback << "Solo dueños";
    QTest::newRow("404 ignores the fallback")
        << 404 << QByteArray() << text << fallback << "No se encontró el recurso";
    QTest::newRow("404 without fallback")
        << 404 << QByteArray("{}") << json << noFallback << "No se encontró el recurso";
    QTest::newRow("other status with fallback")
        << 500 << QByteArray() << text << fallback << *fallback;
    QTest::newRow("empty 500") << 500 << QByteArray() << text << noFallback << "Error 500";
    // Whitespace alone is trimmed to nothing and treated like an empty body, so the status is
    // shown instead of a blank message.
    QTest::newRow("blank 503") << 503 << QByteArray("  \n") << text << noFallback << "Error 503";
    QTest::newRow("401 with empty JSON body")
        << 401 << QByteArray("{}") << json << noFallback << "Error 401";
  }
  // Checks both overloads against one expected text, so a change made to only one of them fails
  // here.
  void answersOfTheService() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);
    QFETCH(std::optional<QString>, given);
    QFETCH(QString, expected);
    const RequestFailure failure = failureFromService(status, body, contentType);
    QCOMPARE(messageOf(failure, given), expected);
    QCOMPARE(extractErrorMessage(std::make_exception_ptr(failure), given), expected);
  }

  // With no answer to read, the kind of failure decides the words, and also whether the fallback
  // is used at all.
  void failuresWithoutAnswer_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<std::optional<QString>>("given");
    QTest::addColumn<QString>("expected");
    const QString slow = QStringLiteral("La conexión es lenta o se cortó. Probá de nuevo.");
    const QString offline = QStringLiteral("Sin conexión. Revisá tu internet.");
    const QString unanswered =
        QStringLiteral("No se pudo completar el pedido al servicio. Probá de nuevo.");
    // Both time-outs share one sentence and, like the connection error, ignore the fallback: the
    // state of the connection tells the person more than the caller's general words.
    QTest::newRow("connection time-out") << Kind::connectionTimeout << fallback << slow;
    QTest::newRow("receive time-out") << Kind::receiveTimeout << fallback << slow;
    QTest::newRow("connection error") << Kind::connectionError << fallback << offline;
    QTest::newRow("send time-out with fallback") << Kind::sendTimeout << fallback << *fallback;
    // A request's own text is for the log: the person reads Spanish.
    QTest::newRow("send time-out without fallback")
        << Kind::sendTimeout << noFallback << unanswered;
    // Cancelled and other failures have no sentence of their own. They use the fallback, or the
    // general sentence about the unfinished request when there is none.
    QTest::newRow("cancelled with fallback") << Kind::cancelled << fallback << *fallback;
    QTest::newRow("other without fallback") << Kind::other << noFallback << unanswered;
  }
  void failuresWithoutAnswer() {
    QFETCH(Kind, kind);
    QFETCH(std::optional<QString>, given);
    QFETCH(QString, expected);
    const RequestFailure failure = failureWithoutAnswer(kind);
    QCOMPARE(messageOf(failure, given), expected);
    QCOMPARE(extractErrorMessage(std::make_exception_ptr(failure), given), expected);
  }

  // The same texts for failures that the real client raised.
  void clientFailuresWithoutAnswer_data() {
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("expected");
    QTest::newRow("refused connection") << true << "Sin conexión. Revisá tu internet.";
    QTest::newRow("no answer in time")
        << false << "La conexión es lenta o se cortó. Probá de nuevo.";
  }
  // One row aims the client at a port where nothing listens, the other at a service that accepts
  // the request and stays silent. Both must end without a response.
  void clientFailuresWithoutAnswer() {
    QFETCH(bool, refused);
    QFETCH(QString, expected);
    HttpClient::Options options;
    options.baseUrl = refused ? QStringLiteral("http://127.0.0.1:%1").arg(FakeService::closedPort())
                              : fake_->baseUrl();
    // The short limit is what ends the stalled row; it keeps the wait to about 300 ms.
    options.receiveTimeout = 300ms;
    // Set for both rows, but it plays no part in the refused one, whose request never reaches the
    // fake.
    fake_->next().stall();
    const auto failure =
        failureOf<RequestFailure>(HttpClient::create(options)->get("/clubs/c1/dashboard"));
    QVERIFY(!failure.response());
    // A fallback is passed on purpose: the expected sentences show that it is not used for these
    // two kinds.
    QCOMPARE(messageOf(failure, fallback), expected);
  }

  // A write that went out and whose answer never came, or came as a 5xx, may have been carried
  // out; a read, a refused connection and an answer below 500 were not.
  void aWriteWithoutItsAnswerMayHaveBeenTaken_data() {
    // The service column says how the far side behaves: "stalls" never answers, "refuses" has no
    // listener, "fails" answers with the given status. The status means something only for "fails"
    // and is 0 elsewhere.
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("service");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("taken");
    QTest::newRow("write, no answer in time") << "POST"
                                              << "stalls" << 0 << true;
    QTest::newRow("read, no answer in time") << "GET"
                                             << "stalls" << 0 << false;
    // Nothing left the machine, so repeating this write cannot carry it out twice. That sets it
    // apart from the stalled write above.
    QTest::newRow("write, connection refused") << "POST"
                                               << "refuses" << 0 << false;
    QTest::newRow("write, answered 500") << "POST"
                                         << "fails" << 500 << true;
    // A gateway's 502 or 504 does not tell whether the service behind it did the work, so the
    // outcome stays open.
    QTest::newRow("write, a gateway's 502") << "POST"
                                            << "fails" << 502 << true;
    QTest::newRow("write, a gateway's 504") << "POST"
                                            << "fails" << 504 << true;
    QTest::newRow("read, answered 500") << "GET"
                                        << "fails" << 500 << false;
    // An answer below 500 is a decision by the service: the write was turned down, so it counts as
    // not taken.
    QTest::newRow("write, refused 409") << "POST"
                                        << "fails" << 409 << false;
    QTest::newRow("write, refused 422") << "POST"
                                        << "fails" << 422 << false;
  }
  void aWriteWithoutItsAnswerMayHaveBeenTaken() {
    QFETCH(QString, method);
    QFETCH(QString, service);
    QFETCH(int, status);
    QFETCH(bool, taken);
    HttpClient::Options options;
    options.baseUrl = service == u"refuses"
                          ? QStringLiteral("http://127.0.0.1:%1").arg(FakeService::closedPort())
                          : fake_->baseUrl();
    // Needed by the stalling rows, which would otherwise wait for the client's default limit.
    options.receiveTimeout = 300ms;
    if (service == u"stalls") {
      fake_->next().stall();
    } else {
      // The "refuses" row comes through here too, with status 0. That reply is never served,
      // because the client points at the closed port.
      fake_->next().reply(status, QJsonObject{});
    }
    const auto client = HttpClient::create(options);
    // The verb must differ between rows, because the same silence or 500 is harmless for a GET and
    // doubtful for a POST.
    const auto failure = failureOf<RequestFailure>(
        method == u"GET" ? client->get("/clubs/c1/tabs/t1")
                         : client->post("/clubs/c1/tabs/t1/settle", QJsonObject{}));
    const std::exception_ptr error = std::make_exception_ptr(failure);
    // The two functions must agree: the boolean and the enum state the same decision, and a caller
    // may use either.
    QCOMPARE(answerMayHaveBeenTaken(error), taken);
    QCOMPARE(writeOutcomeOf(error), taken ? WriteOutcome::maybeTaken : WriteOutcome::notTaken);
  }

  // A success whose body cannot be read was taken by the service when it answers a write, and
  // is only a failed read when it answers a read.
  void anUnreadableSuccessOfAWriteMayHaveBeenTaken_data() {
    QTest::addColumn<bool>("write");
    QTest::newRow("write") << true;
    QTest::newRow("read") << false;
  }
  // The request itself succeeds with 200, so the failure arises only when the body is read as an
  // object. That is why this test goes through ServiceCall and not the bare client.
  void anUnreadableSuccessOfAWriteMayHaveBeenTaken() {
    QFETCH(bool, write);
    HttpClient::Options options;
    options.baseUrl = fake_->baseUrl();
    // The JSON breaks off inside a string, as a cut-off answer would, and cannot be parsed.
    fake_->next().reply(200, QByteArray("{\"id\": \"t"), "application/json");
    const auto client = HttpClient::create(options);
    ServiceCall call = write ? ServiceCall::post(client, QStringLiteral("/clubs/c1/tabs/t1/settle"))
                             : ServiceCall::get(client, QStringLiteral("/clubs/c1/tabs/t1"));
    // Stays null if nothing is thrown, and the check after the try block then stops the test
    // before the pointer is used.
    std::exception_ptr error;
    try {
      (void)runTask(std::move(call).object());
    } catch (...) {
      // Keeps the exception whatever its type. The functions under test have to sort it out
      // themselves, as they would for a caller.
      error = std::current_exception();
    }
    QVERIFY(error);
    QCOMPARE(answerMayHaveBeenTaken(error), write);
    // The sentence is the same for a read and a write; only the taken-or-not answer above tells
    // them apart.
    QCOMPARE(
        extractErrorMessage(error),
        QStringLiteral("El servicio respondió algo que el panel no pudo leer. Probá de nuevo."));
  }

  // A failure that is no request gives way to the fallback; without one its own text is shown
  // unchanged.
  void otherFailures_data() {
    QTest::addColumn<std::optional<QString>>("given");
    QTest::addColumn<QString>("expected");
    QTest::newRow("with fallback") << fallback << *fallback;
    QTest::newRow("without fallback") << noFallback << "ClubOut.name: falta";
  }
  void otherFailures() {
    QFETCH(std::optional<QString>, given);
    QFETCH(QString, expected);
    const std::runtime_error failure("ClubOut.name: falta");
    QCOMPARE(messageOf(failure, given), expected);
    QCOMPARE(extractErrorMessage(std::make_exception_ptr(failure), given), expected);
  }

  // The wordings of screens that read the service's "detail" alone. `source` is "service" (an
  // answer of the given status and body), "timeout", "offline" or "thrown" (no request failed).
  void wordingsThatReadTheDetail_data() {
    using Detail = FailureWording::Detail;
    using NotARequest = FailureWording::NotARequest;
    // A wording carries its fallback inside it, so these rows have no separate column for one.
    // Status, body and content type are read only when the source is "service".
    QTest::addColumn<FailureWording>("wording");
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QString>("expected");
    // notARequest is left at its default here. The "text: no request" row pins what that means:
    // the failure's own text is shown although a fallback is set.
    const FailureWording asText{.detail = Detail::text, .fallback = fallback};
    const FailureWording asTextOrFallback{
        .detail = Detail::text, .fallback = fallback, .notARequest = NotARequest::fallback};
    // The same rule for a failure that is no request, this time written out. The variant after it
    // differs only in choosing the fallback.
    const FailureWording inAnyForm{
        .detail = Detail::anyForm, .fallback = fallback, .notARequest = NotARequest::ownText};
    const FailureWording inAnyFormOrFallback{
        .detail = Detail::anyForm, .fallback = fallback, .notARequest = NotARequest::fallback};
    // Has no fallback at all, so when detail is empty something else must supply the words.
    // nonEmptyDetailFallsToTheFailuresOwnText covers that case.
    const FailureWording nonEmpty{.detail = Detail::nonEmptyText};
    const QByteArray none;
    const QString thrown = QStringLiteral("ClubOut.name: falta");

    QTest::newRow("text: detail") << asText << "service" << 400
                                  << QByteArray(R"({"detail":"El nombre ya existe"})") << json
                                  << "El nombre ya existe";
    // The empty text is passed on even though a fallback exists. Without a FailureWording the same
    // detail would be skipped, as the first table shows.
    QTest::newRow("text: empty detail as it came")
        << asText << "service" << 400 << QByteArray(R"({"detail":""})") << json << "";
    QTest::newRow("text: a detail list is no text")
        << asText << "service" << 422 << QByteArray(R"({"detail":["Falta el nombre"]})") << json
        << *fallback;
    QTest::newRow("text: message is not read")
        << asText << "service" << 400 << QByteArray(R"({"message":"Datos inválidos"})") << json
        << *fallback;
    // The built-in sentences for a status belong to the general reading only. With this wording a
    // silent 403 gives the caller's fallback.
    QTest::newRow("text: 403 has no text of its own")
        << asText << "service" << 403 << none << text << *fallback;
    QTest::newRow("text: body that is no JSON")
        << asText << "service" << 502 << QByteArray("Bad Gateway\n") << text << *fallback;
    QTest::newRow("text: time-out") << asText << "timeout" << 0 << none << none << *fallback;
    QTest::newRow("text: offline") << asText << "offline" << 0 << none << none << *fallback;
    QTest::newRow("text: no request") << asText << "thrown" << 0 << none << none << thrown;
    QTest::newRow("text or fallback: no request")
        << asTextOrFallback << "thrown" << 0 << none << none << *fallback;
    // Choosing the fallback for failures that are no request does not hide what the service said
    // in an answer.
    QTest::newRow("text or fallback: 503 detail")
        << asTextOrFallback << "service" << 503 << QByteArray(R"({"detail":"Sin almacenamiento"})")
        << json << "Sin almacenamiento";

    QTest::newRow("any form: text")
        << inAnyForm << "service" << 409 << QByteArray(R"({"detail":"Ese horario ya está tomado"})")
        << json << "Ese horario ya está tomado";
    // The whole list is written out, brackets included, whereas the general reading takes only the
    // first entry.
    QTest::newRow("any form: list as JSON")
        << inAnyForm << "service" << 422 << QByteArray(R"({"detail":[{"msg":"Field required"}]})")
        << json << R"([{"msg":"Field required"}])";
    QTest::newRow("any form: object as JSON")
        << inAnyForm << "service" << 400 << QByteArray(R"({"detail":{"code":7}})") << json
        << R"({"code":7})";
    QTest::newRow("any form: number")
        << inAnyForm << "service" << 400 << QByteArray(R"({"detail":7})") << json << "7";
    // A JSON null counts as no detail, so the word "null" never reaches the person.
    QTest::newRow("any form: null detail")
        << inAnyForm << "service" << 400 << QByteArray(R"({"detail":null})") << json << *fallback;
    QTest::newRow("any form: 500 without body")
        << inAnyForm << "service" << 500 << none << text << *fallback;
    QTest::newRow("any form: body that is no JSON")
        << inAnyForm << "service" << 502 << QByteArray("Bad Gateway\n") << text << *fallback;
    QTest::newRow("any form: time-out") << inAnyForm << "timeout" << 0 << none << none << *fallback;
    QTest::newRow("any form: no request") << inAnyForm << "thrown" << 0 << none << none << thrown;
    QTest::newRow("any form or fallback: no request")
        << inAnyFormOrFallback << "thrown" << 0 << none << none << *fallback;

    QTest::newRow("non-empty text: detail")
        << nonEmpty << "service" << 400 << QByteArray(R"({"detail":"CUIT inválido"})") << json
        << "CUIT inválido";
    QTest::newRow("non-empty text: no request")
        << nonEmpty << "thrown" << 0 << none << none << thrown;
  }
  // Turns the source name into a failure. The time-out and offline cases are built by hand, which
  // avoids waiting on a real connection.
  void wordingsThatReadTheDetail() {
    QFETCH(FailureWording, wording);
    QFETCH(QString, source);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);
    QFETCH(QString, expected);
    std::exception_ptr failure;
    if (source == QLatin1String("service")) {
      failure = std::make_exception_ptr(failureFromService(status, body, contentType));
    } else if (source == QLatin1String("timeout")) {
      failure = std::make_exception_ptr(failureWithoutAnswer(Kind::receiveTimeout));
    } else if (source == QLatin1String("offline")) {
      failure = std::make_exception_ptr(failureWithoutAnswer(Kind::connectionError));
    } else {
      // Stands for "thrown", but any other unknown source name would land here as well, so a new
      // source needs its own branch above.
      failure = std::make_exception_ptr(std::runtime_error("ClubOut.name: falta"));
    }
    QCOMPARE(extractErrorMessage(failure, wording), expected);
  }

  // A failed request whose detail says nothing gives its status, never its technical text; any
  // other failure its own text, less a runtime's class prefix.
  void nonEmptyDetailFallsToTheFailuresOwnText_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("empty detail") << QByteArray(R"({"detail":""})");
    QTest::newRow("no detail") << QByteArray(R"({"message":"Datos inválidos"})");
  }
  // Runs three failures against the wording without a fallback: an answered request gives its
  // status, a C++ exception its text, and a thrown value that is no exception a fixed sentence.
  void nonEmptyDetailFallsToTheFailuresOwnText() {
    QFETCH(QByteArray, body);
    const FailureWording nonEmpty{.detail = FailureWording::Detail::nonEmptyText};
    const RequestFailure failure = failureFromService(400, body, json);
    QCOMPARE(extractErrorMessage(std::make_exception_ptr(failure), nonEmpty),
             QStringLiteral("Error 400"));
    // The leading "Exception: " is cut, so "Exception: sin CAE" becomes "sin CAE".
    QCOMPARE(extractErrorMessage(std::make_exception_ptr(std::runtime_error("Exception: sin CAE")),
                                 nonEmpty),
             QStringLiteral("sin CAE"));
    QCOMPARE(extractErrorMessage(std::make_exception_ptr(42), nonEmpty),
             QStringLiteral("Error desconocido"));
  }

  // A gateway's page is no explanation: its status speaks, and no markup reaches the screen.
  void aPageOfMarkupGivesItsStatus() {
    const RequestFailure failure = failureFromService(
        502, QByteArray("<html><body><h1>502 Bad Gateway</h1></body></html>\n"), "text/html");
    QCOMPARE(messageOf(failure, noFallback), QStringLiteral("Error 502"));
    QCOMPARE(messageOf(failure, fallback), *fallback);
  }

  // A token the service echoes is masked on screen as in the log.
  void anEchoedTokenIsMasked() {
    // The secret has to be known to the redaction before the message is made from the answer that
    // echoes it.
    LogRedaction::rememberSecret(QStringLiteral("tok-7f3a9c21e8"));
    const RequestFailure failure = failureFromService(
        401, QByteArray(R"({"detail":"El token tok-7f3a9c21e8 no es válido"})"), json);
    const QString shown = messageOf(failure, noFallback);
    // Checks only that the token is gone, not what stands in its place, so the form of the mask
    // can change without breaking this test.
    QVERIFY2(!shown.contains(QStringLiteral("tok-7f3a9c21e8")), qPrintable(shown));
    // The words around the token must survive: masking may not blank or replace the whole
    // sentence.
    QVERIFY(shown.startsWith(QStringLiteral("El token ")));
  }

  // What the parser met is for the log.
  void anUnreadableAnswerGivesASpanishText() {
    // The three parts name the type, the field and the problem in English; the expected sentence
    // contains none of them.
    const FormatError failure("ClubOut", "created_at", "is not a date");
    QCOMPARE(
        messageOf(failure, noFallback),
        QStringLiteral("El servicio respondió algo que el panel no pudo leer. Probá de nuevo."));
    QCOMPARE(messageOf(failure, fallback), *fallback);
  }

  // C++ can throw any value, and an exception_ptr can be null. Both must still give some text;
  // without a fallback only its presence is checked, not its wording.
  void somethingThatIsNoExceptionStillGivesAText() {
    QCOMPARE(extractErrorMessage(std::make_exception_ptr(42), fallback), *fallback);
    QVERIFY(!extractErrorMessage(std::make_exception_ptr(42)).isEmpty());
    QVERIFY(!extractErrorMessage(std::exception_ptr()).isEmpty());
  }
  // One sentence for the person, whatever the failure: no "Error: " before it, a body that is
  // not JSON or a detail in the service's developer English replaced by Spanish words.
  void failureWordsAreOneSpanishSentence_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<std::optional<QString>>("given");
    QTest::addColumn<QString>("words");
    // The two general sentences divide the rows below by status: the 500, 502 and 504 answers
    // blame the service, the 422 asks the person to look at the data again.
    const QString serviceDown =
        QStringLiteral("El servicio no pudo responder. Probá de nuevo en un rato.");
    const QString refused =
        QStringLiteral("El servicio no aceptó el pedido. Revisá los datos y probá de nuevo.");
    QTest::newRow("the service's Spanish")
        << 409 << QByteArray(R"({"detail":"Ese nombre ya existe"})") << json << noFallback
        << QStringLiteral("Ese nombre ya existe");
    // Here failureWords parts from extractErrorMessage, which would show a plain body as it came.
    QTest::newRow("a plain body is not shown")
        << 502 << QByteArray("upstream connect error or disconnect/reset before headers\n") << text
        << noFallback << serviceDown;
    QTest::newRow("a gateway's page") << 504 << QByteArray("<html><body>504</body></html>")
                                      << QByteArray("text/html") << noFallback << serviceDown;
    QTest::newRow("English detail") << 500 << QByteArray(R"({"detail":"Internal Server Error"})")
                                    << json << noFallback << serviceDown;
    // The entry holds only English, so neither its msg nor its JSON is shown.
    QTest::newRow("a validation list")
        << 422 << QByteArray(R"({"detail":[{"loc":["body","name"],"msg":"Field required"}]})")
        << json << noFallback << refused;
    // The msg is taken out of the entry and shown alone, without its loc, because it is already in
    // Spanish.
    QTest::newRow("a validation list in Spanish")
        << 422 << QByteArray(R"({"detail":[{"loc":["body"],"msg":"Falta el nombre"}]})") << json
        << noFallback << QStringLiteral("Falta el nombre");
    // With nothing said in the body, the caller's words beat the general sentence for a 500.
    QTest::newRow("the caller's words when nothing is said")
        << 500 << QByteArray("{}") << json << fallback << *fallback;
    // The English detail is dropped, and 403 then gives its own sentence rather than the general
    // one about a refused request.
    QTest::newRow("forbidden") << 403 << QByteArray(R"({"detail":"Not enough permissions"})")
                               << json << noFallback
                               << QStringLiteral("No tenés permiso para hacer esto");
  }
  void failureWordsAreOneSpanishSentence() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);
    QFETCH(std::optional<QString>, given);
    QFETCH(QString, words);
    const RequestFailure failure = failureFromService(status, body, contentType);
    QCOMPARE(failureWords(std::make_exception_ptr(failure), given), words);
  }

  // The second argument is left out, so these sentences come from the kind alone. They match the
  // ones extractErrorMessage gives for the same kinds.
  void aFailureWithoutAnAnswerIsItsKindsSentence() {
    const auto lost = std::make_exception_ptr(failureWithoutAnswer(Kind::connectionError));
    QCOMPARE(failureWords(lost), QStringLiteral("Sin conexión. Revisá tu internet."));
    const auto slow = std::make_exception_ptr(failureWithoutAnswer(Kind::receiveTimeout));
    QCOMPARE(failureWords(slow),
             QStringLiteral("La conexión es lenta o se cortó. Probá de nuevo."));
  }
};

// The class with Q_OBJECT is defined in this .cpp, so its generated moc code has to be included
// here, after the class; without it the program would not link.
QTEST_MAIN(TestErrorMessage)
#include "test_error_message.moc"
