#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class DepositSection;
class MaterialButton;
class QLabel;
class TextField;
class ValueDropDown;
struct PolicyFields;

// What the page knows of the club's Mercado Pago account.
struct MercadoPagoState {
  enum class Known { unread, connected, notConnected, unknown };
  Known known = Known::unread;
  std::optional<QString> accountId;

  bool isConnected() const { return known == Known::connected; }
};

// "Pagos": the collection mode, the deposit settings in the deposit mode, and the club's
// Mercado Pago account with the fields that connect it. It only shows values; the page
// connects to its children.
class PaymentsCard : public QWidget {
  Q_OBJECT

public:
  explicit PaymentsCard(QWidget *parent = nullptr);

  void update(const PolicyFields &fields, const MercadoPagoState &account, bool transfers,
              bool loaded, bool savingPolicy, bool savingAccount);

  ValueDropDown *modeField() const { return mode_; }
  DepositSection *depositSection() const { return deposit_; }
  QLabel *accountLabel() const { return account_; }
  MaterialButton *unlinkButton() const { return unlink_; }
  TextField *accessTokenField() const { return token_; }
  TextField *publicKeyField() const { return publicKey_; }
  MaterialButton *connectButton() const { return connect_; }

private:
  ValueDropDown *mode_;
  DepositSection *deposit_;
  QWidget *connectedRow_;
  QLabel *connected_;
  MaterialButton *unlink_;
  QLabel *account_;
  TextField *token_;
  TextField *publicKey_;
  MaterialButton *connect_;
};
