/*
 * Runs the page where a club sets its collection mode, deposit, Mercado Pago account, transfer
 * details and booking policy. Edits of the policy and the transfer details go from the cards'
 * widgets into fields_ and transfer_, and render() hands those values back to the cards, so the
 * members hold what is being edited. The policy comes first: until fill_ is done, savePolicy()
 * does nothing and the account and transfer providers are not watched. Each store checks its
 * input, sends a copy taken at that moment under a busy flag, and names the providers to reload
 * afterwards.
 */
#include "screens/settings/payments_settings_screen.h"

#include "core/errors/error_message.h"
#include "core/state/weak_container.h"
#include "core/ui/ask_then_act.h"
#include "core/ui/lasting_action.h"
#include "providers/club_providers.h"
#include "providers/club_settings_providers.h"
#include "providers/selected_club_provider.h"
#include "screens/settings/club_pages_parts.h"
#include "screens/settings/club_pages_style.h"
#include "screens/settings/deposit_section.h"
#include "screens/settings/policy_card.h"
#include "screens/settings/transfer_card.h"
#include "widgets/async_content.h"
#include "widgets/confirm_destructive.h"
#include "widgets/material_button.h"
#include "widgets/money_field.h"
#include "widgets/multi_line_field.h"
#include "widgets/page.h"
#include "widgets/segmented_button.h"
#include "widgets/snack_bar.h"
#include "widgets/switch_tile.h"
#include "widgets/text_field.h"
#include "widgets/value_drop_down.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Keeps what the person types in `target` and redraws; an edit clears the field's refusal.
void bind(Screen *screen, TextField *field, QString &target) {
  // The handler keeps a reference to `target`, so it must be something that lives as long as the
  // connection. Callers pass members of fields_ and transfer_; filling those structs assigns to
  // them in place, which leaves the reference valid.
  QObject::connect(field, &TextField::textEdited, screen,
                   [screen, field, &target](const QString &text) {
                     target = text;
                     field->setErrorText(QString());
                     screen->scheduleRender();
                   });
}

// Shows the field's problem at the field, or clears it; true when there is one.
bool refuses(TextField *field, const std::optional<QString> &problem) {
  // Set in both cases, so a value that has been corrected loses its old message at the next
  // attempt to save.
  field->setErrorText(problem.value_or(QString()));
  return problem.has_value();
}

// The same for an amount, kept as the money field writes it.
void bindAmount(Screen *screen, MoneyField *field, QString &target) {
  // No refusal is cleared here, because savePolicy() reports a problem with the deposit in a snack
  // bar and not at the amount field.
  QObject::connect(field, &MoneyField::amountEdited, screen,
                   [screen, &target](const QString &text) {
                     target = text;
                     screen->scheduleRender();
                   });
}

QString errorText(const ActionFailure &failure) {
  return failure.message;
}

} // namespace

PaymentsSettingsScreen::PaymentsSettingsScreen(QWidget *parent) : Screen(parent) {
  setObjectName(QStringLiteral("paymentsSettingsScreen"));
  page_ = new Page(this, body(), ref(),
                   PageSpec{.kind = PageKind::values,
                            .name = QStringLiteral("payments"),
                            .title = QStringLiteral("Pagos y cobros"),
                            .maxWidth = club_pages_style::pageMaxWidth,
                            .watches = watching(clubPolicyProvider, clubPaymentProviderProvider,
                                                clubTransferConfigProvider)});

  payments_ = new PaymentsCard();
  page_->column()->addWidget(payments_);
  transfers_ = new TransferCard();
  page_->column()->addWidget(transfers_);
  policy_ = new PolicyCard();
  page_->column()->addWidget(policy_);
  page_->column()->addStretch(1);
  // Has to come after the three cards are built, since it reaches through them for the widgets to
  // connect.
  connectFields();
}

// The deposit amount and the currency have two editors each, one in the deposit section and one in
// the policy card. Both write the same member of fields_, so whichever was typed in last is what a
// save from either card sends.
void PaymentsSettingsScreen::connectFields() {
  // Choosing a mode stores at once, without a button. The policy is sent whole, so edits in the
  // other policy fields that were not saved yet go along with it. It passes false because the
  // deposit settings of the new mode may still have to be filled in.
  connect(payments_->modeField(), &ValueDropDown::valueChanged, this, [this](const QVariant &mode) {
    fields_.mode = mode.toString();
    scheduleRender();
    savePolicy(false);
  });
  DepositSection *deposit = payments_->depositSection();
  connect(deposit->depositType(), &SegmentedButton::currentIndexChanged, this, [this](int index) {
    // Index 1 is the percentage; each other index, including -1 for no selection, counts as a
    // fixed amount.
    fields_.depositType = index == 1 ? QStringLiteral("percent") : QStringLiteral("fixed");
    scheduleRender();
  });
  bindAmount(this, deposit->amountField(), fields_.depositText);
  bind(this, deposit->percentField(), fields_.percent);
  bind(this, deposit->currencyField(), fields_.currency);
  connect(deposit->saveButton(), &QPushButton::clicked, this, [this] { savePolicy(true); });

  connect(payments_->connectButton(), &QPushButton::clicked, this, [this] { connectAccount(); });
  connect(payments_->unlinkButton(), &QPushButton::clicked, this, [this] { unlinkAccount(); });

  bind(this, policy_->cutoffField(), fields_.cutoff);
  bindAmount(this, policy_->depositField(), fields_.depositText);
  bind(this, policy_->currencyField(), fields_.currency);
  connect(policy_->lateCancelSwitch(), &SwitchTile::toggled, this, [this](bool checked) {
    fields_.allowLateCancel = checked;
    scheduleRender();
  });
  connect(policy_->saveButton(), &QPushButton::clicked, this, [this] { savePolicy(false); });

  connect(transfers_->enabledSwitch(), &SwitchTile::toggled, this, [this](bool checked) {
    // The deposit's line of means follows the switch before anything is stored.
    transfer_.enabled = checked;
    scheduleRender();
  });
  bind(this, transfers_->aliasField(), transfer_.alias);
  bind(this, transfers_->cbuField(), transfer_.cbu);
  bind(this, transfers_->holderField(), transfer_.accountHolder);
  bind(this, transfers_->bankField(), transfer_.bankName);
  connect(transfers_->instructionsField(), &MultiLineField::textChanged, this,
          [this] { transfer_.instructions = transfers_->instructionsField()->text(); });
  // The button's id is used as a position in proofVerificationChoices(). An id outside the list,
  // such as the -1 that QButtonGroup gives for a button without one, falls back to "manual"
  // instead of reading past the end.
  connect(transfers_->proofGroup(), &QButtonGroup::idClicked, this, [this](int index) {
    const QList<ProofVerificationChoice> &choices = proofVerificationChoices();
    transfer_.proofVerification =
        index >= 0 && index < choices.size() ? choices[index].value : QStringLiteral("manual");
    scheduleRender();
  });
  connect(transfers_->saveButton(), &QPushButton::clicked, this, [this] { saveTransfers(); });
  // Retrying only makes sense while transferRead_ is false, which is when the error face can show;
  // the reloaded value then still gets to fill transfer_.
  transfers_->content()->setOnRetry([this] { ref().invalidate(clubTransferConfigProvider); });
}

// Turns the provider's value into account_. An error gives unknown and a settled record gives
// connected or notConnected; in the remaining cases, loading without an error or a value without a
// record, account_ stays as it was. A reload therefore keeps showing the previous state instead of
// flickering, and before the first read the state is unread.
void PaymentsSettingsScreen::showAccount(
    const AsyncValue<std::optional<ClubPaymentProviderOut>> &account) {
  if (account.hasError()) {
    // The card says the account's state is unknown rather than claim it is not connected.
    account_ =
        MercadoPagoState{.known = MercadoPagoState::Known::unknown, .accountId = std::nullopt};
  } else if (const std::optional<ClubPaymentProviderOut> *read = account.valueOrNull();
             read && *read && !account.isLoading()) {
    // An inactive record counts as not connected, yet its account id is still kept.
    account_ = MercadoPagoState{.known = (*read)->isActive ? MercadoPagoState::Known::connected
                                                           : MercadoPagoState::Known::notConnected,
                                .accountId = (*read)->externalUserId};
  }
}

// transferRead_ decides the face as well as the fill. Once it is true the data face stays, even if
// a later reload fails, so the form is not taken away from someone typing. Before that an error
// wins over loading, and a settled value without a record still shows as loading.
void PaymentsSettingsScreen::showTransfers(
    const AsyncValue<std::optional<ClubTransferConfigOut>> &config) {
  // Read once: a later read would replace what the person typed since.
  if (const std::optional<ClubTransferConfigOut> *read = config.valueOrNull();
      !transferRead_ && read && *read && !config.isLoading()) {
    transfer_ = transferFieldsOf(**read);
    transferRead_ = true;
  }
  // Until they were read the card shows the failure with "Reintentar"; nothing can be stored.
  transfers_->content()->showFace(transferRead_       ? AsyncContent::Phase::data
                                  : config.hasError() ? AsyncContent::Phase::error
                                                      : AsyncContent::Phase::loading,
                                  config.hasError() ? failureWords(config.error()) : QString());
}

// Checks the cutoff, then the deposit, and stores the policy whole. `checkDeposit` selects the
// check: the deposit section's own button uses depositProblem(), while the mode choice and the
// policy card's button use depositTextProblem(). The first problem found ends the attempt before
// anything is sent.
void PaymentsSettingsScreen::savePolicy(bool checkDeposit) {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId || !fill_.isDone()) {
    return;
  }
  if (refuses(policy_->cutoffField(), cutoffProblem(fields_.cutoff))) {
    scheduleRender();
    return;
  }
  if (const std::optional<QString> problem =
          checkDeposit ? depositProblem(fields_) : depositTextProblem(fields_)) {
    showSnackBar(this, *problem);
    return;
  }
  // A copy made now, so typing while the request is under way does not alter what is sent.
  const ClubPolicyOut policy = policyOf(fields_);
  const auto repository = ref().read(clubsRepositoryProvider);
  const WeakContainer container(ref().container());
  // The request captures just the repository, the club's id and the policy, all by value, so it
  // needs nothing from the page while it runs. The two callbacks after the reload effects do use
  // `this`.
  runLastingAction(
      this, savingPolicy_,
      [repository, id = *clubId, policy] { return repository->updatePolicy(id, policy); },
      reloadEffects<ClubPolicyOut>(container, clubPolicyProvider, clubCheckoutConfigProvider),
      [this, policy, shown = fields_.depositText](const ClubPolicyOut &) {
        // The stored cents and the text they came from are set as a pair, both from the moment the
        // save began. If "1500" was sent and the person has since typed "2000", storedDepositText
        // becomes "1500" and the newer text stays in depositText as an unsaved edit.
        fields_.storedDepositCents = policy.bookingDepositCents;
        fields_.storedDepositText = shown;
        showSnackBar(this, QStringLiteral("Políticas actualizadas"));
        scheduleRender();
      },
      [this](const ActionFailure &failure) {
        showSnackBar(this, errorText(failure));
        scheduleRender();
      });
  // Lets render() read savingPolicy_ again, so the cards show that a save has started.
  scheduleRender();
}

// The credentials are read straight from their fields and are not copied into a member of the
// page. Unlike savePolicy(), this does not wait for the policy, because it writes nothing from
// fields_.
void PaymentsSettingsScreen::connectAccount() {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId) {
    return;
  }
  // Trimmed before the check, so a field with nothing but spaces counts as empty, and spaces
  // pasted around a key are not sent.
  const PaymentProviderInput input{.accessToken = payments_->accessTokenField()->text().trimmed(),
                                   .publicKey = payments_->publicKeyField()->text().trimmed()};
  if (input.accessToken.isEmpty() || input.publicKey.isEmpty()) {
    showSnackBar(this, QStringLiteral("Completá access token y public key"));
    return;
  }
  const auto repository = ref().read(clubsRepositoryProvider);
  const WeakContainer container(ref().container());
  // Connecting and unlinking share savingAccount_, so the card gets one busy state for whichever
  // of them is running.
  runLastingAction(
      this, savingAccount_,
      [repository, id = *clubId, input] { return repository->updatePaymentProvider(id, input); },
      reloadEffects<ClubPaymentProviderOut>(container, clubPaymentProviderProvider,
                                            clubCheckoutConfigProvider),
      [this](const ClubPaymentProviderOut &) {
        // The credentials leave the page once the service holds them.
        payments_->accessTokenField()->setText(QString());
        payments_->publicKeyField()->setText(QString());
        showSnackBar(this, QStringLiteral("Mercado Pago conectado"));
        scheduleRender();
      },
      [this](const ActionFailure &failure) {
        // The two fields keep their text after a failure, so the person can correct it and try
        // again.
        showSnackBar(this, errorText(failure));
        scheduleRender();
      });
  scheduleRender();
}

void PaymentsSettingsScreen::unlinkAccount() {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId) {
    return;
  }
  const auto repository = ref().read(clubsRepositoryProvider);
  const WeakContainer container(ref().container());
  askThenAct(
      this, savingAccount_,
      [](QWidget *anchor) {
        return confirmDestructive(
            anchor, QStringLiteral("Desvincular Mercado Pago"),
            QStringLiteral("El club deja de cobrar por Mercado Pago hasta que vuelvas a cargar "
                           "sus credenciales."),
            QStringLiteral("Desvincular"));
      },
      [repository, id = *clubId]() -> QCoro::Task<bool> {
        // A coroutine lambda reads its captures from the closure object, not from its own frame,
        // so that object must stay alive until the coroutine has finished.
        co_await repository->removePaymentProvider(id);
        // The result carries no information; it gives the reload effects and the success callback,
        // both typed on bool, a value to receive.
        co_return true;
      },
      reloadEffects<bool>(container, clubPaymentProviderProvider, clubCheckoutConfigProvider),
      [this](const bool &) {
        showSnackBar(this, QStringLiteral("Credenciales desvinculadas"));
        scheduleRender();
      },
      [this](const ActionFailure &failure) {
        showSnackBar(this, errorText(failure));
        scheduleRender();
      });
  scheduleRender();
}

// Refuses to run before the transfer settings were read, since transfer_ would then hold defaults
// and the store would put them over the club's data. A problem with the CBU shows at its field,
// other problems in a snack bar.
void PaymentsSettingsScreen::saveTransfers() {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId || !transferRead_) {
    return;
  }
  if (refuses(transfers_->cbuField(), cbuProblem(transfer_.cbu))) {
    return;
  }
  if (const std::optional<QString> problem = transferProblem(transfer_)) {
    showSnackBar(this, *problem);
    return;
  }
  const ClubTransferConfigOut config = transferConfigOf(transfer_);
  const auto repository = ref().read(clubsRepositoryProvider);
  const WeakContainer container(ref().container());
  // The reload that follows does not refill transfer_, because transferRead_ stays true; what was
  // typed during the save survives it.
  runLastingAction(
      this, savingTransfers_,
      [repository, id = *clubId, config] { return repository->updateTransferConfig(id, config); },
      reloadEffects<ClubTransferConfigOut>(container, clubTransferConfigProvider,
                                           clubCheckoutConfigProvider),
      [this](const ClubTransferConfigOut &) {
        showSnackBar(this, QStringLiteral("Datos de transferencia guardados"));
        scheduleRender();
      },
      [this](const ActionFailure &failure) {
        showSnackBar(this, errorText(failure));
        scheduleRender();
      });
  scheduleRender();
}

// The order matters: the policy fills fields_ first, then `loaded` is taken, then the account and
// the transfer settings are read, and the cards are updated last with the result. The cards are
// updated before loading is done too, with `loaded` false.
void PaymentsSettingsScreen::render() {
  const AsyncValue<std::optional<ClubPolicyOut>> policy = ref().watch(clubPolicyProvider);
  // Two levels are checked: the pointer says whether there is a value, the inner optional whether
  // it holds a record. The fill below dereferences the record without a check of its own, and
  // without a record the page stays not loaded.
  if (const std::optional<ClubPolicyOut> *record = policy.valueOrNull(); record && *record) {
    fill_.apply(policy, [this](const std::optional<ClubPolicyOut> &read) {
      fields_ = policyFieldsOf(*read);
    });
  }
  // The data callback is empty because the cards are updated further down; the last argument tells
  // the page when a value has no record.
  page_->render(
      policy, [](const std::optional<ClubPolicyOut> &) {},
      [](const std::optional<ClubPolicyOut> &record) { return !record; });
  const bool loaded = fill_.isDone();
  if (loaded) {
    // The account and the transfer settings are read once the policy is there.
    showAccount(ref().watch(clubPaymentProviderProvider));
    showTransfers(ref().watch(clubTransferConfigProvider));
  }
  payments_->update(fields_, account_, transfer_.enabled, loaded, savingPolicy_.isBusy(),
                    savingAccount_.isBusy());
  // A mode chosen while the policy is on its way would be dropped: it waits for the save.
  payments_->modeField()->setEnabled(loaded && !savingPolicy_.isBusy());
  transfers_->update(transfer_, savingTransfers_.isBusy());
  policy_->update(fields_, loaded, savingPolicy_.isBusy());
}
