#pragma once

#include "core/ui/action.h"
#include "core/ui/screen.h"
#include "screens/settings/printer_form.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class MaterialButton;
class PrinterQueuePanel;
class QLabel;
class SegmentedButton;
class Page;
class Stepper;
class SwitchTile;
class TextField;
class UsbPrinterPicker;

// "Impresora de comandas": the club's ticket printer, kept on the service, the test ticket
// sent straight to it and the tickets of this computer still waiting to print. Nothing is
// written until the stored settings have been read, so a failed read never stores the
// defaults over them.
class PrinterConfigScreen : public Screen {
  Q_OBJECT

public:
  explicit PrinterConfigScreen(QWidget *parent = nullptr);

  const PrinterForm &form() const { return form_; }
  bool isLoaded() const { return loaded_; }

protected:
  void render() override;

private:
  void start();
  void listPrinters();
  bool writing() const;
  // Stores the settings under `busy`; `onStored` answers the person once the service took them.
  void store(ActionBusy &busy, const PrinterConfig &config,
             std::function<void(const PrinterConfig &stored)> onStored);
  void save(std::optional<bool> enabled = std::nullopt);
  void testPrint();
  void flushQueue();
  void discardQueue();
  // The form's settings when they may be stored now; otherwise says why and gives nothing.
  std::optional<PrinterConfig> storable(std::optional<bool> enabled);
  void renderForm();

  Page *page_;
  SwitchTile *enabled_;
  SegmentedButton *transport_;
  UsbPrinterPicker *picker_;
  QWidget *network_;
  TextField *host_;
  TextField *port_;
  SegmentedButton *paper_;
  SwitchTile *onCharge_;
  QWidget *copiesRow_;
  Stepper *copies_;
  SwitchTile *onSettle_;
  SwitchTile *kickDrawer_;
  PrinterQueuePanel *queue_;
  MaterialButton *test_;
  MaterialButton *save_;

  PrinterForm form_;
  // The stored settings were read: until then nothing can be stored.
  bool loaded_ = false;
  // The next read replaces what the form holds (the first read, a reload asked for).
  bool refill_ = true;
  QStringList installed_;
  ActionBusy listing_;
  ActionBusy saving_;
  ActionBusy testing_;
  ActionBusy printing_;
  ActionBusy flushing_;
  ActionBusy discarding_;
};
