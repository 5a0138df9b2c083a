#pragma once

#include "widgets/kit_list_delegate.h"

#include <QFont>

// Paints a WhatsApp conversation as its card: the chat tile, the name with the status chip,
// the number when a name stands before it, the last message on up to two lines, its time and
// a chevron.
class ConversationRowDelegate : public KitListDelegate {
  Q_OBJECT
public:
  explicit ConversationRowDelegate(QObject *parent = nullptr);

protected:
  int itemHeight(const QModelIndex &index) const override;
  void paintItem(QPainter &painter, const QRect &box, const KitListItemState &state,
                 const QModelIndex &index) const override;

private:
  QFont nameFont_;
  QFont chipFont_;
  QFont smallFont_;
  QFont previewFont_;
  int nameHeight_;
  int smallHeight_;
  int previewHeight_;
};
