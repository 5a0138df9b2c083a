#pragma once

#include "screens/tournaments/stories/story_background.h"
#include "screens/tournaments/stories/story_templates.h"
#include "screens/tournaments/stories/story_texts.h"

#include <QImage>
#include <QWidget>

#include <memory>

class QPainter;
class QSvgRenderer;

// Everything one story image is drawn from.
struct StoryScene {
  StoryTemplate design;
  StoryPalette palette;
  StoryTexts texts;
  // The photo under the artwork; none draws the artwork alone. Only designs that take a
  // background draw it.
  std::optional<StoryBackgroundSource> background;
};

inline constexpr int storyCanvasWidth = 1080;
inline constexpr int storyCanvasHeight = 1920;

// The text a zone shows: the texts' entry for its key, else its sample text, in capitals when
// the zone says so. Blank means the zone is not drawn.
QString storyZoneText(const TextZone &zone, const StoryTexts &texts);
// The largest size, from the zone's own down in steps of 4, at which the text fits the zone in
// at most 4 lines; never below the zone's minimum, which is also the answer for no text.
double fitStoryFontSize(const TextZone &zone, const QString &text);

// Draws the scene at `width` logical units wide (and 16/9 of it high) from the painter's origin.
void paintStory(QPainter &painter, double width, const StoryScene &scene);

// The live drawing of one design: at whatever width it is given, 16/9 of it high. Its
// capture is the same drawing at 1080 by 1920 pixels.
class StoryTemplateRenderer : public QWidget {
  Q_OBJECT
public:
  explicit StoryTemplateRenderer(QWidget *parent = nullptr);
  ~StoryTemplateRenderer() override;

  void setScene(const StoryScene &scene);
  // The preview's rounded corners; the capture stays square.
  void setRoundedCorners(bool rounded);
  const StoryScene &scene() const { return scene_; }
  // The PNG of the drawing at 1080 by 1920 pixels; none when it could not be made.
  std::optional<QByteArray> capture() const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  StoryScene scene_;
  bool rounded_ = false;
};

// The drawing as an image of 1080 by 1920 pixels.
QImage renderStoryImage(const StoryScene &scene);

// Lets a test make the next capture fail, as an encoder that gives up would.
namespace story_capture_seam {
void failNextCapture();
} // namespace story_capture_seam
