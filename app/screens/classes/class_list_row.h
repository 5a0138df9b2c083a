#pragma once

#include "widgets/card_frame.h"

#include <QColor>
#include <QString>

#include <functional>

class QLabel;
class QHBoxLayout;
class RowBadge;

// One row of the classes tabs' lists: a round badge (a few letters or an icon on its tint), a
// title over a subtitle and, at the end, a chevron when the row opens something, or whatever
// the tab puts there (a menu, a remove button). It only shows values and calls back.
class ClassListRow : public CardFrame {
  Q_OBJECT
public:
  explicit ClassListRow(std::function<void()> onOpen = {}, QWidget *parent = nullptr);

  void setTexts(const QString &title, const QString &subtitle);
  // The badge shows `text` when it is given, else the icon.
  void setBadge(const QString &text, const QString &iconName, const QColor &color);
  // Puts `widget` at the end of the row, in place of the chevron.
  void setTrailing(QWidget *widget);

  QLabel *titleLabel() const { return title_; }
  QLabel *subtitleLabel() const { return subtitle_; }
  QString badgeText() const;
  QColor badgeColor() const;

protected:
  void mouseReleaseEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

private:
  std::function<void()> onOpen_;
  RowBadge *badge_;
  QLabel *title_;
  QLabel *subtitle_;
  QHBoxLayout *row_;
  QWidget *trailing_;
};
