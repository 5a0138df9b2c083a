// The product import on the real panel against the stand-in's demo club: a file chosen as a
// person would, the rows ready and the warnings, the one request, the result and its way back.
#include "core/platform/file_picker.h"
#include "core/platform/platform_registry.h"
#include "core/router/router.h"
#include "screens/shop/product_import_screen.h"
#include "screens/shop/shop_routes.h"
#include "shop/shop_screen_helpers.h"
#include "support/demo_standin.h"
#include "support/fault_proxy.h"
#include "support/opened_screen.h"
#include "support/quick_clicks.h"
#include "support/test_waits.h"
#include "widgets/dialog_shell.h"
#include "widgets/material_button.h"
#include "widgets/meter_bar.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QSet>

Q_DECLARE_METATYPE(std::optional<PickedFile>)

using namespace shop_test;

namespace {

const QString bulkPath = QStringLiteral("/api/clubs/club-demo/store-products/bulk");

// Hands back what the test put in, as a person choosing a file would; none is a cancel.
class ScriptedFilePicker : public FilePicker {
public:
  QCoro::Task<std::optional<PickedFile>> pickFile(QString, QString extension) override {
    ++asked;
    lastExtension = extension;
    co_return next;
  }
  std::optional<PickedFile> next;
  int asked = 0;
  QString lastExtension;
};

QByteArray withRows(int count) {
  QByteArray file("nombre,precio,stock\n");
  for (int i = 1; i <= count; ++i) {
    file += "Producto " + QByteArray::number(i) + "," + QByteArray::number(100 + i) + ",5\n";
  }
  return file;
}

QString labelText(const QWidget *parent, const QString &name) {
  const auto *label = parent ? parent->findChild<QLabel *>(name) : nullptr;
  return label ? label->text() : QStringLiteral("<no %1>").arg(name);
}

} // namespace

class TestProductImport : public QObject {
  Q_OBJECT

  DemoStandin standin_;
  std::shared_ptr<ScriptedFilePicker> picker_ = std::make_shared<ScriptedFilePicker>();

  ProductImportScreen *opened(OpenedScreen &panel) {
    panel = openScreen(*standin_, routes::productImport());
    return panel ? waitForPage<ProductImportScreen>(*panel) : nullptr;
  }

  // The names of every row the panel sent to be created, once each or more.
  QStringList sentNames() {
    QStringList names;
    for (const QJsonObject &body : bodiesOf(*standin_, QStringLiteral("POST"), bulkPath)) {
      for (const QJsonValue &item : body.value(QStringLiteral("items")).toArray()) {
        names.append(item[QStringLiteral("name")].toString());
      }
    }
    return names;
  }

  // Imports 2500 rows whose second batch the stand-in answers with a gateway's failure, and waits
  // until the page offers to go on.
  bool stopsAtTheSecondBatch(OpenedScreen &panel, ProductImportScreen *screen) {
    if (!choose(screen, withRows(2500)) || !standin_->clearRequests() ||
        !standin_->fail(bulkPath, 502, QJsonObject{{"detail", "Puerta de enlace"}},
                        QStringLiteral("POST"), 1, 1)) {
      return false;
    }
    QTest::mouseClick(screen->importButton(), Qt::LeftButton);
    return waitUntil([&] {
      return snackText(panel) == QStringLiteral("Puerta de enlace") && !screen->isBusy();
    });
  }

  // Chooses the file and waits until the page has read it.
  bool choose(ProductImportScreen *screen, const QByteArray &content,
              const QString &name = QStringLiteral("productos.csv")) {
    picker_->next = PickedFile{name, content};
    const int before = picker_->asked;
    QTest::mouseClick(screen->pickButton(), Qt::LeftButton);
    const bool read = waitUntil([&] { return picker_->asked == before + 1 && !screen->isBusy(); });
    screen->flushRender();
    return read;
  }

private slots:
  void init() {
    QVERIFY(standin_.start());
    picker_->next.reset();
    picker_->asked = 0;
    platform::registry().set<FilePicker>(picker_);
  }
  void cleanup() {
    standin_.stop();
    platform::registry().reset<FilePicker>();
  }

  void theReadyRowsGoInOneRequestAndTheResultLeadsBack() {
    OpenedScreen panel;
    ProductImportScreen *screen = opened(panel);
    QVERIFY(screen);
    QCOMPARE(screen->pickButton()->text(), QStringLiteral("Elegir archivo CSV"));
    FIND_CHILD(QWidget, importSummary, screen, "importSummary");
    QVERIFY(!importSummary->isVisible());
    QVERIFY(choose(screen, QByteArray("nombre,categoria,precio,stock\n"
                                      "Barrita,Snacks Nuevos,\"1.500,50\",24\n"
                                      "Mani,Snacks Nuevos,900,\n"
                                      "Sin precio,Snacks Nuevos,,3\n"
                                      "Gorra,  ,12000,10\n")));
    QCOMPARE(picker_->lastExtension, QStringLiteral("csv"));
    QCOMPARE(screen->pickButton()->text(), QStringLiteral("Cambiar archivo"));
    QCOMPARE(labelText(screen, "importFileName"), QStringLiteral("Archivo: productos.csv"));
    QCOMPARE(labelText(screen, "importReadyCount"),
             QStringLiteral("3 productos listos para importar"));
    QCOMPARE(screen->shownWarnings().size(), 1);
    QCOMPARE(screen->shownWarnings().first()->text(),
             QStringLiteral("Fila 4 (Sin precio): precio inválido, se omite."));
    QCOMPARE(screen->importButton()->text(), QStringLiteral("Importar 3 productos"));
    QVERIFY(screen->importButton()->isEnabled());
    // A picture of the page for a person to look at: build/…/tests/shop_orders/shop_shots.
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/shop_shots");
    QVERIFY(QDir().mkpath(shots));
    // The layouts the last answer asked for are done first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QVERIFY(panel.window()->grab().save(shots + QStringLiteral("/import.png")));

    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(screen->importButton(), Qt::LeftButton);
    DialogShell *dialog = dialogNamed(panel, QStringLiteral("importResultDialog"));
    QVERIFY(dialog);
    QCOMPARE(labelText(dialog, "importCreated"),
             QStringLiteral("Se crearon 3 productos y 1 categorías."));
    QVERIFY(!dialog->findChild<QLabel *>(QStringLiteral("importProblemsTitle")));
    const QList<QJsonObject> sent = bodiesOf(*standin_, QStringLiteral("POST"), bulkPath);
    QCOMPARE(sent.size(), 1);
    const QJsonArray expected{
        QJsonObject{{"name", "Barrita"},
                    {"price_cents", 150050},
                    {"category_name", "Snacks Nuevos"},
                    {"stock_qty", 24}},
        QJsonObject{{"name", "Mani"}, {"price_cents", 90000}, {"category_name", "Snacks Nuevos"}},
        QJsonObject{{"name", "Gorra"}, {"price_cents", 1200000}, {"stock_qty", 10}}};
    QCOMPARE(sent.first(), (QJsonObject{{"items", expected}, {"currency", "ARS"}}));
    // The catalogue and its categories are read again for whoever shows them.
    QTRY_VERIFY(countOf(*standin_, QStringLiteral("GET"), productsPath) > 0);

    auto *done = dialog->findChild<MaterialButton *>(QStringLiteral("importDoneButton"));
    QVERIFY(done);
    QTest::mouseClick(done, Qt::LeftButton);
    QVERIFY(panel.waitAt(routes::shop()));
  }

  // The service answers before the second click of a double click: that click lands on the
  // result's scrim, which stays, and the rows that went in are not offered again.
  void aDoubleClickImportsOnceAndTheResultStays() {
    OpenedScreen panel;
    ProductImportScreen *screen = opened(panel);
    QVERIFY(screen);
    QVERIFY(choose(screen, withRows(6)));
    QVERIFY(standin_->clearRequests());
    QWidget *window = panel.window();
    const QPoint at =
        screen->importButton()->mapTo(window, screen->importButton()->rect().center());
    DialogShell *dialog = nullptr;
    {
      QuickClicks clicks;
      clicks.clickAt(window, at);
      dialog = dialogNamed(panel, QStringLiteral("importResultDialog"));
      QVERIFY(dialog);
      QVERIFY(!dialog->panel()->geometry().contains(at));
      clicks.clickAt(window, at);
    }
    QVERIFY(!dialog->isFinished());
    QVERIFY(dialog->isVisible());
    QCOMPARE(labelText(dialog, "importCreated"), QStringLiteral("Se crearon 6 productos."));
    dialog->dismiss();
    QTRY_VERIFY(!window->findChild<DialogShell *>(QStringLiteral("importResultDialog")));
    QVERIFY(!screen->importButton()->isEnabled());
    QTest::mouseClick(screen->importButton(), Qt::LeftButton);
    QCOMPARE(bodiesOf(*standin_, QStringLiteral("POST"), bulkPath).size(), 1);
  }

  // One product reads in the singular, on the count and on the button.
  void oneRowIsOneProduct() {
    OpenedScreen panel;
    ProductImportScreen *screen = opened(panel);
    QVERIFY(screen);
    QVERIFY(choose(screen, withRows(1)));
    QCOMPARE(labelText(screen, "importReadyCount"),
             QStringLiteral("1 producto listo para importar"));
    QCOMPARE(screen->importButton()->text(), QStringLiteral("Importar 1 producto"));
  }

  void twelveRefusedRowsListFive() {
    QJsonArray errors;
    for (int row = 2; row <= 13; ++row) {
      errors.append(QJsonObject{{"row", row}, {"name", "P"}, {"reason", "Repetido"}});
    }
    QVERIFY(standin_->fail(
        bulkPath, 200, QJsonObject{{"created", 1}, {"categories_created", 0}, {"errors", errors}},
        QStringLiteral("POST")));
    OpenedScreen panel;
    ProductImportScreen *screen = opened(panel);
    QVERIFY(screen);
    QVERIFY(choose(screen, withRows(13)));
    QTest::mouseClick(screen->importButton(), Qt::LeftButton);
    DialogShell *dialog = dialogNamed(panel, QStringLiteral("importResultDialog"));
    QVERIFY(dialog);
    QCOMPARE(labelText(dialog, "importCreated"), QStringLiteral("Se crearon 1 productos."));
    QCOMPARE(labelText(dialog, "importProblemsTitle"), QStringLiteral("12 filas con problemas:"));
    FIND_CHILD(QLabel, importProblemsTitle, dialog, "importProblemsTitle");
    QVERIFY(importProblemsTitle->font().bold());
    const QStringList lines = labelText(dialog, "importProblems").split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines.first(), QStringLiteral("• Fila 2 (P): Repetido"));
    // Closed without "Listo", the page stays with its rows, which went in: they are not offered
    // again.
    dialog->dismiss();
    QTRY_VERIFY(!panel.window()->findChild<DialogShell *>(QStringLiteral("importResultDialog")));
    QCOMPARE(panel.topPage(), screen);
    QCOMPARE(screen->rows().size(), 13);
    QVERIFY(!screen->importButton()->isEnabled());
    // Another file is offered.
    QVERIFY(choose(screen, withRows(2), QStringLiteral("otro.csv")));
    QVERIFY(screen->importButton()->isEnabled());
  }

  void onlyTheFirstThreeWarningsShow() {
    OpenedScreen panel;
    ProductImportScreen *screen = opened(panel);
    QVERIFY(screen);
    QByteArray file("nombre,precio\n");
    for (int i = 1; i <= 7; ++i) {
      file += "Sin precio " + QByteArray::number(i) + ",\n";
    }
    file += "Con precio,10\n";
    QVERIFY(choose(screen, file));
    QCOMPARE(screen->warnings().size(), 7);
    QCOMPARE(screen->shownWarnings().size(), 3);
    QCOMPARE(screen->shownWarnings().at(2)->text(),
             QStringLiteral("Fila 4 (Sin precio 3): precio inválido, se omite."));
    // In amber.
    QCOMPARE(screen->shownWarnings().first()->palette().color(QPalette::WindowText),
             QColor(0xffd97706));
  }

  void aFileThatCannotBeReadKeepsWhatWasRead_data() {
    QTest::addColumn<std::optional<PickedFile>>("file");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("rows");
    QTest::newRow("cancelled") << std::optional<PickedFile>() << QString() << 2;
    QTest::newRow("empty") << std::optional<PickedFile>(PickedFile{"vacio.csv", {}})
                           << QStringLiteral("El archivo está vacío.") << 2;
    QTest::newRow("a missing column, by semicolons")
        << std::optional<PickedFile>(PickedFile{"puntoycoma.csv", "nombre;stock\nA;1\n"})
        << QStringLiteral("Falta la columna \"precio\". El CSV debe tener al menos columnas "
                          "\"nombre\" y \"precio\".")
        << 2;
    QTest::newRow("no valid row") << std::optional<PickedFile>(
                                         PickedFile{"malo.csv", "nombre,precio\nA,\n"})
                                  << QStringLiteral("No encontramos filas válidas.") << 0;
  }
  void aFileThatCannotBeReadKeepsWhatWasRead() {
    QFETCH(std::optional<PickedFile>, file);
    QFETCH(QString, message);
    QFETCH(int, rows);
    OpenedScreen panel;
    ProductImportScreen *screen = opened(panel);
    QVERIFY(screen);
    QVERIFY(choose(screen, withRows(2), QStringLiteral("primero.csv")));
    picker_->next = file;
    QTest::mouseClick(screen->pickButton(), Qt::LeftButton);
    QTRY_COMPARE(picker_->asked, 2);
    QTRY_VERIFY(!screen->isBusy());
    screen->flushRender();
    if (!message.isEmpty()) {
      QTRY_COMPARE(snackText(panel), message);
    }
    QCOMPARE(screen->rows().size(), rows);
    QCOMPARE(labelText(screen, "importFileName"), rows == 0
                                                      ? QStringLiteral("Archivo: malo.csv")
                                                      : QStringLiteral("Archivo: primero.csv"));
    QCOMPARE(screen->importButton()->isEnabled(), rows > 0);
  }

  void aFailedImportKeepsTheRows() {
    QVERIFY(standin_->fail(bulkPath, 500, QJsonObject{{"detail", "Servicio caído"}},
                           QStringLiteral("POST"), 1));
    OpenedScreen panel;
    ProductImportScreen *screen = opened(panel);
    QVERIFY(screen);
    QVERIFY(choose(screen, withRows(2)));
    QTest::mouseClick(screen->importButton(), Qt::LeftButton);
    QTRY_COMPARE(snackText(panel), QStringLiteral("Servicio caído"));
    QTRY_VERIFY(screen->importButton()->isEnabled());
    QCOMPARE(screen->rows().size(), 2);
    // Sent again, the same rows go.
    QTest::mouseClick(screen->importButton(), Qt::LeftButton);
    QVERIFY(dialogNamed(panel, QStringLiteral("importResultDialog")));
    QCOMPARE(bodiesOf(*standin_, QStringLiteral("POST"), bulkPath).size(), 2);
  }

  void fiveThousandRowsAreReadOffTheWindowsThread() {
    // The service's answer is given: what is tested is the panel's side of a large file.
    QVERIFY(standin_->fail(
        bulkPath, 200,
        QJsonObject{{"created", 1000}, {"categories_created", 0}, {"errors", QJsonArray{}}},
        QStringLiteral("POST")));
    OpenedScreen panel;
    ProductImportScreen *screen = opened(panel);
    QVERIFY(screen);
    picker_->next = PickedFile{QStringLiteral("grande.csv"), withRows(5000)};
    QTest::mouseClick(screen->pickButton(), Qt::LeftButton);
    // The click is over and the window's thread free while the file is still being read.
    QVERIFY(screen->isBusy());
    QVERIFY(screen->rows().isEmpty());
    screen->flushRender();
    QVERIFY(!screen->pickButton()->isEnabled());
    QVERIFY(screen->pickButton()->isBusy());
    QTRY_COMPARE(screen->rows().size(), 5000);
    QVERIFY(!screen->isBusy());
    screen->flushRender();
    QCOMPARE(screen->importButton()->text(), QStringLiteral("Importar 5000 productos"));
    QTest::mouseClick(screen->importButton(), Qt::LeftButton);
    DialogShell *dialog = dialogNamed(panel, QStringLiteral("importResultDialog"));
    QVERIFY(dialog);
    QCOMPARE(labelText(dialog, "importCreated"), QStringLiteral("Se crearon 5000 productos."));
    // In batches of a thousand, one after the other.
    const QList<QJsonObject> sent = bodiesOf(*standin_, QStringLiteral("POST"), bulkPath);
    QCOMPARE(sent.size(), 5);
    for (const QJsonObject &batch : sent) {
      QCOMPARE(batch.value("items").toArray().size(), 1000);
    }
    QCOMPARE(sent.last().value("items").toArray().last()[QStringLiteral("name")].toString(),
             QStringLiteral("Producto 5000"));
  }

  // The stand-in takes at most a thousand rows a request, as the service bounds its work.
  void theServiceRefusesMoreThanAThousandRowsAtOnce() {
    QJsonArray items;
    for (int i = 1; i <= 1001; ++i) {
      items.append(QJsonObject{{"name", QStringLiteral("P%1").arg(i)}, {"price_cents", 100}});
    }
    QCOMPARE(
        standin_.send("POST", bulkPath, QJsonObject{{"items", items}, {"currency", "ARS"}}).status,
        413);
    items.removeLast();
    QCOMPARE(
        standin_.send("POST", bulkPath, QJsonObject{{"items", items}, {"currency", "ARS"}}).status,
        200);
  }

  // A batch whose answer was lost may have gone in: resumed, the catalogue is read first and
  // only the rows it lacks are sent; the rows before it never go twice.
  void aLargeImportResumesWhereItStoppedWithoutSendingARowTwice() {
    OpenedScreen panel;
    ProductImportScreen *screen = opened(panel);
    QVERIFY(screen);
    // The second batch fails with a gateway's answer after the service took part of it.
    QVERIFY(stopsAtTheSecondBatch(panel, screen));
    screen->flushRender();
    FIND_CHILD(QWidget, progress, screen, "importProgress");
    QVERIFY(progress->isVisible());
    QCOMPARE(labelText(screen, "importProgressText"),
             QStringLiteral("Importadas 1000 de 2500 filas"));
    FIND_CHILD(MeterBar, bar, screen, "importProgressBar");
    QCOMPARE(bar->value(), 0.4);
    QCOMPARE(screen->importButton()->text(), QStringLiteral("Seguir importando (quedan 1500)"));
    QVERIFY(screen->importButton()->isEnabled());
    // What the service did take of it, as far as the panel cannot know.
    QJsonArray taken;
    for (int i = 1001; i <= 1300; ++i) {
      taken.append(
          QJsonObject{{"name", QStringLiteral("Producto %1").arg(i)}, {"price_cents", 100}});
    }
    QCOMPARE(
        standin_.send("POST", bulkPath, QJsonObject{{"items", taken}, {"currency", "ARS"}}).status,
        200);
    QVERIFY(standin_->clearRequests());

    QTest::mouseClick(screen->importButton(), Qt::LeftButton);
    DialogShell *dialog = dialogNamed(panel, QStringLiteral("importResultDialog"));
    QVERIFY(dialog);
    QVERIFY(countOf(*standin_, QStringLiteral("GET"), productsPath) > 0);
    const QList<QJsonObject> sent = bodiesOf(*standin_, QStringLiteral("POST"), bulkPath);
    QCOMPARE(sent.size(), 2);
    const QJsonArray resent = sent.first().value("items").toArray();
    QCOMPARE(resent.size(), 700);
    QCOMPARE(resent.first()[QStringLiteral("name")].toString(), QStringLiteral("Producto 1301"));
    QCOMPARE(sent.last().value("items").toArray().size(), 500);
    QCOMPARE(labelText(dialog, "importCreated"), QStringLiteral("Se crearon 2200 productos."));
    dialog->dismiss();
    QTRY_VERIFY(!panel.window()->findChild<DialogShell *>(QStringLiteral("importResultDialog")));
    QVERIFY(!screen->importButton()->isEnabled());
  }

  // A batch whose answer was lost, resumed: a row whose product's name the catalogue held before
  // the import is no sign that the batch went in, and is sent.
  void aResumedBatchInDoubtSendsARowWhoseNameWasAlreadyThere() {
    const QJsonArray before{
        QJsonObject{{"name", QStringLiteral("Producto 1500")}, {"price_cents", 100}}};
    QCOMPARE(
        standin_.send("POST", bulkPath, QJsonObject{{"items", before}, {"currency", "ARS"}}).status,
        200);
    OpenedScreen panel;
    ProductImportScreen *screen = opened(panel);
    QVERIFY(screen);
    QVERIFY(stopsAtTheSecondBatch(panel, screen));
    QVERIFY(standin_->clearRequests());

    QTest::mouseClick(screen->importButton(), Qt::LeftButton);
    DialogShell *dialog = dialogNamed(panel, QStringLiteral("importResultDialog"));
    QVERIFY(dialog);
    const QList<QJsonObject> sent = bodiesOf(*standin_, QStringLiteral("POST"), bulkPath);
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.first().value("items").toArray().size(), 1000);
    QCOMPARE(labelText(dialog, "importCreated"), QStringLiteral("Se crearon 2500 productos."));
  }

  // The page is left while a batch is on its way: the import goes on to its last row, each row
  // sent once, and the page opened again shows it finished.
  void anImportGoesOnToItsEndAfterThePageIsLeft() {
    FaultProxy proxy(standin_->port());
    QVERIFY(proxy.listenOnLoopback());
    OpenedScreen panel = openScreenThrough(*standin_, proxy.rootUrl() + QStringLiteral("/api"),
                                           routes::productImport());
    QVERIFY(panel);
    ProductImportScreen *screen = waitForPage<ProductImportScreen>(*panel);
    QVERIFY(screen);
    QVERIFY(choose(screen, withRows(2500)));
    QVERIFY(standin_->clearRequests());
    proxy.holdRequests("POST", bulkPath);
    QTest::mouseClick(screen->importButton(), Qt::LeftButton);
    QTRY_COMPARE(proxy.heldCount(), 1);

    FIND_CHILD(QAbstractButton, back, screen, "backButton");
    QTest::mouseClick(back, Qt::LeftButton);
    QVERIFY(panel.waitAt(routes::shop()));
    proxy.release();
    QTRY_COMPARE(sentNames().size(), 2500);
    const QStringList names = sentNames();
    QCOMPARE(QSet<QString>(names.cbegin(), names.cend()).size(), 2500);
    QCOMPARE(bodiesOf(*standin_, QStringLiteral("POST"), bulkPath).size(), 3);

    QVERIFY(panel.go(routes::productImport()));
    auto *again = waitForPage<ProductImportScreen>(*panel);
    QVERIFY(again);
    again->flushRender();
    QCOMPARE(labelText(again, "importFileName"), QStringLiteral("Archivo: productos.csv"));
    QCOMPARE(labelText(again, "importProgressText"),
             QStringLiteral("Importadas 2500 de 2500 filas"));
    QCOMPARE(labelText(again, "importResultText"), QStringLiteral("Se crearon 2500 productos."));
    QVERIFY(!again->importButton()->isEnabled());
  }
};

QTEST_MAIN(TestProductImport)
#include "test_product_import.moc"
