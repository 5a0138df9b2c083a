#pragma once

#include <QString>
#include <QWidget>

class AsyncContent;
class QLabel;
class QVBoxLayout;

// The frame of the cards that show what the results add up to (groups, tables): a titled
// section card with the faces of its data and a line for when there is none yet.
class StandingsCard : public QWidget {
  Q_OBJECT
public:
  StandingsCard(const QString &iconName, const QString &title, const QString &objectName,
                const QString &emptyText, QWidget *parent = nullptr);

  AsyncContent *content() const { return content_; }
  QLabel *emptyLabel() const { return empty_; }

protected:
  // Where the card's own widgets go, under the empty line.
  QVBoxLayout *body() const { return body_; }

private:
  AsyncContent *content_;
  QLabel *empty_;
  QVBoxLayout *body_;
};
