#pragma once

#include "screens/onboarding/onboarding_step.h"
#include "screens/onboarding/payment_choice.h"

class MoneyField;
class QButtonGroup;
class QLabel;
class QWidget;
class TextField;

// The wizard's last step: how the club charges, its Mercado Pago account where the mode uses
// it, the deposit, the social links, and "Finalizar", which completes the onboarding.
class PaymentsSocialsStep : public OnboardingStep {
  Q_OBJECT

public:
  explicit PaymentsSocialsStep(OnboardingWizard &wizard, QWidget *parent = nullptr);

  void render(const ClubOut &club) override;
  bool isValid() const override;
  SaveStart saveStart() override;
  void saved() override;

  PaymentChoice choice() const;

private:
  QString mode_ = QStringLiteral("cash_only");
  bool copied_ = false;
  QButtonGroup *modes_;
  QLabel *credentialsLine_;
  QWidget *depositBox_;
  MoneyField *depositField_;
  TextField *tokenField_;
  TextField *publicKeyField_;
  QLabel *modeNote_;
  TextField *instagramField_;
  TextField *facebookField_;
  TextField *whatsappField_;
};
