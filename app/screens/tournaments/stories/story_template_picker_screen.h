#pragma once

#include "core/ui/action.h"
#include "core/ui/fill_once.h"
#include "core/ui/screen.h"
#include "models/tournament_records.h"
#include "screens/tournaments/stories/story_background.h"
#include "screens/tournaments/stories/story_texts.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QMap>

#include <functional>
#include <optional>

class Chip;
class MaterialButton;
class Page;
class QToolButton;
class StoryTemplateRenderer;
struct StoryTemplate;

// Hands the PNG of a story to whoever publishes it; the task ends when it is published and
// fails when it could not be.
using StoryPublish = std::function<QCoro::Task<>(QByteArray)>;

// The page that turns a tournament into a story image: one of the designs, drawn live in the
// club's colours with the tournament's texts (editable, and kept across designs), over a photo
// for the designs that take one (chosen per design), published as a 1080 by 1920 PNG. It
// closes with true once published.
class StoryTemplatePickerScreen : public Screen {
  Q_OBJECT
public:
  StoryTemplatePickerScreen(TournamentOut tournament, StoryPublish onPublish,
                            QWidget *parent = nullptr);
  ~StoryTemplatePickerScreen() override;

  int selectedIndex() const { return selectedIndex_; }
  const StoryTexts &texts() const { return values_; }
  StoryTemplateRenderer *renderer() const { return renderer_; }
  QList<Chip *> templateChips() const { return chips_; }
  MaterialButton *publishButton() const { return publish_; }
  bool isPublishing() const { return publishing_.isBusy(); }

  void selectTemplate(int index);
  void setText(const QString &key, const QString &text);
  // The background the current design is drawn over; none for a design without one, and after
  // "Sin fondo".
  std::optional<StoryBackgroundSource> currentBackground() const;

protected:
  void render() override;
  void resizeEvent(QResizeEvent *event) override;

private:
  const StoryTemplate &currentTemplate() const;
  void openTextEditor();
  void openBackgroundPicker();
  void pickOwnPhoto(const QString &templateId);
  void publish();

  TournamentOut tournament_;
  StoryPublish onPublish_;
  int selectedIndex_ = 0;
  StoryTexts values_;
  // By design id; an empty entry is the explicit "Sin fondo".
  QMap<QString, std::optional<StoryBackgroundSource>> backgrounds_;
  FillOnce clubTexts_;
  Page *page_;
  QToolButton *backgroundAction_;
  QToolButton *textAction_;
  QList<Chip *> chips_;
  StoryTemplateRenderer *renderer_;
  MaterialButton *editTexts_;
  MaterialButton *publish_;
  ActionBusy publishing_;
  ActionBusy sheetOpen_;
  ActionBusy picking_;
};

// Opens the page over the one `from` is on; true once it published.
QCoro::Task<bool> openStoryTemplatePicker(QWidget *from, TournamentOut tournament,
                                          StoryPublish publish);
