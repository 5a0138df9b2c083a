#pragma once

#include "core/ui/action.h"
#include "core/ui/screen.h"
#include "repositories/classes_repository.h"

#include <QString>

class AsyncContent;
class Page;
class QToolButton;
class StudentsList;
class TextField;

// The club's class students, with a search by name or e-mail and a short summary of each; a
// row opens the student. Every text typed is its own query: only the answer of the text shown
// is ever applied, whatever order the answers come in.
class ClassStudentsScreen : public Screen {
  Q_OBJECT

public:
  explicit ClassStudentsScreen(QWidget *parent = nullptr);

  // The query of the text shown: none when it is empty or only spaces.
  ClassStudentsQuery query() const;
  StudentsList *list() const { return list_; }
  AsyncContent *content() const { return content_; }

protected:
  void render() override;

private:
  void open(const QString &location);

  TextField *searchField_;
  QToolButton *clearButton_;
  AsyncContent *content_;
  StudentsList *list_;
  Page *page_ = nullptr;
  QString search_;
  ActionBusy opening_;
};
