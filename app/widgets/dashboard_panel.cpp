/*
 * Builds the card around a dashboard panel and the heading row that can go inside it. Both arrange
 * themselves once in their constructors with Qt layouts, which take over the widgets passed in as
 * children.
 */
#include "widgets/dashboard_panel.h"

#include "core/theme/app_theme.h"
#include "widgets/icon_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

DashboardPanel::DashboardPanel(QWidget *child, int padding, QWidget *parent)
    : CardFrame(CardMetrics::section(padding), parent), child_(child) {
  setObjectName(QStringLiteral("dashboardPanel"));
  auto *column = new QVBoxLayout(this);
  // The card's margins move from the widget to the layout. They must be read before the next line
  // clears them, and they must be cleared because Qt would otherwise apply both and double the
  // padding.
  column->setContentsMargins(contentsMargins());
  setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::md);
  // A panel may be made without a child; it is then an empty card and `child()` returns null.
  if (child_) {
    column->addWidget(child_);
  }
}

PanelHeader::PanelHeader(const QString &iconName, const QString &title, QWidget *trailing,
                         QWidget *parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("panelHeader"));
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(theme::spacing::sm);
  icon_ =
      new IconLabel(iconName, theme::sizes::smallIcon, theme::color(theme::colors::primary), this);
  title_ = new QLabel(title, this);
  title_->setObjectName(QStringLiteral("panelTitleLabel"));
  title_->setTextFormat(Qt::PlainText);
  setTextStyle(title_, theme::TextStyle::titleMedium);
  row->addWidget(icon_);
  row->addWidget(title_, 1);
  if (trailing) {
    row->addWidget(trailing);
  }
}
