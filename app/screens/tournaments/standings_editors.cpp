/*
 * Stacks a points editor and a tiebreakers editor in the caller's column and ties each to a
 * variable of the caller, which is overwritten before the caller is notified.
 */
#include "screens/tournaments/standings_editors.h"

#include "screens/tournaments/points_config_editor.h"
#include "screens/tournaments/tiebreakers_editor.h"

#include <QVBoxLayout>

void addStandingsEditors(QVBoxLayout *column, QWidget *owner, QJsonObject &points,
                         QStringList &tiebreakers, const std::function<void()> &changed) {
  auto *pointsEditor = new PointsConfigEditor(points);
  // `changed` is captured by copy because signals arrive after this function has returned, while
  // `points` stays a reference so the caller sees the new value. With `owner` as context, the
  // connection ends when the owner is destroyed.
  QObject::connect(pointsEditor, &PointsConfigEditor::changed, owner,
                   [&points, changed](const QJsonObject &written) {
                     points = written;
                     changed();
                   });
  column->addWidget(pointsEditor);
  auto *tiebreakersEditor = new TiebreakersEditor(tiebreakers);
  QObject::connect(tiebreakersEditor, &TiebreakersEditor::changed, owner,
                   [&tiebreakers, changed](const QStringList &order) {
                     tiebreakers = order;
                     changed();
                   });
  column->addWidget(tiebreakersEditor);
}
