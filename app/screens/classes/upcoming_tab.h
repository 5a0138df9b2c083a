#pragma once

#include "core/state/async_value.h"
#include "models/class_records.h"

#include <QList>
#include <QWidget>

#include <functional>

class AsyncContent;
class UpcomingSessionsList;

// The "Próximas" tab: the upcoming sessions as cards, an empty card without any, and a failure
// that says whether the server could be reached. Its screen hands it the sessions.
class UpcomingTab : public QWidget {
  Q_OBJECT
public:
  UpcomingTab(std::function<void(const QString &sessionId)> onOpen, std::function<void()> onRetry,
              QWidget *parent = nullptr);

  void update(const AsyncValue<QList<ClassSessionWithStatsOut>> &sessions);

  AsyncContent *content() const { return content_; }
  UpcomingSessionsList *list() const { return list_; }

private:
  AsyncContent *content_;
  UpcomingSessionsList *list_;
};
