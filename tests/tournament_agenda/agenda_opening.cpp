#include "agenda_opening.h"

#include "screens/tournaments/agenda/agenda_counter_bar.h"
#include "screens/tournaments/agenda/criteria_picker_sheet.h"
#include "screens/tournaments/agenda/tournament_agenda_screen.h"
#include "screens/tournaments/tournaments_routes.h"
#include "support/overlay_waits.h"
#include "support/test_waits.h"
#include "widgets/async_content.h"
#include "widgets/bottom_sheet.h"
#include "widgets/material_button.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTimeZone>

QDateTime clubTime(int day, int hour, int minute) {
  // The zone is a fixed offset, so the moment does not depend on the computer's own zone.
  return QDateTime(QDate(2030, 6, day), QTime(hour, minute), QTimeZone(-3 * 3600));
}

QString createAgendaCup(DemoStandin &standin) {
  // The dates go out in UTC: 09:00 on the 10th becomes 12:00Z, and 22:00 on the 12th becomes
  // 01:00Z on the 13th.
  const StandinReply made = standin.send(
      "POST", QStringLiteral("/api/clubs/club-demo/tournaments"),
      QJsonObject{{QStringLiteral("name"), QStringLiteral("Copa de Invierno")},
                  {QStringLiteral("kind"), QStringLiteral("single_elimination")},
                  {QStringLiteral("starts_at"), clubTime(10, 9).toUTC().toString(Qt::ISODate)},
                  {QStringLiteral("ends_at"), clubTime(12, 22).toUTC().toString(Qt::ISODate)},
                  {QStringLiteral("max_pairs"), 4},
                  {QStringLiteral("match_duration_minutes"), 60}});
  return made.object().value(QStringLiteral("id")).toString();
}

QJsonObject demoGroupsTournament(DemoStandin &standin) {
  for (const QJsonValue tournament :
       standin.send("GET", QStringLiteral("/api/clubs/club-demo/tournaments")).json().toArray()) {
    if (tournament[QStringLiteral("name")].toString() == u"Torneo Apertura de Otoño") {
      return tournament.toObject();
    }
  }
  return {};
}

TournamentAgendaScreen *openAgenda(OpenedScreen &opened, DemoStandin &standin,
                                   const QString &tournamentId) {
  opened = openScreen(*standin, routes::tournamentAgenda(tournamentId));
  if (!opened) {
    return nullptr;
  }
  auto *agenda = opened.screenAs<TournamentAgendaScreen>();
  // The page and the grid each have a phase of their own, and callers tap grid positions straight
  // away, so both must have reached data.
  if (!agenda || !waitUntil([agenda] {
        return agenda->content()->phase() == AsyncContent::Phase::data &&
               agenda->gridContent()->phase() == AsyncContent::Phase::data;
      })) {
    return nullptr;
  }
  return agenda;
}

CriteriaPickerSheet *openCriteriaSheet(OpenedScreen &opened, TournamentAgendaScreen *agenda) {
  QTest::mouseClick(agenda->counterBar()->autoFillButton(), Qt::LeftButton);
  CriteriaPickerSheet *sheet = nullptr;
  if (!waitUntil([&] {
        sheet = opened.window()->findChild<CriteriaPickerSheet *>();
        return sheet != nullptr;
      })) {
    return nullptr;
  }
  // Callers click inside the sheet next, so it has to stop moving before positions in it are used.
  waitRisen(opened.window()->findChild<BottomSheet *>(QStringLiteral("criteriaPickerBottomSheet")));
  return sheet;
}
