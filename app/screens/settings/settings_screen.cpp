#include "screens/settings/settings_screen.h"

#include "core/router/router.h"
#include "core/state/weak_container.h"
#include "core/ui/ask_then_act.h"
#include "providers/auth_controller.h"
#include "providers/club_providers.h"
#include "providers/selected_club_provider.h"
#include "repositories/clubs_repository.h"
#include "screens/auth/auth_routes.h"
#include "screens/common/main_menu_button.h"
#include "screens/common/sign_out.h"
#include "screens/fiscal/fiscal_routes.h"
#include "screens/settings/club_administrator.h"
#include "screens/settings/danger_zone_card.h"
#include "screens/settings/delete_account_dialog.h"
#include "screens/settings/deletion_facts.h"
#include "screens/settings/management_section.h"
#include "screens/settings/settings_routes.h"
#include "screens/settings/visibility_card.h"
#include "widgets/app_bar.h"
#include "widgets/async_content.h"
#include "widgets/page.h"
#include "widgets/page_header.h"
#include "widgets/screen_size.h"
#include "widgets/snack_bar.h"

#include <QDebug>
#include <QPointer>
#include <QVBoxLayout>

#include <exception>

namespace {

AsyncContentFaces visibilityFaces() {
  AsyncContentFaces faces;
  faces.loading.objectName = QStringLiteral("visibilityLoading");
  faces.empty = {QStringLiteral("storefront"), QStringLiteral("Ningún club elegido"), QString(),
                 QStringLiteral("visibilityEmpty")};
  faces.failure.title = QStringLiteral("No se pudo cargar la visibilidad del club");
  faces.failure.objectName = QStringLiteral("visibilityLoadError");
  return faces;
}

// The deletion and the way out after it: once the service deleted the club the session has
// nothing left to show, so this goes on to the sign-in page even when the hub is gone.
QCoro::Task<> deleteThenLeave(std::shared_ptr<ClubsRepository> repository, QString clubId,
                              WeakContainer container, QPointer<Router> router,
                              QPointer<QWidget> window) {
  QCoro::Task<> deleting = repository->deleteClub(clubId);
  co_await std::move(deleting);
  try {
    QCoro::Task<> leaving = signOutOf(container);
    co_await std::move(leaving);
  } catch (const std::exception &failure) {
    // The club is gone whatever the sign-out did: the person still goes to the sign-in page.
    qWarning().noquote() << "[Settings] la sesión no terminó del todo:" << failure.what();
  }
  if (router) {
    router->go(routes::login());
  }
  if (window) {
    showSnackBar(window, QStringLiteral("Tu cuenta fue eliminada"));
  }
}

} // namespace

SettingsScreen::SettingsScreen(QWidget *parent) : Screen(parent) {
  setObjectName(QStringLiteral("settingsScreen"));
  page_ = new Page(this, body(), ref(),
                   PageSpec{.kind = PageKind::values,
                            .name = QStringLiteral("settings"),
                            .title = QStringLiteral("Configuración"),
                            .maxWidth = std::nullopt,
                            .watches = watching(clubDetailProvider)});
  page_->header()->setSubtitle(
      QStringLiteral("Administrá los datos del club, políticas y recursos"));
  // The hub is one of the side navigation's pages: on compact windows its bar opens the menu.
  page_->appBar()->addFirst(new MainMenuButton());
  page_->appBar()->addAction(QStringLiteral("logout"), QStringLiteral("Cerrar sesión"),
                             QStringLiteral("logoutButton"), [this] { logout(); });

  QVBoxLayout *column = page_->column();
  visibility_ = new VisibilityCard([this](bool visible) { setVisibility(visible); });
  visibilityContent_ =
      new AsyncContent(visibility_, AsyncContent::Size::section, visibilityFaces());
  visibilityContent_->setObjectName(QStringLiteral("visibilityContent"));
  visibilityContent_->setOnRetry([this] { page_->reload(); });
  column->addWidget(visibilityContent_);
  management_ = new ManagementSection([this](const QString &route) { open(route); });
  column->addWidget(management_);
  danger_ = new DangerZoneCard([this] { deleteAccount(); });
  danger_->hide();
  column->addWidget(danger_);
  column->addStretch(1);
  // The tiles and the sign-out need no data: the hub is there, laid out, as soon as it is shown.
  page_->showSections(true);
  // The tiles change shape with the header and the bar, not a render later.
  const auto fitWidth = [this] {
    management_->setGrid(isWideOrAbove(screenSizeOf(page_->windowWidth())));
  };
  fitWidth();
  connect(page_, &Page::windowWidthChanged, this, fitWidth);
}

AppBar *SettingsScreen::appBar() const {
  return page_->appBar();
}

PageHeader *SettingsScreen::header() const {
  return page_->header();
}

void SettingsScreen::render() {
  const AsyncValue<std::optional<ClubOut>> club = ref().watch(clubDetailProvider);
  const std::optional<QString> clubId = ref().watch(selectedClubIdProvider);
  const AsyncValue<AuthState> session = ref().watch(authControllerProvider);
  const bool verified = ref().watch(isVerifiedClubProvider);
  // The visibility card shows the club's own faces; the rest of the hub is there at once.
  page_->showSections(!club.hasValue() || club.isRefreshing());
  fill_.apply(club, [this](const std::optional<ClubOut> &record) {
    if (record) {
      visible_ = record->isVisible;
    }
  });
  visibilityContent_->render(
      club,
      [&](const std::optional<ClubOut> &) {
        visibility_->update(visible_, verified, changingVisibility_.isBusy());
      },
      [](const std::optional<ClubOut> &record) { return !record; });
  // A club that arrived empty first (no club yet) fills the switch when one is chosen.
  if (const auto *record = club.valueOrNull(); record && !*record) {
    fill_.reset();
  }

  danger_->setVisible(isClubAdministrator(session, clubId));
  danger_->update(checkingDeletion_.isBusy(), deleting_.isBusy());
}

bool SettingsScreen::writing() const {
  return changingVisibility_.isBusy() || checkingDeletion_.isBusy() || askingDeletion_.isBusy() ||
         deleting_.isBusy();
}

void SettingsScreen::setVisibility(bool visible) {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId || writing()) {
    // The switch goes back to what the club shows.
    scheduleRender();
    return;
  }
  const std::shared_ptr<ClubsRepository> repository = ref().read(clubsRepositoryProvider);
  const WeakContainer container(ref().container());
  runLastingAction(
      this, changingVisibility_,
      [repository, id = *clubId, visible] { return repository->setVisibility(id, visible); },
      reloadEffects<ClubOut>(container, clubDetailProvider),
      [this](const ClubOut &club) {
        visible_ = club.isVisible;
        showSnackBar(this, club.isVisible
                               ? QStringLiteral("Club visible: ya aparece para los jugadores")
                               : QStringLiteral("Club oculto: no aparece para los jugadores"));
        scheduleRender();
      },
      [this](const ActionFailure &failure) {
        showSnackBar(this, failure.message);
        scheduleRender();
      });
  scheduleRender();
}

void SettingsScreen::logout() {
  const WeakContainer container(ref().container());
  const auto toLogin = [this] { Router::of(this).go(routes::login()); };
  // A sign-out that failed half-way still leaves the session empty: on to sign-in either way.
  runAction(
      this, signingOut_, [container] { return signOutOf(container); }, toLogin,
      [toLogin](const ActionFailure &) { toLogin(); });
}

void SettingsScreen::deleteAccount() {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId || writing()) {
    return;
  }
  const std::shared_ptr<ClubsRepository> repository = ref().read(clubsRepositoryProvider);
  const std::optional<ClubOut> known = loadedClub(ref().read(clubDetailProvider));
  runAction(
      this, checkingDeletion_,
      [repository, id = *clubId, known] { return readDeletionFacts(repository, id, known); },
      [this, id = *clubId](const DeletionFacts &facts) {
        scheduleRender();
        if (!facts.club) {
          showSnackBar(this, QStringLiteral("No pudimos cargar los datos del club. Revisá tu "
                                            "conexión e intentá de nuevo."));
          return;
        }
        askToDelete(id, facts);
      },
      [this](const ActionFailure &failure) {
        showSnackBar(this, failure.message);
        scheduleRender();
      });
  scheduleRender();
}

void SettingsScreen::open(const QString &route) {
  Router *router = &Router::of(this);
  if (route.count(u'/') <= routes::settings().count(u'/') + 1) {
    router->go(route);
    return;
  }
  // A page that lives below another one ("/settings/whatsapp/conversations") is put over the
  // hub, so that its back returns here and not to the page it lives below.
  runAction(
      this, [router, route] { return router->push(route); }, [](const QVariant &) {},
      [this](const ActionFailure &failure) { showSnackBar(this, failure.message); });
}

void SettingsScreen::askToDelete(const QString &clubId, const DeletionFacts &facts) {
  askThen(
      this, askingDeletion_,
      [name = facts.club->name, documents = facts.authorizedDocuments](QWidget *anchor) {
        return askToDeleteAccount(anchor, name, documents);
      },
      [this, clubId](const std::optional<DeleteAccountChoice> &choice) {
        scheduleRender();
        if (choice == DeleteAccountChoice::exportFirst) {
          // Nobody waits for the documents page to close: the hub is there below it.
          QCoro::Task<QVariant> shown = Router::of(this).push(routes::fiscalDocuments());
          Q_UNUSED(shown);
        } else if (choice == DeleteAccountChoice::confirmed) {
          deleteClub(clubId);
        }
      },
      [this](const ActionFailure &failure) {
        showSnackBar(this, failure.message);
        scheduleRender();
      });
  scheduleRender();
}

void SettingsScreen::deleteClub(const QString &clubId) {
  const std::shared_ptr<ClubsRepository> repository = ref().read(clubsRepositoryProvider);
  const WeakContainer container(ref().container());
  const QPointer<Router> router(&Router::of(this));
  const QPointer<QWidget> bar(window());
  runAction(
      this, deleting_,
      [repository, clubId, container, router, bar] {
        return deleteThenLeave(repository, clubId, container, router, bar);
      },
      // The way on is the work's own: the hub is left with the session.
      [] {},
      [this](const ActionFailure &failure) {
        showSnackBar(this, QStringLiteral("No se pudo eliminar la cuenta: ") + failure.message);
        scheduleRender();
      });
  scheduleRender();
}
