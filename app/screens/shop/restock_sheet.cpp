/*
 * Builds the sheet that adds units to one product's stock and sends the amount. The quick chips
 * and the keyboard both end in the one text field, and save() reads only that, so there is a
 * single place where the amount is checked. While saving_ is busy, render() shows it on the button
 * and locks the chips, and save() ignores further calls. When the request succeeds, the sheet
 * announces the stock the reply gives and asks to be closed.
 */
#include "screens/shop/restock_sheet.h"

#include "core/theme/app_theme.h"
#include "providers/selected_club_provider.h"
#include "providers/shop_providers.h"
#include "screens/shop/shop_write_effects.h"
#include "widgets/chip.h"
#include "widgets/flow_layout.h"
#include "widgets/material_button.h"
#include "widgets/snack_bar.h"
#include "widgets/text_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Each amount also makes its chip's label and object name: 24 gives "+24" and "restockChip24".
const QList<int> quickAmounts{1, 5, 10, 24};

} // namespace

QString restockTitle(const QString &productName) {
  return QStringLiteral("Reponer ") + productName;
}

RestockSheet::RestockSheet(ProductOut product, QWidget *parent)
    : ShopSheetContent(parent), product_(std::move(product)) {
  setObjectName(QStringLiteral("restockSheet"));
  auto *column = new QVBoxLayout(body());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::md);

  // This figure is from the product as it was when the sheet was made and is not refreshed. Only
  // the amount to add is sent, so an outdated figure does not affect the request.
  auto *line =
      new QLabel(QStringLiteral("Stock actual: ") + QString::number(product_.stockQty.value_or(0)) +
                     QStringLiteral(". Las unidades se suman al stock (no lo reemplazan)."),
                 body());
  line->setObjectName(QStringLiteral("restockStockLabel"));
  line->setTextFormat(Qt::PlainText);
  line->setWordWrap(true);
  setMuted(line);
  column->addWidget(line);

  auto *chipsRow = new QWidget(body());
  auto *chipsLayout = new FlowLayout(chipsRow, theme::spacing::sm, theme::spacing::sm);
  // The handlers use quantity_, which is created further down; no click can arrive before the
  // constructor has finished.
  for (const int amount : quickAmounts) {
    auto *chip =
        new Chip(QStringLiteral("+") + QString::number(amount), Chip::Kind::choice, chipsRow);
    chip->setObjectName(QStringLiteral("restockChip%1").arg(amount));
    // A chip acts as a plain button, so none stays marked once the text is edited to another
    // amount.
    chip->setCheckable(false);
    // The chip names the amount: it replaces what was typed, it does not add to it.
    connect(chip, &QAbstractButton::clicked, this,
            [this, amount] { quantity_->setText(QString::number(amount)); });
    chipsLayout->addWidget(chip);
    chips_.append(chip);
  }
  column->addWidget(chipsRow);

  quantity_ = new TextField(QStringLiteral("Cantidad a agregar"), body());
  quantity_->setObjectName(QStringLiteral("restockQuantityTextField"));
  // Only a hint to on-screen keyboards: other characters can still be typed or pasted, so save()
  // has to check the text.
  quantity_->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
  quantity_->setText(QStringLiteral("10"));
  connect(quantity_, &TextField::textEdited, this, [this] { quantity_->setErrorText(QString()); });
  connect(quantity_, &TextField::returnPressed, this, &RestockSheet::save);
  column->addWidget(quantity_);

  save_ = filledButton(QStringLiteral("Agregar al stock"), QStringLiteral("restockSaveButton"));
  save_->setIconName(QStringLiteral("add_box"));
  connect(save_, &QPushButton::clicked, this, &RestockSheet::save);
  column->addWidget(save_);
}

void RestockSheet::render() {
  save_->setBusy(saving_.isBusy());
  for (Chip *chip : chips_) {
    chip->setEnabled(!saving_.isBusy());
  }
}

void RestockSheet::save() {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  // The Return key reaches save() without going through the button, so the button's busy look
  // alone would not stop a second request, which would add the units twice. Without a selected
  // club nothing is sent.
  if (!clubId || saving_.isBusy()) {
    return;
  }
  const std::optional<int> typedQty = unitsTyped(quantity_->text(), 1);
  // Text that gives no valid amount stops here, with the error under the field and nothing sent.
  if (!typedQty) {
    quantity_->setErrorText(QStringLiteral("Ingresá una cantidad válida."));
    return;
  }
  const int qty = *typedQty;
  quantity_->setErrorText(QString());
  // The repository and the container are fetched before the action starts, and the request
  // captures copies and not the sheet, so sending it does not depend on the sheet's fields.
  const auto repository = ref().read(shopRepositoryProvider);
  const WeakContainer container(ref().container());
  runLastingAction(
      this, saving_,
      [repository, clubId = *clubId, productId = product_.id, qty] {
        return repository->restockProduct(clubId, productId, qty);
      },
      productsReloadEffects<ProductOut>(container),
      [this, qty](const ProductOut &updated) {
        // One pass: a "%" in the product's name stays as typed.
        showSnackBar(this, QStringLiteral("Se agregaron %1 unidades. Stock de %2: %3.")
                               .arg(QString::number(qty), updated.name,
                                    QString::number(updated.stockQty.value_or(0))));
        // Comes after the snack bar, which is given this sheet as its anchor. With 10 units and a
        // reply of 34 for "Agua" it reads "Se agregaron 10 unidades. Stock de Agua: 34."
        emit closeRequested();
      },
      [this](const ActionFailure &failure) { reportFailure(failure); });
  // The action has been started by now, so this render picks up the busy state.
  scheduleRender();
}

// The builder holds its own copy of the product and makes the sheet's content as a child of the
// panel, which therefore deletes it.
QCoro::Task<> showRestockSheet(QWidget *anchor, ProductOut product) {
  const QString title = restockTitle(product.name);
  QCoro::Task<> showing =
      showShopSheet(anchor, QStringLiteral("restockBottomSheet"), title,
                    [product](QWidget *panel) { return new RestockSheet(product, panel); });
  co_await std::move(showing);
}
