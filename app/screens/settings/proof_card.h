#pragma once

#include "models/payment_records.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class MaterialButton;
class ProofImagePreview;
class QLabel;

// What a pending transfer's card shows: the payment, its customer's WhatsApp number when a
// proof notice gave one, and whether it is being confirmed or rejected.
struct ProofCardValues {
  PaymentOut payment;
  std::optional<QString> phone;
  bool confirming = false;
  bool rejecting = false;
};

// What the card's buttons ask of its page.
struct ProofCardActions {
  std::function<void(const PaymentOut &)> confirm;
  std::function<void(const PaymentOut &)> reject;
  std::function<void(const PaymentOut &)> openProof;
  std::function<void(const QString &phone)> openWhatsapp;
};

// A transfer whose proof came through WhatsApp: its amount and date, the proof (a picture, or
// a button for a PDF) and the decisions, both disabled while either runs.
class ProofCard : public QWidget {
  Q_OBJECT
public:
  explicit ProofCard(ProofCardActions actions, QWidget *parent = nullptr);

  void update(const ProofCardValues &values);
  MaterialButton *confirmButton() const { return confirm_; }
  MaterialButton *rejectButton() const { return reject_; }
  MaterialButton *whatsappButton() const { return whatsapp_; }

private:
  ProofCardActions actions_;
  ProofCardValues values_;
  QLabel *amount_;
  QLabel *line_;
  MaterialButton *pdf_;
  ProofImagePreview *preview_;
  MaterialButton *view_;
  MaterialButton *whatsapp_;
  MaterialButton *confirm_;
  MaterialButton *reject_;
};
