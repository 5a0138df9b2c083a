#pragma once

#include <QImage>

#include <functional>

// The computer's camera as the scanner sees it. The camera and Qt Multimedia behind it live in
// a library of their own (app/camera/), opened when the scanner first opens
// (screens/shop/camera_loading.h): nothing else in the panel uses them, and loading them at
// every start cost the first frame PulseAudio and the codecs.
class CameraFeed {
public:
  virtual ~CameraFeed() = default;

  virtual bool hasTorch() const = 0;
  virtual void toggleTorch() = 0;
  // Starts the camera; each frame it gives reaches `onFrame` on the UI thread until the feed
  // is destroyed.
  virtual void start(std::function<void(const QImage &)> onFrame) = 0;
};

// The camera library's one entry point: the default camera, or null when there is none.
using OpenCameraFeed = CameraFeed *(*)();
inline constexpr const char *openCameraFeedSymbol = "quorvane_open_camera_feed";
