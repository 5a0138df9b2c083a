#pragma once

#include "core/ui/keyed_list.h"
#include "models/tournament_match_records.h"
#include "models/tournament_records.h"

#include <QDateTime>
#include <QList>
#include <QWidget>

#include <memory>

class TodayLiveTournamentCard;

// A tournament being played now, with its matches as last loaded.
struct TodayLiveTournament {
  TournamentOut tournament;
  QList<TournamentMatchOut> matches;
  // The matches have not arrived yet.
  bool loading = false;
};

// The tournaments being played now; takes no room when there is none.
class TodayLiveTournamentsSection : public QWidget {
  Q_OBJECT
public:
  explicit TodayLiveTournamentsSection(QWidget *parent = nullptr);
  ~TodayLiveTournamentsSection() override;
  void update(const QList<TodayLiveTournament> &tournaments, const QDateTime &now);
  QList<TodayLiveTournamentCard *> cards() const;

signals:
  void tournamentOpened(const QString &tournamentId);

private:
  QWidget *list_;
  QDateTime now_;
  std::unique_ptr<KeyedList<TodayLiveTournament, TodayLiveTournamentCard>> cards_;
};
