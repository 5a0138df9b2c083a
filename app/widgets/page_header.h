#pragma once

#include <QList>
#include <QWidget>

class QBoxLayout;
class QLabel;
class CompactButtonTheme;
class WindowWidthTracker;

// A page's title, subtitle and action buttons. Below 1100 window pixels the actions wrap under
// the title; from 1100 they sit on its right.
class PageHeader : public QWidget {
  Q_OBJECT
public:
  PageHeader(const QString &title, const QString &subtitle, const QList<QWidget *> &actions = {},
             QWidget *parent = nullptr);

  void setTitle(const QString &title);
  void setSubtitle(const QString &subtitle);
  QLabel *titleLabel() const { return title_; }
  QLabel *subtitleLabel() const { return subtitle_; }
  // Null when the header has no actions.
  QWidget *actionsRow() const;
  bool actionsBesideTitle() const { return beside_; }

protected:
  void resizeEvent(QResizeEvent *event) override;

private:
  void arrange();
  void keepTitleOnOneLine();

  QLabel *title_;
  QLabel *subtitle_;
  QWidget *titleColumn_;
  CompactButtonTheme *actions_ = nullptr;
  QBoxLayout *row_;
  WindowWidthTracker *tracker_;
  bool beside_ = false;
};
