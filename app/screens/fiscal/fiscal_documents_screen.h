#pragma once

#include "core/ui/action.h"
#include "core/ui/screen.h"
#include "providers/fiscal_document_providers.h"
#include "screens/fiscal/fiscal_document_rules.h"

#include <QSet>
#include <QString>

#include <array>
#include <map>
#include <memory>
#include <optional>

class AsyncContent;
class ClubsRepository;
class Chip;
class FiscalDocumentList;
class MaterialButton;
class QLabel;
class QMenu;
class QToolButton;
class Page;

// "Comprobantes": the club's invoices, credit and debit notes, a month at a time or the whole
// history, with the period's totals, three views by state and what each document allows. A
// document runs one action at a time and offers nothing more until the list that follows its
// action has come back, so that two clicks never issue two notes at the tax agency.
class FiscalDocumentsScreen : public Screen {
  Q_OBJECT

public:
  explicit FiscalDocumentsScreen(QWidget *parent = nullptr);

  // The view and the period shown (none is the whole history).
  DocumentFilter filter() const { return filter_; }
  std::optional<YearMonth> month() const { return month_; }
  FiscalDocumentsKey key() const;
  FiscalDocumentList *list() const { return list_; }
  // Whether one of the document's actions, or the reload after it, is on its way.
  bool isDocumentBusy(const QString &documentId) const;
  // "Más acciones": the month's export for the accountant and the invoicing of past payments.
  QMenu *moreMenu() const { return moreMenu_; }

  void runDocumentAction(const FiscalDocumentOut &document, DocumentAction action);

protected:
  void render() override;

private:
  void setFilter(DocumentFilter filter);
  void shiftMonth(int months);
  void toggleAllTime();
  void reload();
  void loadMore();
  ActionBusy &busyOf(const QString &documentId);
  // After a document's action succeeded: the message, then the list again, the document
  // offering nothing until it is back.
  void settled(const QString &documentId, const QString &message);
  void failed(const QString &prefix, const ActionFailure &failure);
  // A note or a document that may have been issued, or was refused, is told once the list that
  // shows it is back (or on its way, the document waiting for it).
  void issueFailed(const QString &documentId, const ActionFailure &failure);
  // The club and the repository an action calls, read once as it starts; none without a club.
  struct Service {
    QString clubId;
    std::shared_ptr<ClubsRepository> clubs;
  };
  std::optional<Service> service();
  // Asks, then issues a note or a document at the tax agency under the document's flag; the
  // list is read again once it is issued, and `done` tells the person.
  template <class Ask, class Act>
  void askThenIssue(const QString &documentId, Ask ask, Act act, const QString &done);

  void openPdf(const FiscalDocumentOut &document);
  void sharePdf(const FiscalDocumentOut &document);
  void voidDocument(const FiscalDocumentOut &document);
  void revertCreditNote(const FiscalDocumentOut &document);
  void retry(const FiscalDocumentOut &document);
  void loadReceptor(const FiscalDocumentOut &document);

  void renderSummary(const AsyncValue<FiscalDocumentsState> &value);

  // The month's VAT sales book saved where the person chooses.
  void exportCsv();
  // Documents for the paid payments of past days that were never invoiced.
  void backfill();
  QMenu *buildMoreMenu();

  Page *frame_;
  QToolButton *previousMonth_;
  QToolButton *nextMonth_;
  MaterialButton *monthButton_;
  QLabel *monthHint_;
  QWidget *summary_;
  QLabel *summaryTotal_;
  QLabel *summaryCount_;
  QLabel *summaryProblems_;
  std::array<Chip *, 3> chips_{};
  AsyncContent *content_;
  FiscalDocumentList *list_;
  MaterialButton *loadMore_;

  DocumentFilter filter_ = DocumentFilter::todos;
  std::optional<YearMonth> month_;
  std::map<QString, ActionBusy> busy_;
  QSet<QString> settling_;
  ActionBusy loadingMore_;
  ActionBusy exporting_;
  ActionBusy backfilling_;
  QMenu *moreMenu_ = nullptr;
  // The page's own failure of a next page: the list stays as it was shown.
  bool moreFailed_ = false;
};
