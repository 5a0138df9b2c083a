#pragma once

#include "support/test_waits.h"

#include <QString>

namespace find_child_detail {

// The parent's child of that class and name (any name when empty); null without a parent.
template <class T, class Parent> T *childOf(const Parent &parent, const QString &name = {}) {
  return parent ? parent->template findChild<T *>(name) : nullptr;
}

} // namespace find_child_detail

// Declares `var` as the child of `parent` with that class and object name (any name when none
// is given), and fails the running test right there when it has none, or when there is no
// parent: a missing widget is a failed check, not a crash a line later.
#define FIND_CHILD(Type, var, parent, ...)                                                         \
  Type *var = find_child_detail::childOf<Type>((parent)__VA_OPT__(, QStringLiteral(__VA_ARGS__))); \
  QVERIFY2(var != nullptr, "no " #Type __VA_OPT__(" named " __VA_ARGS__))

// The same for a name known only at run time (a row of a table of cases).
#define FIND_CHILD_NAMED(Type, var, parent, name)                                                  \
  Type *var = find_child_detail::childOf<Type>((parent), (name));                                  \
  QVERIFY2(var != nullptr, qPrintable(QStringLiteral("no " #Type " named ") + (name)))
