/*
 * Shows a tournament's registrations in two foldable groups of tiles, with a count, a summary of
 * the group windows and a button to register a player. update stores the tournament and schedules
 * a render, and render derives everything from that tournament and the registrations provider. A
 * cancellation therefore moves no tile itself: it has the provider reload, and the next render
 * sorts the registration into its group. pageBusy_ comes from the owner and holds back both
 * cancelling and registering, while busyChanged_ tells the owner to look at it again.
 */
#include "screens/tournaments/registrations/registrations_section.h"

#include "core/state/weak_container.h"
#include "core/theme/app_theme.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/ask_then_act.h"
#include "providers/match_providers.h"
#include "providers/selected_club_provider.h"
#include "providers/tournament_providers.h"
#include "screens/tournaments/detail/collapsible_group.h"
#include "screens/tournaments/detail/page_section_card.h"
#include "screens/tournaments/detail/tournament_status.h"
#include "screens/tournaments/registrations/admin_register_sheet.h"
#include "screens/tournaments/registrations/registration_rules.h"
#include "screens/tournaments/registrations/windows_summary.h"
#include "widgets/async_content.h"
#include "widgets/confirm_destructive.h"
#include "widgets/material_button.h"
#include "widgets/snack_bar.h"
#include "widgets/tap_scale.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

AsyncContentFaces registrationsFaces() {
  AsyncContentFaces faces;
  faces.loading.objectName = QStringLiteral("registrationsLoading");
  faces.empty = {QStringLiteral("group"), QStringLiteral("Sin inscripciones aún"), QString(),
                 QStringLiteral("registrationsEmpty")};
  faces.failure = {QStringLiteral("cloud_off"),
                   QStringLiteral("No se pudieron cargar las inscripciones"), QString(),
                   QStringLiteral("registrationsLoadError")};
  faces.retryObjectName = QStringLiteral("registrationsRetryButton");
  return faces;
}

// A tile list does not exist until its group is first needed; until then the answer is an empty
// list.
template <class Tiles> QList<RegistrationTile *> orderedTiles(const std::optional<Tiles> &tiles) {
  return tiles ? tiles->ordered() : QList<RegistrationTile *>();
}

} // namespace

RegistrationsSection::RegistrationsSection(ActionBusy &pageBusy, std::function<void()> busyChanged,
                                           QWidget *parent)
    : Screen(parent), pageBusy_(pageBusy), busyChanged_(std::move(busyChanged)),
      count_(new QLabel()), summary_(new WindowsSummary()),
      register_(filledButton(QStringLiteral("Inscribir jugador"),
                             QStringLiteral("registerPlayerButton"))) {
  setObjectName(QStringLiteral("registrationsSection"));
  count_->setObjectName(QStringLiteral("registrationsCountLabel"));
  setTextStyle(count_, theme::TextStyle::titleLarge);
  setStyleRole(count_, theme::StyleRole::doneCount);
  QVBoxLayout *card = pageSectionCard(body(), QStringLiteral("how_to_reg"),
                                      QStringLiteral("Inscripciones"), theme::spacing::sm, count_);

  auto *shown = new QWidget();
  column_ = new QVBoxLayout(shown);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(theme::spacing::sm);
  // The summary holds position 0 of the column even while hidden, which is why render inserts
  // "Activas" at 1.
  column_->addWidget(summary_);
  content_ = new AsyncContent(shown, AsyncContent::Size::section, registrationsFaces());
  content_->setObjectName(QStringLiteral("registrationsContent"));
  content_->setOnRetry([this] {
    // Before the first update there is no tournament whose list could be loaded again.
    if (tournament_) {
      ref().invalidate(tournamentRegistrationsProvider(tournament_->id));
    }
  });
  card->addWidget(content_);

  register_->setIconName(QStringLiteral("person_add"));
  register_->setAccessibleName(register_->text());
  connect(register_, &QPushButton::clicked, this, [this] { openAdminRegisterSheet(); });
  registerRow_ = new TapScale(register_);
  card->addWidget(registerRow_);
}

QList<RegistrationTile *> RegistrationsSection::activeTiles() const {
  return orderedTiles(activeTiles_);
}

QList<RegistrationTile *> RegistrationsSection::cancelledTiles() const {
  return orderedTiles(cancelledTiles_);
}

void RegistrationsSection::update(const TournamentOut &tournament) {
  // Kept as the section's own copy: render, the retry and both button handlers read it later, and
  // do nothing while it is unset.
  tournament_ = tournament;
  scheduleRender();
}

// Builds the group and its tile list on first use and returns the existing group afterwards.
// title, expanded and position therefore matter only on the first call: a group opened with 8
// registrations does not fold when a ninth arrives, and one the staff folded stays folded.
CollapsibleGroup *RegistrationsSection::group(CollapsibleGroup *&group, std::optional<Tiles> &tiles,
                                              const QString &title, bool expanded, int position) {
  if (group) {
    return group;
  }
  group = new CollapsibleGroup(title, expanded);
  column_->insertWidget(position, group);
  // Tiles are matched to items by registration id, and the last function refreshes a tile that
  // already exists. group refers to the section's member and is assigned above, so the capture
  // copies the pointer to the new group and not a null one.
  tiles.emplace(
      group->rowsLayout(), [](const RegistrationTileItem &item) { return item.id; },
      [this, group](const RegistrationTileItem &item) {
        return new RegistrationTile(
            item, [this](const QString &id) { confirmCancel(id); }, group);
      },
      [](RegistrationTile *tile, const RegistrationTileItem &item) { tile->update(item); });
  return group;
}

void RegistrationsSection::render() {
  if (!tournament_) {
    return;
  }
  const TournamentOut &tournament = *tournament_;
  // Read once and copied into each item below, so a change of the busy state reaches the tiles
  // only with another render.
  const bool busy = pageBusy_.isBusy();
  register_->setEnabled(!busy);
  // A closed tournament takes no more registrations from here, but its list stays in view.
  registerRow_->setVisible(!isTournamentClosed(tournament.status));

  const AsyncValue<QList<TournamentRegistrationOut>> registrations =
      ref().watch(tournamentRegistrationsProvider(tournament.id));
  const QList<TournamentRegistrationOut> *list = registrations.valueOrNull();
  // Hidden while there is no list, so that an unknown count does not read as zero.
  count_->setVisible(list != nullptr);
  if (list) {
    count_->setText(QString::number(activeRegistrationCount(*list)));
  }
  content_->render(
      registrations,
      [&](const QList<TournamentRegistrationOut> &all) {
        const QList<GroupWindow> windows = GroupWindow::listFromSettings(tournament.settings);
        // registrationWindowsLine looks windows up by id, while the summary needs them in their
        // listed order, hence both forms.
        QHash<QString, GroupWindow> windowsById;
        for (const GroupWindow &window : windows) {
          windowsById.insert(window.id, window);
        }
        const bool americano = tournament.kind == u"americano";
        QList<RegistrationTileItem> active;
        QList<RegistrationTileItem> cancelled;
        // The index runs over the whole list, before it is split, so a registration keeps its
        // colour when it changes group: the third one takes index 2 among the active and among the
        // cancelled.
        for (qsizetype index = 0; index < all.size(); ++index) {
          const TournamentRegistrationOut &registration = all.at(index);
          const RegistrationStatusLook look =
              registrationStatusLook(registration.status, americano);
          RegistrationTileItem item{
              .id = registration.id,
              .label = registrationLabel(registration, tournament.kind),
              .color = registrationColor(index),
              .status = registration.status,
              .americano = americano,
              .cancellable = look.cancellable,
              .windowsLine = windows.isEmpty() ? QString()
                                               : registrationWindowsLine(registration, windowsById),
              .busy = busy};
          (look.active ? active : cancelled).append(item);
        }
        summary_->setVisible(!windows.isEmpty());
        if (!windows.isEmpty()) {
          summary_->update(windows, all);
        }
        // Two steps: the group is built only when it has something to show, but once it exists it
        // is updated every time. A group that empties is thus hidden and its tiles cleared, not
        // left with old rows.
        if (!active.isEmpty()) {
          group(activeGroup_, activeTiles_, QStringLiteral("Activas"),
                activeGroupStartsOpen(active.size()), 1);
          activeGroup_->setCountLabel(QString::number(active.size()));
        }
        if (activeGroup_) {
          activeGroup_->setVisible(!active.isEmpty());
          activeTiles_->setItems(active);
        }
        // Goes to the end of the column. If it is built first, the column holds only the summary
        // and it lands at 1; "Activas", inserted at 1 later, pushes it to 2 and still comes out
        // above it.
        if (!cancelled.isEmpty()) {
          group(cancelledGroup_, cancelledTiles_, QStringLiteral("Canceladas"), false,
                column_->count());
          cancelledGroup_->setCountLabel(QString::number(cancelled.size()));
        }
        if (cancelledGroup_) {
          cancelledGroup_->setVisible(!cancelled.isEmpty());
          cancelledTiles_->setItems(cancelled);
        }
      },
      [](const QList<TournamentRegistrationOut> &all) { return all.isEmpty(); });
}

void RegistrationsSection::confirmCancel(const QString &registrationId) {
  // Tested here as well as in the tile, whose busy flag dates from the last render.
  if (!tournament_ || pageBusy_.isBusy()) {
    return;
  }
  const auto repository = ref().read(tournamentsRepositoryProvider);
  const QString clubId = ref().read(selectedClubIdProvider).value_or(QString());
  // The ids are copied before the question is asked, so the answer applies to the tournament shown
  // at that moment even if update brings another while the dialog is open.
  const QString id = tournament_->id;
  // The reload works from a weak handle and a copied id, so it needs neither this section nor
  // tournament_.
  const WeakContainer container(ref().container());
  askThenAct(
      this, pageBusy_,
      [](QWidget *anchor) {
        return confirmDestructive(
            anchor, QStringLiteral("Cancelar inscripción"),
            QStringLiteral("Vas a cancelar la inscripción de esta pareja. Si ya pagaron, "
                           "considerá las reglas de devolución de tu club."),
            QStringLiteral("Cancelar inscripción"));
      },
      [repository, clubId, id, registrationId] {
        return repository->cancelRegistration(clubId, id, registrationId);
      },
      reloadEffects<TournamentRegistrationOut>(container, tournamentRegistrationsProvider(id)),
      // The registration moving to "Canceladas" says it went through.
      [this](const TournamentRegistrationOut &) { busyChanged_(); },
      [this](const ActionFailure &failure) {
        showSnackBar(this, failure.message);
        busyChanged_();
      });
  // The owner is told here, once the action has been handed over, and again from the callback of
  // either outcome, so that it can redraw its controls for both changes.
  busyChanged_();
}

void RegistrationsSection::openAdminRegisterSheet() {
  if (!tournament_ || pageBusy_.isBusy()) {
    return;
  }
  const TournamentOut &tournament = *tournament_;
  // read takes the values as they stand, without tying a render to them. Where there is none, the
  // sheet gets no bracket or an empty list.
  const std::optional<BracketOut> bracket =
      ref().read(tournamentBracketProvider(tournament.id)).valueOr(std::optional<BracketOut>());
  const QList<TournamentRegistrationOut> registrations =
      ref()
          .read(tournamentRegistrationsProvider(tournament.id))
          .valueOr(QList<TournamentRegistrationOut>());
  // The request carries copies, and the callback below captures it by value, because the sheet is
  // still open after this function has returned.
  AdminRegisterRequest request{
      .tournaments = ref().read(tournamentsRepositoryProvider),
      .matches = ref().read(matchesRepositoryProvider),
      .container = WeakContainer(ref().container()),
      .clubId = ref().read(selectedClubIdProvider).value_or(QString()),
      .tournamentId = tournament.id,
      .context = DeskRegistrationContext{.kind = tournament.kind,
                                         .bracket = bracket,
                                         .takenNumbers = takenPairNumbers(bracket, registrations),
                                         .hasPrice = tournamentHasPrice(tournament)}};
  // The open sheet is tracked by sheetOpen_ and not by pageBusy_, so opening it needs no
  // busyChanged_.
  askThen(
      this, sheetOpen_,
      [request](QWidget *anchor) { return showAdminRegisterSheet(anchor, request); },
      [this](const std::optional<bool> &registered) {
        // The sheet already refreshed what the registration changes.
        if (registered && *registered) {
          // Only a result of true is announced; an empty one or false passes without a message.
          showSnackBar(this, QStringLiteral("Inscripción creada"));
        }
      },
      [this](const ActionFailure &failure) { showSnackBar(this, failure.message); });
}
