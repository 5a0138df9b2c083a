// Documents whose address the service hands out: fetched on a plain request without the
// session's token, only from https or this machine, never larger than the limit; and written
// where only this user can read them.
#include "core/http/document_fetch.h"
#include "core/storage/private_temp_file.h"
#include "support/fake_service.h"
#include "support/task_runner.h"
#include "support/test_waits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Each test that needs an answer builds its own FakeService, so canned answers and recorded
// requests do not carry over to the next.
class DocumentFetchTest : public QObject {
  Q_OBJECT
private slots:
  void fetchesWithoutTheSessionsToken() {
    FakeService fake;
    fake.on("GET", "/media/r.pdf").reply(200, QByteArray("%PDF-1.4 recibo"), "application/pdf");
    const QByteArray bytes = runTask(fetchDocumentBytes(QUrl(fake.url("/media/r.pdf"))));
    QCOMPARE(bytes, QByteArray("%PDF-1.4 recibo"));
    const QList<RecordedRequest> sent = fake.requestsTo("GET", "/media/r.pdf");
    QCOMPARE(sent.size(), 1);
    // Read from the request as the service received it, so a header added at any layer of the
    // client would show here.
    QVERIFY(!sent.first().hasHeader("Authorization"));
    QVERIFY(!sent.first().hasHeader("Cookie"));
  }

  // Judged from the address alone, with no request made. Plain http passes for this machine only,
  // and a user and password in the address refuse even an https one.
  void refusesAddressesThatAreNotADocumentHost_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("https") << "https://files.example.com/r.pdf" << true;
    QTest::newRow("http to this machine") << "http://127.0.0.1:8080/r.pdf" << true;
    QTest::newRow("http to localhost") << "http://localhost:8080/r.pdf" << true;
    QTest::newRow("http to another host") << "http://files.example.com/r.pdf" << false;
    QTest::newRow("a local file") << "file:///etc/passwd" << false;
    QTest::newRow("ftp") << "ftp://files.example.com/r.pdf" << false;
    QTest::newRow("data") << "data:application/pdf;base64,JVBERg==" << false;
    QTest::newRow("with credentials") << "https://user:pw@files.example.com/r.pdf" << false;
    QTest::newRow("relative") << "/media/r.pdf" << false;
    QTest::newRow("empty") << "" << false;
  }
  void refusesAddressesThatAreNotADocumentHost() {
    QFETCH(QString, address);
    QFETCH(bool, allowed);
    QCOMPARE(isFetchableDocumentUrl(QUrl(address)), allowed);
  }

  // The refusal reaches the caller as std::runtime_error, the same type as a document over the
  // limit or a 404, so one catch covers all three.
  void aRefusedAddressIsNeverRequested() {
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             runTask(fetchDocumentBytes(QUrl("file:///etc/passwd"))));
  }

  void aDocumentOverTheLimitFails() {
    FakeService fake;
    // The body is 4096 bytes against a limit of 1024, so the fetch has to throw rather than return
    // a shortened document.
    fake.on("GET", "/media/big.pdf").reply(200, QByteArray(4096, 'x'), "application/pdf");
    DocumentFetchLimits limits;
    limits.maxBytes = 1024;
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             runTask(fetchDocumentBytes(QUrl(fake.url("/media/big.pdf")), limits)));
  }

  void anAnswerThatTakesLongerThanItsBoundFails() {
    FakeService fake;
    fake.on("GET", "/media/slow.png").stall();
    DocumentFetchLimits limits;
    // This bound belongs to the fetch and is not scaled; the QTRY wait around it is. PendingTask
    // lets the test check separately that the task ended and that it ended in failure.
    limits.within = std::chrono::milliseconds(200);
    PendingTask<QByteArray> pending(fetchDocumentBytes(QUrl(fake.url("/media/slow.png")), limits));
    QTRY_VERIFY(pending.isDone());
    QVERIFY(pending.hasFailed());
  }

  void aFailedAnswerFails() {
    FakeService fake;
    // The 404 has a body of its own, which must not come back as if it were the document.
    fake.on("GET", "/media/gone.pdf").reply(404, QByteArray("not here"));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             runTask(fetchDocumentBytes(QUrl(fake.url("/media/gone.pdf")))));
  }

  void writesIntoAFolderOfThisUserOnly() {
    // One name gives one path, and the second write replaces the first: the file reads "dos", not
    // "unodos".
    const QString first = writePrivateTempFile("comprobante-cuenta.pdf", "uno");
    const QString second = writePrivateTempFile("comprobante-cuenta.pdf", "dos");
    QCOMPARE(second, first);
    QFile file(second);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("dos"));
    const QFileInfo folder(QFileInfo(first).absolutePath());
    QVERIFY(folder.absoluteFilePath() != QFileInfo(QDir::tempPath()).absoluteFilePath());
    // The mask keeps the six group and other bits, which must all be clear. The owner's bits fall
    // outside it and are not checked.
    QCOMPARE(folder.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup |
                                     QFile::WriteOther | QFile::ExeGroup | QFile::ExeOther),
             QFile::Permissions());
  }

  // An absolute path is refused even when it points into a temporary folder, and so are names that
  // denote no file, such as ".." or an empty one.
  void aNameThatLeavesTheFolderIsRefused_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("parent") << "../comprobante.pdf";
    QTest::newRow("absolute") << "/tmp/comprobante.pdf";
    QTest::newRow("dots") << "..";
    QTest::newRow("empty") << "";
  }
  void aNameThatLeavesTheFolderIsRefused() {
    QFETCH(QString, name);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, writePrivateTempFile(name, "x"));
  }
};

// Registers the class under this file's name instead of defining main. Network and files need no
// more than a core application, so no display is required.
QTEST_GUILESS_MAIN(DocumentFetchTest)
#include "test_document_fetch.moc"
