/*
 * Publishes and deletes a tournament's announcements and shows the posted ones. A write first
 * fixes its target with writeTarget(), then goes through runLastingAction() or askThenAct(), with
 * effects that reload the list's provider. render() watches that provider and hands its items to
 * tiles_, which matches tiles to announcements by id. A write therefore does not touch the tiles
 * itself: the list changes when the provider does.
 */
#include "screens/tournaments/sharing/announcements_manager_card.h"

#include "core/state/weak_container.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/ask_then_act.h"
#include "core/ui/keyed_list.h"
#include "core/ui/lasting_action.h"
#include "providers/selected_club_provider.h"
#include "providers/tournament_providers.h"
#include "screens/tournaments/detail/page_section_card.h"
#include "screens/tournaments/sharing/announcement_tile.h"
#include "widgets/async_content.h"
#include "widgets/confirm_destructive.h"
#include "widgets/material_button.h"
#include "widgets/multi_line_field.h"
#include "widgets/snack_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// For a failure that leaves open whether the write went through: it sends the person to the list
// first, since sending again blindly could post the same text twice.
const QString announcementMayHaveBeenTaken =
    QStringLiteral("Puede que el anuncio se haya publicado: revisá la lista antes de volver a "
                   "enviarlo.");

AsyncContentFaces listFaces() {
  AsyncContentFaces faces;
  faces.loading.objectName = QStringLiteral("announcementsLoading");
  faces.empty = {QStringLiteral("campaign"), QStringLiteral("Todavía no publicaste anuncios."),
                 QString(), QStringLiteral("noAnnouncements")};
  faces.failure = {QStringLiteral("cloud_off"),
                   QStringLiteral("No se pudieron cargar los anuncios"), QString(),
                   QStringLiteral("announcementsLoadError")};
  faces.retryObjectName = QStringLiteral("announcementsRetryButton");
  return faces;
}

// The delete as a request that ends with true, so that its effects can follow it.
QCoro::Task<bool> deleted(std::shared_ptr<TournamentsRepository> repository, QString clubId,
                          QString tournamentId, QString announcementId) {
  // The arguments are taken by value because the coroutine waits: its frame keeps the strings and
  // the repository alive until the request ends. An exception from the request leaves through
  // co_await, so true is returned only when there was none.
  QCoro::Task<> deleting = repository->deleteAnnouncement(clubId, tournamentId, announcementId);
  co_await std::move(deleting);
  co_return true;
}

} // namespace

// What a write takes before it waits: the repository, the selected club, the tournament, and
// the container its effects reach.
struct AnnouncementWrite {
  // A shared pointer, so the repository lives at least as long as a write that uses it.
  std::shared_ptr<TournamentsRepository> repository;
  QString clubId;
  QString tournamentId;
  WeakContainer container;
};

AnnouncementsManagerCard::AnnouncementsManagerCard(QString tournamentId, QWidget *parent)
    : Screen(parent), tournamentId_(std::move(tournamentId)),
      field_(new MultiLineField(
          QStringLiteral("Escribí un anuncio para los inscriptos…"),
          MultiLineFieldMetrics{.firstLines = 2, .mostLines = 5, .maxLength = maxLength})),
      publishButton_(filledButton(QStringLiteral("Publicar"), QStringLiteral("publishButton"))) {
  setObjectName(QStringLiteral("announcementsManagerCard"));
  QVBoxLayout *column = pageSectionCard(body(), QStringLiteral("campaign"),
                                        QStringLiteral("Anuncios"), theme::spacing::md);
  auto *explanation = new QLabel(
      QStringLiteral("Lo que publiques les llega a los inscriptos como notificación. No es un "
                     "chat: no pueden responder."));
  explanation->setObjectName(QStringLiteral("announcementsExplanationLabel"));
  explanation->setWordWrap(true);
  setTextStyle(explanation, theme::TextStyle::bodySmall);
  setMuted(explanation);
  column->addWidget(explanation);

  field_->setObjectName(QStringLiteral("announcementTextField"));
  field_->setAccessibleName(QStringLiteral("Anuncio para los inscriptos"));
  column->addWidget(field_);
  publishButton_->setIconName(QStringLiteral("send"));
  connect(publishButton_, &QPushButton::clicked, this, [this] { publish(); });
  auto *actions = new QHBoxLayout();
  actions->addStretch(1);
  actions->addWidget(publishButton_);
  column->addLayout(actions);

  auto *list = new QWidget();
  auto *rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(theme::spacing::sm);
  // Three functions drive the list: the id that identifies an item, how to make its tile, and how
  // to refresh a tile that already exists.
  tiles_ = std::make_unique<KeyedList<TournamentAnnouncement, AnnouncementTile, QString>>(
      rows, [](const TournamentAnnouncement &announcement) { return announcement.id; },
      [this](const TournamentAnnouncement &announcement) {
        auto *tile = new AnnouncementTile();
        tile->setAnnouncement(announcement);
        // Connected once, when the tile is made. The refresh below only sets the record;
        // connecting there as well would ask several times for one click.
        connect(tile, &AnnouncementTile::deleteRequested, this,
                [this](const TournamentAnnouncement &asked) { deleteAnnouncement(asked); });
        return tile;
      },
      [](AnnouncementTile *tile, const TournamentAnnouncement &announcement) {
        tile->setAnnouncement(announcement);
      });
  content_ = new AsyncContent(list, AsyncContent::Size::section, listFaces());
  content_->setObjectName(QStringLiteral("announcementsContent"));
  // Invalidating the provider makes it load again, and render() picks up the result because it
  // watches it.
  content_->setOnRetry(
      [this] { ref().invalidate(tournamentAnnouncementsProvider(tournamentId_)); });
  column->addWidget(content_);
}

// Defined here because the header only forward-declares KeyedList, and the unique_ptr needs the
// complete type to delete it.
AnnouncementsManagerCard::~AnnouncementsManagerCard() = default;

QList<AnnouncementTile *> AnnouncementsManagerCard::tiles() const {
  return tiles_->ordered();
}

void AnnouncementsManagerCard::render() {
  publishButton_->setBusy(publishing_.isBusy());
  publishButton_->setEnabled(!publishing_.isBusy());
  // watch() ties the card to the provider, so a reload renders the list again. The first function
  // fills the tiles, the second decides whether to show the empty face.
  content_->render(
      ref().watch(tournamentAnnouncementsProvider(tournamentId_)),
      [this](const QList<TournamentAnnouncement> &posted) { tiles_->setItems(posted); },
      [](const QList<TournamentAnnouncement> &posted) { return posted.isEmpty(); });
}

std::optional<AnnouncementWrite> AnnouncementsManagerCard::writeTarget() {
  // Read at the moment of the write and not watched, since nothing in render() depends on the
  // club.
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId) {
    return std::nullopt;
  }
  return AnnouncementWrite{.repository = ref().read(tournamentsRepositoryProvider),
                           .clubId = *clubId,
                           .tournamentId = tournamentId_,
                           .container = WeakContainer(ref().container())};
}

void AnnouncementsManagerCard::publish() {
  // Text made of spaces alone counts as empty. The trimmed text is what is sent and what the
  // outcomes below compare with.
  const QString text = field_->text().trimmed();
  if (text.isEmpty()) {
    return;
  }
  const std::optional<AnnouncementWrite> write = writeTarget();
  if (!write) {
    return;
  }
  runLastingAction(
      this, publishing_,
      [write = *write, text] {
        // The request works on copies and not on the card's members, so neither typing in the
        // field nor selecting another club changes a write under way.
        return write.repository->createAnnouncement(write.clubId, write.tournamentId, text);
      },
      reloadEffects<TournamentAnnouncement>(write->container,
                                            tournamentAnnouncementsProvider(write->tournamentId)),
      [this, text](const TournamentAnnouncement &) {
        // The field stays editable while it sends: what was typed since is kept.
        if (field_->text().trimmed() == text) {
          field_->edit()->clear();
        }
        field_->edit()->clearFocus();
        showSnackBar(this, QStringLiteral("Anuncio publicado. Avisamos a los inscriptos."));
        scheduleRender();
      },
      // What was typed stays in the field, to be sent again; unless the list, read again after
      // an answer that was lost, shows it posted.
      [this, text](const ActionFailure &failure) {
        if (failure.mayHaveBeenTaken && field_->text().trimmed() == text) {
          const QList<TournamentAnnouncement> posted =
              ref()
                  .read(tournamentAnnouncementsProvider(tournamentId_))
                  .valueOr(QList<TournamentAnnouncement>());
          if (std::any_of(
                  posted.begin(), posted.end(),
                  [&text](const TournamentAnnouncement &shown) { return shown.body == text; })) {
            field_->edit()->clear();
          }
        }
        showSnackBar(this, writeFailureText(failure, announcementMayHaveBeenTaken));
        scheduleRender();
      });
  // Shows the button as busy now that the action has started; both outcomes above schedule another
  // render to release it.
  scheduleRender();
}

void AnnouncementsManagerCard::deleteAnnouncement(const TournamentAnnouncement &announcement) {
  // Fixed before the question is asked, so selecting another club while the dialog is open does
  // not redirect the delete.
  const std::optional<AnnouncementWrite> write = writeTarget();
  if (!write) {
    return;
  }
  askThenAct(
      this, deleting_[announcement.id],
      [](QWidget *anchor) {
        return confirmDestructive(
            anchor, QStringLiteral("¿Borrar anuncio?"),
            QStringLiteral("Se quita del torneo. La notificación que ya recibieron los "
                           "inscriptos no se borra."),
            QStringLiteral("Borrar"));
      },
      [write = *write, announcementId = announcement.id] {
        // The id was copied because `announcement` refers to the tile's own record, which may have
        // changed or gone by the time the person answers.
        return deleted(write.repository, write.clubId, write.tournamentId, announcementId);
      },
      reloadEffects<bool>(write->container, tournamentAnnouncementsProvider(write->tournamentId)),
      // The list fetched again without it says it went.
      [](bool) {},
      [this](const ActionFailure &failure) {
        showSnackBar(this, writeFailureText(failure, announcementMayHaveBeenTaken));
      });
}
