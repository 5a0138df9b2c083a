// The camera library: the default camera through Qt Multimedia, behind the scanner's
// CameraFeed. Built on its own and opened only when the scanner opens.
#include "screens/shop/camera_feed.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QObject>
#include <QVideoFrame>
#include <QVideoSink>

namespace {

class QtCameraFeed : public CameraFeed {
public:
  explicit QtCameraFeed(const QCameraDevice &device) : camera_(device) {
    session_.setCamera(&camera_);
    session_.setVideoSink(&sink_);
  }

  bool hasTorch() const override { return camera_.isTorchModeSupported(QCamera::TorchOn); }

  void toggleTorch() override {
    camera_.setTorchMode(camera_.torchMode() == QCamera::TorchOn ? QCamera::TorchOff
                                                                 : QCamera::TorchOn);
  }

  void start(std::function<void(const QImage &)> onFrame) override {
    QObject::connect(&sink_, &QVideoSink::videoFrameChanged, &sink_,
                     [onFrame = std::move(onFrame)](const QVideoFrame &frame) {
                       const QImage image = frame.toImage();
                       if (!image.isNull()) {
                         onFrame(image);
                       }
                     });
    // Errors of the camera leave the page as it is: the person can still go back.
    camera_.start();
  }

private:
  QCamera camera_;
  QVideoSink sink_;
  // Last, so that it ends first and lets go of the camera and the sink while both still exist.
  QMediaCaptureSession session_;
};

} // namespace

extern "C" __attribute__((visibility("default"))) CameraFeed *quorvane_open_camera_feed() {
  const QCameraDevice device = QMediaDevices::defaultVideoInput();
  return device.isNull() ? nullptr : new QtCameraFeed(device);
}
