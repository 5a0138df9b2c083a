// The product form: its checks and what it sends, on the real panel against the stand-in's
// demo club.
#include "core/platform/image_picker.h"
#include "core/platform/platform_registry.h"
#include "core/router/router.h"
#include "screens/shop/product_form_check.h"
#include "screens/shop/product_form_screen.h"
#include "screens/shop/shop_catalogue_list.h"
#include "screens/shop/shop_catalogue_rows.h"
#include "screens/shop/shop_routes.h"
#include "screens/shop/shop_screen.h"
#include "shop_screen_helpers.h"
#include "support/demo_standin.h"
#include "support/opened_screen.h"
#include "support/scripted_image_picker.h"
#include "support/test_waits.h"
#include "widgets/async_content.h"
#include "widgets/kit_list_model.h"
#include "widgets/material_button.h"
#include "widgets/money_field.h"
#include "widgets/multi_line_field.h"
#include "widgets/switch_tile.h"
#include "widgets/text_field.h"
#include "widgets/value_drop_down.h"

#include <QBuffer>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>

using namespace shop_test;

// The data table carries whole forms, and addColumn and QFETCH pass them through the meta type
// system. The macro specialises a template of Qt's, so it has to stand outside any namespace.
Q_DECLARE_METATYPE(ProductFormState)

namespace {

// An amount as if typed into a money field. Without cents it is text that was entered but is no
// amount, which is different from the untouched MoneyEntry{}.
MoneyEntry typed(std::optional<qint64> cents) {
  return MoneyEntry{.blank = false, .cents = cents, .edited = true};
}

// The starting point of the check rows: a name and a price of 1500 pesos, with the rest left at
// its defaults. Each row begins with a new copy and then spoils it, so no fault carries over from
// the row before.
ProductFormState valid() {
  ProductFormState form;
  form.name = QStringLiteral("Agua");
  form.price = typed(150000);
  return form;
}

// Hands back what the test put in, as a person choosing a file would.
} // namespace

class TestProductForm : public QObject {
  Q_OBJECT

  DemoStandin standin_;
  // Shared with the registry, so what a test puts into next is what the form's upload button
  // receives. The one picker serves the whole class, so a test that uploads sets next itself
  // before it presses the button.
  std::shared_ptr<ScriptedImagePicker> picker_ = std::make_shared<ScriptedImagePicker>();

  // Goes to the form's address and waits until its content has loaded, so that the fields can be
  // read and typed into. Null means that the navigation failed, the page never came or its content
  // did not reach the data phase.
  static ProductFormScreen *openedForm(OpenedScreen &opened, const QString &location) {
    if (!opened.go(location)) {
      return nullptr;
    }
    auto *form = waitForPage<ProductFormScreen>(*opened);
    auto *content =
        form ? form->findChild<AsyncContent *>(QStringLiteral("productFormContent")) : nullptr;
    return content && waitUntil([&] { return content->phase() == AsyncContent::Phase::data; })
               ? form
               : nullptr;
  }

  // Presses "Guardar" as a person does; the products posted once the shop shows again.
  QList<QJsonObject> postedOnSave(OpenedScreen &opened, ProductFormScreen *form) {
    // The request log is emptied first, so the list holds nothing but what this save posted. An
    // empty list stands for a missing button, a form that never left for the shop, or no post at
    // all; callers check the size before they take the first body.
    if (!standin_->clearRequests()) {
      return {};
    }
    auto *saveButton = form->findChild<MaterialButton *>(QStringLiteral("saveButton"));
    if (!saveButton) {
      return {};
    }
    QTest::mouseClick(saveButton, Qt::LeftButton);
    // The form goes back to the shop once it has saved, so the log is read after that and not
    // straight after the click.
    return opened.waitAt(routes::shop()) ? bodiesOf(*standin_, QStringLiteral("POST"), productsPath)
                                         : QList<QJsonObject>();
  }

  // Selecting everything first makes the typed keys replace the old text. With an empty text no
  // key is sent, and the old text stays selected but in place.
  static void typeInto(QLineEdit *edit, const QString &text) {
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }

private slots:
  void init() {
    QVERIFY(standin_.start());
    // Registered before a test opens its screen, so the upload tests choose their photo without a
    // file dialog. init runs again for each data row, and so does this.
    platform::registry().set<ImagePicker>(picker_);
  }
  void cleanup() {
    standin_.stop();
    // Only the registry lets go of the picker; picker_ keeps it alive for the next test.
    platform::registry().reset<ImagePicker>();
  }

  // Several rows carry two faults at once, and the expected message tells which check comes first.
  // Together they fix the order: name, price, stock, cost, previous price. The rows copy the form,
  // so changing it afterwards does not touch those already added.
  void theChecksRunInOrder_data() {
    QTest::addColumn<ProductFormState>("form");
    QTest::addColumn<QString>("message");
    ProductFormState form = valid();
    // A name of spaces alone counts as no name.
    form.name = QStringLiteral("  ");
    form.price = MoneyEntry{};
    QTest::newRow("no name before no price") << form << "Ingresá un nombre.";
    form = valid();
    form.price = MoneyEntry{};
    // Tracking the stock without giving a quantity adds the second fault, which must stay
    // unreported behind the price.
    form.unlimitedStock = false;
    QTest::newRow("no price before the stock") << form << "Ingresá un precio válido.";
    for (const char *stock : {"-1", "1.5", ""}) {
      form = valid();
      form.unlimitedStock = false;
      form.stock = QString::fromLatin1(stock);
      // The cost is no amount either, so these rows also show that the stock is checked before the
      // cost.
      form.cost = typed(std::nullopt);
      QTest::newRow(qPrintable(QStringLiteral("stock '%1'").arg(stock)))
          << form << "Ingresá un stock válido.";
    }
    form = valid();
    form.unlimitedStock = false;
    form.stock = QStringLiteral("4");
    form.threshold = QStringLiteral("poco");
    QTest::newRow("threshold") << form << "Ingresá un umbral de stock bajo válido.";
    form = valid();
    form.cost = typed(std::nullopt);
    // 100 cents is below the price of 150000, a fault as well, but the cost is reported first.
    form.previousPrice = typed(100);
    QTest::newRow("cost before previous price") << form << "Ingresá un costo válido.";
    form = valid();
    // The previous price must be above the current one; at 150000 against 150000 it is refused.
    form.previousPrice = typed(150000);
    QTest::newRow("previous price equal")
        << form << "El precio anterior debe ser mayor al precio actual.";
    form = valid();
    form.previousPrice = typed(150100);
    form.unlimitedStock = false;
    form.stock = QStringLiteral(" 0 ");
    form.threshold = QStringLiteral("0");
    // With the price at 0, the previous price of 150100 is above it.
    form.price = typed(0);
    QTest::newRow("a free product, stock 0, threshold 0, any previous price") << form << "";
  }
  void theChecksRunInOrder() {
    QFETCH(ProductFormState, form);
    QFETCH(QString, message);
    const auto checked = checkProductForm(form);
    // get_if gives null when the check returned something other than a message, and the form then
    // counts as not refused.
    const QString *refused = std::get_if<QString>(&checked);
    QCOMPARE(refused ? *refused : QString(), message);
  }

  // An inactive category is left out of the choices unless the product already has it. Then it is
  // listed and marked as inactive, so the form can still show the product's own category. The
  // choice of no category comes first in both cases.
  void anInactiveCategoryIsOfferedOnlyWhenItIsTheProducts() {
    const QList<ProductCategoryOut> categories{
        {.id = QStringLiteral("a"), .name = QStringLiteral("Bebidas")},
        {.id = QStringLiteral("b"), .name = QStringLiteral("Viejas"), .active = false}};
    const auto labels = [&](const std::optional<QString> &chosen) {
      QStringList texts;
      for (const ProductCategoryChoice &choice : productCategoryChoices(categories, chosen)) {
        texts << choice.label;
      }
      return texts;
    };
    QCOMPARE(labels(std::nullopt), (QStringList{"Sin categoría", "Bebidas"}));
    QCOMPARE(labels(QStringLiteral("b")),
             (QStringList{"Sin categoría", "Bebidas", "Viejas (inactiva)"}));
  }

  void aNewProductSendsEveryKey() {
    // The shop is opened before the form, and saving leads back to it, which postedOnSave waits
    // for.
    OpenedScreen opened = openScreen(*standin_, routes::shop());
    QVERIFY(opened);
    ProductFormScreen *form = openedForm(opened, routes::newProduct());
    QVERIFY(form);
    FIND_CHILD(SwitchTile, unlimited, form, "unlimitedStockSwitch");
    FIND_CHILD(QWidget, stock, form, "productStockTextField");
    QVERIFY(unlimited->isChecked());
    // A new product starts with unlimited stock, and the quantity field is hidden as long as that
    // switch is on.
    QVERIFY(!stock->isVisible());
    FIND_CHILD(TextField, name, form, "productNameTextField");
    FIND_CHILD(MoneyField, price, form, "productPriceMoneyField");
    typeInto(name->lineEdit(), QStringLiteral(" Agua saborizada "));
    typeInto(price->lineEdit(), QStringLiteral("1500"));
    const QList<QJsonObject> sent = postedOnSave(opened, form);
    QCOMPARE(sent.size(), 1);
    // The whole object is compared, so a missing key fails the test just as an extra one does. The
    // name loses its outer spaces, 1500 pesos become 150000 cents, and what was left blank is sent
    // as null instead of being left out.
    QCOMPARE(sent.first(), (QJsonObject{{"name", "Agua saborizada"},
                                        {"description", QJsonValue::Null},
                                        {"price_cents", 150000},
                                        {"cost_cents", QJsonValue::Null},
                                        {"barcode", QJsonValue::Null},
                                        {"compare_at_price_cents", QJsonValue::Null},
                                        {"currency", "ARS"},
                                        {"category_id", QJsonValue::Null},
                                        {"image_url", QJsonValue::Null},
                                        {"stock_qty", QJsonValue::Null},
                                        {"low_stock_threshold", QJsonValue::Null},
                                        {"is_featured", false},
                                        {"active", true}}));
  }

  // The shop the form goes back to shows what was saved: a new product among its tiles, an
  // edited one under its new name.
  void theShopShowsTheSavedProduct_data() {
    // Holds the number of the product to edit and serves as a flag too: 0 stands for a new
    // product.
    QTest::addColumn<int>("edited");
    QTest::newRow("a new product") << 0;
    QTest::newRow("an edited product") << 1;
  }
  void theShopShowsTheSavedProduct() {
    QFETCH(int, edited);
    const QString name = QStringLiteral("Agua con gas 1 l");
    const auto namesShown = [](ShopScreen *shop) {
      QStringList names;
      for (const KitListRow &row : shop->catalogue()->rows()->rows()) {
        // The catalogue's rows carry values of different types, section headers among them; only
        // those that hold tile values have a product to name.
        if (row.value.metaType() == QMetaType::fromType<ShopTileValues>()) {
          names << row.value.value<ShopTileValues>().product.name;
        }
      }
      return names;
    };
    OpenedScreen opened = openScreen(*standin_, routes::shop());
    QVERIFY(opened);
    ShopScreen *before = openedShop(opened);
    QVERIFY(before);
    // If the name were there already, finding it after the save would prove nothing.
    QVERIFY(!namesShown(before).contains(name));
    ProductFormScreen *form =
        openedForm(opened, edited ? routes::productEdit(productId(edited)) : routes::newProduct());
    QVERIFY(form);
    FIND_CHILD(TextField, nameField, form, "productNameTextField");
    FIND_CHILD(MoneyField, price, form, "productPriceMoneyField");
    FIND_CHILD(MaterialButton, save, form, "saveButton");
    typeInto(nameField->lineEdit(), name);
    // An edited product comes with its price; a new one has none and would be refused without it.
    if (!edited) {
      typeInto(price->lineEdit(), QStringLiteral("1500"));
    }
    QTest::mouseClick(save, Qt::LeftButton);
    QVERIFY(opened.waitAt(routes::shop()));
    // Looked up again instead of using the earlier pointer, since that page need not have outlived
    // the visit to the form.
    auto *shop = waitForPage<ShopScreen>(*opened);
    QVERIFY(shop);
    // The page can be back before its catalogue holds the saved product, so the names are read
    // until the new one appears.
    QTRY_VERIFY(namesShown(shop).contains(name));
    if (edited) {
      // Found by id, which shows that the product itself was renamed and not that a second one was
      // added under the new name.
      const ShopTileValues *tile = shop->catalogue()->tileOf(productId(edited));
      QVERIFY(tile);
      QCOMPARE(tile->product.name, name);
    }
  }

  void anUntouchedEditKeepsEveryAmountToTheCent() {
    const StandinReply changed = standin_.send(
        "PATCH", productPath(1),
        QJsonObject{{"price_cents", 1050}, {"cost_cents", 777}, {"compare_at_price_cents", 2099}});
    QVERIFY2(changed.status == 200, changed.body.constData());
    OpenedScreen opened = openScreen(*standin_, routes::shop());
    QVERIFY(opened);
    ProductFormScreen *form = openedForm(opened, routes::productEdit(productId(1)));
    QVERIFY(form);
    FIND_CHILD(MoneyField, price, form, "productPriceMoneyField");
    QCOMPARE(price->text(), QStringLiteral("10,50"));
    QVERIFY(standin_->clearRequests());
    form->save();
    // save() returns before the request has arrived, so the log is read until it holds one. Only
    // then is there a first body to take.
    QTRY_COMPARE(bodiesOf(*standin_, QStringLiteral("PATCH"), productPath(1)).size(), 1);
    const QJsonObject sent = bodiesOf(*standin_, QStringLiteral("PATCH"), productPath(1)).first();
    // The price is sent even when untouched, so it has to come back from the shown "10,50" as
    // exactly 1050 cents.
    QCOMPARE(sent.value("price_cents").toInteger(), 1050);
    // Untouched, the amounts are left out.
    QVERIFY(!sent.contains("cost_cents"));
    QVERIFY(!sent.contains("compare_at_price_cents"));
    QVERIFY(!sent.contains("currency"));
  }

  // Centavos typed the Argentine way are centavos: never a price a hundred times larger.
  void aPriceTypedWithCentavosIsSavedToTheCent() {
    OpenedScreen opened = openScreen(*standin_, routes::shop());
    QVERIFY(opened);
    ProductFormScreen *form = openedForm(opened, routes::newProduct());
    QVERIFY(form);
    FIND_CHILD(TextField, name, form, "productNameTextField");
    FIND_CHILD(MoneyField, price, form, "productPriceMoneyField");
    FIND_CHILD(MoneyField, cost, form, "productCostMoneyField");
    typeInto(name->lineEdit(), QStringLiteral("Grip"));
    // The dot separates thousands and the comma the centavos: "1.500,50" is 150050 cents. A single
    // digit after the comma counts tens of centavos, so "999,9" is 999.90 pesos, or 99990 cents.
    typeInto(price->lineEdit(), QStringLiteral("1.500,50"));
    typeInto(cost->lineEdit(), QStringLiteral("999,9"));
    // The fields keep the text as it was typed; "999,9" is not filled up to two decimals.
    QCOMPARE(price->text(), QStringLiteral("1.500,50"));
    QCOMPARE(cost->text(), QStringLiteral("999,9"));
    const QList<QJsonObject> sent = postedOnSave(opened, form);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().value("price_cents").toInteger(), 150050);
    QCOMPARE(sent.first().value("cost_cents").toInteger(), 99990);
  }

  // A product stored with centavos opens showing them, and a digit retyped keeps them.
  void aStoredPriceWithCentavosKeepsThemWhenRetyped() {
    const StandinReply changed =
        standin_.send("PATCH", productPath(1), QJsonObject{{"price_cents", 150050}});
    QVERIFY2(changed.status == 200, changed.body.constData());
    OpenedScreen opened = openScreen(*standin_, routes::shop());
    QVERIFY(opened);
    ProductFormScreen *form = openedForm(opened, routes::productEdit(productId(1)));
    QVERIFY(form);
    FIND_CHILD(MoneyField, price, form, "productPriceMoneyField");
    QCOMPARE(price->text(), QStringLiteral("1.500,50"));
    price->lineEdit()->setFocus();
    // Puts the cursor at the end with nothing selected, so that Backspace removes the last 0 only
    // and the next key puts it back.
    price->lineEdit()->end(false);
    QTest::keyClick(price->lineEdit(), Qt::Key_Backspace);
    QTest::keyClicks(price->lineEdit(), QStringLiteral("0"));
    QCOMPARE(price->text(), QStringLiteral("1.500,50"));
    QVERIFY(standin_->clearRequests());
    FIND_CHILD(MaterialButton, saveButton, form, "saveButton");
    QTest::mouseClick(saveButton, Qt::LeftButton);
    QTRY_COMPARE(bodiesOf(*standin_, QStringLiteral("PATCH"), productPath(1)).size(), 1);
    const QJsonObject sent = bodiesOf(*standin_, QStringLiteral("PATCH"), productPath(1)).first();
    QCOMPARE(sent.value("price_cents").toInteger(), 150050);
  }

  void anEditClearsWhatWasEmptied() {
    OpenedScreen opened = openScreen(*standin_, routes::shop());
    QVERIFY(opened);
    // Agua mineral: tracked stock, a barcode, a cost, in Bebidas.
    ProductFormScreen *form = openedForm(opened, routes::productEdit(productId(1)));
    QVERIFY(form);
    FIND_CHILD(TextField, barcode, form, "productBarcodeTextField");
    FIND_CHILD(MoneyField, cost, form, "productCostMoneyField");
    FIND_CHILD(MoneyField, price, form, "productPriceMoneyField");
    FIND_CHILD(SwitchTile, unlimited, form, "unlimitedStockSwitch");
    FIND_CHILD(ValueDropDown, category, form, "productCategoryDropDown");
    QCOMPARE(barcode->text(), QStringLiteral("7790895000997"));
    QVERIFY(!unlimited->isChecked());
    // The categories may load after the product.
    QTRY_COMPARE(category->comboBox()->currentText(), QStringLiteral("Bebidas"));
    typeInto(barcode->lineEdit(), QString());
    // Typing an empty text sends no keys, so the line above only selects the old code; this is
    // what empties the field.
    barcode->lineEdit()->clear();
    cost->lineEdit()->selectAll();
    // A key press makes the line edit emit textEdited as well as textChanged, as it does for a
    // person; clear() would emit only textChanged.
    QTest::keyClick(cost->lineEdit(), Qt::Key_Backspace);
    typeInto(price->lineEdit(), QStringLiteral("1800"));
    unlimited->setChecked(true);
    category->comboBox()->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user, so the
    // test emits it for the first entry.
    emit category->comboBox()->activated(0);
    QVERIFY(standin_->clearRequests());
    form->save();
    QTRY_COMPARE(bodiesOf(*standin_, QStringLiteral("PATCH"), productPath(1)).size(), 1);
    const QJsonObject sent = bodiesOf(*standin_, QStringLiteral("PATCH"), productPath(1)).first();
    // The description is sent as an empty string, while the other emptied fields are sent as null.
    // QJsonValue tells the two apart, so one would not pass for the other here.
    QCOMPARE(sent.value("description"), QJsonValue(QString()));
    QCOMPARE(sent.value("barcode"), QJsonValue(QJsonValue::Null));
    QCOMPARE(sent.value("cost_cents"), QJsonValue(QJsonValue::Null));
    QCOMPARE(sent.value("price_cents").toInteger(), 180000);
    // Turning on unlimited stock clears both the quantity and the low stock threshold.
    QCOMPARE(sent.value("stock_qty"), QJsonValue(QJsonValue::Null));
    QCOMPARE(sent.value("low_stock_threshold"), QJsonValue(QJsonValue::Null));
    QCOMPARE(sent.value("category_id"), QJsonValue(QJsonValue::Null));
  }

  // A reader types the code into its field and ends it with Enter: the form stays to be
  // finished, and Enter in another field saves it with all that was typed after the code.
  void aScannedCodeEndingInEnterDoesNotSave() {
    OpenedScreen opened = openScreen(*standin_, routes::shop());
    QVERIFY(opened);
    ProductFormScreen *form = openedForm(opened, routes::productEdit(productId(1)));
    QVERIFY(form);
    FIND_CHILD(TextField, barcode, form, "productBarcodeTextField");
    FIND_CHILD(MoneyField, price, form, "productPriceMoneyField");
    QVERIFY(standin_->clearRequests());
    typeInto(barcode->lineEdit(), QStringLiteral("7790895000010"));
    // This Enter must not save. If it did, the first request would carry the old price, and the
    // check for 180000 below would fail.
    QTest::keyClick(barcode->lineEdit(), Qt::Key_Return);
    typeInto(price->lineEdit(), QStringLiteral("1800"));
    QTest::keyClick(price->lineEdit(), Qt::Key_Return);
    QTRY_COMPARE(bodiesOf(*standin_, QStringLiteral("PATCH"), productPath(1)).size(), 1);
    const QJsonObject sent = bodiesOf(*standin_, QStringLiteral("PATCH"), productPath(1)).first();
    QCOMPARE(sent.value("barcode").toString(), QStringLiteral("7790895000010"));
    QCOMPARE(sent.value("price_cents").toInteger(), 180000);
    QVERIFY(opened.waitAt(routes::shop()));
  }

  void anEditWaitsForItsProduct() {
    // Set before the screen opens, because opening it starts the request. The 300 ms leave time to
    // see the loading phase before the product arrives.
    QVERIFY(standin_->delay(productsPath + QStringLiteral("/manage"), 300, QStringLiteral("GET")));
    OpenedScreen opened = openScreen(*standin_, routes::productEdit(productId(1)));
    QVERIFY(opened);
    auto *form = waitForPage<ProductFormScreen>(*opened);
    QVERIFY(form);
    auto *content = form->findChild<AsyncContent *>(QStringLiteral("productFormContent"));
    QCOMPARE(content->phase(), AsyncContent::Phase::loading);
    QTRY_COMPARE(content->phase(), AsyncContent::Phase::data);
    FIND_CHILD(TextField, productNameTextField, form, "productNameTextField");
    QCOMPARE(productNameTextField->text(), QStringLiteral("Agua mineral 500 ml"));
    // A product the list does not hold says so, and offers nothing to save over.
    QVERIFY(opened.go(routes::productEdit(QStringLiteral("gone"))));
    auto *missing = waitForPage<ProductFormScreen>(*opened);
    // Going from one edit address to another must give a new page; otherwise the checks below
    // could be reading the first product's form.
    QVERIFY(missing && missing != form);
    auto *missingContent = missing->findChild<AsyncContent *>(QStringLiteral("productFormContent"));
    QTRY_COMPARE(missingContent->phase(), AsyncContent::Phase::empty);
    QCOMPARE(missingContent->emptyTitleLabel()->text(),
             QStringLiteral("No encontramos el producto"));
    QVERIFY(standin_->clearRequests());
    missing->save();
    QCOMPARE(countOf(*standin_, QStringLiteral("PATCH"), productsPath), 0);
  }

  // The preview shows the picture at the address, as players will see it: a ring while it comes,
  // the picture, or the words that the link leads to none.
  void thePhotoPreviewShowsThePictureOrSaysItCannot_data() {
    QTest::addColumn<bool>("uploaded");
    QTest::newRow("a photo uploaded") << true;
    QTest::newRow("a broken link") << false;
  }
  void thePhotoPreviewShowsThePictureOrSaysItCannot() {
    QFETCH(bool, uploaded);
    OpenedScreen opened = openScreen(*standin_, routes::shop());
    QVERIFY(opened);
    ProductFormScreen *form = openedForm(opened, routes::newProduct());
    QVERIFY(form);
    FIND_CHILD(AsyncContent, preview, form, "productImagePreviewContent");
    FIND_CHILD(QLabel, picture, form, "productImagePreview");
    FIND_CHILD(QLabel, note, form, "productImagePreviewNote");
    FIND_CHILD(TextField, url, form, "productImageUrlTextField");
    // Without an address there is nothing to preview, so the area stays hidden.
    QVERIFY(!preview->isVisible());
    // The picture is held back until the ring has been seen.
    QVERIFY(standin_->delay(QStringLiteral("/media/*"), 1500, QStringLiteral("GET"), 1));
    if (uploaded) {
      QImage photo(320, 240, QImage::Format_RGB32);
      // One plain colour all over, so the centre pixel can be compared whatever size the preview
      // is drawn at. PNG is lossless and keeps the colour exact.
      photo.fill(QColor(0xff2e7d32));
      QByteArray png;
      QBuffer buffer(&png);
      QVERIFY(buffer.open(QIODevice::WriteOnly));
      QVERIFY(photo.save(&buffer, "PNG"));
      // The button takes these bytes from the scripted picker. The snack bar's text then marks the
      // end of the upload, after which the form has an address to preview.
      picker_->next = png;
      FIND_CHILD(MaterialButton, uploadPhotoButton, form, "uploadPhotoButton");
      QTest::mouseClick(uploadPhotoButton, Qt::LeftButton);
      QTRY_COMPARE(snackText(opened), QStringLiteral("Foto subida."));
    } else {
      typeInto(url->lineEdit(), standin_->rootUrl() + QStringLiteral("/media/no-existe"));
    }
    QTRY_VERIFY(preview->isVisible());
    QTRY_COMPARE(preview->phase(), AsyncContent::Phase::loading);
    if (!uploaded) {
      QTRY_COMPARE(preview->phase(), AsyncContent::Phase::error);
      QCOMPARE(preview->errorReasonLabel()->text(), QStringLiteral("No se pudo cargar la imagen"));
      // The note belongs to a picture that is shown, so it stays hidden when loading fails.
      QVERIFY(!note->isVisible());
      // The rest needs a picture, which this row does not have.
      return;
    }
    QTRY_COMPARE(preview->phase(), AsyncContent::Phase::data);
    QVERIFY(picture->isVisible());
    const QImage shown = picture->pixmap().toImage();
    QVERIFY(!shown.isNull());
    QCOMPARE(shown.pixelColor(shown.rect().center()), QColor(0xff2e7d32));
    QCOMPARE(note->text(), QStringLiteral("Así se va a ver la imagen del producto."));
    // The screenshot goes next to the test program. mkpath also succeeds when the folder is
    // already there, so the test can be run again.
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/shop_shots");
    QVERIFY(QDir().mkpath(shots));
    // The preview brought into sight, as a person scrolls to it.
    for (QWidget *up = preview->parentWidget(); up; up = up->parentWidget()) {
      if (auto *scroll = qobject_cast<QScrollArea *>(up)) {
        scroll->ensureWidgetVisible(preview);
        break;
      }
    }
    // Applies the layout changes still waiting in the event queue, so the grab does not draw old
    // positions.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QVERIFY(opened.window()->grab().save(shots + QStringLiteral("/product_photo.png")));
  }

  void aPhotoUpToTwoMegabytesIsUploaded_data() {
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<int>("uploads");
    // The limit itself is allowed: 2 × 1024 × 1024 = 2097152 bytes are uploaded, and 2097153 are
    // refused.
    QTest::newRow("2,097,152 bytes") << productPhotoMaxBytes << 1;
    QTest::newRow("one byte more") << productPhotoMaxBytes + 1 << 0;
  }
  void aPhotoUpToTwoMegabytesIsUploaded() {
    QFETCH(qsizetype, size);
    QFETCH(int, uploads);
    OpenedScreen opened = openScreen(*standin_, routes::shop());
    QVERIFY(opened);
    ProductFormScreen *form = openedForm(opened, routes::newProduct());
    QVERIFY(form);
    // A picture that fits, so nothing shrinks it on the way.
    picker_->next = pictureOfSize(size);
    QVERIFY(standin_->clearRequests());
    FIND_CHILD(MaterialButton, uploadPhotoButton, form, "uploadPhotoButton");
    QTest::mouseClick(uploadPhotoButton, Qt::LeftButton);
    FIND_CHILD(TextField, url, form, "productImageUrlTextField");
    if (uploads == 0) {
      // Waiting for the message first means the form has decided by the time the address field and
      // the request log are read.
      QTRY_COMPARE(snackText(opened), QStringLiteral("La imagen es demasiado grande (máx. 2 MB)."));
      QVERIFY(url->text().isEmpty());
    } else {
      QTRY_COMPARE(snackText(opened), QStringLiteral("Foto subida."));
      QVERIFY2(url->text().contains(QStringLiteral("/media/")), qPrintable(url->text()));
    }
    // For the photo that is too large the count must be 0: the form refuses it itself, before
    // anything is sent.
    QCOMPARE(
        countOf(*standin_, QStringLiteral("POST"), productsPath + QStringLiteral("/upload-image")),
        uploads);
  }
};

// Runs the private slots in the order they are declared, with a widget application in place. A
// slot ending in _data supplies the rows for the one it is named after and is not run as a test.
QTEST_MAIN(TestProductForm)
#include "test_product_form.moc"
