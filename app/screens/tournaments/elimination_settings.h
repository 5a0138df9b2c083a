#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// The working values of the two editors of elimination draws, read once from the tournament's
// settings map and written back as the keys each owns. Sub-objects are carried as read until
// their own editor hands out a new one.

// A single elimination draw.
struct SingleElimSettings {
  // Kept as stored, even outside the offered sizes (a draw of 12).
  int drawSize = 16;
  bool thirdPlace = false;
  bool goldenPoint = true;
  // "ranking", "random" or "manual"; anything else reads as "ranking".
  QString seeding = QStringLiteral("ranking");
  QJsonObject sets;
  QJsonObject roundSets;

  // Every key of the kind: what it writes, and "byes_auto", which it drops.
  static const QStringList &keys();
  static SingleElimSettings read(const QJsonObject &settings);
  QJsonObject toJson() const;
};

// Groups first, then an elimination playoff.
struct GroupsPlayoffSettings {
  int groupSize = 4;
  int groupsCount = 4;
  // Never above the group size.
  int qualifiers = 2;
  QJsonObject points;
  QStringList tiebreakers;
  bool goldenPoint = true;
  QJsonObject groupSets;
  int drawSize = 8;
  bool thirdPlace = false;
  QJsonObject playoffSets;
  QJsonObject roundSets;

  // Every key of the kind: what it writes, and "group_windows", which the agenda's windows
  // editor writes and the tournament form puts back after each change here.
  static const QStringList &keys();
  static GroupsPlayoffSettings read(const QJsonObject &settings);
  // The playoff goes out as a new object: its draw, third place, format and, when any phase
  // has one, the per-phase formats ("auto_crossings" of the defaults is not carried).
  QJsonObject toJson() const;
  void setGroupSize(int size);
};

// "Los cabezas de serie quedan separados…", the line under the seeding choice.
QString seedingHelper(const QString &seeding);
