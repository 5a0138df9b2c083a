#pragma once

#include <QFrame>

#include <functional>

class ElidedLabel;
class QHBoxLayout;
class QVBoxLayout;
class QLabel;
class QScrollArea;
class QSpacerItem;
class QToolButton;

// The top bar of a page: white and flat, an optional leading icon button (the back arrow),
// the title on the left in navy and icon buttons at the end. A thin line appears under it
// while the content below is scrolled under it.
class AppBar : public QFrame {
  Q_OBJECT
public:
  explicit AppBar(const QString &title = QString(), QWidget *parent = nullptr);

  void setTitle(const QString &title);
  QString title() const;
  QLabel *titleLabel() const { return title_; }
  // A second line under the title (what the page is about); an empty one takes it away.
  void setSubtitle(const QString &subtitle);
  ElidedLabel *subtitleLabel() const { return subtitle_; }

  // The button before the title; its tooltip is also its accessible name.
  QToolButton *setLeading(const QString &iconName, const QString &tooltip,
                          const QString &objectName, const std::function<void()> &onClick);
  QToolButton *leading() const { return leading_; }
  // An icon button at the end, after those added before.
  QToolButton *addAction(const QString &iconName, const QString &tooltip, const QString &objectName,
                         const std::function<void()> &onClick);

  // Any other widget at the end (a status badge), after those added before; the bar takes it.
  void addTrailing(QWidget *widget);
  // A widget before everything else, the leading button too (the drawer's button of a page the
  // side navigation opens); the bar takes it.
  void addFirst(QWidget *widget);
  // Whether content is scrolled under the bar; followScroll() keeps it up to date.
  void setScrolledUnder(bool scrolledUnder);
  bool isScrolledUnder() const;
  void followScroll(QScrollArea *area);

private:
  QToolButton *iconButton(const QString &iconName, const QString &tooltip,
                          const QString &objectName, const std::function<void()> &onClick);

  QHBoxLayout *row_;
  QToolButton *leading_ = nullptr;
  QLabel *title_;
  ElidedLabel *subtitle_ = nullptr;
  QVBoxLayout *titles_;
  QSpacerItem *filler_;
};
