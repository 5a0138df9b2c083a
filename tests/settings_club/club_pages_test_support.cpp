#include "club_pages_test_support.h"

#include "support/test_waits.h"
#include "widgets/snack_bar.h"
#include "widgets/text_field.h"

#include <QLineEdit>

void replaceText(TextField *field, const QString &text) {
  field->lineEdit()->selectAll();
  QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
  QTest::keyClicks(field->lineEdit(), text);
}
