/*
 * Shows fiscal documents as rows of the kit's list and offers each one's actions in a menu.
 * setDocuments wraps every document in a keyed row, which the delegate paints and describe puts
 * into words. Activating a row, asking for its menu and calling openMenu all end in openMenuAt,
 * which builds the menu from the row. A chosen item looks the document up again before it calls
 * back.
 */
#include "screens/fiscal/fiscal_document_list.h"

#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "screens/fiscal/fiscal_document_delegate.h"
#include "widgets/kit_list_model.h"

#include <QMenu>

namespace {

// The model knows rows by this prefixed key. rowOf and openMenu take the bare id and add the
// prefix; openMenuAt expects the key with it.
QString keyOf(const QString &documentId) {
  return QStringLiteral("document:") + documentId;
}

// As the card reads: the heading and its state, then the amount, date and CAE.
QString describe(const KitListRow &row, int role) {
  const auto document = row.value.value<FiscalDocumentRow>().document;
  // Every role other than the accessible text gets the detail line.
  return role == Qt::AccessibleTextRole
             ? documentHeading(document) + QStringLiteral(", ") + documentStatus(document).label
             : documentDetail(document);
}

} // namespace

FiscalDocumentList::FiscalDocumentList(OnAction onAction, QWidget *parent)
    : KitListView(parent), onAction_(std::move(onAction)) {
  setObjectName(QStringLiteral("fiscalDocumentList"));
  setAccessibleName(QStringLiteral("Comprobantes"));
  // The list is made the parent because setItemDelegate does not take ownership.
  auto *delegate = new FiscalDocumentDelegate(this);
  delegate->setRowSpacing(theme::spacing::sm);
  setItemDelegate(delegate);
  rows()->setDescriber(describe);
  setContentRoom(0, 0, theme::spacing::md);
  connect(this, &KitListView::itemActivated, this, [this](const QString &key) {
    const QModelIndex index = rows()->indexOf(key);
    // The menu hangs from the row's bottom right corner. visualRect is in viewport coordinates and
    // a popup needs screen ones, hence the mapping.
    openMenuAt(key, viewport()->mapToGlobal(visualRect(index).bottomRight()));
  });
  connect(this, &KitListView::itemMenuRequested, this, &FiscalDocumentList::openMenuAt);
}

QString FiscalDocumentList::actionObjectName(DocumentAction action) {
  // Without a default case, compilers can warn when a new action has no name here; the empty name
  // after the switch is for values outside the enum.
  switch (action) {
  case DocumentAction::pdf:
    return QStringLiteral("pdfMenuItem");
  case DocumentAction::share:
    return QStringLiteral("shareMenuItem");
  case DocumentAction::voidInvoice:
    return QStringLiteral("voidMenuItem");
  case DocumentAction::revertCreditNote:
    return QStringLiteral("revertCreditNoteMenuItem");
  case DocumentAction::loadReceptor:
    return QStringLiteral("loadReceptorMenuItem");
  case DocumentAction::retry:
    return QStringLiteral("retryMenuItem");
  }
  return QString();
}

void FiscalDocumentList::setDocuments(const QList<FiscalDocumentRow> &documents) {
  QList<KitListRow> list;
  list.reserve(documents.size());
  for (const FiscalDocumentRow &row : documents) {
    list.append({keyOf(row.document.id), KitListRow::Kind::item, QVariant::fromValue(row)});
  }
  rows()->setRows(std::move(list));
}

// The pointer leads into the row the model holds, so it is for use at once and not to be kept past
// the next setDocuments. Null for an id that is not in the list.
const FiscalDocumentRow *FiscalDocumentList::rowOf(const QString &documentId) const {
  const int row = rows()->rowOf(keyOf(documentId));
  if (row < 0) {
    return nullptr;
  }
  const QVariant &value = rows()->rowAt(row).value;
  return value.metaType() == QMetaType::fromType<FiscalDocumentRow>()
             ? static_cast<const FiscalDocumentRow *>(value.constData())
             : nullptr;
}

void FiscalDocumentList::openMenu(const QString &documentId) {
  const QModelIndex index = rows()->indexOf(keyOf(documentId));
  openMenuAt(keyOf(documentId), viewport()->mapToGlobal(visualRect(index).bottomRight()));
}

QMenu *FiscalDocumentList::menu() const {
  return menu_;
}

void FiscalDocumentList::openMenuAt(const QString &key, const QPoint &below) {
  const int row = rows()->rowOf(key);
  if (row < 0) {
    return;
  }
  // A copy, so building the menu does not depend on the model's row staying in place.
  const auto shown = rows()->rowAt(row).value.value<FiscalDocumentRow>();
  const QList<DocumentAction> actions = actionsOf(shown.document);
  if (actions.isEmpty()) {
    return;
  }
  // Only this list makes and drops its menus, so the pointer never outlives the menu.
  if (menu_) {
    // Deleted later rather than now, so that a menu still handling its own events is not destroyed
    // under them.
    menu_->deleteLater();
  }
  menu_ = new QMenu(this);
  menu_->setObjectName(QStringLiteral("fiscalDocumentMenu"));
  const QString documentId = shown.document.id;
  for (const DocumentAction action : actions) {
    QAction *item =
        menu_->addAction(materialIcon(actionIconName(action), theme::color(theme::colors::primary)),
                         actionLabel(action));
    item->setObjectName(actionObjectName(action));
    // While the document is busy its actions stay visible but cannot be chosen.
    item->setEnabled(!shown.busy);
    // The document as the list holds it when the item is chosen, not when the menu opened.
    connect(item, &QAction::triggered, this, [this, documentId, action] {
      // The document may have left the list or become busy while the menu was open; the choice is
      // then dropped.
      const FiscalDocumentRow *current = rowOf(documentId);
      if (current && !current->busy && onAction_) {
        onAction_(current->document, action);
      }
    });
  }
  // popup takes the top left corner, so the menu's width is subtracted to put its right edge at
  // the point: 180 wide at x 300, it starts at 120. The call returns at once, and the choice
  // arrives later through the items' signals.
  menu_->popup(below - QPoint(menu_->sizeHint().width(), 0));
}
