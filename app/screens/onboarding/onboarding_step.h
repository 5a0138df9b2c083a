#pragma once

#include "core/state/widget_ref.h"
#include "core/ui/action.h"
#include "models/club_records.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

// What the steps of the onboarding wizard share with the frame around them.
class OnboardingWizard {
public:
  virtual ~OnboardingWizard() = default;
  // The frame's reference to the state container: the steps watch and read through it.
  virtual WidgetRef &stateRef() = 0;
  // Set while a save or an image action of the wizard runs; the footer is busy meanwhile.
  virtual ActionBusy &savingFlag() = 0;
  // Set while the last step completes the onboarding.
  virtual ActionBusy &finishingFlag() = 0;
  // The text of the wizard's error panel; none hides the panel.
  virtual void setErrorText(std::optional<QString> text) = 0;
  // Something that a step shows or that its validity reads changed: the frame redraws.
  virtual void stepChanged() = 0;
};

// One step of the wizard: its content, whether it may be left forwards, and what "Continuar"
// sends for it. The frame builds every step once, when the wizard opens, so what a person
// enters survives moving back and forth.
class OnboardingStep : public QWidget {
  Q_OBJECT

public:
  using SaveStart = std::function<QCoro::Task<>()>;

  explicit OnboardingStep(OnboardingWizard &wizard, QWidget *parent = nullptr);

  // On every redraw, whatever the current step and before the club record is at hand: the
  // step watches what it needs, so that it loads together with the club.
  virtual void watchData() {}
  // On every redraw while the club record is at hand.
  virtual void render(const ClubOut &club) = 0;
  virtual bool isValid() const { return true; }
  // What "Continuar" sends: a start that takes what it needs now and touches no widget once
  // it waits; empty when the step sends nothing.
  virtual SaveStart saveStart() { return {}; }
  // After that save succeeded, while the wizard is still shown.
  virtual void saved() {}
  // After that save failed, while the wizard is still shown.
  virtual void saveFailed() {}

protected:
  OnboardingWizard &wizard() const { return wizard_; }
  WidgetRef &ref() const { return wizard_.stateRef(); }

private:
  OnboardingWizard &wizard_;
};
