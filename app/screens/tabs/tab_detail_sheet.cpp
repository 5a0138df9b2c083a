#include "screens/tabs/tab_detail_sheet.h"

QCoro::Task<> showTabDetailSheet(QWidget *anchor, QString tabId) {
  Q_UNUSED(anchor);
  Q_UNUSED(tabId);
  co_return;
}
