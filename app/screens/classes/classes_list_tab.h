#pragma once

#include "widgets/async_content.h"

#include <QString>
#include <QWidget>

#include <functional>

class FloatingActionButton;
class QVBoxLayout;

// What a list tab of the classes page shows around its rows.
struct ClassesListTabSpec {
  AsyncContentFaces faces;
  // The classes tabs' words for a failed load (a lost connection told apart); without them the
  // failure's own text.
  bool loadErrorWords = true;
  QString fabLabel;
  QString fabIcon = QStringLiteral("add");
  QString fabName;
  std::function<void()> onFab;
  std::function<void()> onRetry;
};

// The frame of a list tab: its rows in a scrolling column (room below them for the floating
// button), the faces of a list that loads, and the floating button of the tab's main action.
class ClassesListTab : public QWidget {
  Q_OBJECT
public:
  explicit ClassesListTab(const ClassesListTabSpec &spec, QWidget *parent = nullptr);

  QVBoxLayout *rows() const { return rows_; }
  AsyncContent *content() const { return content_; }
  FloatingActionButton *fab() const { return fab_; }

private:
  QVBoxLayout *rows_;
  AsyncContent *content_;
  FloatingActionButton *fab_;
};
