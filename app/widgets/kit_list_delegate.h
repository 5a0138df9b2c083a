#pragma once

#include <QColor>
#include <QFont>
#include <QStyledItemDelegate>

// What the person is doing with an item, as its painter shows it.
struct KitListItemState {
  bool hovered = false;
  bool selected = false;
  bool focused = false;
};

// Paints the rows of a KitListView: section headers as a title with a muted detail, in the
// theme's type, and items through `paintItem`, each below the list's room between rows. Sizes
// come from the theme's fonts and the subclass's item height, measured once.
class KitListDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  explicit KitListDelegate(QObject *parent = nullptr);

  // The room above every row but the first, and between a header's title and its detail.
  void setRowSpacing(int spacing) { rowSpacing_ = spacing; }
  void setHeaderSpacing(int spacing) { headerSpacing_ = spacing; }

  void paint(QPainter *painter, const QStyleOptionViewItem &option,
             const QModelIndex &index) const override;
  QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
  // The colours of an item's card: its fill and border, a bar along its left edge, and the
  // tint over it while chosen.
  struct Card {
    QColor fill;
    QColor border;
    QColor bar;
    int barWidth = 0;
    QColor selected;
  };

  virtual int itemHeight(const QModelIndex &index) const = 0;
  virtual void paintItem(QPainter &painter, const QRect &box, const KitListItemState &state,
                         const QModelIndex &index) const = 0;

  // A theme's font with another weight, and the height of one line of a font, for items that
  // lay out their own texts.
  static QFont weighted(QFont font, QFont::Weight weight);
  static QFont withPixelSize(QFont font, int pixels);
  static int lineHeight(const QFont &font);
  // `text` cut with an ellipsis to fit `width` in `font`.
  static QString elided(const QFont &font, const QString &text, int width);

  // Where an item is painted inside the rect its view gives its row, which also holds the room
  // above it: what hit tests on the item's own parts measure from.
  QRect itemBox(const QRect &rowRect, const QModelIndex &index) const;

  // The colours of a plain card: the surface, outlined, no bar, a tint of the primary colour
  // when chosen.
  static Card plainCard(double chosenTint = 0.06);

  // A pill-shaped button painted inside a card: an optional icon, then its text.
  struct CardButton {
    QString icon;
    QString text;
    QColor ink;
    QColor fill;
  };
  struct CardButtonLook {
    QFont font;
    int padding = 0;
    int iconSize = 0;
  };
  static int cardButtonWidth(const CardButtonLook &look, const QString &text, bool withIcon);
  static void paintCardButton(QPainter &painter, const QRect &rect, const CardButtonLook &look,
                              const CardButton &button);

  // A rounded card in the list tile's shape; the focus ring is the theme's primary colour.
  static void paintCard(QPainter &painter, const QRect &box, const KitListItemState &state,
                        const Card &card);

private:
  void paintHeader(QPainter &painter, const QRect &box, const QModelIndex &index) const;
  int gapAbove(const QModelIndex &index) const;

  QFont titleFont_;
  QFont detailFont_;
  int headerHeight_;
  int rowSpacing_ = 0;
  int headerSpacing_ = 0;
};
