#pragma once

#include "models/class_records.h"

#include <QList>
#include <QString>
#include <QWidget>

class EmptyStateCard;
class QLabel;
class QVBoxLayout;

// The parts of a student's detail. Each only shows the values it is given.

// A person's initial on a tinted disc, painted at any size.
class InitialDisc : public QWidget {
  Q_OBJECT
public:
  InitialDisc(int side, int pixelSize, QWidget *parent = nullptr);
  void setText(const QString &text);
  QString text() const { return text_; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QString text_;
  int pixelSize_;
};

// The student's avatar letter, name and place.
class StudentHeaderCard : public QWidget {
  Q_OBJECT
public:
  explicit StudentHeaderCard(QWidget *parent = nullptr);
  void update(const ClassStudentDetailOut &student);

  InitialDisc *initialDisc() const { return initial_; }
  QLabel *nameLabel() const { return name_; }
  QLabel *placeLabel() const { return place_; }

private:
  InitialDisc *initial_;
  QLabel *name_;
  QLabel *place_;
};

// One line of a section: a subscription or a class.
struct StudentRecordLine {
  QString title;
  QString subtitle;
  // A subscription's badge (check or cancel), active or not; none for a class.
  QString badgeIcon;
  bool badgeActive = false;
  // A class's tag ("Mensual", "Suelto"); empty for a subscription.
  QString tag;

  friend bool operator==(const StudentRecordLine &, const StudentRecordLine &) = default;
};

// A heading, then a line per record, or an empty-state card when there is none.
class StudentRecordSection : public QWidget {
  Q_OBJECT
public:
  StudentRecordSection(const QString &heading, const QString &emptyIcon, const QString &emptyTitle,
                       QWidget *parent = nullptr);
  void update(const QList<StudentRecordLine> &lines);

  EmptyStateCard *emptyCard() const { return empty_; }
  // The lines' titles and subtitles as shown, for what a person reads.
  QList<QWidget *> rows() const { return rows_; }

private:
  EmptyStateCard *empty_;
  QVBoxLayout *rowsColumn_;
  QList<QWidget *> rows_;
  QList<StudentRecordLine> shown_;
  bool filled_ = false;
};

QList<StudentRecordLine> subscriptionLines(const QList<ClassSubscriptionOut> &subscriptions);
QList<StudentRecordLine> bookingLines(const QList<ClassStudentBookingOut> &bookings);
