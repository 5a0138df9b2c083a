/*
 * Edits one coach line through two drop-downs and a remove button. The parent pushes a line in
 * through update, which keeps a copy of it. A choice changes one field of that copy and hands the
 * whole line to onChange, so the field of the other box travels along unchanged. Inside the boxes
 * an empty string stands for nothing chosen, and it is turned back into nullopt before it reaches
 * the line. Until update is called the copy is a default line, with no key of the parent's.
 */
#include "screens/classes/coach_line_row.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "widgets/value_drop_down.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace {

const QString unchosen = QStringLiteral("Elegí");

// The empty first entry is the way back to no coach. Coaches without a display name are all listed
// as "Profesor", so only the user id tells them apart.
QList<ValueDropDown::Choice> coachChoices(const QList<ClubCoachOut> &coaches) {
  QList<ValueDropDown::Choice> choices{{QVariant(QString()), unchosen}};
  for (const ClubCoachOut &coach : coaches) {
    choices.append({coach.userId, coach.displayName.value_or(QStringLiteral("Profesor"))});
  }
  return choices;
}

QList<ValueDropDown::Choice> courtChoices(const QList<CourtOut> &courts) {
  QList<ValueDropDown::Choice> choices{{QVariant(QString()), unchosen}};
  for (const CourtOut &court : courts) {
    choices.append({court.id, court.name});
  }
  return choices;
}

// Offers `choices` without losing what the line holds.
void offer(ValueDropDown *box, const QList<ValueDropDown::Choice> &choices,
           const std::optional<QString> &chosen) {
  // The choices go in before the value, so the value is set against the new list and not the one
  // it replaces.
  box->setChoices(choices);
  box->setValue(QVariant(chosen.value_or(QString())));
}

// An invalid QVariant and an empty string both give nullopt, so the "Elegí" entry never puts an
// empty id in the line: "c7" stays "c7", "" becomes nothing.
std::optional<QString> chosenIn(const QVariant &value) {
  return value.isValid() && !value.toString().isEmpty() ? std::optional(value.toString())
                                                        : std::nullopt;
}

} // namespace

CoachLineRow::CoachLineRow(std::function<void(const CoachLineDraft &)> onChange,
                           std::function<void(int)> onRemove, QWidget *parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("coachLineRow"));
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(theme::spacing::sm);
  coach_ = new ValueDropDown(QStringLiteral("Profesor"), {{QVariant(QString()), unchosen}}, this);
  coach_->setObjectName(QStringLiteral("coachDropDown"));
  court_ = new ValueDropDown(QStringLiteral("Cancha"), {{QVariant(QString()), unchosen}}, this);
  court_->setObjectName(QStringLiteral("courtDropDown"));
  row->addWidget(coach_, 1);
  row->addWidget(court_, 1);
  remove_ = new QToolButton(this);
  remove_->setObjectName(QStringLiteral("removeLineButton"));
  remove_->setToolTip(QStringLiteral("Quitar profesor"));
  remove_->setAccessibleName(remove_->toolTip());
  setKind(remove_, theme::ButtonKind::icon);
  setStyleRole(remove_, theme::StyleRole::error);
  remove_->setIcon(
      materialIcon(QStringLiteral("remove_circle_outline"), theme::color(theme::colors::error)));
  remove_->setFixedSize(theme::sizes::iconButton, theme::sizes::iconButton);
  row->addWidget(remove_, 0, Qt::AlignBottom);
  connect(coach_, &ValueDropDown::valueChanged, this, [this, onChange](const QVariant &value) {
    line_.coachUserId = chosenIn(value);
    onChange(line_);
  });
  connect(court_, &ValueDropDown::valueChanged, this, [this, onChange](const QVariant &value) {
    line_.courtId = chosenIn(value);
    onChange(line_);
  });
  // The key is read at the click, not when the row is built, so a row updated to another line
  // removes the one it shows now.
  connect(remove_, &QToolButton::clicked, this, [this, onRemove] { onRemove(line_.key); });
}

void CoachLineRow::update(const CoachLineDraft &line, const QList<ClubCoachOut> &coaches,
                          const QList<CourtOut> &courts, bool removable) {
  // Replaced before the boxes are filled: if filling one of them raises valueChanged, the slot
  // then works on the new line and not on the old one.
  line_ = line;
  offer(coach_, coachChoices(coaches), line.coachUserId);
  offer(court_, courtChoices(courts), line.courtId);
  remove_->setEnabled(removable);
}
