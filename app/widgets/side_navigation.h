#pragma once

#include <QAbstractButton>
#include <QMap>
#include <QWidget>

class QLabel;
class QVBoxLayout;

// One entry of the side navigation: icon and label, green on a pale green tint when
// highlighted.
class SideNavigationEntry : public QAbstractButton {
  Q_OBJECT
public:
  SideNavigationEntry(const QString &iconName, const QString &label, QWidget *parent = nullptr);

  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted);
  QString iconName() const { return iconName_; }
  QSize sizeHint() const override { return {232, 44}; }

protected:
  void paintEvent(QPaintEvent *event) override;
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;

private:
  QString iconName_;
  bool highlighted_ = false;
  bool hovered_ = false;
};

// The 248-wide navigation column: a header with the brand tile and a title, then entries,
// dividers and flexible space added in order.
class SideNavigation : public QWidget {
  Q_OBJECT
public:
  explicit SideNavigation(const QString &title, QWidget *parent = nullptr);

  void setTitle(const QString &title);
  QLabel *titleLabel() const { return title_; }
  // `key` names the entry for highlighting and in entryActivated; the object name is
  // key + "NavButton".
  SideNavigationEntry *addEntry(const QString &key, const QString &iconName, const QString &label);
  void addDivider();
  void addStretch();
  SideNavigationEntry *entry(const QString &key) const { return entries_.value(key); }
  QStringList keys() const;
  // Highlights the entries whose keys are given and no other.
  void setHighlighted(const QStringList &keys);

signals:
  void entryActivated(const QString &key);

protected:
  void resizeEvent(QResizeEvent *event) override;

private:
  QLabel *title_;
  QVBoxLayout *entriesLayout_;
  QMap<QString, SideNavigationEntry *> entries_;
  QStringList order_;
};
