/*
 * Polls a panel's geometry until it reaches its resting place, failing the test when QTRY_COMPARE
 * times out.
 */
#include "support/overlay_waits.h"

#include "support/test_waits.h"
#include "widgets/bottom_sheet.h"
#include "widgets/dialog_shell.h"

void waitRisen(BottomSheet *sheet) {
  QVERIFY(sheet);
  QTRY_COMPARE(sheet->panel()->geometry().bottom(), sheet->rect().bottom());
}

void waitCentred(DialogShell *dialog) {
  QVERIFY(dialog);
  // Integer division drops the odd pixel: a panel 301 high in a dialog 720 high rests at top 209.
  QTRY_COMPARE(dialog->panel()->geometry().top(),
               (dialog->height() - dialog->panel()->height()) / 2);
}
