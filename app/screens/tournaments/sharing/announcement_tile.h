/*
 * Declares a row that keeps a copy of the announcement it shows, so that its labels and its delete
 * signal refer to the same record.
 */
#pragma once

#include "models/tournament_story_records.h"

#include <QWidget>

class QLabel;
class QToolButton;

// One posted announcement: when it was posted, what it says, and its delete button.
class AnnouncementTile : public QWidget {
  Q_OBJECT
public:
  explicit AnnouncementTile(QWidget *parent = nullptr);

  // Can be called again on the same tile to show another record.
  void setAnnouncement(const TournamentAnnouncement &announcement);
  const TournamentAnnouncement &announcement() const { return announcement_; }
  QLabel *dateLabel() const { return date_; }
  QLabel *bodyLabel() const { return body_; }
  QToolButton *deleteButton() const { return delete_; }

signals:
  void deleteRequested(const TournamentAnnouncement &announcement);

private:
  TournamentAnnouncement announcement_;
  QLabel *date_;
  QLabel *body_;
  QToolButton *delete_;
};
