#pragma once

#include <QVariantAnimation>
#include <QWidget>

class ElidedLabel;
class QAbstractButton;
class QHBoxLayout;
class QLabel;

// A section whose body folds away behind a one-line header: the title, an optional widget
// right after it (a help hint), an optional muted subtitle under it (two lines at most) and a
// chevron that turns up while the body shows. A click anywhere on the header folds or unfolds
// the body; the section remembers which for its whole life.
class CollapsibleSection : public QWidget {
  Q_OBJECT
public:
  CollapsibleSection(const QString &title, QWidget *content, bool expanded = false,
                     QWidget *parent = nullptr);

  bool isExpanded() const;
  void setExpanded(bool expanded);
  // An empty subtitle shows no line.
  void setSubtitle(const QString &subtitle);
  QString subtitle() const;
  // Shown right after the title; the section takes it.
  void setTrailing(QWidget *trailing);
  QAbstractButton *headerButton() const { return header_; }
  QLabel *titleLabel() const { return title_; }
  ElidedLabel *subtitleLabel() const { return subtitle_; }
  QWidget *content() const { return content_; }
  // The chevron's turn while it moves: 0 pointing down (folded), 0.5 pointing up (unfolded).
  double chevronTurn() const { return turn_; }

signals:
  void expandedChanged(bool expanded);

private:
  void unfold(bool expanded, bool animate);

  QAbstractButton *header_;
  QHBoxLayout *titleRow_;
  QLabel *title_;
  ElidedLabel *subtitle_;
  QWidget *chevron_;
  QWidget *clip_;
  QWidget *content_;
  QVariantAnimation turning_;
  QVariantAnimation folding_;
  double turn_ = 0;
};
