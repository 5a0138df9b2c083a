#pragma once

#include <QDate>
#include <QList>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QToolButton;

// The tournament's visible days between two arrows that move one day each way; an arrow without
// its action is disabled.
class AgendaDayNavigator : public QWidget {
  Q_OBJECT
public:
  explicit AgendaDayNavigator(QWidget *parent = nullptr);

  // `days` are all of the tournament's; from `offset`, at most `visibleCount` are shown.
  void setDays(const QList<QDate> &days, int offset, int visibleCount, std::function<void()> onPrev,
               std::function<void()> onNext);

  QToolButton *previousButton() const { return previous_; }
  QToolButton *nextButton() const { return next_; }
  QStringList captions() const;

private:
  QToolButton *previous_;
  QToolButton *next_;
  QHBoxLayout *captionsRow_;
  QList<QLabel *> captions_;
  std::function<void()> onPrev_;
  std::function<void()> onNext_;
};
