/*
 * Creates or edits one shop product, depending on whether the screen was given a product id. The
 * constructor builds the fields once; render() then fills in the categories, the stored product
 * when editing, the busy state and the picture preview. Some state lives beside the fields:
 * categoryId_ holds the chosen category, and the stored amounts with their edited flags let an
 * edit keep cents the person did not touch. save() gathers everything through formState(), has it
 * checked and sends it. A photo goes through pickPhoto() and uploadPhoto(), and ends as a link in
 * the image field.
 */
#include "screens/shop/product_form_screen.h"

#include "core/router/router.h"
#include "core/state/record_of.h"
#include "core/theme/app_theme.h"
#include "core/ui/ask_then_act.h"
#include "providers/media_providers.h"
#include "providers/selected_club_provider.h"
#include "providers/shop_providers.h"
#include "screens/common/brand_image_fit.h"
#include "screens/shop/shop_write_effects.h"
#include "screens/shop/stock_history_sheet.h"
#include "widgets/async_content.h"
#include "widgets/material_button.h"
#include "widgets/money_field.h"
#include "widgets/multi_line_field.h"
#include "widgets/page.h"
#include "widgets/snack_bar.h"
#include "widgets/switch_tile.h"
#include "widgets/text_field.h"
#include "widgets/value_drop_down.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// The picture is sent as the picker would on a phone: at most this side, at this quality.
constexpr int photoMaxSide = 1280;
constexpr int photoQuality = 85;
// Side of the square preview, in layout pixels.
constexpr int previewSide = 72;

// The label doubles as the accessible name, and an empty hint or helper leaves the field without
// one.
TextField *textField(const QString &label, const QString &objectName, const QString &hint = {},
                     const QString &helper = {}) {
  auto *field = new TextField(label);
  field->setObjectName(objectName);
  field->setAccessibleName(label);
  if (!hint.isEmpty()) {
    field->setHint(hint);
  }
  if (!helper.isEmpty()) {
    field->setHelperText(helper);
  }
  return field;
}

SwitchTile *switchTile(const QString &title, const QString &subtitle, const QString &objectName,
                       bool checked) {
  auto *tile = new SwitchTile(title, subtitle);
  tile->setObjectName(objectName);
  tile->setChecked(checked);
  return tile;
}

QList<ValueDropDown::Choice> dropDownChoices(const QList<ProductCategoryChoice> &choices) {
  QList<ValueDropDown::Choice> made;
  for (const ProductCategoryChoice &choice : choices) {
    // An invalid QVariant stands for "no category"; the valueChanged handler in the constructor
    // turns it back into none with isValid().
    made.append({choice.id ? QVariant(*choice.id) : QVariant(), choice.label});
  }
  return made;
}

} // namespace

// Lists "Sin categoría" first, then the active categories in the order given. Inactive ones are
// left out, except the chosen one: with A active, B and C inactive and B chosen, the choices are
// "Sin categoría", A and "B (inactiva)".
QList<ProductCategoryChoice> productCategoryChoices(const QList<ProductCategoryOut> &categories,
                                                    const std::optional<QString> &chosen) {
  QList<ProductCategoryChoice> choices{{std::nullopt, QStringLiteral("Sin categoría")}};
  for (const ProductCategoryOut &category : categories) {
    if (category.active) {
      choices.append({category.id, category.name});
    } else if (category.id == chosen) {
      // Without this entry, a product already in an inactive category would have no matching
      // choice in the drop-down.
      choices.append({category.id, category.name + QStringLiteral(" (inactiva)")});
    }
  }
  return choices;
}

// Both modes share one column of fields; editing changes the title and the save label and adds the
// stock history button. The signal handlers rely on members such as stockBox_ and previewContent_
// that are created further down.
ProductFormScreen::ProductFormScreen(std::optional<QString> productId, QWidget *parent)
    : Screen(parent), productId_(std::move(productId)) {
  setObjectName(QStringLiteral("productFormScreen"));
  // Editing waits for the product in the loaded list: until then a save would send the
  // form's defaults over the product's stored values.
  page_ = new Page(
      this, body(), ref(),
      PageSpec{.kind = PageKind::form,
               .name = QStringLiteral("productForm"),
               .title = isEditing() ? QStringLiteral("Editar producto")
                                    : QStringLiteral("Nuevo producto"),
               .watches = watching(storeProductsProvider, storeCategoriesProvider),
               .missing = AsyncContentEmpty{QStringLiteral("inventory"),
                                            QStringLiteral("No encontramos el producto"),
                                            QStringLiteral("Puede que lo hayan eliminado.")},
               .saveLabel = isEditing() ? QStringLiteral("Guardar cambios")
                                        : QStringLiteral("Crear producto"),
               .onSave = [this] { save(); }});
  QVBoxLayout *column = page_->column();

  name_ = textField(QStringLiteral("Nombre"), QStringLiteral("productNameTextField"),
                    QStringLiteral("Ej: Gatorade 500ml"));
  column->addWidget(name_);
  description_ = new MultiLineField(QStringLiteral("Descripción (opcional)"),
                                    MultiLineFieldMetrics{.firstLines = 2, .mostLines = 2});
  description_->setObjectName(QStringLiteral("productDescriptionField"));
  description_->setAccessibleName(QStringLiteral("Descripción (opcional)"));
  column->addWidget(description_);
  barcode_ = textField(QStringLiteral("Código de barras / SKU (opcional)"),
                       QStringLiteral("productBarcodeTextField"),
                       QStringLiteral("Lo completa el escáner, o cargalo a mano"));
  barcode_->lineEdit()->setInputMethodHints(Qt::ImhPreferNumbers);
  column->addWidget(barcode_);

  // The callback only raises a flag. When editing, entryOf() uses it to choose between the field's
  // amount and the stored one.
  price_ = new MoneyField(QStringLiteral("Precio"), QStringLiteral("Ej: 1.500"), QString(),
                          QStringLiteral("ARS"), [this](const QString &) { priceEdited_ = true; });
  price_->setObjectName(QStringLiteral("productPriceMoneyField"));
  column->addWidget(price_);
  cost_ =
      new MoneyField(QStringLiteral("Costo (opcional)"), QStringLiteral("Lo que te cuesta a vos"),
                     QStringLiteral("Para calcular el margen y valorizar el inventario."),
                     QStringLiteral("ARS"), [this](const QString &) { costEdited_ = true; });
  cost_->setObjectName(QStringLiteral("productCostMoneyField"));
  column->addWidget(cost_);
  previous_ = new MoneyField(
      QStringLiteral("Precio anterior (opcional)"), QStringLiteral("Para mostrar oferta tachada"),
      QString(), QStringLiteral("ARS"), [this](const QString &) { previousEdited_ = true; });
  previous_->setObjectName(QStringLiteral("productPreviousPriceMoneyField"));
  column->addWidget(previous_);
  auto *offerNote = new QLabel(QStringLiteral("Si lo completás, el jugador ve el precio anterior "
                                              "tachado y el % de descuento."));
  offerNote->setWordWrap(true);
  setTextStyle(offerNote, theme::TextStyle::bodySmall);
  setMuted(offerNote);
  column->addWidget(offerNote);

  // Starts with "Sin categoría" alone; renderCategories() brings the real list on each render.
  category_ = new ValueDropDown(QStringLiteral("Categoría"),
                                dropDownChoices(productCategoryChoices({}, std::nullopt)));
  category_->setObjectName(QStringLiteral("productCategoryDropDown"));
  connect(category_, &ValueDropDown::valueChanged, this, [this](const QVariant &value) {
    // categoryId_ is what formState() saves, so the choice must be copied here and not just shown
    // by the drop-down.
    categoryId_ = value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
  });
  column->addWidget(category_);

  unlimited_ = switchTile(QStringLiteral("Stock ilimitado"),
                          QStringLiteral("Desactivá para llevar stock real con control de agotado"),
                          QStringLiteral("unlimitedStockSwitch"), true);
  // Hiding the box keeps what was typed in it, so switching back shows the same numbers. They are
  // not saved meanwhile, as checkProductForm() skips them for unlimited stock.
  connect(unlimited_, &SwitchTile::toggled, this, [this] { showStock(); });
  column->addWidget(unlimited_);
  // Quantity, threshold and history button share one box so that showStock() can hide them
  // together.
  stockBox_ = new QWidget();
  auto *stockColumn = new QVBoxLayout(stockBox_);
  stockColumn->setContentsMargins(0, 0, 0, 0);
  stockColumn->setSpacing(theme::spacing::lg);
  stock_ = textField(QStringLiteral("Cantidad en stock"), QStringLiteral("productStockTextField"));
  stock_->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
  stockColumn->addWidget(stock_);
  threshold_ = textField(QStringLiteral("Avisarme cuando queden ≤ (opcional)"),
                         QStringLiteral("productThresholdTextField"), QStringLiteral("Ej.: 5"),
                         QStringLiteral("Te llega una notificación cuando una venta deja el stock "
                                        "en o por debajo de este número."));
  threshold_->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
  stockColumn->addWidget(threshold_);
  // The history is looked up by product id, which a new product does not have yet.
  if (isEditing()) {
    historyButton_ =
        new MaterialButton(theme::ButtonKind::text, QStringLiteral("Ver historial de stock"));
    historyButton_->setObjectName(QStringLiteral("stockHistoryButton"));
    historyButton_->setIconName(QStringLiteral("history"));
    connect(historyButton_, &QPushButton::clicked, this, [this] { openHistory(); });
    stockColumn->addWidget(historyButton_, 0, Qt::AlignLeft);
  }
  column->addWidget(stockBox_);

  imageUrl_ = textField(QStringLiteral("URL de imagen (opcional)"),
                        QStringLiteral("productImageUrlTextField"), QStringLiteral("https://…"));
  imageUrl_->lineEdit()->setInputMethodHints(Qt::ImhUrlCharactersOnly);
  // The preview follows the text: typing, pasting and the link set by uploadPhoto() all lead
  // through this signal to renderPreview().
  connect(imageUrl_, &TextField::textChanged, this, [this] { scheduleRender(); });
  column->addWidget(imageUrl_);
  photoButton_ = outlinedButton(QStringLiteral("Subir foto desde el teléfono"),
                                QStringLiteral("uploadPhotoButton"));
  photoButton_->setIconName(QStringLiteral("add_a_photo"));
  connect(photoButton_, &QPushButton::clicked, this, [this] { pickPhoto(); });
  column->addWidget(photoButton_);
  auto *preview = new QHBoxLayout();
  preview->setSpacing(theme::spacing::md);
  previewImage_ = new QLabel();
  previewImage_->setObjectName(QStringLiteral("productImagePreview"));
  previewImage_->setFixedSize(previewSide, previewSide);
  previewImage_->setAlignment(Qt::AlignCenter);
  previewImage_->setAccessibleName(QStringLiteral("Vista previa de la imagen"));
  AsyncContentFaces faces;
  faces.loading.objectName = QStringLiteral("productImagePreviewLoading");
  faces.failure.objectName = QStringLiteral("productImagePreviewFailure");
  faces.retryObjectName = QStringLiteral("productImagePreviewRetryButton");
  previewContent_ = new AsyncContent(previewImage_, AsyncContent::Size::section, faces);
  previewContent_->setObjectName(QStringLiteral("productImagePreviewContent"));
  // A link that leads to no picture is what players would meet in the shop: say so here.
  previewContent_->setFailureWords([](std::exception_ptr) {
    return AsyncContentFace{
        QStringLiteral("broken_image"), QStringLiteral("No se pudo cargar la imagen"),
        QStringLiteral("Revisá que el enlace lleve a una imagen pública."), QString()};
  });
  previewContent_->setOnRetry([this] {
    // The link is read again at the moment of the retry, so the image asked for is the one now in
    // the field; if the text is no longer a link, nothing is invalidated.
    if (const std::optional<QString> url = previewUrl()) {
      ref().invalidate(mediaImageProvider(*url));
    }
  });
  preview->addWidget(previewContent_);
  previewNote_ = new QLabel();
  previewNote_->setObjectName(QStringLiteral("productImagePreviewNote"));
  previewNote_->setWordWrap(true);
  setMuted(previewNote_);
  preview->addWidget(previewNote_, 1);
  column->addLayout(preview);

  featured_ =
      switchTile(QStringLiteral("Destacado"),
                 QStringLiteral("Aparece primero, en la franja \"Destacados\" de la tienda"),
                 QStringLiteral("featuredSwitch"), false);
  column->addWidget(featured_);
  active_ = switchTile(QStringLiteral("Activo"),
                       QStringLiteral("Visible para los jugadores en la tienda"),
                       QStringLiteral("activeSwitch"), true);
  column->addWidget(active_);

  // A reader types the code into the field and ends it with Enter, which must not save the form.
  page_->keepEnterIn(barcode_->lineEdit());
  page_->finishForm(Page::Opens::withRender);
  // The switch was checked before its handler was connected, so no signal has hidden the stock box
  // yet. This call brings the box in line with it.
  showStock();
}

// Watches the providers and brings the widgets up to date. A new product has nothing to wait for,
// while an edit is filled through fillFrom() once its record is found in the products.
void ProductFormScreen::render() {
  renderCategories(ref().watch(storeCategoriesProvider).valueOr(QList<ProductCategoryOut>()));
  if (isEditing()) {
    page_->renderRecord(recordOf(ref().watch(storeProductsProvider), *productId_),
                        [this](const ProductOut &product) { fillFrom(product); });
  } else {
    page_->renderNew();
  }
  page_->setBusy(saving_.isBusy());
  // Off during both steps of a photo: picking_ covers the choice of the picture, saving_ the
  // upload and also the saving of the product.
  photoButton_->setEnabled(!saving_.isBusy() && !picking_.isBusy());
  renderPreview();
}

// Rebuilds the choices around categoryId_, since the chosen category decides whether an inactive
// one is listed.
void ProductFormScreen::renderCategories(const QList<ProductCategoryOut> &categories) {
  category_->setChoices(dropDownChoices(productCategoryChoices(categories, categoryId_)));
  // A category the list no longer has reads as none, and is kept unless another is chosen.
  category_->setValue(categoryId_ ? QVariant(*categoryId_) : QVariant(),
                      QStringLiteral("Sin categoría"));
}

// Copies a stored product into the form, replacing what the fields held.
void ProductFormScreen::fillFrom(const ProductOut &product) {
  name_->setText(product.name);
  description_->edit()->setPlainText(product.description.value_or(QString()));
  barcode_->setText(product.barcode.value_or(QString()));
  // The exact stored amounts are kept beside the fields, for entryOf() to return while a field is
  // untouched.
  storedPrice_ = product.priceCents;
  storedCost_ = product.costCents;
  storedPrevious_ = product.compareAtPriceCents;
  price_->setCents(product.priceCents);
  if (product.costCents) {
    cost_->setCents(*product.costCents);
  }
  if (product.compareAtPriceCents) {
    previous_->setCents(*product.compareAtPriceCents);
  }
  imageUrl_->setText(product.imageUrl.value_or(QString()));
  categoryId_ = product.categoryId;
  // Tests for a missing quantity, not for zero: no quantity means unlimited, while a stored 0
  // turns the switch off and shows "0" in the field.
  unlimited_->setChecked(!product.stockQty);
  stock_->setText(product.stockQty ? QString::number(*product.stockQty) : QString());
  threshold_->setText(product.lowStockThreshold ? QString::number(*product.lowStockThreshold)
                                                : QString());
  featured_->setChecked(product.isFeatured);
  active_->setChecked(product.active);
  // render() listed the categories before categoryId_ was known, so they are listed again for this
  // product. read() is enough, because render() already watches the provider.
  renderCategories(ref().read(storeCategoriesProvider).valueOr(QList<ProductCategoryOut>()));
  showStock();
}

void ProductFormScreen::showStock() {
  stockBox_->setVisible(!unlimited_->isChecked());
}

// Gives the trimmed text when it starts with "http", which covers "https" as well, and none for
// anything else, so that other text is not requested as an image.
std::optional<QString> ProductFormScreen::previewUrl() const {
  const QString url = imageUrl_->text().trimmed();
  return url.startsWith(QLatin1String("http")) ? std::optional<QString>(url) : std::nullopt;
}

void ProductFormScreen::renderPreview() {
  const std::optional<QString> url = previewUrl();
  previewContent_->setVisible(url.has_value());
  if (!url) {
    previewNote_->setText(QStringLiteral("Vista previa: pegá una URL (o escaneá un código) "
                                         "para verla acá."));
    return;
  }
  // Watched only when there is a link, so an empty field requests no image. Waiting and failure
  // are left to previewContent_, which gets the whole async value.
  const AsyncValue<QImage> image = ref().watch(mediaImageProvider(*url));
  previewContent_->render(image, [this](const QImage &shown) {
    previewImage_->setPixmap(
        QPixmap::fromImage(shown.scaled(previewImage_->size() * devicePixelRatioF(),
                                        Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  });
  previewNote_->setText(image.hasValue() ? QStringLiteral("Así se va a ver la imagen del producto.")
                                         : QString());
  previewNote_->setVisible(image.hasValue());
}

// Reads one amount for the check. A new product always takes it from the field; an edit does so
// only once the person changed it.
MoneyEntry ProductFormScreen::entryOf(const MoneyField *field, bool edited,
                                      std::optional<qint64> stored) const {
  if (isEditing() && !edited) {
    // The stored cents go back unrounded: 150050 stays 150050 although the field shows whole
    // pesos. This matters most for the price, which productUpdateInput() sends on every edit,
    // touched or not. A missing stored amount counts as blank.
    return MoneyEntry{.blank = !stored, .cents = stored, .edited = false};
  }
  return MoneyEntry{
      .blank = field->text().trimmed().isEmpty(), .cents = field->cents(), .edited = true};
}

// Takes the texts as typed; trimming and parsing belong to checkProductForm().
ProductFormState ProductFormScreen::formState() const {
  return ProductFormState{.name = name_->text(),
                          .description = description_->text(),
                          .barcode = barcode_->text(),
                          .imageUrl = imageUrl_->text(),
                          .price = entryOf(price_, priceEdited_, storedPrice_),
                          .cost = entryOf(cost_, costEdited_, storedCost_),
                          .previousPrice = entryOf(previous_, previousEdited_, storedPrevious_),
                          .categoryId = categoryId_,
                          .unlimitedStock = unlimited_->isChecked(),
                          .stock = stock_->text(),
                          .threshold = threshold_->text(),
                          .featured = featured_->isChecked(),
                          .active = active_->isChecked()};
}

// Checks the form and sends it, as an update when there is a product id and as a new product
// otherwise. A failed check shows its message and sends nothing.
void ProductFormScreen::save() {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  // An edit whose product has not loaded stops here, since the fields do not hold its values yet.
  if (!clubId || (isEditing() && !page_->isLoaded())) {
    return;
  }
  const auto checked = checkProductForm(formState());
  if (const auto *message = std::get_if<QString>(&checked)) {
    showSnackBar(this, *message);
    return;
  }
  const CheckedProduct product = std::get<CheckedProduct>(checked);
  const auto repository = ref().read(shopRepositoryProvider);
  const WeakContainer container(ref().container());
  // The request captures copies of the repository, the ids and the checked product, and nothing of
  // the screen, so it does not depend on the fields or on the screen while it runs. The reload
  // effects get the weak container for the same reason.
  runLastingAction(
      this, saving_,
      [repository, clubId = *clubId, productId = productId_, product] {
        return productId
                   ? repository->updateProduct(clubId, *productId, productUpdateInput(product))
                   : repository->createProduct(clubId, newProductInput(product));
      },
      productsReloadEffects<ProductOut>(container),
      [this](const ProductOut &) { page_->closeDone(); },
      [this](const ActionFailure &failure) {
        showSnackBar(this, failure.message);
        // Rendering again reads saving_ anew, so the form can be used for another try. Success
        // needs no such step, because the page closes.
        scheduleRender();
      });
  scheduleRender();
}

// First of two steps: the picture is chosen under picking_, then uploadPhoto() sends it under
// saving_. It does not start without a club or while a save or an upload is running.
void ProductFormScreen::pickPhoto() {
  if (!ref().read(selectedClubIdProvider) || saving_.isBusy()) {
    return;
  }
  runAction(
      this, picking_, [] { return pickFittedImage(photoMaxSide, photoMaxSide, photoQuality); },
      [this](const std::optional<QByteArray> &bytes) {
        // Without bytes there is nothing to upload, and the render below just brings the button up
        // to date.
        if (bytes) {
          uploadPhoto(*bytes);
        }
        scheduleRender();
      },
      [this](const ActionFailure &failure) {
        showSnackBar(this, QStringLiteral("No se pudo subir la foto: ") + failure.message);
        scheduleRender();
      });
  scheduleRender();
}

void ProductFormScreen::uploadPhoto(const QByteArray &bytes) {
  // Read again rather than passed on by pickPhoto(), because the selection may have changed while
  // the picker was open.
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId) {
    return;
  }
  // The limit applies to the bytes the picker returned, after fitting; a picture of exactly the
  // limit still passes.
  if (bytes.size() > productPhotoMaxBytes) {
    showSnackBar(this, QStringLiteral("La imagen es demasiado grande (máx. 2 MB)."));
    return;
  }
  const auto repository = ref().read(shopRepositoryProvider);
  // Runs under saving_ like the product itself, so the page shows as busy until the link is in the
  // field. A product saved before that would go out without the new picture.
  runAction(
      this, saving_,
      [repository, clubId = *clubId, bytes] {
        return repository->uploadProductImage(clubId, bytes);
      },
      [this](const QString &url) {
        // Only the field changes here: the product gets the new picture when the form is saved.
        imageUrl_->setText(url);
        showSnackBar(this, QStringLiteral("Foto subida."));
        scheduleRender();
      },
      [this](const ActionFailure &failure) {
        showSnackBar(this, QStringLiteral("No se pudo subir la foto: ") + failure.message);
        scheduleRender();
      });
  scheduleRender();
}

// Opens the stock history of the product being edited; with no product id or no club it does
// nothing.
void ProductFormScreen::openHistory() {
  if (!productId_ || !ref().read(selectedClubIdProvider)) {
    return;
  }
  askThen(
      this, history_,
      [productId = *productId_, name = name_->text().trimmed()](QWidget *anchor) {
        return showStockHistorySheet(anchor, productId, name);
      },
      [] {}, [this](const ActionFailure &failure) { showSnackBar(this, failure.message); });
}
