// docs/screens.md quotes the example screen's test: the quote must be the code that is
// compiled and run, so an edit of either without the other fails here.
#include "support/test_waits.h"

#include <QDir>
#include <QFile>
#include <QString>

namespace {

QString readText(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return {};
  }
  return QString::fromUtf8(file.readAll());
}

} // namespace

class TestScreensDocExample : public QObject {
  Q_OBJECT

private slots:
  void theTestSectionQuotesTheCompiledTest() {
    const QDir tests(qEnvironmentVariable("QUORVANE_TEST_DATA"));
    const QString doc = readText(tests.filePath(QStringLiteral("../docs/screens.md")));
    const QString test =
        readText(tests.filePath(QStringLiteral("example_screen/test_club_name_screen.cpp")));
    QVERIFY(!doc.isEmpty());
    QVERIFY(!test.isEmpty());

    const qsizetype section = doc.indexOf(QStringLiteral("## 6. Test it"));
    QVERIFY(section >= 0);
    const QString open = QStringLiteral("```cpp\n");
    const qsizetype start = doc.indexOf(open, section);
    QVERIFY(start >= 0);
    const qsizetype end = doc.indexOf(QStringLiteral("```"), start + open.size());
    QVERIFY(end >= 0);
    const QString quoted = doc.mid(start + open.size(), end - start - open.size());
    QVERIFY(quoted.contains(QStringLiteral("void savesTheNameAndReloads()")));
    QVERIFY2(test.contains(quoted), "the quote in docs/screens.md is not the example's test");
  }
};

QTEST_MAIN(TestScreensDocExample)
#include "test_screens_doc_example.moc"
