/*
 * Lists the weekly slots as rows keyed by slot id, each with a menu to switch the slot on or off
 * or to delete it. The base tab supplies the frame, the empty face and the floating button; this
 * one supplies how a row is built and refreshed. An update stores the types and courts first and
 * then renders the slots, since the rows' subtitles are made from both. Menu choices only call the
 * given callbacks; the list changes when the next update brings new slots.
 */
#include "screens/classes/class_templates_tab.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "screens/classes/class_list_row.h"
#include "screens/classes/class_list_texts.h"
#include "screens/classes/classes_list_tab.h"
#include "screens/common/schedule_days.h"

#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Green while the slot gives sessions, grey while it is switched off.
QColor badgeColorOf(const ClassSlotTemplateOut &slot) {
  return theme::color(slot.active ? theme::colors::primary : theme::colors::hint);
}

// A free function, because the base class needs the finished spec before any member of the tab
// exists.
ClassesListTabSpec templatesSpec(std::function<void()> onNew, std::function<void()> onRetry) {
  ClassesListTabSpec spec;
  spec.faces.empty = {QStringLiteral("schedule"), QStringLiteral("Sin horarios de clase"),
                      QStringLiteral("Definí en qué día y hora se da cada clase, con su profesor "
                                     "y modalidad."),
                      QStringLiteral("noClassTemplatesCard")};
  spec.fabLabel = QStringLiteral("Nuevo horario");
  spec.fabName = QStringLiteral("newClassTemplateFab");
  spec.onFab = std::move(onNew);
  spec.onRetry = std::move(onRetry);
  return spec;
}

} // namespace

ClassTemplatesTab::ClassTemplatesTab(OnSlot onToggle, OnSlot onDelete, std::function<void()> onNew,
                                     std::function<void()> onRetry, QWidget *parent)
    : ClassesListTab(templatesSpec(std::move(onNew), std::move(onRetry)), parent) {
  setObjectName(QStringLiteral("classTemplatesTab"));

  // Used both for a new row and for one whose slot has changed, so the two cannot drift apart. It
  // reads types_ and courts_ when it runs, not when it is made.
  const auto show = [this](ClassListRow *row, const ClassSlotTemplateOut &slot) {
    row->setTexts(scheduleDayName(slot.dayOfWeek) + QLatin1Char(' ') + slot.startTime,
                  templateSubtitle(slot, types_, courts_));
    row->setBadge(shortDayName(slot.dayOfWeek), QString(), badgeColorOf(slot));
    // The action is found by name below the row: it belongs to the menu, the menu to the button
    // and the button to the row. Renaming it in only one place would leave the entry without a
    // text.
    if (auto *toggle = row->findChild<QAction *>(QStringLiteral("toggleTemplateAction"))) {
      toggle->setText(slot.active ? QStringLiteral("Desactivar") : QStringLiteral("Activar"));
      // The menu acts on the slot as it is shown now.
      toggle->setData(slot.active);
    }
  };
  // A slot that keeps its id keeps its row, and with it a menu that may be open.
  list_ = std::make_unique<KeyedList<ClassSlotTemplateOut, ClassListRow>>(
      rows(), [](const ClassSlotTemplateOut &slot) { return slot.id; },
      [this, show, onToggle = std::move(onToggle),
       onDelete = std::move(onDelete)](const ClassSlotTemplateOut &slot) {
        auto *row = new ClassListRow({}, this);
        row->setObjectName(QStringLiteral("classTemplateRow"));
        auto *button = new QToolButton(row);
        button->setObjectName(QStringLiteral("templateMenuButton"));
        button->setToolTip(QStringLiteral("Opciones del horario"));
        button->setAccessibleName(button->toolTip());
        setKind(button, theme::ButtonKind::icon);
        button->setIcon(materialIcon(QStringLiteral("more_vert")));
        button->setFixedSize(theme::sizes::iconButton, theme::sizes::iconButton);
        auto *menu = new QMenu(button);
        menu->setObjectName(QStringLiteral("templateMenu"));
        // Created without a text; show fills in the text and the state before the row is handed
        // over.
        QAction *toggle = menu->addAction(QString());
        toggle->setObjectName(QStringLiteral("toggleTemplateAction"));
        QAction *remove = menu->addAction(QStringLiteral("Eliminar"));
        remove->setObjectName(QStringLiteral("deleteTemplateAction"));
        // The slot as the row shows it when the entry is chosen: its "active" follows the list.
        connect(toggle, &QAction::triggered, row, [onToggle, toggle, slot] {
          // The callback receives the state the row shows, not the one wanted: for an active slot
          // the entry reads "Desactivar" and "active" arrives as true.
          ClassSlotTemplateOut chosen = slot;
          chosen.active = toggle->data().toBool();
          onToggle(chosen);
        });
        connect(remove, &QAction::triggered, row, [onDelete, slot] { onDelete(slot); });
        connect(button, &QToolButton::clicked, menu, [button, menu] {
          // The popup's position is its top left corner, so the menu's width is taken off to line
          // up the right edges: with the button's right edge at 400 and a menu 150 wide, it opens
          // at 250.
          menu->popup(button->mapToGlobal(button->rect().bottomRight()) -
                      QPoint(menu->sizeHint().width(), 0));
        });
        row->setTrailing(button);
        // Needed before the return, or the new row would have neither texts nor a badge.
        show(row, slot);
        return row;
      },
      show);
}

void ClassTemplatesTab::update(const AsyncValue<QList<ClassSlotTemplateOut>> &templates,
                               const QList<ClassTypeOut> &types, const QList<CourtOut> &courts) {
  // Both lists are set before the render below, which may build or refresh rows that read them.
  types_ = types;
  courts_ = courts;
  content()->render(
      templates, [this](const QList<ClassSlotTemplateOut> &list) { list_->setItems(list); },
      [](const QList<ClassSlotTemplateOut> &list) { return list.isEmpty(); });
}

// The rows in list order, as they stand after the last list was applied.
QList<ClassListRow *> ClassTemplatesTab::shownRows() const {
  return list_->ordered();
}
