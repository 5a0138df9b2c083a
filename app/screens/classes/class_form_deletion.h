#pragma once

#include "core/ui/action.h"
#include "core/ui/lasting_action.h"

#include <QCoroTask>
#include <QString>

#include <functional>

class QWidget;

// A record's deletion from its form: the question ("Eliminar" confirms), the request, what it
// changed (refreshed even when the form went away meanwhile), then the form closes (by `close`,
// else back to the page below); a failure says why, and the form stays.
struct FormDeletion {
  QString title;
  QString message;
  std::function<QCoro::Task<>()> request;
  LastingEffects<bool> changed;
  std::function<void()> close = nullptr;
};
void deleteFromForm(QWidget *form, ActionBusy &busy, FormDeletion deletion);
