/*
 * Shows the club's fiscal documents by month and status and runs what each of them offers. The
 * chosen month and filter form the key of fiscalDocumentsProvider; handlers change that state and
 * schedule a render, and render() watches the value for the key and paints the summary, the chips
 * and the rows from it. Actions on a document run under a busy flag of its own, so one document
 * can wait while the others stay usable. After an action that changes the list, the document is
 * also held in settling_ until the list has finished loading, so a row never offers actions based
 * on its old record.
 */
#include "screens/fiscal/fiscal_documents_screen.h"

#include "core/errors/service_answer.h"
#include "core/format/money_format.h"
#include "core/platform/clock.h"
#include "core/platform/document_sharer.h"
#include "core/platform/link_launcher.h"
#include "core/platform/platform_registry.h"
#include "core/router/router.h"
#include "core/state/weak_container.h"
#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/ask_then_act.h"
#include "providers/club_providers.h"
#include "providers/selected_club_provider.h"
#include "screens/common/fiscal_write_effects.h"
#include "screens/fiscal/fiscal_document_list.h"
#include "screens/fiscal/fiscal_pdf_actions.h"
#include "screens/fiscal/fiscal_style.h"
#include "screens/fiscal/fiscal_void_dialog.h"
#include "screens/settings/settings_routes.h"
#include "widgets/async_content.h"
#include "widgets/chip.h"
#include "widgets/confirm_destructive.h"
#include "widgets/material_button.h"
#include "widgets/page.h"
#include "widgets/receptor_dialog.h"
#include "widgets/refresh_action.h"
#include "widgets/section_card.h"
#include "widgets/snack_bar.h"

#include <QButtonGroup>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The order ties three things together: the position of each chip in chips_, the object names
// given by index in the constructor, and the labels renderSummary() sets. A change here has to be
// made in all of them.
constexpr std::array filters{DocumentFilter::todos, DocumentFilter::authorized,
                             DocumentFilter::problemas};

// Plain text is forced so that a label never reads its content as rich text. The label has no
// parent until a layout of the page takes it.
QLabel *plainLabel(theme::TextStyle style, const QString &objectName) {
  auto *label = new QLabel();
  label->setTextFormat(Qt::PlainText);
  label->setObjectName(objectName);
  setTextStyle(label, style);
  return label;
}

// The button shows only an icon, so the tooltip also serves as the name a screen reader says.
QToolButton *arrowButton(const QString &icon, const QString &tooltip, const QString &objectName) {
  auto *button = new QToolButton();
  button->setObjectName(objectName);
  button->setIcon(materialIcon(icon, theme::color(theme::colors::onSurface)));
  button->setToolTip(tooltip);
  button->setAccessibleName(tooltip);
  button->setAutoRaise(true);
  return button;
}

// Words for the two faces without rows: a period with no documents and a first page that failed.
// render() picks between them by phase.
AsyncContentFaces listFaces() {
  AsyncContentFaces faces;
  faces.empty = {QStringLiteral("receipt_long"),
                 QStringLiteral("No hay comprobantes en este período."), QString(),
                 QStringLiteral("noDocumentsCard")};
  faces.failure = {QStringLiteral("cloud_off"),
                   QStringLiteral("No se pudieron cargar los comprobantes."), QString(),
                   QStringLiteral("loadErrorCard")};
  return faces;
}

} // namespace

// Builds the widgets once and connects them. Texts that depend on the period or the answer are
// left empty here and filled by render(), which is scheduled at the end when all the widgets it
// touches exist.
FiscalDocumentsScreen::FiscalDocumentsScreen(QWidget *parent)
    : Screen(parent), month_(YearMonth::of(Clock::today())) {
  setObjectName(QStringLiteral("fiscalDocumentsScreen"));
  moreMenu_ = buildMoreMenu();
  frame_ = new Page(
      this, body(), ref(),
      PageSpec{.kind = PageKind::list,
               .name = QStringLiteral("fiscalDocumentsPage"),
               .title = QStringLiteral("Comprobantes"),
               .maxWidth = 960,
               .links = {PageButton{.label = QStringLiteral("Más acciones"),
                                    .icon = QStringLiteral("more_vert"),
                                    .name = QStringLiteral("moreActionsButton"),
                                    .onClick = [this] { moreMenu_->popup(QCursor::pos()); },
                                    .barName = QStringLiteral("moreActionsBarButton")}},
               .watches = [this](WidgetRef &) { reload(); }});
  // The period and the views stay in place while the list below them loads.
  frame_->content()->showFace(AsyncContent::Phase::data);
  connect(frame_, &Page::windowWidthChanged, this, [this] { scheduleRender(); });
  QVBoxLayout *column = frame_->column();
  column->setSpacing(theme::spacing::md);

  auto *monthRow = new QHBoxLayout();
  monthRow->setSpacing(theme::spacing::sm);
  previousMonth_ = arrowButton(QStringLiteral("chevron_left"), QStringLiteral("Mes anterior"),
                               QStringLiteral("previousMonthButton"));
  connect(previousMonth_, &QToolButton::clicked, this, [this] { shiftMonth(-1); });
  nextMonth_ = arrowButton(QStringLiteral("chevron_right"), QStringLiteral("Mes siguiente"),
                           QStringLiteral("nextMonthButton"));
  connect(nextMonth_, &QToolButton::clicked, this, [this] { shiftMonth(1); });
  auto *monthColumn = new QVBoxLayout();
  monthColumn->setSpacing(0);
  monthButton_ = textButton(QString(), QStringLiteral("monthButton"));
  connect(monthButton_, &QPushButton::clicked, this, [this] { toggleAllTime(); });
  monthHint_ = plainLabel(theme::TextStyle::bodySmall, QStringLiteral("monthHintLabel"));
  monthHint_->setAlignment(Qt::AlignHCenter);
  monthColumn->addWidget(monthButton_, 0, Qt::AlignHCenter);
  monthColumn->addWidget(monthHint_);
  monthRow->addWidget(previousMonth_);
  monthRow->addLayout(monthColumn, 1);
  monthRow->addWidget(nextMonth_);
  column->addLayout(monthRow);

  auto *summary = new QWidget();
  auto *summaryRow = new QHBoxLayout(summary);
  summaryRow->setContentsMargins(0, 0, 0, 0);
  auto *totals = new QVBoxLayout();
  auto *totalCaption = plainLabel(theme::TextStyle::bodySmall, QStringLiteral("summaryCaption"));
  totalCaption->setText(QStringLiteral("Facturado (neto de NC)"));
  summaryTotal_ = plainLabel(theme::TextStyle::headlineSmall, QStringLiteral("summaryTotalLabel"));
  totals->addWidget(totalCaption);
  totals->addWidget(summaryTotal_);
  summaryRow->addLayout(totals, 1);
  auto *counts = new QVBoxLayout();
  summaryCount_ = plainLabel(theme::TextStyle::bodyMedium, QStringLiteral("summaryCountLabel"));
  summaryProblems_ =
      plainLabel(theme::TextStyle::bodyMedium, QStringLiteral("summaryProblemsLabel"));
  setStyleRole(summaryProblems_, theme::StyleRole::error);
  summaryCount_->setAlignment(Qt::AlignRight);
  summaryProblems_->setAlignment(Qt::AlignRight);
  counts->addWidget(summaryCount_);
  counts->addWidget(summaryProblems_);
  summaryRow->addLayout(counts);
  summary_ = new SectionCard(summary);
  summary_->setObjectName(QStringLiteral("summaryCard"));
  column->addWidget(summary_);

  auto *chipRow = new QHBoxLayout();
  chipRow->setSpacing(theme::spacing::sm);
  // The exclusive group keeps one chip checked: a click on the checked one leaves it so, and
  // setFilter() then does nothing. A button group does not own its buttons, so it is given the
  // screen as parent to be deleted with it.
  auto *group = new QButtonGroup(this);
  group->setExclusive(true);
  for (std::size_t i = 0; i < filters.size(); ++i) {
    const DocumentFilter filter = filters.at(i);
    auto *chip = new Chip(filterLabel(filter, 0));
    chip->setCheckable(true);
    group->addButton(chip);
    // The filter is captured by value, as the loop variable is gone by the time of a click.
    connect(chip, &QAbstractButton::clicked, this, [this, filter] { setFilter(filter); });
    chips_.at(i) = chip;
    chipRow->addWidget(chip);
  }
  chips_.at(0)->setObjectName(QStringLiteral("allDocumentsChip"));
  chips_.at(1)->setObjectName(QStringLiteral("authorizedDocumentsChip"));
  chips_.at(2)->setObjectName(QStringLiteral("problemDocumentsChip"));
  chips_.at(0)->setChecked(true);
  chipRow->addStretch(1);
  column->addLayout(chipRow);

  // The list and the button for more rows share one panel, so content_ swaps both together for the
  // loading, empty or failure face.
  auto *listPanel = new QWidget();
  auto *listColumn = new QVBoxLayout(listPanel);
  listColumn->setContentsMargins(0, 0, 0, theme::spacing::md);
  listColumn->setSpacing(theme::spacing::sm);
  list_ = new FiscalDocumentList([this](const FiscalDocumentOut &document, DocumentAction action) {
    runDocumentAction(document, action);
  });
  listColumn->addWidget(list_, 1);
  loadMore_ = outlinedButton(QString(), QStringLiteral("loadMoreButton"));
  loadMore_->setIconName(QStringLiteral("expand_more"));
  connect(loadMore_, &QPushButton::clicked, this, [this] { loadMore(); });
  listColumn->addWidget(loadMore_, 0, Qt::AlignHCenter);
  content_ = new AsyncContent(listPanel, AsyncContent::Size::page, listFaces());
  content_->setObjectName(QStringLiteral("fiscalDocumentsContent"));
  content_->setOnRetry([this] { reload(); });
  column->addWidget(content_, 1);

  scheduleRender();
}

// February 2024 with the problems view gives status "error,needs_receptor_id,dead_letter", from
// 2024-02-01 to 2024-02-29. For the whole history both dates are left out, not sent empty. Callers
// that wait for something take a copy, since the key changes as soon as the person picks another
// month or view.
FiscalDocumentsKey FiscalDocumentsScreen::key() const {
  const std::optional<DayRange> range = dateRange(month_);
  return FiscalDocumentsKey{.status = statusParam(filter_),
                            .dateFrom = range ? std::optional<QString>(range->from) : std::nullopt,
                            .dateTo = range ? std::optional<QString>(range->to) : std::nullopt};
}

// Busy covers two stretches: the action itself, and the wait for the new list after it. The lookup
// uses find() because asking about a document must not add an entry for it.
bool FiscalDocumentsScreen::isDocumentBusy(const QString &documentId) const {
  const auto found = busy_.find(documentId);
  return settling_.contains(documentId) || (found != busy_.end() && found->second.isBusy());
}

// Makes the entry on a document's first action. All its actions share it, so a PDF cannot be
// opened while the same document is being voided.
ActionBusy &FiscalDocumentsScreen::busyOf(const QString &documentId) {
  return busy_[documentId];
}

void FiscalDocumentsScreen::setFilter(DocumentFilter filter) {
  if (filter == filter_) {
    return;
  }
  filter_ = filter;
  // The flag speaks of the period shown until now. Left set, it would make render() take a failed
  // first page of the new view for a failed extra page and skip the error face.
  moreFailed_ = false;
  scheduleRender();
}

// With the whole history on view there is no month to move from; render() disables the arrows in
// that state as well.
void FiscalDocumentsScreen::shiftMonth(int months) {
  if (!month_) {
    return;
  }
  month_ = month_->shifted(months);
  moreFailed_ = false;
  scheduleRender();
}

// From a month, this clears month_, which takes both dates out of the key and so asks for every
// period.
void FiscalDocumentsScreen::toggleAllTime() {
  // Back from the whole history always lands on this month, not the one last viewed.
  month_ = month_ ? std::nullopt : std::optional<YearMonth>(YearMonth::of(Clock::today()));
  moreFailed_ = false;
  scheduleRender();
}

// The provider is named without a key, so the request is not limited to the period on screen.
// Clearing the flag first lets a failure of this load show as the error face and not as a failed
// extra page.
void FiscalDocumentsScreen::reload() {
  moreFailed_ = false;
  ref().invalidate(fiscalDocumentsProvider);
  scheduleRender();
}

// Asks the notifier of the current key for the next page. The action captures the container
// wrapper and the key but not the screen; the callbacks use the screen to tell the outcome.
void FiscalDocumentsScreen::loadMore() {
  const FiscalDocumentsKey current = key();
  const WeakContainer container(ref().container());
  moreFailed_ = false;
  runAction(
      this, loadingMore_,
      [container, current] {
        return container.call(fiscalDocumentsProvider(current), &FiscalDocumentsNotifier::loadMore);
      },
      [this, current] {
        // The call can end normally and still leave an error in the provider's value, so the value
        // is read again. An error next to a value means the earlier pages are still there. The key
        // is compared because the person may have moved to another month meanwhile, and that
        // failure is not about what they now see.
        const AsyncValue<FiscalDocumentsState> value = ref().read(fiscalDocumentsProvider(current));
        // The page keeps what it shows; the failure is told once, in words.
        if (current == key() && value.hasError() && value.hasValue()) {
          moreFailed_ = true;
          showSnackBar(this, QStringLiteral("No se pudieron cargar más: ") + value.errorText());
        }
        scheduleRender();
      },
      [this](const ActionFailure &failure) {
        showSnackBar(this, QStringLiteral("No se pudieron cargar más: ") + failure.message);
        scheduleRender();
      });
  // Renders at the start as well, so that the button can show the fetch while it runs.
  scheduleRender();
}

// Ends an action after which the list has to be read again, whether it succeeded or failed in a
// way that may have changed the document. The id put in settling_ keeps the row busy between the
// end of the action and the new list; without it the old record would briefly offer the same
// action again. render() empties the set.
void FiscalDocumentsScreen::settled(const QString &documentId, const QString &message) {
  showSnackBar(this, message);
  // The lasting effect invalidated the list already: the document waits for it.
  if (ref().read(fiscalDocumentsProvider(key())).isLoading()) {
    settling_.insert(documentId);
  }
  scheduleRender();
}

// For failures that changed nothing: the document is not put in settling_, so its actions come
// back without waiting for a reload.
void FiscalDocumentsScreen::failed(const QString &prefix, const ActionFailure &failure) {
  showSnackBar(this, prefix + failure.message);
  scheduleRender();
}

// Sorts a failed issue by what it means for the list. The first two cases go through settled(), as
// the row on screen may be out of date; the rest leave the row as it was. The uncertain case is
// tested first, so it gets its own message even if it also carries a status.
void FiscalDocumentsScreen::issueFailed(const QString &documentId, const ActionFailure &failure) {
  // What may have been issued was read again before this: the list shows what ARCA holds.
  if (failure.mayHaveBeenTaken) {
    settled(documentId, fiscalDocumentMayHaveBeenIssued);
    return;
  }
  // Refused because the document changed elsewhere: the lasting effect reloads the list.
  if (serviceStatus(failure.error) == 409) {
    settled(documentId, failure.message);
    return;
  }
  failed(QString(), failure);
}

// Single entry for the menu's choices. The busy state is checked again here because the one
// painted in a row is only as fresh as the last render(). The work outlasts this call, so the
// handlers copy the ids, totals or record they need into their lambdas instead of keeping the
// reference.
void FiscalDocumentsScreen::runDocumentAction(const FiscalDocumentOut &document,
                                              DocumentAction action) {
  if (isDocumentBusy(document.id)) {
    return;
  }
  switch (action) {
  case DocumentAction::pdf:
    openPdf(document);
    break;
  case DocumentAction::share:
    sharePdf(document);
    break;
  case DocumentAction::voidInvoice:
    voidDocument(document);
    break;
  case DocumentAction::revertCreditNote:
    revertCreditNote(document);
    break;
  case DocumentAction::retry:
    retry(document);
    break;
  case DocumentAction::loadReceptor:
    loadReceptor(document);
    break;
  }
  // The action may have just made the document busy, and this render paints it so.
  scheduleRender();
}

// Takes the club id and the repository together when the action starts, so a dialog left open
// still acts on the club it was opened for. Without a club there is nothing, and the handlers
// return without a message.
std::optional<FiscalDocumentsScreen::Service> FiscalDocumentsScreen::service() {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId) {
    return std::nullopt;
  }
  return Service{*clubId, ref().read(clubsRepositoryProvider)};
}

// Common path of the actions that ask something first: void, revert and load the buyer. What ask
// yields is handed to act, and the type act ends with is worked out from the two, because the
// effects on the list and the success callback are typed by it. The key is taken at the start, so
// the effects concern the period the person was looking at. Success shows done, and failure goes
// to issueFailed().
template <class Ask, class Act>
void FiscalDocumentsScreen::askThenIssue(const QString &documentId, Ask ask, Act act,
                                         const QString &done) {
  using Issued = ask_detail::ActedValue<Ask, Act>;
  askThenAct(
      this, busyOf(documentId), std::move(ask), std::move(act),
      // The note is issued whether or not the page waits for it: the list is read again anyway.
      fiscalDocumentEffects<Issued>(WeakContainer(ref().container()), key()),
      [this, documentId, done](const Issued &) { settled(documentId, done); },
      [this, documentId](const ActionFailure &failure) { issueFailed(documentId, failure); });
}

// Passes no effects for the list and does not go through settled(), so the row is free again once
// the action ends, with no reload to wait for.
void FiscalDocumentsScreen::openPdf(const FiscalDocumentOut &document) {
  const std::optional<Service> calls = service();
  if (!calls) {
    return;
  }
  const std::shared_ptr<LinkLauncher> launcher = platform::registry().get<LinkLauncher>();
  runAction(
      this, busyOf(document.id),
      [clubs = calls->clubs, launcher, id = calls->clubId, documentId = document.id] {
        return openFiscalDocumentPdf(clubs, launcher, id, documentId);
      },
      // A launcher that says it did not open the address has nothing more to say.
      [this](bool) { scheduleRender(); },
      [this](const ActionFailure &failure) {
        failed(QStringLiteral("No se pudo abrir el PDF: "), failure);
      });
}

// Works as openPdf() does, but copies the whole record, since shareFiscalDocumentPdf() takes the
// document and not just its id.
void FiscalDocumentsScreen::sharePdf(const FiscalDocumentOut &document) {
  const std::optional<Service> calls = service();
  if (!calls) {
    return;
  }
  const std::shared_ptr<DocumentSharer> sharer = platform::registry().get<DocumentSharer>();
  runAction(
      this, busyOf(document.id),
      [clubs = calls->clubs, sharer, id = calls->clubId, document] {
        return shareFiscalDocumentPdf(clubs, sharer, id, document);
      },
      [this] { scheduleRender(); },
      [this](const ActionFailure &failure) {
        failed(QStringLiteral("No se pudo compartir el comprobante: "), failure);
      });
}

// The total is copied along with the id, so the answer is compared with the amount the dialog was
// opened for. With a total of 150050 cents, an answer of 150050 is sent without an amount, and one
// of 50000 is sent as 50000.
void FiscalDocumentsScreen::voidDocument(const FiscalDocumentOut &document) {
  const std::optional<Service> calls = service();
  if (!calls) {
    return;
  }
  askThenIssue(
      document.id, [document](QWidget *anchor) { return askVoidAmount(anchor, document); },
      [clubs = calls->clubs, id = calls->clubId, documentId = document.id,
       total = document.totalCents](qint64 cents) {
        // The whole total voids the document; anything less is a partial credit note.
        const std::optional<qint64> amount =
            cents == total ? std::nullopt : std::optional<qint64>(cents);
        return clubs->voidFiscalDocument(id, documentId, amount);
      },
      QStringLiteral("Nota de crédito encolada"));
}

// The question is written before the dialog opens and captured as text. It gives the total as
// stored, without the minus that documentDetail() puts before a credit note, because it speaks of
// the debit note to be issued.
void FiscalDocumentsScreen::revertCreditNote(const FiscalDocumentOut &document) {
  const std::optional<Service> calls = service();
  if (!calls) {
    return;
  }
  const QString message = QStringLiteral("¿Emitiste esta NC por error? Se emite una nota de débito "
                                         "por ") +
                          formatArs(document.totalCents) + QStringLiteral(" contra ") +
                          document.numeroLabel.value_or(QStringLiteral("la NC")) +
                          QStringLiteral(" y la factura original vuelve a quedar vigente.");
  askThenIssue(
      document.id,
      [message](QWidget *anchor) {
        return confirmDestructive(anchor, QStringLiteral("Revertir nota de crédito"), message,
                                  QStringLiteral("Revertir"));
      },
      [clubs = calls->clubs, id = calls->clubId, documentId = document.id] {
        return clubs->revertCreditNote(id, documentId);
      },
      QStringLiteral("Nota de débito encolada"));
}

// actionsOf() offers this in place of a retry when the buyer's data is missing. The dialog needs
// nothing from the document; only its id goes into the request, next to the fields typed.
void FiscalDocumentsScreen::loadReceptor(const FiscalDocumentOut &document) {
  const std::optional<Service> calls = service();
  if (!calls) {
    return;
  }
  askThenIssue(
      document.id,
      [](QWidget *anchor) {
        return ReceptorDialog::ask(anchor, QStringLiteral("Datos del cliente"));
      },
      [clubs = calls->clubs, id = calls->clubId,
       documentId = document.id](const ReceptorData &receptor) {
        return clubs->setFiscalReceptor(
            id, documentId,
            FiscalReceptorInput{.docTipo = receptor.docTipo,
                                .docNro = receptor.docNro,
                                .condicionIvaReceptor = receptor.condicionIvaReceptor,
                                .saveToProfile = receptor.saveToProfile});
      },
      QStringLiteral("Datos cargados: el comprobante se emite en unos segundos"));
}

// Runs with the same list effects and the same endings as askThenIssue(), only without its
// question.
void FiscalDocumentsScreen::retry(const FiscalDocumentOut &document) {
  const std::optional<Service> calls = service();
  if (!calls) {
    return;
  }
  // No question first: asking ARCA again issues nothing new.
  runLastingAction(
      this, busyOf(document.id),
      [clubs = calls->clubs, id = calls->clubId, documentId = document.id]() -> QCoro::Task<bool> {
        // The captures are read here, before the first suspension. They live in the lambda and not
        // in the coroutine, so code added after the co_await must not read them unless the lambda
        // is known to be still alive.
        QCoro::Task<> retrying = clubs->retryFiscalDocument(id, documentId);
        co_await std::move(retrying);
        // The service call yields no value, while the effects and the callback are typed by one.
        // The bool only fills that place, and the callback ignores it.
        co_return true;
      },
      fiscalDocumentEffects<bool>(WeakContainer(ref().container()), key()),
      [this, documentId = document.id](bool) {
        settled(documentId, QStringLiteral("Reintento encolado"));
      },
      [this, documentId = document.id](const ActionFailure &failure) {
        issueFailed(documentId, failure);
      });
}

// Fills the summary card and the chips from the same answer, so their counts agree: 2 errors, 1
// missing buyer and none given up read as "Con problemas (3)" and "3 con problemas".
void FiscalDocumentsScreen::renderSummary(const AsyncValue<FiscalDocumentsState> &value) {
  // Only the answer of the period shown, never one from before a load began.
  const FiscalDocumentsState *state = value.valueOrNull();
  // An error hides the card unless it came from asking for more rows, in which case the totals of
  // the pages already loaded still hold.
  const bool shown = state && !value.isLoading() && (!value.hasError() || moreFailed_);
  summary_->setVisible(shown);
  const int problems = shown ? problemsOf(state->summary) : 0;
  // Done before the early return, so the chips follow filter_ even while the card is hidden; their
  // count is then 0, which leaves the number out.
  for (std::size_t i = 0; i < filters.size(); ++i) {
    chips_.at(i)->setText(filterLabel(filters.at(i), problems));
    chips_.at(i)->setChecked(filters.at(i) == filter_);
  }
  if (!shown) {
    return;
  }
  summaryTotal_->setText(formatArs(state->summary.authorizedTotalCents));
  summaryCount_->setText(QString::number(state->summary.authorizedCount) +
                         QStringLiteral(" autorizados"));
  summaryProblems_->setVisible(problems > 0);
  summaryProblems_->setText(QString::number(problems) + QStringLiteral(" con problemas"));
}

// Paints the whole page from the current state and can run at any time. The period controls come
// first because they must stay right on each of the early returns below.
void FiscalDocumentsScreen::render() {
  monthButton_->setText(monthLabel(month_));
  monthHint_->setText(month_ ? QStringLiteral("Tocá para ver todo")
                             : QStringLiteral("Tocá para ver por mes"));
  previousMonth_->setEnabled(month_.has_value());
  nextMonth_->setEnabled(month_.has_value());

  // Without a club nothing is asked: the page keeps its first face.
  if (!ref().read(selectedClubIdProvider)) {
    summary_->hide();
    content_->showFace(AsyncContent::Phase::loading);
    return;
  }
  // The value is watched for the key of this moment, so after a change of month or view the next
  // render follows the new one.
  const AsyncValue<FiscalDocumentsState> value = ref().watch(fiscalDocumentsProvider(key()));
  // Has to come before the rows are built, since isDocumentBusy() reads the set: cleared later,
  // the documents would be painted busy with a list that has already arrived.
  if (!value.isLoading()) {
    settling_.clear();
  }
  frame_->refresh()->setBusy(value.isLoading());
  renderSummary(value);

  const FiscalDocumentsState *state = value.valueOrNull();
  // Tested before the missing state, because a value with an error may still carry an earlier
  // answer.
  if (value.hasError() && !moreFailed_) {
    // A first page that failed: its failure alone, nothing of an earlier answer.
    content_->showFace(AsyncContent::Phase::error, value.errorText());
    return;
  }
  // Reached with neither an error nor an answer, so this is a first load. A reload that still
  // carries the earlier answer goes on instead and keeps its rows on screen while the summary is
  // hidden.
  if (!state) {
    content_->showFace(AsyncContent::Phase::loading);
    return;
  }
  // Built anew on each render, with busy as it stands now; a change in it shows only after another
  // render.
  QList<FiscalDocumentRow> rows;
  rows.reserve(state->items.size());
  for (const FiscalDocumentOut &document : state->items) {
    rows.append({document, isDocumentBusy(document.id)});
  }
  list_->setDocuments(rows);
  // Both conditions must hold: with 50 of 120 rows the button reads "Cargar más (50 de 120)", and
  // once all 120 are there it hides even if the answer still says there are more.
  loadMore_->setVisible(state->hasMore && state->items.size() < state->summary.total);
  loadMore_->setText(QStringLiteral("Cargar más (") + QString::number(state->items.size()) +
                     QStringLiteral(" de ") + QString::number(state->summary.total) + u')');
  // Either the notifier or this screen's own action may know of the fetch first. The button is
  // disabled while one of them does, so a second press cannot ask for another page at the same
  // time.
  const bool fetchingMore = state->isLoadingMore || loadingMore_.isBusy();
  loadMore_->setBusy(fetchingMore);
  loadMore_->setEnabled(!fetchingMore);
  content_->showFace(state->items.isEmpty() ? AsyncContent::Phase::empty
                                            : AsyncContent::Phase::data);
}
