#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

class KindSettingsEditor;
class QWidget;

// The settings editor of a kind, made over the tournament's current settings map; none for a
// kind outside the five. `expectedPlayers` feeds the americano's rounds suggestion (the
// americano editor also follows later changes through setExpectedPlayers).
KindSettingsEditor *kindSettingsEditorFor(const QString &kind, const QJsonObject &settings,
                                          std::optional<int> expectedPlayers,
                                          QWidget *parent = nullptr);
