#pragma once

#include "core/state/widget_ref.h"

#include <QPointer>
#include <QStackedLayout>
#include <QWidget>

#include <functional>
#include <vector>

class AppErrorScreen;

// The base of every screen. A screen builds its lasting widgets (inputs, sections) into body()
// once, and brings them up to date in render() from its own state and the providers it
// watches through ref(). Anything that changes calls scheduleRender(); all calls within one
// turn of the event loop lead to a single render(). A render that throws puts the error panel
// in place of the screen's content, and the rest of the window keeps working; the next render
// that succeeds brings the content back. A section rendered through renderSection() fails on
// its own: the panel takes that section's place only and the rest of the page stays.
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
  // The panel standing in for a section whose render failed, or null.
  AppErrorScreen *sectionErrorPanel(const QWidget *section) const;

protected:
  virtual void render() = 0;
  WidgetRef &ref() { return *ref_; }
  // Where the screen's content goes: give it the layout.
  QWidget *body() const { return body_; }
  // Runs one section's part of the render. When it throws, the error panel takes the
  // section's place in its layout (the section must sit in one); the next pass that succeeds
  // puts the section back. Returns whether it succeeded.
  bool renderSection(QWidget *section, const std::function<void()> &renderPart);

private:
  struct FailedSection {
    QPointer<QWidget> section;
    QPointer<AppErrorScreen> panel;
  };

  void setUp();
  void performRender();
  void showSectionPanel(QWidget *section, const QString &details);
  void restoreSection(QWidget *section);

  WidgetRef *ref_;
  QWidget *body_;
  QStackedLayout *layers_;
  QPointer<QWidget> errorPanel_;
  std::vector<FailedSection> failedSections_;
  bool renderScheduled_ = false;
  bool sectionFailedInPass_ = false;
};
