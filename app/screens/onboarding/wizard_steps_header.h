#pragma once

#include <QFrame>
#include <QList>

class QLabel;

// The wizard's top band: the brand, "Configurá tu club", the pill with the step and one
// progress segment per step, green up to the current one.
class WizardStepsHeader : public QFrame {
  Q_OBJECT

public:
  explicit WizardStepsHeader(int stepCount, QWidget *parent = nullptr);

  void update(int currentStep);

  QLabel *pill() const { return pill_; }
  // How many segments are green.
  int doneSegments() const;

private:
  QLabel *pill_;
  QList<QFrame *> segments_;
};
