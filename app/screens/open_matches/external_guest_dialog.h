#pragma once

#include "repositories/open_matches_repository.h"

#include <QCoro/QCoroTask>

#include <optional>

class QWidget;

// "Invitado externo": the name and phone of a guest without an account, both trimmed. "Agregar"
// does nothing while either is empty; "Cancelar", Escape or a click outside answer nothing.
QCoro::Task<std::optional<GuestInput>> askExternalGuest(QWidget *anchor);
