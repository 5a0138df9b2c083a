/*
 * Builds the demo club's ids and API paths, reads what the catalogue and the menus show, and waits
 * for the shop's page and dialogs. The readers report what is there at the moment of the call, so
 * openedShop repeats headersOf until the sections are in place. A page, dialog or menu entry that
 * is not found comes back as null or false, and the calling test has to check for it.
 */
#include "shop_screen_helpers.h"

#include "screens/shop/shop_catalogue_list.h"
#include "screens/shop/shop_catalogue_rows.h"
#include "screens/shop/shop_screen.h"
#include "widgets/dialog_shell.h"
#include "widgets/kit_list_model.h"
#include "widgets/snack_bar.h"

#include <QMenu>

namespace shop_test {

QString productId(int number) {
  return QStringLiteral("club-demo-product-demo-%1").arg(number);
}

// productPath(1) ends in /store-products/club-demo-product-demo-1; an action adds one more segment
// after that.
QString productPath(int number, const QString &action) {
  return productsPath + QLatin1Char('/') + productId(number) +
         (action.isEmpty() ? QString() : QLatin1Char('/') + action);
}

QString categoryId(int number) {
  return QStringLiteral("club-demo-category-demo-%1").arg(number);
}

QString categoryPath(int number) {
  return categoriesPath + QLatin1Char('/') + categoryId(number);
}

QStringList headersOf(const ShopCatalogueList *list) {
  QStringList titles;
  for (const KitListRow &row : list->rows()->rows()) {
    if (row.kind == KitListRow::Kind::header) {
      titles << row.value.value<ShopSectionHeaderValues>().title;
    }
  }
  return titles;
}

QStringList entriesOf(const QMenu *menu) {
  QStringList texts;
  for (const QAction *action : menu->actions()) {
    texts << action->text();
  }
  return texts;
}

QAction *entry(const QMenu *menu, const QString &text) {
  for (QAction *action : menu->actions()) {
    if (action->text() == text) {
      return action;
    }
  }
  return nullptr;
}

bool chooseIn(QMenu *menu, const QString &text) {
  QAction *action = menu ? entry(menu, text) : nullptr;
  if (!action) {
    return false;
  }
  action->trigger();
  menu->close();
  return true;
}

QString snackText(const OpenedScreen &opened) {
  return SnackBarHost::of(opened.window())->currentText();
}

ShopScreen *openedShop(const OpenedScreen &opened, bool withCategories) {
  auto *screen = waitForLoadedPage<ShopScreen>(*opened);
  // When categories are wanted, a catalogue that starts with "Sin categoría" is still without
  // them, so the wait goes on.
  const auto shown = [&] {
    const QStringList headers = headersOf(screen->catalogue());
    return !headers.isEmpty() && (!withCategories || headers.first() != "Sin categoría");
  };
  // The lambda reads screen, so the null test has to come before the wait.
  return screen && waitUntil(shown) ? screen : nullptr;
}

DialogShell *dialogNamed(const OpenedScreen &opened, const QString &name) {
  DialogShell *dialog = nullptr;
  (void)waitUntil([&] {
    // Looked up again on each try, since the dialog may not exist yet.
    dialog = opened.window()->findChild<DialogShell *>(name);
    return dialog != nullptr && dialog->isVisible();
  });
  if (dialog) {
    waitCentred(dialog);
  }
  return dialog;
}

} // namespace shop_test
