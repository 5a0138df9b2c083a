#pragma once

#include <QColor>
#include <QList>
#include <QString>

// The accent colours the TV board offers, by name and as "#" and six lower-case hex digits.
struct AccentOption {
  QString label;
  QString hex;
};

// "Menta", "Celeste", "Coral" and "Lima", in that order; "Menta" is the board's own.
const QList<AccentOption> &accentOptions();
QString defaultAccent();

// What the staff choose for the board: its mode ("fixed" or "carousel"), its accent and
// whether it shows a QR code of its own. A new sheet starts from these values.
struct TvBoardOptions {
  QString mode = QStringLiteral("fixed");
  QString accent = defaultAccent();
  bool showQr = true;

  friend bool operator==(const TvBoardOptions &, const TvBoardOptions &) = default;
};

// The board's link for the tournament: the board's own accent travels as none, so a link
// left as it was carries only the club and the tournament.
QString tvLinkFor(const QString &clubId, const QString &tournamentId,
                  const TvBoardOptions &options);

// The opaque colour of an accent's hex digits.
QColor accentColor(const QString &hex);
// The standard relative luminance of an sRGB colour (0 black, 1 white).
double relativeLuminance(const QColor &color);
// The colour of the sheet's QR finder patterns for an accent: black for a light accent; else
// the accent, darkened in its own hue just as far as a scanner needs to read it as dark on the
// white code.
QColor qrFinderColor(const QColor &accent);
