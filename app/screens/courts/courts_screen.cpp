/*
 * Shows the courts as cards under a header with their count, and leads to the form for a new or an
 * existing court. The constructor builds the page once, with the empty card and the grid both in
 * its column; render() then fills them from the watched list and shows one of the two. A changed
 * list or window width brings another render, and clicks leave through the router.
 */
#include "screens/courts/courts_screen.h"

#include "core/router/router.h"
#include "providers/court_providers.h"
#include "screens/courts/courts_grid.h"
#include "screens/courts/courts_routes.h"
#include "widgets/empty_state_card.h"
#include "widgets/material_button.h"
#include "widgets/page.h"
#include "widgets/page_header.h"

#include <QVBoxLayout>

// The plural ending goes on both noun and participle: 1 gives "1 cancha cargada", 3 gives "3
// canchas cargadas". Zero gets a sentence of advice instead of a count.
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
  // Copied by value into the callbacks below, since they run after this local is gone; the router
  // is looked up at each click.
  const auto goTo = [this](const QString &location) { Router::of(this).go(location); };

  // The list is as wide as the window's class allows: three cards a row on a desktop.
  page_ = new Page(this, body(), ref(),
                   PageSpec{.kind = PageKind::values,
                            .name = QStringLiteral("courts"),
                            .title = QStringLiteral("Canchas"),
                            .maxWidth = std::nullopt,
                            .action = PageButton{.label = QStringLiteral("Nueva cancha"),
                                                 .icon = QStringLiteral("add"),
                                                 .name = QStringLiteral("newCourtButton"),
                                                 .onClick = [goTo] { goTo(routes::newCourt()); }},
                            .fabLabel = QStringLiteral("Nueva"),
                            .fabName = QStringLiteral("newCourtFab"),
                            .watches = watching(courtsListProvider)});
  // The column count depends on the window width, which is no part of the courts list, so a resize
  // has to ask for a render itself.
  connect(page_, &Page::windowWidthChanged, this, [this] { scheduleRender(); });

  auto *add = filledButton(QStringLiteral("Agregar cancha"), QStringLiteral("addCourtButton"));
  add->setIconName(QStringLiteral("add"));
  connect(add, &QPushButton::clicked, this, [goTo] { goTo(routes::newCourt()); });
  // An empty list is content here: the header and the card with its button stay on the page.
  emptyCard_ = new EmptyStateCard(QStringLiteral("sports_tennis"),
                                  QStringLiteral("No hay canchas configuradas"),
                                  QStringLiteral("Agregá tu primera cancha para empezar a "
                                                 "recibir reservas."),
                                  add);
  emptyCard_->setObjectName(QStringLiteral("noCourtsCard"));
  page_->column()->addWidget(emptyCard_);

  grid_ = new CourtsGrid([goTo](const CourtOut &court) { goTo(routes::courtEdit(court.id)); });
  page_->column()->addWidget(grid_);
  page_->column()->addStretch(1);
}

void CourtsScreen::render() {
  const AsyncValue<QList<CourtOut>> courts = ref().watch(courtsListProvider);
  const int windowWidth = page_->windowWidth();
  page_->render(courts, [&](const QList<CourtOut> &list) {
    page_->header()->setSubtitle(courtsCountText(int(list.size())));
    emptyCard_->setVisible(list.isEmpty());
    grid_->setVisible(!list.isEmpty());
    // Updated even while hidden, so that an empty list also clears the grid's cards and lookup.
    grid_->update(list, courtColumnsFor(windowWidth));
  });
}
