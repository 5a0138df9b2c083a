#pragma once

#include <QTime>
#include <QWidget>

// Beside a wide day grid: "RESUMEN DEL DÍA" over three cards, the day's booked count, its free
// gaps and the earliest free gap. It paints itself, so the figures keep their own colours.
class AgendaDaySummaryRail : public QWidget {
  Q_OBJECT
public:
  explicit AgendaDaySummaryRail(QWidget *parent = nullptr);

  // `nextCourt` empty: there is no gap.
  void setSummary(int bookedCount, int freeGapCount, const QString &nextCourt,
                  const QTime &nextTime);

  int bookedCount() const { return booked_; }
  int freeGapCount() const { return free_; }
  // "Cancha 1 · 10:00", or "Sin huecos".
  QString nextGapText() const { return next_; }

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  int booked_ = 0;
  int free_ = 0;
  QString next_ = QStringLiteral("Sin huecos");
};
