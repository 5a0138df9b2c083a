/*
 * Keeps the choices made for a story (design, texts, a background per design) and turns them into
 * the preview and the published PNG. Clicks, typed text and chosen photos change a member and then
 * call scheduleRender(); render() is the one place that carries the members over to the widgets.
 * The sheets and the photo picker answer later through callbacks, which write to the same members.
 * Publishing captures the preview's scene, hands the bytes to the callback given at construction
 * and closes the page with true on success.
 */
#include "screens/tournaments/stories/story_template_picker_screen.h"

#include "core/platform/clock.h"
#include "core/router/router.h"
#include "core/state/weak_container.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/ask_then_act.h"
#include "core/ui/lasting_action.h"
#include "providers/club_providers.h"
#include "providers/tournament_providers.h"
#include "screens/common/brand_image_fit.h"
#include "screens/tournaments/stories/story_background_sheet.h"
#include "screens/tournaments/stories/story_palette.h"
#include "screens/tournaments/stories/story_renderer.h"
#include "screens/tournaments/stories/story_style.h"
#include "screens/tournaments/stories/story_template_chips.h"
#include "screens/tournaments/stories/story_text_editor_sheet.h"
#include "widgets/app_bar.h"
#include "widgets/chip.h"
#include "widgets/material_button.h"
#include "widgets/page.h"
#include "widgets/snack_bar.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

// The default texts are read from the member and not from the parameter, which has been moved from
// by then. That works because tournament_ is declared before values_ in the class.
StoryTemplatePickerScreen::StoryTemplatePickerScreen(TournamentOut tournament,
                                                     StoryPublish onPublish, QWidget *parent)
    : Screen(parent), tournament_(std::move(tournament)), onPublish_(std::move(onPublish)),
      values_(defaultStoryTexts(tournament_, Clock::today())) {
  setObjectName(QStringLiteral("storyTemplatePickerScreen"));
  // F5 reads the club again: its colours and its name and city are what the story is drawn in.
  page_ = new Page(this, body(), ref(),
                   PageSpec{.kind = PageKind::detail,
                            .name = QStringLiteral("storyPicker"),
                            .title = QStringLiteral("Generar promoción"),
                            .watches = watching(clubDetailProvider)});
  AppBar *appBar = page_->appBar();
  backgroundAction_ = appBar->addAction(
      QStringLiteral("wallpaper"), QStringLiteral("Cambiar fondo"),
      QStringLiteral("changeBackgroundButton"), [this] { openBackgroundPicker(); });
  textAction_ = appBar->addAction(QStringLiteral("edit"), QStringLiteral("Editar texto"),
                                  QStringLiteral("editTextButton"), [this] { openTextEditor(); });
  QVBoxLayout *column = page_->column();
  column->setSpacing(theme::spacing::sm);

  auto *group = new QButtonGroup(this);
  column->addWidget(storyTemplateChips(group, chips_));
  // idClicked comes from a user's click and not from setChecked(), so render() can set the chips
  // without coming back here.
  connect(group, &QButtonGroup::idClicked, this, [this](int index) { selectTemplate(index); });

  renderer_ = new StoryTemplateRenderer();
  renderer_->setRoundedCorners(true);
  // Joining the column gives the renderer the parent whose width render() reads.
  column->addWidget(renderer_, 0, Qt::AlignHCenter);

  auto *buttons = new QHBoxLayout();
  buttons->setSpacing(theme::spacing::md);
  editTexts_ = outlinedButton(QStringLiteral("Editar textos"), QStringLiteral("editTextsButton"));
  connect(editTexts_, &QPushButton::clicked, this, [this] { openTextEditor(); });
  publish_ = filledButton(QStringLiteral("Publicar"), QStringLiteral("publishStoryButton"));
  publish_->setIconName(QStringLiteral("publish"));
  connect(publish_, &QPushButton::clicked, this, [this] { publish(); });
  buttons->addWidget(editTexts_, 1);
  buttons->addWidget(publish_, 2);
  column->addLayout(buttons);
  column->addStretch(1);
  page_->showSections(false);
}

StoryTemplatePickerScreen::~StoryTemplatePickerScreen() = default;

// The reference points into the catalogue, which lives as long as the program, so callers may hold
// it across a change of selection.
const StoryTemplate &StoryTemplatePickerScreen::currentTemplate() const {
  return kStoryTemplates().at(selectedIndex_);
}

void StoryTemplatePickerScreen::selectTemplate(int index) {
  // Keeps selectedIndex_ within the catalogue, which the unchecked use of at() in
  // currentTemplate() relies on.
  if (index < 0 || index >= kStoryTemplates().size()) {
    return;
  }
  selectedIndex_ = index;
  scheduleRender();
}

// Zones of different designs share keys, so a "title" typed for one design is also the title of
// the others.
void StoryTemplatePickerScreen::setText(const QString &key, const QString &text) {
  values_.insert(key, text);
  scheduleRender();
}

std::optional<StoryBackgroundSource> StoryTemplatePickerScreen::currentBackground() const {
  const StoryTemplate &design = currentTemplate();
  if (!design.allowsBackground) {
    return std::nullopt;
  }
  // Whether an entry exists matters as much as its value. With none, photo_overlay falls back to
  // its night_court.jpg; after "Sin fondo" the entry is there but empty, and the empty value is
  // returned instead of the default.
  const auto chosen = backgrounds_.constFind(design.id);
  if (chosen != backgrounds_.constEnd()) {
    return *chosen;
  }
  if (design.defaultBackgroundAsset) {
    return StoryBackgroundAsset{*design.defaultBackgroundAsset};
  }
  return std::nullopt;
}

void StoryTemplatePickerScreen::resizeEvent(QResizeEvent *event) {
  Screen::resizeEvent(event);
  // The preview's size is worked out in render() from the widths of the page, so a new window size
  // needs another pass.
  scheduleRender();
}

void StoryTemplatePickerScreen::render() {
  const AsyncValue<std::optional<ClubOut>> club = ref().watch(clubDetailProvider);
  const std::optional<ClubOut> record = loadedClub(club);
  // Taken once: what the person types over the club's name or city stays.
  clubTexts_.apply(club, [this](const std::optional<ClubOut> &loaded) {
    if (loaded) {
      // Both keys have to match those of the zones in the catalogue. They are filled in before
      // setScene() below, so the same pass already draws them.
      values_.insert(QStringLiteral("club_name"), loaded->name);
      values_.insert(QStringLiteral("club_location"), loaded->city);
    }
  });
  const StoryTemplate &design = currentTemplate();
  const bool publishing = publishing_.isBusy();
  backgroundAction_->setVisible(design.allowsBackground);
  backgroundAction_->setEnabled(!publishing);
  textAction_->setEnabled(!publishing);
  for (int index = 0; index < chips_.size(); ++index) {
    // In an exclusive group the checked button ignores setChecked(false). Going from chip 0 to
    // chip 2, the call on 0 does nothing and the call on 2 then unchecks it.
    chips_.at(index)->setChecked(index == selectedIndex_);
  }
  // The column, capped in width, holds the preview; the window's width alone could overflow it.
  const int room =
      std::min(page_->scrollArea()->viewport()->width(), renderer_->parentWidget()->width()) -
      2 * story_style::previewSideRoom;
  // With 320 available, room is 320 - 2 * 24 = 272 and the preview is 272 by 483. Before the page
  // has a real width room can be negative; the preview then gets width 0, at which capture()
  // returns nothing.
  const int width = std::max(0, std::min(story_style::previewMaxWidth, room));
  renderer_->setFixedSize(width, renderer_->heightForWidth(width));
  renderer_->setScene(
      StoryScene{.design = design,
                 .palette = paletteFromBrandColors(record ? record->brandColors : QStringList()),
                 .texts = values_,
                 .background = currentBackground()});
  editTexts_->setEnabled(!publishing);
  publish_->setText(publishing ? QStringLiteral("Publicando…") : QStringLiteral("Publicar"));
  publish_->setBusy(publishing);
}

void StoryTemplatePickerScreen::openTextEditor() {
  if (publishing_.isBusy()) {
    return;
  }
  // The sheet gets copies of the zones and texts as they are when it opens; later edits travel one
  // way, from the sheet to setText().
  const QList<TextZone> zones = currentTemplate().zones;
  const StoryTexts texts = values_;
  // Keystrokes come while the sheet is open over this page; the guard covers a page closed
  // under it.
  const std::function<void(QString, QString)> changed =
      [page = QPointer<StoryTemplatePickerScreen>(this)](const QString &key, const QString &text) {
        if (page) {
          page->setText(key, text);
        }
      };
  // The answer is ignored because every change has already arrived through `changed` by the time
  // the sheet closes.
  askThen(
      this, sheetOpen_,
      [zones, texts, changed](QWidget *anchor) {
        return showStoryTextEditor(anchor, zones, texts, changed);
      },
      [](const QVariant &) {},
      // A sheet of text fields fails only with the page, which then hears nothing.
      [](const ActionFailure &) {});
}

void StoryTemplatePickerScreen::openBackgroundPicker() {
  const StoryTemplate &design = currentTemplate();
  if (publishing_.isBusy() || !design.allowsBackground) {
    return;
  }
  // The answer is stored under the design the sheet was opened for, even if another one is
  // selected by then.
  const QString templateId = design.id;
  const QList<StoryBackground> presets = storyBackgroundPresets();
  askThen(
      this, sheetOpen_, [presets](QWidget *anchor) { return askStoryBackground(anchor, presets); },
      [this, templateId](const std::optional<StoryBackgroundChoice> &choice) {
        // Closing the sheet without a choice leaves the earlier background in place.
        if (!choice) {
          return;
        }
        switch (choice->kind) {
        case StoryBackgroundChoice::Kind::preset:
          backgrounds_.insert(templateId, StoryBackgroundAsset{choice->assetPath});
          break;
        case StoryBackgroundChoice::Kind::none:
          // An empty entry is stored and not removed, since without an entry currentBackground()
          // would bring the design's default photo back.
          backgrounds_.insert(templateId, std::nullopt);
          break;
        case StoryBackgroundChoice::Kind::upload:
          // The photo arrives later: pickOwnPhoto() stores it and schedules its own render, so the
          // one below still draws the old background.
          pickOwnPhoto(templateId);
          break;
        }
        scheduleRender();
      },
      [this](const ActionFailure &failure) { showSnackBar(this, failure.message); });
}

void StoryTemplatePickerScreen::pickOwnPhoto(const QString &templateId) {
  runAction(
      this, picking_,
      [] { return pickFittedImage(storyPhotoMaxWidth, storyPhotoMaxHeight, storyPhotoQuality); },
      [this, templateId](const std::optional<QByteArray> &photo) {
        // No photo means nothing was picked, and the background stays as it was.
        if (photo) {
          backgrounds_.insert(templateId, StoryBackgroundBytes{*photo});
          scheduleRender();
        }
      },
      [this](const ActionFailure &failure) { showSnackBar(this, failure.message); });
}

void StoryTemplatePickerScreen::publish() {
  if (publishing_.isBusy()) {
    return;
  }
  // capture() draws the scene last given to the renderer, so an edit still waiting for its render
  // has to get there first or the PNG would lack it.
  flushRender();
  const std::optional<QByteArray> png = renderer_->capture();
  // Nothing has been sent at this point and publishing_ has not been started, so the person can
  // simply press the button again.
  if (!png) {
    showSnackBar(this, QStringLiteral("No se pudo generar la imagen"));
    return;
  }
  // The story shows what was published also when this page was left before the answer; one
  // whose answer was lost is read again before "Publicar" is offered again.
  runLastingAction(
      this, publishing_,
      [publish = onPublish_, bytes = *png] { return answeredTrue(publish(bytes)); },
      reloadEffects<bool>(WeakContainer(ref().container()),
                          tournamentStoryProvider(tournament_.id)),
      [this](bool) { Router::of(this).pop(true); },
      [this](const ActionFailure &failure) {
        // A story is one per tournament: published again it replaces the first, it doubles
        // nothing; the story was read again all the same.
        showSnackBar(this, failure.message);
        // Brings the buttons back from their publishing state, which render() reads from
        // publishing_.
        scheduleRender();
      });
  // Comes after the action has been started, so that render() finds it busy, shows "Publicando…"
  // and disables the editing buttons.
  scheduleRender();
}

// The tournament and the callback are taken by value because a coroutine's reference parameters
// could dangle once it is suspended. `from` is used before the first co_await and not after it.
QCoro::Task<bool> openStoryTemplatePicker(QWidget *from, TournamentOut tournament,
                                          StoryPublish publish) {
  const std::function<QWidget *()> build = [tournament, publish] {
    return new StoryTemplatePickerScreen(tournament, publish);
  };
  QCoro::Task<QVariant> pushed = Router::of(from).pushPage(build);
  const QVariant result = co_await std::move(pushed);
  // publish() pops the page with true; an empty QVariant reads as false, so a page left without a
  // result counts as not published.
  co_return result.toBool();
}
