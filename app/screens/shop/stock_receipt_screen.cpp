/*
 * Builds the page where incoming goods are gathered and confirmed, and runs the work behind its
 * buttons. The draft is the shared state: the scanner, the picker, the invoice reading and the
 * line cards write to it, its changed signal schedules a render, and render carries it back into
 * the widgets. Asynchronous steps run under busy members, and render reads those of the invoice
 * reading and of the saving to lock buttons. A successful confirmation sets received_, which lets
 * the page be left without a question, and goes to the inventory.
 */
#include "screens/shop/stock_receipt_screen.h"

#include "core/router/router.h"
#include "core/theme/app_theme.h"
#include "core/ui/ask_then_act.h"
#include "providers/selected_club_provider.h"
#include "providers/shop_providers.h"
#include "screens/common/brand_image_fit.h"
#include "screens/shop/barcode_scanner_screen.h"
#include "screens/shop/receipt_line_card.h"
#include "screens/shop/receipt_pending_section.h"
#include "screens/shop/receipt_product_picker.h"
#include "screens/shop/shop_routes.h"
#include "screens/shop/shop_write_effects.h"
#include "widgets/confirm_destructive.h"
#include "widgets/empty_state_card.h"
#include "widgets/material_button.h"
#include "widgets/money_field.h"
#include "widgets/page.h"
#include "widgets/product_kind_style.h"
#include "widgets/responsive_page.h"
#include "widgets/snack_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The invoice photo goes as the phone's picker would send it: this wide at most, at this
// quality; its height follows.
constexpr int invoicePhotoMaxWidth = 2200;
constexpr int invoicePhotoMaxHeight = 100000;
constexpr int invoicePhotoQuality = 85;

std::chrono::milliseconds invoiceReadingTimeout = ShopRepository::invoiceReadingTimeout;

const QString title = QStringLiteral("Cargar stock");
const QString importLabel = QStringLiteral("Importar factura (IA)");

// Passed to writeFailureText when a confirmation fails, since repeating one that did go through
// would add the same goods twice.
const QString receiptMayHaveBeenTaken =
    QStringLiteral("Puede que el ingreso se haya registrado: revisá el stock en el inventario "
                   "antes de confirmarlo de nuevo.");

QString failureText(const ActionFailure &failure) {
  return failure.message;
}

MaterialButton *iconButton(MaterialButton *button, const QString &icon) {
  button->setIconName(icon);
  return button;
}

} // namespace

namespace stock_receipt_timing {

std::chrono::milliseconds invoiceReading() {
  return invoiceReadingTimeout;
}

// The value is shared by the whole process and stays until it is set again. A reading already
// under way keeps the timeout it copied when it started.
void setInvoiceReading(std::chrono::milliseconds timeout) {
  invoiceReadingTimeout = timeout;
}

} // namespace stock_receipt_timing

StockReceiptScreen::StockReceiptScreen(QWidget *parent)
    : Screen(parent), draft_(std::make_shared<StockReceiptDraft>()) {
  setObjectName(QStringLiteral("stockReceiptScreen"));
  // The screen is the connection's context, so the connection ends with it even if a scan handler
  // still holds the draft.
  connect(draft_.get(), &StockReceiptDraft::changed, this, [this] { scheduleRender(); });
  // Every way out (the back arrow, the navigation, the drawer) asks before the receipt is lost.
  if (Router *router = Router::maybeOf(this)) {
    // The first function tells whether to ask, the second asks. It needs received_ besides the
    // draft because a confirmed receipt keeps its lines: confirm does not empty the draft.
    router->setLeaveGuard(
        this, LeaveGuard{[this] { return !received_ && !draft_->isEmpty(); },
                         [this] {
                           return confirmDestructive(
                               this, QStringLiteral("¿Descartar la recepción?"),
                               QStringLiteral("Los productos que cargaste todavía no se sumaron "
                                              "al stock. Si salís, se pierden."),
                               QStringLiteral("Descartar"));
                         }});
  }

  // A detail as wide as the forms, its confirmation kept under the lines at the window's foot.
  page_ = new Page(this, body(), ref(),
                   PageSpec{.kind = PageKind::detail,
                            .name = QStringLiteral("stockReceipt"),
                            .title = title,
                            .maxWidth = 720,
                            .watches = watching(storeProductsProvider, storeCategoriesProvider)});
  page_->showSections(false);
  QVBoxLayout *column = page_->column();
  column->setSpacing(theme::spacing::lg);

  scan_ = iconButton(new MaterialButton(theme::ButtonKind::tonal, QStringLiteral("Escanear")),
                     QStringLiteral("qr_code_scanner"));
  scan_->setObjectName(QStringLiteral("scanButton"));
  connect(scan_, &QPushButton::clicked, this, &StockReceiptScreen::scan);
  search_ = iconButton(outlinedButton(QStringLiteral("Buscar"), QStringLiteral("searchButton")),
                       QStringLiteral("search"));
  connect(search_, &QPushButton::clicked, this, &StockReceiptScreen::pickProduct);
  auto *addRow = new QHBoxLayout();
  addRow->setSpacing(theme::spacing::md);
  addRow->addWidget(scan_, 1);
  addRow->addWidget(search_, 1);
  column->addLayout(addRow);
  import_ = iconButton(outlinedButton(importLabel, QStringLiteral("importInvoiceButton")),
                       QStringLiteral("document_scanner"));
  connect(import_, &QPushButton::clicked, this, &StockReceiptScreen::importInvoice);
  column->addWidget(import_);

  // Both callbacks receive the line's number rather than its position, so they still mean the same
  // line after others have left the list.
  pending_ = new ReceiptPendingSection([this](int number) { assignPending(number); },
                                       [this](int number) { draft_->discardPending(number); });
  column->addWidget(pending_);

  auto *lines = new QWidget();
  lines->setObjectName(QStringLiteral("receiptLines"));
  linesLayout_ = new QVBoxLayout(lines);
  linesLayout_->setContentsMargins(0, 0, 0, 0);
  linesLayout_->setSpacing(theme::spacing::md);
  column->addWidget(lines);
  // The cards do not change their line themselves: they report an edit by product id, the draft
  // accepts or ignores it, and the next render brings the outcome back to the card.
  const ReceiptLineCallbacks callbacks{
      .onRemove = [this](const QString &id) { draft_->remove(id); },
      .onQuantity = [this](const QString &id, int qty) { draft_->setQuantity(id, qty); },
      .onCost = [this](const QString &id,
                       std::optional<qint64> cost) { draft_->setUnitCost(id, cost); }};
  // The product id serves as the key, which works because the draft holds one line a product. The
  // second function makes the card of a new line and the third gives an existing card its new
  // values; both read the categories_ of the latest render, not those from construction.
  lines_ = std::make_unique<KeyedList<ReceiptLine, ReceiptLineCard>>(
      linesLayout_, [](const ReceiptLine &line) { return line.product.id; },
      [this, callbacks](const ReceiptLine &line) {
        return new ReceiptLineCard(line, productStyleForProduct(line.product, categories_),
                                   callbacks);
      },
      [this](ReceiptLineCard *card, const ReceiptLine &line) {
        card->update(line, productStyleForProduct(line.product, categories_));
      });

  hint_ = new EmptyStateCard(
      QStringLiteral("inbox"), QStringLiteral("Cargá la mercadería que llegó"),
      QStringLiteral("Escaneá los códigos de barras uno tras otro, o buscá los productos a mano. "
                     "Poné las cantidades (y el costo si querés) y confirmá: el stock se suma "
                     "todo junto."));
  hint_->setObjectName(QStringLiteral("receiptEmptyHint"));
  column->addWidget(hint_);
  column->addStretch(1);

  confirm_ = filledButton(QStringLiteral("Confirmar"), QStringLiteral("confirmReceiptButton"));
  confirm_->setIconName(QStringLiteral("check"));
  connect(confirm_, &QPushButton::clicked, this, &StockReceiptScreen::confirm);
  auto *bottom = new QWidget();
  bottom->setObjectName(QStringLiteral("receiptBottomBar"));
  auto *bottomRow = new QVBoxLayout(bottom);
  bottomRow->setContentsMargins(theme::spacing::lg, theme::spacing::md, theme::spacing::lg,
                                theme::spacing::md);
  // As wide as the form above it.
  bottomRow->addWidget(new ResponsiveForm(confirm_));

  body()->layout()->addWidget(bottom);
}

StockReceiptScreen::~StockReceiptScreen() = default;

QList<ReceiptLineCard *> StockReceiptScreen::lineCards() const {
  return lines_->ordered();
}

// Draws from the draft and must not alter it: a change made here would emit changed and schedule
// another render.
void StockReceiptScreen::render() {
  // The products are watched so that they are at hand when the picker opens or an invoice is
  // matched; the page itself draws from the receipt.
  products_ = ref().watch(storeProductsProvider).valueOr(products_);
  // Without a value, the categories fall back to an empty list, while the products above keep the
  // last list known, so the picker and the invoice matching still have something to work with.
  categories_ = ref().watch(storeCategoriesProvider).valueOr(QList<ProductCategoryOut>());

  const bool importing = importing_.isBusy();
  const bool saving = saving_.isBusy();
  for (MaterialButton *button : {scan_, search_, import_}) {
    // The three ways of adding goods are locked together. Goods added during a save would be
    // missing from the copy of the lines already sent.
    button->setEnabled(!importing && !saving);
  }
  import_->setText(importing ? QStringLiteral("Leyendo factura…") : importLabel);
  import_->setBusy(importing);

  pending_->update(draft_->pending());
  lines_->setItems(draft_->lines());
  linesLayout_->parentWidget()->setVisible(!draft_->lines().isEmpty());
  // The draft counts as empty only when it has no pending lines either. With pending lines alone,
  // the hint and the list of lines are both hidden, and the confirm button stays off because it
  // counts receipt lines.
  hint_->setVisible(draft_->isEmpty());

  const int lineCount = int(draft_->lines().size());
  confirm_->setText(confirmReceiptLabel(lineCount, draft_->totalUnits()));
  confirm_->setBusy(saving);
  // During a save the button is left to setBusy; the first render after it decides again from the
  // number of lines.
  if (!saving) {
    confirm_->setEnabled(lineCount > 0);
  }
}

// The club and the repository are read once, when the scanner opens, and serve every code of that
// session.
void StockReceiptScreen::scan() {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  const std::shared_ptr<ShopRepository> repository = ref().read(shopRepositoryProvider);
  // Each code goes to the receipt as it is read, while the scanner stays open over the page.
  const ScanHandler handler = [draft = draft_, repository,
                               clubId](QString code) -> QCoro::Task<std::optional<QString>> {
    // The handler holds the draft by shared pointer and does not touch the screen, so a late
    // answer does not depend on the screen's members. Being a coroutine lambda, it reads its
    // captures from the lambda object even after the wait, so that object has to live until the
    // task ends.
    if (!clubId) {
      co_return QStringLiteral("✗ Sin club activo");
    }
    QCoro::Task<std::optional<ProductOut>> finding =
        repository->findProductByBarcode(*clubId, code);
    const std::optional<ProductOut> found = co_await std::move(finding);
    co_return draft->scanned(code, found);
  };
  // What the scanner returns on closing is dropped, as each code has already gone to the draft
  // through the handler.
  askThen(
      this, scanning_, [handler](QWidget *anchor) { return scanBarcode(anchor, handler, title); },
      [](const std::optional<QString> &) {},
      [this](const ActionFailure &failure) { showSnackBar(this, failureText(failure)); });
}

// The picker gets copies of the products and categories taken now, so a render in the meantime
// does not change what it works on. A chosen product adds one unit with no cost given; an empty
// answer leaves the receipt as it was.
void StockReceiptScreen::pickProduct() {
  const QList<ProductOut> products = receivableProducts(products_);
  askThen(
      this, picking_,
      [products, categories = categories_](QWidget *anchor) {
        return pickReceiptProduct(anchor, products, categories);
      },
      [this](const std::optional<ProductOut> &product) {
        if (product) {
          draft_->addOrIncrement(*product);
        }
      },
      [this](const ActionFailure &failure) { showSnackBar(this, failureText(failure)); });
}

// Runs under the same picking_ as pickProduct. The line is remembered by number, so if it is no
// longer pending when the answer comes, the draft finds nothing and ignores it.
void StockReceiptScreen::assignPending(int number) {
  const QList<ProductOut> products = receivableProducts(products_);
  askThen(
      this, picking_,
      [products, categories = categories_](QWidget *anchor) {
        return pickReceiptProduct(anchor, products, categories);
      },
      [this, number](const std::optional<ProductOut> &product) {
        if (product) {
          draft_->assignPending(number, *product);
        }
      },
      [this](const ActionFailure &failure) { showSnackBar(this, failureText(failure)); });
}

// Works in two actions: the photo is chosen under choosing_, then read under importing_. Only the
// second shows on the page as busy, since render does not look at choosing_.
void StockReceiptScreen::importInvoice() {
  if (!ref().read(selectedClubIdProvider) || importing_.isBusy() || saving_.isBusy()) {
    return;
  }
  runAction(
      this, choosing_,
      [] {
        return pickFittedImage(invoicePhotoMaxWidth, invoicePhotoMaxHeight, invoicePhotoQuality);
      },
      [this](const std::optional<QByteArray> &bytes) {
        if (bytes) {
          readInvoice(*bytes);
        }
      },
      [this](const ActionFailure &failure) { showSnackBar(this, failureText(failure)); });
}

void StockReceiptScreen::readInvoice(const QByteArray &photo) {
  // Read again here, because the selected club may have changed or gone while the photo was being
  // chosen.
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId) {
    return;
  }
  const std::shared_ptr<ShopRepository> repository = ref().read(shopRepositoryProvider);
  // The request carries its own copies of the club, the photo and the timeout, so nothing that
  // changes on the screen while it runs affects it.
  runAction(
      this, importing_,
      [repository, clubId = *clubId, photo, timeout = stock_receipt_timing::invoiceReading()] {
        return repository->parseInvoice(clubId, photo, timeout);
      },
      [this](const InvoiceParseResult &result) {
        // Matches against the products known when the answer arrives, which may be newer than
        // those at the time of the request.
        const InvoiceReading reading = draft_->applyInvoice(result.lines, products_);
        showSnackBar(this, invoiceReadingText(reading));
        // A reading without lines emits no change, so the render is asked for here as well;
        // otherwise nothing in the draft would bring the import button back from its busy label.
        scheduleRender();
      },
      [this](const ActionFailure &failure) {
        // What was gathered stays: the person can read the invoice again or go on by hand.
        showSnackBar(this, failureText(failure));
        scheduleRender();
      });
  // Starting the reading leaves the draft untouched, so the busy label and the locked buttons need
  // a render of their own.
  scheduleRender();
}

// Needs a club and at least one receipt line, then goes through the cost fields before anything is
// sent. Pending invoice lines do not hold the confirmation back and are not part of it.
void StockReceiptScreen::confirm() {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId || draft_->lines().isEmpty()) {
    return;
  }
  // A cost the field refuses is not in the draft: confirming would receive the line without it.
  for (ReceiptLineCard *card : lines_->ordered()) {
    // Stops at the first refused cost in the order of the cards and moves the focus there, so
    // several bad costs are put right one confirmation at a time.
    if (card->costField()->refuses()) {
      card->costField()->setFocus(Qt::OtherFocusReason);
      showSnackBar(this, QStringLiteral("Revisá el costo de %1: %2")
                             .arg(card->nameLabel()->text(), card->costField()->problem()));
      return;
    }
  }
  const std::shared_ptr<ShopRepository> repository = ref().read(shopRepositoryProvider);
  // toSend runs while the closure is being made, so what is sent is the receipt as it stood at
  // this moment.
  runLastingAction(
      this, saving_,
      [repository, clubId = *clubId, lines = draft_->toSend()] {
        return repository->receiveStock(clubId, lines);
      },
      productsReloadEffects<StockReceiptResult>(WeakContainer(ref().container())),
      [this](const StockReceiptResult &result) {
        // Has to come before the navigation: the draft still holds its lines, so with received_
        // false the leave guard would ask whether to discard a receipt that was just taken.
        received_ = true;
        showSnackBar(this, receiptDoneText(result));
        Router::of(this).go(routes::inventory());
      },
      [this](const ActionFailure &failure) {
        // The receipt stays as it was, to be confirmed again, over the stock as it was last
        // read (again, before this, when it may have been taken); that one says so.
        draft_->refreshProducts(ref().read(storeProductsProvider).valueOr(products_));
        showSnackBar(this, writeFailureText(failure, receiptMayHaveBeenTaken));
        // Refreshing the products emits nothing when none of them differs, yet the buttons still
        // have to come out of their saving state.
        scheduleRender();
      });
  scheduleRender();
}
