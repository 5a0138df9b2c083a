#pragma once

#include <QAbstractButton>
#include <QVariantAnimation>
#include <QWidget>

class CircularProgress;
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
  // A small ring at the row's start while the change it stands for is on its way.
  void setBusy(bool busy);
  bool isBusy() const;

signals:
  void toggled(bool checked);

protected:
  void mouseReleaseEvent(QMouseEvent *event) override;

private:
  QHBoxLayout *titleRow_;
  QLabel *title_;
  QLabel *subtitle_;
  Switch *switch_;
  CircularProgress *busy_;
};
