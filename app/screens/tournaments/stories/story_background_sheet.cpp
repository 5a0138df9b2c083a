/*
 * Asks for a story background in a bottom sheet and turns the answer into a typed choice. Each
 * tile or button finishes the sheet with a short text; the coroutine waits for that text and maps
 * it back to a preset, an upload or no background. The three texts at the top are therefore a
 * small protocol between the sheet's buttons and the code after the wait, and both sides must
 * change together.
 */
#include "screens/tournaments/stories/story_background_sheet.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "screens/tournaments/setup_parts.h"
#include "screens/tournaments/stories/story_style.h"
#include "screens/tournaments/stories/story_templates.h"
#include "widgets/bottom_sheet.h"
#include "widgets/material_button.h"
#include "widgets/tap_scale.h"

#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

const QString uploadChoice = QStringLiteral("upload");
const QString noneChoice = QStringLiteral("none");
// Marks the text as a preset, so an asset path can't be mistaken for one of the two plain answers
// above.
const QString presetPrefix = QStringLiteral("preset:");

// A preset's photo, 9 wide by 16 high, with its label in white on a dark strip.
class PresetTile : public QWidget {
public:
  PresetTile(const StoryBackground &preset)
      : photo_(storyAssetResource(preset.assetPath)), label_(preset.label) {
    // The layout asks for a height only when the policy has this flag, so it goes with the two
    // overrides below.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(preset.label);
  }
  bool hasHeightForWidth() const override { return true; }
  // Multiplies before dividing, since 16 / 9 in whole numbers would be 1: a width of 108 gives
  // 1728 / 9 = 192.
  int heightForWidth(int width) const override { return width * 16 / 9; }
  QSize sizeHint() const override { return {108, heightForWidth(108)}; }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), story_style::tileRadius, story_style::tileRadius);
    // Set before anything is drawn, so the photo and the caption strip are both cut to the rounded
    // corners.
    painter.setClipPath(shape);
    // Stays visible as the tile's background when the photo couldn't be loaded.
    painter.fillRect(rect(), theme::color(theme::colors::navy));
    if (!photo_.isNull()) {
      QSize size = photo_.size();
      // Fills the tile and lets the longer side overflow: on a 108 by 192 tile a square photo
      // becomes 192 by 192, and centring it cuts 42 pixels off the left and the right.
      size.scale(this->size(), Qt::KeepAspectRatioByExpanding);
      QRect target(QPoint(), size);
      target.moveCenter(rect().center());
      painter.drawImage(target, photo_);
    }
    const QRect strip(0, height() - story_style::tileCaptionHeight, width(),
                      story_style::tileCaptionHeight);
    painter.fillRect(strip, QColor::fromRgba(story_style::tileCaptionStrip));
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(story_style::tileCaptionPixelSize);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    painter.drawText(strip.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, label_);
  }

private:
  QImage photo_;
  QString label_;
};

} // namespace

QCoro::Task<std::optional<StoryBackgroundChoice>>
askStoryBackground(QWidget *anchor, QList<StoryBackground> presets) {
  const std::function<void(BottomSheet &)> build = [presets](BottomSheet &sheet) {
    sheet.setObjectName(QStringLiteral("storyBackgroundSheet"));
    sheet.setTitle(QStringLiteral("Elegir fondo"));
    QVBoxLayout *content = sheet.contentLayout();
    content->addWidget(
        setup_parts::mutedLine(QStringLiteral("Vas a ver el SVG y el texto encima de la imagen."),
                               QStringLiteral("storyBackgroundHintLabel")));
    auto *grid = new QGridLayout();
    grid->setSpacing(story_style::tileSpacing);
    // Its buttons live in the sheet and call only while it is there.
    BottomSheet *owner = &sheet;
    for (int index = 0; index < presets.size(); ++index) {
      const StoryBackground &preset = presets.at(index);
      // The path is copied into the callback, which then needs neither the loop's reference nor
      // the list.
      auto *tap = new TapScale(new PresetTile(preset), [owner, path = preset.assetPath] {
        owner->finish(presetPrefix + path);
      });
      tap->setObjectName(QStringLiteral("storyBackground_") + preset.id);
      tap->setAccessibleName(preset.label);
      tap->setCursor(Qt::PointingHandCursor);
      // Fills rows of three from the left: index 4 lands in row 1, column 1.
      grid->addWidget(tap, index / 3, index % 3);
    }
    content->addLayout(grid);
    MaterialButton *upload =
        outlinedButton(QStringLiteral("Subir mi foto"), QStringLiteral("storyUploadPhotoButton"));
    upload->setIconName(QStringLiteral("upload"));
    QObject::connect(upload, &QPushButton::clicked, owner,
                     [owner] { owner->finish(uploadChoice); });
    content->addWidget(upload);
    MaterialButton *none =
        textButton(QStringLiteral("Sin fondo"), QStringLiteral("storyNoBackgroundButton"));
    QObject::connect(none, &QPushButton::clicked, owner, [owner] { owner->finish(noneChoice); });
    content->addWidget(none);
  };
  QCoro::Task<QVariant> shown = showBottomSheet(anchor, build);
  const QVariant answer = co_await std::move(shown);
  const QString text = answer.toString();
  if (text == uploadChoice) {
    co_return StoryBackgroundChoice{.kind = StoryBackgroundChoice::Kind::upload, .assetPath = {}};
  }
  if (text == noneChoice) {
    co_return StoryBackgroundChoice{.kind = StoryBackgroundChoice::Kind::none, .assetPath = {}};
  }
  // Cuts the seven characters of the prefix off again, leaving the asset path as the preset gave
  // it.
  if (text.startsWith(presetPrefix)) {
    co_return StoryBackgroundChoice{.kind = StoryBackgroundChoice::Kind::preset,
                                    .assetPath = text.mid(presetPrefix.size())};
  }
  // Text that matches none of the answers, such as the empty text of an invalid QVariant, counts
  // as no choice.
  co_return std::nullopt;
}
