/*
 * Draws one story on a fixed canvas of 1080 by 1920 units, which the painter's scale maps to the
 * width asked for. The widget on screen and the exported image both go through paintStory(), so
 * the two come from the same steps: photo, then artwork, then texts. Each text zone gets its font
 * size from trial layouts, is laid out again at that size and is then drawn. Two pieces of state
 * outlive a call: the last photo decoded and the flag that makes one capture fail.
 */
#include "screens/tournaments/stories/story_renderer.h"

#include "screens/tournaments/stories/story_palette.h"
#include "screens/tournaments/stories/story_style.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Shared by the size search and the drawing, so a text accepted at four lines is also drawn with
// four.
constexpr int maxLines = 4;
constexpr double lineHeightFactor = 1.05;
constexpr double sizeStep = 4;

bool captureFails = false;

QFont zoneFont(const TextZone &zone, double size) {
  QFont font = QGuiApplication::font();
  // setPixelSize() needs a value above zero, so smaller sizes are raised to 1. These pixels are
  // canvas units; the painter scales them afterwards.
  font.setPixelSize(std::max(1, qRound(size)));
  font.setWeight(QFont::Weight(std::clamp(zone.fontWeight, 100, 900)));
  font.setLetterSpacing(QFont::AbsoluteSpacing, zone.letterSpacing);
  // The same shapes at the preview's scale and at the capture's.
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

struct LaidOut {
  int lines = 0;
  double widest = 0;
};

// Lays the text out in `layout` at `size`; lines beyond `lineLimit` are not made.
LaidOut layOut(QTextLayout &layout, const TextZone &zone, const QString &text, double size,
               QTextOption::WrapMode wrap, int lineLimit) {
  // QTextLayout breaks a line at U+2028 and not at '\n', so a sample such as "Torneo de\nVerano"
  // needs the exchange to start its second line.
  QString shaped = text;
  shaped.replace(QLatin1Char('\n'), QChar::LineSeparator);
  layout.setText(shaped);
  layout.setFont(zoneFont(zone, size));
  QTextOption option(zone.align == TextZone::Align::center ? Qt::AlignHCenter : Qt::AlignLeft);
  option.setWrapMode(wrap);
  option.setTextDirection(Qt::LeftToRight);
  layout.setTextOption(option);
  const double lineHeight = size * lineHeightFactor;
  LaidOut result;
  layout.beginLayout();
  while (result.lines < lineLimit) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
      break;
    }
    // The width has to be set before anything is read from the line: it decides where the line
    // ends, and so its height, its natural width and where the next one starts.
    line.setLineWidth(zone.width);
    line.setPosition(QPointF(0, result.lines * lineHeight + (lineHeight - line.height()) / 2));
    result.widest = std::max(result.widest, line.naturalTextWidth());
    ++result.lines;
  }
  layout.endLayout();
  return result;
}

QImage backgroundImage(const StoryBackgroundSource &source) {
  // Typing redraws the preview at every key; the photo is decoded once.
  static StoryBackgroundSource cachedSource;
  static QImage cached;
  static bool filled = false;
  if (filled && cachedSource == source) {
    return cached;
  }
  QImage image;
  if (const auto *asset = std::get_if<StoryBackgroundAsset>(&source)) {
    image.load(storyAssetResource(asset->path));
  } else if (const auto *picked = std::get_if<StoryBackgroundBytes>(&source)) {
    image.loadFromData(picked->bytes);
  }
  // One source is remembered, and a failed load is remembered as well: its null image is returned
  // until another source is asked for.
  cachedSource = source;
  cached = image;
  filled = true;
  return image;
}

void paintBackground(QPainter &painter, const StoryScene &scene) {
  const QRectF canvas(0, 0, storyCanvasWidth, storyCanvasHeight);
  // Where the artwork lets the photo through, a story without one shows the club's dark.
  painter.fillRect(canvas, storyColorFor(scene.palette, ColorRole::dark));
  if (!scene.background) {
    return;
  }
  const QImage photo = backgroundImage(*scene.background);
  if (photo.isNull()) {
    return;
  }
  QSizeF size = photo.size();
  // A larger photo is shrunk until all of it fits and a smaller one keeps its size, so the dark
  // fill can show around either. One of 2160 by 1920 becomes 1080 by 960 and starts 480 from the
  // top.
  if (size.width() > canvas.width() || size.height() > canvas.height()) {
    size.scale(canvas.size(), Qt::KeepAspectRatio);
  }
  QRectF target(QPointF(), size);
  target.moveCenter(canvas.center());
  painter.drawImage(target, photo);
}

void paintZone(QPainter &painter, const TextZone &zone, const StoryScene &scene) {
  const QString text = storyZoneText(zone, scene.texts);
  if (text.trimmed().isEmpty()) {
    return;
  }
  const double size = fitStoryFontSize(zone, text);
  // At its smallest size a long text keeps to the lines its zone has room for, so it never
  // runs into the zone below; what does not fit ends the last line with an ellipsis.
  const int lines =
      std::clamp(int(std::floor(zone.height / (size * lineHeightFactor))), 1, maxLines);
  QTextLayout layout;
  layOut(layout, zone, text, size, QTextOption::WrapAtWordBoundaryOrAnywhere, lines);
  // The start of the last line made: the text before it stays as it was broken, and only the text
  // from here on is shortened.
  const int shownUpTo =
      layout.lineCount() > 0 ? layout.lineAt(layout.lineCount() - 1).textStart() : 0;
  const QTextLine last = layout.lineAt(std::max(0, layout.lineCount() - 1));
  if (last.isValid() && last.textStart() + last.textLength() < layout.text().size()) {
    // The remainder may hold forced breaks; as spaces they let it be measured and cut as a single
    // line.
    const QString rest = layout.text().mid(shownUpTo).replace(QChar::LineSeparator, u' ');
    const QString cut =
        layout.text().left(shownUpTo) +
        QFontMetricsF(zoneFont(zone, size)).elidedText(rest, Qt::ElideRight, zone.width);
    layOut(layout, zone, cut, size, QTextOption::WrapAtWordBoundaryOrAnywhere, lines);
  }
  painter.setPen(storyColorFor(scene.palette, zone.role));
  layout.draw(&painter, QPointF(zone.x, zone.y));
}

} // namespace

QString storyZoneText(const TextZone &zone, const StoryTexts &texts) {
  // An entry that is present but empty wins over the sample, which is how a text can be cleared
  // from the drawing.
  const auto found = texts.constFind(zone.key);
  const QString text = found != texts.constEnd() ? *found : zone.sampleText;
  return zone.uppercase ? text.toUpper() : text;
}

double fitStoryFontSize(const TextZone &zone, const QString &text) {
  if (text.isEmpty()) {
    return zone.minFontSize;
  }
  // Capitals are usually wider, so the fit is measured on what will be drawn. Text that
  // paintZone() has already put in capitals passes through unchanged.
  const QString shown = zone.uppercase ? text.toUpper() : text;
  // A zone 220 high with sizes 160 to 80 has room for a second line from 104 down, since 2 * 104 *
  // 1.05 is 218.4. The minimum is returned without being tried, so paintZone() has to limit the
  // lines itself.
  for (double size = zone.fontSize; size > zone.minFontSize; size -= sizeStep) {
    QTextLayout layout;
    // One line more than may be shown tells a text that needs more.
    const LaidOut laid = layOut(layout, zone, shown, size, QTextOption::WordWrap, maxLines + 1);
    const double height = laid.lines * size * lineHeightFactor;
    // WordWrap leaves a word that is too long in one piece, so it shows up as a line wider than
    // the zone and the size is refused instead of the word being split.
    if (laid.lines <= maxLines && laid.widest <= zone.width && height <= zone.height) {
      return size;
    }
  }
  return zone.minFontSize;
}

void paintStory(QPainter &painter, double width, const StoryScene &scene) {
  painter.save();
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                         QPainter::TextAntialiasing);
  // At a width of 360 the scale is 1/3, so a zone at x 60 lands at 20. Everything below works in
  // canvas units.
  const double scale = width / storyCanvasWidth;
  painter.scale(scale, scale);
  painter.setClipRect(QRectF(0, 0, storyCanvasWidth, storyCanvasHeight));
  if (scene.design.allowsBackground) {
    paintBackground(painter, scene);
  }
  // The colours are put into the SVG's text before it is parsed. Artwork that could not be read is
  // an empty string, which is not valid SVG, and then the texts are drawn without it.
  QSvgRenderer artwork(scene.design.svgWithColors(scene.palette).toUtf8());
  if (artwork.isValid()) {
    artwork.setAspectRatioMode(Qt::KeepAspectRatioByExpanding);
    artwork.render(&painter, QRectF(0, 0, storyCanvasWidth, storyCanvasHeight));
  }
  for (const TextZone &zone : scene.design.zones) {
    paintZone(painter, zone, scene);
  }
  painter.restore();
}

QImage renderStoryImage(const StoryScene &scene) {
  QImage image(storyCanvasWidth, storyCanvasHeight, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) {
    return image;
  }
  // A new QImage holds undefined pixels, and a design without a background paints nothing beneath
  // its artwork.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  paintStory(painter, storyCanvasWidth, scene);
  painter.end();
  return image;
}

StoryTemplateRenderer::StoryTemplateRenderer(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("storyTemplateRenderer"));
  setAccessibleName(QStringLiteral("Vista previa de la historia"));
  QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

StoryTemplateRenderer::~StoryTemplateRenderer() = default;

void StoryTemplateRenderer::setScene(const StoryScene &scene) {
  scene_ = scene;
  update();
}

int StoryTemplateRenderer::heightForWidth(int width) const {
  // Multiplying first keeps the ratio in whole numbers: 360 * 1920 / 1080 is 640, while 1920 /
  // 1080 alone would be cut to 1.
  return width * storyCanvasHeight / storyCanvasWidth;
}

QSize StoryTemplateRenderer::sizeHint() const {
  return {360, heightForWidth(360)};
}

std::optional<QByteArray> StoryTemplateRenderer::capture() const {
  // The exchange comes first, so the flag is used up by this call even when the width is zero too,
  // and the next capture is a normal one.
  if (std::exchange(captureFails, false) || width() <= 0) {
    return std::nullopt;
  }
  const QImage image = renderStoryImage(scene_);
  if (image.isNull()) {
    return std::nullopt;
  }
  QByteArray png;
  QBuffer buffer(&png);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG") || png.isEmpty()) {
    return std::nullopt;
  }
  return png;
}

void StoryTemplateRenderer::setRoundedCorners(bool rounded) {
  rounded_ = rounded;
  update();
}

void StoryTemplateRenderer::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  if (rounded_) {
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath corners;
    corners.addRoundedRect(QRectF(rect()), story_style::previewRadius, story_style::previewRadius);
    painter.setClipPath(corners);
  }
  paintStory(painter, width(), scene_);
}

namespace story_capture_seam {
void failNextCapture() {
  captureFails = true;
}
} // namespace story_capture_seam
