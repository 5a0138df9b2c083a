#pragma once

#include "data/city_entry.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class CityListModel;
class QLabel;
class QLineEdit;
class QListView;
class QStackedWidget;

// Opens the city sheet over the window of parent (the host's window when parent is null) and
// completes with the chosen city, or with nothing when the sheet is closed without a choice
// (close button, Escape, a click above it, dragging it down, or its window going away).
QCoro::Task<std::optional<CityEntry>> showCityPicker(QWidget *parent);

// The content of the city sheet below the kit's drag handle: the title with a close button,
// the search field and the results, which load the city list once the sheet is built.
class CityPickerSheet : public QWidget {
  Q_OBJECT

public:
  explicit CityPickerSheet(QWidget *parent = nullptr);

  // Gives the search field the focus, so that typing starts a search at once.
  void focusSearch();

signals:
  void citySelected(const CityEntry &city);
  void closeRequested();

private:
  enum class Loading { Running, Failed, Done };

  void load();
  void onSearchTextChanged(const QString &text);
  void choose(int row);
  void showResults();

  Loading loading_ = Loading::Running;
  bool chosen_ = false;
  CityListModel *model_ = nullptr;
  QLineEdit *searchField_ = nullptr;
  QStackedWidget *results_ = nullptr;
  QWidget *progressPage_ = nullptr;
  QLabel *failureLabel_ = nullptr;
  QLabel *noResultsLabel_ = nullptr;
  QListView *listView_ = nullptr;
};
