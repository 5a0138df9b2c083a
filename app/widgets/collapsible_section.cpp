/*
 * Builds a clickable header over a body strip and folds the strip by animating its maximum height.
 * The header's checked state is the one record of whether the section is open: a click and
 * setExpanded both change it, its toggled signal runs unfold, and expandedChanged follows. unfold
 * starts two animations of equal length, one writing turn_ for the chevron and one driving the
 * height of clip_. When the height animation ends, the strip is either freed of its limit or
 * hidden.
 */
#include "widgets/collapsible_section.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "widgets/elided_label.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// How long the chevron turns and the body grows or shrinks.
constexpr int foldMs = 150;
constexpr int chevronSize = 24;
constexpr double hoverTint = 0.04;

// The header row: a checkable button drawn as a rounded row, its texts as children.
class SectionHeader : public QAbstractButton {
public:
  explicit SectionHeader(QWidget *parent) : QAbstractButton(parent) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    setAttribute(Qt::WA_Hover);
  }

  // The size comes from the layout of the child texts and chevron; until the header has been given
  // that layout, the hint is an invalid QSize.
  QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QSize(); }
  QSize minimumSizeHint() const override { return layout() ? layout()->minimumSize() : QSize(); }

protected:
  void paintEvent(QPaintEvent *) override {
    // At rest nothing is drawn here: the title, subtitle and chevron are child widgets that paint
    // themselves.
    if (!underMouse() && !hasFocus() && !isDown()) {
      return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // A pressed header doubles the tint, from 0.04 to 0.08.
    p.setBrush(theme::withAlpha(theme::colors::onSurface, hoverTint * (isDown() ? 2 : 1)));
    p.drawRoundedRect(QRectF(rect()), theme::radii::listTile, theme::radii::listTile);
  }
};

// The expand chevron, turned by the section's fold.
class Chevron : public QWidget {
public:
  Chevron(const double *turn, QWidget *parent) : QWidget(parent), turn_(turn) {
    setFixedSize(chevronSize, chevronSize);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Rotation turns about the origin, so the origin moves to the centre and back again. A turn of
    // 0.5 gives 180 degrees, which makes the arrow point up.
    p.translate(rect().center());
    p.rotate(*turn_ * 360.0);
    p.translate(-rect().center());
    p.setFont(materialIconFont(chevronSize));
    p.setPen(theme::color(theme::colors::secondaryText));
    p.drawText(rect(), Qt::AlignCenter, materialIconText(QStringLiteral("expand_more")));
  }

private:
  const double *turn_;
};

} // namespace

CollapsibleSection::CollapsibleSection(const QString &title, QWidget *content, bool expanded,
                                       QWidget *parent)
    : QWidget(parent), content_(content) {
  setObjectName(QStringLiteral("collapsibleSection"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::sm);

  header_ = new SectionHeader(this);
  header_->setObjectName(QStringLiteral("collapsibleSectionHeaderButton"));
  header_->setText(title);
  header_->setAccessibleName(title);
  auto *row = new QHBoxLayout(header_);
  row->setContentsMargins(theme::spacing::sm, theme::spacing::sm, theme::spacing::sm,
                          theme::spacing::sm);
  row->setSpacing(theme::spacing::sm);
  auto *texts = new QVBoxLayout();
  texts->setSpacing(theme::spacing::xxs);
  titleRow_ = new QHBoxLayout();
  titleRow_->setSpacing(theme::spacing::xs);
  title_ = new QLabel(title, header_);
  title_->setObjectName(QStringLiteral("collapsibleSectionTitleLabel"));
  title_->setTextFormat(Qt::PlainText);
  setTextStyle(title_, theme::TextStyle::titleSmall);
  titleRow_->addWidget(title_);
  titleRow_->addStretch(1);
  texts->addLayout(titleRow_);
  subtitle_ = new ElidedLabel(header_);
  subtitle_->setObjectName(QStringLiteral("collapsibleSectionSubtitleLabel"));
  subtitle_->setTextFormat(Qt::PlainText);
  subtitle_->setMaxLines(2);
  setTextStyle(subtitle_, theme::TextStyle::bodySmall);
  setMuted(subtitle_);
  subtitle_->hide();
  texts->addWidget(subtitle_);
  row->addLayout(texts, 1);
  // The chevron reads turn_ through this pointer, so code that writes turn_ must also call
  // update() on the chevron to show the change.
  chevron_ = new Chevron(&turn_, header_);
  row->addWidget(chevron_, 0, Qt::AlignVCenter);
  column->addWidget(header_);

  // The body sits in a strip whose height folds, so it is cut rather than squeezed.
  clip_ = new QWidget(this);
  clip_->setObjectName(QStringLiteral("collapsibleSectionBody"));
  auto *body = new QVBoxLayout(clip_);
  body->setContentsMargins(0, 0, 0, 0);
  if (content_) {
    body->addWidget(content_);
  }
  column->addWidget(clip_);

  turning_.setDuration(foldMs);
  turning_.setEasingCurve(QEasingCurve::InOutCubic);
  connect(&turning_, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
    turn_ = value.toDouble();
    chevron_->update();
  });
  folding_.setDuration(foldMs);
  folding_.setEasingCurve(QEasingCurve::InOutCubic);
  connect(&folding_, &QVariantAnimation::valueChanged, this,
          [this](const QVariant &value) { clip_->setMaximumHeight(value.toInt()); });
  connect(&folding_, &QVariantAnimation::finished, this, [this] {
    // This runs when a fold reaches its end, not when unfold stops it midway. An open body loses
    // its height limit so that it can grow with its content later; a closed one is hidden, so it
    // takes no spacing in the column either.
    if (isExpanded()) {
      clip_->setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
      clip_->hide();
    }
  });

  // The state is set before toggled is connected, so building an expanded section neither animates
  // nor emits expandedChanged.
  header_->setChecked(expanded);
  unfold(expanded, false);
  connect(header_, &QAbstractButton::toggled, this, [this](bool on) {
    unfold(on, true);
    emit expandedChanged(on);
  });
}

bool CollapsibleSection::isExpanded() const {
  return header_->isChecked();
}

void CollapsibleSection::setExpanded(bool expanded) {
  // Going through the button makes a real change animate and emit expandedChanged as a click does,
  // while setting the current state again does nothing.
  header_->setChecked(expanded);
}

void CollapsibleSection::setSubtitle(const QString &subtitle) {
  subtitle_->setFullText(subtitle);
  subtitle_->setVisible(!subtitle.isEmpty());
  header_->setAccessibleDescription(subtitle);
}

QString CollapsibleSection::subtitle() const {
  return subtitle_->fullText();
}

void CollapsibleSection::setTrailing(QWidget *trailing) {
  trailing->setParent(header_);
  // Index 1 lies between the title at 0 and the stretch, so the stretch keeps both together at the
  // start of the row.
  titleRow_->insertWidget(1, trailing, 0, Qt::AlignVCenter);
}

// Both animations are stopped first, so an earlier fold cannot go on writing values. Without
// animation the end state is set directly, including the hiding or freeing that the finished
// handler does otherwise.
void CollapsibleSection::unfold(bool expanded, bool animate) {
  turning_.stop();
  folding_.stop();
  const double turn = expanded ? 0.5 : 0.0;
  if (!animate) {
    turn_ = turn;
    chevron_->update();
    clip_->setVisible(expanded);
    clip_->setMaximumHeight(expanded ? QWIDGETSIZE_MAX : 0);
    return;
  }
  turning_.setStartValue(turn_);
  turning_.setEndValue(turn);
  turning_.start();
  // The hint comes from the strip's layout, not from its current height limit, so it is the full
  // height even midway. A reversed fold starts at the height reached: a body of 200 stopped at 120
  // grows from 120 to 200 without a jump.
  const int full = clip_->sizeHint().height();
  const int from = clip_->isVisible() ? clip_->height() : 0;
  // The limit goes in before show(), so a hidden body does not appear at full height first.
  clip_->setMaximumHeight(from);
  clip_->show();
  folding_.setStartValue(from);
  folding_.setEndValue(expanded ? full : 0);
  folding_.start();
}
