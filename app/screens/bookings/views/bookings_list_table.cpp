/*
 * Shows bookings as a table with tappable headings, built from widgets in a scroll area. One
 * constant array of columns gives headings and rows their widths and shares, which keeps them
 * aligned. setRows marks the sorted heading, pairs each booking with its court's name and hands
 * the pairs to a keyed list that makes or updates the row widgets. A row rebuilds its cells only
 * when its values differ. Opening, cancelling and sorting are passed to the callbacks given to the
 * constructor; the table itself neither sorts nor changes a booking.
 */
#include "screens/bookings/views/bookings_list_table.h"

#include "core/theme/app_theme.h"
#include "core/theme/bookings_list_colors.h"
#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "screens/bookings/views/bookings_list_style.h"
#include "screens/bookings/views/bookings_list_tile.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <optional>

namespace {

using namespace bookings_list_style;
namespace colors = theme::bookings::list;

// A pixel size with a fraction: Qt takes those only in points.
QFont rowFont(QFont::Weight weight) {
  // At 96 dpi, 12.5 pixels become 12.5 * 72 / 96 = 9.375 points. Without a screen 96 is assumed.
  QFont font = theme::font(theme::TextStyle::bodySmall);
  const QScreen *screen = QGuiApplication::primaryScreen();
  const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
  font.setPointSizeF(rowTextPixels * 72.0 / dpi);
  font.setWeight(weight);
  return font;
}

// The line covers the widget's last pixel row. Both kinds of row leave a bottom margin of 1 in
// their layouts, so that their cells do not cover it. The opacity given replaces the colour's own
// alpha.
void paintBottomLine(QWidget *widget, double opacity) {
  QPainter painter(widget);
  QColor line = QColor::fromRgba(colors::tableLine);
  line.setAlphaF(float(opacity));
  painter.fillRect(QRect(0, widget->height() - 1, widget->width(), 1), line);
}

// Every cell of the table, headings included, keeps the same room around its content. Texts
// take the cell's whole width, so that they are cut only where the column ends.
QWidget *padded(QWidget *content, int width = -1) {
  auto *cell = new QWidget();
  auto *layout = new QHBoxLayout(cell);
  layout->setContentsMargins(cellSide, cellVertical, cellSide, cellVertical);
  // A horizontal alignment would hold the content at its size hint, so a text gets only the
  // vertical one and fills the cell. Badges, buttons and headings keep their own size at the left.
  const bool text = qobject_cast<BookingsListRowText *>(content) != nullptr;
  layout->addWidget(content, 1, text ? Qt::AlignVCenter : Qt::AlignVCenter | Qt::AlignLeft);
  if (width > 0) {
    cell->setFixedWidth(width);
  }
  return cell;
}

// A column is either fixed, with a width and a share of 0, or free, with a width of -1 and a share
// of the remaining room. A column without `sort` has a heading that cannot be tapped.
struct Column {
  const char *label;
  std::optional<BookingsListSortField> sort;
  int width;
  int share;
};

// The order is binding in two ways. BookingsListTableRow::build lists its cells in this same
// order, and the sortable columns must come first, because the place of a heading in sortHeaders_
// is also used as an index here.
constexpr std::array<Column, 6> columns{{
    {"Hora", BookingsListSortField::time, timeColumn, 0},
    {"Jugador", BookingsListSortField::player, -1, playerShare},
    {"Cancha", BookingsListSortField::court, -1, courtShare},
    {"Estado", std::nullopt, statusColumn, 0},
    {"Origen", std::nullopt, originColumn, 0},
    {"", std::nullopt, actionColumn, 0},
}};

// The time column is 80 wide unless a bold "23:30–00:30" needs more in the panel's font.
int columnWidth(const Column &column) {
  if (column.sort != BookingsListSortField::time) {
    return column.width;
  }
  const int text =
      QFontMetrics(rowFont(QFont::Bold)).horizontalAdvance(QStringLiteral("00:00–00:00"));
  // The text needs its padding on both sides and 2 spare pixels: a text of 75 gives 75 + 16 + 2 =
  // 93 and widens the column, while one of 60 gives 78 and leaves it at 80.
  return std::max(column.width, text + 2 * cellSide + 2);
}

// Headings and rows both add their cells through here, so they get equal widths. The free columns
// split what is left 4 to 3: of 700 pixels the player takes 400 and the court 300.
void addCell(QHBoxLayout *row, const Column &column, QWidget *content) {
  row->addWidget(padded(content, columnWidth(column)), column.share);
}

class HeaderRow : public QWidget {
public:
  using QWidget::QWidget;

protected:
  void paintEvent(QPaintEvent *) override { paintBottomLine(this, 1.0); }
};

// Both ends are shown in local time without a date, so a booking that passes midnight ends on a
// smaller hour than it starts.
QString timeRange(const BookingOut &booking) {
  const QString hm = QStringLiteral("HH:mm");
  return booking.startsAt.toLocalTime().toString(hm) + QStringLiteral("–") +
         booking.endsAt.toLocalTime().toString(hm);
}

} // namespace

BookingsListHeaderCell::BookingsListHeaderCell(const QString &label, bool sortable, QWidget *parent)
    : QAbstractButton(parent), sortable_(sortable) {
  setText(label);
  setAccessibleName(label);
  // A heading that cannot sort stays enabled, but it takes no focus and lets the mouse through, so
  // the user cannot click it.
  setFocusPolicy(sortable ? Qt::StrongFocus : Qt::NoFocus);
  setEnabled(true);
  if (sortable) {
    setCursor(Qt::PointingHandCursor);
  } else {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
}

void BookingsListHeaderCell::setSorted(bool sorted, bool ascending) {
  sorted_ = sorted;
  ascending_ = ascending;
  // A repaint is enough, since the size hint does not depend on the sort state.
  update();
}

QString BookingsListHeaderCell::arrowName() const {
  if (!sorted_) {
    return QString();
  }
  return ascending_ ? QStringLiteral("arrow_upward") : QStringLiteral("arrow_downward");
}

QColor BookingsListHeaderCell::textColor() const {
  return QColor::fromRgba(sorted_ ? colors::headerSorted : colors::headerIdle);
}

QFont BookingsListHeaderCell::labelFont() const {
  QFont font = theme::font(theme::TextStyle::labelMedium);
  font.setWeight(QFont::Bold);
  return font;
}

// Room for the arrow is kept in every sortable heading, sorted or not, so the layout does not move
// when the sort changes.
QSize BookingsListHeaderCell::sizeHint() const {
  const QFontMetrics metrics(labelFont());
  const int arrow = sortable_ ? sortArrowPixels + 2 : 0;
  return QSize(metrics.horizontalAdvance(text()) + arrow,
               std::max(metrics.height(), sortArrowPixels));
}

QSize BookingsListHeaderCell::minimumSizeHint() const {
  // A minimum width of 0 lets the shares alone decide the free columns; a long label cannot push
  // its column out of line with the rows.
  return QSize(0, sizeHint().height());
}

void BookingsListHeaderCell::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setPen(textColor());
  const QFont font = labelFont();
  painter.setFont(font);
  const int label = QFontMetrics(font).horizontalAdvance(text());
  painter.drawText(QRect(0, 0, label + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
  if (!arrowName().isEmpty()) {
    painter.setFont(materialIconFont(sortArrowPixels));
    // The arrow starts 2 pixels after the label, matching the size hint: a label of 40 puts it
    // from 42 to 56, and the hint is 40 + 14 + 2 = 56.
    painter.drawText(QRect(label + 2, 0, sortArrowPixels, height()), Qt::AlignCenter,
                     materialIconText(arrowName()));
  }
}

BookingsListRowText::BookingsListRowText(const QString &text, const QFont &font,
                                         const QColor &color, bool tappable, QWidget *parent)
    : QAbstractButton(parent), color_(color) {
  setText(text);
  setFont(font);
  setToolTip(text);
  setAccessibleName(text);
  // The ignored horizontal policy makes the layout disregard the length of the text, so a long
  // name is cut instead of widening its column.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  if (tappable) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
  } else {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
}

// The cut is worked out from the current width at each call, so it follows a resize; text() keeps
// the full words.
QString BookingsListRowText::shownText() const {
  return fontMetrics().elidedText(text(), Qt::ElideRight, width());
}

QSize BookingsListRowText::sizeHint() const {
  return QSize(fontMetrics().horizontalAdvance(text()), fontMetrics().height());
}

QSize BookingsListRowText::minimumSizeHint() const {
  return QSize(0, fontMetrics().height());
}

void BookingsListRowText::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setPen(color_);
  painter.setFont(font());
  painter.drawText(rect(), Qt::AlignVCenter | Qt::AlignLeft, shownText());
}

BookingsListTableRow::BookingsListTableRow(Values values,
                                           std::function<void(const BookingOut &)> onOpen,
                                           std::function<void(const BookingOut &)> onCancel,
                                           QWidget *parent)
    : QWidget(parent), values_(std::move(values)), onOpen_(std::move(onOpen)),
      onCancel_(std::move(onCancel)), row_(new QHBoxLayout(this)) {
  setObjectName(QStringLiteral("bookingsTableRow"));
  row_->setContentsMargins(0, 0, 0, 1);
  row_->setSpacing(0);
  build();
}

void BookingsListTableRow::update(const Values &values) {
  // Equal values leave the cells alone, so a refresh without changes does not destroy a button
  // that has the focus.
  if (values == values_) {
    return;
  }
  values_ = values;
  build();
}

void BookingsListTableRow::build() {
  // Deleting a layout item does not delete its widget, so both are deleted here. The cell pointers
  // still refer to the old widgets until they are set again below.
  while (QLayoutItem *item = row_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  const BookingOut &booking = values_.booking;
  const bool cancelled = booking.status == u"cancelled";
  const QColor text = QColor::fromRgba(cancelled ? colors::rowCancelledText : colors::rowText);
  const QColor name = QColor::fromRgba(cancelled ? colors::rowCancelledText : colors::rowName);
  time_ = new BookingsListRowText(timeRange(booking), rowFont(QFont::Bold), text, false);
  time_->setObjectName(QStringLiteral("bookingTimeText"));
  name_ = new BookingsListRowText(booking.displayName(), rowFont(QFont::DemiBold), name, true);
  name_->setObjectName(QStringLiteral("bookingNameButton"));
  // The booking is read from `values_` at the click rather than copied into the handler.
  connect(name_, &QAbstractButton::clicked, this, [this] {
    if (onOpen_) {
      onOpen_(values_.booking);
    }
  });
  court_ = new BookingsListRowText(values_.courtName, rowFont(QFont::Normal), text, false);
  court_->setObjectName(QStringLiteral("bookingCourtText"));
  status_ = makeBookingsListStatusCell(booking.status);
  origin_ = makeBookingsListOriginCell(booking.origin());
  // Only a booked row has a cancel button; for any other status the pointer stays null. The empty
  // `action` widget is still added, so that the row has its sixth cell.
  cancel_ = nullptr;
  auto *action = new QWidget();
  if (booking.status == u"booked") {
    cancel_ = new QToolButton(action);
    cancel_->setObjectName(QStringLiteral("cancelBookingButton"));
    setKind(cancel_, theme::ButtonKind::icon);
    cancel_->setIcon(materialIcon(QStringLiteral("cancel"), QColor::fromRgba(colors::cancelIcon)));
    cancel_->setIconSize(QSize(cancelIconPixels, cancelIconPixels));
    cancel_->setToolTip(QStringLiteral("Cancelar"));
    cancel_->setAccessibleName(QStringLiteral("Cancelar"));
    connect(cancel_, &QToolButton::clicked, this, [this] {
      if (onCancel_) {
        onCancel_(values_.booking);
      }
    });
    auto *holder = new QHBoxLayout(action);
    holder->setContentsMargins(0, 0, 0, 0);
    holder->addWidget(cancel_, 0, Qt::AlignLeft);
  }
  // Each cell takes the width and share of the column at the same index, so this order must follow
  // `columns`.
  const std::array<QWidget *, 6> cells{time_, name_, court_, status_, origin_, action};
  for (std::size_t i = 0; i < cells.size(); ++i) {
    addCell(row_, columns[i], cells[i]);
  }
}

void BookingsListTableRow::paintEvent(QPaintEvent *) {
  paintBottomLine(this, colors::rowLineOpacity);
}

BookingsListTable::BookingsListTable(std::function<void(const BookingOut &)> onOpen,
                                     std::function<void(const BookingOut &)> onCancel,
                                     std::function<void(BookingsListSortField)> onSort,
                                     QWidget *parent)
    : QScrollArea(parent) {
  setObjectName(QStringLiteral("bookingsListTable"));
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto *content = new QWidget();
  outer_ = new QVBoxLayout(content);
  outer_->setContentsMargins(0, 0, 0, listBottom);
  outer_->setSpacing(0);

  auto *header = new HeaderRow();
  header->setObjectName(QStringLiteral("bookingsTableHeader"));
  auto *headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(0, 0, 0, 1);
  headerRow->setSpacing(0);
  for (const Column &column : columns) {
    auto *cell =
        new BookingsListHeaderCell(QString::fromUtf8(column.label), column.sort.has_value());
    if (column.sort) {
      // The name comes from the label in lower case: "Hora" gives "horaHeaderCell".
      cell->setObjectName(
          QStringLiteral("%1HeaderCell").arg(QString::fromUtf8(column.label).toLower()));
      connect(cell, &QAbstractButton::clicked, this, [onSort, field = *column.sort] {
        if (onSort) {
          onSort(field);
        }
      });
      // Unsortable headings are left out, so this list is shorter than `columns` and matches its
      // first entries.
      sortHeaders_ << cell;
    }
    addCell(headerRow, column, cell);
  }
  outer_->addWidget(header);

  // The rows have a layout of their own, apart from the heading above and the stretch below, which
  // holds them at the top when they are few.
  rows_ = new QVBoxLayout();
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(0);
  outer_->addLayout(rows_);
  outer_->addStretch(1);
  setWidget(content);
  // Rows are matched by the booking's id. The second function makes the widget for a booking, and
  // the third hands new values to an existing one.
  list_ = std::make_unique<KeyedList<BookingsListTableRow::Values, BookingsListTableRow>>(
      rows_, [](const BookingsListTableRow::Values &values) { return values.booking.id; },
      [onOpen, onCancel](const BookingsListTableRow::Values &values) {
        return new BookingsListTableRow(values, onOpen, onCancel);
      },
      [](BookingsListTableRow *row, const BookingsListTableRow::Values &values) {
        row->update(values);
      });
}

BookingsListTable::~BookingsListTable() = default;

void BookingsListTable::setRows(const QList<BookingOut> &bookings, const CourtMap &courts,
                                BookingsListSortField sortField, bool ascending) {
  // The field and direction only mark a heading; the bookings are expected already in that order,
  // as filterBookingsList returns them.
  for (qsizetype i = 0; i < sortHeaders_.size(); ++i) {
    sortHeaders_.at(i)->setSorted(columns.at(std::size_t(i)).sort == sortField, ascending);
  }
  QList<BookingsListTableRow::Values> rows;
  for (const BookingOut &booking : bookings) {
    const CourtOut *court = courts.find(booking.courtId);
    // A court missing from the map shows as a dash here, while the search and the sort by court
    // treat it as an empty name.
    rows.append(BookingsListTableRow::Values{booking, court ? court->name : QStringLiteral("—")});
  }
  list_->setItems(rows);
}

void BookingsListTable::setHorizontalPadding(int padding) {
  // The other margins are read back first, so the room below the last row is kept.
  const QMargins margins = outer_->contentsMargins();
  outer_->setContentsMargins(padding, margins.top(), padding, margins.bottom());
}

BookingsListHeaderCell *BookingsListTable::header(BookingsListSortField field) const {
  for (qsizetype i = 0; i < sortHeaders_.size(); ++i) {
    if (columns.at(std::size_t(i)).sort == field) {
      return sortHeaders_.at(i);
    }
  }
  // Reached only for a field that no column sorts by.
  return nullptr;
}

QList<BookingsListTableRow *> BookingsListTable::rows() const {
  QList<BookingsListTableRow *> shown;
  for (int i = 0; i < rows_->count(); ++i) {
    // Layout items that hold no row widget are skipped; the cast gives null for them, also when
    // the item has no widget at all.
    if (auto *row = qobject_cast<BookingsListTableRow *>(rows_->itemAt(i)->widget())) {
      shown << row;
    }
  }
  return shown;
}
