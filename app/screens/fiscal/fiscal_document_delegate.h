#pragma once

#include "widgets/kit_list_delegate.h"

#include <QFont>

// Paints a fiscal document as its card: the kind and number with the state's tag, the amount,
// date and CAE, what it voids or reverts, ARCA's refusal and the actions it offers.
class FiscalDocumentDelegate : public KitListDelegate {
  Q_OBJECT
public:
  explicit FiscalDocumentDelegate(QObject *parent = nullptr);

protected:
  int itemHeight(const QModelIndex &index) const override;
  void paintItem(QPainter &painter, const QRect &box, const KitListItemState &state,
                 const QModelIndex &index) const override;

private:
  QFont headingFont_;
  QFont tagFont_;
  QFont detailFont_;
  QFont errorFont_;
  QFont actionsFont_;
  int headingHeight_;
  int lineHeight_;
  int errorHeight_;
  int actionsHeight_;
};
