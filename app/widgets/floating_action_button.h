#pragma once

#include "core/theme/theme_tokens.h"

#include <QColor>
#include <QPushButton>

// How the floating action button looks: the theme's green square with rounded corners, a
// white icon and a soft shadow, kept at a margin from its page's bottom right corner.
struct FabMetrics {
  int size = theme::sizes::fab;
  int radius = theme::radii::fab;
  int iconSize = theme::sizes::fabIcon;
  int margin = theme::spacing::lg;
  // Room around the button for its shadow (the elevation's blur).
  int shadow = 6;
  QColor background = theme::color(theme::colors::primary);
  QColor foreground = theme::color(theme::colors::onPrimary);
  QColor shadowColor = theme::color(theme::colors::cardShadow);
  // An extended button shows its label beside the icon, as a pill as wide as both need.
  bool extended = false;
  int extendedPaddingX = 20;
  int extendedGap = 10;
  // Extra room below it, to stack it above another floating button of the page.
  int lift = 0;
};

// The page's main action as a round green button that floats over the content at the page's
// bottom right corner and follows it when the page resizes. Its label is its tooltip and its
// accessible name.
class FloatingActionButton : public QPushButton {
  Q_OBJECT
public:
  FloatingActionButton(const QString &iconName, const QString &label, QWidget *page,
                       const FabMetrics &metrics = FabMetrics());

  QString iconName() const { return iconName_; }
  // A button whose meaning changes with the page's data changes its icon, colour and label.
  void setLook(const QString &iconName, const QColor &background, const QString &label);
  const FabMetrics &metrics() const { return metrics_; }
  // The painted button, without the room kept for the shadow.
  QRect buttonRect() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  bool eventFilter(QObject *object, QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;

private:
  void place();
  QFont labelFont() const;

  QString iconName_;
  FabMetrics metrics_;
  bool hovered_ = false;
};
