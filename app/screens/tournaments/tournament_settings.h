#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// The settings map a tournament carries under "settings", whose keys depend on its kind.

// A new map with the kind's defaults, nested objects and lists included; every call builds
// fresh values. A kind outside the five gives an empty map.
QJsonObject defaultSettingsFor(const QString &kind);

// What a kind's editor hands back: `previous` without the keys the editor owns, with what it
// emits on top. Keys it does not own ("bracket", which only the service writes, or another
// kind's keys) stay as they were; an owned key the editor does not emit ("byes_auto") goes.
QJsonObject settingsOver(const QJsonObject &previous, const QJsonObject &emitted,
                         const QStringList &owned);
