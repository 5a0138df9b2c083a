#pragma once

#include "core/ui/keyed_list.h"
#include "models/tournament_match_records.h"
#include "screens/today/today_panel.h"

#include <QDateTime>

#include <memory>

class AsyncContent;
class CircularProgress;
class ElidedLabel;
class QLabel;
class StatusBadge;
class TodayMatchRow;
struct TodayLiveTournament;

// One tournament being played: its matches in play and how many are still to play today.
class TodayLiveTournamentCard : public TodayPanel {
  Q_OBJECT
public:
  explicit TodayLiveTournamentCard(QWidget *parent = nullptr);
  ~TodayLiveTournamentCard() override;
  void update(const TodayLiveTournament &live, const QDateTime &now);
  QString tournamentId() const { return id_; }
  QList<TodayMatchRow *> matchRows() const;
  // The line under the matches, or in their place when none is in play.
  QLabel *summaryLabel() const { return summary_; }
  CircularProgress *progress() const;

signals:
  void opened(const QString &tournamentId);

private:
  QString id_;
  ElidedLabel *name_;
  AsyncContent *faces_;
  QWidget *rows_;
  QLabel *summary_;
  std::unique_ptr<KeyedList<TournamentMatchOut, TodayMatchRow>> matches_;
};

// One match in play: its court, the pairs, the round and the start.
class TodayMatchRow : public QWidget {
  Q_OBJECT
public:
  explicit TodayMatchRow(QWidget *parent = nullptr);
  void update(const TournamentMatchOut &match);
  QString courtText() const;
  QLabel *pairsLabel() const { return pairs_; }
  QLabel *captionLabel() const { return caption_; }
  QLabel *startLabel() const { return start_; }

private:
  StatusBadge *court_;
  QLabel *pairs_;
  QLabel *caption_;
  QLabel *start_;
};
