/*
 * Shows one tab in a sheet and runs the actions on it: adding, removing, charging in full or in
 * part, voiding, reopening and sharing the receipt. render() watches the tab's provider, keeps the
 * last answer in tab_ and fills widgets that were built once. Most actions first ask a question
 * through asking_, then go through write(), which runs under acting_ and hands failures to
 * showFailure(). An answer that leaves the sheet open goes back to the provider through
 * showAnswer(), while one that finishes the tab emits closeRequested, which showTabDetailSheet()
 * turns into closing the sheet.
 */
#include "screens/tabs/tab_detail_sheet.h"

#include "core/errors/error_message.h"
#include "core/errors/service_answer.h"
#include "core/format/money_format.h"
#include "core/platform/document_sharer.h"
#include "core/platform/platform_registry.h"
#include "core/state/weak_container.h"
#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/style_role.h"
#include "core/ui/ask_then_act.h"
#include "providers/club_providers.h"
#include "providers/printer_providers.h"
#include "providers/selected_club_provider.h"
#include "providers/tab_detail_provider.h"
#include "providers/tabs_providers.h"
#include "screens/tabs/partial_amount_dialog.h"
#include "screens/tabs/payment_method_picker.h"
#include "screens/tabs/tab_action_confirm.h"
#include "screens/tabs/tab_detail_rules.h"
#include "screens/tabs/tab_item_row.h"
#include "screens/tabs/tab_receipt_sharing.h"
#include "screens/tabs/tab_write_effects.h"
#include "screens/tabs/tabs_routes.h"
#include "widgets/async_content.h"
#include "widgets/bottom_sheet.h"
#include "widgets/fitting_scroll_area.h"
#include "widgets/material_button.h"
#include "widgets/snack_bar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>

namespace {

constexpr std::chrono::milliseconds outcomeMessageDuration{4000};

QFrame *divider(QWidget *parent) {
  auto *line = new QFrame(parent);
  line->setObjectName(QStringLiteral("itemDivider"));
  line->setFrameShape(QFrame::HLine);
  return line;
}

// Without the club's checkout settings every method is offered, so a failure reads as none.
QCoro::Task<std::optional<ClubCheckoutConfigOut>>
checkoutConfigOrNone(QCoro::Task<std::optional<ClubCheckoutConfigOut>> reading) {
  // Whatever the read throws becomes an empty optional, so the payment question can still open
  // when the settings can't be had.
  try {
    co_return co_await std::move(reading);
  } catch (...) {
    co_return std::nullopt;
  }
}

} // namespace

// Builds all the widgets once; later renders only change texts, visibility and enabled states,
// apart from the item rows. Widgets created here without a parent get one when they are added to a
// layout or handed to their container.
TabDetailSheet::TabDetailSheet(QString tabId, QWidget *parent)
    : Screen(parent), tabId_(std::move(tabId)), content_(new QWidget()), nameLabel_(new QLabel()),
      amountLabel_(new QLabel()), paidLabel_(new QLabel()), statusLabel_(new QLabel()),
      errorBox_(new QFrame()), errorLabel_(new QLabel(errorBox_)), itemsLayout_(new QVBoxLayout()),
      noItemsLabel_(new QLabel(QStringLiteral("Sin consumos cargados."))),
      openActions_(new QWidget()), settledActions_(new QWidget()),
      addButton_(outlinedButton(QStringLiteral("Agregar"), QStringLiteral("addMoreButton"))),
      voidButton_(new QToolButton()),
      partialButton_(outlinedButton(QStringLiteral("Parcial"), QStringLiteral("partialButton"))),
      settleButton_(filledButton(QStringLiteral("Cobrar"), QStringLiteral("settleButton"))),
      receiptButton_(
          outlinedButton(QStringLiteral("Comprobante"), QStringLiteral("receiptButton"))),
      reopenButton_(outlinedButton(QStringLiteral("Reabrir"), QStringLiteral("reopenButton"))) {
  setObjectName(QStringLiteral("TabDetailSheet"));
  auto *outer = new QVBoxLayout(body());
  outer->setContentsMargins(0, 0, 0, 0);
  // An empty answer and a failed read show the same text but carry different object names, so the
  // two can be told apart.
  AsyncContentFaces faces;
  faces.loading.objectName = QStringLiteral("tabLoadingProgress");
  faces.empty = {QString(), QStringLiteral("No se pudo cargar la cuenta."), QString(),
                 QStringLiteral("tabMissing")};
  faces.failure = {QString(), QStringLiteral("No se pudo cargar la cuenta."), QString(),
                   QStringLiteral("tabLoadFailed")};
  faces_ = new AsyncContent(content_, AsyncContent::Size::sheet, faces, body());
  faces_->setOnRetry([this] { load(); });
  outer->addWidget(faces_, 1);

  auto *column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::md);
  auto *header = new QHBoxLayout();
  nameLabel_->setObjectName(QStringLiteral("tabNameLabel"));
  nameLabel_->setTextFormat(Qt::PlainText);
  nameLabel_->setWordWrap(true);
  setTextStyle(nameLabel_, theme::TextStyle::titleLarge);
  amountLabel_->setObjectName(QStringLiteral("tabAmountLabel"));
  setStyleRole(amountLabel_, theme::StyleRole::cardAmount);
  header->addWidget(nameLabel_, 1);
  header->addWidget(amountLabel_, 0, Qt::AlignTop);
  column->addLayout(header);
  paidLabel_->setObjectName(QStringLiteral("tabPaidLabel"));
  setMuted(paidLabel_);
  column->addWidget(paidLabel_);
  statusLabel_->setObjectName(QStringLiteral("tabStatusLabel"));
  setMuted(statusLabel_);
  column->addWidget(statusLabel_);

  errorBox_->setObjectName(QStringLiteral("tabErrorBox"));
  setStyleRole(errorBox_, theme::StyleRole::errorPanel);
  auto *errorLayout = new QVBoxLayout(errorBox_);
  errorLabel_->setObjectName(QStringLiteral("tabErrorLabel"));
  errorLabel_->setTextFormat(Qt::PlainText);
  errorLabel_->setWordWrap(true);
  setStyleRole(errorLabel_, theme::StyleRole::error);
  errorLayout->addWidget(errorLabel_);
  column->addWidget(errorBox_);

  auto *items = new QWidget();
  auto *itemsColumn = new QVBoxLayout(items);
  itemsColumn->setContentsMargins(0, 0, 0, 0);
  itemsColumn->setSpacing(0);
  itemsLayout_->setSpacing(0);
  // The rows have a layout of their own inside the column, so renderItems() can empty it
  // completely without touching the "no items" label or the stretch below.
  itemsColumn->addLayout(itemsLayout_);
  noItemsLabel_->setObjectName(QStringLiteral("noItemsLabel"));
  setMuted(noItemsLabel_);
  itemsColumn->addWidget(noItemsLabel_);
  itemsColumn->addStretch(1);
  // Grows with the lines that arrive after the sheet opened, scrolling only past the window.
  auto *itemsScroll = new FittingScrollArea();
  itemsScroll->setObjectName(QStringLiteral("tabItemsScroll"));
  itemsScroll->setWidget(items);
  itemsScroll->setWidgetResizable(true);
  itemsScroll->setFrameShape(QFrame::NoFrame);
  column->addWidget(itemsScroll, 1);

  auto *openRow = new QHBoxLayout(openActions_);
  openRow->setContentsMargins(0, 0, 0, 0);
  addButton_->setIconName(QStringLiteral("add"));
  voidButton_->setObjectName(QStringLiteral("voidButton"));
  setKind(voidButton_, theme::ButtonKind::icon);
  voidButton_->setToolTip(QStringLiteral("Anular"));
  voidButton_->setAccessibleName(QStringLiteral("Anular"));
  voidButton_->setIcon(materialIcon(QStringLiteral("delete")));
  voidButton_->setIconSize(QSize(theme::sizes::icon, theme::sizes::icon));
  voidButton_->setFixedSize(theme::sizes::iconButton, theme::sizes::iconButton);
  voidButton_->setCursor(Qt::PointingHandCursor);
  settleButton_->setIconName(QStringLiteral("payments"));
  openRow->addWidget(addButton_);
  openRow->addWidget(voidButton_);
  openRow->addStretch(1);
  openRow->addWidget(partialButton_);
  openRow->addWidget(settleButton_);
  column->addWidget(openActions_);
  auto *settledRow = new QHBoxLayout(settledActions_);
  settledRow->setContentsMargins(0, 0, 0, 0);
  receiptButton_->setIconName(QStringLiteral("receipt"));
  reopenButton_->setIconName(QStringLiteral("undo"));
  settledRow->addWidget(receiptButton_);
  settledRow->addStretch(1);
  settledRow->addWidget(reopenButton_);
  column->addWidget(settledActions_);

  connect(addButton_, &QPushButton::clicked, this, [this] { addMore(); });
  connect(voidButton_, &QToolButton::clicked, this, [this] { confirmVoid(); });
  connect(partialButton_, &QPushButton::clicked, this, [this] { confirmPartial(); });
  connect(settleButton_, &QPushButton::clicked, this, [this] { confirmSettle(); });
  connect(receiptButton_, &QPushButton::clicked, this, [this] { shareReceipt(); });
  connect(reopenButton_, &QPushButton::clicked, this, [this] { confirmReopen(); });
  scheduleRender();
}

bool TabDetailSheet::isLoading() const {
  return faces_->phase() == AsyncContent::Phase::loading;
}

void TabDetailSheet::render() {
  faces_->render(
      ref().watch(tabDetailProvider(tabId_)),
      [this](const std::optional<TabOut> &tab) {
        // The actions work from this copy. When the provider answers with no tab it becomes empty
        // too, and the actions that need a tab then return without doing anything.
        tab_ = tab;
        if (tab_) {
          renderTab(*tab_);
        }
      },
      [](const std::optional<TabOut> &tab) { return !tab; });
}

// Puts the tab and the sheet's own state, the error and whether it is busy, on the widgets. It has
// to run again after each change of either, which is why the other methods end in
// scheduleRender().
void TabDetailSheet::renderTab(const TabOut &tab) {
  const bool busy = isBusy();
  const bool open = tab.isOpen();
  nameLabel_->setText(tab.displayName);
  amountLabel_->setText(formatMoneyCents(headerAmountCents(tab), tab.currency));
  paidLabel_->setText(paidSoFarLine(tab));
  paidLabel_->setVisible(!paidLabel_->text().isEmpty());
  statusLabel_->setText(closedStatusLine(tab));
  statusLabel_->setVisible(!open);
  errorLabel_->setText(error_);
  // The box is hidden with its label, so no empty error panel is left when there is nothing to
  // say.
  errorBox_->setVisible(!error_.isEmpty());
  renderItems(open, busy);

  // One cent is enough to charge. At zero or below, both payment buttons stay off, but the tab can
  // still be voided or added to.
  const bool owes = balanceCents(tab) >= 1;
  openActions_->setVisible(open);
  // Not simply the opposite of open: a voided tab is closed but not settled, so it shows neither
  // row of actions.
  settledActions_->setVisible(tab.status == u"settled");
  addButton_->setEnabled(!busy);
  voidButton_->setEnabled(!busy);
  partialButton_->setEnabled(!busy && owes);
  settleButton_->setEnabled(!busy && owes);
  receiptButton_->setEnabled(!busy);
  reopenButton_->setEnabled(!busy);
}

// Reads tab_ directly, so it must run only while a tab is held, as it is when render() calls
// renderTab().
void TabDetailSheet::renderItems(bool open, bool busy) {
  const QList<TabItemOut> &items = tab_->items;
  QList<QString> ids;
  for (const TabItemOut &item : items) {
    ids.append(item.id);
  }
  // Rows are rebuilt only when the ids or their order differ. Going from items a, b to a, b, c
  // rebuilds all three, while a new quantity on b keeps the widgets and only updates them.
  if (ids != rowIds_) {
    // takeAt() hands over the layout entry but not its widget's deletion, so both are deleted
    // here, dividers included.
    while (QLayoutItem *entry = itemsLayout_->takeAt(0)) {
      delete entry->widget();
      delete entry;
    }
    // The old row pointers are dangling after the loop above, so the list is emptied before new
    // ones go in.
    rows_.clear();
    for (qsizetype i = 0; i < items.size(); ++i) {
      if (i > 0) {
        // Dividers go into the layout but not into rows_: three items make five layout entries and
        // three rows, so rows_ keeps the same indexes as the items.
        itemsLayout_->addWidget(divider(this));
      }
      // The id is copied into the callback, because the item list it came from is replaced with
      // each new answer.
      auto *row = new TabItemRow([this, id = items.at(i).id] { removeItem(id); });
      itemsLayout_->addWidget(row);
      rows_.append(row);
    }
    rowIds_ = ids;
  }
  // Runs on each render, also when the ids are unchanged, since amounts, the open state and the
  // busy state can change under the same ids.
  for (qsizetype i = 0; i < items.size(); ++i) {
    rows_.at(i)->update(items.at(i), tab_->currency, open, !busy);
  }
  noItemsLabel_->setVisible(items.isEmpty());
}

void TabDetailSheet::load() {
  // Drops the provider's answer so that the tab is read again; the watch in render() brings the
  // new one to the screen.
  ref().invalidate(tabDetailProvider(tabId_));
}

void TabDetailSheet::loadThen(std::function<void()> then) {
  load();
  // Shared by both outcomes below, so `then` runs whether the read succeeds or fails and a caller
  // can rely on it to undo what it set before.
  const std::function<void()> ended = [this, then] {
    then();
    scheduleRender();
  };
  // The tab shown before stays while it is read again and, kept, if the read fails. The read
  // starts here, so the start holds only its answer to come.
  runAction(
      this,
      [reading = ref().future(tabDetailProvider(tabId_))]() mutable { return std::move(reading); },
      [ended](const std::optional<TabOut> &) { ended(); },
      [ended](const ActionFailure &) { ended(); });
}

// Decides between showing the error at once and reading the tab again first. The fallback text is
// handed to extractErrorMessage() together with the error, and isn't used when the message is the
// warning that the write may have been taken.
void TabDetailSheet::showFailure(const ActionFailure &failure, const QString &fallback,
                                 bool reloadOnConflict) {
  // A write whose answer was lost may have been made: the tab as it now is shows before any
  // action is offered again, with the warning in place of the failure.
  const bool mayHaveBeenTaken = writeOutcomeOf(failure.error) == WriteOutcome::maybeTaken;
  const QString message = tellsMayHaveBeenTaken(failure)
                              ? tabWriteMayHaveBeenTaken
                              : extractErrorMessage(failure.error, fallback);
  // Only a failure that surely changed nothing stops here. A 409 goes on to the reload when the
  // caller asked for it; with reloadOnConflict false, the same 409 just shows its message. A write
  // that may have been taken reloads either way.
  if (!mayHaveBeenTaken && (!reloadOnConflict || serviceStatus(failure.error) != 409)) {
    error_ = message;
    scheduleRender();
    return;
  }
  // Stays set until loadThen() ends, on success or failure, and is cleared in the same step that
  // sets the message.
  reloadingAfterConflict_ = true;
  // The message is set only after the read, so that it appears beside the tab as it now stands and
  // not beside the old one.
  loadThen([this, message] {
    reloadingAfterConflict_ = false;
    error_ = message;
  });
  scheduleRender();
}

void TabDetailSheet::pickMethod(const QString &title, std::function<void(const QString &)> then) {
  // The settings are asked for before the start, which holds then only their answer to come:
  // nothing is asked while a question of the sheet is open.
  if (asking_.isBusy()) {
    return;
  }
  runAction(
      this, asking_,
      [reading = checkoutConfigOrNone(ref().future(clubCheckoutConfigProvider))]() mutable {
        return std::move(reading);
      },
      [this, title, then](const std::optional<ClubCheckoutConfigOut> &config) {
        // A second question opens from the answer to the first step, still under asking_. The
        // methods are worked out before the picker is built, so it gets a finished list.
        askThen(
            this, asking_,
            [title, methods = methodsFor(config)](QWidget *anchor) {
              return pickPaymentMethod(anchor, title, methods);
            },
            [then](const std::optional<QString> &method) {
              // No method means the picker was cancelled, and nothing is written.
              if (method) {
                then(*method);
              }
            },
            [this](const ActionFailure &failure) { showFailure(failure, failure.message, false); });
      },
      [this](const ActionFailure &failure) { showFailure(failure, failure.message, false); });
}

void TabDetailSheet::confirmSettle() {
  if (!tab_ || isBusy()) {
    return;
  }
  // Taken once and used for both the title and the charge, so the amount sent is the one the user
  // saw, even if the tab is read again while the picker is open.
  const qint64 balance = balanceCents(*tab_);
  pickMethod(QStringLiteral("Cobrar ") + formatMoneyCents(balance, tab_->currency),
             [this, balance](const QString &method) { settle(method, balance); });
}

void TabDetailSheet::settle(const QString &method, qint64 expectedTotalCents) {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  // Checked again although confirmSettle() did so, because the tab or the club may have gone while
  // the picker was open.
  if (!tab_ || !clubId) {
    return;
  }
  write([method, expectedTotalCents](
            const TabsRepository &tabs, const QString &club,
            const QString &id) { return tabs.settle(club, id, method, expectedTotalCents); },
        settleEffects(WeakContainer(ref().container()), *clubId, ref().read(printerServiceProvider),
                      method, expectedTotalCents, *tab_),
        [this](const TabOut &) {
          showSuccessSnackBar(this, QStringLiteral("Cuenta cobrada ✓"), outcomeMessageDuration);
          // A charged tab has nothing left to do here, so the sheet closes and the answer isn't
          // shown in it.
          emit closeRequested();
        },
        QStringLiteral("No se pudo cobrar. Probá de nuevo."), true);
}

void TabDetailSheet::confirmPartial() {
  if (!tab_ || isBusy()) {
    return;
  }
  // Balance and currency are copied for the question, since tab_ can be replaced while the dialog
  // is open.
  askThen(
      this, asking_,
      [balance = balanceCents(*tab_), currency = tab_->currency](QWidget *anchor) {
        return askPartialAmount(anchor, balance, currency);
      },
      [this, currency = tab_->currency](const std::optional<qint64> &amount) {
        // Cancelling the amount ends the whole chain before a method is asked.
        if (!amount) {
          return;
        }
        const QString title = QStringLiteral("Cobrar ") + formatMoneyCents(*amount, currency) +
                              QStringLiteral(" a cuenta");
        // The chain is amount, then method, then payment; nothing is sent to the service before
        // the last step.
        pickMethod(title,
                   [this, cents = *amount](const QString &method) { partialPay(cents, method); });
      },
      [this](const ActionFailure &failure) { showFailure(failure, failure.message, false); });
}

void TabDetailSheet::partialPay(qint64 amountCents, const QString &method) {
  write(
      [amountCents, method](const TabsRepository &tabs, const QString &club, const QString &id) {
        return tabs.partialPayment(club, id, amountCents, method);
      },
      partialPaymentEffects(WeakContainer(ref().container()), ref().read(printerServiceProvider),
                            method, amountCents),
      [this](const TabOut &answer) {
        // The answer's status decides whether the payment completed the tab, not a sum made here,
        // so payments made elsewhere in the meantime count as well.
        if (answer.status == u"settled") {
          showSuccessSnackBar(this, QStringLiteral("Cuenta cobrada ✓ (completó el total)"),
                              outcomeMessageDuration);
          emit closeRequested();
          return;
        }
        // The tab stays open with a smaller balance, so the sheet keeps showing it from the answer
        // without another read.
        showAnswer(answer);
        showSuccessSnackBar(this,
                            QStringLiteral("Pago a cuenta ✓ — saldan ") +
                                formatMoneyCents(balanceLeftAfter(answer), answer.currency),
                            outcomeMessageDuration);
      },
      QStringLiteral("No se pudo cobrar el parcial."), true);
}

void TabDetailSheet::confirmVoid() {
  // Voiding closes the sheet on success. A conflict reads the tab again, since it means the tab on
  // screen may no longer be the current one.
  confirmThen(QStringLiteral("Anular cuenta"),
              QStringLiteral("Se anula la cuenta sin cobrar y se devuelve el stock de los "
                             "productos. ¿Seguro?"),
              QStringLiteral("Anular"), MaterialButton::Kind::danger, [this] {
                write([](const TabsRepository &tabs, const QString &club,
                         const QString &id) { return tabs.voidTab(club, id); },
                      stockReturnEffects(WeakContainer(ref().container())),
                      [this](const TabOut &) {
                        showSuccessSnackBar(this, QStringLiteral("Cuenta anulada"),
                                            outcomeMessageDuration);
                        emit closeRequested();
                      },
                      QStringLiteral("No se pudo anular."), true);
              });
}

// Unlike voiding, a reopened tab stays on screen: its answer is shown and the actions of an open
// tab take the place of the settled ones. A conflict here shows its message without reading the
// tab again.
void TabDetailSheet::confirmReopen() {
  confirmThen(
      QStringLiteral("Reabrir cuenta"),
      QStringLiteral("El cobro queda registrado como devuelto (si hubo factura, se emite la "
                     "nota de crédito) y la cuenta vuelve a estar abierta para corregirla y "
                     "cobrarla de nuevo. ¿Seguro?"),
      QStringLiteral("Reabrir"), MaterialButton::Kind::filled, [this] {
        write([](const TabsRepository &tabs, const QString &club,
                 const QString &id) { return tabs.reopen(club, id); },
              reopenEffects(WeakContainer(ref().container())),
              [this](const TabOut &answer) {
                showAnswer(answer);
                showSuccessSnackBar(this, QStringLiteral("Cuenta reabierta"),
                                    outcomeMessageDuration);
              },
              QStringLiteral("No se pudo reabrir."), false);
      });
}

// Takes the item off without a question first. The answer carries the remaining items, so the list
// is rebuilt from it.
void TabDetailSheet::removeItem(const QString &itemId) {
  write([itemId](const TabsRepository &tabs, const QString &club,
                 const QString &id) { return tabs.removeItem(club, id, itemId); },
        stockReturnEffects(WeakContainer(ref().container())),
        [this](const TabOut &answer) { showAnswer(answer); },
        QStringLiteral("No se pudo quitar el ítem."), true);
}

// The common path of the yes-or-no questions: it refuses while busy or without a tab, asks, and
// runs `then` only on confirmation. What `then` writes is up to the caller.
void TabDetailSheet::confirmThen(const QString &title, const QString &message,
                                 const QString &confirmLabel, MaterialButton::Kind kind,
                                 std::function<void()> then) {
  if (!tab_ || isBusy()) {
    return;
  }
  askThen(
      this, asking_,
      [title, message, confirmLabel, kind](QWidget *anchor) {
        return confirmTabAction(anchor, title, message, confirmLabel, kind);
      },
      [then](bool confirmed) {
        if (confirmed) {
          then();
        }
      },
      [this](const ActionFailure &failure) { showFailure(failure, failure.message, false); });
}

// The one way by which the sheet changes a tab. `call` picks the repository method, `effects` go
// along with the action, `done` gets the tab from the answer, and a failure goes to showFailure()
// with the caller's text and conflict rule.
void TabDetailSheet::write(TabWrite call, LastingEffects<TabOut> effects,
                           std::function<void(const TabOut &)> done, const QString &fallback,
                           bool reloadOnConflict) {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  // A second press while something is under way is dropped, not queued, so one charge can't be
  // sent twice from here.
  if (isBusy() || !clubId) {
    return;
  }
  const std::shared_ptr<TabsRepository> tabs = ref().read(tabsRepositoryProvider);
  // The message of an earlier attempt goes away as soon as a new one starts.
  error_.clear();
  runLastingAction(
      this, acting_,
      [tabs, call = std::move(call), club = *clubId, id = tabId_] { return call(*tabs, club, id); },
      std::move(effects), std::move(done),
      [this, fallback, reloadOnConflict](const ActionFailure &failure) {
        showFailure(failure, fallback, reloadOnConflict);
      });
  // Renders once with the action started, so the buttons follow the busy state before the answer
  // comes.
  scheduleRender();
}

// Updates both copies of the tab: tab_ for the actions, and the provider for render(), which would
// otherwise put its older value back.
void TabDetailSheet::showAnswer(const TabOut &answer) {
  tab_ = answer;
  // Set while a read is on its way, the answer wins over that older read.
  ref().notifier(tabDetailProvider(tabId_)).showAnswer(answer);
  scheduleRender();
}

void TabDetailSheet::addMore() {
  if (!tab_ || isBusy()) {
    return;
  }
  // Id and label are copied, so the question doesn't depend on tab_ staying the same while it is
  // open.
  const ConsumoTarget target{.tabId = tab_->id, .label = tab_->displayName};
  askThen(
      this, asking_, [target](QWidget *anchor) { return showAddConsumoSheet(anchor, target); },
      [this](const std::optional<QString> &openTab) {
        // Reads the tab again even when the add sheet gives back no tab, since items may have been
        // added before it closed.
        load();
        // "Ver / Cobrar" of this same tab: the sheet that closed shows it already, one sheet a
        // tab.
        if (!openTab || *openTab == tabId_) {
          return;
        }
        // "Ver / Cobrar" of another tab from above this sheet: that tab opens on top, and this
        // one reads itself again once it closes.
        askThen(
            this, asking_,
            [id = *openTab](QWidget *anchor) { return showTabDetailSheet(anchor, id); },
            [this] { load(); },
            [this](const ActionFailure &failure) { showFailure(failure, failure.message, false); });
      },
      [this](const ActionFailure &failure) { showFailure(failure, failure.message, false); });
}

void TabDetailSheet::shareReceipt() {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!tab_ || !clubId || isBusy()) {
    return;
  }
  // Only a club that is already loaded gives its name; the receipt doesn't wait for it and falls
  // back to a general one.
  const std::optional<ClubOut> club = loadedClub(ref().read(clubDetailProvider));
  const ReceiptRequest request{
      .clubId = *clubId, .clubName = club ? club->name : QStringLiteral("El club"), .tab = *tab_};
  // Both repositories are read before the start and held by shared pointer, so sharing doesn't go
  // back to the sheet for them.
  const std::shared_ptr<TabsRepository> tabs = ref().read(tabsRepositoryProvider);
  const std::shared_ptr<ClubsRepository> clubs = ref().read(clubsRepositoryProvider);
  error_.clear();
  runAction(
      this, acting_,
      [tabs, clubs, request]() {
        return shareTabReceipt(tabs, clubs, platform::require<DocumentSharer>(), request);
      },
      [this](ReceiptOutcome outcome) {
        // An invoice still being issued comes back as an outcome, not as a failure, so its message
        // is set here. The other outcomes leave the error cleared above.
        if (outcome == ReceiptOutcome::invoicePending) {
          error_ = QStringLiteral("La factura todavía se está emitiendo; probá en un rato.");
        }
        scheduleRender();
      },
      [this](const ActionFailure &failure) {
        showFailure(failure, QStringLiteral("No se pudo compartir el comprobante."), false);
      });
  scheduleRender();
}

// Opens the sheet over the anchor and completes when it closes, however that happens; the result
// is dropped, so callers that need the current tab read it again.
QCoro::Task<> showTabDetailSheet(QWidget *anchor, QString tabId) {
  const std::function<void(BottomSheet &)> build = [tabId](BottomSheet &sheet) {
    sheet.setObjectName(QStringLiteral("tabDetailBottomSheet"));
    auto *content = new TabDetailSheet(tabId, sheet.panel());
    // The constructor only schedules a render. Doing it now gives the content its first state
    // before it goes into the sheet's layout, so the sheet doesn't open on unfilled widgets.
    content->flushRender();
    sheet.contentLayout()->addWidget(content);
    BottomSheet *shell = &sheet;
    // The content doesn't know the shell it sits in; it only asks to be closed, and the shell is
    // finished here.
    QObject::connect(content, &TabDetailSheet::closeRequested, shell,
                     [shell] { shell->finish(true); });
  };
  QCoro::Task<QVariant> showing = showBottomSheet(anchor, build);
  co_await std::move(showing);
}
