#pragma once

#include "data/city_list.h"

#include <QAbstractListModel>
#include <QStringList>

// The entries of a city list that match a search, in list order: with an empty query every
// entry, otherwise those whose normalised name or province contains the query. Views build a row
// only when it scrolls into view, so the whole country can be listed without a limit.
class CityListModel : public QAbstractListModel {
  Q_OBJECT

public:
  enum Role { ProvinceRole = Qt::UserRole + 1 };

  explicit CityListModel(QObject *parent = nullptr);

  void setList(CityList list);
  // Takes a query already normalised for search; answers whether the results changed, which
  // they do only when the query differs from the current one.
  bool setQuery(const QString &normalizedQuery);
  const QString &query() const { return query_; }

  // The entry shown at a row of the results.
  const CityEntry &entryAt(int row) const;

  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
  QHash<int, QByteArray> roleNames() const override;

private:
  void refilter();

  CityList list_;
  // The normalised name and province of each entry, in list order, kept with the list so that
  // a keystroke compares texts without normalising the country again.
  QStringList searchNames_;
  QStringList searchProvinces_;
  QString query_;
  QList<int> matches_;
};
