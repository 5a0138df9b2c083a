/*
 * Charges shop products or a free-form item to a tab from a bottom sheet. Rendering narrows the
 * products by search_ and categoryId_ and keeps one row per visible product. A press leads,
 * directly or through a dialog, to charge, which takes the tab's id, total and currency from the
 * answer. If a failure leaves open whether the charge was made, readTabAgain fetches the tab.
 * Callbacks change the state and schedule a render, which draws it. showAddConsumoSheet wraps the
 * sheet and yields the id of the tab to open, or nothing.
 */
#include "screens/tabs/add_consumo_sheet.h"

#include "core/errors/error_message.h"
#include "core/errors/service_answer.h"
#include "core/format/money_format.h"
#include "core/state/weak_container.h"
#include "core/theme/app_theme.h"
#include "core/theme/style_role.h"
#include "core/ui/ask_then_act.h"
#include "providers/printer_providers.h"
#include "providers/selected_club_provider.h"
#include "providers/shop_providers.h"
#include "providers/tab_detail_provider.h"
#include "providers/tabs_providers.h"
#include "screens/tabs/charge_effects.h"
#include "screens/tabs/manual_charge_dialog.h"
#include "screens/tabs/product_catalog.h"
#include "screens/tabs/product_row.h"
#include "screens/tabs/quantity_dialog.h"
#include "screens/tabs/tabs_routes.h"
#include "widgets/bottom_sheet.h"
#include "widgets/chip.h"
#include "widgets/fitting_scroll_area.h"
#include "widgets/material_button.h"
#include "widgets/snack_bar.h"
#include "widgets/status_badge.h"
#include "widgets/text_field.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

namespace {

constexpr std::chrono::milliseconds addedMessageDuration{900};
// Ids of the chip group: 0 for "Todas", then one past each category's position.
constexpr int allCategories = 0;

const QString chargeFallback = QStringLiteral("No se pudo cargar. Probá de nuevo.");
const QString chargeMayHaveBeenTaken =
    QStringLiteral("Puede que se haya registrado: revisá la cuenta antes de volver a cargarlo.");

// A list without a value, whether still loading or failed, counts as empty, so the rendering code
// needs no case of its own for it.
QList<ProductOut> loadedOrEmpty(const AsyncValue<QList<ProductOut>> &value) {
  const QList<ProductOut> *list = value.valueOrNull();
  return list ? *list : QList<ProductOut>();
}

QList<ProductCategoryOut> loadedOrEmpty(const AsyncValue<QList<ProductCategoryOut>> &value) {
  const QList<ProductCategoryOut> *list = value.valueOrNull();
  return list ? *list : QList<ProductCategoryOut>();
}

QFrame *divider(QWidget *parent) {
  auto *line = new QFrame(parent);
  line->setObjectName(QStringLiteral("productDivider"));
  line->setFrameShape(QFrame::HLine);
  return line;
}

} // namespace

// The initialisers read target_ and not the parameter, which has been moved from. The constructor
// only builds and connects the widgets; what depends on the tab or the shop is set in render.
AddConsumoSheet::AddConsumoSheet(ConsumoTarget target, QWidget *parent)
    : Screen(parent), target_(std::move(target)), tabId_(target_.tabId),
      label_(new QLabel(target_.label)),
      total_(new StatusBadge(QString(), theme::color(theme::colors::positive))),
      searchField_(new TextField(QStringLiteral("Buscar producto…"))),
      chipsScroll_(new QScrollArea()), chipsRow_(new QWidget()),
      chipsLayout_(new QHBoxLayout(chipsRow_)), chipGroup_(new QButtonGroup(this)),
      productsLayout_(new QVBoxLayout()), emptyLabel_(new QLabel()), errorBox_(new QFrame()),
      errorLabel_(new QLabel(errorBox_)),
      manualButton_(
          outlinedButton(QStringLiteral("Otro consumo"), QStringLiteral("manualChargeButton"))),
      closeButton_(textButton(QStringLiteral("Cerrar"), QStringLiteral("closeButton"))),
      openTabButton_(
          filledButton(QStringLiteral("Ver / Cobrar"), QStringLiteral("openTabButton"))) {
  setObjectName(QStringLiteral("AddConsumoSheet"));
  auto *column = new QVBoxLayout(body());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::md);

  auto *titleRow = new QHBoxLayout();
  auto *titles = new QVBoxLayout();
  titles->setSpacing(theme::spacing::xxs);
  auto *title = new QLabel(QStringLiteral("Cargar consumo"));
  title->setObjectName(QStringLiteral("sheetTitleLabel"));
  setTextStyle(title, theme::TextStyle::titleLarge);
  label_->setObjectName(QStringLiteral("targetLabel"));
  // Shown literally: by default a QLabel would interpret text that looks like markup.
  label_->setTextFormat(Qt::PlainText);
  setMuted(label_);
  titles->addWidget(title);
  titles->addWidget(label_);
  titleRow->addLayout(titles, 1);
  total_->setObjectName(QStringLiteral("tabTotalBadge"));
  titleRow->addWidget(total_, 0, Qt::AlignTop);
  column->addLayout(titleRow);

  searchField_->setObjectName(QStringLiteral("productSearchTextField"));
  searchField_->setAccessibleName(searchField_->label());
  searchField_->setLeadingIcon(QStringLiteral("search"));
  QToolButton *clear =
      searchField_->setTrailingAction(QStringLiteral("close"), QStringLiteral("Borrar"), [this] {
        // Resets search_ here as well, so the filter does not depend on a signal from the field.
        searchField_->setText(QString());
        search_.clear();
        scheduleRender();
      });
  clear->setObjectName(QStringLiteral("clearSearchButton"));
  connect(searchField_, &TextField::textChanged, this, [this](const QString &text) {
    search_ = text;
    scheduleRender();
  });
  column->addWidget(searchField_);

  chipsLayout_->setContentsMargins(0, 0, 0, 0);
  chipsLayout_->setSpacing(theme::spacing::sm);
  chipsScroll_->setObjectName(QStringLiteral("categoryChipsScroll"));
  chipsScroll_->setWidget(chipsRow_);
  chipsScroll_->setWidgetResizable(true);
  chipsScroll_->setFrameShape(QFrame::NoFrame);
  chipsScroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  chipsScroll_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  chipGroup_->setExclusive(true);
  // idClicked comes from the user's clicks and not from setChecked, so the selection that
  // renderChips restores does not come back here as a new choice. Id 2 stands for chipCategories_
  // position 1.
  connect(chipGroup_, &QButtonGroup::idClicked, this, [this](int id) {
    categoryId_ = id == allCategories ? std::nullopt
                                      : std::optional<QString>(chipCategories_.value(id - 1).id);
    scheduleRender();
  });
  column->addWidget(chipsScroll_);

  auto *products = new QWidget();
  auto *productsColumn = new QVBoxLayout(products);
  productsColumn->setContentsMargins(0, 0, 0, 0);
  productsColumn->setSpacing(0);
  // The rows have a layout of their own, apart from emptyLabel_ and the stretch, because
  // renderProducts deletes everything in it when the products change.
  productsColumn->addLayout(productsLayout_);
  emptyLabel_->setObjectName(QStringLiteral("noProductsLabel"));
  emptyLabel_->setWordWrap(true);
  setMuted(emptyLabel_);
  productsColumn->addWidget(emptyLabel_);
  // Takes up the spare height, so a short list stays at the top instead of spreading out.
  productsColumn->addStretch(1);
  // Grows the sheet with the shop's products, scrolling only past the window's height.
  productsScroll_ = new FittingScrollArea();
  productsScroll_->setObjectName(QStringLiteral("productsScroll"));
  productsScroll_->setWidget(products);
  productsScroll_->setWidgetResizable(true);
  productsScroll_->setFrameShape(QFrame::NoFrame);
  column->addWidget(productsScroll_, 1);

  errorBox_->setObjectName(QStringLiteral("chargeErrorBox"));
  setStyleRole(errorBox_, theme::StyleRole::errorPanel);
  auto *errorLayout = new QVBoxLayout(errorBox_);
  errorLabel_->setObjectName(QStringLiteral("chargeErrorLabel"));
  errorLabel_->setTextFormat(Qt::PlainText);
  errorLabel_->setWordWrap(true);
  setStyleRole(errorLabel_, theme::StyleRole::error);
  errorLayout->addWidget(errorLabel_);
  column->addWidget(errorBox_);

  auto *actions = new QHBoxLayout();
  manualButton_->setIconName(QStringLiteral("add"));
  actions->addWidget(manualButton_);
  actions->addStretch(1);
  actions->addWidget(closeButton_);
  actions->addWidget(openTabButton_);
  column->addLayout(actions);
  connect(manualButton_, &QPushButton::clicked, this, [this] { addManual(); });
  connect(closeButton_, &QPushButton::clicked, this, [this] { emit closeRequested(); });
  connect(openTabButton_, &QPushButton::clicked, this, [this] {
    if (tabId_ && !isBusy()) {
      emit openTabRequested(*tabId_);
    }
  });
  // Covers use without showAddConsumoSheet, which flushes the first render itself.
  scheduleRender();
}

// Draws the whole sheet from the current state. It watches the products and categories, while the
// press handlers only read them.
void AddConsumoSheet::render() {
  const QList<ProductOut> products = loadedOrEmpty(ref().watch(storeProductsProvider));
  const QList<ProductCategoryOut> categories =
      activeCategories(loadedOrEmpty(ref().watch(storeCategoriesProvider)));
  const bool busy = isBusy();

  // The chip follows the tab's own currency: a tab kept in dollars is not shown in pesos.
  total_->setValues(formatMoneyCents(totalCents_, currency_), total_->color(), false);
  total_->setVisible(totalKnown_);
  searchField_->setVisible(showsProductSearch(products));
  // Has to run before the products are filtered, as it may drop a categoryId_ whose category is
  // gone.
  renderChips(categories);
  // Disabling the rows while a line is charged moves the focus off the button pressed, and
  // the list would scroll after it: the same rows stay where they were, under the pointer.
  const QList<QString> rowsBefore = rowIds_;
  const int scrolled = productsScroll_->verticalScrollBar()->value();
  renderProducts(visibleProducts(products, categoryId_, search_), products);
  if (rowIds_ == rowsBefore) {
    productsScroll_->verticalScrollBar()->setValue(scrolled);
  }
  errorLabel_->setText(error_);
  errorBox_->setVisible(!error_.isEmpty());
  manualButton_->setEnabled(!busy);
  // One of the two buttons shows at a time: "Cerrar" until a tab is known, then "Ver / Cobrar",
  // which needs its id.
  closeButton_->setVisible(!tabId_);
  openTabButton_->setVisible(tabId_.has_value());
  openTabButton_->setEnabled(!busy);
}

// Rebuilds the chips only when the categories differ, so that a chip's id keeps matching its
// position in chipCategories_. The checked state is set on every call, because categoryId_ can
// change without the categories changing.
void AddConsumoSheet::renderChips(const QList<ProductCategoryOut> &active) {
  const bool shown = showsCategoryChips(active);
  chipsScroll_->setVisible(shown);
  if (active != chipCategories_) {
    chipCategories_ = active;
    // buttons() returns a list of its own, so removing from the group does not disturb the loop.
    for (QAbstractButton *chip : chipGroup_->buttons()) {
      chipGroup_->removeButton(chip);
      delete chip;
    }
    const auto addChip = [this](const QString &text, int id) {
      auto *chip = new Chip(text, Chip::Kind::choice, chipsRow_);
      chip->setObjectName(QStringLiteral("categoryChip"));
      chip->setAccessibleName(text);
      chipGroup_->addButton(chip, id);
      chipsLayout_->addWidget(chip);
    };
    addChip(QStringLiteral("Todas"), allCategories);
    for (qsizetype i = 0; i < active.size(); ++i) {
      addChip(active.at(i).name, int(i) + 1);
    }
  }
  // Without this the products would stay filtered by a category that no chip stands for. The
  // choice is also lost when the categories are empty because none are loaded.
  if (categoryId_ &&
      std::none_of(active.begin(), active.end(),
                   [this](const ProductCategoryOut &c) { return c.id == categoryId_; })) {
    categoryId_.reset();
  }
  // Runs to size() inclusive, since id 0 is "Todas". If the categories have been empty from the
  // start no chip was ever built, so button(0) is null and the check below skips it.
  for (qsizetype i = 0; i <= chipCategories_.size(); ++i) {
    QAbstractButton *chip = chipGroup_->button(int(i));
    const bool selected = i == 0 ? !categoryId_ : chipCategories_.at(i - 1).id == categoryId_;
    if (chip) {
      // In an exclusive group Qt ignores unchecking the current button; it is the checking of the
      // selected one that releases the old.
      chip->setChecked(selected);
    }
  }
}

// Rebuilds the rows only when the ids or their order change; otherwise the same widgets are
// updated in place, which lets render keep the scroll position. After this block rows_ and visible
// have the same length and order, and the update loop relies on that.
void AddConsumoSheet::renderProducts(const QList<ProductOut> &visible,
                                     const QList<ProductOut> &all) {
  QList<QString> ids;
  for (const ProductOut &product : visible) {
    ids.append(product.id);
  }
  if (ids != rowIds_) {
    // Deleting a layout item does not delete its widget, so both are deleted, rows and dividers
    // alike.
    while (QLayoutItem *item = productsLayout_->takeAt(0)) {
      delete item->widget();
      delete item;
    }
    rows_.clear();
    for (qsizetype i = 0; i < visible.size(); ++i) {
      if (i > 0) {
        productsLayout_->addWidget(divider(this));
      }
      const QString id = visible.at(i).id;
      // Looks the product up at the moment of the press. A row outlives changes of name or price,
      // as only the ids decide on a rebuild, so a copy captured here could be out of date. If the
      // product is gone, the press does nothing.
      const auto productFor = [this, id]() -> std::optional<ProductOut> {
        const QList<ProductOut> current = loadedOrEmpty(ref().read(storeProductsProvider));
        for (const ProductOut &product : current) {
          if (product.id == id) {
            return product;
          }
        }
        return std::nullopt;
      };
      auto *row = new ProductRow(
          [this, productFor] {
            if (const std::optional<ProductOut> product = productFor()) {
              charge(ChargeLine{.name = product->name, .qty = 1, .productId = product->id});
            }
          },
          [this, productFor] {
            if (const std::optional<ProductOut> product = productFor()) {
              chargeWithQuantity(*product);
            }
          });
      productsLayout_->addWidget(row);
      rows_.append(row);
    }
    rowIds_ = ids;
  }
  const bool busy = isBusy();
  for (qsizetype i = 0; i < visible.size(); ++i) {
    rows_.at(i)->update(visible.at(i), !busy && !isOutOfStock(visible.at(i)));
  }
  // Takes the whole list, not the visible one, so the text can tell an empty shop from a filter
  // without matches.
  emptyLabel_->setText(noProductsText(all));
  emptyLabel_->setVisible(visible.isEmpty());
}

// Sends one line to the tab. A call while the sheet is busy is dropped, so a second press does not
// charge twice, and without a selected club nothing is sent. The total shown afterwards is the one
// in the answer, not a sum made here.
void AddConsumoSheet::charge(const ChargeLine &line) {
  if (isBusy()) {
    return;
  }
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId) {
    return;
  }
  const std::shared_ptr<TabsRepository> tabs = ref().read(tabsRepositoryProvider);
  // Built from tabId_ as well as the target: once a first charge has answered with its tab, the
  // next one is made with that tab's id.
  const TabChargeInput input = chargeInputFor(target_, tabId_, line);
  LastingEffects<TabOut> effects = chargeEffects(
      WeakContainer(ref().container()), ref().read(printerServiceProvider), line, target_.note);
  error_.clear();
  // The request holds copies and the repository, not the sheet, so it does not need the sheet to
  // run. Only the two callbacks touch it. They also run after line may be gone, as it often refers
  // to a caller's temporary, hence the copied name.
  runLastingAction(
      this, charging_, [tabs, club = *clubId, input] { return tabs->charge(club, input); },
      std::move(effects),
      [this, name = line.name](const TabOut &tab) {
        showTab(tab.id, tab.totalCents, tab.currency);
        ++charges_;
        showSuccessSnackBar(this, QStringLiteral("Agregado: ") + name, addedMessageDuration);
        scheduleRender();
      },
      [this](const ActionFailure &failure) {
        // The charge may have been made: the tab is read again before anything is offered;
        // the service's own words, when it gave them, say more than the warning.
        if (writeOutcomeOf(failure.error) == WriteOutcome::maybeTaken) {
          error_ = tellsMayHaveBeenTaken(failure)
                       ? chargeMayHaveBeenTaken
                       : extractErrorMessage(failure.error, chargeFallback);
          // Schedules the render itself. error_ stays set during the read, so the warning remains
          // beside the total that comes back.
          readTabAgain();
          return;
        }
        error_ = extractErrorMessage(failure.error, chargeFallback);
        scheduleRender();
      });
  scheduleRender();
}

// Sets the four fields together, so the total is never paired with another tab's currency. It does
// not render; the callers schedule that.
void AddConsumoSheet::showTab(const QString &id, qint64 totalCents, const QString &currency) {
  tabId_ = id;
  totalCents_ = totalCents;
  currency_ = currency;
  totalKnown_ = true;
}

// Brings the sheet up to date after a charge with an unknown outcome. Each path, success or
// failure, must reach ended, or readingAgain_ would stay set. A failed read leaves the tab and
// error_ as they were.
void AddConsumoSheet::readTabAgain() {
  readingAgain_ = true;
  const auto ended = [this] {
    readingAgain_ = false;
    scheduleRender();
  };
  if (tabId_) {
    // Invalidated before the future is taken, so that the tab is read anew and the total from
    // before the charge is not simply repeated.
    ref().invalidate(tabDetailProvider(*tabId_));
    runAction(
        this,
        [reading = ref().future(tabDetailProvider(*tabId_))]() mutable {
          return std::move(reading);
        },
        [this, ended](const std::optional<TabOut> &tab) {
          if (tab) {
            showTab(tab->id, tab->totalCents, tab->currency);
          }
          ended();
        },
        [ended](const ActionFailure &) { ended(); });
  } else {
    // No tab was known before the charge, but the charge may have opened one, so the target is
    // looked for among the open tabs. If none matches, tabId_ stays empty and the sheet keeps
    // offering "Cerrar".
    runAction(
        this, [reading = ref().future(openTabsProvider)]() mutable { return std::move(reading); },
        [this, ended](const QList<TabSummaryOut> &tabs) {
          if (const std::optional<QString> id = tabOfTarget(target_, tabs)) {
            for (const TabSummaryOut &tab : tabs) {
              if (tab.id == *id) {
                showTab(tab.id, tab.totalCents, tab.currency);
              }
            }
          }
          ended();
        },
        [ended](const ActionFailure &) { ended(); });
  }
  scheduleRender();
}

// Asks for a quantity, then charges it as a single line: 3 gives one line with qty 3. The closure
// keeps its own copy of the product, as the row's may be gone when the dialog ends.
void AddConsumoSheet::chargeWithQuantity(const ProductOut &product) {
  if (isBusy() || isOutOfStock(product)) {
    return;
  }
  askThen(
      this, [title = product.name](QWidget *anchor) { return askQuantity(anchor, title); },
      [this, product](const std::optional<int> &quantity) {
        // No answer, zero and negative numbers charge nothing. charge checks again whether the
        // sheet is busy, since time has passed since the check above.
        if (quantity && *quantity > 0) {
          charge(ChargeLine{.name = product.name, .qty = *quantity, .productId = product.id});
        }
      },
      [this](const ActionFailure &failure) {
        error_ = failure.message;
        scheduleRender();
      });
}

void AddConsumoSheet::addManual() {
  if (isBusy()) {
    return;
  }
  askThen(
      this, [](QWidget *anchor) { return askManualCharge(anchor); },
      [this](const std::optional<ManualCharge> &manual) {
        if (manual) {
          // A manual line carries its own price and no product id, the reverse of a product line.
          charge(ChargeLine{.name = manual->name, .qty = 1, .unitPriceCents = manual->cents});
        }
      },
      [this](const ActionFailure &failure) {
        error_ = failure.message;
        scheduleRender();
      });
}

// build is a named local of the coroutine, so it stays alive across the co_await below; a
// temporary passed to showBottomSheet would end with that statement.
QCoro::Task<std::optional<QString>> showAddConsumoSheet(QWidget *anchor, ConsumoTarget target) {
  const std::function<void(BottomSheet &)> build = [target](BottomSheet &sheet) {
    sheet.setObjectName(QStringLiteral("addConsumoBottomSheet"));
    auto *content = new AddConsumoSheet(target, sheet.panel());
    // Up to date before the sheet first shows: no empty total chip, and the button the target
    // calls for, from the first frame.
    content->flushRender();
    sheet.contentLayout()->addWidget(content);
    BottomSheet *shell = &sheet;
    QObject::connect(content, &AddConsumoSheet::closeRequested, shell,
                     [shell] { shell->dismiss(); });
    QObject::connect(content, &AddConsumoSheet::openTabRequested, shell,
                     [shell](const QString &tabId) { shell->finish(tabId); });
  };
  QCoro::Task<QVariant> showing = showBottomSheet(anchor, build);
  const QVariant result = co_await std::move(showing);
  // Only finish(tabId) passes a string. A result of another type means that no tab is to be
  // opened.
  if (result.typeId() != QMetaType::QString) {
    co_return std::nullopt;
  }
  co_return result.toString();
}
