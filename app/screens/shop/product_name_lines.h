#pragma once

#include <QFont>

class QPainter;
class QString;

// A product's name over its muted line, in the type every product row of the shop shows them.
class ProductNameLines {
public:
  ProductNameLines();

  // Both lines and the room between them.
  int height() const;
  // Paints them from `top`, each cut to `width`; returns where the muted line ends.
  int paint(QPainter &painter, int left, int top, int width, const QString &name,
            const QString &subtitle) const;

private:
  QFont name_;
  QFont subtitle_;
};
