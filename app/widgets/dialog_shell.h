#pragma once

#include "core/ui/still_shown.h"
#include "widgets/material_button.h"
#include "widgets/modal_overlay.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <functional>

class QLabel;
class QVBoxLayout;
class QHBoxLayout;

// The one dialog frame of the panel: a heading, content, and a row of buttons at the end,
// centred over the dimmed window. Dialogs are builder functions that fill a shell and await
// its result rather than classes of their own.
class DialogShell : public ModalOverlay {
  Q_OBJECT
public:
  explicit DialogShell(QWidget *anchor, int maxWidth = 440);

  void setTitle(const QString &title);
  QLabel *titleLabel() const { return title_; }
  // A plain-text paragraph; line breaks are kept.
  QLabel *addMessage(const QString &text);
  QVBoxLayout *contentLayout() const { return content_; }
  // A button in the row; clicking it closes the dialog with `result`.
  MaterialButton *addButton(const QString &text, MaterialButton::Kind kind, const QVariant &result,
                            const QString &objectName);
  // A button in the row that runs `action` instead of closing: the action decides when the
  // dialog finishes (with a value read at that moment, or after some work).
  MaterialButton *addActionButton(const QString &text, MaterialButton::Kind kind,
                                  const QString &objectName, std::function<void()> action);

protected:
  QRect panelGeometry(const QRect &area, double progress) const override;
  void paintEvent(QPaintEvent *event) override;

private:
  int maxWidth_;
  QLabel *title_;
  QVBoxLayout *content_;
  QHBoxLayout *buttons_;
};

// Shows the overlay and completes with its result once it closes (an empty value when it was
// dismissed or its window went away).
QCoro::Task<QVariant> awaitOverlay(ModalOverlay *overlay);

// Builds a dialog with `build` and awaits its result.
QCoro::Task<QVariant> showDialog(QWidget *anchor, const std::function<void(DialogShell &)> &build);
