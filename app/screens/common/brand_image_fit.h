#pragma once

#include "core/errors/error_message.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <optional>

// The bounds and quality a brand image is uploaded at.
inline constexpr int brandImageMaxSide = 1024;
inline constexpr int brandImageQuality = 88;
// An event hall's photo: as wide as 1280 at most, at quality 85.
inline constexpr int hallPhotoMaxWidth = 1280;
inline constexpr int hallPhotoQuality = 85;
// A picture larger than this is refused before it is decoded: decoding it would take gigabytes
// and freeze the window, and no camera or screen gives one.
inline constexpr qint64 pickedImageMaxPixels = 60'000'000;
inline constexpr int pickedImageAllocationMegabytes = 256;

// A picked file that cannot be uploaded as a picture; its words say why.
class UnusableImage : public ShownFailure {
public:
  using ShownFailure::ShownFailure;
};

// The image decoded within the bounds above, then scaled down, its proportions kept, until it
// fits within maxWidth by maxHeight: JPEG at `quality`, or PNG when it has transparency. An
// image that already fits is handed back unchanged. Throws UnusableImage for bytes that are no
// picture, a picture cut short or damaged, or one past the bounds.
QByteArray fitImageBytes(const QByteArray &bytes, int maxWidth = brandImageMaxSide,
                         int maxHeight = brandImageMaxSide, int quality = brandImageQuality);

// Asks the platform's image picker for one image and hands it back fitted as above; none when
// the person chose nothing. Throws when the chosen file cannot be read or used.
QCoro::Task<std::optional<QByteArray>> pickFittedImage(int maxWidth, int maxHeight, int quality);
// The same at a brand image's bounds and quality.
QCoro::Task<std::optional<QByteArray>> pickBrandImage();
