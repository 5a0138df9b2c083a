#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class MaterialButton;
class QLabel;
class QVBoxLayout;
struct TournamentOut;

// "Detalles": what the tournament is, when, for whom and at what price, its prizes and, while
// it is a draft, "Publicar torneo".
class TournamentInfoCard : public QWidget {
  Q_OBJECT
public:
  explicit TournamentInfoCard(QWidget *parent = nullptr);

  // `busy`: another action of the page runs, so publishing waits.
  void update(const TournamentOut &tournament, bool busy);
  void setOnPublish(std::function<void()> publish) { onPublish_ = std::move(publish); }
  MaterialButton *publishButton() const { return publish_; }
  // The lines shown, "Label: value".
  QStringList lines() const;

private:
  struct Line {
    QWidget *row;
    QLabel *label;
    QLabel *value;
  };
  void setLine(int index, const QString &label, const QString &value, bool shown);

  QList<Line> lines_;
  QLabel *prizesTitle_;
  QVBoxLayout *prizes_;
  QWidget *publishRow_;
  MaterialButton *publish_;
  std::function<void()> onPublish_;
};

// "ARS 15.000": the currency and the whole units.
QString tournamentPrice(qint64 cents, const QString &currency);
