/*
 * A search box above a list of students, where the text typed picks the provider that is watched.
 * A change of text stores its trimmed form and schedules a render; the render derives the query
 * from it, watches that query's provider and gives the answer to the async content, which passes
 * the students on to the list. A chosen row pushes that student's route. The page is built first,
 * since its column takes the field and the content.
 */
#include "screens/classes/class_students_screen.h"

#include "core/errors/error_message.h"
#include "core/router/router.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/action.h"
#include "providers/classes_providers.h"
#include "screens/classes/classes_routes.h"
#include "screens/classes/classes_style.h"
#include "screens/classes/students_list.h"
#include "widgets/async_content.h"
#include "widgets/page.h"
#include "widgets/snack_bar.h"
#include "widgets/text_field.h"

#include <QToolButton>
#include <QVBoxLayout>

ClassStudentsScreen::ClassStudentsScreen(QWidget *parent) : Screen(parent) {
  setObjectName(QStringLiteral("classStudentsScreen"));
  // The search stays on the page whatever the students' answer, so the faces are the list's.
  page_ = new Page(this, body(), ref(),
                   PageSpec{.kind = PageKind::list,
                            .name = QStringLiteral("students"),
                            .title = QStringLiteral("Alumnos"),
                            .contentName = QStringLiteral("studentsPageContent"),
                            .maxWidth = classes_style::studentsMaxWidth,
                            .watches = [this](WidgetRef &watched) {
                              // The query is built when this runs, so a reload asks again for the
                              // text searched at that moment, not for the one at construction.
                              watched.invalidate(classStudentsProvider(query()));
                            }});
  searchField_ = new TextField(QStringLiteral("Buscar"));
  searchField_->setObjectName(QStringLiteral("studentSearchTextField"));
  searchField_->setHint(QStringLiteral("Buscar por nombre o email"));
  searchField_->setLeadingIcon(QStringLiteral("search"));
  searchField_->setAccessibleName(QStringLiteral("Buscar por nombre o email"));
  // This only empties the field; search_ is written nowhere but in the textChanged handler.
  clearButton_ = searchField_->setTrailingAction(QStringLiteral("close"), QStringLiteral("Borrar"),
                                                 [this] { searchField_->setText(QString()); });
  clearButton_->setObjectName(QStringLiteral("clearSearchButton"));
  connect(searchField_, &TextField::textChanged, this, [this](const QString &text) {
    // Trimming first makes " ana " and "ana" one query, and a text of only spaces the same as no
    // search.
    search_ = text.trimmed();
    scheduleRender();
  });
  list_ = new StudentsList([this](const QString &userId) { open(routes::classStudent(userId)); });
  AsyncContentFaces faces;
  faces.empty = {QStringLiteral("school"), QStringLiteral("Sin alumnos todavía"),
                 QStringLiteral("Cuando alguien se inscriba o compre un mensual, aparecerá acá."),
                 QStringLiteral("noStudentsCard")};
  faces.failure.objectName = QStringLiteral("studentsErrorCard");
  content_ = new AsyncContent(list_, AsyncContent::Size::page, faces);
  content_->setObjectName(QStringLiteral("studentsContent"));
  content_->setFailureWords([](std::exception_ptr error) {
    return AsyncContentFace{QStringLiteral("error_outline"), failureWords(error), QString(),
                            QString()};
  });
  // A retry takes the page's own reload, so it asks for the current query too.
  content_->setOnRetry([this] { page_->reload(); });

  QVBoxLayout *column = page_->column();
  column->setSpacing(theme::spacing::sm);
  column->addWidget(searchField_);
  column->addWidget(content_, 1);
}

void ClassStudentsScreen::open(const QString &location) {
  Router *router = &Router::of(this);
  // The request holds the router found beforehand and a copy of the location, so it does not reach
  // back into the screen. The push's result is ignored; only a failure is told.
  runAction(
      this, opening_, [router, location] { return router->push(location); },
      [](const QVariant &) {},
      [this](const ActionFailure &failure) { showSnackBar(this, failure.message); });
}

ClassStudentsQuery ClassStudentsScreen::query() const {
  // An empty search is sent as no filter at all rather than as an empty string.
  return ClassStudentsQuery{search_.isEmpty() ? std::nullopt : std::optional(search_)};
}

void ClassStudentsScreen::render() {
  // It follows the trimmed text, so a field with only spaces shows no clear button.
  clearButton_->setVisible(!search_.isEmpty());
  // Only the shown text's query is watched: the one before is let go with its answer, which
  // can no longer replace this one.
  const auto students = ref().watch(classStudentsProvider(query()));
  // True until a first list has come and again while one is being refreshed; false once a list has
  // settled.
  page_->showSections(!students.hasValue() || students.isRefreshing());
  content_->render(
      students, [&](const QList<ClassStudentSummaryOut> &list) { list_->setStudents(list); },
      [](const QList<ClassStudentSummaryOut> &list) { return list.isEmpty(); });
}
