/*
 * Shows the invoice lines still without a product as a tinted card with a count and one row each.
 * update() hands the whole list to a keyed list, which has one function to tell lines apart, one
 * to build a row and one to refresh it. A click on a row goes out through a callback with the
 * line's number; nothing here drops a line, so the owner has to call update() again with the list
 * that results.
 */
#include "screens/shop/receipt_pending_section.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "screens/shop/shop_style.h"
#include "widgets/icon_label.h"
#include "widgets/material_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One colour at two opacities makes the fill and the border, and the header's icon uses it too, so
// changing shop_style::lowStock moves all three.
CardMetrics attention() {
  CardMetrics metrics;
  metrics.radius = theme::radii::listTile;
  metrics.background = theme::withAlpha(shop_style::lowStock, shop_style::bannerTintOpacity);
  metrics.border = theme::withAlpha(shop_style::lowStock, shop_style::bannerBorderOpacity);
  metrics.padding = QMargins(14, 12, 14, 12);
  return metrics;
}

} // namespace

// Both callbacks must be set, since a click calls them without a check. They live on as copies
// inside the click handlers; the row has no field for them.
ReceiptPendingRow::ReceiptPendingRow(const PendingInvoiceLine &line,
                                     std::function<void(int number)> onAssign,
                                     std::function<void(int number)> onDiscard, QWidget *parent)
    : QWidget(parent), number_(line.number), description_(new QLabel()), detail_(new QLabel()) {
  setObjectName(QStringLiteral("pendingInvoiceRow"));
  description_->setObjectName(QStringLiteral("pendingDescriptionLabel"));
  description_->setTextFormat(Qt::PlainText);
  description_->setWordWrap(true);
  setTextStyle(description_, theme::TextStyle::labelLarge);
  detail_->setObjectName(QStringLiteral("pendingDetailLabel"));
  setTextStyle(detail_, theme::TextStyle::bodySmall);
  setMuted(detail_);
  MaterialButton *assign = textButton(QStringLiteral("Asignar"), QStringLiteral("assignButton"));
  // Reads number_ at the click rather than when connecting, so the handler follows the number that
  // update() stored last.
  connect(assign, &QPushButton::clicked, this, [this, onAssign] { onAssign(number_); });
  assign_ = assign;
  auto *discard = new QToolButton();
  discard->setObjectName(QStringLiteral("discardPendingButton"));
  setKind(discard, theme::ButtonKind::icon);
  discard->setIcon(materialIcon(QStringLiteral("close")));
  discard->setToolTip(QStringLiteral("Descartar"));
  discard->setAccessibleName(QStringLiteral("Descartar"));
  discard->setCursor(Qt::PointingHandCursor);
  connect(discard, &QToolButton::clicked, this, [this, onDiscard] { onDiscard(number_); });
  discard_ = discard;

  auto *texts = new QVBoxLayout();
  texts->setSpacing(theme::spacing::xxs);
  texts->addWidget(description_);
  texts->addWidget(detail_);
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(theme::spacing::sm);
  row->addLayout(texts, 1);
  row->addWidget(assign_, 0, Qt::AlignVCenter);
  row->addWidget(discard_, 0, Qt::AlignVCenter);
  // Fills the texts by the path later refreshes take, once both labels exist.
  update(line);
}

// Hides QWidget::update(): a plain repaint of the row has to be asked for by that full name.
void ReceiptPendingRow::update(const PendingInvoiceLine &line) {
  number_ = line.number;
  description_->setText(line.line.description);
  detail_->setText(pendingDetailText(line.line));
  setAccessibleName(line.line.description);
}

ReceiptPendingSection::ReceiptPendingSection(std::function<void(int number)> onAssign,
                                             std::function<void(int number)> onDiscard,
                                             QWidget *parent)
    : CardFrame(attention(), parent), onAssign_(std::move(onAssign)),
      onDiscard_(std::move(onDiscard)), header_(new QLabel()), rowsLayout_(new QVBoxLayout()) {
  setObjectName(QStringLiteral("pendingInvoiceSection"));
  header_->setObjectName(QStringLiteral("pendingHeaderLabel"));
  setTextStyle(header_, theme::TextStyle::titleSmall);
  auto *top = new QHBoxLayout();
  top->setSpacing(theme::spacing::sm);
  top->addWidget(new IconLabel(QStringLiteral("assignment_late"), theme::sizes::icon,
                               theme::color(shop_style::lowStock)),
                 0, Qt::AlignVCenter);
  top->addWidget(header_, 1);
  rowsLayout_->setContentsMargins(0, 0, 0, 0);
  rowsLayout_->setSpacing(theme::spacing::md);
  auto *column = new QVBoxLayout(this);
  column->setSpacing(theme::spacing::md);
  column->addLayout(top);
  column->addLayout(rowsLayout_);
  // Lines are told apart by number, not by text, so two with the same description are still two
  // rows. It needs rowsLayout_ to exist already, and each new row gets its own copies of the two
  // callbacks.
  rows_ = std::make_unique<KeyedList<PendingInvoiceLine, ReceiptPendingRow, int>>(
      rowsLayout_, [](const PendingInvoiceLine &line) { return line.number; },
      [this](const PendingInvoiceLine &line) {
        return new ReceiptPendingRow(line, onAssign_, onDiscard_);
      },
      [](ReceiptPendingRow *row, const PendingInvoiceLine &line) { row->update(line); });
  // Nothing is pending until the first update(). Hiding it explicitly also keeps it hidden when
  // its parent is shown.
  hide();
}

// Fields go in reverse order, so rows_ is destroyed first, while the callbacks its builder reads
// still exist; the child widgets go after that, with the QWidget base.
ReceiptPendingSection::~ReceiptPendingSection() = default;

void ReceiptPendingSection::update(const QList<PendingInvoiceLine> &pending) {
  // An empty list only hides the card; the header and the rows are still brought up to date behind
  // it.
  setVisible(!pending.isEmpty());
  header_->setText(pendingHeaderText(int(pending.size())));
  rows_->setItems(pending);
}

QList<ReceiptPendingRow *> ReceiptPendingSection::rows() const {
  return rows_->ordered();
}
