#pragma once

#include "core/state/async_value.h"
#include "core/ui/action.h"
#include "core/ui/fill_once.h"
#include "core/ui/screen.h"
#include "models/club_settings_records.h"
#include "screens/settings/payment_policy_rules.h"
#include "screens/settings/payments_card.h"
#include "screens/settings/transfer_settings_rules.h"

#include <QString>

#include <optional>

class Page;
class PolicyCard;
class TransferCard;

// "Pagos y cobros": how the club takes payment for bookings (the collection mode, the deposit,
// its Mercado Pago account, bank transfers) and its booking policy. The policy is stored whole,
// so nothing is written before it was read: a save then would store the defaults over it. The
// account and transfer settings are watched once the policy is there.
class PaymentsSettingsScreen : public Screen {
  Q_OBJECT

public:
  explicit PaymentsSettingsScreen(QWidget *parent = nullptr);

  bool isPolicyLoaded() const { return fill_.isDone(); }
  const PolicyFields &policyFields() const { return fields_; }
  const MercadoPagoState &mercadoPago() const { return account_; }

protected:
  void render() override;

private:
  void connectFields();
  void showAccount(const AsyncValue<std::optional<ClubPaymentProviderOut>> &account);
  void showTransfers(const AsyncValue<std::optional<ClubTransferConfigOut>> &config);
  void savePolicy(bool checkDeposit);
  void connectAccount();
  void unlinkAccount();
  void saveTransfers();

  Page *page_;
  PaymentsCard *payments_;
  TransferCard *transfers_;
  PolicyCard *policy_;

  FillOnce fill_;
  PolicyFields fields_;
  MercadoPagoState account_;
  TransferFields transfer_;
  bool transferRead_ = false;
  ActionBusy savingPolicy_;
  ActionBusy savingAccount_;
  ActionBusy savingTransfers_;
};
