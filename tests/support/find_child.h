#pragma once

#include "support/test_waits.h"

#include <QString>

// Declares `var` as the child of `parent` with that class and object name (any name when none
// is given), and fails the running test right there when it has none: a missing widget is a
// failed check, not a crash a line later.
#define FIND_CHILD(Type, var, parent, ...)                                                         \
  Type *var = (parent)->findChild<Type *>(__VA_OPT__(QStringLiteral(__VA_ARGS__)));                \
  QVERIFY2(var != nullptr, "no " #Type __VA_OPT__(" named " __VA_ARGS__))

// The same for a name known only at run time (a row of a table of cases).
#define FIND_CHILD_NAMED(Type, var, parent, name)                                                  \
  Type *var = (parent)->findChild<Type *>(name);                                                   \
  QVERIFY2(var != nullptr, qPrintable(QStringLiteral("no " #Type " named ") + (name)))
