/*
 * Presents a shared, unchanging city list as a flat Qt model whose rows are filtered by a query.
 * The entries are never copied or reordered: matches_ holds positions in list_, and a row is
 * looked up through it. setList() and setQuery() both rebuild matches_ through refilter() inside a
 * model reset, so views drop their old indexes.
 */
#include "data/city_list_model.h"

#include "data/city_search.h"

CityListModel::CityListModel(QObject *parent) : QAbstractListModel(parent) {
}

// The current query is kept and applied to the new list; a null list gives an empty model.
void CityListModel::setList(CityList list) {
  beginResetModel();
  list_ = std::move(list);
  searchNames_.clear();
  searchProvinces_.clear();
  if (list_) {
    searchNames_.reserve(list_->size());
    searchProvinces_.reserve(list_->size());
    for (const CityEntry &entry : *list_) {
      searchNames_.append(normalizeForSearch(entry.name));
      searchProvinces_.append(normalizeForSearch(entry.province));
    }
  }
  refilter();
  endResetModel();
}

bool CityListModel::setQuery(const QString &normalizedQuery) {
  if (normalizedQuery == query_) {
    return false;
  }
  beginResetModel();
  query_ = normalizedQuery;
  refilter();
  endResetModel();
  return true;
}

// Needs a list to be set and a row below rowCount(); the reference lives only as long as the list
// does.
const CityEntry &CityListModel::entryAt(int row) const {
  return list_->at(matches_.at(row));
}

int CityListModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : int(matches_.size());
}

QVariant CityListModel::data(const QModelIndex &index, int role) const {
  // Rejects invalid, out-of-range and foreign indexes before entryAt() uses the row unchecked.
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
    return {};
  }
  const CityEntry &entry = entryAt(index.row());
  switch (role) {
  case Qt::DisplayRole:
    return entry.name;
  case ProvinceRole:
    return entry.province;
  case Qt::ToolTipRole:
  case Qt::AccessibleTextRole:
    return QStringLiteral("%1, %2").arg(entry.name, entry.province);
  default:
    return {};
  }
}

QHash<int, QByteArray> CityListModel::roleNames() const {
  QHash<int, QByteArray> names = QAbstractListModel::roleNames();
  names.insert(ProvinceRole, QByteArrayLiteral("province"));
  return names;
}

void CityListModel::refilter() {
  matches_.clear();
  if (!list_) {
    return;
  }
  matches_.reserve(list_->size());
  for (qsizetype i = 0; i < list_->size(); ++i) {
    // If only entries 2 and 5 match, matches_ becomes {2, 5} and row 1 shows entry 5.
    if (query_.isEmpty() || searchNames_.at(i).contains(query_) ||
        searchProvinces_.at(i).contains(query_)) {
      matches_.append(int(i));
    }
  }
}
