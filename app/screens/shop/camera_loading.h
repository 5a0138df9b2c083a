#pragma once

#include "screens/shop/camera_feed.h"

#include <QString>

#include <memory>

// What opening the camera gave: a feed, none when the computer has no camera, or why the
// camera library could not be loaded (a sentence for the person, in Spanish).
struct OpenedCamera {
  std::unique_ptr<CameraFeed> feed;
  QString failure;
};

// The camera library beside the app library.
QString cameraLibraryPath();

// Loads the camera library at `libraryPath` (once; it stays loaded) and opens the default
// camera through it.
OpenedCamera openCamera(const QString &libraryPath = cameraLibraryPath());
