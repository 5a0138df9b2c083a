#pragma once

#include <QJsonObject>
#include <QString>
#include <QWidget>

#include <functional>

class SetsConfigEditor;
class SwitchTile;

// One phase of the per-phase formats: a compact switch named after the phase and, while it is
// on, the phase's own sets editor, indented under it. The editor is made when the phase is
// switched on and goes when it is switched off, so no phase ever sees another's working values.
class PhaseFormatRow : public QWidget {
  Q_OBJECT
public:
  PhaseFormatRow(const QString &phase, std::function<void(bool)> switched,
                 std::function<void(const QJsonObject &)> edited, QWidget *parent = nullptr);

  void update(bool hasOwn, const QJsonObject &sets);
  QString phase() const { return phase_; }
  SwitchTile *toggle() const { return toggle_; }
  // Null while the phase uses the general format.
  SetsConfigEditor *editor() const { return editor_; }

private:
  QString phase_;
  std::function<void(const QJsonObject &)> edited_;
  SwitchTile *toggle_;
  SetsConfigEditor *editor_ = nullptr;
};
