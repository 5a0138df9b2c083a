#include "screens/classes/classes_screen.h"

#include "core/router/router.h"
#include "providers/classes_providers.h"
#include "screens/classes/classes_routes.h"
#include "screens/classes/upcoming_tab.h"
#include "screens/settings/settings_routes.h"
#include "widgets/app_bar.h"
#include "widgets/empty_state_card.h"
#include "widgets/refresh_action.h"
#include "widgets/snack_bar.h"

#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

const QStringList tabTitles{QStringLiteral("Próximas"), QStringLiteral("Tipos"),
                            QStringLiteral("Horarios"), QStringLiteral("Profesores"),
                            QStringLiteral("Mensuales")};

// A tab whose list the panel does not show yet.
QWidget *notYetShown(const QString &title) {
  auto *card = new EmptyStateCard(QStringLiteral("info_outline"), title,
                                  QStringLiteral("Esta sección todavía no está disponible"));
  card->setObjectName(QStringLiteral("tabNotAvailableCard"));
  return card;
}

} // namespace

ClassesScreen::ClassesScreen(QWidget *parent) : Screen(parent) {
  setObjectName(QStringLiteral("classesScreen"));
  appBar_ = new AppBar(QStringLiteral("Clases"));
  appBar_->setObjectName(QStringLiteral("classesAppBar"));
  appBar_->setLeading(QStringLiteral("arrow_back"), QStringLiteral("Volver"),
                      QStringLiteral("backButton"),
                      [this] { Router::of(this).go(routes::settings()); });
  appBar_->addAction(QStringLiteral("people"), QStringLiteral("Alumnos"),
                     QStringLiteral("studentsButton"), [this] { open(routes::classStudents()); });

  tabs_ = new QTabBar();
  tabs_->setObjectName(QStringLiteral("classesTabBar"));
  tabs_->setAccessibleName(QStringLiteral("Secciones de clases"));
  tabs_->setUsesScrollButtons(true);
  tabs_->setExpanding(false);
  tabs_->setDrawBase(false);
  tabs_->setDocumentMode(true);
  for (const QString &title : tabTitles) {
    tabs_->addTab(title);
  }

  pages_ = new QStackedWidget();
  pages_->setObjectName(QStringLiteral("classesTabPages"));
  upcoming_ =
      new UpcomingTab([this](const QString &sessionId) { open(routes::classSession(sessionId)); },
                      [this] { ref().invalidate(upcomingClassSessionsProvider); });
  pages_->addWidget(upcoming_);
  for (qsizetype index = 1; index < tabTitles.size(); ++index) {
    pages_->addWidget(notYetShown(tabTitles.at(index)));
  }
  connect(tabs_, &QTabBar::currentChanged, pages_, &QStackedWidget::setCurrentIndex);

  // F5 takes the place of pulling the list down: it reloads the tab shown behind what it shows.
  refresh_ = new RefreshAction(this, [this] { reloadShownTab(); });
  appBar_->addAction(QStringLiteral("refresh"), QStringLiteral("Actualizar"),
                     QStringLiteral("refreshButton"), [refresh = refresh_] {
                       if (refresh->isEnabled()) {
                         refresh->trigger();
                       }
                     });

  auto *layout = new QVBoxLayout(body());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(appBar_);
  layout->addWidget(tabs_);
  layout->addWidget(pages_, 1);
}

void ClassesScreen::render() {
  const auto sessions = ref().watch(upcomingClassSessionsProvider);
  refresh_->setBusy(sessions.isRefreshing() || sessions.isLoading());
  upcoming_->update(sessions);
}

void ClassesScreen::reloadShownTab() {
  if (tabs_->currentIndex() == 0) {
    ref().invalidate(upcomingClassSessionsProvider);
  }
}

void ClassesScreen::open(const QString &location) {
  Router *router = &Router::of(this);
  runAction(
      this, opening_, [router, location] { return router->push(location); },
      [](const QVariant &) {},
      [this](const ActionFailure &failure) { showSnackBar(this, failure.message); });
}
