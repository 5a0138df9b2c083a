#pragma once

#include "widgets/kit_list_delegate.h"

#include <QColor>
#include <QHash>
#include <QString>

// Paints a booking of the list as its compact tile looks: a side bar in the court's colour (green
// while the booking is in play), the time range, the booking's name over its court, and its
// status and origin at the end.
class BookingsListRowDelegate : public KitListDelegate {
  Q_OBJECT
public:
  explicit BookingsListRowDelegate(QObject *parent = nullptr);

protected:
  int itemHeight(const QModelIndex &) const override { return height_; }
  void paintItem(QPainter &painter, const QRect &box, const KitListItemState &state,
                 const QModelIndex &index) const override;

private:
  // A status or an origin as its badge shows it.
  struct Mark {
    QString label;
    QColor color;
  };
  const Mark &statusMark(const QString &status) const;
  const Mark &originMark(const QString &origin) const;

  QFont timeFont_;
  QFont nameFont_;
  QFont courtFont_;
  QFont badgeFont_;
  QFont originFont_;
  int nameHeight_;
  int courtRowHeight_;
  int originHeight_;
  int courtExtra_;
  int height_;
  mutable QHash<QString, Mark> statuses_;
  mutable QHash<QString, Mark> origins_;
};
