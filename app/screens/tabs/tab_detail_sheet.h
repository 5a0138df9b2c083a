#pragma once

#include "core/ui/action.h"
#include "core/ui/lasting_action.h"
#include "core/ui/screen.h"
#include "models/tab_records.h"
#include "widgets/material_button.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class AsyncContent;
class TabsRepository;
class QFrame;
class QLabel;
class QToolButton;
class QVBoxLayout;
class TabItemRow;

// One tab as the service holds it, with every action on it. Each action is one call to the
// service; the sheet shows the answer and never works out totals of its own.
class TabDetailSheet : public Screen {
  Q_OBJECT
public:
  explicit TabDetailSheet(QString tabId, QWidget *parent = nullptr);

  const std::optional<TabOut> &tab() const { return tab_; }
  bool isLoading() const;
  // One action at a time: while one runs (or a conflict reloads the tab) every button is off.
  bool isBusy() const { return acting_.isBusy() || reloadingAfterConflict_; }
  QString errorText() const { return error_; }

  void load();
  void confirmSettle();
  void settle(const QString &method, qint64 expectedTotalCents);
  void confirmPartial();
  void confirmVoid();
  void confirmReopen();
  void removeItem(const QString &itemId);
  void addMore();
  void shareReceipt();

signals:
  // The action ended the sheet's purpose (the tab was settled or voided).
  void closeRequested();

protected:
  void render() override;

private:
  using TabWrite = std::function<QCoro::Task<TabOut>(const TabsRepository &, const QString &clubId,
                                                     const QString &tabId)>;

  // One write on the tab: nothing while another runs or without a club; its failure shows
  // with `fallback` when the service gives no reason.
  void write(TabWrite call, LastingEffects<TabOut> effects,
             std::function<void(const TabOut &)> done, const QString &fallback,
             bool reloadOnConflict);
  void confirmThen(const QString &title, const QString &message, const QString &confirmLabel,
                   MaterialButton::Kind kind, std::function<void()> then);
  void showAnswer(const TabOut &answer);
  // Asks the checkout settings and then the method; `then` runs only when one is chosen.
  void pickMethod(const QString &title, std::function<void(const QString &)> then);
  void partialPay(qint64 amountCents, const QString &method);
  // After a failure: a 409 reloads the tab first, so that the tab as it is now and the reason
  // show together; any other failure shows its reason at once.
  void showFailure(const ActionFailure &failure, const QString &fallback, bool reloadOnConflict);
  // Reads the tab again and runs `then` once the read ended, whether it came or failed.
  void loadThen(std::function<void()> then);
  void renderTab(const TabOut &tab);
  void renderItems(bool open, bool busy);

  QString tabId_;
  // The tab as last shown: what the actions work on.
  std::optional<TabOut> tab_;
  bool reloadingAfterConflict_ = false;
  QString error_;
  ActionBusy acting_;
  ActionBusy asking_;

  QWidget *content_;
  AsyncContent *faces_;
  QLabel *nameLabel_;
  QLabel *amountLabel_;
  QLabel *paidLabel_;
  QLabel *statusLabel_;
  QFrame *errorBox_;
  QLabel *errorLabel_;
  QVBoxLayout *itemsLayout_;
  QList<TabItemRow *> rows_;
  QList<QString> rowIds_;
  QLabel *noItemsLabel_;
  QWidget *openActions_;
  QWidget *settledActions_;
  MaterialButton *addButton_;
  QToolButton *voidButton_;
  MaterialButton *partialButton_;
  MaterialButton *settleButton_;
  MaterialButton *receiptButton_;
  MaterialButton *reopenButton_;
};
