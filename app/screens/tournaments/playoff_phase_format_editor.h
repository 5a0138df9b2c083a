#pragma once

#include "screens/tournaments/phase_formats.h"

#include <QJsonObject>
#include <QWidget>

#include <memory>

class CollapsibleSection;
class PhaseFormatRow;

// The optional format of each phase of an elimination draw, in a folded block: a switch per
// phase and, under a phase switched on, its own sets editor. It reads the round sets once, when
// made, follows later changes of the draw, and hands out the formats of the current phases
// after every change, also when a change of the draw took formats away.
class PlayoffPhaseFormatEditor : public QWidget {
  Q_OBJECT
public:
  PlayoffPhaseFormatEditor(int drawSize, bool thirdPlace, const QJsonObject &generalSets,
                           const QJsonObject &value, QWidget *parent = nullptr);
  ~PlayoffPhaseFormatEditor() override;

  QJsonObject value() const { return formats_.roundSets(); }
  // Another draw: the phases that left it lose their formats, and when any had one the new
  // round sets are handed out.
  void setDraw(int drawSize, bool thirdPlace);
  // The format a phase switched on from now on starts from.
  void setGeneralSets(const QJsonObject &generalSets) { generalSets_ = generalSets; }
  CollapsibleSection *section() const { return section_; }
  PhaseFormatRow *rowOf(const QString &phase) const;
  // The phases shown, in order.
  QStringList shownPhases() const;

signals:
  void changed(const QJsonObject &roundSets);

private:
  struct Rows;
  void render();
  void emitChange();

  PhaseFormats formats_;
  QJsonObject generalSets_;
  CollapsibleSection *section_;
  std::unique_ptr<Rows> rows_;
};
