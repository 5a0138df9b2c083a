#include "core/branding/brand_colors.h"

#include "core/http/document_fetch.h"

#include <QDebug>
#include <QUrl>

#include <algorithm>
#include <exception>

namespace {

constexpr int maxBrandColors = 4;
constexpr int paletteColors = 8;
constexpr int sampleSide = 120;
// Swatches of fewer pixels than a twentieth of the most common colour's are details.
constexpr int minShareOfDominant = 20;

QStringList brandColorsOfBytes(const QByteArray &bytes) {
  QImage image;
  if (bytes.isEmpty() || !image.loadFromData(bytes)) {
    return {};
  }
  return brandColorsOf(paletteOf(paletteSample(image), paletteColors));
}

} // namespace

QStringList brandColorsOf(const ImagePalette &palette) {
  QList<QRgb> picked;
  const auto take = [&picked](QRgb color) {
    if (picked.size() < maxBrandColors && !picked.contains(color)) {
      picked.append(color);
    }
  };
  int dominant = 0;
  for (const PaletteSwatch &swatch : palette.colors) {
    dominant = std::max(dominant, swatch.population);
  }
  // A colour that stands for a sliver of the image is mostly the blend along its edges (a
  // smooth logo's outlines): the logo's own colours come first, however the swatches rank it.
  const auto substantial = [dominant](const PaletteSwatch &swatch) {
    return qint64(swatch.population) * minShareOfDominant >= dominant;
  };
  for (const auto &swatch : {palette.vibrant, palette.darkVibrant, palette.lightVibrant,
                             palette.muted, palette.darkMuted, palette.lightMuted}) {
    if (swatch && substantial(*swatch)) {
      take(swatch->color);
    }
  }
  for (const bool onlySubstantial : {true, false}) {
    for (const PaletteSwatch &swatch : palette.colors) {
      if (!onlySubstantial || substantial(swatch)) {
        take(swatch.color);
      }
    }
  }
  QStringList texts;
  for (QRgb color : picked) {
    texts.append(hexColor(QColor::fromRgba(color)));
  }
  return texts;
}

QImage paletteSample(const QImage &image) {
  return image.scaled(sampleSide, sampleSide, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QCoro::Task<QStringList> extractBrandColorsFromBytes(QByteArray bytes) {
  co_return brandColorsOfBytes(bytes);
}

QCoro::Task<QStringList> extractBrandColorsFromUrl(QString url, std::chrono::milliseconds limit) {
  QByteArray bytes;
  try {
    QCoro::Task<QByteArray> fetching =
        fetchDocumentBytes(QUrl(url), DocumentFetchLimits{.within = limit});
    bytes = co_await std::move(fetching);
  } catch (const std::exception &failure) {
    // The branding settings keep the palette they had; the reason is only worth a debug line.
    qDebug().noquote() << "[Branding] logo not read:" << QString::fromUtf8(failure.what());
    co_return QStringList();
  }
  co_return brandColorsOfBytes(bytes);
}

std::optional<QColor> parseHexColor(const QString &text) {
  QString digits = text.trimmed();
  if (digits.startsWith(QLatin1Char('#'))) {
    digits.remove(0, 1);
  }
  if (digits.size() != 6) {
    return std::nullopt;
  }
  for (const QChar c : digits) {
    // toUInt would also take a sign or a "0x"; only the six digits are a colour.
    const char16_t u = c.unicode();
    const bool hex =
        (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
    if (!hex) {
      return std::nullopt;
    }
  }
  bool ok = false;
  const uint value = digits.toUInt(&ok, 16);
  if (!ok) {
    return std::nullopt;
  }
  return QColor::fromRgb(QRgb(0xff000000u | value));
}

QString hexColor(const QColor &color) {
  const QRgb argb = color.rgba();
  return QStringLiteral("#%1%2%3")
      .arg(qRed(argb), 2, 16, QLatin1Char('0'))
      .arg(qGreen(argb), 2, 16, QLatin1Char('0'))
      .arg(qBlue(argb), 2, 16, QLatin1Char('0'))
      .toUpper();
}
