#include "screens/tournaments/sharing/tv_board_options.h"

#include "core/config/public_links.h"
#include "core/theme/tournament_colors.h"

#include <cmath>
#include <optional>

namespace {

// Above this luminance an accent is too light for a finder pattern: the finders go black.
constexpr double lightAccent = 0.6;
// The contrast against the white code that a finder pattern keeps at least (the usual
// 4.5 : 1 of readable text): accents between the two above are read as light by scanners.
constexpr double readableContrast = 4.5;
// How much each step darkens an accent that is not yet readable.
constexpr double darkeningStep = 0.97;

double linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double contrastWithWhite(const QColor &color) {
  return 1.05 / (relativeLuminance(color) + 0.05);
}

// The accent as the board's address carries it: "#" and six lower-case digits.
QString hexOf(QRgb rgb) {
  return QColor::fromRgb(rgb).name(QColor::HexRgb);
}

} // namespace

const QList<AccentOption> &accentOptions() {
  static const QList<AccentOption> options{
      {QStringLiteral("Menta"), hexOf(theme::tournament::tvMint)},
      {QStringLiteral("Celeste"), hexOf(theme::tournament::tvSkyBlue)},
      {QStringLiteral("Coral"), hexOf(theme::tournament::tvCoral)},
      {QStringLiteral("Lima"), hexOf(theme::tournament::tvLime)},
  };
  return options;
}

QString defaultAccent() {
  return accentOptions().first().hex;
}

QString tvLinkFor(const QString &clubId, const QString &tournamentId,
                  const TvBoardOptions &options) {
  const std::optional<QString> accent =
      options.accent == defaultAccent() ? std::nullopt : std::optional<QString>(options.accent);
  return tvUrlFor(clubId, tournamentId, options.mode, accent, options.showQr);
}

QColor accentColor(const QString &hex) {
  QString digits = hex;
  if (digits.startsWith(QLatin1Char('#'))) {
    digits.remove(0, 1);
  }
  bool read = false;
  const uint rgb = digits.toUInt(&read, 16);
  return read ? QColor::fromRgb(QRgb(0xff000000u | (rgb & 0xffffffu))) : QColor(Qt::black);
}

double relativeLuminance(const QColor &color) {
  return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
         0.0722 * linear(color.blueF());
}

QColor qrFinderColor(const QColor &accent) {
  if (relativeLuminance(accent) > lightAccent) {
    return Qt::black;
  }
  QColor finders = accent;
  double factor = 1.0;
  while (contrastWithWhite(finders) < readableContrast) {
    factor *= darkeningStep;
    finders = QColor::fromRgb(qRgb(qRound(accent.red() * factor), qRound(accent.green() * factor),
                                   qRound(accent.blue() * factor)));
  }
  return finders;
}
