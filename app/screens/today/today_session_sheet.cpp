/*
 * Builds the sheet for a booking in play: the court, its time line, and one row per player with a
 * balance chip and a charge button. The constructor lays out what depends only on the booking and
 * the court, and render() then gives the rows their tabs from the open-tab providers. Clicks
 * travel upwards as signals, from row to sheet, and showCourtSessionSheet() connects the sheet's
 * signals to the tab detail and add-consumption sheets. The rows carry the current tab themselves,
 * so a click acts on what the last render() stored.
 */
#include "screens/today/today_session_sheet.h"

#include "core/format/money_format.h"
#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/status_colors.h"
#include "core/ui/ask_then_act.h"
#include "providers/tabs_providers.h"
#include "screens/tabs/tabs_routes.h"
#include "screens/today/today_activation.h"
#include "screens/today/today_initial_badge.h"
#include "screens/today/today_tab_detail.h"
#include "screens/today/today_text.h"
#include "widgets/bottom_sheet.h"
#include "widgets/card_frame.h"
#include "widgets/elided_label.h"
#include "widgets/icon_label.h"
#include "widgets/snack_bar.h"
#include "widgets/status_badge.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int avatarDiameter = 36;

// An icon and a text in a light box with an outline.
CardFrame *infoTile(const QString &iconName, const QString &text, QLabel **label, QWidget *parent) {
  // The text's label goes back through `label` so that the caller can keep it, while the tile
  // stays its parent and owner.
  CardMetrics metrics;
  metrics.radius = theme::radii::listTile;
  metrics.background = theme::color(theme::colors::pageBackground);
  metrics.padding = QMargins(12, 12, 12, 12);
  auto *tile = new CardFrame(metrics, parent);
  tile->setObjectName(QStringLiteral("todaySessionInfo"));
  auto *row = new QHBoxLayout(tile);
  row->setSpacing(theme::spacing::sm);
  row->addWidget(new IconLabel(iconName, theme::sizes::smallIcon,
                               theme::color(theme::colors::secondaryText), tile));
  *label = new QLabel(text, tile);
  (*label)->setWordWrap(true);
  row->addWidget(*label, 1);
  return tile;
}

} // namespace

// Everything but the tab is set here once. The chip starts without text and hidden, and setTab()
// is what fills and shows it.
TodayPlayerRow::TodayPlayerRow(const today::SessionPlayer &player, QWidget *parent)
    : QWidget(parent), player_(player),
      avatar_(
          new TodayInitialBadge(theme::withAlpha(theme::status::brand, theme::status::tintOpacity),
                                theme::color(theme::status::brand), avatarDiameter, this)),
      name_(new ElidedLabel(this)),
      chip_(new StatusBadge(QString(), theme::color(theme::status::attention), false,
                            StatusBadgeMetrics(), this)),
      charge_(new QToolButton(this)) {
  setObjectName(QStringLiteral("todayPlayerRow"));
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, theme::spacing::xs, 0, theme::spacing::xs);
  row->setSpacing(theme::spacing::md);
  avatar_->setName(player.name);
  row->addWidget(avatar_);
  name_->setFullText(player.name);
  // With its own width hint ignored, the name takes just the space the chip and the button leave,
  // so a long one is cut instead of widening the row.
  name_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  setTextStyle(name_, theme::TextStyle::bodyLarge);
  row->addWidget(name_, 1);
  chip_->setObjectName(QStringLiteral("todayPlayerTabChip"));
  // The chip is made to act as a button: the cursor shows it can be clicked, StrongFocus lets both
  // Tab and a click focus it, and the event filter lets this row see its events first.
  chip_->setCursor(Qt::PointingHandCursor);
  chip_->setFocusPolicy(Qt::StrongFocus);
  chip_->installEventFilter(this);
  chip_->hide();
  row->addWidget(chip_);
  charge_->setObjectName(QStringLiteral("todayPlayerChargeButton"));
  setKind(charge_, theme::ButtonKind::icon);
  charge_->setIcon(materialIcon(QStringLiteral("add_shopping_cart")));
  charge_->setIconSize(QSize(theme::sizes::icon, theme::sizes::icon));
  charge_->setFixedSize(theme::sizes::iconButton, theme::sizes::iconButton);
  charge_->setToolTip(QStringLiteral("Cargar consumo"));
  charge_->setAccessibleName(QStringLiteral("Cargar consumo"));
  charge_->setCursor(Qt::PointingHandCursor);
  connect(charge_, &QToolButton::clicked, this, &TodayPlayerRow::chargeRequested);
  row->addWidget(charge_);
}

// Keeps the tab even when it is empty, because eventFilter() and the charge handler read tab_
// later. Without a tab the chip is hidden and keeps its old text, which the next tab overwrites
// before anyone can read it.
void TodayPlayerRow::setTab(const std::optional<TabSummaryOut> &tab) {
  tab_ = tab;
  chip_->setVisible(tab.has_value());
  if (!tab)
    return;
  // The chip shows what is still owed, not the total: 150000 cents with 50000 paid gives 100000
  // cents to format.
  const QString text =
      QStringLiteral("Cuenta ") + formatMoneyCents(tab->totalCents - tab->paidCents, tab->currency);
  chip_->setValues(text, theme::color(theme::status::attention), false);
  chip_->setAccessibleName(text);
}

bool TodayPlayerRow::eventFilter(QObject *watched, QEvent *event) {
  // The test of tab_ comes before it is dereferenced below. Returning true ends the event here, so
  // the chip does not handle an activation again; other events take the normal path.
  if (watched == chip_ && tab_ && today::isActivation(chip_, event)) {
    emit tabOpened(tab_->id);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// The arguments are moved into booking_ and court_, so the body must read the members: the
// parameters no longer hold their values.
CourtSessionSheet::CourtSessionSheet(BookingOut booking, CourtOut court, QWidget *parent)
    : Screen(parent), booking_(std::move(booking)), court_(std::move(court)),
      timeLine_(new QLabel(body())) {
  setObjectName(QStringLiteral("CourtSessionSheet"));
  auto *column = new QVBoxLayout(body());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::md);

  auto *head = new QHBoxLayout();
  auto *name = new QLabel(court_.name, body());
  name->setObjectName(QStringLiteral("todaySessionCourt"));
  // Plain text keeps a name that contains markup from being rendered as rich text, which QLabel
  // would otherwise detect by itself.
  name->setTextFormat(Qt::PlainText);
  setTextStyle(name, theme::TextStyle::titleLarge);
  head->addWidget(name, 1);
  head->addWidget(new StatusBadge(QStringLiteral("En juego"), theme::color(theme::status::inPlay),
                                  false, StatusBadgeMetrics(), body()));
  column->addLayout(head);

  auto *time = new QHBoxLayout();
  time->setSpacing(theme::spacing::sm);
  time->addWidget(new IconLabel(QStringLiteral("schedule"), theme::sizes::smallIcon,
                                theme::color(theme::colors::secondaryText), body()));
  timeLine_->setObjectName(QStringLiteral("todaySessionTime"));
  timeLine_->setTextFormat(Qt::PlainText);
  setMuted(timeLine_);
  // A booking from 18:00 to 19:30 reads "18:00–19:30 · " followed by its origin.
  timeLine_->setText(today::hhmm(booking_.startsAt) + QStringLiteral("–") +
                     today::hhmm(booking_.endsAt) + QStringLiteral(" · ") +
                     today::sessionOrigin(booking_));
  time->addWidget(timeLine_, 1);
  column->addLayout(time);

  const QList<today::SessionPlayer> players = today::sessionPlayers(booking_);
  // The tournament case is tested first, so such a match shows the tile even when the booking
  // lists players. In both tile cases rows_ stays empty and render() has no row to fill.
  if (booking_.tournamentId) {
    column->addWidget(
        infoTile(QStringLiteral("emoji_events"),
                 QStringLiteral("Los jugadores de este partido se ven en la sección de torneos."),
                 &info_, body()));
  } else if (players.isEmpty()) {
    column->addWidget(infoTile(QStringLiteral("person_off"),
                               QStringLiteral("La reserva no tiene jugadores cargados."), &info_,
                               body()));
  } else {
    auto *heading = new QLabel(QStringLiteral("Jugadores"), body());
    setTextStyle(heading, theme::TextStyle::titleSmall);
    column->addWidget(heading);
    for (const today::SessionPlayer &player : players) {
      auto *row = new TodayPlayerRow(player, body());
      connect(row, &TodayPlayerRow::tabOpened, this, &CourtSessionSheet::tabOpened);
      // The target is built at the click, not at the connection, so it uses the tab render() last
      // gave the row, or none if the player has no open tab.
      connect(row, &TodayPlayerRow::chargeRequested, this, [this, row] {
        emit consumoRequested(
            today::sessionConsumoTarget(row->player(), booking_, court_.name, row->tab()));
      });
      column->addWidget(row);
      rows_ << row;
    }
  }
  column->addStretch(1);
}

// info_ is set only by the two tile branches of the constructor, so it is null when player rows
// were built.
QString CourtSessionSheet::infoText() const {
  return info_ ? info_->text() : QString();
}

// Matches each row's player against the open tabs again and hands the result to setTab(). Both
// providers are watched before anything is decided, so the sheet keeps watching both even when the
// list is absent or failed.
void CourtSessionSheet::render() {
  const auto open = ref().watch(openTabsProvider);
  const QHash<QString, TabSummaryOut> watchedByUser = ref().watch(openTabsByUserProvider);
  // No list yet, or a failed one: no chip rather than a balance that may be stale.
  const QList<TabSummaryOut> *list = open.hasError() ? nullptr : open.valueOrNull();
  const QList<TabSummaryOut> tabs = list ? *list : QList<TabSummaryOut>{};
  // The map is dropped together with the list. Otherwise a registered player, found by user id,
  // could still show a balance while walk-ins show none.
  const QHash<QString, TabSummaryOut> byUser =
      list ? watchedByUser : QHash<QString, TabSummaryOut>{};
  for (TodayPlayerRow *row : std::as_const(rows_))
    row->setTab(today::sessionPlayerTab(row->player(), booking_, byUser, tabs));
}

// The booking and the court are taken by value and copied into `build`, so the sheet does not
// depend on the caller's objects while the coroutine is suspended.
QCoro::Task<> showCourtSessionSheet(QWidget *anchor, BookingOut booking, CourtOut court) {
  const std::function<void(BottomSheet &)> build = [booking, court](BottomSheet &sheet) {
    sheet.setObjectName(QStringLiteral("courtSessionBottomSheet"));
    auto *content = new CourtSessionSheet(booking, court, sheet.panel());
    content->flushRender();
    sheet.contentLayout()->addWidget(content);
    // `content` is also the context object, so the connection ends with it and the captured
    // pointer is not used by a later signal.
    QObject::connect(content, &CourtSessionSheet::tabOpened, content,
                     [content](const QString &tabId) { today::openTabDetail(content, tabId); });
    QObject::connect(
        content, &CourtSessionSheet::consumoRequested, content,
        [content](const ConsumoTarget &target) {
          // The target is copied into the callback because the signal passes it by reference. A
          // result without a tab id opens nothing more, and a failure is shown as a snack bar over
          // this sheet.
          askThen(
              content, [target](QWidget *over) { return showAddConsumoSheet(over, target); },
              [content](const std::optional<QString> &tabId) {
                // "Ver / Cobrar" closed it: the tab opens for payment.
                if (tabId)
                  today::openTabDetail(content, *tabId);
              },
              [content](const ActionFailure &failure) { showSnackBar(content, failure.message); });
        });
  };
  QCoro::Task<QVariant> showing = showBottomSheet(anchor, build);
  // The QVariant the sheet returns is dropped, since callers only learn that it has closed.
  co_await std::move(showing);
}
