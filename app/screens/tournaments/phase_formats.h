#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// The formats of their own that some phases of an elimination draw have, by phase name
// ("Final", "Tercer puesto"); the other phases play the general format. What is handed out
// holds only the phases of the draw as it is now.
class PhaseFormats {
public:
  PhaseFormats(int drawSize, bool thirdPlace, const QJsonObject &roundSets);

  QStringList phases() const { return phases_; }
  bool hasOwn(const QString &phase) const { return formats_.contains(phase); }
  QJsonObject formatOf(const QString &phase) const { return formats_.value(phase).toObject(); }
  // A phase switched on starts from the general format, or best of 3 with tie-breaks when the
  // general one is empty; switched off it plays the general one again.
  void switchOn(const QString &phase, const QJsonObject &generalSets);
  void switchOff(const QString &phase);
  void replace(const QString &phase, const QJsonObject &sets);
  // Follows another draw; true when phases that left it lost their formats.
  bool setDraw(int drawSize, bool thirdPlace);
  // The formats of the current phases.
  QJsonObject roundSets() const;

private:
  QStringList phases_;
  QJsonObject formats_;
};
