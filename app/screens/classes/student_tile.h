#pragma once

#include "models/class_records.h"

#include <QMetaType>

// One student of the students list, as its row shows it.
struct StudentTile {
  ClassStudentSummaryOut student;

  friend bool operator==(const StudentTile &, const StudentTile &) = default;
};
Q_DECLARE_METATYPE(StudentTile)
