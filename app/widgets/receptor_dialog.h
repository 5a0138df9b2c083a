#pragma once

#include "models/receptor_data.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class SegmentedButton;
class TextField;

// The buyer's tax identification for an invoice: CUIT or DNI, the number, for a CUIT the VAT
// condition, and whether to remember it. Shown inside the shared dialog shell by ask().
class ReceptorDialog : public QWidget {
  Q_OBJECT
public:
  explicit ReceptorDialog(QWidget *parent = nullptr);

  // Shows the dialog over the anchor's window and completes with the recipient, or nothing
  // when it was cancelled or dismissed.
  static QCoro::Task<std::optional<ReceptorData>> ask(QWidget *anchor, QString title);

  // The recipient as chosen so far; nothing while the number holds no digit.
  std::optional<ReceptorData> chosen() const;

  bool isCuit() const;
  TextField *numberField() const { return number_; }

private:
  void followKind();

  SegmentedButton *kind_;
  TextField *number_;
  QLabel *conditionLabel_;
  QComboBox *condition_;
  QCheckBox *remember_;
};
