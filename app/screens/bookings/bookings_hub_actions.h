#pragma once

#include "core/ui/action.h"
#include "models/booking_records.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>

class BookingsRepository;
class WidgetRef;

// What staff do to one booking from the hub: cancel it (one week or the whole series of a fixed
// slot), move it, collect what is owed, confirm a deposit paid at the desk and invoice the
// deposit. Each asks first, makes one call and, once it went through, has the hub load its
// day again before saying so. One action per booking is under way at a time: a second click,
// here or in another view, starts nothing until the first ends.
class BookingsHubActions : public QObject {
  Q_OBJECT
public:
  // `hub` anchors the dialogs and messages; `onChanged` reloads what the hub shows.
  BookingsHubActions(QWidget *hub, WidgetRef &ref, std::function<void()> onChanged);

  // Only a booked booking that is neither a fixed slot nor a tournament's can be moved.
  static bool canReschedule(const BookingOut &booking);

  void cancel(const BookingOut &booking);
  void reschedule(const BookingOut &booking);
  void collectBalance(const BookingOut &booking);
  void confirmManualPayment(const BookingOut &booking);
  void invoiceDeposit(const BookingOut &booking);

  bool isBusy(const QString &bookingId) const;

signals:
  void busyChanged(const QString &bookingId);

private:
  // How an action ended without failing: whether the booking changed, and what to tell.
  struct Outcome {
    bool changed = false;
    QString message{};
  };
  using Start = std::function<QCoro::Task<Outcome>()>;

  // Runs the booking's action, one at a time per booking, and says how it ended.
  void run(const QString &bookingId, Start start);
  // Runs a first step (a question, a look-up) under the booking's flag; while the hub is still
  // on screen, `next` gets its answer and may start the next step under the same flag.
  template <class T>
  void runThen(const QString &bookingId, std::function<QCoro::Task<T>()> first,
               std::function<void(T)> next);
  void askCollectMethod(const BookingOut &booking, const BookingBalance &balance, qint64 owed,
                        std::shared_ptr<BookingsRepository> repository, const QString &club);
  void tell(const QString &message);
  void failed(const QString &bookingId, const ActionFailure &failure);
  std::optional<QString> clubId() const;

  QPointer<QWidget> hub_;
  WidgetRef &ref_;
  std::function<void()> onChanged_;
  // Node-based, so that each flag keeps its address while the action runs.
  std::map<QString, ActionBusy> busy_;
};
