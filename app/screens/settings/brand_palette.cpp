/*
 * Converts the brand palette between four fixed slots and the gapless list that is stored, and
 * chooses the texts for failed uploads and saves. The conversion is not symmetric: a gap between
 * slots is lost on the way to the list.
 */
#include "screens/settings/brand_palette.h"

#include "core/branding/brand_colors.h"
#include "core/errors/error_message.h"
#include "core/errors/service_answer.h"

// The shorter side ends the loop: two colours leave the last two slots empty, and a fifth colour
// is dropped.
PaletteSlots slotsOf(const QStringList &colors) {
  PaletteSlots held;
  for (qsizetype index = 0; index < qsizetype(held.size()) && index < colors.size(); ++index) {
    held[size_t(index)] = colors[index];
  }
  return held;
}

QStringList paletteOf(const PaletteSlots &held) {
  QStringList palette;
  for (const QString &slot : held) {
    if (!slot.isEmpty()) {
      palette.append(slot);
    }
  }
  return palette;
}

bool allEmpty(const PaletteSlots &held) {
  return paletteOf(held).isEmpty();
}

// Compares the closed-up lists, so position matters only among filled slots: moving a lone colour
// from slot 0 to slot 2 is no change, swapping two different colours is.
bool paletteChanged(const PaletteSlots &held, const QStringList &saved) {
  const QStringList palette = paletteOf(held);
  if (palette.size() != saved.size()) {
    return true;
  }
  for (qsizetype index = 0; index < palette.size(); ++index) {
    if (palette[index].compare(saved[index], Qt::CaseInsensitive) != 0) {
      return true;
    }
  }
  return false;
}

std::optional<QString> normalizedHex(const QString &typed) {
  const std::optional<QColor> color = parseHexColor(typed);
  return color ? std::optional<QString>(hexColor(*color)) : std::nullopt;
}

namespace {

QString failureText(const std::exception_ptr &failure, const QString &fallback) {
  return extractErrorMessage(failure,
                             FailureWording{.detail = FailureWording::Detail::text,
                                            .fallback = fallback,
                                            .notARequest = FailureWording::NotARequest::ownText});
}

} // namespace

QString uploadFailureText(const std::exception_ptr &failure, BrandAsset asset) {
  // Checked first, so this status gets the fixed text and not the service's own detail.
  if (serviceStatus(failure) == 503) {
    return QStringLiteral("Subida de archivos no configurada en el servidor");
  }
  return failureText(failure, asset == BrandAsset::logo
                                  ? QStringLiteral("No se pudo subir el logo")
                                  : QStringLiteral("No se pudo subir el ícono"));
}

QString paletteFailureText(const std::exception_ptr &failure) {
  return failureText(failure, QStringLiteral("No se pudo guardar la paleta"));
}
