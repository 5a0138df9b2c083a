#include "core/theme/app_theme.h"
#include "support/test_waits.h"
#include "widgets/pill.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>

Q_DECLARE_METATYPE(PillMetrics)

namespace {

const QString longName = QStringLiteral("Maximiliano Fernández de la Serna");

// The pill's own picture, at the size it asks for.
QImage pictureOf(Pill &pill) {
  pill.resize(pill.sizeHint());
  return pill.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestPill : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { applyAppTheme(*qApp); }

  void takesItsHeightFromTheTheme_data() {
    QTest::addColumn<PillMetrics>("metrics");
    QTest::newRow("status") << theme::pills::status;
    QTest::newRow("tag") << theme::pills::tag;
  }
  void takesItsHeightFromTheTheme() {
    QFETCH(PillMetrics, metrics);
    Pill pill(QStringLiteral("Confirmada"), theme::color(theme::colors::primary), metrics);
    QCOMPARE(pill.sizeHint().height(), metrics.height);
    QCOMPARE(pill.minimumSizeHint().height(), metrics.height);
    QCOMPARE(pill.accessibleName(), QStringLiteral("Confirmada"));
  }

  // The icon or the dot takes its room before the text; the icon wins over the dot.
  void leadTakesRoomBeforeTheText() {
    Pill pill(QStringLiteral("Confirmada"), theme::color(theme::colors::primary),
              theme::pills::status);
    const int plain = pill.sizeHint().width();
    pill.setDot(true);
    const PillMetrics &m = pill.metrics();
    QCOMPARE(pill.sizeHint().width(), plain + m.dot + m.gap);
    pill.setIconName(QStringLiteral("person"));
    QCOMPARE(pill.sizeHint().width(), plain + m.iconSize + m.gap);
    pill.setIconName(QString());
    QCOMPARE(pill.sizeHint().width(), plain + m.dot + m.gap);
  }

  void statusPillKeepsItsSize() {
    Pill pill(longName, theme::color(theme::colors::primary), theme::pills::status);
    QCOMPARE(pill.minimumSizeHint(), pill.sizeHint());
    QCOMPARE(pill.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    QVERIFY(pill.toolTip().isEmpty());
  }

  // In a row too narrow for it, a tag gives up width down to its icon and tells its whole text
  // in the tooltip.
  void tagShrinksInANarrowRow() {
    QWidget row;
    auto *layout = new QHBoxLayout(&row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *pill = new Pill(longName, theme::color(theme::colors::secondaryText), theme::pills::tag);
    pill->setIconName(QStringLiteral("person"));
    layout->addWidget(pill);
    row.resize(80, 40);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    QTRY_VERIFY(pill->width() <= 80);
    QVERIFY(pill->sizeHint().width() > 80);
    const PillMetrics &m = pill->metrics();
    QCOMPARE(pill->minimumSizeHint().width(), 2 * m.paddingX + m.iconSize);
    QCOMPARE(pill->toolTip(), longName);
    pill->setText(QStringLiteral("Ana"));
    QCOMPARE(pill->toolTip(), QStringLiteral("Ana"));
  }

  // The fill is the colour at the theme's tint over what is behind the pill (its corner shows
  // it); what is drawn on the fill is the colour itself.
  void paintsTheTintAndTheColour() {
    const QColor colour = theme::color(theme::colors::primary);
    QWidget holder;
    Pill pill(QStringLiteral("MMMM"), colour, theme::pills::status, &holder);
    pill.setDot(true);
    const QImage picture = pictureOf(pill);
    const PillMetrics &m = pill.metrics();
    const QColor behind = picture.pixelColor(0, 0);
    const QColor fill = picture.pixelColor(m.height / 2, 2);
    const auto blended = [&](int under, int over) { return under + (over - under) * m.tint; };
    QVERIFY2(qAbs(fill.red() - blended(behind.red(), colour.red())) <= 2 &&
                 qAbs(fill.green() - blended(behind.green(), colour.green())) <= 2 &&
                 qAbs(fill.blue() - blended(behind.blue(), colour.blue())) <= 2,
             qPrintable(fill.name() + QStringLiteral(" over ") + behind.name()));
    QCOMPARE(picture.pixelColor(m.paddingX + m.dot / 2, m.height / 2).rgb(), colour.rgb());
  }
};

QTEST_MAIN(TestPill)
#include "test_pill.moc"
