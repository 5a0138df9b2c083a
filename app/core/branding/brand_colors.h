#pragma once

#include "core/branding/image_palette.h"

#include <QByteArray>
#include <QColor>
#include <QCoroTask>
#include <QImage>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

// A club's brand colours: up to four "#RRGGBB" texts, derived from its logo or edited one by
// one by staff.

// How long a logo may take to arrive before its extraction gives up.
inline constexpr std::chrono::milliseconds brandImageLimit{15000};

// The brand colours of a palette: the named swatches in the order vibrant, dark vibrant, light
// vibrant, muted, dark muted, light muted, then the palette's other colours, each colour once,
// at most four.
QStringList brandColorsOf(const ImagePalette &palette);

// The image as the palette sees it: 120 × 120 pixels, sampled without blending so that the
// edges of a logo add no colours of their own.
QImage paletteSample(const QImage &image);

// The brand colours of an encoded image (a picked file); empty when the bytes are not an
// image.
QCoro::Task<QStringList> extractBrandColorsFromBytes(QByteArray bytes);

// The same for the image at an address, fetched without the session's token; empty when it
// cannot be fetched, is not an image or has not arrived within `limit`.
QCoro::Task<QStringList>
extractBrandColorsFromUrl(QString url, std::chrono::milliseconds limit = brandImageLimit);

// An opaque colour from "#RRGGBB" or "RRGGBB" (either case, spaces around allowed), or
// nothing.
std::optional<QColor> parseHexColor(const QString &text);

// "#RRGGBB" in upper case, without the alpha.
QString hexColor(const QColor &color);
