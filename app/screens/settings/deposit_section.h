#pragma once

#include <QString>
#include <QWidget>

class MaterialButton;
class QLabel;
class SegmentedButton;
class MoneyField;
class TextField;
struct PolicyFields;

// "Configuración de la seña": a fixed amount or a share of the slot's price, its currency, when
// it is returned and which online means collect it, with "Guardar seña". It only shows values;
// the page connects to its children.
class DepositSection : public QWidget {
  Q_OBJECT

public:
  explicit DepositSection(QWidget *parent = nullptr);

  void update(const PolicyFields &fields, bool mercadoPago, bool transfers, bool loaded,
              bool saving);

  SegmentedButton *depositType() const { return type_; }
  MoneyField *amountField() const { return amount_; }
  TextField *percentField() const { return percent_; }
  TextField *currencyField() const { return currency_; }
  QLabel *refundLabel() const { return refund_; }
  QLabel *meansLabel() const { return means_; }
  QWidget *meansWarning() const { return warning_; }
  MaterialButton *saveButton() const { return save_; }

private:
  SegmentedButton *type_;
  MoneyField *amount_;
  QWidget *percentBlock_;
  TextField *percent_;
  TextField *currency_;
  QLabel *refund_;
  QWidget *meansRow_;
  QLabel *means_;
  QWidget *warning_;
  QLabel *warningText_;
  MaterialButton *save_;
};
