#pragma once

#include "models/class_records.h"
#include "screens/classes/class_card_list.h"

#include <QStringList>

#include <functional>

// The class students as rows of one list, in the service's order, so that a club's two hundred
// students stay quick. A row opens its student.
class StudentsList : public ClassCardList {
  Q_OBJECT
public:
  explicit StudentsList(std::function<void(const QString &userId)> onOpen,
                        QWidget *parent = nullptr);

  void setStudents(const QList<ClassStudentSummaryOut> &students);
  // The user ids of the rows, in their order.
  QStringList shownIds() const;
};
