/*
 * Fills the students list and gives each row its spoken texts. setStudents wraps each record in a
 * StudentTile inside a row; the delegate paints from that value, and describe and shownIds read it
 * back. The list therefore keeps no second copy of the students beside its rows.
 */
#include "screens/classes/students_list.h"

#include "core/theme/theme_tokens.h"
#include "screens/classes/classes_style.h"
#include "screens/classes/student_texts.h"
#include "screens/classes/student_tile.h"
#include "screens/classes/student_tile_delegate.h"
#include "widgets/kit_list_model.h"

namespace {

// As the row reads: the name, then the next class and the chips.
QString describe(const KitListRow &row, int role) {
  // value() returns a temporary tile; binding a reference to its member keeps the whole tile alive
  // until the function ends.
  const ClassStudentSummaryOut &student = row.value.value<StudentTile>().student;
  if (role == Qt::AccessibleTextRole) {
    return studentName(student.displayName);
  }
  // Any role other than the accessible text gets this sentence, for example "Próxima: 12 mar,
  // Mensual, 2 próximas, 4 en 30d".
  return (QStringList{studentNextClassText(student.nextClassAt)} + studentChips(student))
      .join(QStringLiteral(", "));
}

} // namespace

StudentsList::StudentsList(std::function<void(const QString &)> onOpen, QWidget *parent)
    : ClassCardList(Spec{.keyPrefix = QStringLiteral("student:"),
                         .maxWidth = classes_style::studentsMaxWidth,
                         .top = theme::spacing::sm,
                         .bottom = theme::spacing::xxl,
                         .rowSpacing = classes_style::studentRowGap},
                    new StudentTileDelegate(), std::move(onOpen), parent) {
  setObjectName(QStringLiteral("studentsList"));
  setAccessibleName(QStringLiteral("Alumnos"));
  rows()->setDescriber(describe);
}

void StudentsList::setStudents(const QList<ClassStudentSummaryOut> &students) {
  QList<KitListRow> list;
  list.reserve(students.size());
  for (const ClassStudentSummaryOut &student : students) {
    // The key is derived from the user id, not from the position, so it doesn't depend on how the
    // list is ordered.
    list.append({keyFor(student.userId), KitListRow::Kind::item,
                 QVariant::fromValue(StudentTile{student})});
  }
  rows()->setRows(std::move(list));
}

QStringList StudentsList::shownIds() const {
  QStringList ids;
  // The ids are read from the rows themselves, so they come in row order.
  for (const KitListRow &row : rows()->rows()) {
    ids << row.value.value<StudentTile>().student.userId;
  }
  return ids;
}
