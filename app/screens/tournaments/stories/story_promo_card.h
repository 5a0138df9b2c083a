#pragma once

#include "core/ui/action.h"
#include "core/ui/screen.h"
#include "models/tournament_records.h"
#include "models/tournament_story_records.h"

#include <optional>

class AsyncContent;
class BrandImagePreview;
class MaterialButton;
class StoryAudienceSection;
struct StoryOptionsInput;

// The tournament page's card for the tournament's story image, which players see among the
// stories of their app: upload a photo or generate one from a design, replace or delete it, and
// choose whom the service shows it to. It shows the story as the service last reported it and
// keeps nothing of it: every write is followed by a fresh read.
class StoryPromoCard : public Screen {
  Q_OBJECT
public:
  explicit StoryPromoCard(QWidget *parent = nullptr);

  void setTournament(const TournamentOut &tournament);
  bool isBusy() const { return busy_.isBusy(); }

  AsyncContent *content() const { return content_; }
  // The view shown: the empty one or the story's.
  QWidget *shownView() const { return storyView_->isVisibleTo(views_) ? storyView_ : emptyView_; }
  QWidget *emptyView() const { return emptyView_; }
  QWidget *storyView() const { return storyView_; }
  BrandImagePreview *thumbnail() const { return thumbnail_; }
  StoryAudienceSection *audience() const { return audience_; }

protected:
  void render() override;

private:
  void showView(QWidget *view);
  void showStory(const TournamentStoryOut &story);
  void updateAudience(const StoryOptionsInput &options);
  void pickAndUpload(const std::optional<TournamentStoryOut> &existing);
  void upload(const QByteArray &image, const std::optional<TournamentStoryOut> &existing);
  void openTemplatePicker(const std::optional<TournamentStoryOut> &existing);
  void remove();

  std::optional<TournamentOut> tournament_;
  std::optional<TournamentStoryOut> shown_;
  // An upload, an audience change or a deletion under way.
  ActionBusy busy_;
  // The file dialog or the template page is open.
  ActionBusy picking_;
  AsyncContent *content_;
  QWidget *views_;
  QWidget *emptyView_;
  QWidget *storyView_;
  MaterialButton *generate_;
  MaterialButton *uploadButton_;
  BrandImagePreview *thumbnail_;
  MaterialButton *replace_;
  MaterialButton *fromTemplate_;
  MaterialButton *delete_;
  StoryAudienceSection *audience_;
};
