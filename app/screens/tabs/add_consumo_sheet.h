#pragma once

#include "core/ui/action.h"
#include "core/ui/screen.h"
#include "models/shop_records.h"
#include "screens/common/consumo_target.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

class Chip;
class MaterialButton;
class ProductRow;
class QButtonGroup;
class QFrame;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class StatusBadge;
class TextField;

// Charges bar and shop consumption, one line at a time, to the target's tab. The first charge
// of a target without a tab fixes the tab the service opened or found, so that every later
// line goes to that same tab by its id.
class AddConsumoSheet : public Screen {
  Q_OBJECT
public:
  explicit AddConsumoSheet(ConsumoTarget target, QWidget *parent = nullptr);

  const ConsumoTarget &target() const { return target_; }
  std::optional<QString> currentTabId() const { return tabId_; }
  qint64 tabTotalCents() const { return totalCents_; }
  int chargeCount() const { return charges_; }
  // While a charge runs, or the tab is read again after a charge whose answer was lost, no
  // line can be charged.
  bool isBusy() const { return charging_.isBusy() || readingAgain_; }
  QString errorText() const { return error_; }

  void charge(const ChargeLine &line);
  void chargeWithQuantity(const ProductOut &product);
  void addManual();

signals:
  // "Ver / Cobrar": the sheet is done and the tab is to be opened for payment.
  void openTabRequested(const QString &tabId);
  void closeRequested();

protected:
  void render() override;

private:
  // After a charge whose answer was lost: the tab as the service holds it now, found by its id
  // or, before the sheet knew one, among the open tabs by the target.
  void readTabAgain();
  void showTab(const QString &id, qint64 totalCents, const QString &currency);
  void renderChips(const QList<ProductCategoryOut> &active);
  void renderProducts(const QList<ProductOut> &visible, const QList<ProductOut> &all);

  ConsumoTarget target_;
  std::optional<QString> tabId_;
  qint64 totalCents_ = 0;
  QString currency_ = QStringLiteral("ARS");
  int charges_ = 0;
  // The total shows once the sheet has charged a line or read the tab again.
  bool totalKnown_ = false;
  bool readingAgain_ = false;
  ActionBusy charging_;
  QString error_;
  QString search_;
  std::optional<QString> categoryId_;

  QLabel *label_;
  StatusBadge *total_;
  TextField *searchField_;
  QScrollArea *chipsScroll_;
  QWidget *chipsRow_;
  QHBoxLayout *chipsLayout_;
  QButtonGroup *chipGroup_;
  QList<ProductCategoryOut> chipCategories_;
  QScrollArea *productsScroll_ = nullptr;
  QVBoxLayout *productsLayout_;
  QList<ProductRow *> rows_;
  QList<QString> rowIds_;
  QLabel *emptyLabel_;
  QFrame *errorBox_;
  QLabel *errorLabel_;
  MaterialButton *manualButton_;
  MaterialButton *closeButton_;
  MaterialButton *openTabButton_;
};
