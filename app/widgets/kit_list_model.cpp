/*
 * Turns the shown rows into a new set in three passes over rows_, telling the views of each step.
 * Rows whose key is gone are removed, the kept ones are sorted into their new order, and then new
 * rows are inserted and changed ones updated. Each pass relies on the one before it, so their
 * order is fixed. Reads go through data, which asks the describer for texts only at that moment.
 */
#include "widgets/kit_list_model.h"

#include <QSet>

#include <algorithm>

// Keys must be distinct, since rows are matched by key alone. Going from A B C D to C A E removes
// D, then B, sorts A C into C A, and inserts E at row 2.
void KitListModel::setRows(QList<KitListRow> rows) {
  QHash<QString, qsizetype> target;
  target.reserve(rows.size());
  for (qsizetype i = 0; i < rows.size(); ++i) {
    target.insert(rows.at(i).key, i);
  }
  removeMissing(target);
  reorderKept(target);
  insertAndUpdate(rows);
}

int KitListModel::rowOf(const QString &key) const {
  for (qsizetype i = 0; i < rows_.size(); ++i) {
    if (rows_.at(i).key == key) {
      return int(i);
    }
  }
  return -1;
}

QModelIndex KitListModel::indexOf(const QString &key) const {
  const int row = rowOf(key);
  return row < 0 ? QModelIndex() : index(row);
}

void KitListModel::removeMissing(const QHash<QString, qsizetype> &target) {
  // From the end, so that the rows still to look at keep their positions.
  qsizetype last = rows_.size() - 1;
  while (last >= 0) {
    if (target.contains(rows_.at(last).key)) {
      --last;
      continue;
    }
    // Neighbouring missing rows leave as one range: in A x y B with x and y gone, `last` stops at
    // 2, `first` walks back to 1, and rows 1 to 2 go in a single removal.
    qsizetype first = last;
    while (first > 0 && !target.contains(rows_.at(first - 1).key)) {
      --first;
    }
    beginRemoveRows(QModelIndex(), int(first), int(last));
    rows_.remove(first, last - first + 1);
    endRemoveRows();
    last = first - 1;
  }
}

void KitListModel::reorderKept(const QHash<QString, qsizetype> &target) {
  const auto before = [&target](const KitListRow &a, const KitListRow &b) {
    return target.value(a.key) < target.value(b.key);
  };
  // When the kept rows are already in order, the views are spared a layout change.
  if (std::is_sorted(rows_.cbegin(), rows_.cend(), before)) {
    return;
  }
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  // Read only after the signal above, since a view may create persistent indexes in answer to it.
  // The keys are noted before the sort, while the row numbers still fit, and lead each index to
  // its row's new place.
  const QModelIndexList moved = persistentIndexList();
  QStringList movedKeys;
  movedKeys.reserve(moved.size());
  for (const QModelIndex &index : moved) {
    movedKeys << rows_.at(index.row()).key;
  }
  std::sort(rows_.begin(), rows_.end(), before);
  QHash<QString, int> placed;
  placed.reserve(rows_.size());
  for (qsizetype i = 0; i < rows_.size(); ++i) {
    placed.insert(rows_.at(i).key, int(i));
  }
  QModelIndexList now;
  now.reserve(moved.size());
  for (const QString &key : movedKeys) {
    now << index(placed.value(key));
  }
  changePersistentIndexList(moved, now);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void KitListModel::insertAndUpdate(QList<KitListRow> &rows) {
  // The kept rows are now the new rows without the new keys, in their order.
  QSet<QString> kept;
  kept.reserve(rows_.size());
  for (const KitListRow &row : std::as_const(rows_)) {
    kept.insert(row.key);
  }
  // Before each round, the first i rows of rows_ already match the new ones, so a kept key at i
  // sits at the same position in both lists. That is what lets the rows be compared by position.
  qsizetype i = 0;
  while (i < rows.size()) {
    if (kept.contains(rows.at(i).key)) {
      if (rows_.at(i) == rows.at(i)) {
        ++i;
        continue;
      }
      // A run of changed rows is reported as one change; an equal row or a new key ends it.
      qsizetype end = i;
      while (end < rows.size() && kept.contains(rows.at(end).key) &&
             !(rows_.at(end) == rows.at(end))) {
        rows_[end] = std::move(rows[end]);
        ++end;
      }
      emit dataChanged(index(int(i)), index(int(end - 1)));
      i = end;
      continue;
    }
    qsizetype end = i;
    while (end < rows.size() && !kept.contains(rows.at(end).key)) {
      ++end;
    }
    beginInsertRows(QModelIndex(), int(i), int(end - 1));
    // Blank rows open the gap in one go and are filled before endInsertRows, so views told of the
    // insertion find the real values.
    rows_.insert(i, end - i, KitListRow());
    for (qsizetype at = i; at < end; ++at) {
      rows_[at] = std::move(rows[at]);
    }
    endInsertRows();
    i = end;
  }
}

QString KitListModel::describe(const KitListRow &row, int role) const {
  // A describer replaces the default wholly, for headers too.
  if (describer_) {
    return describer_(row, role);
  }
  if (row.kind == KitListRow::Kind::header && role == Qt::AccessibleTextRole) {
    const auto header = row.value.value<KitListHeader>();
    return header.title + QLatin1Char(' ') + header.detail;
  }
  return {};
}

int KitListModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : int(rows_.size());
}

QVariant KitListModel::data(const QModelIndex &index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
    return {};
  }
  const KitListRow &row = rows_.at(index.row());
  switch (role) {
  case Qt::DisplayRole:
  case Qt::AccessibleTextRole:
    // Display text is asked for under the accessible role, so a describer has just two roles to
    // answer.
    return describe(row, Qt::AccessibleTextRole);
  case Qt::AccessibleDescriptionRole:
    return describe(row, Qt::AccessibleDescriptionRole);
  case keyRole:
    return row.key;
  case kindRole:
    return int(row.kind);
  case valueRole:
    return row.value;
  default:
    return {};
  }
}

Qt::ItemFlags KitListModel::flags(const QModelIndex &index) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
    return Qt::NoItemFlags;
  }
  // A header is read, never chosen.
  return rows_.at(index.row()).kind == KitListRow::Kind::header
             ? Qt::ItemIsEnabled | Qt::ItemNeverHasChildren
             : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

QHash<int, QByteArray> KitListModel::roleNames() const {
  QHash<int, QByteArray> names = QAbstractListModel::roleNames();
  names.insert(keyRole, "key");
  names.insert(kindRole, "kind");
  names.insert(valueRole, "value");
  return names;
}
