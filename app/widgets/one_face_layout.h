#pragma once

#include <QLayout>
#include <QList>

// A stack of faces of which one is shown, sized by that face alone or, for a whole page that
// must not jump as its faces change, by the largest of them. Qt's stacked layout asks every
// page for its sizes on each query, so nested stacks (a page's state around its sections'
// states) multiplied every layout pass; here a section's hidden faces are never asked.
class OneFaceLayout : public QLayout {
public:
  enum class Sizing { shownFace, largestFace };

  OneFaceLayout(QWidget *parent, Sizing sizing);
  ~OneFaceLayout() override;

  void addFace(QWidget *face);
  QWidget *current() const { return current_ ? current_->widget() : nullptr; }
  // Shows `face` and hides the one shown before; focus that was inside the old face moves into
  // the new one.
  void setCurrent(QWidget *face);

  void addItem(QLayoutItem *item) override;
  QLayoutItem *itemAt(int index) const override;
  QLayoutItem *takeAt(int index) override;
  int count() const override { return int(items_.size()); }
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  QSize maximumSize() const override;
  Qt::Orientations expandingDirections() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;
  void setGeometry(const QRect &rect) override;

private:
  Sizing sizing_;
  QList<QLayoutItem *> items_;
  QLayoutItem *current_ = nullptr;
};
