/*
 * Puts the session list inside an AsyncContent, which chooses between the list and its empty and
 * failure faces. Each update hands over the whole async value; the tab keeps no copy of the
 * sessions.
 */
#include "screens/classes/upcoming_tab.h"

#include "screens/classes/load_error_state.h"
#include "screens/classes/upcoming_sessions_list.h"
#include "widgets/async_content.h"

#include <QVBoxLayout>

UpcomingTab::UpcomingTab(std::function<void(const QString &)> onOpen, std::function<void()> onRetry,
                         QWidget *parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("upcomingTab"));
  // Made without a parent, since it is handed to the AsyncContent below.
  list_ = new UpcomingSessionsList(std::move(onOpen));
  AsyncContentFaces faces;
  faces.empty = {QStringLiteral("school"), QStringLiteral("No hay clases próximas"),
                 QStringLiteral("Creá tipos y horarios para generar las primeras clases."),
                 QStringLiteral("noUpcomingSessionsCard")};
  faces.failure.objectName = QStringLiteral("upcomingLoadErrorCard");
  content_ = new AsyncContent(list_, AsyncContent::Size::page, faces, this);
  content_->setObjectName(QStringLiteral("upcomingSessionsContent"));
  useLoadErrorWords(content_);
  content_->setOnRetry(std::move(onRetry));
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(content_);
}

void UpcomingTab::update(const AsyncValue<QList<ClassSessionWithStatsOut>> &sessions) {
  // The first function fills the cards from a loaded list; the second tells when a loaded list
  // counts as empty, which is not a failure.
  content_->render(
      sessions, [this](const QList<ClassSessionWithStatsOut> &list) { list_->setSessions(list); },
      [](const QList<ClassSessionWithStatsOut> &list) { return list.isEmpty(); });
}
