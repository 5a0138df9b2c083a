/*
 * Lays out one brand image slot from top to bottom: title, description, preview and buttons. The
 * look supplies everything that differs between slots, and update() sets the preview and the state
 * of the buttons. The slot starts no work itself.
 */
#include "screens/settings/brand_asset_slot.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "screens/settings/club_pages_parts.h"
#include "screens/settings/club_pages_style.h"
#include "widgets/flow_layout.h"
#include "widgets/material_button.h"
#include "widgets/tap_scale.h"

#include <QLabel>
#include <QVBoxLayout>

BrandAssetSlot::BrandAssetSlot(const BrandAssetSlotLook &look, QWidget *parent) : QWidget(parent) {
  // The key prefixes the object names: "logo" gives "logoAssetSlot", "logoPreview",
  // "logoPickButton" and "logoRemoveButton".
  setObjectName(look.key + QStringLiteral("AssetSlot"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto *title = new QLabel(look.title);
  setTextStyle(title, theme::TextStyle::titleSmall);
  column->addWidget(title);
  column->addSpacing(theme::spacing::xs);
  column->addWidget(noteLabel(look.description));
  column->addSpacing(10);
  preview_ = new BrandImagePreview(
      look.shape, look.placeholderIcon,
      BrandPreviewMetrics{.side = club_pages_style::assetPreviewSide,
                          .radius = club_pages_style::assetPreviewRadius,
                          .border = 2,
                          .placeholderIcon = club_pages_style::assetPlaceholderIcon,
                          .brokenIcon = club_pages_style::assetBrokenIcon,
                          .cover = true});
  preview_->setObjectName(look.key + QStringLiteral("Preview"));
  column->addWidget(preview_, 0, Qt::AlignHCenter);
  column->addSpacing(theme::spacing::md);

  auto *buttons = new QWidget();
  auto *flow = new FlowLayout(buttons, theme::spacing::sm, theme::spacing::sm);
  pick_ = filledButton(QStringLiteral("Subir"), look.key + QStringLiteral("PickButton"));
  pick_->setIconName(QStringLiteral("upload"));
  flow->addWidget(new TapScale(pick_));
  remove_ = textButton(QStringLiteral("Quitar"), look.key + QStringLiteral("RemoveButton"));
  remove_->setIconName(QStringLiteral("delete"));
  flow->addWidget(remove_);
  column->addWidget(buttons, 0, Qt::AlignHCenter);
}

// `picked` goes only to the preview; the buttons follow the stored address, so an image still
// being uploaded does not yet offer "Quitar".
void BrandAssetSlot::update(const std::optional<QByteArray> &picked,
                            const std::optional<QString> &storedUrl, bool busy) {
  preview_->update(picked, storedUrl);
  // An empty address counts as no image, the same as none at all.
  const bool stored = storedUrl && !storedUrl->isEmpty();
  pick_->setText(stored ? QStringLiteral("Cambiar") : QStringLiteral("Subir"));
  pick_->setBusy(busy);
  pick_->setEnabled(!busy);
  remove_->setVisible(stored);
  // Removing is blocked while the slot is busy, so it cannot be started from here during an
  // upload.
  remove_->setEnabled(!busy);
}
