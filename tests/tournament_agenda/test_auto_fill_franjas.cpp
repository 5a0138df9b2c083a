// "Autogenerar" for the demo's groups-and-playoff tournament, whose pairs chose the windows of
// the group phase: what the sheet says about them before and after the draw, and where the run
// puts the group matches.
#include "agenda_opening.h"
#include "screens/tournaments/agenda/agenda_counter_bar.h"
#include "screens/tournaments/agenda/criteria_picker_sheet.h"
#include "screens/tournaments/agenda/tournament_agenda_screen.h"
#include "support/find_child.h"
#include "support/overlay_waits.h"
#include "support/test_waits.h"
#include "widgets/bottom_sheet.h"
#include "widgets/material_button.h"
#include "widgets/snack_bar.h"

#include <QJsonArray>
#include <QLabel>
#include <QRegularExpression>

namespace {

const QString tournamentsPath = QStringLiteral("/api/clubs/club-demo/tournaments");

} // namespace

class TestAutoFillFranjas : public QObject {
  Q_OBJECT

  DemoStandin standin_;
  QString tournamentId_;
  // Read before any draw. The window test looks up dates and hours here, while the groups it
  // fetches later carry only window ids.
  QJsonObject settings_;

  // The path must bring its own leading slash: "/slots" gives ".../tournaments/<id>/slots". It
  // needs the id that init() stores.
  QString part(const char *path) const {
    return tournamentsPath + QLatin1Char('/') + tournamentId_ + QString::fromLatin1(path);
  }

  // Finds labels by object name at any depth of the sheet. A label that is not there gives an
  // empty list, which the tests use to check that a notice or summary is absent.
  QStringList textsOf(CriteriaPickerSheet *sheet, const char *name) {
    QStringList texts;
    for (QLabel *label : sheet->findChildren<QLabel *>(QString::fromLatin1(name))) {
      texts << label->text();
    }
    return texts;
  }

private slots:
  void init() {
    QVERIFY(standin_.start());
    const QJsonObject tournament = demoGroupsTournament(standin_);
    tournamentId_ = tournament[QStringLiteral("id")].toString();
    settings_ = tournament[QStringLiteral("settings")].toObject();
    QVERIFY(!tournamentId_.isEmpty());
  }
  void cleanup() { standin_.stop(); }

  void beforeTheDrawTheSheetSaysSo() {
    OpenedScreen opened;
    TournamentAgendaScreen *agenda = openAgenda(opened, standin_, tournamentId_);
    QVERIFY(agenda);
    CriteriaPickerSheet *sheet = openCriteriaSheet(opened, agenda);
    QVERIFY(sheet);
    // Comparing with a list of one also fails if the notice appears twice.
    QCOMPARE(textsOf(sheet, "franjaNoticeBoxText"),
             QStringList{"Este torneo tiene franjas horarias elegidas por los jugadores, pero los "
                         "grupos todavía no están armados. Armalos desde el detalle del torneo "
                         "(\"Armar grupos\") para que el autogenerado las respete."});
    QVERIFY(textsOf(sheet, "franjaSummaryLine").isEmpty());
    FIND_CHILD(MaterialButton, cancelButton, sheet, "cancelButton");
    QTest::mouseClick(cancelButton, Qt::LeftButton);
    // The sheet does not have to be gone as soon as the click returns, so the test waits before
    // asking whether a run began.
    QTRY_VERIFY(!opened.window()->findChild<CriteriaPickerSheet *>());
    QVERIFY(!agenda->isBusy());
  }

  // After the draw every group plays only inside its window, on courts that hold nothing else
  // then, the tournament's own slots included.
  void groupMatchesStayInsideTheirWindows() {
    // The draw has to come before the agenda opens. Without it the sheet would show the notice of
    // the test above and no summaries.
    QCOMPARE(standin_.send("POST", part("/schedule")).status, 200);
    OpenedScreen opened;
    TournamentAgendaScreen *agenda = openAgenda(opened, standin_, tournamentId_);
    QVERIFY(agenda);
    CriteriaPickerSheet *sheet = openCriteriaSheet(opened, agenda);
    QVERIFY(sheet);
    QVERIFY(textsOf(sheet, "franjaNoticeBoxText").isEmpty());
    const QStringList summaries = textsOf(sheet, "franjaSummaryLine");
    QCOMPARE(summaries.size(), 4);
    QVERIFY(summaries.first().startsWith(u"Grupo A → "));
    QTest::mouseClick(sheet->generateButton(), Qt::LeftButton);
    // Any text ends this wait, whatever the outcome; the wording is judged below, once the agenda
    // is no longer busy.
    QTRY_VERIFY(!SnackBarHost::of(opened.window())->currentText().isEmpty());
    QTRY_VERIFY(!agenda->isBusy());
    const QString said = SnackBarHost::of(opened.window())->currentText();
    QVERIFY2(!said.contains(u"el backend no devolvió slots"), qPrintable(said));

    QHash<QString, QJsonObject> windows;
    for (const QJsonValue window : settings_[QStringLiteral("group_windows")].toArray()) {
      windows.insert(window[QStringLiteral("id")].toString(), window.toObject());
    }
    // Keeps only the first window of each group. A group without one leads to an empty window
    // object below, and its date comparison then fails instead of passing unnoticed.
    QHash<QString, QString> windowOfGroup;
    for (const QJsonValue group :
         standin_.send("GET", part("/groups")).object()[QStringLiteral("groups")].toArray()) {
      windowOfGroup.insert(group[QStringLiteral("name")].toString(),
                           group[QStringLiteral("window_ids")][0].toString());
    }
    // Captures the group's name: "GA-F1-P2" gives "A", the key used in windowOfGroup. Labels of
    // other shapes do not match.
    static const QRegularExpression groupLabel(QStringLiteral("^G([A-Z]+)-F\\d+-P\\d+$"));
    const QJsonArray held = standin_.send("GET", part("/slots")).json().toArray();
    int groupMatches = 0;
    for (const QJsonValue slot : held) {
      // Windows are given as a plain date and hours, so the slot's instant is turned into local
      // time before its date and time are taken.
      const QDateTime start =
          QDateTime::fromString(slot[QStringLiteral("starts_at")].toString(), Qt::ISODate)
              .toLocalTime();
      const QDateTime end =
          QDateTime::fromString(slot[QStringLiteral("ends_at")].toString(), Qt::ISODate)
              .toLocalTime();
      for (const QJsonValue other : held) {
        if (other[QStringLiteral("id")] != slot[QStringLiteral("id")] &&
            other[QStringLiteral("court_id")] == slot[QStringLiteral("court_id")]) {
          const QDateTime otherStart =
              QDateTime::fromString(other[QStringLiteral("starts_at")].toString(), Qt::ISODate);
          const QDateTime otherEnd =
              QDateTime::fromString(other[QStringLiteral("ends_at")].toString(), Qt::ISODate);
          // Ranges that only touch are allowed: 09:00–10:30 and 10:30–12:00 pass. The other slot
          // needs no conversion, since QDateTime compares instants whatever the time zone.
          QVERIFY(!(start < otherEnd && otherStart < end));
        }
      }
      const QRegularExpressionMatch group =
          groupLabel.match(slot[QStringLiteral("tournament_round_label")].toString());
      // Skipped only after the overlap check, so slots that are not group matches still count as
      // holding their court.
      if (!group.hasMatch()) {
        continue;
      }
      ++groupMatches;
      const QJsonObject window = windows.value(windowOfGroup.value(group.captured(1)));
      QCOMPARE(start.date(),
               QDate::fromString(window[QStringLiteral("date")].toString(), Qt::ISODate));
      QVERIFY(start.time() >= QTime::fromString(window[QStringLiteral("start")].toString()));
      QVERIFY(end.time() <= QTime::fromString(window[QStringLiteral("end")].toString()));
    }
    // Without this the test would pass on a run that placed no group match, as the window checks
    // would never be reached.
    QVERIFY(groupMatches > 2);
  }
};

QTEST_MAIN(TestAutoFillFranjas)
#include "test_auto_fill_franjas.moc"
