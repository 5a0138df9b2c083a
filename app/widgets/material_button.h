#pragma once

#include "core/theme/focus_ring.h"
#include "core/theme/theme_tokens.h"

#include <QPushButton>

class CircularProgress;

// The kit's button in its three kinds (and the error-coloured "danger" and tinted "tonal"
// forms), with a busy state: disabled, showing a small progress ring in place of its label,
// white on filled buttons.
class MaterialButton : public QPushButton {
  Q_OBJECT
public:
  using Kind = theme::ButtonKind;

  MaterialButton(Kind kind, const QString &text, QWidget *parent = nullptr);

  Kind kind() const { return kind_; }
  void setKind(Kind kind);
  // A leading Material icon, coloured to match the label.
  void setIconName(const QString &iconName);

  void setBusy(bool busy);
  bool isBusy() const { return busy_; }
  // The ring shown while busy; null until the button is first busy.
  CircularProgress *busyIndicator() const { return ring_; }

protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  void applyIcon();
  void placeRing();
  QColor ringColour() const;

  Kind kind_;
  QString iconName_;
  bool busy_ = false;
  bool enabledBeforeBusy_ = true;
  CircularProgress *ring_ = nullptr;
};

// Shorthands for the common kinds; objectName is the button's purpose ("saveButton").
MaterialButton *filledButton(const QString &text, const QString &objectName,
                             QWidget *parent = nullptr);
MaterialButton *outlinedButton(const QString &text, const QString &objectName,
                               QWidget *parent = nullptr);
MaterialButton *textButton(const QString &text, const QString &objectName,
                           QWidget *parent = nullptr);

// From then on, Enter and Return press whichever button has the focus, as Space does, in every
// window; the kit's buttons, chips and segments ask for it as they are made.
void enterPressesFocusedButtons();
