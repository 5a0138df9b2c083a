#pragma once

#include "screens/tournaments/sharing/tv_board_options.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

class AccentDot;
class QLabel;
class QToolButton;
class SegmentedButton;
class SwitchTile;

// The link of a tournament's public TV board, built from the options the staff choose: a QR
// code to scan from the TV's side of the room and the link as text to copy. Every change of an
// option shows the new link at once; nothing is kept once the sheet closes.
class TournamentShareTvSheet : public QWidget {
  Q_OBJECT
public:
  TournamentShareTvSheet(QString clubId, QString tournamentId, QString tournamentName,
                         QWidget *parent = nullptr);

  const TvBoardOptions &options() const { return options_; }
  QString url() const;
  // The colour of the chosen accent.
  QColor accentColor() const;

  QLabel *nameLabel() const { return name_; }
  QLabel *qrLabel() const { return qr_; }
  QLabel *urlLabel() const { return url_; }
  QToolButton *copyButton() const { return copy_; }
  SegmentedButton *modeChoice() const { return mode_; }
  // In the order of the accents.
  const QList<AccentDot *> &accentDots() const { return dots_; }
  SwitchTile *qrSwitch() const { return showQr_; }

private:
  QWidget *urlField();
  QWidget *modeRow();
  QWidget *accentRow();
  QWidget *qrRow();
  void setOptions(const TvBoardOptions &options);
  void showLink();
  void copyUrl();

  QString clubId_;
  QString tournamentId_;
  TvBoardOptions options_;
  QLabel *name_;
  QLabel *qr_;
  QLabel *url_ = nullptr;
  QToolButton *copy_ = nullptr;
  SegmentedButton *mode_ = nullptr;
  QList<AccentDot *> dots_;
  SwitchTile *showQr_ = nullptr;
};

// Opens the sheet over `anchor`, from the page of the tournament; ends when it is closed.
QCoro::Task<> showTournamentShareTvSheet(QWidget *anchor, QString clubId, QString tournamentId,
                                         QString tournamentName);
