#pragma once

#include <QWidget>

class QToolButton;

// A titled section whose content folds away behind its header.
class CollapsibleSection : public QWidget {
  Q_OBJECT
public:
  CollapsibleSection(const QString &title, QWidget *content, bool expanded = false,
                     QWidget *parent = nullptr);

  bool isExpanded() const;
  void setExpanded(bool expanded);
  QToolButton *headerButton() const { return header_; }
  QWidget *content() const { return content_; }

signals:
  void expandedChanged(bool expanded);

private:
  QToolButton *header_;
  QWidget *content_;
};
