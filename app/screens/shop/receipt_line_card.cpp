/*
 * Builds the card of one receipt line and keeps it in step with the draft. What the person changes
 * goes out through the callbacks with the product's id, and the line comes back through update(),
 * which writes into the stepper and the cost field only where they differ from it. The constructor
 * ends with that same update(), so the first fill and later ones take one path.
 */
#include "screens/shop/receipt_line_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "screens/shop/shop_style.h"
#include "screens/shop/shop_tile_delegate.h"
#include "widgets/money_field.h"
#include "widgets/stepper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

namespace {

// The kind's square before the product's name.
class KindSquare : public QWidget {
public:
  explicit KindSquare(QWidget *parent = nullptr) : QWidget(parent) {
    setFixedSize(shop_style::kindSquare, shop_style::kindSquare);
  }
  void setStyle(const ProductKindStyle &style) {
    style_ = style;
    setAccessibleName(style.label);
    update();
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintKindSquare(painter, rect(), style_, shop_style::kindIcon);
  }

private:
  ProductKindStyle style_;
};

} // namespace

// All three callbacks must be set: they are called without a check, and an empty std::function
// throws. The product's id is fixed here.
ReceiptLineCard::ReceiptLineCard(const ReceiptLine &line, const ProductKindStyle &style,
                                 ReceiptLineCallbacks callbacks, QWidget *parent)
    : CardFrame(CardMetrics(), parent), productId_(line.product.id),
      callbacks_(std::move(callbacks)), kind_(new KindSquare()), name_(new QLabel()),
      stock_(new QLabel()), remove_(new QToolButton()),
      quantity_(new Stepper(1, std::numeric_limits<int>::max(), line.qty,
                            QStringLiteral("Cantidad recibida"))),
      cost_(new MoneyField(QStringLiteral("Costo unit. (opcional)"), QString(), QString(),
                           QStringLiteral("$"), [this](const QString &) { costEdited(); })) {
  setObjectName(QStringLiteral("receiptLineCard"));
  name_->setObjectName(QStringLiteral("receiptLineNameLabel"));
  name_->setTextFormat(Qt::PlainText);
  setTextStyle(name_, theme::TextStyle::titleSmall);
  stock_->setObjectName(QStringLiteral("receiptLineStockLabel"));
  setTextStyle(stock_, theme::TextStyle::bodySmall);
  setMuted(stock_);
  remove_->setObjectName(QStringLiteral("removeLineButton"));
  setKind(remove_, theme::ButtonKind::icon);
  remove_->setIcon(materialIcon(QStringLiteral("close")));
  remove_->setToolTip(QStringLiteral("Quitar"));
  remove_->setAccessibleName(QStringLiteral("Quitar"));
  remove_->setCursor(Qt::PointingHandCursor);
  connect(remove_, &QToolButton::clicked, this, [this] { callbacks_.onRemove(productId_); });
  quantity_->setObjectName(QStringLiteral("receiptQuantityStepper"));
  // Connected after the stepper was built with the line's quantity, so that first value is not
  // reported as a change.
  connect(quantity_, &Stepper::valueChanged, this,
          [this](int qty) { callbacks_.onQuantity(productId_, qty); });
  cost_->setObjectName(QStringLiteral("receiptCostMoneyField"));
  if (line.unitCostCents) {
    cost_->setCents(*line.unitCostCents);
  }

  auto *top = new QHBoxLayout();
  top->setSpacing(theme::spacing::md);
  top->addWidget(kind_, 0, Qt::AlignVCenter);
  auto *texts = new QVBoxLayout();
  texts->setSpacing(theme::spacing::xxs);
  texts->addWidget(name_);
  texts->addWidget(stock_);
  top->addLayout(texts, 1);
  top->addWidget(remove_, 0, Qt::AlignTop);
  auto *bottom = new QHBoxLayout();
  bottom->setSpacing(theme::spacing::md);
  bottom->addWidget(quantity_, 0, Qt::AlignVCenter);
  bottom->addWidget(cost_, 1);
  // The widgets above were made without a parent; putting the layouts on the card makes them its
  // children, and it deletes them with itself.
  auto *column = new QVBoxLayout(this);
  column->setSpacing(theme::spacing::md);
  column->addLayout(top);
  column->addLayout(bottom);
  update(line, style);
}

void ReceiptLineCard::costEdited() {
  // An amount the field refuses counts as none: the field says so under it.
  callbacks_.onCost(productId_, cost_->cents());
}

// Takes a newer state of the same product: with another one the card would show its name while the
// callbacks still gave the first id. This name hides QWidget::update(), so a plain repaint from
// within this class has to be asked for as QWidget::update().
void ReceiptLineCard::update(const ReceiptLine &line, const ProductKindStyle &style) {
  // The cast holds because the constructor puts a KindSquare in this field; the header knows it
  // only as a QWidget.
  static_cast<KindSquare *>(kind_)->setStyle(style);
  name_->setText(line.product.name);
  stock_->setText(lineStockText(line));
  setAccessibleName(line.product.name);
  // Units added by a scan or an invoice reach the stepper; the cost stays as the person left
  // it, since only the person and the first reading change it while the card is shown.
  if (quantity_->value() != line.qty) {
    // Keeps a number that came from the draft from going back to it through onQuantity as if the
    // person had set it.
    const QSignalBlocker quiet(quantity_);
    quantity_->setValue(line.qty);
  }
  // Two missing costs count as equal. A line at 1500 cents against a field at 1200 rewrites the
  // field, and a line without a cost empties it; text the field refuses is left alone, so the
  // person can correct it.
  if (cost_->cents() != line.unitCostCents && !cost_->refuses()) {
    if (line.unitCostCents) {
      cost_->setCents(*line.unitCostCents);
    } else {
      cost_->setText(QString());
    }
  }
}
