#pragma once

#include <QByteArray>
#include <QCoroTask>

#include <optional>

// The bounds and quality a brand image is uploaded at.
inline constexpr int brandImageMaxSide = 1024;
inline constexpr int brandImageQuality = 88;
// An event hall's photo: as wide as 1280 at most, at quality 85.
inline constexpr int hallPhotoMaxWidth = 1280;
inline constexpr int hallPhotoQuality = 85;

// The image scaled down, its proportions kept, until it fits within maxWidth by maxHeight:
// JPEG at `quality`, or PNG when it has transparency. An image that already fits, or bytes
// that are no image, are handed back unchanged.
QByteArray fitImageBytes(const QByteArray &bytes, int maxWidth = brandImageMaxSide,
                         int maxHeight = brandImageMaxSide, int quality = brandImageQuality);

// Asks the platform's image picker for one image and hands it back fitted as above; none when
// the person chose nothing. Throws when the chosen file cannot be read.
QCoro::Task<std::optional<QByteArray>> pickFittedImage(int maxWidth, int maxHeight, int quality);
// The same at a brand image's bounds and quality.
QCoro::Task<std::optional<QByteArray>> pickBrandImage();
