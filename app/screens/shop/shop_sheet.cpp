/*
 * Opens the shop's sheets and handles what their contents share: closing, reporting a failed write
 * and reading a typed number. The content never closes the sheet itself; it emits closeRequested,
 * which is wired here to the sheet's dismissal.
 */
#include "screens/shop/shop_sheet.h"

#include "core/errors/service_answer.h"
#include "core/format/number_input.h"
#include "screens/shop/shop_style.h"
#include "widgets/bottom_sheet.h"
#include "widgets/snack_bar.h"

#include <QVBoxLayout>

QCoro::Task<> showShopSheet(QWidget *anchor, QString objectName, QString title,
                            std::function<ShopSheetContent *(QWidget *panel)> build) {
  // Capturing by reference holds because the parameters live in the coroutine's frame, which lasts
  // until the awaited sheet ends.
  const std::function<void(BottomSheet &)> fill = [&objectName, &title,
                                                   &build](BottomSheet &sheet) {
    sheet.setObjectName(objectName);
    sheet.setTitle(title);
    ShopSheetContent *content = build(sheet.panel());
    content->setContentsMargins(shop_style::sheetSide, shop_style::sheetTop, shop_style::sheetSide,
                                shop_style::sheetBottom);
    content->flushRender();
    sheet.contentLayout()->addWidget(content);
    BottomSheet *shell = &sheet;
    // The sheet is the connection's context object, so the connection goes when either side is
    // destroyed.
    QObject::connect(content, &ShopSheetContent::closeRequested, shell,
                     [shell] { shell->dismiss(); });
  };
  QCoro::Task<QVariant> showing = showBottomSheet(anchor, fill);
  co_await std::move(showing);
}

void ShopSheetContent::reportFailure(const ActionFailure &failure) {
  if (writeOutcomeOf(failure.error) == WriteOutcome::maybeTaken) {
    // What it may have changed was read again before this: the sheet closes over the list that
    // shows it, rather than offer the write again over what it showed before.
    showSnackBar(this, writeFailureText(failure, writeMayHaveBeenTakenText()));
    emit closeRequested();
    return;
  }
  // Any other outcome leaves the sheet open, and a new render is scheduled so that it can be used
  // again.
  showSnackBar(this, failure.message);
  scheduleRender();
}

std::optional<int> unitsTyped(const QString &text, int minimum) {
  const std::optional<int> units = parseWholeNumber(text);
  // With a minimum of 1, "3" gives 3, while "0" and text that is no whole number both give
  // nothing.
  if (!units || *units < minimum) {
    return std::nullopt;
  }
  return units;
}
