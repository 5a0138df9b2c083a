#pragma once

#include "core/ui/action.h"
#include "core/ui/screen.h"
#include "screens/shop/camera_feed.h"
#include "screens/shop/scan_gate.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class AppBar;
class MaterialButton;
class Pill;
class QLabel;
class TextField;

// What a continuous scan does with each code let through: its answer, shown on the page
// ("✓ …" in green, anything else in red), or none to show nothing.
using ScanHandler = std::function<QCoro::Task<std::optional<QString>>(QString code)>;

// Reads barcodes with the computer's camera. Without a handler the first code read closes the
// page and is its result; with one, every code let through goes to the handler, one at a time,
// until "Listo". Without a camera the page says so and takes the code typed instead.
class BarcodeScannerScreen : public Screen {
  Q_OBJECT

public:
  explicit BarcodeScannerScreen(ScanHandler onScan = {}, QString title = {},
                                QWidget *parent = nullptr);

  // A detection of the camera (or a code typed): the texts of the barcodes it found.
  void detected(const QList<QString> &texts);

  const ScanGate &gate() const { return gate_; }
  bool hasCamera() const { return camera_ != nullptr; }
  Pill *messagePill() const { return message_; }
  Pill *hintPill() const { return hint_; }
  TextField *typedCodeField() const { return typed_; }

protected:
  void render() override;

private:
  void startCamera();
  void frameArrived(const QImage &image);
  void useTypedCode();

  ScanHandler onScan_;
  ScanGate gate_;
  ActionBusy handling_;
  AppBar *appBar_;
  QLabel *preview_;
  QWidget *noCamera_;
  QLabel *noCameraText_;
  TextField *typed_;
  Pill *message_;
  Pill *hint_;
  std::unique_ptr<CameraFeed> camera_;
  // Frames are read a few times a second, not each one the camera gives.
  QElapsedTimer sinceRead_;
};

// Pushes the scanner over the page of `from` and ends when it closes: with the code read when
// it had no handler, none otherwise or when the person went back.
QCoro::Task<std::optional<QString>> scanBarcode(QWidget *from, ScanHandler onScan = {},
                                                QString title = {});
