#pragma once

#include "core/ui/screen.h"
#include "models/player_records.h"
#include "screens/common/consumo_target.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QRgb>
#include <QString>

#include <functional>
#include <optional>

class CircularProgress;
class Debouncer;
class MaterialButton;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class TextField;

// Whom the desk charges before the add-consumption sheet opens: someone at the club now, an
// open tab, a registered player found by name, or a new tab for a typed name.
class WalkInDialog : public Screen {
  Q_OBJECT
public:
  static constexpr int searchDelayMs = 350;

  explicit WalkInDialog(QWidget *parent = nullptr);

  TextField *nameField() const { return name_; }
  // The pending player search: tests fire it instead of waiting for its delay.
  Debouncer *searchDebouncer() const { return debounce_; }
  bool isSearching() const { return searching_; }
  const QList<PlayerSearchResult> &searchResults() const { return results_; }

signals:
  void chosen(const ConsumoTarget &target);
  void cancelled();

protected:
  void render() override;

private:
  struct Line {
    QString key;
    QString iconName;
    QRgb iconColor;
    QString title;
    QString subtitle;
    QString amount;
    ConsumoTarget target;
  };

  void onChanged(const QString &text);
  void search(const QString &query);
  void chooseNewTab();
  void showSection(QLabel *caption, QVBoxLayout *rows, const QList<Line> &lines);

  TextField *name_;
  CircularProgress *progress_;
  Debouncer *debounce_;
  QScrollArea *scroll_;
  QWidget *lists_;
  QLabel *presentCaption_;
  QVBoxLayout *presentRows_;
  QLabel *tabsCaption_;
  QVBoxLayout *tabsRows_;
  QLabel *playersCaption_;
  QVBoxLayout *playersRows_;
  MaterialButton *newTabButton_;
  QList<PlayerSearchResult> results_;
  bool searching_ = false;
};

// Shows the dialog; the target chosen, or nothing when it was dismissed.
QCoro::Task<std::optional<ConsumoTarget>> askWalkInTarget(QWidget *anchor);
