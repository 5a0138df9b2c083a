#pragma once

#include "widgets/kit_list_view.h"

#include <QString>

#include <functional>

class KitListDelegate;

// A list of the classes area painted as cards of one list (the upcoming sessions, the
// students): each row keyed by its record's id under the list's prefix, a click or Enter opening
// that id, and the cards 16 from the sides within the given width, centred.
class ClassCardList : public KitListView {
  Q_OBJECT
public:
  struct Spec {
    QString keyPrefix;
    int maxWidth = 0;
    int top = 0;
    int bottom = 0;
    int rowSpacing = 0;
  };

  ClassCardList(Spec spec, KitListDelegate *delegate, std::function<void(const QString &id)> onOpen,
                QWidget *parent = nullptr);

  QString keyFor(const QString &id) const { return spec_.keyPrefix + id; }

protected:
  void resizeEvent(QResizeEvent *event) override;

private:
  void centre();

  Spec spec_;
  std::function<void(const QString &)> onOpen_;
};
