#pragma once

#include <QByteArray>

// Writes an expected byte stream readably: hex("1B 61 00") + text("COMANDA").
QByteArray hex(const char *bytes);
// ASCII text as it is printed.
QByteArray text(const char *ascii);
