#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class BookingsStatusChip;
class QLineEdit;
class QVBoxLayout;

// The list's search field and its status chips "Todas", "Confirmadas" and "Canceladas". Every
// change of the text is reported at once; a tap on a chip reports its status (none for
// "Todas"), also when it is the chosen one, so a chip never switches the filter off.
class BookingsListControls : public QWidget {
  Q_OBJECT
public:
  BookingsListControls(std::function<void(const QString &)> onSearch,
                       std::function<void(const std::optional<QString> &)> onStatus,
                       QWidget *parent = nullptr);

  void setStatus(const std::optional<QString> &status);
  void setHorizontalPadding(int padding);
  QLineEdit *searchField() const { return search_; }
  // "Todas", "Confirmadas" and "Canceladas", in that order.
  const QList<BookingsStatusChip *> &chips() const { return chips_; }

private:
  QVBoxLayout *column_;
  QLineEdit *search_;
  QList<BookingsStatusChip *> chips_;
};
