/*
 * Runs the logo and the icon through the same two paths: a picked file is uploaded, and a typed
 * address is stored as it is. Each asset has its own state with the picked bytes, the stored
 * address and its section, while both share the wizard's saving flag and error text. Requests take
 * the selected club's id and answer with the club's record, from which showSaved() takes the new
 * address. Changes are reported through the wizard's stepChanged(), and render() copies the state
 * into the sections.
 */
#include "screens/onboarding/brand_images_step.h"

#include "core/errors/error_message.h"
#include "core/errors/service_answer.h"
#include "core/state/weak_container.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/lasting_action.h"
#include "providers/club_providers.h"
#include "providers/selected_club_provider.h"
#include "screens/common/brand_image_fit.h"
#include "screens/onboarding/brand_asset_section.h"
#include "widgets/text_field.h"

#include <QFrame>
#include <QVBoxLayout>

namespace {

BrandAssetLook lookOf(BrandImagesStep::Asset asset) {
  if (asset == BrandImagesStep::Asset::logo) {
    return {QStringLiteral("logo"),
            QStringLiteral("Logo"),
            QStringLiteral("Imagen apaisada que aparece en headers y cards."),
            BrandImagePreview::Shape::roundedRectangle,
            QStringLiteral("storefront"),
            QStringLiteral("URL del logo")};
  }
  return {QStringLiteral("icon"),
          QStringLiteral("Ícono"),
          QStringLiteral("Imagen cuadrada chica usada en avatares y previews."),
          BrandImagePreview::Shape::circle,
          QStringLiteral("image"),
          QStringLiteral("URL del ícono")};
}

// Used for a failed pick as well as for a failed upload, so both end by offering the address field
// or skipping the step.
QString uploadFailureText(const std::exception_ptr &failure, BrandImagesStep::Asset asset) {
  // An upload that the service cannot take at all says so, whatever else its answer holds.
  if (serviceStatus(failure) == 503) {
    return QStringLiteral("Subida de archivos no configurada en este servidor. Podés pegar una "
                          "URL o saltar este paso.");
  }
  // Lower case because it lands inside a sentence: the icon's fallback begins "No se pudo subir el
  // ícono".
  const QString what =
      asset == BrandImagesStep::Asset::logo ? QStringLiteral("logo") : QStringLiteral("ícono");
  return extractErrorMessage(
      failure, {.detail = FailureWording::Detail::text,
                .fallback = QStringLiteral("No se pudo subir el ") + what +
                            QStringLiteral(". Podés cargar una URL o saltar este paso."),
                .notARequest = FailureWording::NotARequest::fallback});
}

} // namespace

BrandImagesStep::BrandImagesStep(OnboardingWizard &wizard, QWidget *parent)
    : OnboardingStep(wizard, parent) {
  setObjectName(QStringLiteral("brandImagesStep"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::xxl);
  for (const Asset asset : {Asset::logo, Asset::icon}) {
    // The divider goes in before the second section only, so it stands between the two.
    if (asset == Asset::icon) {
      auto *divider = new QFrame(this);
      divider->setProperty("divider", QStringLiteral("horizontal"));
      column->addWidget(divider);
    }
    // The section is kept in its asset's state, which render() uses without a check, so both must
    // be created here. In the last callback, this-> is needed because the constructor's parameter
    // hides the wizard() method.
    state(asset).section = new BrandAssetSection(
        lookOf(asset), [this, asset] { pickImageAsset(asset); },
        [this, asset] { saveAssetFromUrl(asset); }, [this] { this->wizard().stepChanged(); }, this);
    column->addWidget(state(asset).section);
  }
}

BrandAssetSection *BrandImagesStep::section(Asset asset) const {
  return asset == Asset::logo ? logo_.section : icon_.section;
}

void BrandImagesStep::render(const ClubOut &club) {
  // The club's addresses are copied on the first render only; copying on later ones would
  // overwrite what the user is typing. The flag is set before the fields are filled, so a render
  // brought on by that change would not copy again.
  if (!copied_) {
    copied_ = true;
    logo_.storedUrl = club.logoUrl;
    logo_.section->urlField()->setText(club.logoUrl.value_or(QString()));
    icon_.storedUrl = club.iconUrl;
    icon_.section->urlField()->setText(club.iconUrl.value_or(QString()));
  }
  // One flag for both sections: while the logo is being picked or saved, the icon's buttons are
  // disabled too.
  const bool busy = wizard().savingFlag().isBusy() || picking_.isBusy();
  for (const AssetState *asset : {&logo_, &icon_}) {
    asset->section->update(asset->picked, asset->storedUrl, busy);
  }
}

// Does nothing without a selected club or while a save is running, so the file picker does not
// open for an image that could not be sent.
void BrandImagesStep::pickImageAsset(Asset asset) {
  if (!ref().read(selectedClubIdProvider) || wizard().savingFlag().isBusy()) {
    return;
  }
  runAction(
      this, picking_, [] { return pickBrandImage(); },
      [this, asset](const std::optional<QByteArray> &bytes) {
        // No bytes means there is nothing to upload, and the asset's state stays as it was.
        if (bytes) {
          uploadImage(asset, *bytes);
        }
        // uploadImage() does not tell the wizard after starting its request, so it is told here,
        // and also when no image came back.
        wizard().stepChanged();
      },
      [this, asset](const ActionFailure &failure) {
        wizard().setErrorText(uploadFailureText(failure.error, asset));
      });
  wizard().stepChanged();
}

void BrandImagesStep::uploadImage(Asset asset, const QByteArray &bytes) {
  // Read again because the selection may have changed while the user was picking the file.
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId) {
    return;
  }
  const QByteArray image = bytes;
  // Set before the request is sent, so the preview can show the image while it uploads.
  state(asset).picked = image;
  wizard().setErrorText(std::nullopt);
  // The request captures the repository, the id and the image by value and not this step, so it
  // needs nothing from the step while it runs.
  const auto repository = ref().read(clubsRepositoryProvider);
  // The club's record shows the image wherever the club is shown, also once the step is gone.
  runLastingAction(
      this, wizard().savingFlag(),
      [repository, id = *clubId, image, asset] {
        return asset == Asset::logo ? repository->uploadLogoDirect(id, image)
                                    : repository->uploadIconDirect(id, image);
      },
      reloadEffects<ClubOut>(WeakContainer(ref().container()), clubDetailProvider),
      [this, asset](const ClubOut &club) {
        // The field takes the address the service gave the uploaded image, or is emptied if the
        // record has none.
        const std::optional<QString> url = asset == Asset::logo ? club.logoUrl : club.iconUrl;
        state(asset).section->urlField()->setText(url.value_or(QString()));
        showSaved(asset, club);
      },
      [this, asset](const ActionFailure &failure) {
        // Drops the image that was not stored; storedUrl was not touched, so the preview is left
        // with the earlier address.
        state(asset).picked.reset();
        wizard().setErrorText(uploadFailureText(failure.error, asset));
      });
}

// Returns without a message when no club is selected or the trimmed address is empty. If the
// request fails, the state and the typed text stay, so the user can correct the address and try
// again.
void BrandImagesStep::saveAssetFromUrl(Asset asset) {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  const QString url = state(asset).section->urlText().trimmed();
  if (!clubId || url.isEmpty()) {
    return;
  }
  wizard().setErrorText(std::nullopt);
  const auto repository = ref().read(clubsRepositoryProvider);
  runLastingAction(
      this, wizard().savingFlag(),
      [repository, id = *clubId, url, asset] {
        return asset == Asset::logo ? repository->setLogoUrl(id, url)
                                    : repository->setIconUrl(id, url);
      },
      reloadEffects<ClubOut>(WeakContainer(ref().container()), clubDetailProvider),
      [this, asset](const ClubOut &club) {
        // An image picked earlier no longer matches the stored address, so it is dropped before
        // the new one is shown.
        state(asset).picked.reset();
        showSaved(asset, club);
      },
      [this](const ActionFailure &failure) {
        wizard().setErrorText(extractErrorMessage(
            failure.error, {.detail = FailureWording::Detail::text,
                            .fallback = QStringLiteral("No se pudo guardar la URL")}));
      });
  wizard().stepChanged();
}

// Takes the address from the returned record and not from the field, so the state holds what the
// service stored.
void BrandImagesStep::showSaved(Asset asset, const ClubOut &club) {
  state(asset).storedUrl = asset == Asset::logo ? club.logoUrl : club.iconUrl;
  wizard().stepChanged();
}
