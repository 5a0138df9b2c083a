#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

class QWidget;

// "Color de marca": edits one slot's hex. Gives the slot's new text ("#RRGGBB" in upper case,
// or the empty text for "Quitar", which is offered only for a slot that held one), or none when
// the person cancelled.
QCoro::Task<std::optional<QString>> editBrandColor(QWidget *anchor, QString current);
