/*
 * Shows a window of consecutive entries from a list of days, with an arrow on each side. The
 * navigator does not move the window itself: an arrow calls the action its owner supplied, and the
 * owner calls setDays again with the new offset. The constructor leaves the space between the
 * arrows empty, and setDays fills it with as many captions as there are days to show.
 */
#include "screens/tournaments/agenda/agenda_day_navigator.h"

#include "core/format/date_format.h"
#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace {

// With only an icon on the button, `name` serves as both the tooltip and the accessible name.
QToolButton *chevron(const QString &iconName, const QString &name, const QString &objectName,
                     QWidget *parent) {
  auto *button = new QToolButton(parent);
  button->setObjectName(objectName);
  setKind(button, theme::ButtonKind::icon);
  button->setIcon(materialIcon(iconName));
  button->setIconSize(QSize(theme::sizes::icon, theme::sizes::icon));
  button->setFixedSize(theme::sizes::iconButton, theme::sizes::iconButton);
  button->setToolTip(name);
  button->setAccessibleName(name);
  return button;
}

} // namespace

AgendaDayNavigator::AgendaDayNavigator(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("agendaDayNavigator"));
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(theme::spacing::sm, theme::spacing::xs, theme::spacing::sm,
                          theme::spacing::xs);
  previous_ = chevron(QStringLiteral("chevron_left"), QStringLiteral("Día anterior"),
                      QStringLiteral("previousDayButton"), this);
  next_ = chevron(QStringLiteral("chevron_right"), QStringLiteral("Día siguiente"),
                  QStringLiteral("nextDayButton"), this);
  captionsRow_ = new QHBoxLayout();
  captionsRow_->setSpacing(0);
  row->addWidget(previous_);
  row->addLayout(captionsRow_, 1);
  row->addWidget(next_);
  // The handler reads the member at click time, so setDays can replace the action without
  // reconnecting. Before the first setDays there is none and a click does nothing.
  connect(previous_, &QToolButton::clicked, this, [this] {
    if (onPrev_) {
      onPrev_();
    }
  });
  connect(next_, &QToolButton::clicked, this, [this] {
    if (onNext_) {
      onNext_();
    }
  });
}

void AgendaDayNavigator::setDays(const QList<QDate> &days, int offset, int visibleCount,
                                 std::function<void()> onPrev, std::function<void()> onNext) {
  // Both actions are replaced on each call; passing an empty one is how the owner marks the end on
  // that side.
  onPrev_ = std::move(onPrev);
  onNext_ = std::move(onNext);
  previous_->setEnabled(bool(onPrev_));
  next_->setEnabled(bool(onNext_));
  // mid() stops at the end of the list: five days from offset 3 with three visible give two
  // captions.
  const QList<QDate> shown = days.mid(offset, visibleCount);
  // Existing labels are reused, and only the difference is deleted or created. Deleting a label
  // also takes it out of the layout.
  while (captions_.size() > shown.size()) {
    delete captions_.takeLast();
  }
  while (captions_.size() < shown.size()) {
    auto *caption = new QLabel(this);
    caption->setObjectName(QStringLiteral("agendaDayCaption"));
    caption->setAlignment(Qt::AlignCenter);
    setTextStyle(caption, theme::TextStyle::titleSmall);
    // Equal stretch factors share the width evenly among the captions.
    captionsRow_->addWidget(caption, 1);
    captions_ << caption;
  }
  for (qsizetype i = 0; i < shown.size(); ++i) {
    captions_[i]->setText(capitalizeFirst(formatDate(shown.at(i), QStringLiteral("EEE dd/MM"))));
  }
}

QStringList AgendaDayNavigator::captions() const {
  QStringList texts;
  for (const QLabel *caption : captions_) {
    texts << caption->text();
  }
  return texts;
}
