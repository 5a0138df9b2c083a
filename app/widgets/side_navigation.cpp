/*
 * Draws a fixed-width navigation column and its entries. SideNavigation builds a header and an
 * entry list, keeps the entries in a map by key with a separate list for their order, and turns an
 * entry's click into entryActivated with its key. A click does not change the highlight: the
 * column's owner decides that through setHighlighted. Entries paint themselves from their
 * highlight, hover and focus state.
 */
#include "widgets/side_navigation.h"

#include "core/theme/material_icons.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "widgets/brand_mark.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

QFrame *divider(QWidget *parent) {
  auto *line = new QFrame(parent);
  line->setObjectName(QStringLiteral("sideNavigationDivider"));
  line->setProperty("divider", QStringLiteral("horizontal"));
  return line;
}

} // namespace

SideNavigationEntry::SideNavigationEntry(const QString &iconName, const QString &label,
                                         QWidget *parent)
    : QAbstractButton(parent), iconName_(iconName) {
  setText(label);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SideNavigationEntry::setHighlighted(bool highlighted) {
  if (highlighted != highlighted_) {
    highlighted_ = highlighted;
    update();
  }
}

void SideNavigationEntry::enterEvent(QEnterEvent *event) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void SideNavigationEntry::leaveEvent(QEvent *event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void SideNavigationEntry::paintEvent(QPaintEvent *) {
  using namespace theme;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  // Highlight wins over hover, so pointing at the current entry does not make its tint paler.
  QColor fill = Qt::transparent;
  if (highlighted_) {
    fill = withAlpha(colors::primary, 0.10);
  } else if (hovered_) {
    fill = withAlpha(colors::primary, 0.05);
  }
  p.setBrush(fill);
  p.setPen(hasFocus() ? QPen(color(colors::primary), 1.5) : Qt::NoPen);
  p.drawRoundedRect(box, radii::listTile, radii::listTile);
  const QColor ink = highlighted_ ? color(colors::primary) : color(colors::onSurface);
  p.setPen(ink);
  p.setFont(materialIconFont(22));
  p.drawText(QRect(14, 0, 22, height()), Qt::AlignCenter, materialIconText(iconName_));
  QFont f = font();
  f.setPixelSize(14);
  f.setWeight(highlighted_ ? QFont::Bold : QFont::Medium);
  p.setFont(f);
  // The label starts at 50, after the icon's 14 to 36, and keeps 10 free on the right: an entry
  // 232 wide leaves 172 for text, and longer labels end in an ellipsis.
  p.drawText(QRect(50, 0, width() - 60, height()), Qt::AlignVCenter | Qt::AlignLeft,
             QFontMetrics(f).elidedText(text(), Qt::ElideRight, width() - 60));
}

SideNavigation::SideNavigation(const QString &title, QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("sideNavigation"));
  setAccessibleName(QStringLiteral("Navegación"));
  // A QWidget subclass needs this to paint a background set in a style sheet.
  setAttribute(Qt::WA_StyledBackground);
  setFixedWidth(theme::sizes::sideNavigationWidth);
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 12);
  column->setSpacing(0);

  auto *header = new QWidget(this);
  auto *headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(16, 16, 16, 16);
  headerRow->setSpacing(10);
  headerRow->addWidget(new BrandMark(30, false, header));
  title_ = new QLabel(header);
  title_->setObjectName(QStringLiteral("sideNavigationTitleLabel"));
  setStyleRole(title_, theme::StyleRole::sideNavigationTitle);
  title_->setTextFormat(Qt::PlainText);
  title_->setMinimumWidth(0);
  // Ignoring the text's width keeps a long title from asking for more room than the column has.
  title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  headerRow->addWidget(title_, 1);
  column->addWidget(header);
  column->addWidget(divider(this));

  auto *entries = new QWidget(this);
  entriesLayout_ = new QVBoxLayout(entries);
  entriesLayout_->setContentsMargins(8, 8, 8, 0);
  entriesLayout_->setSpacing(2);
  column->addWidget(entries, 1);
  setTitle(title);
}

void SideNavigation::setTitle(const QString &title) {
  // Keeps the whole title, since the label may hold a shortened one; resizeEvent reads it back to
  // shorten it afresh.
  title_->setProperty("fullText", title);
  title_->setToolTip(title);
  title_->setAccessibleName(title);
  // The header row's width less its margins, the brand tile and the spacing.
  const int available = width() - 16 * 2 - 30 - 10;
  // At a width of 248 this leaves 176. The floor of 40 covers a width too small to give a useful
  // figure.
  title_->setText(title_->fontMetrics().elidedText(title, Qt::ElideRight, qMax(40, available)));
}

void SideNavigation::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  setTitle(title_->property("fullText").toString());
}

SideNavigationEntry *SideNavigation::addEntry(const QString &key, const QString &iconName,
                                              const QString &label) {
  auto *entry = new SideNavigationEntry(iconName, label, this);
  entry->setObjectName(key + QStringLiteral("NavButton"));
  entriesLayout_->addWidget(entry);
  // Keys need to be unique: a second insert under one key replaces the pointer here, and
  // setHighlighted would no longer reach the first entry.
  entries_.insert(key, entry);
  // The map sorts by key, so the order of adding is kept here for keys().
  order_ << key;
  connect(entry, &QAbstractButton::clicked, this, [this, key] { emit entryActivated(key); });
  return entry;
}

void SideNavigation::addDivider() {
  entriesLayout_->addSpacing(4);
  entriesLayout_->addWidget(divider(this));
  entriesLayout_->addSpacing(4);
}

void SideNavigation::addStretch() {
  entriesLayout_->addStretch(1);
}

QStringList SideNavigation::keys() const {
  return order_;
}

void SideNavigation::setHighlighted(const QStringList &keys) {
  // Visits each entry, so those not listed lose their highlight, and keys without an entry have no
  // effect.
  for (auto it = entries_.cbegin(); it != entries_.cend(); ++it) {
    it.value()->setHighlighted(keys.contains(it.key()));
  }
}
