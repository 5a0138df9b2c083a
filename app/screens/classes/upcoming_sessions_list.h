#pragma once

#include "models/class_records.h"
#include "screens/classes/class_card_list.h"

#include <functional>

// The upcoming sessions as cards, in the service's order, painted as rows of one list so that
// a month of many classes stays quick. A card opens its session.
class UpcomingSessionsList : public ClassCardList {
  Q_OBJECT
public:
  explicit UpcomingSessionsList(std::function<void(const QString &sessionId)> onOpen,
                                QWidget *parent = nullptr);

  void setSessions(const QList<ClassSessionWithStatsOut> &sessions);
  // The session of a card, or null when none shows it.
  const ClassSessionWithStatsOut *sessionOf(const QString &sessionId) const;
  static QString keyOf(const QString &sessionId);
};
