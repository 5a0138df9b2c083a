#pragma once

#include <QAbstractButton>
#include <QVariantAnimation>
#include <QWidget>

class QHBoxLayout;
class QLabel;

// A Material switch: a rounded track with a sliding thumb.
class Switch : public QAbstractButton {
  Q_OBJECT
public:
  explicit Switch(QWidget *parent = nullptr);
  QSize sizeHint() const override { return {52, 32}; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QVariantAnimation slide_;
  double position_ = 0;
};

// A row with a title, an optional subtitle under it and a switch at the end; clicking anywhere
// on the row toggles it.
class SwitchTile : public QWidget {
  Q_OBJECT
public:
  SwitchTile(const QString &title, const QString &subtitle = QString(), QWidget *parent = nullptr);

  Switch *toggle() const { return switch_; }
  bool isChecked() const;
  void setChecked(bool checked);
  void setSubtitle(const QString &subtitle);
  // Shown right after the title (a help hint); the tile takes it.
  void setTitleTrailing(QWidget *trailing);

signals:
  void toggled(bool checked);

protected:
  void mouseReleaseEvent(QMouseEvent *event) override;

private:
  QHBoxLayout *titleRow_;
  QLabel *title_;
  QLabel *subtitle_;
  Switch *switch_;
};
