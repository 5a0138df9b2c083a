/*
 * Shows the open tabs with the total still to be collected, and the settled tabs in a panel below.
 * Update chooses between the error, empty and list faces, feeds the keyed rows, then refreshes the
 * dividers, the total and the settled panel. The section acts on nothing itself: charging,
 * retrying and opening a tab all leave as signals for its owner.
 */
#include "screens/today/today_open_tabs_section.h"

#include "core/theme/app_theme.h"
#include "screens/today/today_compact_action.h"
#include "screens/today/today_money.h"
#include "screens/today/today_panel.h"
#include "screens/today/today_settled_panel.h"
#include "screens/today/today_tab_row.h"
#include "widgets/async_content.h"
#include "widgets/material_button.h"
#include "widgets/section_title.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// total_ is created as a child of list_, so list_ has to be initialised first.
TodayOpenTabsSection::TodayOpenTabsSection(QWidget *parent)
    : QWidget(parent), list_(new TodayPanel()), total_(new QLabel(list_)),
      settled_(new TodaySettledPanel(this)) {
  setObjectName(QStringLiteral("todayOpenTabsSection"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  const today::CompactAction charge = today::compactAction(
      QStringLiteral("Cargar consumo"), QStringLiteral("todayOpenTabsCharge"), this);
  chargeButton_ = charge.button;
  chargeButton_->setIconName(QStringLiteral("add"));
  connect(chargeButton_, &QAbstractButton::clicked, this, &TodayOpenTabsSection::chargeRequested);
  auto *title = new SectionTitle(QStringLiteral("receipt_long"), QStringLiteral("Cuentas abiertas"),
                                 charge.holder, this);
  column->addWidget(title);

  list_->setObjectName(QStringLiteral("todayOpenTabsList"));
  list_->column()->setSpacing(0);
  // Rows get a layout of their own above the divider and the total, so adding or removing them
  // does not disturb what stands below.
  rowsLayout_ = new QVBoxLayout();
  rowsLayout_->setContentsMargins(0, 0, 0, 0);
  rowsLayout_->setSpacing(0);
  list_->column()->addLayout(rowsLayout_);
  auto *divider = new QFrame(list_);
  divider->setProperty("divider", QStringLiteral("horizontal"));
  list_->column()->addWidget(divider);
  auto *totalRow = new QHBoxLayout();
  totalRow->setContentsMargins(0, theme::spacing::sm, 0, 0);
  auto *totalTitle = new QLabel(QStringLiteral("Total a cobrar"), list_);
  setTextStyle(totalTitle, theme::TextStyle::titleSmall);
  totalRow->addWidget(totalTitle, 1);
  total_->setObjectName(QStringLiteral("todayOpenTabsTotal"));
  // Keeps QLabel from guessing whether the amount text is rich text.
  total_->setTextFormat(Qt::PlainText);
  setTextStyle(total_, theme::TextStyle::titleSmall);
  totalRow->addWidget(total_);
  list_->column()->addLayout(totalRow);
  AsyncContentFaces faces;
  faces.empty = {QString(),
                 QStringLiteral("No hay cuentas abiertas. Cargá un consumo desde una cancha o con "
                                "\"Cargar consumo\"."),
                 QString(), QStringLiteral("todayOpenTabsEmpty")};
  faces.failure = {QStringLiteral("wifi_off"), QStringLiteral("No se pudieron cargar las cuentas."),
                   QString(), QStringLiteral("todayOpenTabsError")};
  faces.retryObjectName = QStringLiteral("todayOpenTabsRetry");
  faces_ = new AsyncContent(list_, AsyncContent::Size::section, faces, this);
  faces_->setOnRetry([this] { emit retryRequested(); });
  column->addWidget(faces_);

  column->addSpacing(theme::spacing::sm);
  column->addWidget(settled_);
  // Settled tabs leave through the same signal as open ones, so a listener gets only the id and
  // not which list it came from.
  connect(settled_, &TodaySettledPanel::tabOpened, this, &TodayOpenTabsSection::tabOpened);

  // Needs rowsLayout_ and list_, both set up above. Rows are matched to tabs by id, so a tab that
  // stays in the list can keep its row while setTab refreshes it.
  rows_ = std::make_unique<KeyedList<TabSummaryOut, TodayTabRow>>(
      rowsLayout_, [](const TabSummaryOut &tab) { return tab.id; },
      [this](const TabSummaryOut &tab) {
        auto *row = new TodayTabRow(tab, list_);
        // The id is read from the row at the time of the tap. `tab` is a reference that may be
        // gone by then, so it must not be captured that way.
        connect(row, &TodayTabRow::activated, this, [this, row] { emit tabOpened(row->tab().id); });
        return row;
      },
      [](TodayTabRow *row, const TabSummaryOut &tab) { row->setTab(tab); });
  // Puts the section in its empty state before any data comes. It stays last because update uses
  // the faces, the rows and the settled panel.
  update({}, false, {});
}

void TodayOpenTabsSection::update(const QList<TabSummaryOut> &open, bool failed,
                                  const QList<TabSummaryOut> &settled,
                                  const QString &staleFailure) {
  // Failure is tested first, so a failed load with an empty list shows the error and does not
  // claim that there are no open tabs.
  faces_->showFace(failed           ? AsyncContent::Phase::error
                   : open.isEmpty() ? AsyncContent::Phase::empty
                                    : AsyncContent::Phase::data,
                   staleFailure);
  // A failure also clears the rows, so rows() does not return tabs from an earlier load.
  rows_->setItems(failed ? QList<TabSummaryOut>{} : open);
  // Follows setItems, because the dividers depend on which rows are there now and in what order.
  showDividersBetween(rows());
  // `true` asks for what is left to pay: tabs of 5000 and 3000 cents in one currency, with 2000
  // paid on the first, leave 6000.
  total_->setText(today::tabsTotal(open, true));
  settled_->update(settled);
}

QWidget *TodayOpenTabsSection::errorPanel() const {
  return faces_->face(AsyncContent::Phase::error);
}

QWidget *TodayOpenTabsSection::emptyPanel() const {
  return faces_->face(AsyncContent::Phase::empty);
}

QWidget *TodayOpenTabsSection::listPanel() const {
  return list_;
}

// Taken from the keyed list's own order, not from a walk over the layout.
QList<TodayTabRow *> TodayOpenTabsSection::rows() const {
  return rows_->ordered();
}
