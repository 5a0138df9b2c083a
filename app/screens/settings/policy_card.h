#pragma once

#include <QWidget>

class MaterialButton;
class QLabel;
class SwitchTile;
class MoneyField;
class TextField;
struct PolicyFields;

// "Políticas de reserva": the cancellation period and, outside the deposit mode, late
// cancellation and the booking deposit. It only shows values; the page connects to its
// children.
class PolicyCard : public QWidget {
  Q_OBJECT

public:
  explicit PolicyCard(QWidget *parent = nullptr);

  void update(const PolicyFields &fields, bool loaded, bool saving);

  TextField *cutoffField() const { return cutoff_; }
  QLabel *cutoffNote() const { return cutoffNote_; }
  SwitchTile *lateCancelSwitch() const { return lateCancel_; }
  MoneyField *depositField() const { return deposit_; }
  TextField *currencyField() const { return currency_; }
  MaterialButton *saveButton() const { return save_; }

private:
  TextField *cutoff_;
  QLabel *cutoffNote_;
  SwitchTile *lateCancel_;
  MoneyField *deposit_;
  TextField *currency_;
  MaterialButton *save_;
};
