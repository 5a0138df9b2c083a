#pragma once

#include <QScrollArea>

// A page's scroll area that stays where the person left it when the focus moves on its own: a
// button that is disabled while its action runs, or hidden once it is done, hands the focus to
// the next control, and a plain scroll area would scroll to that one. A move by the keyboard
// (Tab) still brings the newly focused control into view.
class SteadyScrollArea : public QScrollArea {
  Q_OBJECT
public:
  explicit SteadyScrollArea(QWidget *parent = nullptr);

protected:
  bool focusNextPrevChild(bool next) override;
};
