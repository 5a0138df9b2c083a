/*
 * Shows the club's closures as cards that can be deleted, or a placeholder card when there are
 * none, and words their count and dates. Rendering watches the closures provider and passes its
 * value to the page, which gets a function to fill the subtitle and the cards. Deleting does not
 * touch the cards: the write's effects reload the provider, and the next render drops the card.
 */
#include "screens/closures/closures_screen.h"

#include "core/format/date_format.h"
#include "core/router/router.h"
#include "core/theme/theme_tokens.h"
#include "providers/court_providers.h"
#include "providers/selected_club_provider.h"
#include "screens/closures/closures_routes.h"
#include "screens/closures/closures_style.h"
#include "screens/closures/closures_write_effects.h"
#include "screens/settings/settings_routes.h"
#include "widgets/async_content.h"
#include "widgets/empty_state_card.h"
#include "widgets/list_tile_card.h"
#include "widgets/page.h"
#include "widgets/page_header.h"
#include "widgets/refresh_action.h"
#include "widgets/snack_bar.h"

#include <QVBoxLayout>

namespace {

// A missing reason and an empty one read the same. It fills new cards and refreshes kept ones.
void showClosure(ListTileCard *card, const CourtClosureOut &closure) {
  const QString reason = closure.reason.value_or(QString());
  card->setTexts(reason.isEmpty() ? QStringLiteral("Cierre sin motivo") : reason,
                 closureSpanText(closure.startsAt, closure.endsAt));
}

} // namespace

QString closuresCountText(int count) {
  if (count == 0) {
    return QStringLiteral("Feriados, eventos privados o bloqueos puntuales");
  }
  // The ending goes on both words: 1 gives "1 cierre programado" and 3 gives "3 cierres
  // programados".
  const QString plural = count == 1 ? QString() : QStringLiteral("s");
  return QString::number(count) + QStringLiteral(" cierre") + plural +
         QStringLiteral(" programado") + plural;
}

QString closureMomentText(const QDateTime &when) {
  return formatDate(when, QStringLiteral("dd/MM/yyyy HH:mm"));
}

QString closureSpanText(const QDateTime &start, const QDateTime &end) {
  return closureMomentText(start) + QStringLiteral(" - ") + closureMomentText(end);
}

ClosuresScreen::ClosuresScreen(QWidget *parent) : Screen(parent) {
  setObjectName(QStringLiteral("closuresScreen"));
  // Copied into the button's handler below, since this local is gone once the constructor returns.
  const auto goTo = [this](const QString &location) { Router::of(this).go(location); };
  frame_ =
      new Page(this, body(), ref(),
               PageSpec{.kind = PageKind::values,
                        .name = QStringLiteral("closures"),
                        .title = QStringLiteral("Cierres temporales"),
                        .maxWidth = closures_style::pageMaxWidth,
                        .action = PageButton{.label = QStringLiteral("Nuevo cierre"),
                                             .icon = QStringLiteral("add"),
                                             .name = QStringLiteral("newClosureButton"),
                                             .onClick = [goTo] { goTo(routes::newClosure()); }},
                        .fabLabel = QStringLiteral("Nuevo cierre"),
                        .fabName = QStringLiteral("newClosureFab"),
                        .watches = watching(closuresListProvider)});
  // A change of width alone changes no provider, so the render has to be asked for.
  connect(frame_, &Page::windowWidthChanged, this, [this] { scheduleRender(); });

  emptyCard_ =
      new EmptyStateCard(QStringLiteral("event_busy"), QStringLiteral("No hay cierres programados"),
                         QStringLiteral("Cuando agregues un cierre temporal va a "
                                        "aparecer acá."));
  emptyCard_->setObjectName(QStringLiteral("noClosuresCard"));
  frame_->column()->addWidget(emptyCard_);

  listArea_ = new QWidget();
  auto *list = new QVBoxLayout(listArea_);
  list->setContentsMargins(0, 0, 0, 0);
  list->setSpacing(closures_style::cardSpacing);
  // Cards are matched to closures by id. A card's delete handler keeps the id it was made with,
  // which stays right because a refreshed card still stands for the same id.
  cards_ = std::make_unique<KeyedList<CourtClosureOut, ListTileCard>>(
      list, [](const CourtClosureOut &closure) { return closure.id; },
      [this](const CourtClosureOut &closure) {
        auto *card = new ListTileCard(QStringLiteral("block"), theme::color(theme::colors::error),
                                      QStringLiteral("Eliminar cierre"),
                                      [this, id = closure.id] { remove(id); });
        card->setObjectName(QStringLiteral("closureCard"));
        showClosure(card, closure);
        return card;
      },
      [](ListTileCard *card, const CourtClosureOut &closure) { showClosure(card, closure); });
  frame_->column()->addWidget(listArea_);
  frame_->column()->addStretch(1);
}

ListTileCard *ClosuresScreen::cardFor(const QString &closureId) const {
  return cards_->widgetFor(closureId);
}

void ClosuresScreen::render() {
  const AsyncValue<QList<CourtClosureOut>> closures = ref().watch(closuresListProvider);
  frame_->render(closures, [&](const QList<CourtClosureOut> &list) {
    frame_->header()->setSubtitle(closuresCountText(int(list.size())));
    // Exactly one of the placeholder and the list area is visible for a loaded list.
    emptyCard_->setVisible(list.isEmpty());
    listArea_->setVisible(!list.isEmpty());
    cards_->setItems(list);
  });
}

// Deletes at the press, without asking first. With no club selected it does nothing.
void ClosuresScreen::remove(const QString &closureId) {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId) {
    return;
  }
  const auto repository = ref().read(closuresRepositoryProvider);
  // The index creates the closure's busy mark on its first deletion. A std::map keeps references
  // to its entries valid while others are added, so several closures can be on their way out at
  // once, each with its own mark.
  runLastingAction(
      this, deleting_[closureId],
      [repository, clubId = *clubId, closureId] {
        return answeredTrue(repository->deleteClosure(clubId, closureId));
      },
      closuresEffects<bool>(WeakContainer(ref().container())), [](bool) {},
      // A failure is said: a closure that stays listed without a word looks deleted twice.
      [this](const ActionFailure &failure) {
        showSnackBar(this, writeFailureText(failure, closureMayHaveBeenTaken));
      });
}
