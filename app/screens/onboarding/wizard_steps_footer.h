#pragma once

#include <QFrame>

#include <functional>

class MaterialButton;

// The wizard's bottom band: "Atrás" (not on the first step) and the primary button,
// "Continuar" or, on the last step, "Finalizar".
class WizardStepsFooter : public QFrame {
  Q_OBJECT

public:
  WizardStepsFooter(std::function<void()> onBack, std::function<void()> onPrimary,
                    QWidget *parent = nullptr);

  void update(bool isFirst, bool isLast, bool stepValid, bool busy);

  MaterialButton *backButton() const { return back_; }
  MaterialButton *primaryButton() const { return primary_; }

private:
  MaterialButton *back_;
  MaterialButton *primary_;
};
