#pragma once

#include "core/ui/action.h"
#include "models/booking_records.h"
#include "models/court_records.h"

#include <QWidget>

#include <functional>
#include <optional>

class MaterialButton;
class QToolButton;

// What staff can do from a booking's detail; the hub runs each. An empty reschedule or invoice
// action is not offered at all.
struct BookingDetailActions {
  std::function<void()> onCancel;
  std::function<void()> onClose;
  std::function<void()> onReschedule;
  std::function<void()> onConfirmManualPayment;
  std::function<void()> onInvoiceDeposit;
  std::function<void()> onCollectBalance;
};

// The card with everything about one booking: who, when, where, the deposit, the players, the
// walk-in customer, and the actions on it. It shows the booking as it was given, calls back
// exactly when a control is pressed and asks nothing of the service itself; the one thing it
// does on its own is open the deposit's proof outside the panel.
class BookingDetailPanel : public QWidget {
  Q_OBJECT
public:
  BookingDetailPanel(const BookingOut &booking, const QString &courtName,
                     BookingDetailActions actions, const std::optional<CourtOut> &court = {},
                     QWidget *parent = nullptr);

  const BookingOut &booking() const { return booking_; }
  bool isInProgress() const { return inProgress_; }
  // Off while an action on this booking is on its way, so that it is not started twice.
  void setActionsEnabled(bool enabled);

private:
  QWidget *buildHeader(const QString &title);
  QWidget *buildSchedule();
  QWidget *buildCourt(const QString &courtName, const std::optional<CourtOut> &court);
  QWidget *buildDeposit();
  QWidget *buildPlayers();
  QWidget *buildCustomer();
  QWidget *buildActions();
  MaterialButton *addButton(MaterialButton *button, const std::function<void()> &action);
  void openProof();

  BookingOut booking_;
  BookingDetailActions actions_;
  bool inProgress_;
  ActionBusy openingProof_;
  QList<MaterialButton *> actionButtons_;
};
