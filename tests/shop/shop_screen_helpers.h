#pragma once

#include "support/opened_screen.h"
#include "support/overlay_waits.h"
#include "widgets/bottom_sheet.h"

#include <QString>
#include <QStringList>

class DialogShell;
class QAction;
class QMenu;
class ShopCatalogueList;
class ShopScreen;

// The shop of the stand-in's demo club as the shop's screen tests reach it.
namespace shop_test {

inline const QString productsPath = QStringLiteral("/api/clubs/club-demo/store-products");
inline const QString categoriesPath = QStringLiteral("/api/clubs/club-demo/store-categories");

// The demo's products and categories by number, as the stand-in seeds them.
QString productId(int number);
QString productPath(int number, const QString &action = QString());
QString categoryId(int number);
QString categoryPath(int number);

// The titles of the catalogue's sections, in order.
QStringList headersOf(const ShopCatalogueList *list);
QStringList entriesOf(const QMenu *menu);
QAction *entry(const QMenu *menu, const QString &text);
// Triggers the entry of the menu and closes it; false when it has no such entry.
bool chooseIn(QMenu *menu, const QString &text);
QString snackText(const OpenedScreen &opened);

// The catalogue shown with its categories (or without, when they cannot load); null when it
// never was.
ShopScreen *openedShop(const OpenedScreen &opened, bool withCategories = true);
// The dialog of that name once it is centred on the window.
DialogShell *dialogNamed(const OpenedScreen &opened, const QString &name);

// The content of the sheet once its sheet has risen.
template <class Sheet> Sheet *sheetOf(const OpenedScreen &opened) {
  Sheet *sheet = nullptr;
  (void)waitUntil([&] {
    sheet = opened.window()->findChild<Sheet *>();
    return sheet != nullptr && sheet->isVisible();
  });
  if (sheet) {
    if (auto *frame = opened.window()->findChild<BottomSheet *>()) {
      waitRisen(frame);
    }
  }
  return sheet;
}

} // namespace shop_test
