#pragma once

#include "core/state/widget_ref.h"

#include <QPointer>
#include <QStackedLayout>
#include <QWidget>

// The base of every screen. A screen builds its lasting widgets (inputs, sections) into body()
// once, and brings them up to date in render() from its own state and the providers it
// watches through ref(). Anything that changes calls scheduleRender(); all calls within one
// turn of the event loop lead to a single render(). A render that throws puts the error panel
// in place of the screen's content, and the rest of the window keeps working; the next render
// that succeeds brings the content back.
class Screen : public QWidget {
  Q_OBJECT
public:
  // Uses the current provider container.
  explicit Screen(QWidget *parent = nullptr);
  Screen(ProviderContainer &container, QWidget *parent);

  void scheduleRender();
  // Renders now when a render is scheduled (tests, and code that must measure the result).
  void flushRender();
  bool showsError() const;

protected:
  virtual void render() = 0;
  WidgetRef &ref() { return *ref_; }
  // Where the screen's content goes: give it the layout.
  QWidget *body() const { return body_; }

private:
  void setUp();
  void performRender();

  WidgetRef *ref_;
  QWidget *body_;
  QStackedLayout *layers_;
  QPointer<QWidget> errorPanel_;
  bool renderScheduled_ = false;
};
