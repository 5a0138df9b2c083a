/*
 * Manages the club's logo, icon and four-colour palette. update() brings in the club record, the
 * user's actions change the fields, and refresh() copies the fields to the widgets; actions call
 * it again as they start or end. Uploading an image can lead to colour extraction, which fills
 * slots_ but stores nothing: only savePalette() sends the palette. slots_ is what is being edited
 * and saved_ what counts as stored, and their difference enables the save button.
 */
#include "screens/settings/branding_card.h"

#include "core/branding/brand_colors.h"
#include "core/state/weak_container.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/ask_then_act.h"
#include "core/ui/lasting_action.h"
#include "providers/club_providers.h"
#include "providers/selected_club_provider.h"
#include "screens/common/brand_image_fit.h"
#include "screens/settings/brand_asset_slot.h"
#include "screens/settings/club_pages_parts.h"
#include "screens/settings/color_editor_dialog.h"
#include "screens/settings/color_swatch.h"
#include "widgets/confirm_destructive.h"
#include "widgets/flow_layout.h"
#include "widgets/material_button.h"
#include "widgets/snack_bar.h"
#include "widgets/tap_scale.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

BrandAssetSlotLook lookOf(BrandAsset asset) {
  if (asset == BrandAsset::logo) {
    return {QStringLiteral("logo"), QStringLiteral("Logo"),
            QStringLiteral("Imagen apaisada usada en headers y cards."),
            BrandImagePreview::Shape::roundedRectangle, QStringLiteral("storefront")};
  }
  return {QStringLiteral("icon"), QStringLiteral("Ícono"),
          QStringLiteral("Imagen cuadrada usada en avatares y previews."),
          BrandImagePreview::Shape::circle, QStringLiteral("image")};
}

QString assetWord(BrandAsset asset) {
  return asset == BrandAsset::logo ? QStringLiteral("Logo") : QStringLiteral("Ícono");
}

} // namespace

// The ref gets an empty callback: the card only reads providers, and the club's values are pushed
// in through update().
BrandingCard::BrandingCard(QWidget *parent) : QWidget(parent), ref_(this, [] {}) {
  setObjectName(QStringLiteral("brandingCard"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(noteLabel(
      QStringLiteral("Logo, ícono y paleta de colores de marca. Los colores se usan para generar "
                     "imágenes (historias, cards de torneo, etc.) y los podés editar.")));
  column->addSpacing(theme::spacing::lg);

  assets_ = new QBoxLayout(QBoxLayout::TopToBottom);
  assets_->setSpacing(theme::spacing::lg);
  logoSlot_ = new BrandAssetSlot(lookOf(BrandAsset::logo));
  iconSlot_ = new BrandAssetSlot(lookOf(BrandAsset::icon));
  // assetSlot() returns the two fields, so both slots must exist before this loop; the extract
  // buttons further down follow the same rule.
  for (const BrandAsset asset : {BrandAsset::logo, BrandAsset::icon}) {
    BrandAssetSlot *slot = assetSlot(asset);
    connect(slot->pickButton(), &QPushButton::clicked, this, [this, asset] { pickAsset(asset); });
    connect(slot->removeButton(), &QPushButton::clicked, this,
            [this, asset] { removeAsset(asset); });
    assets_->addWidget(slot, 1, Qt::AlignTop);
  }
  column->addLayout(assets_);

  column->addSpacing(theme::spacing::xl);
  auto *divider = new QFrame();
  divider->setProperty("divider", QStringLiteral("horizontal"));
  column->addWidget(divider);
  column->addSpacing(theme::spacing::md);
  auto *title = new QLabel(QStringLiteral("Paleta de marca"));
  setTextStyle(title, theme::TextStyle::titleSmall);
  column->addWidget(title);
  column->addSpacing(theme::spacing::xs);
  column->addWidget(
      noteLabel(QStringLiteral("Hasta 4 colores. Tocá un swatch para editar el hex.")));
  column->addSpacing(theme::spacing::md);

  auto *swatches = new QWidget();
  auto *swatchFlow = new FlowLayout(swatches, theme::spacing::md, theme::spacing::md);
  // A swatch's place in swatches_ is also its index in slots_; refresh() and editColorAt() rely on
  // that.
  for (int index = 0; index < int(slots_.size()); ++index) {
    auto *swatch = new ColorSwatch();
    swatch->setObjectName(QStringLiteral("colorSwatch%1").arg(index));
    connect(swatch, &QAbstractButton::clicked, this, [this, index] { editColorAt(index); });
    swatchFlow->addWidget(swatch);
    swatches_.append(swatch);
  }
  column->addWidget(swatches);
  column->addSpacing(theme::spacing::md);

  auto *extract = new QWidget();
  auto *extractFlow = new FlowLayout(extract, theme::spacing::sm, theme::spacing::sm);
  extractLogo_ =
      outlinedButton(QStringLiteral("Extraer del logo"), QStringLiteral("extractFromLogoButton"));
  extractIcon_ =
      outlinedButton(QStringLiteral("Extraer del ícono"), QStringLiteral("extractFromIconButton"));
  for (const BrandAsset asset : {BrandAsset::logo, BrandAsset::icon}) {
    MaterialButton *button = extractButton(asset);
    button->setIconName(QStringLiteral("auto_awesome"));
    connect(button, &QPushButton::clicked, this, [this, asset] { extractFrom(asset); });
    extractFlow->addWidget(button);
  }
  column->addWidget(extract);
  column->addSpacing(theme::spacing::lg);
  save_ = filledButton(QStringLiteral("Guardar paleta"), QStringLiteral("savePaletteButton"));
  save_->setIconName(QStringLiteral("save"));
  connect(save_, &QPushButton::clicked, this, [this] { savePalette(); });
  column->addLayout(atRight(new TapScale(save_)));
  // Comes last because refresh() touches the slots, swatches and buttons made above.
  refresh();
}

BrandAssetSlot *BrandingCard::assetSlot(BrandAsset asset) const {
  return asset == BrandAsset::logo ? logoSlot_ : iconSlot_;
}

MaterialButton *BrandingCard::extractButton(BrandAsset asset) const {
  return asset == BrandAsset::logo ? extractLogo_ : extractIcon_;
}

// Without a club the addresses are cleared and extraction is disabled, but the palette slots stay
// as they are. Such a call also leaves initialised_ alone, so the first real record still fills
// them.
void BrandingCard::update(const std::optional<ClubOut> &club, bool wide) {
  clubLoaded_ = club.has_value();
  logoUrl_ = club ? club->logoUrl : std::nullopt;
  iconUrl_ = club ? club->iconUrl : std::nullopt;
  wide_ = wide;
  // Taken once: later reloads of the record must not undo colours being edited.
  if (club && !initialised_) {
    initialised_ = true;
    saved_ = club->brandColors;
    slots_ = slotsOf(club->brandColors);
  }
  refresh();
}

// The one place where fields become widget state. Code that changes slots_, an address, a preview
// or a busy state has to call it afterwards, or the card shows old values.
void BrandingCard::refresh() {
  assets_->setDirection(wide_ ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  logoSlot_->update(logo_.preview, logoUrl_, logo_.busy.isBusy());
  iconSlot_->update(icon_.preview, iconUrl_, icon_.busy.isBusy());
  for (int index = 0; index < swatches_.size(); ++index) {
    swatches_[index]->setSlotText(slots_[size_t(index)]);
  }
  // Both extract buttons depend on the same extracting_, so an extraction from one image blocks
  // them both.
  extractLogo_->setEnabled(clubLoaded_ && logoUrl_.has_value() && !extracting_.isBusy());
  extractIcon_->setEnabled(clubLoaded_ && iconUrl_.has_value() && !extracting_.isBusy());
  save_->setBusy(savingPalette_.isBusy());
  // Enabled only when there is something to store: changing a colour and then setting it back
  // disables the button again, and so does a difference in letter case alone.
  save_->setEnabled(!savingPalette_.isBusy() && paletteChanged(slots_, saved_));
}

// Choosing an image and uploading it are two separate actions: the busy state checked here belongs
// to this asset's upload, while picking_ covers the picker for both assets.
void BrandingCard::pickAsset(BrandAsset asset) {
  if (!ref_.read(selectedClubIdProvider) || state(asset).busy.isBusy()) {
    return;
  }
  runAction(
      this, picking_, [] { return pickBrandImage(); },
      [this, asset](const std::optional<QByteArray> &bytes) {
        // Without bytes nothing is uploaded and no message appears.
        if (bytes) {
          upload(asset, *bytes);
        }
      },
      [this](const ActionFailure &failure) { showSnackBar(this, failure.message); });
}

void BrandingCard::upload(BrandAsset asset, const QByteArray &bytes) {
  // Read again and not handed over by pickAsset(), so the image goes to the club selected once the
  // picker has closed.
  const std::optional<QString> clubId = ref_.read(selectedClubIdProvider);
  if (!clubId) {
    return;
  }
  // Repository and container are taken into locals so that the work and the reload do not reach
  // through `this`, which may be gone by the time the upload ends.
  const auto repository = ref_.read(clubsRepositoryProvider);
  const WeakContainer container(ref_.container());
  // Set before the refresh() at the end, so the chosen image is already seen while it uploads.
  // Both outcomes clear it again.
  state(asset).preview = bytes;
  runLastingAction(
      this, state(asset).busy,
      [repository, id = *clubId, bytes, asset] {
        return asset == BrandAsset::logo ? repository->uploadLogoDirect(id, bytes)
                                         : repository->uploadIconDirect(id, bytes);
      },
      reloadEffects<ClubOut>(container, clubDetailProvider),
      [this, asset, bytes](const ClubOut &club) {
        // The picked image is dropped and the new address taken from the answer in one step, so
        // the slot changes to the stored image without waiting for the reloaded record.
        state(asset).preview.reset();
        (asset == BrandAsset::logo ? logoUrl_ : iconUrl_) =
            asset == BrandAsset::logo ? club.logoUrl : club.iconUrl;
        showSnackBar(this, assetWord(asset) + QStringLiteral(" actualizado"));
        // Uses the bytes already in hand, so the image need not be fetched again to find its
        // colours.
        fillFrom(bytes);
        refresh();
      },
      [this, asset](const ActionFailure &failure) {
        // With the picked image gone, the preview goes back to the address that was stored before.
        state(asset).preview.reset();
        showSnackBar(this, uploadFailureText(failure.error, asset));
        refresh();
      });
  refresh();
}

// Offers colours only for an entirely empty palette; a single filled slot, saved or not, ends it
// here. The check is repeated when the colours arrive, because the slots can be edited during the
// extraction.
void BrandingCard::fillFrom(const QByteArray &bytes) {
  if (!allEmpty(slots_)) {
    return;
  }
  runAction(
      this, extracting_, [bytes] { return extractBrandColorsFromBytes(bytes); },
      [this](const QStringList &colors) {
        // Colours the person chose meanwhile stay.
        if (!colors.isEmpty() && allEmpty(slots_)) {
          // saved_ is left alone, so the new colours count as an unsaved change and enable the
          // save button.
          slots_ = slotsOf(colors);
        }
        refresh();
      },
      [this](const ActionFailure &) {
        // The image was stored; a palette it gives none of is no failure of the upload.
        refresh();
      });
  refresh();
}

void BrandingCard::extractFrom(BrandAsset asset) {
  if (!clubLoaded_) {
    return;
  }
  const std::optional<QString> url = asset == BrandAsset::logo ? logoUrl_ : iconUrl_;
  // An address can be present but empty; the button is enabled then, and this message answers the
  // click.
  if (!url || url->isEmpty()) {
    showSnackBar(this, asset == BrandAsset::logo
                           ? QStringLiteral("Subí un logo primero para extraer colores")
                           : QStringLiteral("Subí un ícono primero para extraer colores"));
    return;
  }
  runAction(
      this, extracting_, [url = *url] { return extractBrandColorsFromUrl(url); },
      [this](const QStringList &colors) {
        // An empty result leaves the current slots untouched.
        if (colors.isEmpty()) {
          showSnackBar(this, QStringLiteral("No se pudieron extraer colores de la imagen"));
        } else {
          // Unlike fillFrom(), this replaces the palette whatever it holds: two extracted colours
          // also empty the third and fourth slots.
          slots_ = slotsOf(colors);
        }
        refresh();
      },
      [this](const ActionFailure &) {
        showSnackBar(this, QStringLiteral("No se pudieron extraer colores de la imagen"));
        refresh();
      });
  refresh();
}

void BrandingCard::removeAsset(BrandAsset asset) {
  const std::optional<QString> clubId = ref_.read(selectedClubIdProvider);
  if (!clubId) {
    return;
  }
  const auto repository = ref_.read(clubsRepositoryProvider);
  const WeakContainer container(ref_.container());
  const bool logo = asset == BrandAsset::logo;
  // The question comes first, and the deletion is the step that follows it. Club id, repository
  // and kind of image are fixed before the question opens, so a later change of selection does not
  // redirect the deletion.
  askThenAct(
      this, state(asset).removing,
      [logo](QWidget *anchor) {
        return confirmDestructive(
            anchor, logo ? QStringLiteral("Quitar el logo") : QStringLiteral("Quitar el ícono"),
            logo ? QStringLiteral("El club se queda sin logo hasta que subas otro.")
                 : QStringLiteral("El club se queda sin ícono hasta que subas otro."),
            QStringLiteral("Quitar"));
      },
      [repository, id = *clubId, logo]() -> QCoro::Task<bool> {
        if (logo) {
          co_await repository->deleteLogo(id);
        } else {
          co_await repository->deleteIcon(id);
        }
        // The value carries no news; it only gives reloadEffects<bool> and the success callback a
        // result to take.
        co_return true;
      },
      reloadEffects<bool>(container, clubDetailProvider),
      [this, asset](const bool &) {
        // The address is not cleared here: the slot keeps showing it until update() brings a club
        // record without it.
        showSnackBar(this, assetWord(asset) + QStringLiteral(" eliminado"));
        refresh();
      },
      [this](const ActionFailure &failure) {
        showSnackBar(this, failure.message);
        refresh();
      });
}

void BrandingCard::editColorAt(int index) {
  askThen(
      this, editing_,
      [current = slots_[size_t(index)]](QWidget *anchor) {
        return editBrandColor(anchor, current);
      },
      [this, index](const std::optional<QString> &result) {
        // No result leaves the slot as it was, while an empty text would empty it. The edit stays
        // in slots_ until the palette is saved.
        if (result) {
          slots_[size_t(index)] = *result;
        }
        refresh();
      },
      [this](const ActionFailure &failure) { showSnackBar(this, failure.message); });
}

void BrandingCard::savePalette() {
  const std::optional<QString> clubId = ref_.read(selectedClubIdProvider);
  if (!clubId) {
    return;
  }
  // Gaps are closed: with only slots 0 and 2 filled, two colours are sent. The list is a copy, so
  // a colour edited during the save is not sent and still differs from saved_ afterwards, which
  // enables the button again.
  const QStringList palette = paletteOf(slots_);
  const auto repository = ref_.read(clubsRepositoryProvider);
  const WeakContainer container(ref_.container());
  runLastingAction(
      this, savingPalette_,
      [repository, id = *clubId, palette] { return repository->updateBrandColors(id, palette); },
      reloadEffects<ClubOut>(container, clubDetailProvider),
      [this](const ClubOut &club) {
        // The slots keep their places; only what counts as stored changes.
        saved_ = club.brandColors;
        showSnackBar(this, QStringLiteral("Paleta guardada"));
        refresh();
      },
      [this](const ActionFailure &failure) {
        // saved_ and slots_ are unchanged after a failure, so the edits stay and the save can be
        // tried again.
        showSnackBar(this, paletteFailureText(failure.error));
        refresh();
      });
  refresh();
}
