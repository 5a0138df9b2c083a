/*
 * Shows the club's event halls as cards and leads to the form and the bookings. The constructor
 * builds the page, the empty card and the keyed list once; each render() watches the halls, pairs
 * each with the look of its main photo and hands the pairs to cards_. The screen keeps no copy of
 * the halls, so a change reaches it through the watched provider.
 */
#include "screens/event_halls/event_halls_screen.h"

#include "core/router/router.h"
#include "core/theme/theme_tokens.h"
#include "providers/event_hall_providers.h"
#include "providers/media_providers.h"
#include "screens/event_halls/event_halls_routes.h"
#include "screens/event_halls/hall_card.h"
#include "screens/event_halls/hall_texts.h"
#include "screens/settings/settings_routes.h"
#include "widgets/app_bar.h"
#include "widgets/async_content.h"
#include "widgets/empty_state_card.h"
#include "widgets/material_button.h"
#include "widgets/page.h"
#include "widgets/page_header.h"
#include "widgets/refresh_action.h"

#include <QVBoxLayout>

EventHallsScreen::EventHallsScreen(QWidget *parent) : Screen(parent) {
  setObjectName(QStringLiteral("eventHallsScreen"));
  const auto goTo = [this](const QString &location) { Router::of(this).go(location); };

  frame_ = new Page(
      this, body(), ref(),
      PageSpec{.kind = PageKind::values,
               .name = QStringLiteral("halls"),
               .title = QStringLiteral("Salones de eventos"),
               .maxWidth = 960,
               .action = PageButton{.label = QStringLiteral("Nuevo salón"),
                                    .icon = QStringLiteral("add"),
                                    .name = QStringLiteral("newHallButton"),
                                    .onClick = [goTo] { goTo(routes::newEventHall()); }},
               .links = {PageButton{.label = QStringLiteral("Reservas"),
                                    .icon = QStringLiteral("event_note"),
                                    .name = QStringLiteral("headerBookingsButton"),
                                    .onClick = [goTo] { goTo(routes::eventHallBookings()); },
                                    .barName = QStringLiteral("bookingsButton")}},
               .fabLabel = QStringLiteral("Nuevo salón"),
               .fabName = QStringLiteral("newHallFab"),
               .watches = watching(eventHallsListProvider)});
  connect(frame_, &Page::windowWidthChanged, this, [this] { scheduleRender(); });

  auto *add = filledButton(QStringLiteral("Agregar salón"), QStringLiteral("addHallButton"));
  add->setIconName(QStringLiteral("add"));
  connect(add, &QPushButton::clicked, this, [goTo] { goTo(routes::newEventHall()); });
  // No hall is content here: the header and the card with its button stay on the page.
  emptyCard_ = new EmptyStateCard(
      QStringLiteral("celebration"), QStringLiteral("Todavía no cargaste salones"),
      QStringLiteral("Cargá tu salón de fiestas o quincho con fotos, precio por hora y horarios: "
                     "los jugadores lo ven en la app, lo reservan por hora y, si querés, pagan "
                     "una seña online como en las canchas."),
      add);
  emptyCard_->setObjectName(QStringLiteral("noHallsCard"));
  frame_->column()->addWidget(emptyCard_);

  cardsBox_ = new QWidget();
  cardsBox_->setObjectName(QStringLiteral("hallCards"));
  auto *cardsColumn = new QVBoxLayout(cardsBox_);
  cardsColumn->setContentsMargins(0, 0, 0, 0);
  cardsColumn->setSpacing(theme::spacing::md);
  // The hall's id is the key that ties a card to its hall from one list to the next; the last
  // function brings a card up to date with new data.
  cards_ = std::make_unique<KeyedList<HallCardItem, HallCard>>(
      cardsColumn, [](const HallCardItem &item) { return item.hall.id; },
      [goTo](const HallCardItem &item) {
        // Copies the id alone, since the item belongs to one render. The id is also the card's
        // key, so the link stays right when the hall's other data changes.
        auto *card = new HallCard([goTo, id = item.hall.id] { goTo(routes::eventHallEdit(id)); });
        card->update(item.hall, item.photo);
        return card;
      },
      [](HallCard *card, const HallCardItem &item) { card->update(item.hall, item.photo); });
  frame_->column()->addWidget(cardsBox_);
  // Takes up the spare height, so a few cards stay at the top instead of spreading out.
  frame_->column()->addStretch(1);
}

EventHallsScreen::~EventHallsScreen() = default;

QList<HallCard *> EventHallsScreen::cards() const {
  return cards_->ordered();
}

// Call it from render() only, as it watches the image. No main photo gives the default look, an
// empty address the broken one, and any other address the state of its image.
HallPhotoLook EventHallsScreen::photoOf(const EventHallOut &hall) {
  const std::optional<QString> url = hall.mainPhotoUrl();
  if (!url) {
    return {};
  }
  if (url->isEmpty()) {
    return {HallPhotoLook::Kind::broken, QImage()};
  }
  return hallPhotoLook(ref().watch(mediaImageProvider(*url)));
}

void EventHallsScreen::render() {
  const AsyncValue<QList<EventHallOut>> halls = ref().watch(eventHallsListProvider);
  frame_->render(halls, [&](const QList<EventHallOut> &list) {
    frame_->header()->setSubtitle(hallsCountText(int(list.size())));
    // One of the two is visible at a time: the invitation to add a hall, or the cards.
    emptyCard_->setVisible(list.isEmpty());
    cardsBox_->setVisible(!list.isEmpty());
    QList<HallCardItem> items;
    for (const EventHallOut &hall : list) {
      // The look is worked out here because the card only receives data. An image that arrives
      // later causes another render, which passes the new look on.
      items.append({hall, photoOf(hall)});
    }
    cards_->setItems(items);
  });
}
