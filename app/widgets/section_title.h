#pragma once

#include <QWidget>

class QLabel;
class IconLabel;

// A section heading: the icon at 20 pixels in green, the title, and an optional trailing widget,
// with 12 pixels below.
class SectionTitle : public QWidget {
  Q_OBJECT
public:
  SectionTitle(const QString &iconName, const QString &title, QWidget *trailing = nullptr,
               QWidget *parent = nullptr);
  QLabel *titleLabel() const { return title_; }
  void setTitle(const QString &title);
  void setIconName(const QString &iconName);
  QString iconName() const;

private:
  IconLabel *icon_;
  QLabel *title_;
};
