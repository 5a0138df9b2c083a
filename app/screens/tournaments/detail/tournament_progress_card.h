#pragma once

#include <QWidget>

class KpiTileV2;
class MeterBar;
class QLabel;
struct MatchProgress;

// "Avance del torneo": every match, those played and those pending, and the share played.
class TournamentProgressCard : public QWidget {
  Q_OBJECT
public:
  explicit TournamentProgressCard(QWidget *parent = nullptr);

  void update(const MatchProgress &progress);
  QString totalText() const;
  QString playedText() const;
  QString pendingText() const;
  QString percentText() const;
  MeterBar *bar() const { return bar_; }

private:
  KpiTileV2 *total_;
  KpiTileV2 *played_;
  KpiTileV2 *pending_;
  MeterBar *bar_;
  QLabel *percent_;
};
