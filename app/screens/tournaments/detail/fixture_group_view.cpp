/*
 * Fills a foldable group with slot rows keyed by slot id. setSlots passes the items to the keyed
 * list, which holds one function to make a row and one to refresh it.
 */
#include "screens/tournaments/detail/fixture_group_view.h"

#include "screens/tournaments/detail/agenda_slot_row.h"

#include <QVBoxLayout>

FixtureGroupView::FixtureGroupView(const QString &title, bool initiallyExpanded, QWidget *parent)
    : CollapsibleGroup(title, initiallyExpanded, parent),
      rows_(
          rowsLayout(), [](const FixtureSlotItem &item) { return item.slot.id; },
          [this](const FixtureSlotItem &item) {
            auto *row = new AgendaSlotRow(content());
            // Passes the same three values as the refresh function below; keep both in step.
            row->update(item.slot, item.courtName, item.bracketSlot);
            return row;
          },
          [](AgendaSlotRow *row, const FixtureSlotItem &item) {
            row->update(item.slot, item.courtName, item.bracketSlot);
          }) {
}

void FixtureGroupView::setSlots(const QList<FixtureSlotItem> &items) {
  rows_.setItems(items);
}

QList<AgendaSlotRow *> FixtureGroupView::rows() const {
  return rows_.ordered();
}
