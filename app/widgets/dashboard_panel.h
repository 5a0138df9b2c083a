#pragma once

#include "widgets/card_frame.h"
#include "widgets/dashboard_style.h"

class QLabel;
class IconLabel;

// The white card that holds each panel of the dashboard, all with the same inner padding.
class DashboardPanel : public CardFrame {
  Q_OBJECT
public:
  explicit DashboardPanel(QWidget *child = nullptr, int padding = dashboardPanelPadding,
                          QWidget *parent = nullptr);
  QWidget *child() const { return child_; }

private:
  QWidget *child_;
};

// A panel's heading row: the icon, the title taking the remaining width, and an optional
// trailing widget.
class PanelHeader : public QWidget {
  Q_OBJECT
public:
  PanelHeader(const QString &iconName, const QString &title, QWidget *trailing = nullptr,
              QWidget *parent = nullptr);
  QLabel *titleLabel() const { return title_; }

private:
  IconLabel *icon_;
  QLabel *title_;
};
