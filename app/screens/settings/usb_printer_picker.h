#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QToolButton;
class ValueDropDown;

// The choice of a printer the computer's spooler knows, with the button that lists them again.
// It only shows what it is given and calls back.
class UsbPrinterPicker : public QWidget {
  Q_OBJECT

public:
  UsbPrinterPicker(std::function<void(const QString &name)> onChoose,
                   std::function<void()> onRefresh, QWidget *parent = nullptr);

  void update(const QStringList &installed, const std::optional<QString> &chosen, bool listing);

  ValueDropDown *dropDown() const { return dropDown_; }
  QToolButton *refreshButton() const { return refresh_; }
  QLabel *noPrintersLabel() const { return noPrinters_; }

private:
  ValueDropDown *dropDown_;
  QToolButton *refresh_;
  QLabel *noPrinters_;
  QStringList shown_;
};
