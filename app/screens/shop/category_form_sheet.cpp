/*
 * Builds the sheet's form for a product category and sends it when the person saves. The
 * constructor fills the name field and the kind chips from the category given, or from defaults
 * when there is none. Typing and chip clicks change only the form until save() checks the name and
 * starts one create or update through the shop repository. The busy state lives in saving_, which
 * render() copies onto the button. Success asks the sheet to close, while a failure is reported
 * and does not ask for that.
 */
#include "screens/shop/category_form_sheet.h"

#include "core/theme/app_theme.h"
#include "providers/selected_club_provider.h"
#include "providers/shop_providers.h"
#include "screens/shop/shop_write_effects.h"
#include "widgets/chip.h"
#include "widgets/flow_layout.h"
#include "widgets/material_button.h"
#include "widgets/product_kind_style.h"
#include "widgets/text_field.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

// kind_ is worked out from the member category_, since the parameter has already been moved from
// by then. That relies on category_ being declared before kind_ in the class.
CategoryFormSheet::CategoryFormSheet(std::optional<ProductCategoryOut> category, QWidget *parent)
    : ShopSheetContent(parent), category_(std::move(category)),
      kind_(category_ ? productKindFromWire(category_->kind) : ProductKind::otros) {
  setObjectName(QStringLiteral("categoryFormSheet"));
  auto *column = new QVBoxLayout(body());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::md);

  name_ = new TextField(QStringLiteral("Nombre"), body());
  name_->setObjectName(QStringLiteral("categoryNameTextField"));
  name_->setHint(QStringLiteral("Bebidas, Snacks, Pelotas…"));
  if (category_) {
    name_->setText(category_->name);
  } else {
    // A new category starts with its name.
    QTimer::singleShot(0, name_->lineEdit(), [edit = name_->lineEdit()] { edit->setFocus(); });
  }
  // An error left by a refused save goes away as soon as the person types again.
  connect(name_, &TextField::textEdited, this, [this] { name_->setErrorText(QString()); });
  connect(name_, &TextField::returnPressed, this, &CategoryFormSheet::save);
  column->addWidget(name_);

  auto *kindTitle = new QLabel(QStringLiteral("Tipo de sección"), body());
  setTextStyle(kindTitle, theme::TextStyle::labelLarge);
  column->addWidget(kindTitle);
  auto *kindsRow = new QWidget(body());
  auto *kindsLayout = new FlowLayout(kindsRow, theme::spacing::sm, theme::spacing::sm);
  // The group keeps a single chip checked on screen; it does not hold the choice itself, which
  // save() takes from kind_.
  auto *group = new QButtonGroup(this);
  group->setExclusive(true);
  for (const ProductKind kind : allProductKinds()) {
    const ProductKindStyle &style = productKindStyle(kind);
    auto *choice = new Chip(style.label, Chip::Kind::choice, kindsRow);
    choice->setObjectName(QStringLiteral("categoryKindChoice"));
    choice->setIconName(style.icon);
    choice->setChecked(kind == kind_);
    group->addButton(choice);
    // Only a click writes kind_, so the setChecked call above, which marks the starting chip,
    // leaves it as the constructor set it.
    connect(choice, &QAbstractButton::clicked, this, [this, kind] { kind_ = kind; });
    kindsLayout->addWidget(choice);
    kinds_.append(choice);
  }
  column->addWidget(kindsRow);

  save_ = filledButton(category_ ? QStringLiteral("Guardar") : QStringLiteral("Crear categoría"),
                       QStringLiteral("categorySaveButton"));
  save_->setIconName(QStringLiteral("check"));
  connect(save_, &QPushButton::clicked, this, &CategoryFormSheet::save);
  column->addWidget(save_);
}

void CategoryFormSheet::render() {
  // The button follows saving_ whenever the sheet renders, so a change of the busy state shows
  // once a render has been scheduled.
  save_->setBusy(saving_.isBusy());
}

void CategoryFormSheet::save() {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  // A name of spaces alone trims to nothing and is stopped below, before any request is made.
  const QString name = name_->text().trimmed();
  if (!clubId || name.isEmpty()) {
    name_->setErrorText(QStringLiteral("Poné un nombre de categoría."));
    return;
  }
  const auto repository = ref().read(shopRepositoryProvider);
  const WeakContainer container(ref().container());
  const std::optional<QString> categoryId =
      category_ ? std::optional<QString>(category_->id) : std::nullopt;
  // The request works on copies of the club, the id, the name and the kind and does not touch the
  // sheet, so edits made after the click do not alter what is sent.
  runLastingAction(
      this, saving_,
      [repository, clubId = *clubId, categoryId, name, kind = kind_] {
        if (!categoryId) {
          return repository->createCategory(clubId, kind, name);
        }
        // The name and the kind are sent as they stand, changed or not.
        return repository->updateCategory(clubId, *categoryId,
                                          CategoryUpdateInput{.name = name, .kind = kind});
      },
      categoriesReloadEffects<ProductCategoryOut>(container),
      [this](const ProductCategoryOut &) { emit closeRequested(); },
      [this](const ActionFailure &failure) { reportFailure(failure); });
  // Lets render() pick up the busy state of the action just started.
  scheduleRender();
}

QCoro::Task<> showCategoryFormSheet(QWidget *anchor, std::optional<ProductCategoryOut> category) {
  const QString title =
      category ? QStringLiteral("Editar categoría") : QStringLiteral("Nueva categoría");
  // The builder holds its own copy of the category, so the form does not depend on the caller's
  // object.
  QCoro::Task<> showing =
      showShopSheet(anchor, QStringLiteral("categoryFormBottomSheet"), title,
                    [category](QWidget *panel) { return new CategoryFormSheet(category, panel); });
  co_await std::move(showing);
}
