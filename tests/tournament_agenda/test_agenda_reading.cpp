// What a person reads on the tournament agenda: the courts' names while the hours scroll, the
// match labels in their blocks and the positions of the criteria's priority order.
#include "agenda_opening.h"
#include "core/theme/theme_tokens.h"
#include "models/round_labels.h"
#include "screens/tournaments/agenda/agenda_block_label.h"
#include "screens/tournaments/agenda/criteria_picker_sheet.h"
#include "screens/tournaments/agenda/tournament_agenda_grid.h"
#include "screens/tournaments/agenda/tournament_agenda_screen.h"
#include "screens/tournaments/tournaments_routes.h"
#include "support/demo_standin.h"
#include "support/opened_screen.h"
#include "support/test_waits.h"
#include "widgets/chip.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// Turns the mouse wheel `notches` steps down in the middle of a scrolled view. A made-up wheel
// event is not handed on from the grid under the pointer, so it goes where the grid hands it.
void turnWheel(QWidget *viewport, int notches) {
  const QPoint at(viewport->width() / 2, viewport->height() / 2);
  QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(viewport, &wheel);
}

// The names a screen reader finds along a line `y` pixels below the top of the scrolled view,
// in the widget shown there, from left to right; empty when what shows there names nothing.
QStringList namesAlongTopOf(QWidget *viewport, int y) {
  QWidget *shown = viewport->childAt(QPoint(viewport->width() / 2, y));
  QAccessibleInterface *face = shown ? QAccessible::queryAccessibleInterface(shown) : nullptr;
  QStringList names;
  if (!face) {
    return names;
  }
  const int line = viewport->mapToGlobal(QPoint(0, y)).y();
  for (int i = 0; i < face->childCount(); ++i) {
    const QRect place = face->child(i)->rect();
    // Only what is not covered by something else in the view.
    if (place.top() <= line && line <= place.bottom() &&
        viewport->childAt(viewport->mapFromGlobal(QPoint(place.center().x(), line))) == shown) {
      names << face->child(i)->text(QAccessible::Name);
    }
  }
  return names;
}

// The pixels of a widget drawn far darker than its own background: its text, when it shows one.
int inkOf(QWidget *widget) {
  const QImage image = widget->grab().toImage();
  const int ground = QColor(image.pixel(image.width() / 2, 2)).lightness();
  int ink = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (QColor(image.pixel(x, y)).lightness() < ground - 80) {
        ++ink;
      }
    }
  }
  return ink;
}

} // namespace

class TestAgendaReading : public QObject {
  Q_OBJECT

  DemoStandin standin_;
  QString tournamentId_;

  // The windows of the laptops at a club's desk.
  static void laptopWindows() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("1366 × 768") << 1366 << 768;
    QTest::newRow("1280 × 720") << 1280 << 720;
  }

  // The demo tournament's agenda in a window of the row's size, once its grid has its blocks.
  TournamentAgendaGrid *openGridAtWindowSize(OpenedScreen &opened) {
    QFETCH(int, width);
    QFETCH(int, height);
    opened = openScreen(*standin_, routes::tournamentAgenda(tournamentId_), DemoUser::admin, width,
                        height);
    auto *agenda = opened ? opened.screenAs<TournamentAgendaScreen>() : nullptr;
    if (!agenda || !waitUntil([agenda] { return !agenda->grid()->blocks().isEmpty(); })) {
      return nullptr;
    }
    return agenda->grid();
  }

private slots:
  void init() {
    QVERIFY(standin_.start());
    tournamentId_ = demoGroupsTournament(standin_)[QStringLiteral("id")].toString();
    QVERIFY(!tournamentId_.isEmpty());
  }
  void cleanup() { standin_.stop(); }

  void courtNamesStayInViewWhileTheHoursScroll_data() { laptopWindows(); }
  void courtNamesStayInViewWhileTheHoursScroll() {
    OpenedScreen opened;
    TournamentAgendaGrid *grid = openGridAtWindowSize(opened);
    QVERIFY(grid);
    QStringList everyCourt;
    for (qsizetype day = 0; day < grid->input().days.size(); ++day) {
      for (const CourtOut &court : grid->input().courts) {
        everyCourt << court.name;
      }
    }
    QVERIFY(everyCourt.size() >= 4);
    auto *scroll = opened.screen()->findChild<QScrollArea *>(QStringLiteral("agendaGridScroll"));
    QVERIFY(scroll);
    QWidget *viewport = scroll->viewport();
    // The courts' row lies just above the first hour's line.
    const int courtsRow = int(grid->bodyTop()) - 10;
    QTRY_COMPARE(namesAlongTopOf(viewport, courtsRow), everyCourt);

    turnWheel(viewport, 4);
    QTRY_VERIFY(scroll->verticalScrollBar()->value() > grid->bodyTop() + 2 * 80);
    QTRY_COMPARE(namesAlongTopOf(viewport, courtsRow), everyCourt);
    // To the last hour and back: they are there all the way.
    // A turn moves the view a page at most.
    QScrollBar *bar = scroll->verticalScrollBar();
    for (int turn = 0; turn < 40 && bar->value() < bar->maximum(); ++turn) {
      turnWheel(viewport, 3);
    }
    QCOMPARE(bar->value(), bar->maximum());
    QTRY_COMPARE(namesAlongTopOf(viewport, courtsRow), everyCourt);
    for (int turn = 0; turn < 40 && bar->value() > 0; ++turn) {
      turnWheel(viewport, -3);
    }
    QCOMPARE(bar->value(), 0);
    QTRY_COMPARE(namesAlongTopOf(viewport, courtsRow), everyCourt);
  }

  void blockLabelLines_data() {
    QTest::addColumn<QString>("label");
    // The room of the first line and of the others, as the texts they just hold.
    QTest::addColumn<QString>("firstRoom");
    QTest::addColumn<QString>("room");
    QTest::addColumn<int>("maxLines");
    QTest::addColumn<QStringList>("lines");
    const QString group = QStringLiteral("Grupo A · Fecha 1 · P1");
    QTest::newRow("whole on one line") << group << group << group << 1 << QStringList{group};
    QTest::newRow("wrapped at its words")
        << group << "Grupo A ·"
        << "Fecha 1 · P1" << 3 << QStringList{"Grupo A ·", "Fecha 1 · P1"};
    QTest::newRow("taller than it needs")
        << group << "Grupo A · Fecha 1 ·"
        << "Grupo A · Fecha 1 ·" << 4 << QStringList{"Grupo A · Fecha 1 ·", "P1"};
    QTest::newRow("one short line ends on a word")
        << group << "Grupo A · Fecha…"
        << "Grupo A · Fecha…" << 1 << QStringList{"Grupo A…"};
    QTest::newRow("the last of two lines ends on a word")
        << group << "Grupo A ·"
        << "Fecha 1…" << 2 << QStringList{"Grupo A ·", "Fecha 1…"};
    QTest::newRow("a final is one word") << QStringLiteral("Final") << "Final"
                                         << "Final" << 1 << QStringList{"Final"};
  }
  void blockLabelLines() {
    QFETCH(QString, label);
    QFETCH(QString, firstRoom);
    QFETCH(QString, room);
    QFETCH(int, maxLines);
    QFETCH(QStringList, lines);
    const QFontMetricsF metrics(theme::font(theme::TextStyle::labelMedium));
    QCOMPARE(::blockLabelLines(label, metrics, metrics.horizontalAdvance(firstRoom) + 0.5,
                               metrics.horizontalAdvance(room) + 0.5, maxLines),
             lines);
  }

  // A word wider than its line is all that can be cut inside.
  void aLongWordIsCutInsideIt() {
    const QFontMetricsF metrics(theme::font(theme::TextStyle::labelMedium));
    const double room = metrics.horizontalAdvance(QStringLiteral("Diecis…")) + 0.5;
    const QStringList lines =
        ::blockLabelLines(QStringLiteral("Dieciseisavos 3"), metrics, room, room, 1);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith(u"Diecis") && lines.first().endsWith(u"…"),
             qPrintable(lines.first()));
    QVERIFY(metrics.horizontalAdvance(lines.first()) <= room);
  }

  void blocksShowTheirWholeLabel_data() { laptopWindows(); }
  void blocksShowTheirWholeLabel() {
    OpenedScreen opened;
    TournamentAgendaGrid *grid = openGridAtWindowSize(opened);
    QVERIFY(grid);
    QCOMPARE(grid->blocks().size(), 2);
    QFont bold = theme::font(theme::TextStyle::labelMedium);
    bold.setWeight(QFont::Bold);
    const QFontMetricsF metrics(bold);
    const QStringList labels{QStringLiteral("Grupo A · Fecha 1 · P1"),
                             QStringLiteral("Grupo A · Fecha 1 · P2")};
    for (qsizetype i = 0; i < grid->blocks().size(); ++i) {
      const TournamentAgendaGrid::Block &block = grid->blocks().at(i);
      QCOMPARE(friendlyRoundLabel(grid->input().placed.at(block.slot).tournamentRoundLabel),
               labels.at(i));
      // An hour and a half has room for the whole label, in words, under the edit icon.
      QCOMPARE(block.labelLines.join(QLatin1Char(' ')), labels.at(i));
      QVERIFY(block.labelLines.size() > 1);
      for (const QString &line : block.labelLines) {
        QVERIFY2(metrics.horizontalAdvance(line) <= block.rect.width() - 12, qPrintable(line));
        QVERIFY(!line.startsWith(u"·"));
      }
      QVERIFY(block.labelLines.size() * metrics.height() < block.rect.height() - 12);
    }
  }

  void priorityBadgesShowTheirPosition() {
    OpenedScreen opened;
    TournamentAgendaScreen *agenda = openAgenda(opened, standin_, tournamentId_);
    QVERIFY(agenda);
    CriteriaPickerSheet *sheet = openCriteriaSheet(opened, agenda);
    QVERIFY(sheet);
    for (const char *key : {"spread_time", "peak_avoid"}) {
      auto *chip = sheet->findChild<Chip *>(QStringLiteral("criterionChip_") + QLatin1String(key));
      QVERIFY(chip);
      QTest::mouseClick(chip, Qt::LeftButton, {}, chip->rect().center());
    }
    QList<QLabel *> badges;
    QTRY_VERIFY([&] {
      badges = sheet->findChildren<QLabel *>(QStringLiteral("priorityBadge"));
      return badges.size() == 3;
    }());
    for (qsizetype i = 0; i < badges.size(); ++i) {
      QCOMPARE(badges.at(i)->text(), QString::number(i + 1));
      QTRY_VERIFY(badges.at(i)->isVisible());
      // The figure is drawn, not only held.
      QTRY_VERIFY2(inkOf(badges.at(i)) > 10, qPrintable(badges.at(i)->text()));
    }
  }
};

QTEST_MAIN(TestAgendaReading)
#include "test_agenda_reading.moc"
