// A person's double click on the settings pages' saves, on the real panel against the stand-in's
// demo club: the second press comes after the write the first started has ended, as it does
// against a service that answers fast, and the page writes once all the same; a form that saves
// and closes hands that press to nothing on the page that comes back under the pointer.
#include "club_pages_test_support.h"
#include "screens/fiscal/fiscal_routes.h"
#include "screens/settings/fiscal_config_screen.h"
#include "screens/settings/fiscal_emitter_form_screen.h"
#include "screens/settings/fiscal_emitters_card.h"
#include "screens/settings/settings_routes.h"
#include "support/demo_standin.h"
#include "support/double_click.h"
#include "support/find_child.h"
#include "support/opened_screen.h"
#include "support/test_waits.h"
#include "widgets/material_button.h"
#include "widgets/switch_tile.h"
#include "widgets/text_field.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QScrollArea>
#include <QScrollBar>

namespace {

const QString fiscalPath = QStringLiteral("/api/clubs/club-demo/fiscal-config");

// Every request the panel sent that may change something on the service.
int writesOf(StandinProcess &standin) {
  int writes = 0;
  for (const QString &method : {QStringLiteral("POST"), QStringLiteral("PUT"),
                                QStringLiteral("PATCH"), QStringLiteral("DELETE")}) {
    writes += countOf(standin, method, QStringLiteral("/api"));
  }
  return writes;
}

// The id of the emitter the form added, as the service lists it; empty until it does.
QString newEmitterId(DemoStandin &standin) {
  const QJsonArray emitters =
      standin.send("GET", QStringLiteral("/api/clubs/club-demo/fiscal-emitters")).json().toArray();
  for (const QJsonValue emitter : emitters) {
    if (emitter[QStringLiteral("label")].toString() == u"Ana - Torneos") {
      return emitter[QStringLiteral("id")].toString();
    }
  }
  return QString();
}

bool isSettled(const MaterialButton *button) {
  return !button->isBusy() && button->isEnabled();
}

} // namespace

class TestSettingsDoubleClicks : public QObject {
  Q_OBJECT

  DemoStandin standin_;

private slots:
  void init() { QVERIFY(standin_.start()); }
  void cleanup() { standin_.stop(); }

  void aDoubleClickOnASaveWritesOnce_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("button");
    // The requests one click sends: "Emitir prueba" and "Verificar conexión" save first.
    QTest::addColumn<int>("perClick");
    // A field the save needs filled first, and what it gets; none when empty.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::newRow("Guardar datos del club")
        << routes::clubInfoSettings() << "saveClubDataButton" << 1 << ""
        << "";
    QTest::newRow("Guardar políticas")
        << routes::paymentsSettings() << "savePolicyButton" << 1 << ""
        << "";
    QTest::newRow("Guardar transferencias")
        << routes::paymentsSettings() << "saveTransfersButton" << 1 << "cbuTextField"
        << "0170000000000000000001";
    QTest::newRow("Guardar de WhatsApp") << routes::whatsappSettings() << "saveButton" << 1 << ""
                                         << "";
    QTest::newRow("Guardar de la impresora") << routes::printerSettings() << "saveButton" << 1 << ""
                                             << "";
    QTest::newRow("Guardar de la facturación") << routes::fiscalConfig() << "saveButton" << 1 << ""
                                               << "";
    QTest::newRow("Emitir prueba") << routes::fiscalConfig() << "testInvoiceButton" << 2 << ""
                                   << "";
    QTest::newRow("Verificar conexión") << routes::fiscalConfig() << "verifyButton" << 2 << ""
                                        << "";
  }
  void aDoubleClickOnASaveWritesOnce() {
    QFETCH(QString, address);
    QFETCH(QString, button);
    QFETCH(int, perClick);
    QFETCH(QString, field);
    QFETCH(QString, text);
    OpenedScreen panel = startSignedIn(*standin_);
    QWidget *page = openLoaded(panel, address);
    QVERIFY(page);
    if (!field.isEmpty()) {
      FIND_CHILD_NAMED(TextField, filled, page, field);
      replaceText(filled, text);
    }
    FIND_CHILD_NAMED(MaterialButton, save, page, button);
    QTRY_VERIFY(isSettled(save));
    QVERIFY(standin_->clearRequests());

    doubleClickAcross(save, [&] {
      QTRY_COMPARE(writesOf(*standin_), perClick);
      QTRY_VERIFY(isSettled(save));
    });
    // A write the second press started would hold the button until the stand-in answered it.
    QTRY_VERIFY(isSettled(save));
    QCOMPARE(writesOf(*standin_), perClick);
  }

  // "Guardar emisor" saves and closes its form; the second press of the double click falls on
  // "Facturación activada" of the page below, which stays on.
  void aDoubleClickOnAFormThatClosesLeavesThePageBelowAlone() {
    OpenedScreen panel = startSignedIn(*standin_);
    auto *fiscal = qobject_cast<FiscalConfigScreen *>(openLoaded(panel, routes::fiscalConfig()));
    QVERIFY(fiscal);
    FIND_CHILD(SwitchTile, invoicing, fiscal, "invoicingEnabledSwitch");
    QTRY_VERIFY(invoicing->isChecked());
    FIND_CHILD(MaterialButton, add, fiscal, "addEmitterButton");
    QTRY_VERIFY(fiscal->emittersCard()->rowOf(QStringLiteral("club-demo-emitter-1")));
    QTest::mouseClick(add, Qt::LeftButton);
    auto *form = waitForPage<FiscalEmitterFormScreen>(*panel);
    QVERIFY(form);
    FIND_CHILD(TextField, label, form, "labelTextField");
    replaceText(label, QStringLiteral("Ana - Torneos"));
    FIND_CHILD(MaterialButton, save, form, "saveButton");
    QTRY_VERIFY(save->isVisible());

    FIND_CHILD(QScrollArea, formScroll, form);
    formScroll->ensureWidgetVisible(save, 50, formScroll->viewport()->height() / 3);
    const QPoint pressed = save->mapToGlobal(save->rect().center());
    FIND_CHILD(QScrollArea, scroll, fiscal);
    const auto underThePointer = [&] {
      QWidget *there = panel.window()->childAt(panel.window()->mapFromGlobal(pressed));
      return there == invoicing || invoicing->isAncestorOf(there);
    };
    QVERIFY(standin_->clearRequests());

    doubleClickAcross(save, [&] {
      QTRY_VERIFY(waitForPage<FiscalConfigScreen>(*panel) == fiscal);
      QTRY_VERIFY(fiscal->emittersCard()->rowOf(newEmitterId(standin_)));
      // The page below scrolled so that its switch lies where the form's button was, as it
      // lay for the person who met it.
      const int switchY = invoicing->mapTo(scroll->widget(), invoicing->rect().center()).y();
      const int viewportY = scroll->viewport()->mapToGlobal(QPoint(0, 0)).y();
      scroll->verticalScrollBar()->setValue(switchY - (pressed.y() - viewportY));
      QTRY_VERIFY(underThePointer());
    });
    // A change the press started would hold the page's save until the stand-in answered it.
    FIND_CHILD(MaterialButton, saveConfig, fiscal, "saveButton");
    QTRY_VERIFY(isSettled(saveConfig) && invoicing->isEnabled());
    QCOMPARE(countOf(*standin_, QStringLiteral("POST"),
                     QStringLiteral("/api/clubs/club-demo/fiscal-emitters")),
             1);
    QCOMPARE(countOf(*standin_, QStringLiteral("PUT"), fiscalPath), 0);
    QVERIFY(invoicing->isChecked());
  }
};

QTEST_MAIN(TestSettingsDoubleClicks)
#include "test_settings_double_clicks.moc"
