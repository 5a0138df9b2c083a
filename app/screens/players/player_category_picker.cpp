/*
 * Asks the club for a category level in a bottom sheet and gives the answer back through a
 * coroutine. The sheet's content is built by a callback that lays out the explanation, one chip
 * per level and two buttons. The chips share a button group whose ids are the levels, so saving
 * finishes the sheet with the checked id. The coroutine waits for that answer and turns anything
 * but an integer into no level.
 */
#include "screens/players/player_category_picker.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "widgets/bottom_sheet.h"
#include "widgets/chip.h"
#include "widgets/flow_layout.h"
#include "widgets/material_button.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <functional>

namespace {

// The largest number is the lowest category, so this is the end of the loop over the chips.
constexpr int lowestLevel = 10;
constexpr int openingLevel = 5;

} // namespace

QCoro::Task<std::optional<int>> pickClubCategory(QWidget *anchor, std::optional<int> current) {
  // A current level of 3 opens on 3, and none opens on 5. A current level has to be within 1 to 10
  // for a chip to match it.
  const int opening = current.value_or(openingLevel);
  const std::function<void(BottomSheet &)> build = [opening](BottomSheet &sheet) {
    sheet.setObjectName(QStringLiteral("categoryPickerBottomSheet"));
    sheet.setTitle(QStringLiteral("Opinión del club sobre la categoría"));
    QVBoxLayout *content = sheet.contentLayout();
    auto *explanation = new QLabel(
        QStringLiteral("Tu opinión queda registrada pero no cambia la categoría oficial del "
                       "jugador. Va de 1 (más alta) a 10 (principiante)."));
    explanation->setObjectName(QStringLiteral("categoryPickerExplanationLabel"));
    explanation->setWordWrap(true);
    setTextStyle(explanation, theme::TextStyle::bodySmall);
    setMuted(explanation);
    content->addWidget(explanation);

    auto *chips = new QWidget();
    chips->setObjectName(QStringLiteral("categoryChips"));
    auto *flow = new FlowLayout(chips, theme::spacing::sm, theme::spacing::sm);
    // Exclusive: a tap on the chosen chip keeps it chosen, so there is always a level.
    auto *group = new QButtonGroup(chips);
    group->setExclusive(true);
    for (int level = 1; level <= lowestLevel; ++level) {
      auto *chip = new Chip(QString::number(level));
      chip->setObjectName(QStringLiteral("categoryChip"));
      chip->setChecked(level == opening);
      // The id is the level itself, so chip "4" answers 4 with no lookup.
      group->addButton(chip, level);
      flow->addWidget(chip);
    }
    content->addWidget(chips);

    // Its buttons live in the sheet and call only while it is there.
    BottomSheet *owner = &sheet;
    auto *buttons = new QHBoxLayout();
    buttons->setSpacing(theme::spacing::md);
    MaterialButton *cancel =
        outlinedButton(QStringLiteral("Cancelar"), QStringLiteral("cancelButton"));
    MaterialButton *save = filledButton(QStringLiteral("Guardar"), QStringLiteral("saveButton"));
    QObject::connect(cancel, &QPushButton::clicked, &sheet, [owner] { owner->dismiss(); });
    // The sheet is the context of the connection, so neither captured pointer is used after the
    // sheet is gone.
    QObject::connect(save, &QPushButton::clicked, &sheet,
                     [owner, group] { owner->finish(group->checkedId()); });
    buttons->addWidget(cancel, 1);
    buttons->addWidget(save, 1);
    content->addLayout(buttons);
  };
  // build and shown are locals of the coroutine, so they stay alive in its frame while the sheet
  // is open.
  QCoro::Task<QVariant> shown = showBottomSheet(anchor, build);
  const QVariant answer = co_await std::move(shown);
  // The type has to be checked first: toInt() on an empty QVariant gives 0, which would pass for a
  // chosen level though the chips start at 1.
  if (answer.typeId() != QMetaType::Int) {
    co_return std::nullopt;
  }
  co_return answer.toInt();
}
