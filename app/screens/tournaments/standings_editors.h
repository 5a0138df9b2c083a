#pragma once

#include <QJsonObject>
#include <QStringList>

#include <functional>

class QVBoxLayout;
class QWidget;

// How a table counts points and breaks ties, the two editors every kind with a table shows one
// after the other. What they hand out goes into `points` and `tiebreakers`, which belong to the
// owner of `column` and outlive the editors, and then `changed` runs.
void addStandingsEditors(QVBoxLayout *column, QWidget *owner, QJsonObject &points,
                         QStringList &tiebreakers, const std::function<void()> &changed);
