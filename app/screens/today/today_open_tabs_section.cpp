#include "screens/today/today_open_tabs_section.h"

#include "core/theme/app_theme.h"
#include "core/theme/status_colors.h"
#include "core/theme/style_role.h"
#include "screens/today/today_compact_action.h"
#include "screens/today/today_money.h"
#include "screens/today/today_panel.h"
#include "screens/today/today_settled_panel.h"
#include "screens/today/today_tab_row.h"
#include "widgets/icon_label.h"
#include "widgets/material_button.h"
#include "widgets/section_title.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TodayOpenTabsSection::TodayOpenTabsSection(QWidget *parent)
    : QWidget(parent), error_(new TodayPanel(this)), empty_(new TodayPanel(this)),
      list_(new TodayPanel(this)), total_(new QLabel(list_)),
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

  error_->setObjectName(QStringLiteral("todayOpenTabsError"));
  auto *errorRow = new QHBoxLayout();
  errorRow->setSpacing(theme::spacing::sm);
  errorRow->addWidget(new IconLabel(QStringLiteral("wifi_off"), theme::sizes::smallIcon,
                                    theme::color(theme::status::alert), error_));
  auto *errorText = new QLabel(QStringLiteral("No se pudieron cargar las cuentas."), error_);
  setStyleRole(errorText, theme::StyleRole::error);
  errorText->setWordWrap(true);
  errorRow->addWidget(errorText, 1);
  auto *retry =
      textButton(QStringLiteral("Reintentar"), QStringLiteral("todayOpenTabsRetry"), error_);
  connect(retry, &QAbstractButton::clicked, this, &TodayOpenTabsSection::retryRequested);
  errorRow->addWidget(retry);
  error_->column()->addLayout(errorRow);
  column->addWidget(error_);

  empty_->setObjectName(QStringLiteral("todayOpenTabsEmpty"));
  auto *emptyText = new QLabel(QStringLiteral("No hay cuentas abiertas. Cargá un consumo desde una "
                                              "cancha o con \"Cargar consumo\"."),
                               empty_);
  emptyText->setWordWrap(true);
  setMuted(emptyText);
  empty_->column()->addWidget(emptyText);
  column->addWidget(empty_);

  list_->setObjectName(QStringLiteral("todayOpenTabsList"));
  list_->column()->setSpacing(0);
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
  total_->setTextFormat(Qt::PlainText);
  setTextStyle(total_, theme::TextStyle::titleSmall);
  totalRow->addWidget(total_);
  list_->column()->addLayout(totalRow);
  column->addWidget(list_);

  column->addSpacing(theme::spacing::sm);
  column->addWidget(settled_);
  connect(settled_, &TodaySettledPanel::tabOpened, this, &TodayOpenTabsSection::tabOpened);

  rows_ = std::make_unique<KeyedList<TabSummaryOut, TodayTabRow>>(
      rowsLayout_, [](const TabSummaryOut &tab) { return tab.id; },
      [this](const TabSummaryOut &tab) {
        auto *row = new TodayTabRow(tab, list_);
        connect(row, &TodayTabRow::activated, this, [this, row] { emit tabOpened(row->tab().id); });
        return row;
      },
      [](TodayTabRow *row, const TabSummaryOut &tab) { row->setTab(tab); });
  update({}, false, {});
}

void TodayOpenTabsSection::update(const QList<TabSummaryOut> &open, bool failed,
                                  const QList<TabSummaryOut> &settled) {
  error_->setVisible(failed);
  list_->setVisible(!failed && !open.isEmpty());
  empty_->setVisible(!failed && open.isEmpty());
  rows_->setItems(failed ? QList<TabSummaryOut>{} : open);
  showDividersBetween(rows());
  total_->setText(today::tabsTotal(open, true));
  settled_->update(settled);
}

QList<TodayTabRow *> TodayOpenTabsSection::rows() const {
  return rows_->ordered();
}
