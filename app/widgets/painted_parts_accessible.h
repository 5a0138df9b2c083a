#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLatin1String>
#include <QRect>
#include <QString>
#include <QWidget>

#include <map>

// A widget that paints the things a person points at (a day's blocks, a map's cells) instead of
// holding a child widget for each still gives a screen reader one child per thing, with its
// text and place. The widget offers, for a part by its index:
//   int paintedPartCount() const;
//   QRect paintedPartRect(int index) const;                       // its own coordinates
//   QString paintedPartText(int index, QAccessible::Text type) const;
//   static constexpr QAccessible::Role paintedPartRole = ...;
// and calls installPaintedPartsAccessibility<Widget>() in its constructor.

namespace painted_parts {

template <typename Widget> class Owner;

// Lives no longer than its owner, which deletes it, and the owner no longer than the widget.
template <typename Widget> class Part : public QAccessibleInterface {
public:
  Part(Owner<Widget> *owner, int index) : owner_(owner), index_(index) {}
  bool isValid() const override { return index_ < owner_->parts()->paintedPartCount(); }
  QObject *object() const override { return nullptr; }
  QWindow *window() const override { return owner_->window(); }
  QAccessibleInterface *parent() const override { return owner_; }
  QAccessibleInterface *child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface *) const override { return -1; }
  QAccessibleInterface *childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text type) const override {
    return isValid() ? owner_->parts()->paintedPartText(index_, type) : QString();
  }
  void setText(QAccessible::Text, const QString &) override {}
  QRect rect() const override {
    if (!isValid()) {
      return QRect();
    }
    const QRect local = owner_->parts()->paintedPartRect(index_);
    return QRect(owner_->parts()->mapToGlobal(local.topLeft()), local.size());
  }
  QAccessible::Role role() const override { return Widget::paintedPartRole; }
  QAccessible::State state() const override { return {}; }

private:
  Owner<Widget> *owner_;
  int index_;
};

template <typename Widget> class Owner : public QAccessibleWidget {
public:
  explicit Owner(QWidget *widget) : QAccessibleWidget(widget, QAccessible::Table) {}
  ~Owner() override {
    for (const auto &[index, id] : children_) {
      QAccessible::deleteAccessibleInterface(id);
    }
  }
  const Widget *parts() const { return static_cast<const Widget *>(widget()); }
  int childCount() const override { return parts()->paintedPartCount(); }
  QAccessibleInterface *child(int index) const override {
    if (index < 0 || index >= childCount()) {
      return nullptr;
    }
    if (const auto found = children_.find(index); found != children_.end()) {
      return QAccessible::accessibleInterface(found->second);
    }
    auto *part = new Part<Widget>(const_cast<Owner *>(this), index);
    children_[index] = QAccessible::registerAccessibleInterface(part);
    return part;
  }
  int indexOfChild(const QAccessibleInterface *child) const override {
    for (const auto &[index, id] : children_) {
      if (QAccessible::accessibleInterface(id) == child) {
        return index;
      }
    }
    return -1;
  }
  // The part drawn last is the one on top.
  QAccessibleInterface *childAt(int x, int y) const override {
    const QPoint local = parts()->mapFromGlobal(QPoint(x, y));
    for (int i = childCount() - 1; i >= 0; --i) {
      if (parts()->paintedPartRect(i).contains(local)) {
        return child(i);
      }
    }
    return nullptr;
  }

private:
  mutable std::map<int, QAccessible::Id> children_;
};

} // namespace painted_parts

template <typename Widget> void installPaintedPartsAccessibility() {
  static bool installed = false;
  if (installed) {
    return;
  }
  installed = true;
  QAccessible::installFactory([](const QString &className, QObject *object) {
    if (className == QLatin1String(Widget::staticMetaObject.className()) && object &&
        object->isWidgetType()) {
      return static_cast<QAccessibleInterface *>(
          new painted_parts::Owner<Widget>(static_cast<QWidget *>(object)));
    }
    return static_cast<QAccessibleInterface *>(nullptr);
  });
}
