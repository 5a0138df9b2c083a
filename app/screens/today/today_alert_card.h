#pragma once

#include "screens/today/alert_cards.h"
#include "widgets/card_frame.h"

class IconLabel;
class MaterialButton;
class QLabel;
class QToolButton;

// One alert of the day view: a card tinted with its colour, the icon, a bold title and the
// body, with an optional action and an optional close button that silences it.
class TodayAlertCard : public CardFrame {
  Q_OBJECT
public:
  explicit TodayAlertCard(const today::AlertCardValue &value, QWidget *parent = nullptr);
  void setValue(const today::AlertCardValue &value);
  const today::AlertCardValue &value() const { return value_; }

  QLabel *titleLabel() const { return title_; }
  QLabel *bodyLabel() const { return body_; }
  MaterialButton *actionButton() const { return action_; }
  QToolButton *dismissButton() const { return dismiss_; }

signals:
  void actionRequested(const QString &route);
  void silenceRequested(const QString &emitterKey, bool over);

private:
  today::AlertCardValue value_;
  IconLabel *icon_;
  QLabel *title_;
  QLabel *body_;
  MaterialButton *action_;
  QToolButton *dismiss_;
};
