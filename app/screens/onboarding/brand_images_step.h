#pragma once

#include "core/ui/action.h"
#include "screens/onboarding/onboarding_step.h"

#include <QByteArray>

#include <optional>

class BrandAssetSection;

// The wizard's second step: the club's logo and icon, each picked from the computer and
// uploaded at once, or given as an address and saved at once. "Continuar" sends nothing.
class BrandImagesStep : public OnboardingStep {
  Q_OBJECT

public:
  enum class Asset { logo, icon };

  explicit BrandImagesStep(OnboardingWizard &wizard, QWidget *parent = nullptr);

  void render(const ClubOut &club) override;
  BrandAssetSection *section(Asset asset) const;

private:
  struct AssetState {
    std::optional<QByteArray> picked;
    std::optional<QString> storedUrl;
    BrandAssetSection *section = nullptr;
  };

  AssetState &state(Asset asset) { return asset == Asset::logo ? logo_ : icon_; }
  void pickImageAsset(Asset asset);
  void uploadImage(Asset asset, const QByteArray &bytes);
  void saveAssetFromUrl(Asset asset);
  void showSaved(Asset asset, const ClubOut &club);

  AssetState logo_;
  AssetState icon_;
  bool copied_ = false;
  ActionBusy picking_;
};
