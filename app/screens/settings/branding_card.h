#pragma once

#include "core/state/widget_ref.h"
#include "core/ui/action.h"
#include "screens/settings/brand_palette.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <optional>

class BrandAssetSlot;
class ColorSwatch;
class MaterialButton;
class QBoxLayout;
struct ClubOut;

// "Identidad visual": the club's logo and icon, each uploaded as soon as it is picked, and its
// brand palette of up to four colours, edited slot by slot or taken from an image and stored
// with "Guardar paleta". The page hands it the club record; it reads and writes the rest itself.
class BrandingCard : public QWidget {
  Q_OBJECT

public:
  explicit BrandingCard(QWidget *parent = nullptr);

  // The record as the page has it (none while it loads), and whether the window is wide.
  void update(const std::optional<ClubOut> &club, bool wide);

  const PaletteSlots &paletteSlots() const { return slots_; }
  BrandAssetSlot *assetSlot(BrandAsset asset) const;
  ColorSwatch *swatch(int index) const { return swatches_.value(index); }
  MaterialButton *extractButton(BrandAsset asset) const;
  MaterialButton *savePaletteButton() const { return save_; }

private:
  struct AssetState {
    std::optional<QByteArray> preview;
    ActionBusy busy;
    ActionBusy removing;
  };

  AssetState &state(BrandAsset asset) { return asset == BrandAsset::logo ? logo_ : icon_; }
  void pickAsset(BrandAsset asset);
  void upload(BrandAsset asset, const QByteArray &bytes);
  void fillFrom(const QByteArray &bytes);
  void extractFrom(BrandAsset asset);
  void removeAsset(BrandAsset asset);
  void editColorAt(int index);
  void savePalette();
  void refresh();

  WidgetRef ref_;
  BrandAssetSlot *logoSlot_;
  BrandAssetSlot *iconSlot_;
  QBoxLayout *assets_;
  QList<ColorSwatch *> swatches_;
  MaterialButton *extractLogo_;
  MaterialButton *extractIcon_;
  MaterialButton *save_;

  std::optional<QString> logoUrl_;
  std::optional<QString> iconUrl_;
  bool clubLoaded_ = false;
  bool wide_ = false;
  bool initialised_ = false;
  PaletteSlots slots_;
  QStringList saved_;
  AssetState logo_;
  AssetState icon_;
  ActionBusy picking_;
  ActionBusy extracting_;
  ActionBusy editing_;
  ActionBusy savingPalette_;
};
