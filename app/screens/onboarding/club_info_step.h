#pragma once

#include "screens/onboarding/onboarding_step.h"

#include <optional>

class CityPickerField;
class TextField;

// The wizard's first step: the club's name and city, saved with its time zone on "Continuar".
class ClubInfoStep : public OnboardingStep {
  Q_OBJECT

public:
  explicit ClubInfoStep(OnboardingWizard &wizard, QWidget *parent = nullptr);

  void render(const ClubOut &club) override;
  bool isValid() const override;
  SaveStart saveStart() override;
  void saved() override;

private:
  TextField *nameField_;
  CityPickerField *cityField_;
  std::optional<QString> city_;
  bool copied_ = false;
};
