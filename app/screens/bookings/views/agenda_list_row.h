#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QString>

// What one booking's row of an agenda list shows.
struct AgendaListRowContent {
  // The short bar on the left.
  QColor bar;
  QColor fill;
  QColor border;
  int timeWidth = 80;
  QString time;
  QString title;
  // A second line under the title with a small icon; none when `caption` is empty.
  QString captionIcon;
  QString caption;
  bool inPlay = false;
};

// A booking as a row card of the agenda's lists: the bar, the time in bold in its column, the
// title cut with an ellipsis (and a caption under it) and, while it is played, "En juego".
// It paints itself; a tap reports itself as a click.
class AgendaListRow : public QAbstractButton {
  Q_OBJECT
public:
  explicit AgendaListRow(AgendaListRowContent content, QWidget *parent = nullptr);

  const AgendaListRowContent &content() const { return content_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  AgendaListRowContent content_;
};
