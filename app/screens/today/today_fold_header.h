#pragma once

#include <QRgb>
#include <QWidget>

class IconLabel;
class QHBoxLayout;

// The header of a panel whose rows open and close: an icon, what the panel puts after it, and
// a chevron at the right. A click, or Return, Enter or Space, asks for the other state.
class TodayFoldHeader : public QWidget {
  Q_OBJECT
public:
  TodayFoldHeader(const QString &iconName, QRgb iconColor, QWidget *parent = nullptr);
  // Between the icon and the chevron.
  QHBoxLayout *content() const { return content_; }
  void setOpen(bool open);

signals:
  void toggleRequested();

protected:
  bool event(QEvent *event) override;

private:
  QHBoxLayout *content_;
  IconLabel *chevron_;
};
