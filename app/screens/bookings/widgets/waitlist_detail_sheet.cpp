/*
 * Shows a day's waitlist entries as cards in a bottom sheet and finishes when the sheet's own task
 * does. The builder adds the day, a note and then a scroll area with one card per entry. The area
 * is told how much height the parts above it take, so that its size hint can hold the sheet to its
 * share of the window.
 */
#include "screens/bookings/widgets/waitlist_detail_sheet.h"

#include "core/theme/app_theme.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "screens/bookings/widgets/bookings_style.h"
#include "screens/bookings/widgets/waitlist_demand_texts.h"
#include "widgets/bottom_sheet.h"
#include "widgets/icon_label.h"
#include "widgets/plain_label.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QWidget *entryCard(const WaitlistEntryOut &entry) {
  auto *card = new QFrame();
  card->setObjectName(QStringLiteral("waitlistEntryCard"));
  card->setProperty("card", true);
  auto *row = new QHBoxLayout(card);
  row->setContentsMargins(theme::spacing::md, theme::spacing::md, theme::spacing::md,
                          theme::spacing::md);
  row->setSpacing(theme::spacing::md);
  auto *icon =
      new IconLabel(entry.isFixed() ? QStringLiteral("repeat") : QStringLiteral("schedule"),
                    bookings_style::waitlistIcon, theme::color(theme::colors::primary));
  icon->setObjectName(QStringLiteral("waitlistEntryIcon"));
  row->addWidget(icon, 0, Qt::AlignVCenter);
  auto *texts = new QVBoxLayout();
  texts->setSpacing(theme::spacing::xxs);
  auto *name = new QLabel(waitlistPlayerName(entry));
  name->setObjectName(QStringLiteral("waitlistPlayerLabel"));
  // A player's name is shown as typed, even if it looks like markup.
  name->setTextFormat(Qt::PlainText);
  setTextStyle(name, theme::TextStyle::labelLarge);
  texts->addWidget(name);
  texts->addWidget(plainLabel(waitlistEntryLine(entry), QStringLiteral("waitlistEntryLineLabel"),
                              theme::TextStyle::bodySmall));
  // The texts take the width that the icon leaves.
  row->addLayout(texts, 1);
  return card;
}

// Scrolls its rows once the sheet would pass its share of the window's height.
class RowsArea : public QScrollArea {
public:
  explicit RowsArea(QWidget *window) : window_(window) {}
  // Gives the rows their natural height until the room runs out. In a window 1000 high with a
  // header of 200, the sheet may take 700 and the rows 500: rows of 300 show whole, rows of 900
  // scroll within 500.
  QSize sizeHint() const override {
    // Without a widget the content size is invalid, -1 by -1, and passes through as no hint.
    const QSize content = widget() ? widget()->sizeHint() : QSize();
    return {content.width(), std::min(content.height(), roomLeft())};
  }
  void setHeaderHeight(int height) { headerHeight_ = height; }

private:
  // The window's height is read on each call, so a resized window counts at the next size hint.
  // The floor of 0 keeps a header taller than the share from giving a negative height, which Qt
  // would take as no hint.
  int roomLeft() const {
    const int sheet = int(window_->height() * bookings_style::waitlistSheetHeightShare);
    return std::max(0, sheet - headerHeight_);
  }
  // Not owned; the window has to outlive this area.
  QWidget *window_;
  int headerHeight_ = 0;
};

} // namespace

// The entries and the day are taken by value so that they live in the coroutine's frame. The
// builder refers to them there, and they stay valid until the sheet's task has finished.
QCoro::Task<> showWaitlistDetail(QWidget *anchor, QList<WaitlistEntryOut> entries, QDate day) {
  const auto build = [anchor, &entries, &day](BottomSheet &sheet) {
    sheet.setObjectName(QStringLiteral("waitlistBottomSheet"));
    sheet.setTitle(QStringLiteral("Lista de espera"));
    // A medium title in extra-bold, smaller than a dialog's.
    setStyleRole(sheet.titleLabel(), theme::StyleRole::cardTitle);
    // The label already exists when its role changes, so its style has to be worked out again.
    repolish(sheet.titleLabel());
    QVBoxLayout *content = sheet.contentLayout();
    QLabel *dayLabel = plainLabel(waitlistDayText(day), QStringLiteral("waitlistDayLabel"),
                                  theme::TextStyle::bodySmall);
    QLabel *note = plainLabel(QStringLiteral("Estos jugadores reciben un aviso automático si se "
                                             "libera un turno que coincide con su franja."),
                              QStringLiteral("waitlistNoteLabel"), theme::TextStyle::bodySmall);
    content->addWidget(dayLabel);
    content->addWidget(note);

    auto *rows = new QWidget();
    auto *column = new QVBoxLayout(rows);
    // No margins of its own, so the cards line up with the labels above.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(theme::spacing::sm);
    for (const WaitlistEntryOut &entry : entries) {
      column->addWidget(entryCard(entry));
    }
    auto *area = new RowsArea(anchor->window());
    area->setObjectName(QStringLiteral("waitlistScrollArea"));
    // Lets the rows follow the area's width. With the horizontal scroll bar off, rows that kept a
    // larger width of their own would be cut.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(rows);
    // The handle, the title, the day, the note and the sheet's own margins.
    area->setHeaderHeight(sheet.dragHandle()->height() + sheet.titleLabel()->sizeHint().height() +
                          dayLabel->sizeHint().height() + note->sizeHint().height() +
                          5 * theme::spacing::md + theme::spacing::xxl);
    content->addWidget(area);
  };
  QCoro::Task<QVariant> showing = showBottomSheet(anchor, build);
  // The sheet only shows entries, so the value it ends with is dropped.
  co_await std::move(showing);
}
