/*
 * Shows one product's stock movements in a sheet, with faces for loading, empty and failed states.
 * The constructor builds the list inside an AsyncContent and starts load() when a club is
 * selected. load() fetches the movements and show() turns them into keyed rows, sizes the list and
 * picks the face. Retrying runs load() again, and each successful result replaces all the rows.
 */
#include "screens/shop/stock_history_sheet.h"

#include "providers/selected_club_provider.h"
#include "providers/shop_providers.h"
#include "screens/shop/shop_style.h"
#include "screens/shop/stock_movement_delegate.h"
#include "screens/shop/stock_movement_text.h"
#include "widgets/async_content.h"
#include "widgets/kit_list_model.h"
#include "widgets/kit_list_view.h"

#include <QSet>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Past this the history scrolls inside the sheet.
constexpr int visibleRows = 7;

// The failure face gets only its object name here, since its message comes from the failure itself
// in load().
AsyncContentFaces historyFaces() {
  AsyncContentFaces faces;
  faces.loading.objectName = QStringLiteral("stockHistoryProgress");
  faces.empty = AsyncContentFace{QStringLiteral("swap_vert"),
                                 QStringLiteral("Todavía no hay movimientos. Acá vas a ver cada "
                                                "venta, reposición y ajuste de este producto."),
                                 QString(), QStringLiteral("stockHistoryEmpty")};
  faces.failure.objectName = QStringLiteral("stockHistoryError");
  return faces;
}

} // namespace

QString stockHistoryTitle(const QString &productName) {
  return QStringLiteral("Historial de stock · ") + productName;
}

StockHistorySheet::StockHistorySheet(QString productId, QWidget *parent)
    : ShopSheetContent(parent), productId_(std::move(productId)) {
  setObjectName(QStringLiteral("stockHistorySheet"));
  list_ = new KitListView();
  list_->setObjectName(QStringLiteral("stockMovementsList"));
  list_->setAccessibleName(QStringLiteral("Movimientos de stock"));
  // The rows carry StockMovementText values, which show() puts in, the describer below reads for
  // accessibility and the delegate is there to paint.
  list_->setItemDelegate(new StockMovementDelegate(list_));
  list_->rows()->setDescriber([](const KitListRow &row, int role) {
    const auto text = row.value.value<StockMovementText>();
    // The accessible text is the movement's label; other roles get the detail and the change,
    // joined by a comma.
    return role == Qt::AccessibleTextRole ? text.label
                                          : text.detail + QStringLiteral(", ") + text.change;
  });
  content_ = new AsyncContent(list_, AsyncContent::Size::sheet, historyFaces(), body());
  content_->setObjectName(QStringLiteral("stockHistoryContent"));
  content_->setOnRetry([this] { load(); });
  auto *column = new QVBoxLayout(body());
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(content_);
  // Without a club there is nothing to ask for, so the content is hidden instead of showing a face
  // that would never change.
  if (ref().read(selectedClubIdProvider)) {
    load();
  } else {
    content_->hide();
  }
}

// Nothing to do here: load() and show() switch the faces directly.
void StockHistorySheet::render() {
}

// Checks the club again because the retry button also leads here, possibly long after the
// constructor's check.
void StockHistorySheet::load() {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId) {
    return;
  }
  const auto repository = ref().read(shopRepositoryProvider);
  const bool started = runAction(
      this, loading_,
      [repository, clubId = *clubId, productId = productId_] {
        return repository->listStockMovements(clubId, productId);
      },
      [this](const QList<StockMovementOut> &movements) { show(movements); },
      [this](const ActionFailure &failure) {
        content_->showFace(AsyncContent::Phase::error, failure.message);
      });
  // The loading face appears only when this call really started a request; a refused one leaves
  // the current face as it is.
  if (started) {
    content_->showFace(AsyncContent::Phase::loading);
  }
}

// Rebuilds the whole list from the movements, keeping the order in which they came.
void StockHistorySheet::show(const QList<StockMovementOut> &movements) {
  QList<KitListRow> rows;
  rows.reserve(movements.size());
  QSet<QString> keys;
  for (qsizetype i = 0; i < movements.size(); ++i) {
    const StockMovementOut &movement = movements.at(i);
    // The list keeps one row a key: a movement without an id, or with one seen before, still
    // gets its own row.
    QString key = movement.id;
    // The position sets the repeated ones apart: ids "a", "" and "a" become the keys "a", "#1" and
    // "a#2".
    if (key.isEmpty() || keys.contains(key)) {
      key += QStringLiteral("#%1").arg(i);
    }
    keys.insert(key);
    rows.append({key, KitListRow::Kind::item, QVariant::fromValue(stockMovementText(movement))});
  }
  list_->rows()->setRows(std::move(rows));
  // The height follows the rows up to the limit: 3 movements give 3 * 56 = 168 pixels, while 10
  // give 7 * 56 = 392 and the rest scroll. The row height must match what the delegate uses, or
  // rows would be cut off.
  list_->setFixedHeight(int(std::min<qsizetype>(movements.size(), visibleRows)) *
                        shop_style::movementRowHeight);
  content_->showFace(movements.isEmpty() ? AsyncContent::Phase::empty : AsyncContent::Phase::data);
}

// Takes its strings by value, and the panel's factory copies the id, so neither depends on the
// caller's variables while the sheet is open.
QCoro::Task<> showStockHistorySheet(QWidget *anchor, QString productId, QString productName) {
  QCoro::Task<> showing = showShopSheet(
      anchor, QStringLiteral("stockHistoryBottomSheet"), stockHistoryTitle(productName),
      [productId](QWidget *panel) { return new StockHistorySheet(productId, panel); });
  co_await std::move(showing);
}
