/*
 * Opens the search panel in a bottom sheet and waits for the answer as a coroutine. The chosen id
 * leaves the panel through finish and arrives here as the awaited QVariant.
 */
#include "screens/classes/coach_search_sheet.h"

#include "screens/classes/coach_search_panel.h"
#include "widgets/bottom_sheet.h"

#include <QVBoxLayout>

#include <functional>

QCoro::Task<std::optional<QString>> pickCoachUser(QWidget *anchor,
                                                  std::shared_ptr<PlayersRepository> repository) {
  const std::function<void(BottomSheet &)> build = [repository](BottomSheet &sheet) {
    sheet.setObjectName(QStringLiteral("coachSearchSheet"));
    sheet.setTitle(QStringLiteral("Agregar profesor"));
    BottomSheet *shell = &sheet;
    sheet.contentLayout()->addWidget(new CoachSearchPanel(
        repository, [shell](const QString &userId) { shell->finish(userId); }, sheet.panel()));
  };
  QCoro::Task<QVariant> showing = showBottomSheet(anchor, build);
  const QVariant chosen = co_await std::move(showing);
  // Only a QString counts as a choice; a QVariant of another type, an invalid one included, ends
  // as nullopt.
  if (chosen.typeId() != QMetaType::QString) {
    co_return std::nullopt;
  }
  co_return chosen.toString();
}
