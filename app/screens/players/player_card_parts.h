#pragma once

#include "widgets/card_frame.h"

#include <QColor>
#include <QString>

#include <optional>

class IconLabel;
class QLabel;
class QVBoxLayout;

// The white card every part of the player's page sits in, with its heading when given one.
class PlayerCard : public CardFrame {
  Q_OBJECT
public:
  // `trailing` goes at the heading's far end.
  PlayerCard(const QString &iconName, const QString &title, QWidget *trailing = nullptr,
             QWidget *parent = nullptr);
  QVBoxLayout *column() const { return column_; }

private:
  QVBoxLayout *column_;
};

struct MetricTileValues {
  QString label;
  QString value;
  QColor color;
  QString icon;
  std::optional<QString> caption;
};

// A figure on a tint of its colour: the icon and the value in the colour, the label in grey and
// an optional caption of at most two lines.
class MetricTile : public QWidget {
  Q_OBJECT
public:
  explicit MetricTile(const MetricTileValues &values = {}, QWidget *parent = nullptr);

  void setValues(const MetricTileValues &values);
  const MetricTileValues &values() const { return values_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QFont valueFont() const;
  MetricTileValues values_;
};

// One row of a list of facts: the icon, the grey label and, at the right, the value or "—".
class InfoEntryRow : public QWidget {
  Q_OBJECT
public:
  InfoEntryRow(const QString &iconName, const QString &label, QWidget *parent = nullptr);

  void setValue(const std::optional<QString> &value);
  QLabel *valueLabel() const { return value_; }

private:
  QLabel *value_;
};

// A thin line between rows.
QWidget *playerDivider();
