#pragma once

#include "screens/tabs/tab_detail_sheet.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

class MaterialButton;

// Opens the tab's sheet over `anchor` and waits until it is shown; `closed` turns true when the
// sheet's task completes.
TabDetailSheet *openTabSheet(QWidget *anchor, const QString &tabId, std::shared_ptr<bool> closed);

// The method lines of the open payment method picker, by their keys, once it shows.
QList<MaterialButton *> pickerLines(QWidget *window);
QStringList pickerKeys(QWidget *window);
QString pickerTitle(QWidget *window);
void chooseMethod(QWidget *window, const QString &key);
// Types the amount into the partial amount dialog and presses "Seguir".
void submitPartialAmount(QWidget *window, const QString &amount);
// Answers the confirmation on screen.
void confirmTabDialog(QWidget *window);

// A tab of club "c1" as the service answers it, with items as (id, name, qty, line total).
struct ItemSpec {
  QString id;
  QString name;
  int qty = 1;
  qint64 lineTotalCents = 0;
};
QJsonObject tabRecord(const QString &id, const QString &status, qint64 totalCents, qint64 paidCents,
                      const QList<ItemSpec> &items = {});
