/*
 * Lists the club's price rules as one card per group and deletes a group's rules together.
 * render() watches the rules, regroups them into groups_ and passes them to a keyed list that ties
 * cards to groups. A card's delete button leads to askToDelete(), which asks and then deletes the
 * rules in turn. groups_ is not edited by a delete: the write's effects load the rules again, and
 * the next render shows what is left.
 */
#include "screens/pricing/pricing_screen.h"

#include "core/format/money_format.h"
#include "core/router/router.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/ask_then_act.h"
#include "providers/court_providers.h"
#include "providers/selected_club_provider.h"
#include "screens/pricing/pricing_question.h"
#include "screens/pricing/pricing_routes.h"
#include "screens/pricing/pricing_style.h"
#include "screens/pricing/pricing_write_effects.h"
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

// A group carries only the court's id, so the text says whether the price is for one court or for
// all, without naming the court.
QString groupSubtitle(const PricingRuleGroup &group) {
  return pricingDaysLabel(group.days) + QStringLiteral(" · ") +
         (group.courtId ? QStringLiteral("Cancha específica")
                        : QStringLiteral("Todas las canchas"));
}

// Shared by the making and the updating of a card, so that both show a group the same way.
void showGroup(ListTileCard *card, const PricingRuleGroup &group) {
  card->setTexts(minutesToTime(group.startMinute) + QStringLiteral(" - ") +
                     minutesToTime(group.endMinute),
                 groupSubtitle(group));
  card->setAmount(formatWholePesos(group.priceCents));
}

// A single rule gets a plain question; more are counted and their days named, so that it is clear
// the whole group goes. Rules for 5 and 6 give "Se eliminarán 2 reglas (Fin de semana)."
QString deleteQuestion(const PricingRuleGroup &group) {
  if (group.ruleIds.size() == 1) {
    return QStringLiteral("¿Eliminar esta regla?");
  }
  return QStringLiteral("Se eliminarán ") + QString::number(group.ruleIds.size()) +
         QStringLiteral(" reglas (") + pricingDaysLabel(group.days) + QStringLiteral(").");
}

} // namespace

PricingScreen::PricingScreen(QWidget *parent) : Screen(parent) {
  setObjectName(QStringLiteral("pricingScreen"));
  // The router is looked up at the press and not here, since the route table creates the screen
  // without a parent.
  const auto goTo = [this](const QString &location) { Router::of(this).go(location); };
  frame_ =
      new Page(this, body(), ref(),
               PageSpec{.kind = PageKind::values,
                        .name = QStringLiteral("pricing"),
                        .title = QStringLiteral("Reglas de precios"),
                        .maxWidth = pricing_style::pageMaxWidth,
                        .action = PageButton{.label = QStringLiteral("Nueva regla"),
                                             .icon = QStringLiteral("add"),
                                             .name = QStringLiteral("newRuleButton"),
                                             .onClick = [goTo] { goTo(routes::newPriceRule()); }},
                        .fabLabel = QStringLiteral("Nueva regla"),
                        .fabName = QStringLiteral("newRuleFab"),
                        .watches = watching(pricingRulesProvider)});
  connect(frame_, &Page::windowWidthChanged, this, [this] { scheduleRender(); });

  emptyCard_ =
      new EmptyStateCard(QStringLiteral("payments"), QStringLiteral("No hay reglas de precios"),
                         QStringLiteral("Los precios se toman del precio base de cada "
                                        "cancha."));
  emptyCard_->setObjectName(QStringLiteral("noRulesCard"));
  frame_->column()->addWidget(emptyCard_);

  listArea_ = new QWidget();
  auto *list = new QVBoxLayout(listArea_);
  list->setContentsMargins(0, 0, 0, 0);
  list->setSpacing(pricing_style::cardSpacing);
  // The callbacks give a group's key, make its card and refresh a card already made. The key holds
  // court, times and price, so for a card that is kept only the days and the rule ids can have
  // changed.
  cards_ = std::make_unique<KeyedList<PricingRuleGroup, ListTileCard>>(
      list, [](const PricingRuleGroup &group) { return group.key; },
      [this](const PricingRuleGroup &group) {
        // The button captures the key and not the group, because the group's days and ids may
        // change while the card stays; askToDelete() then finds the current ones.
        auto *card = new ListTileCard(
            QStringLiteral("calendar_month"), theme::color(theme::colors::primary),
            QStringLiteral("Eliminar regla"), [this, key = group.key] { askToDelete(key); });
        card->setObjectName(QStringLiteral("pricingRuleCard"));
        showGroup(card, group);
        return card;
      },
      [](ListTileCard *card, const PricingRuleGroup &group) { showGroup(card, group); });
  frame_->column()->addWidget(listArea_);
  frame_->column()->addStretch(1);
}

ListTileCard *PricingScreen::cardFor(const QString &groupKey) const {
  return cards_->widgetFor(groupKey);
}

void PricingScreen::render() {
  const AsyncValue<QList<PricingRuleOut>> rules = ref().watch(pricingRulesProvider);
  frame_->render(rules, [&](const QList<PricingRuleOut> &list) {
    groups_ = groupPricingRules(list);
    frame_->header()->setSubtitle(pricingRulesCountText(int(groups_.size())));
    // Exactly one of the two is visible, depending on whether there is a group.
    emptyCard_->setVisible(groups_.isEmpty());
    listArea_->setVisible(!groups_.isEmpty());
    cards_->setItems(groups_);
  });
}

void PricingScreen::askToDelete(const QString &groupKey) {
  // The rules may have loaded again since the card was drawn. A key that no longer matches a group
  // ends here with no question, and so does a missing club.
  const auto group = std::find_if(groups_.begin(), groups_.end(),
                                  [&](const PricingRuleGroup &g) { return g.key == groupKey; });
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (group == groups_.end() || !clubId) {
    return;
  }
  // The text is made now, and the ids are copied below, because the iterator points into groups_,
  // which a render replaces while the dialog is open. What gets deleted is thus what the question
  // described.
  const QString question = deleteQuestion(*group);
  const auto repository = ref().read(pricingRepositoryProvider);
  // operator[] creates the group's entry on first use. A std::map does not move its entries when
  // others are added, so this reference stays valid while a second group is deleted. Success needs
  // no step of its own, as the reload updates the cards.
  askThenAct(
      this, deleting_[groupKey],
      [question](QWidget *anchor) {
        return askPricingQuestion(anchor, QStringLiteral("Eliminar regla"), question,
                                  QStringLiteral("Eliminar"));
      },
      // One after the other: at the first failure the rest stay, and the reload shows them.
      [repository, clubId = *clubId, ids = group->ruleIds]() -> QCoro::Task<bool> {
        for (const QString &ruleId : ids) {
          QCoro::Task<> deleting = repository->deleteRule(clubId, ruleId);
          co_await std::move(deleting);
        }
        co_return true;
      },
      pricingRulesEffects<bool>(WeakContainer(ref().container()), true), [](bool) {},
      [this](const ActionFailure &failure) {
        showSnackBar(this, writeFailureText(failure, pricingRuleMayHaveBeenTaken));
      });
}
