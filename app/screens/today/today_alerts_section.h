#pragma once

#include "core/ui/keyed_list.h"
#include "screens/today/alert_cards.h"

#include <QList>
#include <QWidget>

#include <memory>

class QVBoxLayout;
class TodayAlertCard;

// What the club should fix or act on, as a stack of coloured cards; with no card it takes no
// room.
class TodayAlertsSection : public QWidget {
  Q_OBJECT
public:
  explicit TodayAlertsSection(QWidget *parent = nullptr);

  void update(const QList<today::AlertCardValue> &cards);
  QList<TodayAlertCard *> cards() const;

signals:
  void actionRequested(const QString &route);
  void silenceRequested(const QString &emitterKey, bool over);

private:
  QVBoxLayout *stack_;
  std::unique_ptr<KeyedList<today::AlertCardValue, TodayAlertCard>> cards_;
};
