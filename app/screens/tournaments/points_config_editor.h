#pragma once

#include "screens/tournaments/points_config.h"

#include <QJsonObject>
#include <QWidget>

class CollapsibleSection;
class NumberField;
class QLabel;
class SegmentedButton;

// Edits how the table counts points, inside the folded section "Puntaje del torneo" whose
// subtitle sums it up. It reads the points object once, when made, and after every change hands
// out the whole new object (its five keys).
class PointsConfigEditor : public QWidget {
  Q_OBJECT
public:
  explicit PointsConfigEditor(const QJsonObject &value, QWidget *parent = nullptr);

  QJsonObject value() const { return config_.toJson(); }
  const PointsConfig &config() const { return config_; }
  CollapsibleSection *section() const { return section_; }
  SegmentedButton *modeButton() const { return mode_; }
  NumberField *winField() const { return win_; }
  NumberField *lossField() const { return loss_; }
  NumberField *bonusField() const { return bonus_; }
  NumberField *perUnitField() const { return perUnit_; }

signals:
  void changed(const QJsonObject &points);

private:
  void render();
  void emitChange();

  PointsConfig config_;
  CollapsibleSection *section_;
  SegmentedButton *mode_;
  QWidget *matchPanel_;
  QWidget *unitPanel_;
  NumberField *win_;
  NumberField *loss_;
  NumberField *bonus_;
  NumberField *perUnit_;
  QLabel *example_;
};
