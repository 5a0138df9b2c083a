#pragma once

#include "widgets/value_drop_down.h"

#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include "support/test_waits.h"

// What the editors' tests share: settings written as JSON text, and a drop-down picked as a
// person picks it.

inline QJsonObject parsed(const QString &json) {
  return QJsonDocument::fromJson(json.toUtf8()).object();
}

inline void pick(ValueDropDown *box, const QVariant &value) {
  const int index = box->comboBox()->findData(value);
  QVERIFY2(index >= 0, qPrintable(value.toString()));
  box->comboBox()->setCurrentIndex(index);
  emit box->comboBox()->activated(index);
}

// The object a change signal carried, the last one unless told.
inline QJsonObject emitted(const QSignalSpy &spy, qsizetype at = -1) {
  return spy.at(at < 0 ? spy.size() - 1 : at).first().toJsonObject();
}
