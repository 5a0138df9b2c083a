#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

// One row of a kit list: its key, which keeps the row (and the selection and focus on it) in
// place while the list around it changes, whether it is an item or a section header, and the
// value its delegate paints.
struct KitListRow {
  enum class Kind { item, header };

  QString key;
  Kind kind = Kind::item;
  QVariant value;

  friend bool operator==(const KitListRow &, const KitListRow &) = default;
};

// The value of a section header: a title and a muted detail after it.
struct KitListHeader {
  QString title;
  QString detail;

  friend bool operator==(const KitListHeader &, const KitListHeader &) = default;
};
Q_DECLARE_METATYPE(KitListHeader)

// The rows of a long list. A new set of rows is applied as the removals, moves, insertions and
// changes that turn the shown rows into it, matched by key (one row a key), so views keep their
// selection, focus and scroll position across a reload.
class KitListModel : public QAbstractListModel {
  Q_OBJECT
public:
  enum Role { keyRole = Qt::UserRole + 1, kindRole, valueRole };
  // What a row says to assistive technology, for Qt::AccessibleTextRole (also the row's
  // display text) and Qt::AccessibleDescriptionRole. Asked when read, so that a list of
  // thousands of rows keeps no texts that nobody reads.
  using Describer = std::function<QString(const KitListRow &row, int role)>;

  using QAbstractListModel::QAbstractListModel;

  // Without one, a header says its title and detail and an item nothing.
  void setDescriber(Describer describer) { describer_ = std::move(describer); }

  void setRows(QList<KitListRow> rows);
  const QList<KitListRow> &rows() const { return rows_; }
  const KitListRow &rowAt(int row) const { return rows_.at(row); }
  // The row of `key`, or -1.
  int rowOf(const QString &key) const;
  // The value of the row of `key` when it holds a T, else null; good until the rows change.
  template <class T> const T *valueOf(const QString &key) const {
    const int row = rowOf(key);
    return row < 0 ? nullptr : valueAs<T>(rows_.at(row).value);
  }
  // A row's value when it holds a T, else null.
  template <class T> static const T *valueAs(const QVariant &value) {
    return value.metaType() == QMetaType::fromType<T>() ? static_cast<const T *>(value.constData())
                                                        : nullptr;
  }
  QModelIndex indexOf(const QString &key) const;

  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;
  QHash<int, QByteArray> roleNames() const override;

private:
  void removeMissing(const QHash<QString, qsizetype> &target);
  void reorderKept(const QHash<QString, qsizetype> &target);
  void insertAndUpdate(QList<KitListRow> &rows);
  QString describe(const KitListRow &row, int role) const;

  QList<KitListRow> rows_;
  Describer describer_;
};
