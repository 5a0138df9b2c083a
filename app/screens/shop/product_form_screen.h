#pragma once

#include "core/ui/action.h"
#include "core/ui/screen.h"
#include "models/shop_records.h"
#include "screens/shop/product_form_check.h"

#include <QByteArray>
#include <QString>

#include <optional>

class AsyncContent;
class MaterialButton;
class MoneyField;
class MultiLineField;
class Page;
class QLabel;
class SwitchTile;
class TextField;
class ValueDropDown;

// Creates a product of the shop (no id) or edits the one with the given id: its name, texts,
// amounts, category, stock and picture. An edit waits, with the form out of reach, until the
// product is in the loaded list; after a save the form closes, back to the page below it.
class ProductFormScreen : public Screen {
  Q_OBJECT

public:
  explicit ProductFormScreen(std::optional<QString> productId = std::nullopt,
                             QWidget *parent = nullptr);

  bool isEditing() const { return productId_.has_value(); }
  // What the form holds now, as a save would check it.
  ProductFormState formState() const;
  bool isBusy() const { return saving_.isBusy(); }

  void save();
  void uploadPhoto(const QByteArray &bytes);

protected:
  void render() override;

private:
  void fillFrom(const ProductOut &product);
  void renderCategories(const QList<ProductCategoryOut> &categories);
  void showStock();
  // The picture at the typed address, fetched as players' phones would; none without one.
  void renderPreview();
  std::optional<QString> previewUrl() const;
  void pickPhoto();
  void openHistory();
  MoneyEntry entryOf(const MoneyField *field, bool edited, std::optional<qint64> stored) const;

  std::optional<QString> productId_;
  ActionBusy saving_;
  ActionBusy picking_;
  ActionBusy history_;
  // What the person chose, kept across reloads of the categories.
  std::optional<QString> categoryId_;
  // The stored amounts and whether the person changed each field since it was filled.
  std::optional<qint64> storedPrice_;
  std::optional<qint64> storedCost_;
  std::optional<qint64> storedPrevious_;
  bool priceEdited_ = false;
  bool costEdited_ = false;
  bool previousEdited_ = false;

  Page *page_;
  TextField *name_;
  MultiLineField *description_;
  TextField *barcode_;
  MoneyField *price_;
  MoneyField *cost_;
  MoneyField *previous_;
  ValueDropDown *category_;
  SwitchTile *unlimited_;
  QWidget *stockBox_;
  TextField *stock_;
  TextField *threshold_;
  MaterialButton *historyButton_ = nullptr;
  TextField *imageUrl_;
  MaterialButton *photoButton_;
  AsyncContent *previewContent_;
  QLabel *previewImage_;
  QLabel *previewNote_;
  SwitchTile *featured_;
  SwitchTile *active_;
};

// The drop-down's entries: "Sin categoría", then the active categories and the chosen one.
struct ProductCategoryChoice {
  std::optional<QString> id;
  QString label;
};
QList<ProductCategoryChoice> productCategoryChoices(const QList<ProductCategoryOut> &categories,
                                                    const std::optional<QString> &chosen);

// The largest photo the service takes.
inline constexpr qsizetype productPhotoMaxBytes = 2097152;
