#pragma once

#include <QJsonObject>
#include <QStringList>
#include <QWidget>

// The settings section of one kind of tournament. It is made with the tournament's settings
// map, reads it once into its own working values, and on every change the person makes hands
// out the whole new map: the keys it owns as it now holds them, over the map it was given (and
// then the maps it handed out), so keys it does not own, such as the "bracket" only the
// service writes, are never lost. Nothing is handed out until the person changes something.
// An owner that replaces the map from outside makes a new editor.
class KindSettingsEditor : public QWidget {
  Q_OBJECT
public:
  // The map as the editor would hand it out now; the map it was given until the first change.
  const QJsonObject &settings() const { return settings_; }

signals:
  void changed(const QJsonObject &settings);

protected:
  // `owned` lists every key of the kind, those it writes and those it drops ("byes_auto").
  KindSettingsEditor(const QJsonObject &value, const QStringList &owned, QWidget *parent);
  // Hands out `own` (the keys it writes) over the previous map.
  void emitOwn(const QJsonObject &own);

private:
  QJsonObject settings_;
  QStringList owned_;
};
