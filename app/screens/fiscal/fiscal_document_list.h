#pragma once

#include "screens/fiscal/fiscal_document_row.h"
#include "screens/fiscal/fiscal_document_rules.h"
#include "widgets/kit_list_view.h"

#include <functional>

class QMenu;

// The club's fiscal documents as painted rows of one list, so that months of hundreds of
// documents stay quick; rows are kept by document id across reloads. A click, Enter or a
// secondary click on a document opens the menu of what it offers; a busy document's items
// are disabled.
class FiscalDocumentList : public KitListView {
  Q_OBJECT
public:
  using OnAction = std::function<void(const FiscalDocumentOut &, DocumentAction)>;

  explicit FiscalDocumentList(OnAction onAction, QWidget *parent = nullptr);

  void setDocuments(const QList<FiscalDocumentRow> &rows);
  // The row of a document, or null when it is not shown.
  const FiscalDocumentRow *rowOf(const QString &documentId) const;
  // Opens the document's menu below its row; the menu, while it is there.
  void openMenu(const QString &documentId);
  QMenu *menu() const;

  static QString actionObjectName(DocumentAction action);

private:
  void openMenuAt(const QString &key, const QPoint &below);

  OnAction onAction_;
  QMenu *menu_ = nullptr;
};
