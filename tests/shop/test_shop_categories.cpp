// The shop's categories on the real panel against the stand-in's demo club: the chips that
// filter the catalogue, each section's menu and the category form.
#include "screens/shop/category_form_sheet.h"
#include "screens/shop/shop_catalogue_list.h"
#include "screens/shop/shop_categories_bar.h"
#include "screens/shop/shop_routes.h"
#include "screens/shop/shop_screen.h"
#include "shop_screen_helpers.h"
#include "support/demo_standin.h"
#include "support/opened_screen.h"
#include "support/test_waits.h"
#include "widgets/async_content.h"
#include "widgets/chip.h"
#include "widgets/dialog_shell.h"
#include "widgets/material_button.h"
#include "widgets/text_field.h"

#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

using namespace shop_test;

namespace {

// The demo's categories by number, as the stand-in seeds them.
constexpr int bebidas = 1;
// In the seed this category is inactive and holds no products; the tests below rely on both.
constexpr int varios = 7;

QStringList labelsOf(const QList<Chip *> &chips) {
  QStringList labels;
  for (const Chip *chip : chips) {
    labels << chip->text();
  }
  return labels;
}

// Returns null when no chip has exactly this text. The wait for a new category's chip depends on
// that, asking again with a fresh list until the chip is there.
Chip *chipNamed(const QList<Chip *> &chips, const QString &text) {
  for (Chip *chip : chips) {
    if (chip->text() == text) {
      return chip;
    }
  }
  return nullptr;
}

} // namespace

class TestShopCategories : public QObject {
  Q_OBJECT

  DemoStandin standin_;

  // The menu of a section is read through productMenu(), so it has to be opened before that call.
  // The position is given in global coordinates, as for any popup.
  static bool chooseInSection(ShopScreen *screen, int category, const QString &text) {
    screen->openSectionMenu(categoryId(category), screen->mapToGlobal(QPoint(400, 300)));
    return chooseIn(screen->productMenu(), text);
  }

private slots:
  // A fresh start per test keeps changes apart: one test deletes Bebidas, and others expect to
  // find it.
  void init() { QVERIFY(standin_.start()); }
  void cleanup() { standin_.stop(); }

  void theChipsFilterTheCatalogue() {
    OpenedScreen opened = openScreen(*standin_, routes::shop());
    QVERIFY(opened);
    ShopScreen *screen = openedShop(opened);
    QVERIFY(screen);
    ShopCategoriesBar *bar = screen->categoriesBar();
    // In the service's order; an inactive category says so.
    QCOMPARE(labelsOf(bar->categoryChips()),
             (QStringList{"Bebidas", "Comida", "Kiosco", "Café", "Pro shop", "Indumentaria",
                          "Varios (inactiva)"}));
    QVERIFY(bar->allChip()->isChecked());
    QTest::mouseClick(chipNamed(bar->categoryChips(), QStringLiteral("Bebidas")), Qt::LeftButton);
    QTRY_COMPARE(headersOf(screen->catalogue()), QStringList{"Bebidas"});
    // The chips exclude one another: choosing a category clears the one for all.
    QVERIFY(!bar->allChip()->isChecked());
    // A category without products empties the list, banner and all; the chips stay.
    QTest::mouseClick(chipNamed(bar->categoryChips(), QStringLiteral("Varios (inactiva)")),
                      Qt::LeftButton);
    auto *content = screen->findChild<AsyncContent *>(QStringLiteral("shopContent"));
    // The empty phase is distinct from a failed or pending load, and its title speaks of the
    // category, not of the whole shop.
    QTRY_COMPARE(content->phase(), AsyncContent::Phase::empty);
    QCOMPARE(content->emptyTitleLabel()->text(), QStringLiteral("Sin productos en esta categoría"));
    QVERIFY(bar->isVisible());
    // The chip for all is the way back from an empty category, which is why the bar must stay
    // visible above.
    QTest::mouseClick(bar->allChip(), Qt::LeftButton);
    QTRY_COMPARE(headersOf(screen->catalogue()).size(), 7);
  }

  void aNewCategoryIsSentWithSortOrderZero() {
    OpenedScreen opened = openScreen(*standin_, routes::shop());
    QVERIFY(opened);
    ShopScreen *screen = openedShop(opened);
    QVERIFY(screen);
    QTest::mouseClick(screen->categoriesBar()->newCategoryChip(), Qt::LeftButton);
    auto *form = sheetOf<CategoryFormSheet>(opened);
    QVERIFY(form);
    QCOMPARE(form->chosenKind(), ProductKind::otros);
    QCOMPARE(form->saveButton()->text(), QStringLiteral("Crear categoría"));
    // From here on the POST count covers what the form sends and nothing from opening the screen.
    QVERIFY(standin_->clearRequests());
    // A name of spaces is no name.
    QTest::keyClicks(form->nameField()->lineEdit(), QStringLiteral("   "));
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    QCOMPARE(form->nameField()->errorText(), QStringLiteral("Poné un nombre de categoría."));
    // The name is checked before anything is sent: the error shows in the field, and the service
    // hears nothing.
    QCOMPARE(countOf(*standin_, QStringLiteral("POST"), categoriesPath), 0);
    // The name is typed with a space at its end, and the body compared below holds it without one.
    QTest::keyClicks(form->nameField()->lineEdit(), QStringLiteral("Pelotas "));
    // The choices have a fixed order that the tests use by index: 0 is bebida, 4 is pro_shop and
    // the last is otros.
    QTest::mouseClick(form->kindChoices().at(4), Qt::LeftButton);
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    // The sheet goes away once the saving is over, so its absence is awaited before the recorded
    // bodies are read.
    QTRY_VERIFY(!opened.window()->findChild<CategoryFormSheet *>());
    const QList<QJsonObject> sent = bodiesOf(*standin_, QStringLiteral("POST"), categoriesPath);
    QCOMPARE(sent.size(), 1);
    // Comparing whole objects also fails on an extra key, so these three fields are all that may
    // be sent.
    QCOMPARE(sent.first(), (QJsonObject{{QStringLiteral("name"), QStringLiteral("Pelotas")},
                                        {QStringLiteral("kind"), QStringLiteral("pro_shop")},
                                        {QStringLiteral("sort_order"), 0}}));
    QTRY_VERIFY(chipNamed(screen->categoriesBar()->categoryChips(), QStringLiteral("Pelotas")));
  }

  void editingSendsTheNameAndKind() {
    OpenedScreen opened = openScreen(*standin_, routes::shop());
    QVERIFY(opened);
    ShopScreen *screen = openedShop(opened);
    QVERIFY(screen);
    // The comma operator runs its left side first, so the menu is already open when productMenu()
    // is read and passed to entriesOf.
    QCOMPARE(
        entriesOf((screen->openSectionMenu(categoryId(bebidas), QPoint()), screen->productMenu())),
        (QStringList{"Editar sección", "Desactivar", "Eliminar"}));
    // The menu opened for reading its entries is closed, so that the next step opens its own.
    screen->productMenu()->close();
    QVERIFY(chooseInSection(screen, bebidas, QStringLiteral("Editar sección")));
    auto *form = sheetOf<CategoryFormSheet>(opened);
    QVERIFY(form);
    QCOMPARE(form->nameField()->text(), QStringLiteral("Bebidas"));
    QCOMPARE(form->chosenKind(), ProductKind::bebida);
    QVERIFY(form->kindChoices().at(0)->isChecked());
    QVERIFY(standin_->clearRequests());
    // Unchanged, both are sent all the same.
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(!opened.window()->findChild<CategoryFormSheet *>());
    // The path carries the category's id, and the body holds just the two fields that the form
    // edits, without sort_order or active.
    const QList<QJsonObject> sent =
        bodiesOf(*standin_, QStringLiteral("PATCH"), categoryPath(bebidas));
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first(), (QJsonObject{{QStringLiteral("name"), QStringLiteral("Bebidas")},
                                        {QStringLiteral("kind"), QStringLiteral("bebida")}}));
  }

  void anUnknownKindOpensAsOtros() {
    OpenedScreen opened = openScreen(*standin_, routes::shop());
    QVERIFY(opened);
    ShopScreen *screen = openedShop(opened);
    QVERIFY(screen);
    const ProductCategoryOut odd{.id = categoryId(bebidas),
                                 .name = QStringLiteral("Bebidas"),
                                 .kind = QStringLiteral("Bebidas")};
    // The sheet is opened directly, since the category with the odd kind exists here and not in
    // the loaded list. It is declared before the task and so outlives it.
    QCoro::Task<> showing = showCategoryFormSheet(screen, odd);
    auto *form = sheetOf<CategoryFormSheet>(opened);
    QVERIFY(form);
    QCOMPARE(form->chosenKind(), ProductKind::otros);
    QVERIFY(form->kindChoices().last()->isChecked());
    QVERIFY(standin_->clearRequests());
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(!opened.window()->findChild<CategoryFormSheet *>());
    // Saving without touching the kind replaces the unknown value with "otros".
    QCOMPARE(bodiesOf(*standin_, QStringLiteral("PATCH"), categoryPath(bebidas))
                 .first()
                 .value(QStringLiteral("kind")),
             QStringLiteral("otros"));
  }

  void theToggleSendsOnlyActive_data() {
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("active");
    QTest::newRow("deactivate") << bebidas << "Desactivar" << false;
    QTest::newRow("activate") << varios << "Activar" << true;
  }
  void theToggleSendsOnlyActive() {
    QFETCH(int, category);
    QFETCH(QString, entry);
    QFETCH(bool, active);
    // Without a product there would be no section for Varios, and so no menu to open. The product
    // is moved before the screen opens, so the first load already has it.
    if (category == varios) {
      // An inactive category has a section of its own once it holds a product.
      const StandinReply moved =
          standin_.send("PATCH", productPath(12),
                        QJsonObject{{QStringLiteral("category_id"), categoryId(varios)}});
      QVERIFY2(moved.status == 200, moved.body.constData());
    }
    OpenedScreen opened = openScreen(*standin_, routes::shop());
    QVERIFY(opened);
    ShopScreen *screen = openedShop(opened);
    QVERIFY(screen);
    // The GET counts below are checked to be above zero, which means a reload only because the
    // first load is cleared away here.
    QVERIFY(standin_->clearRequests());
    QVERIFY(chooseInSection(screen, category, entry));
    QTRY_COMPARE(bodiesOf(*standin_, QStringLiteral("PATCH"), categoryPath(category)).size(), 1);
    // The body holds a single key, so name and kind cannot be overwritten by switching a category
    // on or off.
    QCOMPARE(bodiesOf(*standin_, QStringLiteral("PATCH"), categoryPath(category)).first(),
             (QJsonObject{{QStringLiteral("active"), active}}));
    // Both lists load again: the chip says what changed.
    QTRY_VERIFY(countOf(*standin_, QStringLiteral("GET"), categoriesPath) > 0);
    QTRY_VERIFY(countOf(*standin_, QStringLiteral("GET"), productsPath) > 0);
  }

  void deletingACategoryAsksFirst() {
    OpenedScreen opened = openScreen(*standin_, routes::shop());
    QVERIFY(opened);
    ShopScreen *screen = openedShop(opened);
    QVERIFY(screen);
    QVERIFY(standin_->clearRequests());
    QVERIFY(chooseInSection(screen, bebidas, QStringLiteral("Eliminar")));
    // The menu entry opens a dialog, and the DELETE counted below follows the click on its accept
    // button.
    DialogShell *dialog = dialogNamed(opened, QStringLiteral("shopConfirmDialog"));
    QVERIFY(dialog);
    FIND_CHILD(QLabel, dialogMessageLabel, dialog, "dialogMessageLabel");
    QCOMPARE(dialogMessageLabel->text(),
             QStringLiteral("¿Eliminar la categoría \"Bebidas\"? Sus productos quedan sin "
                            "categoría."));
    FIND_CHILD(MaterialButton, acceptButton, dialog, "acceptButton");
    QTest::mouseClick(acceptButton, Qt::LeftButton);
    // Its products come back without a category.
    QTRY_VERIFY(!headersOf(screen->catalogue()).contains(QStringLiteral("Bebidas")));
    QCOMPARE(countOf(*standin_, QStringLiteral("DELETE"), categoryPath(bebidas)), 1);
    // Product 1 must still have a tile: deleting a category does not delete its products. The tile
    // is awaited because the list is loaded again.
    QTRY_VERIFY(screen->catalogue()->tileOf(productId(1)));
  }
};

QTEST_MAIN(TestShopCategories)
#include "test_shop_categories.moc"
