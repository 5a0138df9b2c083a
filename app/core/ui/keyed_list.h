#pragma once

#include <QBoxLayout>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

// Keeps one widget per item of a list, by key: on every setItems() the widget of a key that
// stays is updated in place (so a row someone is working in is not reset), new keys get new
// widgets, widgets of keys that went are removed, and the layout follows the items' order.
// The layout holds nothing else. An item whose key repeats an earlier one is skipped.
template <class Item, class W, class Key = QString> class KeyedList {
public:
  using KeyOf = std::function<Key(const Item &)>;
  using Create = std::function<W *(const Item &)>;
  using Update = std::function<void(W *, const Item &)>;

  KeyedList(QBoxLayout *layout, KeyOf keyOf, Create create, Update update)
      : layout_(layout), keyOf_(std::move(keyOf)), create_(std::move(create)),
        update_(std::move(update)) {}

  void setItems(const QList<Item> &items) {
    QHash<Key, QPointer<W>> kept;
    QList<W *> ordered;
    for (const Item &item : items) {
      const Key key = keyOf_(item);
      if (kept.contains(key)) {
        continue;
      }
      W *widget = widgets_.take(key).data();
      if (widget) {
        update_(widget, item);
      } else {
        widget = create_(item);
      }
      kept.insert(key, widget);
      ordered.append(widget);
    }
    for (auto it = widgets_.begin(); it != widgets_.end(); ++it) {
      if (W *gone = it.value().data()) {
        layout_->removeWidget(gone);
        gone->hide();
        // Later, not now: the widget may be the one whose signal led here.
        gone->deleteLater();
      }
    }
    widgets_ = std::move(kept);
    for (int index = 0; index < ordered.size(); ++index) {
      QLayoutItem *at = layout_->itemAt(index);
      if (!at || at->widget() != ordered[index]) {
        layout_->removeWidget(ordered[index]);
        layout_->insertWidget(index, ordered[index]);
      }
      ordered[index]->show();
    }
  }

  W *widgetFor(const Key &key) const { return widgets_.value(key).data(); }
  // The widgets in the order shown.
  QList<W *> ordered() const {
    QList<W *> shown;
    for (int index = 0; index < layout_->count(); ++index) {
      if (auto *widget = qobject_cast<W *>(layout_->itemAt(index)->widget())) {
        shown.append(widget);
      }
    }
    return shown;
  }
  int count() const { return int(widgets_.size()); }

private:
  QBoxLayout *layout_;
  KeyOf keyOf_;
  Create create_;
  Update update_;
  QHash<Key, QPointer<W>> widgets_;
};
