#pragma once

#include <QColor>
#include <QWidget>

// A short rounded pill of the day view, painted: an optional icon, an optional lead text and a
// bold text, all in one colour on a fill with a border. The cash chips and the transfers'
// counts are both drawn by it.
class TodayMoneyPill : public QWidget {
  Q_OBJECT
public:
  struct Look {
    QColor fill;
    QColor border;
    QColor text;
    int radius = 8;
  };

  explicit TodayMoneyPill(QWidget *parent = nullptr);

  void setValues(const QString &iconName, const QString &lead, const QString &bold,
                 const Look &look);
  QString iconName() const { return iconName_; }
  QString lead() const { return lead_; }
  QString bold() const { return bold_; }
  const Look &look() const { return look_; }
  // The whole text as read aloud and by tests: lead and bold joined by a blank.
  QString text() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QFont leadFont() const;
  QFont boldFont() const;
  int iconRoom() const;

  QString iconName_;
  QString lead_;
  QString bold_;
  Look look_;
};
