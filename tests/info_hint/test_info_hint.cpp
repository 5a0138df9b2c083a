/*
 * Checks the help texts, the hint buttons that carry them and the sheet that a click opens. The
 * table is first examined as a whole, then hints are looked up by key and their copy and
 * accessible name compared, and last a hint with given copy is clicked in a real window and the
 * sheet's labels are read. The lookup rows repeat the wording in full, so a change to one of those
 * help texts has to be made here as well.
 */
#include "core/theme/app_theme.h"
#include "data/help_texts.h"
#include "support/find_child.h"
#include "support/test_waits.h"
#include "widgets/bottom_sheet.h"
#include "widgets/info_hint.h"
#include "widgets/material_button.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QSet>
#include <QVBoxLayout>

#include <optional>

// Needed for the tip column of sheetShowsTheText_data, as QtTest keeps its values by meta type.
Q_DECLARE_METATYPE(std::optional<QString>)

class TestInfoHint : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { applyAppTheme(*qApp); }

  void tableHoldsEveryRowOnce() {
    const auto &rows = helpTexts();
    QCOMPARE(rows.size(), 25);
    // Counts distinct keys: with 25 rows, one repeated key would leave 24 in the set and fail the
    // comparison below, even though the table's size is right.
    QSet<QString> keys;
    for (const HelpText &row : rows) {
      keys.insert(row.key);
      QVERIFY(!row.copy.title.isEmpty());
      QVERIFY(!row.copy.body.isEmpty());
    }
    QCOMPARE(keys.size(), 25);
    // The first and last keys pin the ends of the table, so a row added or moved there shows up
    // even if the count stays the same.
    QCOMPARE(rows.first().key, QStringLiteral("tournament.points.mode"));
    QCOMPARE(rows.last().key, QStringLiteral("court.active"));
  }

  void named_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("tip");
    // A plain string cannot tell a missing tip from an empty one, so its presence has a column of
    // its own and the tip text is compared only when this is true.
    QTest::addColumn<bool>("hasTip");
    QTest::newRow("seeding: paragraphs, no tip")
        << "tournament.seeding"
        << "Sembrado del cuadro"
        << "Cómo se distribuyen las parejas en el cuadro.\n\n• Por ranking: los favoritos quedan "
           "separados para no cruzarse temprano (estándar APA, lo más justo).\n• Aleatorio: "
           "sorteo puro, más impredecible.\n• Manual: vos armás los cruces uno por uno."
        << "" << false;
    QTest::newRow("quotes in the body, a tip")
        << "tournament.points.mode"
        << "Cómo se cuentan los puntos del torneo"
        << "\"Por partido\" (clásico): cada partido ganado suma puntos fijos a la tabla. \"Por "
           "game\": cada game ganado suma puntos — premia jugar bien aunque pierdas. \"Por "
           "set\": ídem pero por set."
        << "Por game (1 pto): ganaste 6-4/6-3 → la pareja suma 12 a la tabla, el rival 7. Por "
           "partido: el ganador suma 2, el perdedor 0."
        << true;
    QTest::newRow("deposit") << "booking.deposit"
                             << "Seña"
                             << "Lo que el cliente paga por la app al reservar para confirmar la "
                                "cancha (por Mercado Pago o transferencia, según lo que tengas "
                                "activo). Puede ser un monto fijo o un porcentaje del precio del "
                                "turno. Si cancela dentro del período de cancelación, se le "
                                "devuelve sola: al medio de pago si fue por Mercado Pago, o como "
                                "crédito para otra reserva si fue por transferencia. Si cancela "
                                "tarde, la pierde y queda para el club."
                             << "" << false;
    QTest::newRow("credentials")
        << "mp.tokens"
        << "Tokens de Mercado Pago"
        << "Los conseguís en Mercado Pago → Tu negocio → Configuraciones → Credenciales.\n\n• "
           "Public Key: es la clave pública, podés compartirla.\n• Access Token: es la clave "
           "privada, no la compartas con nadie."
        << "" << false;
    QTest::newRow("cutoff with tip")
        << "booking.cancel_cutoff"
        << "Cancelación sin penalidad"
        << "Hasta cuántos minutos antes del turno se puede cancelar sin perder la seña. Después "
           "de ese límite, la cancelación se considera tarde."
        << "240 minutos = el cliente puede cancelar gratis hasta 4 horas antes del turno." << true;
    QTest::newRow("a letter in another case is unknown") << "Tournament.seeding"
                                                         << "Sin info"
                                                         << ""
                                                         << "" << false;
    QTest::newRow("unknown key") << "tournament.nothing"
                                 << "Sin info"
                                 << ""
                                 << "" << false;
    QTest::newRow("empty key") << ""
                               << "Sin info"
                               << ""
                               << "" << false;
  }
  void named() {
    QFETCH(QString, key);
    QFETCH(QString, title);
    QFETCH(QString, body);
    QFETCH(QString, tip);
    QFETCH(bool, hasTip);
    // The hint has no parent widget here, so the unique_ptr is what deletes it.
    std::unique_ptr<InfoHint> hint(InfoHint::named(key, 18));
    QCOMPARE(hint->copy().title, title);
    QCOMPARE(hint->copy().body, body);
    QCOMPARE(hint->copy().tip.has_value(), hasTip);
    if (hasTip) {
      QCOMPARE(*hint->copy().tip, tip);
    }
    QCOMPARE(hint->iconSize(), 18);
    // Qt keeps ownership of the interface, so it must not be deleted here.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(hint.get());
    QCOMPARE(accessible->role(), QAccessible::Button);
    // The spoken name is built from the title, so an unknown key is announced as "Más información
    // sobre Sin info".
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Más información sobre ") + title);
  }

  void sheetShowsTheText_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("body");
    QTest::addColumn<std::optional<QString>>("tip");
    QTest::addColumn<bool>("tipBox");
    QTest::newRow("with tip") << "Puntos bonus"
                              << "Puntos extra."
                              << std::optional<QString>(QStringLiteral("Ganar=2, Bonus=1 → 3."))
                              << true;
    QTest::newRow("without tip") << "Jugar todos los sets"
                                 << "Línea uno\nLínea dos" << std::optional<QString>() << false;
    // A tip that is present but empty must not leave an empty box in the sheet; it counts the same
    // as std::nullopt.
    QTest::newRow("empty tip is no tip")
        << "Games por set"
        << "Cuántos games." << std::optional<QString>(QString()) << false;
    QTest::newRow("unknown: only the title") << "Sin info"
                                             << "" << std::optional<QString>() << false;
  }
  void sheetShowsTheText() {
    QFETCH(QString, title);
    QFETCH(QString, body);
    QFETCH(std::optional<QString>, tip);
    QFETCH(bool, tipBox);
    QWidget window;
    window.resize(800, 600);
    auto *column = new QVBoxLayout(&window);
    // Adding the hint to the layout makes the window its parent, so it is deleted together with
    // the window.
    auto *hint = new InfoHint({title, body, tip}, 16);
    column->addWidget(hint);
    window.show();
    // The click needs a window that is really on screen, and the sheet is later looked for among
    // this window's children.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(hint, Qt::LeftButton);
    BottomSheet *sheet = nullptr;
    // The macro evaluates its expression again on each try, so the assignment inside it repeats
    // the search until the sheet exists. The inner parentheses mark the single = as intended.
    QTRY_VERIFY((sheet = window.findChild<BottomSheet *>(QStringLiteral("infoSheet"))));
    QTRY_VERIFY(sheet->isVisible());
    FIND_CHILD(QLabel, titleLabel, sheet, "infoTitleLabel");
    QCOMPARE(titleLabel->text(), title);
    auto *bodyLabel = sheet->findChild<QLabel *>(QStringLiteral("infoBodyLabel"));
    // A sheet with an empty body may leave the label out, so a missing label is read as empty
    // text. The "Sin info" row passes either way, while a row with a body still needs the label.
    QCOMPARE(bodyLabel ? bodyLabel->text() : QString(), body);
    QCOMPARE(sheet->findChild<QWidget *>(QStringLiteral("infoTipBox")) != nullptr, tipBox);
    if (tipBox) {
      FIND_CHILD(QLabel, tipLabel, sheet, "infoTipLabel");
      QCOMPARE(tipLabel->text(), *tip);
      QTRY_VERIFY(tipLabel->font().italic());
    }
    FIND_CHILD(MaterialButton, understood, sheet, "understoodButton");
    QCOMPARE(understood->text(), QStringLiteral("Entendido"));
    // QPointer turns null when the sheet is destroyed. The wait below therefore asks for its
    // deletion, not just for it to be hidden, and never touches a dangling pointer.
    QPointer<BottomSheet> guard(sheet);
    QTest::mouseClick(understood, Qt::LeftButton);
    QTRY_VERIFY(!guard);
  }
};

QTEST_MAIN(TestInfoHint)
#include "test_info_hint.moc"
