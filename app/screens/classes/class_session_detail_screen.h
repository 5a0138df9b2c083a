#pragma once

#include "core/ui/action.h"
#include "core/ui/keyed_list.h"
#include "core/ui/screen.h"
#include "models/class_records.h"

#include <QString>

#include <map>
#include <memory>

class AsyncContent;
class EnrolledRow;
class Page;
class QLabel;
class SessionHeader;
class WaitlistSection;

// One class session: its figures (when the upcoming list holds it), the players enrolled with
// how each pays and the menu that marks attendance, and the players waiting for a place.
// Everything comes from providers; the screen keeps only the marks on their way.
class ClassSessionDetailScreen : public Screen {
  Q_OBJECT

public:
  explicit ClassSessionDetailScreen(QString sessionId, QWidget *parent = nullptr);

  const QString &sessionId() const { return sessionId_; }

protected:
  void render() override;

private:
  void mark(const ClassBookingOut &booking, const QString &action);

  QString sessionId_;
  Page *page_;
  SessionHeader *header_;
  AsyncContent *enrolled_;
  std::unique_ptr<KeyedList<ClassBookingOut, EnrolledRow>> rows_;
  WaitlistSection *waitlist_;
  // One mark at a time for a booking; node-based, so each flag stays where it is.
  std::map<QString, ActionBusy> marking_;
};

// A booking whose player is still expected: only these are listed.
bool isEnrolledBooking(const ClassBookingOut &booking);
// What the transient bar says after a mark was taken.
QString attendanceMarkedText(const QString &action);
