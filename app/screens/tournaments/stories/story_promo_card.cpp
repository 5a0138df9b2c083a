/*
 * Shows a tournament's promotion image in a card and runs the writes that change it. The
 * constructor builds an empty view and a story view once; render() watches the story's provider
 * and shows one of them. Each action copies the club id, tournament id and repository before it
 * starts, so its request doesn't read the card's fields later. Two flags share the work: picking_
 * covers the file dialog and the template page, busy_ the card's own requests, and either one
 * disables the buttons. Actions end by scheduling a render, which brings the buttons back.
 */
#include "screens/tournaments/stories/story_promo_card.h"

#include "core/errors/error_message.h"
#include "core/errors/service_answer.h"
#include "core/state/weak_container.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/ask_then_act.h"
#include "providers/selected_club_provider.h"
#include "providers/tournament_providers.h"
#include "screens/common/brand_image_fit.h"
#include "screens/common/brand_image_preview.h"
#include "screens/tournaments/detail/page_section_card.h"
#include "screens/tournaments/setup_parts.h"
#include "screens/tournaments/stories/story_audience_section.h"
#include "screens/tournaments/stories/story_background.h"
#include "screens/tournaments/stories/story_style.h"
#include "screens/tournaments/stories/story_template_picker_screen.h"
#include "widgets/async_content.h"
#include "widgets/card_frame.h"
#include "widgets/confirm_destructive.h"
#include "widgets/icon_label.h"
#include "widgets/material_button.h"
#include "widgets/snack_bar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Who saw the story before sees the new image too; its category range stays on the service.
StoryAudienceInput keptAudience(const std::optional<TournamentStoryOut> &existing) {
  // With no earlier story the audience keeps the defaults of StoryAudienceInput.
  StoryAudienceInput audience;
  if (existing) {
    audience.onlyInvolvedCategories = existing->onlyInvolvedCategories;
    audience.audienceMode = existing->audienceMode;
    audience.audienceGender = existing->audienceGender;
  }
  return audience;
}

// A 503 from the upload gets its own wording about the server's setup; other failures go through
// extractErrorMessage, with a general sentence as the fallback.
QString uploadFailureText(const ActionFailure &failure) {
  if (serviceStatus(failure.error) == 503) {
    return QStringLiteral("Subida de archivos no configurada en el servidor");
  }
  return extractErrorMessage(
      failure.error, FailureWording{.detail = FailureWording::Detail::text,
                                    .fallback = QStringLiteral("No se pudo subir la imagen"),
                                    .notARequest = FailureWording::NotARequest::ownText});
}

// The road of a generated image: the same upload; the picker hears how it ended and reads the
// story again, as a write of its own.
QCoro::Task<> published(std::shared_ptr<TournamentsRepository> repository, QString clubId,
                        QString tournamentId, QByteArray image, StoryAudienceInput audience) {
  // The parameters are taken by value, so the coroutine's frame owns them until the upload has
  // ended. The returned story is dropped, because the caller only needs to know whether this
  // threw.
  QCoro::Task<TournamentStoryOut> sending =
      repository->uploadStory(clubId, tournamentId, image, audience);
  co_await std::move(sending);
}

// Gives the deletion, which returns nothing, a value to pass to the effects and the success
// callback. True is reached only when deleteStory didn't throw; a failure leaves as its exception.
QCoro::Task<bool> deleted(std::shared_ptr<TournamentsRepository> repository, QString clubId,
                          QString tournamentId) {
  QCoro::Task<> deleting = repository->deleteStory(clubId, tournamentId);
  co_await std::move(deleting);
  co_return true;
}

// Stands where the thumbnail would be while there is no story, with the same corner radius as the
// thumbnail.
QWidget *placeholder() {
  CardMetrics look;
  look.radius = story_style::thumbnailRadius;
  look.background = theme::color(theme::colors::pageBackground);
  look.padding = QMargins(0, 0, 0, 0);
  auto *box = new CardFrame(look);
  box->setObjectName(QStringLiteral("storyPlaceholder"));
  box->setFixedSize(story_style::placeholderWidth, story_style::placeholderHeight);
  auto *center = new QVBoxLayout(box);
  center->addWidget(
      new IconLabel(QStringLiteral("image"), theme::sizes::icon, theme::color(theme::colors::hint)),
      0, Qt::AlignCenter);
  return box;
}

} // namespace

StoryPromoCard::StoryPromoCard(QWidget *parent) : Screen(parent) {
  setObjectName(QStringLiteral("storyPromoCard"));
  QVBoxLayout *column = pageSectionCard(body(), QStringLiteral("campaign"),
                                        QStringLiteral("Promoción del torneo"), theme::spacing::md);
  column->addWidget(setup_parts::mutedLine(
      QStringLiteral("Subí una imagen vertical (9:16, formato historia) para mostrar este torneo "
                     "en la home de los jugadores."),
      QStringLiteral("storyHintLabel")));

  emptyView_ = new QWidget();
  emptyView_->setObjectName(QStringLiteral("storyEmptyView"));
  auto *emptyRow = new QHBoxLayout(emptyView_);
  emptyRow->setContentsMargins(0, 0, 0, 0);
  emptyRow->setSpacing(theme::spacing::lg);
  emptyRow->addWidget(placeholder(), 0, Qt::AlignTop);
  auto *emptyColumn = new QVBoxLayout();
  emptyColumn->setSpacing(theme::spacing::sm);
  emptyColumn->addWidget(setup_parts::heading(QStringLiteral("Aún no subiste una imagen"),
                                              QStringLiteral("storyEmptyTitleLabel")));
  generate_ =
      filledButton(QStringLiteral("Generar con plantilla"), QStringLiteral("generateStoryButton"));
  generate_->setIconName(QStringLiteral("auto_awesome"));
  // The empty view has no earlier story, so no audience is carried over to the new image.
  connect(generate_, &QPushButton::clicked, this, [this] { openTemplatePicker(std::nullopt); });
  uploadButton_ =
      outlinedButton(QStringLiteral("Subir imagen"), QStringLiteral("uploadStoryButton"));
  uploadButton_->setIconName(QStringLiteral("upload"));
  connect(uploadButton_, &QPushButton::clicked, this, [this] { pickAndUpload(std::nullopt); });
  emptyColumn->addWidget(generate_);
  emptyColumn->addWidget(uploadButton_);
  emptyColumn->addStretch(1);
  auto *emptyActions = new QWidget();
  emptyActions->setMaximumWidth(story_style::actionsMaxWidth);
  emptyActions->setLayout(emptyColumn);
  emptyColumn->setContentsMargins(0, 0, 0, 0);
  emptyRow->addWidget(emptyActions, 1);
  emptyRow->addStretch(0);

  storyView_ = new QWidget();
  storyView_->setObjectName(QStringLiteral("storyView"));
  QVBoxLayout *storyColumn = setup_parts::column(storyView_, theme::spacing::md);
  auto *storyRow = new QHBoxLayout();
  storyRow->setSpacing(theme::spacing::lg);
  thumbnail_ =
      new BrandImagePreview(BrandImagePreview::Shape::roundedRectangle, QStringLiteral("image"),
                            BrandPreviewMetrics{.side = story_style::thumbnailWidth,
                                                .radius = story_style::thumbnailRadius,
                                                .border = 1,
                                                .placeholderIcon = theme::sizes::icon,
                                                .brokenIcon = theme::sizes::icon,
                                                .cover = true,
                                                .height = story_style::thumbnailHeight});
  thumbnail_->setObjectName(QStringLiteral("storyThumbnail"));
  storyRow->addWidget(thumbnail_, 0, Qt::AlignTop);
  auto *actions = new QVBoxLayout();
  actions->setSpacing(theme::spacing::sm);
  replace_ = outlinedButton(QStringLiteral("Reemplazar"), QStringLiteral("replaceStoryButton"));
  replace_->setIconName(QStringLiteral("refresh"));
  // shown_ is read at the click and not when connecting, so the audience kept is that of the story
  // rendered last. The template button below does the same.
  connect(replace_, &QPushButton::clicked, this, [this] { pickAndUpload(shown_); });
  fromTemplate_ =
      outlinedButton(QStringLiteral("Plantilla"), QStringLiteral("storyTemplateButton"));
  fromTemplate_->setIconName(QStringLiteral("auto_awesome"));
  connect(fromTemplate_, &QPushButton::clicked, this, [this] { openTemplatePicker(shown_); });
  delete_ = textButton(QStringLiteral("Eliminar"), QStringLiteral("deleteStoryButton"));
  setKind(delete_, theme::ButtonKind::danger);
  delete_->setIconName(QStringLiteral("delete"));
  connect(delete_, &QPushButton::clicked, this, [this] { remove(); });
  actions->addWidget(replace_);
  actions->addWidget(fromTemplate_);
  actions->addWidget(delete_);
  actions->addStretch(1);
  auto *actionsBox = new QWidget();
  actionsBox->setMaximumWidth(story_style::actionsMaxWidth);
  actionsBox->setLayout(actions);
  actions->setContentsMargins(0, 0, 0, 0);
  storyRow->addWidget(actionsBox, 1);
  storyRow->addStretch(0);
  storyColumn->addLayout(storyRow);
  auto *divider = new QFrame();
  divider->setFrameShape(QFrame::HLine);
  divider->setObjectName(QStringLiteral("storyDivider"));
  storyColumn->addWidget(divider);
  // The section only reports a choice; sending it and clearing the dragged range afterwards are
  // this card's work.
  audience_ = new StoryAudienceSection(
      [this](const StoryOptionsInput &options) { updateAudience(options); });
  storyColumn->addWidget(audience_);

  // Both views in one column, one of them hidden: the card is as tall as what it shows.
  views_ = new QWidget();
  views_->setObjectName(QStringLiteral("storyViews"));
  QVBoxLayout *views = setup_parts::column(views_, 0);
  views->addWidget(emptyView_);
  views->addWidget(storyView_);
  // The empty view is the one in place until the first story arrives, which agrees with what
  // shownView() reports.
  storyView_->hide();
  AsyncContentFaces faces;
  faces.loading.objectName = QStringLiteral("storyLoading");
  faces.failure = {QStringLiteral("error_outline"), QStringLiteral("Error"), QString(),
                   QStringLiteral("storyLoadError")};
  faces.retryObjectName = QStringLiteral("storyRetryButton");
  content_ = new AsyncContent(views_, AsyncContent::Size::section, faces);
  content_->setObjectName(QStringLiteral("storyContent"));
  // Words the failure from the exception itself, under the same icon and object name as the fixed
  // face above.
  content_->setFailureWords([](std::exception_ptr error) {
    return AsyncContentFace{QStringLiteral("error_outline"), failureWords(error), QString(),
                            QStringLiteral("storyLoadError")};
  });
  // Looks the tournament up at the click, so a retry after setTournament() reads the story of the
  // current one. Invalidating the provider is enough, as render() watches it.
  content_->setOnRetry([this] {
    if (tournament_) {
      ref().invalidate(tournamentStoryProvider(tournament_->id));
    }
  });
  column->addWidget(content_);
}

void StoryPromoCard::setTournament(const TournamentOut &tournament) {
  // An empty optional equals no tournament, so the first call gets past this check; later calls
  // with equal data cause no render.
  if (tournament_ == tournament) {
    return;
  }
  tournament_ = tournament;
  scheduleRender();
}

// Brings the whole card in line with the flags and the provider's value. Until setTournament() has
// been called there is no id to watch, so it leaves the card as built.
void StoryPromoCard::render() {
  if (!tournament_) {
    return;
  }
  // Either flag locks all five buttons, so while one picker is open the other and the delete
  // button can't be started from the card.
  const bool busy = busy_.isBusy() || picking_.isBusy();
  for (MaterialButton *button : {generate_, uploadButton_, replace_, fromTemplate_, delete_}) {
    button->setEnabled(!busy);
  }
  // Watching, unlike the reads in the actions, ties the card to later values, so a reload after a
  // write reaches it.
  const AsyncValue<std::optional<TournamentStoryOut>> story =
      ref().watch(tournamentStoryProvider(tournament_->id));
  content_->render(story, [this](const std::optional<TournamentStoryOut> &shown) {
    // Stored before the views change and also when empty, so a deleted story's audience isn't
    // handed to the next upload.
    shown_ = shown;
    if (shown) {
      showStory(*shown);
    } else {
      showView(emptyView_);
    }
  });
}

void StoryPromoCard::showView(QWidget *view) {
  // Both are set from the same pointer, so showing one view always hides the other.
  emptyView_->setVisible(view == emptyView_);
  storyView_->setVisible(view == storyView_);
}

void StoryPromoCard::showStory(const TournamentStoryOut &story) {
  showView(storyView_);
  thumbnail_->update(std::nullopt, story.imageUrl);
  // tournament_ has a value here, because render() returns early without one and is the only
  // caller's path. The section needs it for the tournament's own categories and gender beside the
  // story's.
  audience_->update(story, *tournament_, busy_.isBusy());
}

// Sends one audience choice from the section. Without a selected club or a tournament it does
// nothing, since the request needs both ids.
void StoryPromoCard::updateAudience(const StoryOptionsInput &options) {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId || !tournament_) {
    return;
  }
  const auto repository = ref().read(tournamentsRepositoryProvider);
  // The action may outlast the card, so the reload holds the container weakly instead of going
  // through ref().
  const WeakContainer container(ref().container());
  // Copied now, so the request and the reload stay with the same tournament even if
  // setTournament() brings another one meanwhile.
  const QString id = tournament_->id;
  runLastingAction(
      this, busy_,
      [repository, clubId = *clubId, id, options] {
        return repository->updateStoryOptions(clubId, id, options);
      },
      reloadEffects<TournamentStoryOut>(container, tournamentStoryProvider(id)),
      [this](const TournamentStoryOut &) {
        // The drag is over whether the write worked or failed: here the range the service reports
        // takes its place, and in the failure callback the slider goes back to the stored one.
        audience_->clearDraggedRange();
        scheduleRender();
      },
      [this](const ActionFailure &failure) {
        audience_->clearDraggedRange();
        showSnackBar(this, failure.message);
        scheduleRender();
      });
  // Runs right after the start, so the card is drawn with the action under way; the callbacks
  // schedule the render that ends that state.
  scheduleRender();
}

// First half of an upload by hand: the file dialog runs under picking_, then upload() sends the
// photo under busy_.
void StoryPromoCard::pickAndUpload(const std::optional<TournamentStoryOut> &existing) {
  // Checked before the dialog opens, so nobody picks a photo that can't be sent. upload() checks
  // the ids again, because the selected club may change while the dialog is open.
  if (!ref().read(selectedClubIdProvider) || !tournament_ || busy_.isBusy()) {
    return;
  }
  runAction(
      this, picking_,
      [] { return pickFittedImage(storyPhotoMaxWidth, storyPhotoMaxHeight, storyPhotoQuality); },
      [this, existing](const std::optional<QByteArray> &picked) {
        scheduleRender();
        // No photo means nothing is sent; the render scheduled above is then all that is needed to
        // enable the buttons again.
        if (picked) {
          upload(*picked, existing);
        }
      },
      [this](const ActionFailure &failure) {
        showSnackBar(this, failure.message);
        scheduleRender();
      });
  scheduleRender();
}

// Second half: sends the picked bytes together with the audience of the story being replaced, or
// the default audience when existing is empty.
void StoryPromoCard::upload(const QByteArray &image,
                            const std::optional<TournamentStoryOut> &existing) {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId || !tournament_) {
    return;
  }
  const auto repository = ref().read(tournamentsRepositoryProvider);
  const WeakContainer container(ref().container());
  // Worked out before the request starts, so a later change of shown_ doesn't alter what is sent.
  const StoryAudienceInput audience = keptAudience(existing);
  const QString id = tournament_->id;
  runLastingAction(
      this, busy_,
      [repository, clubId = *clubId, id, image, audience] {
        return repository->uploadStory(clubId, id, image, audience);
      },
      // The story shows what was uploaded also when the page was left before the answer, and
      // one whose answer was lost is read again before "Subir imagen" is offered again.
      reloadEffects<TournamentStoryOut>(container, tournamentStoryProvider(id)),
      [this](const TournamentStoryOut &) {
        showSnackBar(this, QStringLiteral("Imagen de promoción actualizada"));
        scheduleRender();
      },
      [this](const ActionFailure &failure) {
        // A story is one per tournament: an upload sent again replaces it, it doubles nothing,
        // and the story was read again all the same.
        showSnackBar(this, uploadFailureText(failure));
        scheduleRender();
      });
  // Takes over from the render scheduled after picking: the buttons now stay disabled because of
  // busy_.
  scheduleRender();
}

// Opens the template page and hands it a function that publishes the finished image. The card
// doesn't upload here itself; it learns from the page's answer whether anything was published.
void StoryPromoCard::openTemplatePicker(const std::optional<TournamentStoryOut> &existing) {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId || !tournament_ || busy_.isBusy()) {
    return;
  }
  const auto repository = ref().read(tournamentsRepositoryProvider);
  const StoryAudienceInput audience = keptAudience(existing);
  const QString id = tournament_->id;
  // The page reports a failed publication itself and stays open for another try.
  const StoryPublish publish = [repository, clubId = *clubId, id, audience](QByteArray png) {
    return published(repository, clubId, id, std::move(png), audience);
  };
  // Runs under picking_ and not busy_, so isBusy() stays false while the page is open, though the
  // card's buttons are disabled.
  askThen(
      this, picking_,
      [tournament = *tournament_, publish](QWidget *anchor) {
        return openStoryTemplatePicker(anchor, tournament, publish);
      },
      [this](bool published) {
        // False means the page closed without publishing, so there is no message, only the render
        // that frees the buttons.
        if (published) {
          showSnackBar(this, QStringLiteral("Promoción publicada"));
        }
        scheduleRender();
      },
      [this](const ActionFailure &failure) {
        showSnackBar(this, failure.message);
        scheduleRender();
      });
  scheduleRender();
}

// Deletes the story after a confirmation. The ids are read before the question is asked, so the
// deletion concerns the tournament the person was looking at when they pressed the button.
void StoryPromoCard::remove() {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId || !tournament_) {
    return;
  }
  const auto repository = ref().read(tournamentsRepositoryProvider);
  const WeakContainer container(ref().container());
  const QString id = tournament_->id;
  // Question and deletion share busy_, unlike an upload by hand, where picking and sending have a
  // flag each.
  askThenAct(
      this, busy_,
      [](QWidget *anchor) {
        return confirmDestructive(anchor, QStringLiteral("Eliminar promoción"),
                                  QStringLiteral("¿Querés eliminar la imagen de promoción del "
                                                 "torneo?"),
                                  QStringLiteral("Eliminar"));
      },
      [repository, clubId = *clubId, id] { return deleted(repository, clubId, id); },
      reloadEffects<bool>(container, tournamentStoryProvider(id)),
      [this](bool) {
        // Only the message is given here; the switch to the empty view comes when the reloaded
        // provider holds no story and render() runs again.
        showSnackBar(this, QStringLiteral("Promoción eliminada"));
        scheduleRender();
      },
      [this](const ActionFailure &failure) {
        showSnackBar(this, failure.message);
        scheduleRender();
      });
  scheduleRender();
}
