#pragma once

#include "widgets/kit_list_delegate.h"

#include <QFont>
#include <QString>

class QTextLayout;

// Paints a WhatsApp message as its bubble: the club's and the assistant's at the right on light
// green, the contact's at the left on white, the text wrapped within the bubble's widest and
// its time below it. Row heights follow the text laid out at the list's width, which the list
// hands over whenever it changes.
class ConversationBubbleDelegate : public KitListDelegate {
  Q_OBJECT
public:
  explicit ConversationBubbleDelegate(QObject *parent = nullptr);

  // The list's width, its side room taken off; the rows are laid out again at it.
  void setListWidth(int width) { listWidth_ = width; }
  int listWidth() const { return listWidth_; }
  // The widest a bubble may be at the list's width.
  int bubbleMaxWidth() const;

protected:
  int itemHeight(const QModelIndex &index) const override;
  void paintItem(QPainter &painter, const QRect &box, const KitListItemState &state,
                 const QModelIndex &index) const override;

private:
  // The text wrapped for a bubble at the list's width, and the bubble's size around it.
  void layOut(QTextLayout &layout, const QString &time, QSize &bubble) const;

  QFont textFont_;
  QFont timeFont_;
  int listWidth_ = 0;
};
