#pragma once

#include "core/ui/keyed_list.h"
#include "models/booking_records.h"
#include "providers/bookings_state_providers.h"
#include "screens/bookings/views/bookings_list_filters.h"

#include <QAbstractButton>
#include <QScrollArea>

#include <functional>
#include <memory>

class QHBoxLayout;
class QToolButton;
class QVBoxLayout;

// A column heading of the table: the label in small bold type and, on the sorted column, an
// arrow up or down; the sorted column is green. A sortable heading reports a tap; a plain one
// does not react.
class BookingsListHeaderCell : public QAbstractButton {
  Q_OBJECT
public:
  BookingsListHeaderCell(const QString &label, bool sortable, QWidget *parent = nullptr);

  void setSorted(bool sorted, bool ascending);
  bool isSorted() const { return sorted_; }
  // "arrow_upward", "arrow_downward", or empty when not sorted.
  QString arrowName() const;
  QColor textColor() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QFont labelFont() const;

  bool sortable_;
  bool sorted_ = false;
  bool ascending_ = true;
};

// A text of a table row, on one line cut with "…", in its own colour. Only a tappable one
// reacts to the pointer.
class BookingsListRowText : public QAbstractButton {
  Q_OBJECT
public:
  BookingsListRowText(const QString &text, const QFont &font, const QColor &color, bool tappable,
                      QWidget *parent = nullptr);

  QColor color() const { return color_; }
  // The text as painted in the current width.
  QString shownText() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QColor color_;
};

// One booking of the table. Only the name opens it; the cancel button is there while it is
// booked.
class BookingsListTableRow : public QWidget {
  Q_OBJECT
public:
  struct Values {
    BookingOut booking;
    // "—" when the court is not known.
    QString courtName;

    friend bool operator==(const Values &, const Values &) = default;
  };

  BookingsListTableRow(Values values, std::function<void(const BookingOut &)> onOpen,
                       std::function<void(const BookingOut &)> onCancel, QWidget *parent = nullptr);

  void update(const Values &values);
  const Values &values() const { return values_; }
  BookingsListRowText *timeText() const { return time_; }
  BookingsListRowText *nameButton() const { return name_; }
  BookingsListRowText *courtText() const { return court_; }
  // Null unless the booking is booked.
  QToolButton *cancelButton() const { return cancel_; }
  QWidget *statusCell() const { return status_; }
  QWidget *originCell() const { return origin_; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  void build();

  Values values_;
  std::function<void(const BookingOut &)> onOpen_;
  std::function<void(const BookingOut &)> onCancel_;
  QHBoxLayout *row_;
  BookingsListRowText *time_ = nullptr;
  BookingsListRowText *name_ = nullptr;
  BookingsListRowText *court_ = nullptr;
  QWidget *status_ = nullptr;
  QWidget *origin_ = nullptr;
  QToolButton *cancel_ = nullptr;
};

// A day's bookings as a table with a sortable header: "Hora", "Jugador", "Cancha", "Estado",
// "Origen" and the cancel column, in a vertically scrolling area.
class BookingsListTable : public QScrollArea {
  Q_OBJECT
public:
  BookingsListTable(std::function<void(const BookingOut &)> onOpen,
                    std::function<void(const BookingOut &)> onCancel,
                    std::function<void(BookingsListSortField)> onSort, QWidget *parent = nullptr);
  ~BookingsListTable() override;

  void setRows(const QList<BookingOut> &bookings, const CourtMap &courts,
               BookingsListSortField sortField, bool ascending);
  void setHorizontalPadding(int padding);

  BookingsListHeaderCell *header(BookingsListSortField field) const;
  QList<BookingsListTableRow *> rows() const;

private:
  QVBoxLayout *outer_;
  QVBoxLayout *rows_;
  QList<BookingsListHeaderCell *> sortHeaders_;
  std::unique_ptr<KeyedList<BookingsListTableRow::Values, BookingsListTableRow>> list_;
};
