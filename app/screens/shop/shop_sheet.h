#pragma once

#include "core/ui/action.h"
#include "core/ui/screen.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <optional>

// The content of one of the shop's sheets about a product: it watches and acts as a screen,
// and asks to close once it is done.
class ShopSheetContent : public Screen {
  Q_OBJECT
public:
  using Screen::Screen;

signals:
  void closeRequested();

protected:
  // A write the service refused: the sheet stays open with what was typed and says why. One
  // that may have been taken closes, once what it changed was read again, and says so.
  void reportFailure(const ActionFailure &failure);
};

// A number of units typed in a field (spaces around it allowed), when it is a whole number of
// at least `minimum`.
std::optional<int> unitsTyped(const QString &text, int minimum);

// Opens a sheet titled `title` around the content `build` makes in the sheet's panel, with the
// shop's room at the sides, the top and the bottom; ends when it closes, however it does.
QCoro::Task<> showShopSheet(QWidget *anchor, QString objectName, QString title,
                            std::function<ShopSheetContent *(QWidget *panel)> build);
