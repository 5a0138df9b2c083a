#pragma once

#include "core/ui/keyed_list.h"
#include "screens/shop/stock_receipt_draft.h"
#include "widgets/card_frame.h"

#include <functional>
#include <memory>

class IconLabel;
class QLabel;
class QVBoxLayout;

// One pending invoice line: what the invoice said and how many units at what cost, with
// "Asignar" to give it a product and "Descartar" to drop it.
class ReceiptPendingRow : public QWidget {
  Q_OBJECT
public:
  ReceiptPendingRow(const PendingInvoiceLine &line, std::function<void(int number)> onAssign,
                    std::function<void(int number)> onDiscard, QWidget *parent = nullptr);

  void update(const PendingInvoiceLine &line);
  QLabel *descriptionLabel() const { return description_; }
  QLabel *detailLabel() const { return detail_; }
  QWidget *assignButton() const { return assign_; }
  QWidget *discardButton() const { return discard_; }

private:
  int number_;
  QLabel *description_;
  QLabel *detail_;
  QWidget *assign_;
  QWidget *discard_;
};

// The invoice lines that no product took, in the amber of what needs attention: how many, and
// a row for each.
class ReceiptPendingSection : public CardFrame {
  Q_OBJECT
public:
  ReceiptPendingSection(std::function<void(int number)> onAssign,
                        std::function<void(int number)> onDiscard, QWidget *parent = nullptr);
  ~ReceiptPendingSection() override;

  // Hidden without pending lines.
  void update(const QList<PendingInvoiceLine> &pending);
  QLabel *headerLabel() const { return header_; }
  QList<ReceiptPendingRow *> rows() const;

private:
  std::function<void(int)> onAssign_;
  std::function<void(int)> onDiscard_;
  QLabel *header_;
  QVBoxLayout *rowsLayout_;
  std::unique_ptr<KeyedList<PendingInvoiceLine, ReceiptPendingRow, int>> rows_;
};
