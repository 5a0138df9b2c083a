/*
 * Drives the tab detail sheet and the overlays it opens: each helper waits for its overlay by type
 * or object name, lets it settle, then reads, types or clicks. openTabSheet comes first, and the
 * picker and dialog helpers follow once the test has pressed the button that opens theirs. A
 * failed wait is recorded as a failure of the running test, but control still returns to the
 * caller.
 */
#include "tab_sheet_fixture.h"

#include "screens/tabs/tabs_routes.h"
#include "support/overlay_waits.h"
#include "support/test_waits.h"
#include "widgets/bottom_sheet.h"
#include "widgets/dialog_shell.h"
#include "widgets/material_button.h"
#include "widgets/text_field.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// The coroutine outlives the call that starts it, so the id and the flag are taken by value and
// live in its frame until the sheet's task ends. The flag stays false if that task throws.
QCoro::Task<> keepClosed(QWidget *anchor, QString tabId, std::shared_ptr<bool> closed) {
  QCoro::Task<> showing = showTabDetailSheet(anchor, std::move(tabId));
  co_await std::move(showing);
  *closed = true;
}

BottomSheet *picker(QWidget *window) {
  BottomSheet *found = nullptr;
  // On failure a QTRY macro returns from its function without a value. The void lambda takes that
  // return, so the function around it can still give back null.
  [&] {
    // The methods offered come from the club's checkout settings, a call away.
    QTRY_VERIFY_WITH_TIMEOUT(
        (found = window->findChild<BottomSheet *>("paymentMethodBottomSheet")) != nullptr, 15000);
  }();
  if (found) {
    waitRisen(found);
  }
  return found;
}

} // namespace

TabDetailSheet *openTabSheet(QWidget *anchor, const QString &tabId, std::shared_ptr<bool> closed) {
  // The task is dropped and the coroutine goes on by itself; `closed` is how its end is seen.
  keepClosed(anchor, tabId, std::move(closed));
  TabDetailSheet *sheet = nullptr;
  QWidget *window = anchor->window();
  [&] { QTRY_VERIFY((sheet = window->findChild<TabDetailSheet *>()) != nullptr); }();
  if (auto *shell = window->findChild<BottomSheet *>("tabDetailBottomSheet")) {
    waitRisen(shell);
  }
  return sheet;
}

QList<MaterialButton *> pickerLines(QWidget *window) {
  BottomSheet *sheet = picker(window);
  return sheet ? sheet->findChildren<MaterialButton *>("paymentMethodButton")
               : QList<MaterialButton *>();
}

// Returns the texts on the lines, such as "Efectivo", whereas chooseMethod goes by the methodKey
// property, such as "cash".
QStringList pickerKeys(QWidget *window) {
  QStringList keys;
  for (MaterialButton *line : pickerLines(window)) {
    keys << line->text();
  }
  return keys;
}

QString pickerTitle(QWidget *window) {
  BottomSheet *sheet = picker(window);
  return sheet ? sheet->titleLabel()->text() : QString();
}

void chooseMethod(QWidget *window, const QString &key) {
  for (MaterialButton *line : pickerLines(window)) {
    if (line->property("methodKey").toString() == key) {
      QTest::mouseClick(line, Qt::LeftButton);
      return;
    }
  }
  QFAIL(qPrintable(QStringLiteral("no method ") + key));
}

// The check macros leave this function alone, so after a failed one nothing is pressed and the
// caller runs on.
void submitPartialAmount(QWidget *window, const QString &amount) {
  DialogShell *dialog = nullptr;
  QTRY_VERIFY((dialog = window->findChild<DialogShell *>("partialAmountDialog")) != nullptr);
  waitCentred(dialog);
  auto *field = dialog->findChild<TextField *>("partialAmountTextField");
  QVERIFY(field);
  field->lineEdit()->clear();
  QTest::keyClicks(field->lineEdit(), amount);
  auto *next = dialog->findChild<MaterialButton *>("continueButton");
  QVERIFY(next);
  QTest::mouseClick(next, Qt::LeftButton);
}

void confirmTabDialog(QWidget *window) {
  DialogShell *dialog = nullptr;
  QTRY_VERIFY((dialog = window->findChild<DialogShell *>("tabActionDialog")) != nullptr);
  waitCentred(dialog);
  auto *confirm = dialog->findChild<MaterialButton *>("confirmButton");
  QVERIFY(confirm);
  QTest::mouseClick(confirm, Qt::LeftButton);
}

QJsonObject tabRecord(const QString &id, const QString &status, qint64 totalCents, qint64 paidCents,
                      const QList<ItemSpec> &items) {
  QJsonArray lines;
  for (const ItemSpec &item : items) {
    // The unit price is derived: 7500 cents for 3 gives 2500. The division drops any remainder,
    // and `qty` must not be zero.
    lines.append(QJsonObject{{"id", item.id},
                             {"name", item.name},
                             {"qty", item.qty},
                             {"unit_price_cents", item.lineTotalCents / item.qty},
                             {"line_total_cents", item.lineTotalCents},
                             {"created_at", "2026-03-01T10:05:00Z"}});
  }
  // settled_at is null unless the status is exactly "settled".
  return QJsonObject{
      {"id", id},
      {"club_id", "c1"},
      {"display_name", "Lucía Gómez"},
      {"status", status},
      {"currency", "ARS"},
      {"total_cents", totalCents},
      {"paid_cents", paidCents},
      {"settled_at", status == "settled" ? QJsonValue("2026-03-01T21:30:00Z") : QJsonValue()},
      {"items", lines},
      {"opened_at", "2026-03-01T10:00:00Z"}};
}
