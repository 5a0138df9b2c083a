#pragma once

#include "support/window_messages.h"

#include <QString>

class TextField;

// Replaces the field's text as a person does: select all, erase, type.
void replaceText(TextField *field, const QString &text);
