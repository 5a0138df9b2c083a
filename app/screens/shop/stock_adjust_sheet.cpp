/*
 * Lets staff replace a product's stock with a counted figure and give a reason for it. The reason
 * comes from a chip or from the text field, and choosing one clears the other, so save() finds at
 * most one. save() checks the input, sends the write as a lasting action and attaches the effects
 * that reload the products and the inventory. The busy state in saving_ both blocks a second save
 * and drives the button through render().
 */
#include "screens/shop/stock_adjust_sheet.h"

#include "core/theme/app_theme.h"
#include "providers/selected_club_provider.h"
#include "providers/shop_providers.h"
#include "screens/shop/shop_write_effects.h"
#include "widgets/chip.h"
#include "widgets/flow_layout.h"
#include "widgets/material_button.h"
#include "widgets/snack_bar.h"
#include "widgets/text_field.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

// Built once and kept for the program's life, so the returned reference stays valid.
const QStringList &presetStockReasons() {
  static const QStringList reasons{QStringLiteral("Conteo físico"), QStringLiteral("Merma"),
                                   QStringLiteral("Robo"), QStringLiteral("Vencido"),
                                   QStringLiteral("Corrección de carga")};
  return reasons;
}

StockAdjustSheet::StockAdjustSheet(ProductOut product, QWidget *parent)
    : ShopSheetContent(parent), product_(std::move(product)) {
  setObjectName(QStringLiteral("stockAdjustSheet"));
  auto *column = new QVBoxLayout(body());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::md);

  auto *line = new QLabel(QStringLiteral("Fijá el stock real (p. ej. tras un conteo). Queda "
                                         "registrado en el historial con el motivo."),
                          body());
  line->setObjectName(QStringLiteral("stockAdjustIntroLabel"));
  line->setWordWrap(true);
  setMuted(line);
  column->addWidget(line);

  stock_ = new TextField(QStringLiteral("Stock real (unidades)"), body());
  stock_->setObjectName(QStringLiteral("stockAdjustQtyTextField"));
  stock_->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
  // At most nine digits, so the largest entry, 999999999, still fits an int. The empty text is
  // allowed while typing, and save() deals with it.
  stock_->lineEdit()->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[0-9]{0,9}")), stock_->lineEdit()));
  // A product with unlimited stock has no quantity, so its field starts at 0.
  stock_->setText(QString::number(product_.stockQty.value_or(0)));
  connect(stock_, &TextField::textEdited, this, [this] { stock_->setErrorText(QString()); });
  column->addWidget(stock_);

  auto *chipsRow = new QWidget(body());
  auto *chipsLayout = new FlowLayout(chipsRow, theme::spacing::sm, theme::spacing::sm);
  auto *group = new QButtonGroup(this);
  // Exclusive, so choosing one chip releases the one chosen before.
  group->setExclusive(true);
  for (const QString &reason : presetStockReasons()) {
    auto *chip = new Chip(reason, Chip::Kind::choice, chipsRow);
    chip->setObjectName(QStringLiteral("stockReasonChip"));
    chip->setCheckable(true);
    group->addButton(chip);
    connect(chip, &QAbstractButton::clicked, this, [this, reason] { choosePreset(reason); });
    chipsLayout->addWidget(chip);
    chips_.append(chip);
  }
  column->addWidget(chipsRow);

  reason_ = new TextField(QStringLiteral("Otro motivo"), body());
  reason_->setObjectName(QStringLiteral("stockAdjustReasonTextField"));
  reason_->setHint(QStringLiteral("Escribí un motivo propio"));
  // What the person types is the reason from then on: no chip stays chosen.
  connect(reason_, &TextField::textEdited, this, [this, group] {
    preset_.reset();
    reason_->setErrorText(QString());
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while the chips are cleared and then restored. setChecked does not emit clicked, so
    // choosePreset does not run here.
    group->setExclusive(false);
    for (Chip *chip : chips_) {
      chip->setChecked(false);
    }
    group->setExclusive(true);
  });
  column->addWidget(reason_);

  save_ = filledButton(QStringLiteral("Guardar ajuste"), QStringLiteral("stockAdjustSaveButton"));
  save_->setIconName(QStringLiteral("tune"));
  connect(save_, &QPushButton::clicked, this, &StockAdjustSheet::save);
  column->addWidget(save_);
}

// Emptying the field matters because save() prefers typed text to the preset. It relies on setText
// not raising textEdited, whose handler would reset the preset just stored.
void StockAdjustSheet::choosePreset(const QString &reason) {
  preset_ = reason;
  reason_->setErrorText(QString());
  reason_->setText(QString());
}

void StockAdjustSheet::render() {
  save_->setBusy(saving_.isBusy());
}

// Does nothing without a selected club or while a save is running. The stock is checked before the
// reason, so only the first problem found is shown.
void StockAdjustSheet::save() {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId || saving_.isBusy()) {
    return;
  }
  const std::optional<int> typedStock = unitsTyped(stock_->text(), 0);
  if (!typedStock) {
    stock_->setErrorText(QStringLiteral("Ingresá un stock válido."));
    return;
  }
  const int stock = *typedStock;
  const QString typed = reason_->text().trimmed();
  // Typed text wins when anything is left after trimming. Choosing "Merma" and then typing a
  // single space leaves no reason: the typing cleared the preset and the space trims to nothing.
  const std::optional<QString> reason = !typed.isEmpty() ? std::optional<QString>(typed) : preset_;
  if (!reason) {
    reason_->setErrorText(QStringLiteral("Elegí o escribí un motivo."));
    return;
  }
  const auto repository = ref().read(shopRepositoryProvider);
  const WeakContainer container(ref().container());
  runLastingAction(
      this, saving_,
      [repository, clubId = *clubId, productId = product_.id, stock, reason] {
        return repository->adjustStock(clubId, productId, stock, reason);
      },
      productsReloadEffects<ProductOut>(container),
      [this](const ProductOut &updated) {
        showSnackBar(this, QStringLiteral("Stock de %1: %2.")
                               .arg(updated.name, QString::number(updated.stockQty.value_or(0))));
        emit closeRequested();
      },
      [this](const ActionFailure &failure) { reportFailure(failure); });
  // Lets render() bring the button in line with saving_.
  scheduleRender();
}

// Each panel gets its own copy of the product, and the task finishes when the one from
// showShopSheet does.
QCoro::Task<> showStockAdjustSheet(QWidget *anchor, ProductOut product) {
  const QString title = QStringLiteral("Ajustar stock · ") + product.name;
  QCoro::Task<> showing =
      showShopSheet(anchor, QStringLiteral("stockAdjustBottomSheet"), title,
                    [product](QWidget *panel) { return new StockAdjustSheet(product, panel); });
  co_await std::move(showing);
}
