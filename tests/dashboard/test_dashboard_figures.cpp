/*
 * Builds dashboard widgets from value structs, compares what they report (glyphs, texts, colours,
 * rectangles, arc spans, accessibility data) with expected results, and finally draws them to PNG
 * files. Tests with a table run once per row, with rows supplied by the slot of the same name
 * ending in _data. No widget is shared between tests; what they have in common is the theme, which
 * is put on the application before the first of them runs. The picture test hands its widgets to a
 * helper that takes them over, shows them on a page and counts what was drawn.
 */
#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "support/test_waits.h"
#include "widgets/cupo_ring.h"
#include "widgets/dashboard_geometry.h"
#include "widgets/dashboard_hero.h"
#include "widgets/kpi_tile_v2.h"
#include "widgets/meter_bar.h"
#include "widgets/occupancy_by_court_panel.h"
#include "widgets/sparkline_panel.h"
#include "widgets/status_badge.h"
#include "widgets/trend_badge.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QVBoxLayout>

using dashboard::TrendGlyph;
using dashboard::TrendState;

// The test tables hold both enums in columns, and QFETCH reads them back by type, so Qt's
// meta-type system has to know them. The macro specialises a Qt template and therefore has to
// stand outside the unnamed namespace and ahead of the first use.
Q_DECLARE_METATYPE(TrendState)
Q_DECLARE_METATYPE(TrendGlyph)

namespace {

// The folder sits next to the test executable, so the pictures land in the same place whatever the
// working directory is. mkpath also succeeds when the folder exists, which lets each picture ask
// for it again.
QString shotDir() {
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/dashboard_shots");
  QDir().mkpath(dir);
  return dir;
}

// Shows the widget on a page, grabs it and writes name.png; answers how many pixels differ from
// the page, so that a picture of nothing fails.
int shoot(const QString &name, QWidget *content, QSize size) {
  // The layout makes content a child of this page, so content must come from new, and it is
  // deleted with the page when the function returns. Callers must not touch the widget afterwards.
  QWidget page;
  page.setAutoFillBackground(true);
  auto *column = new QVBoxLayout(&page);
  column->setContentsMargins(16, 16, 16, 16);
  column->addWidget(content);
  // Takes up the spare height below the content, so that a widget which does not ask for more room
  // keeps its own height instead of being stretched to the page.
  column->addStretch(1);
  page.resize(size);
  page.show();
  if (!QTest::qWaitForWindowExposed(&page)) {
    // A negative count falls below any threshold a caller sets, so a window that never appears
    // fails the caller's check just as an empty picture does.
    return -1;
  }
  // Handles the layout and paint events still queued after the window appeared, so the grab shows
  // the settled state.
  QCoreApplication::processEvents();
  const QImage image = page.grab().toImage();
  image.save(shotDir() + QLatin1Char('/') + name + QStringLiteral(".png"));
  // Pixel (2, 2) lies inside the 16 pixel margin, where the content cannot reach, so it gives the
  // page's own colour.
  const QColor background = image.pixelColor(2, 2);
  int drawn = 0;
  // Looks at every second pixel in both directions, which is a quarter of the image: a 640 by 200
  // grab at a device pixel ratio of 1 gives 320 * 100 = 32000 samples. Thresholds in the callers
  // refer to these samples, not to the full pixel count.
  for (int y = 0; y < image.height(); y += 2) {
    for (int x = 0; x < image.width(); x += 2) {
      drawn += image.pixelColor(x, y) != background ? 1 : 0;
    }
  }
  return drawn;
}

// Qt keeps the returned interface in its own cache and drops it with the widget, so callers must
// not delete it. It is null for an object without an interface; the callers here dereference it
// directly, which makes a missing one end the run rather than fail one check.
QAccessibleInterface *accessibleOf(QWidget *widget) {
  return QAccessible::queryAccessibleInterface(widget);
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A failing QVERIFY or QCOMPARE
// returns from the current slot, so later checks in it may rely on the earlier ones.
class TestDashboardFigures : public QObject {
  Q_OBJECT

private slots:
  // Qt Test calls the slot of this name once before the others. The application object already
  // exists by then, because QTEST_MAIN creates it.
  void initTestCase() { applyAppTheme(*qApp); }

  // Glyph and state are separate answers: the glyph follows the sign of the change, while the
  // state also depends on riseIsGood. A change of 5 with riseIsGood false points up and is still
  // bad, and zero is neutral under either setting.
  void trendStates_data() {
    QTest::addColumn<double>("change");
    QTest::addColumn<bool>("riseIsGood");
    QTest::addColumn<TrendState>("state");
    QTest::addColumn<TrendGlyph>("glyph");
    // Holds the raw theme value; the test turns it into a QColor with theme::color before
    // comparing.
    QTest::addColumn<QRgb>("color");
    QTest::newRow("no change") << 0.0 << true << TrendState::neutral << TrendGlyph::equal
                               << theme::colors::unchanged;
    QTest::newRow("revenue up") << 12.0 << true << TrendState::good << TrendGlyph::up
                                << theme::colors::positive;
    QTest::newRow("revenue down") << -3.0 << true << TrendState::bad << TrendGlyph::down
                                  << theme::colors::negative;
    QTest::newRow("more no-shows")
        << 5.0 << false << TrendState::bad << TrendGlyph::up << theme::colors::negative;
    QTest::newRow("fewer no-shows")
        << -5.0 << false << TrendState::good << TrendGlyph::down << theme::colors::positive;
    QTest::newRow("no change where more is worse")
        << 0.0 << false << TrendState::neutral << TrendGlyph::equal << theme::colors::unchanged;
  }
  void trendStates() {
    QFETCH(double, change);
    QFETCH(bool, riseIsGood);
    QFETCH(TrendState, state);
    QFETCH(TrendGlyph, glyph);
    QFETCH(QRgb, color);
    TrendBadge badge({change, false, QStringLiteral("vs. ayer"), {}, riseIsGood});
    QCOMPARE(badge.state(), state);
    QCOMPARE(badge.glyph(), glyph);
    QCOMPARE(badge.foreground(), theme::color(color));
    QVERIFY(badge.background().alpha() < 255);
    // QColor::rgb() leaves the alpha out, so this compares the hue only. Together with the line
    // above it requires the background to be the foreground colour made translucent.
    QCOMPARE(badge.background().rgb(), theme::color(color).rgb());
  }

  // The visible text carries the size without a sign, and the spoken name adds the direction as a
  // word: -7.6 is shown as 8% and read as "Baja 8%". An empty suffix must leave no trailing space,
  // as the row with 4% shows.
  void trendTexts_data() {
    QTest::addColumn<double>("change");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("customFormatter");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("size of a fall, with suffix") << -7.6 << "vs. ayer" << false << "8% vs. ayer"
                                                 << "Baja 8% vs. ayer";
    QTest::newRow("rise without suffix") << 4.0 << "" << false << "4%"
                                         << "Sube 4%";
    // Here the formatter returns an empty string for zero, so the badge has no text, yet a screen
    // reader still gets "Sin cambio".
    QTest::newRow("neutral with empty text shows the sign alone") << 0.0 << "" << true << ""
                                                                  << "Sin cambio";
    QTest::newRow("custom formatter") << 2.5 << "pts" << true
                                      << ""
                                         "2.5 pts"
                                      << "Sube 2.5 pts";
  }
  void trendTexts() {
    QFETCH(double, change);
    QFETCH(QString, suffix);
    QFETCH(bool, customFormatter);
    QFETCH(QString, text);
    QFETCH(QString, spoken);
    TrendBadgeValues values{change, false, suffix, {}, true};
    if (customFormatter) {
      values.formatter = [](double v) { return v == 0 ? QString() : QString::number(v); };
    }
    TrendBadge badge(values);
    QCOMPARE(badge.text(), text);
    QCOMPARE(accessibleOf(&badge)->text(QAccessible::Name), spoken);
    QCOMPARE(accessibleOf(&badge)->role(), QAccessible::StaticText);
  }

  // The hero rounds to one decimal before the badge sees the change, and the badge then writes
  // whole percents. 0.04 becomes 0.0 and counts as no change, while 0.3 stays a rise although its
  // text is 0%. 12.46 becomes 12.5 and then 13%; rounding it once would give 12%.
  void heroRoundsItsChange_data() {
    QTest::addColumn<double>("change");
    QTest::addColumn<TrendGlyph>("glyph");
    QTest::addColumn<QString>("text");
    QTest::newRow("0.04 rounds to no change") << 0.04 << TrendGlyph::equal << "0% vs. ayer";
    QTest::newRow("0.3 is a rise written as 0%") << 0.3 << TrendGlyph::up << "0% vs. ayer";
    QTest::newRow("-0.04 rounds to no change") << -0.04 << TrendGlyph::equal << "0% vs. ayer";
    QTest::newRow("12.46 rounds to 12.5, written 13%") << 12.46 << TrendGlyph::up << "13% vs. ayer";
  }
  void heroRoundsItsChange() {
    QFETCH(double, change);
    QFETCH(TrendGlyph, glyph);
    QFETCH(QString, text);
    DashboardHeroValues values;
    values.periodLabel = QStringLiteral("hoy");
    values.revenue = QStringLiteral("$120.000");
    values.changePercent = change;
    values.changeSuffix = QStringLiteral("vs. ayer");
    DashboardHero hero(values);
    QVERIFY(hero.badge());
    QCOMPARE(hero.badge()->glyph(), glyph);
    QCOMPARE(hero.badge()->text(), text);
    // The hero sets this itself, as the values passed in above say nothing about it.
    QVERIFY(hero.badge()->values().onDark);
  }

  // A change left unset differs from a change of zero: unset gives no badge at all, while a value
  // that rounds to zero still gives one with the equal glyph.
  void heroWithoutChangeHasNoBadge() {
    DashboardHeroValues values;
    values.periodLabel = QStringLiteral("hoy");
    values.revenue = QStringLiteral("$1");
    DashboardHero hero(values);
    QVERIFY(!hero.badge());
  }

  void heroTexts() {
    DashboardHeroValues values;
    values.clubName = QStringLiteral("Padel Norte");
    values.periodLabel = QStringLiteral("este mes");
    values.revenue = QStringLiteral("$1.234.500");
    values.greeting = true;
    DashboardHero hero(values);
    QCOMPARE(hero.greetingText(), QStringLiteral("Hola, Padel Norte \U0001F44B"));
    QCOMPARE(hero.periodText(), QStringLiteral("Ingresos de este mes"));
    QCOMPARE(hero.revenueText(), QStringLiteral("$1.234.500"));
    values.greeting = false;
    // Reusing the same hero checks that new values also clear a text shown before, not just that a
    // fresh hero starts without it.
    hero.setValues(values);
    QCOMPARE(hero.greetingText(), QString());
  }

  void heroWhileLoadingKeepsRingAndBadge() {
    DashboardHeroValues values;
    values.periodLabel = QStringLiteral("hoy");
    values.revenue = QStringLiteral("$50.000");
    values.occupancy = 0.5;
    values.changePercent = 8;
    values.loading = true;
    DashboardHero hero(values);
    hero.resize(520, hero.sizeHint().height());
    // isVisible() is true only once the widget and its parents are shown, so the visibility checks
    // below need a real window.
    hero.show();
    QVERIFY(QTest::qWaitForWindowExposed(&hero));
    // Loading replaces the revenue alone; the occupancy and the change keep showing the values
    // they were given.
    QCOMPARE(hero.revenueText(), QStringLiteral("—"));
    QVERIFY(hero.badge() && hero.badge()->isVisible());
    QVERIFY(hero.gauge()->isVisible());
    QCOMPARE(hero.gauge()->centreLabel(), QStringLiteral("50%"));
  }

  void heroRevenueShrinksToFit() {
    DashboardHeroValues values;
    values.periodLabel = QStringLiteral("hoy");
    values.revenue = QStringLiteral("$123.456.789.012,34");
    values.changePercent = 3;
    values.note = QStringLiteral("12 reservas");
    DashboardHero hero(values);
    // The hero is never shown here, and Qt holds back resize events for hidden widgets. The pixel
    // size must therefore follow from the current width when it is asked for.
    hero.resize(1000, hero.sizeHint().height());
    const double wide = hero.revenuePixelSize();
    hero.resize(360, hero.sizeHint().height());
    QVERIFY2(hero.revenuePixelSize() < wide, qPrintable(QString::number(hero.revenuePixelSize())));
    // Shrinking stops at the minimum from the metrics, however long the amount is.
    QVERIFY(hero.revenuePixelSize() >= DashboardHeroMetrics().revenueMinPixelSize);
  }

  // Arc spans are in sixteenths of a degree, as QPainter uses them, and negative means clockwise:
  // a full circle is -360 * 16 = -5760 and a quarter is -1440. The gauge limits its arc to 0..1
  // but not its label, so 1.2 gives a full circle marked 120%. The row limits both and says 100%.
  void occupancyLabels_data() {
    QTest::addColumn<double>("occupancy");
    QTest::addColumn<int>("heroSpan");
    QTest::addColumn<QString>("heroLabel");
    QTest::addColumn<QString>("rowLabel");
    QTest::newRow("above full") << 1.2 << -5760 << "120%"
                                << "100%";
    QTest::newRow("full") << 1.0 << -5760 << "100%"
                          << "100%";
    QTest::newRow("a quarter") << 0.25 << -1440 << "25%"
                               << "25%";
    QTest::newRow("rounded") << 0.675 << -3888 << "68%"
                             << "68%";
    QTest::newRow("below empty") << -0.1 << 0 << "-10%"
                                 << "0%";
  }
  void occupancyLabels() {
    QFETCH(double, occupancy);
    QFETCH(int, heroSpan);
    QFETCH(QString, heroLabel);
    QFETCH(QString, rowLabel);
    HeroGauge gauge;
    gauge.setOccupancy(occupancy);
    QCOMPARE(gauge.arcSpan(), heroSpan);
    QCOMPARE(gauge.centreLabel(), heroLabel);
    OccupancyRow row({theme::color(theme::colors::primary), QStringLiteral("Cancha 1"), occupancy});
    row.resize(300, row.sizeHint().height());
    QCOMPARE(row.percentText(), rowLabel);
    // Recomputes the layout from the row's size with default metrics, which works because the row
    // was also built with the defaults. The row must have its size before its rectangles are read.
    const auto rects = dashboard::occupancyRowRects(QSizeF(row.size()), OccupancyRowMetrics());
    // The fill is the bar's width times the occupancy held within 0..1, so -0.1 leaves a width of
    // zero and 1.2 fills the bar without passing its end.
    QCOMPARE(row.barFillRect().width(), rects.bar.width() * qBound(0.0, occupancy, 1.0));
    QCOMPARE(row.barFillRect().left(), rects.bar.left());
  }

  // In a box of 200 by 90 the largest value lies at y = 8 and zero at y = 84, which leaves 76
  // pixels for the scale. With a maximum of 40, a value of 10 lies at 84 - 76 * 10 / 40 = 65.
  // Points are spread evenly from x = 0 to 200, so seven values are 200 / 6 apart.
  void sparklinePoints_data() {
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QList<QPointF>>("points");
    const QSizeF box(200, 90);
    QTest::newRow("none") << QList<double>{} << QList<QPointF>{};
    // A single value has no spacing to divide the width by, so it goes to the right edge; being
    // its own maximum, it lies at the top.
    QTest::newRow("one value at the right edge") << QList<double>{40} << QList<QPointF>{{200, 8}};
    // The maximum is zero here, so the scale cannot divide by it; the points stay on the zero
    // line.
    QTest::newRow("all zeros lie 6 above the bottom")
        << QList<double>{0, 0, 0} << QList<QPointF>{{0, 84}, {100, 84}, {200, 84}};
    QTest::newRow("largest at the top margin")
        << QList<double>{0, 50, 100} << QList<QPointF>{{0, 84}, {100, 46}, {200, 8}};
    QTest::newRow("seven days") << QList<double>{10, 20, 0, 40, 30, 40, 20}
                                << QList<QPointF>{{0, 65},  {200.0 / 6, 46}, {400.0 / 6, 84},
                                                  {100, 8}, {800.0 / 6, 27}, {1000.0 / 6, 8},
                                                  {200, 46}};
  }
  void sparklinePoints() {
    QFETCH(QList<double>, values);
    QFETCH(QList<QPointF>, points);
    const QList<QPointF> got = dashboard::sparklinePoints(values, QSizeF(200, 90));
    // A different size ends the test here, which keeps the loop below from reading past either
    // list.
    QCOMPARE(got.size(), points.size());
    for (qsizetype i = 0; i < got.size(); ++i) {
      // Uses a small absolute tolerance, since positions such as 200.0 / 6 may differ in their
      // last bits depending on the order of the arithmetic.
      QVERIFY2(qAbs(got.at(i).x() - points.at(i).x()) < 1e-9 &&
                   qAbs(got.at(i).y() - points.at(i).y()) < 1e-9,
               qPrintable(
                   QStringLiteral("point %1: %2,%3").arg(i).arg(got.at(i).x()).arg(got.at(i).y())));
    }
  }

  void sparklineRepaintsOnlyOnChange() {
    SparklinePanel panel({{1, 2, 3},
                          {QStringLiteral("lun"), QStringLiteral("mar"), QStringLiteral("mié")},
                          QStringLiteral("$6")});
    // The count is taken after construction, so the test does not depend on how many changes
    // setting up the panel counts.
    const int before = panel.chart()->changeCount();
    panel.setValues({{1, 2, 3},
                     {QStringLiteral("lun"), QStringLiteral("mar"), QStringLiteral("mié")},
                     QStringLiteral("$6")});
    QCOMPARE(panel.chart()->changeCount(), before);
    panel.setValues({{1, 2, 4},
                     {QStringLiteral("lun"), QStringLiteral("mar"), QStringLiteral("mié")},
                     QStringLiteral("$7")});
    // Both the series and the summary differ this time, yet the chart's counter may rise by one
    // only.
    QCOMPARE(panel.chart()->changeCount(), before + 1);
    QCOMPARE(panel.summaryLabel()->text(), QStringLiteral("$7"));
    QCOMPARE(panel.dayLabels().size(), 3);
    QCOMPARE(panel.dayLabels().at(2)->text(), QStringLiteral("mié"));
    QCOMPARE(accessibleOf(panel.chart())->role(), QAccessible::Chart);
  }

  // Starts with the empty panel on screen, because setRows has to hide the message and add the
  // rows in a window that is already open.
  void occupancyPanelRowsAndEmpty() {
    OccupancyByCourtPanel panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QVERIFY(panel.emptyLabel()->isVisible());
    QCOMPARE(panel.emptyLabel()->text(), QStringLiteral("Sin datos de ocupación"));
    panel.setRows({{theme::color(theme::colors::primary), QStringLiteral("Central"), 0.8},
                   {theme::color(theme::colors::secondary), QStringLiteral("Cancha 2"), 0.3}});
    QVERIFY(!panel.emptyLabel()->isVisible());
    QCOMPARE(panel.rows().size(), 2);
    QCOMPARE(panel.rows().at(0)->values().courtName, QStringLiteral("Central"));
    QCOMPARE(panel.rows().at(1)->percentText(), QStringLiteral("30%"));
    auto *row = accessibleOf(panel.rows().at(0));
    QCOMPARE(row->role(), QAccessible::ProgressBar);
    QCOMPARE(row->text(QAccessible::Name), QStringLiteral("Central"));
    // Accessibility reports whole percents, so 0.8 becomes 80.
    QCOMPARE(row->valueInterface()->currentValue().toInt(), 80);
  }

  // The bar and the ring both hold their value within 0..1: 1.5 fills the bar and closes the
  // circle at -5760, and -0.5 leaves both empty. Half of 5760 is 2880.
  void meterAndRing_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("fillShare");
    QTest::addColumn<int>("span");
    QTest::newRow("half") << 0.5 << 0.5 << -2880;
    QTest::newRow("over full") << 1.5 << 1.0 << -5760;
    QTest::newRow("negative") << -0.5 << 0.0 << 0;
  }
  void meterAndRing() {
    QFETCH(double, value);
    QFETCH(double, fillShare);
    QFETCH(int, span);
    MeterBar bar(value, theme::color(theme::colors::positive));
    bar.resize(200, 6);
    QCOMPARE(bar.fillRect().width(), 200 * fillShare);
    QCOMPARE(bar.trackRect().width(), 200.0);
    CupoRing ring({value, QStringLiteral("3/4"), theme::color(theme::colors::incomplete)});
    QCOMPARE(ring.arcSpan(), span);
    // The accessible value follows the limited share, so 1.5 reads 100 and -0.5 reads 0. The name
    // is the label as given, which the ring does not derive from its value.
    QCOMPARE(accessibleOf(&ring)->valueInterface()->currentValue().toInt(),
             qRound(fillShare * 100));
    QCOMPARE(accessibleOf(&ring)->text(QAccessible::Name), QStringLiteral("3/4"));
  }

  // A side of 100 gives a label of 27 pixels. The ring takes its size from the metrics on
  // construction, with no layout or show needed.
  void ringLabelIsAQuarterOfItsSide() {
    CupoRingMetrics metrics;
    metrics.size = 100;
    CupoRing ring({0.5, QStringLiteral("2/4"), theme::color(theme::colors::positive)}, metrics);
    QCOMPARE(ring.labelPixelSize(), 27.0);
    QCOMPARE(ring.size(), QSize(100, 100));
  }

  // At a width of 160 neither text fits, so both must end in an ellipsis, while the accessible
  // name keeps them in full. The change of 5 comes with rise marked as not good, hence the bad
  // state.
  void kpiTileCutsItsTexts() {
    KpiTileValues values{QStringLiteral("event_available"), theme::color(theme::colors::primary),
                         QStringLiteral("$9.999.999.999.999"),
                         QStringLiteral("Ingresos del período completo"),
                         TrendBadgeValues{5, false, {}, {}, false}};
    KpiTileV2 tile(values);
    tile.resize(160, tile.sizeHint().height());
    QVERIFY(tile.shownValue().endsWith(QChar(0x2026)));
    QVERIFY(tile.shownLabel().endsWith(QChar(0x2026)));
    QVERIFY(tile.badge());
    QCOMPARE(tile.badge()->state(), TrendState::bad);
    QCOMPARE(accessibleOf(&tile)->text(QAccessible::Name),
             QStringLiteral("Ingresos del período completo: $9.999.999.999.999"));
    // Clearing the optional and setting the values again must remove the existing badge, not leave
    // it with its old content.
    values.badge.reset();
    tile.setValues(values);
    QVERIFY(!tile.badge());
  }

  // The two badges differ only in the last argument, so the extra width comes from that flag. It
  // adds nothing to the accessible name.
  void statusBadge() {
    StatusBadge badge(QStringLiteral("Confirmada"), theme::color(theme::colors::positive), true);
    StatusBadge plain(QStringLiteral("Confirmada"), theme::color(theme::colors::positive), false);
    QVERIFY(badge.sizeHint().width() > plain.sizeHint().width());
    QCOMPARE(accessibleOf(&badge)->text(QAccessible::Name), QStringLiteral("Confirmada"));
  }

  // Pictures of every figure, for a person to look at: build/…/tests/dashboard/dashboard_shots.
  void screenshots() {
    DashboardHeroValues hero;
    hero.clubName = QStringLiteral("Padel Norte");
    hero.periodLabel = QStringLiteral("hoy");
    hero.revenue = QStringLiteral("$1.234.500");
    hero.occupancy = 0.72;
    hero.changePercent = 12.4;
    hero.changeSuffix = QStringLiteral("vs. ayer");
    hero.note = QStringLiteral("18 reservas");
    hero.greeting = true;
    QVERIFY(shoot(QStringLiteral("hero"), new DashboardHero(hero), QSize(640, 200)) > 100);
    // The values can be changed freely here, since shoot has already deleted the first hero. This
    // picture combines the edge cases: loading, an arc held at a full circle with a label of 120%,
    // and a change that rounds to zero.
    hero.loading = true;
    hero.occupancy = 1.2;
    hero.changePercent = 0.04;
    hero.note.reset();
    hero.greeting = false;
    QVERIFY(shoot(QStringLiteral("hero_loading"), new DashboardHero(hero), QSize(420, 180)) > 100);

    auto *tiles = new QWidget();
    auto *row = new QHBoxLayout(tiles);
    // The page in shoot already has a margin, so the row adds none of its own.
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(
        new KpiTileV2({QStringLiteral("event_available"), theme::color(theme::colors::primary),
                       QStringLiteral("42"), QStringLiteral("Reservas"),
                       TrendBadgeValues{8, false, {}, {}, true}}));
    row->addWidget(new KpiTileV2({QStringLiteral("people"), theme::color(theme::colors::navy),
                                  QStringLiteral("118"), QStringLiteral("Jugadores"),
                                  TrendBadgeValues{0, false, {}, {}, true}}));
    row->addWidget(
        new KpiTileV2({QStringLiteral("warning_amber"), theme::color(theme::colors::negative),
                       QStringLiteral("3"), QStringLiteral("No-shows"),
                       TrendBadgeValues{5, false, {}, {}, false}}));
    // The one tile without a badge, with a long value and label beside shorter neighbours.
    row->addWidget(
        new KpiTileV2({QStringLiteral("payments"), theme::color(theme::colors::incomplete),
                       QStringLiteral("$9.999.999.999"),
                       QStringLiteral("Ticket promedio de la semana"), std::nullopt}));
    QVERIFY(shoot(QStringLiteral("kpi_tiles"), tiles, QSize(760, 150)) > 100);

    // The summary is passed in as text and not computed by the panel; here it is the sum of the
    // seven values, 171000.
    QVERIFY(shoot(QStringLiteral("sparkline"),
                  new SparklinePanel(
                      {{12000, 18000, 9000, 30000, 26000, 41000, 35000},
                       {QStringLiteral("lun"), QStringLiteral("mar"), QStringLiteral("mié"),
                        QStringLiteral("jue"), QStringLiteral("vie"), QStringLiteral("sáb"),
                        QStringLiteral("dom")},
                       QStringLiteral("$171.000")}),
                  QSize(520, 230)) > 100);
    QVERIFY(shoot(QStringLiteral("sparkline_one_value"),
                  new SparklinePanel({{5000}, {QStringLiteral("hoy")}, QStringLiteral("$5.000")}),
                  QSize(520, 230)) > 100);
    QVERIFY(shoot(QStringLiteral("sparkline_zeros"),
                  new SparklinePanel(
                      {{0, 0, 0, 0, 0, 0, 0},
                       {QStringLiteral("lun"), QStringLiteral("mar"), QStringLiteral("mié"),
                        QStringLiteral("jue"), QStringLiteral("vie"), QStringLiteral("sáb"),
                        QStringLiteral("dom")},
                       QStringLiteral("$0")}),
                  QSize(520, 230)) > 100);
    // Covers the ends of the range: 1.2 is drawn as a full bar and 0 as an empty one, and the long
    // name has to share its row with the bar.
    QVERIFY(shoot(QStringLiteral("occupancy"),
                  new OccupancyByCourtPanel(
                      {{theme::color(theme::colors::primary), QStringLiteral("Central"), 0.82},
                       {theme::color(theme::colors::navy), QStringLiteral("Cancha 2"), 0.45},
                       {theme::color(theme::colors::incomplete),
                        QStringLiteral("Cancha techada con nombre largo"), 1.2},
                       {theme::color(theme::colors::negative), QStringLiteral("Cancha 4"), 0}}),
                  QSize(480, 240)) > 100);
    QVERIFY(shoot(QStringLiteral("occupancy_empty"), new OccupancyByCourtPanel(), QSize(480, 130)) >
            100);

    auto *small = new QWidget();
    auto *column = new QVBoxLayout(small);
    // Has no parent yet. The rings put into it get theirs when addLayout joins it to the column,
    // and from then on they are deleted with the outer widget.
    auto *rings = new QHBoxLayout();
    rings->addWidget(
        new CupoRing({0.75, QStringLiteral("3/4"), theme::color(theme::colors::incomplete)}));
    rings->addWidget(
        new CupoRing({1.0, QStringLiteral("4/4"), theme::color(theme::colors::positive)}));
    // Only this ring gets its own metrics; the other two use the defaults, which puts both sizes
    // side by side. Value and label are given separately and the caller keeps them in step: 6/15
    // is 0.4.
    CupoRingMetrics big;
    big.size = 72;
    big.stroke = 6;
    rings->addWidget(
        new CupoRing({0.4, QStringLiteral("6/15"), theme::color(theme::colors::incomplete)}, big));
    rings->addStretch(1);
    column->addLayout(rings);
    column->addWidget(new MeterBar(0.6, theme::color(theme::colors::positive)));
    // A very short fill: a bar 200 pixels wide would have 4 of them filled.
    column->addWidget(new MeterBar(0.02, theme::color(theme::colors::incomplete)));
    auto *badges = new QHBoxLayout();
    badges->addWidget(
        new StatusBadge(QStringLiteral("Confirmada"), theme::color(theme::colors::positive), true));
    badges->addWidget(new StatusBadge(QStringLiteral("Pendiente"),
                                      theme::color(theme::colors::incomplete), false));
    badges->addWidget(
        new StatusBadge(QStringLiteral("Cancelada"), theme::color(theme::colors::negative), true));
    // Drawn as a fall that is bad, since rise is marked as good; the badge after it shows the
    // neutral state.
    badges->addWidget(new TrendBadge({-5, false, QStringLiteral("vs. semana pasada"), {}, true}));
    badges->addWidget(new TrendBadge({0, false, {}, {}, true}));
    badges->addStretch(1);
    column->addLayout(badges);
    QVERIFY(shoot(QStringLiteral("rings_meters_badges"), small, QSize(560, 200)) > 100);
  }
};

// Provides main() and creates the QApplication that widgets need. The class with Q_OBJECT is
// defined in a .cpp file, so its moc output has to be included after the definition.
QTEST_MAIN(TestDashboardFigures)
#include "test_dashboard_figures.moc"
