#pragma once

#include "screens/common/brand_image_preview.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <optional>

class MaterialButton;

// What tells the logo's slot from the icon's.
struct BrandAssetSlotLook {
  // "logo" or "icon": names the slot's children.
  QString key;
  QString title;
  QString description;
  BrandImagePreview::Shape shape;
  QString placeholderIcon;
};

// One of the club's two images: its preview, "Subir" or "Cambiar", and "Quitar" while one is
// stored. It only shows values; the card connects to its buttons.
class BrandAssetSlot : public QWidget {
  Q_OBJECT

public:
  explicit BrandAssetSlot(const BrandAssetSlotLook &look, QWidget *parent = nullptr);

  void update(const std::optional<QByteArray> &picked, const std::optional<QString> &storedUrl,
              bool busy);

  BrandImagePreview *preview() const { return preview_; }
  MaterialButton *pickButton() const { return pick_; }
  MaterialButton *removeButton() const { return remove_; }

private:
  BrandImagePreview *preview_;
  MaterialButton *pick_;
  MaterialButton *remove_;
};
