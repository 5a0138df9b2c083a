/*
 * Keeps the alert cards in a vertical stack and passes their signals on as its own. update hands
 * the new list to the KeyedList, which works through the three functions given in the constructor:
 * one reads an alert's key, one makes a card, one refreshes a card. The section is hidden while
 * the list is empty.
 */
#include "screens/today/today_alerts_section.h"

#include "core/theme/theme_tokens.h"
#include "screens/today/today_alert_card.h"

#include <QVBoxLayout>

TodayAlertsSection::TodayAlertsSection(QWidget *parent)
    : QWidget(parent), stack_(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("todayAlertsSection"));
  stack_->setContentsMargins(0, 0, 0, 0);
  stack_->setSpacing(theme::spacing::sm);
  cards_ = std::make_unique<KeyedList<today::AlertCardValue, TodayAlertCard>>(
      stack_, [](const today::AlertCardValue &card) { return card.key; },
      [this](const today::AlertCardValue &value) {
        auto *card = new TodayAlertCard(value, this);
        connect(card, &TodayAlertCard::actionRequested, this, &TodayAlertsSection::actionRequested);
        connect(card, &TodayAlertCard::silenceRequested, this,
                &TodayAlertsSection::silenceRequested);
        return card;
      },
      [](TodayAlertCard *card, const today::AlertCardValue &value) { card->setValue(value); });
  hide();
}

void TodayAlertsSection::update(const QList<today::AlertCardValue> &cards) {
  cards_->setItems(cards);
  setVisible(!cards.isEmpty());
}

QList<TodayAlertCard *> TodayAlertsSection::cards() const {
  QList<TodayAlertCard *> shown;
  // Read from the layout, so the result follows the order on screen. An item without a widget, or
  // with another kind, gives null from the cast and is skipped.
  for (int i = 0; i < stack_->count(); ++i)
    if (auto *card = qobject_cast<TodayAlertCard *>(stack_->itemAt(i)->widget()))
      shown << card;
  return shown;
}
