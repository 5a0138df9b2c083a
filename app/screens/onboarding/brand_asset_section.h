#pragma once

#include "screens/common/brand_image_preview.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class MaterialButton;
class TextField;

// What tells the logo's section from the icon's.
struct BrandAssetLook {
  QString key; // "logo" or "icon": names the section's children
  QString title;
  QString description;
  BrandImagePreview::Shape shape;
  QString placeholderIcon;
  QString urlLabel;
};

// One brand image: its preview, the button that picks a file and the address field with
// "Usar URL". It only shows values and calls back.
class BrandAssetSection : public QWidget {
  Q_OBJECT

public:
  BrandAssetSection(const BrandAssetLook &look, std::function<void()> onPick,
                    std::function<void()> onUseUrl, std::function<void()> onUrlEdited,
                    QWidget *parent = nullptr);

  void update(const std::optional<QByteArray> &picked, const std::optional<QString> &storedUrl,
              bool busy);

  TextField *urlField() const { return urlField_; }
  QString urlText() const;
  BrandImagePreview *preview() const { return preview_; }

private:
  BrandImagePreview *preview_;
  MaterialButton *pickButton_;
  TextField *urlField_;
  MaterialButton *useUrlButton_;
};
