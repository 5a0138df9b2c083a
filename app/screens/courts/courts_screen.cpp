#include "screens/courts/courts_screen.h"

#include "core/router/router.h"
#include "providers/court_providers.h"
#include "screens/courts/court_card.h"
#include "screens/courts/courts_grid.h"
#include "screens/courts/courts_routes.h"
#include "screens/settings/settings_routes.h"
#include "widgets/app_bar.h"
#include "widgets/async_content.h"
#include "widgets/empty_state_card.h"
#include "widgets/floating_action_button.h"
#include "widgets/material_button.h"
#include "widgets/page_header.h"
#include "widgets/refresh_action.h"
#include "widgets/responsive_page.h"
#include "widgets/screen_size.h"
#include "widgets/window_width_tracker.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const QString title = QStringLiteral("Canchas");

} // namespace

QString courtsCountText(int count) {
  if (count == 0) {
    return QStringLiteral("Configurá tus canchas para empezar a recibir reservas");
  }
  const QString plural = count == 1 ? QString() : QStringLiteral("s");
  return QString::number(count) + QStringLiteral(" cancha") + plural + QStringLiteral(" cargada") +
         plural;
}

CourtsScreen::CourtsScreen(QWidget *parent) : Screen(parent) {
  setObjectName(QStringLiteral("courtsScreen"));
  const auto goTo = [this](const QString &location) { Router::of(this).go(location); };

  appBar_ = new AppBar(title);
  appBar_->setObjectName(QStringLiteral("courtsAppBar"));
  appBar_->setLeading(QStringLiteral("arrow_back"), QStringLiteral("Volver"),
                      QStringLiteral("backButton"), [goTo] { goTo(routes::settings()); });

  auto *page = new QWidget();
  auto *column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::xl);
  auto *back = outlinedButton(QStringLiteral("Volver"), QStringLiteral("headerBackButton"));
  back->setIconName(QStringLiteral("arrow_back"));
  connect(back, &QPushButton::clicked, this, [goTo] { goTo(routes::settings()); });
  auto *create = filledButton(QStringLiteral("Nueva cancha"), QStringLiteral("newCourtButton"));
  create->setIconName(QStringLiteral("add"));
  connect(create, &QPushButton::clicked, this, [goTo] { goTo(routes::newCourt()); });
  header_ = new PageHeader(title, QString(), {back, create});
  header_->setObjectName(QStringLiteral("courtsHeader"));
  column->addWidget(header_);

  auto *add = filledButton(QStringLiteral("Agregar cancha"), QStringLiteral("addCourtButton"));
  add->setIconName(QStringLiteral("add"));
  connect(add, &QPushButton::clicked, this, [goTo] { goTo(routes::newCourt()); });
  emptyCard_ = new EmptyStateCard(QStringLiteral("sports_tennis"),
                                  QStringLiteral("No hay canchas configuradas"),
                                  QStringLiteral("Agregá tu primera cancha para empezar a "
                                                 "recibir reservas."),
                                  add);
  emptyCard_->setObjectName(QStringLiteral("noCourtsCard"));
  column->addWidget(emptyCard_);

  grid_ = new CourtsGrid([goTo](const CourtOut &court) { goTo(routes::courtEdit(court.id)); });
  column->addWidget(grid_);
  column->addStretch(1);

  auto *scroll = new QScrollArea();
  scroll->setObjectName(QStringLiteral("courtsScrollArea"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(new ResponsivePage(page));
  appBar_->followScroll(scroll);

  // An empty list is content here: the header and the card with its button stay on the page.
  content_ = new AsyncContent(scroll);
  content_->setOnRetry([this] { ref().invalidate(courtsListProvider); });

  auto *layout = new QVBoxLayout(body());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(appBar_);
  layout->addWidget(content_, 1);

  fab_ = new FloatingActionButton(QStringLiteral("add"), QStringLiteral("Nueva"), body());
  fab_->setObjectName(QStringLiteral("newCourtFab"));
  connect(fab_, &QPushButton::clicked, this, [goTo] { goTo(routes::newCourt()); });

  // F5 takes the place of pulling the list down; the list reloads behind what is shown.
  refresh_ = new RefreshAction(this, [this] { ref().invalidate(courtsListProvider); });
  appBar_->addAction(QStringLiteral("refresh"), QStringLiteral("Actualizar"),
                     QStringLiteral("refreshButton"), [this] {
                       if (refresh_->isEnabled()) {
                         refresh_->trigger();
                       }
                     });

  width_ = new WindowWidthTracker(this);
  connect(width_, &WindowWidthTracker::windowWidthChanged, this, [this] { scheduleRender(); });
}

void CourtsScreen::render() {
  const AsyncValue<QList<CourtOut>> courts = ref().watch(courtsListProvider);
  const int windowWidth = width_->windowWidth();
  const bool compact = isCompact(screenSizeOf(windowWidth));
  appBar_->setVisible(compact);
  fab_->setVisible(compact);
  header_->setVisible(!compact);
  refresh_->setBusy(!courts.hasValue() || courts.isRefreshing());
  content_->render(courts, [&](const QList<CourtOut> &list) {
    header_->setSubtitle(courtsCountText(int(list.size())));
    emptyCard_->setVisible(list.isEmpty());
    grid_->setVisible(!list.isEmpty());
    grid_->update(list, courtColumnsFor(windowWidth));
  });
}
