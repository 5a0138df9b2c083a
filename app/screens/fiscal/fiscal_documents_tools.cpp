// The fiscal documents page's "Más acciones": the accountant's export and the invoicing of
// past payments.
#include "core/errors/error_message.h"
#include "core/platform/clock.h"
#include "core/platform/platform_registry.h"
#include "core/platform/save_file_dialog.h"
#include "core/state/weak_container.h"
#include "core/storage/replaced_file.h"
#include "core/ui/ask_then_act.h"
#include "providers/club_providers.h"
#include "providers/fiscal_providers.h"
#include "providers/selected_club_provider.h"
#include "screens/common/fiscal_write_effects.h"
#include "screens/fiscal/fiscal_backfill_question.h"
#include "screens/fiscal/fiscal_documents_screen.h"
#include "screens/fiscal/fiscal_export_rules.h"
#include "widgets/snack_bar.h"

#include <QAction>
#include <QMenu>

#include <stdexcept>

namespace {

// The ways an export ends without an error. Failures are thrown instead, so they reach the failure
// callback given to `runAction`.
enum class ExportOutcome { nothingInPeriod, cancelled, saved };

// Fetches the CSV first and asks for a place to save it afterwards, so an empty period never opens
// a dialog. The parameters are taken by value because the coroutine outlives the call that starts
// it: its own copies must last across both waits.
QCoro::Task<ExportOutcome> exportPeriodTo(std::shared_ptr<FiscalReportsRepository> reports,
                                          std::shared_ptr<SaveFileDialog> dialog, QString clubId,
                                          QString period) {
  QCoro::Task<QString> asking = reports->exportLibroIvaCsv(clubId, period);
  const QString csv = co_await std::move(asking);
  // Text made only of spaces or line breaks counts as an empty period too.
  if (csv.trimmed().isEmpty()) {
    co_return ExportOutcome::nothingInPeriod;
  }
  // Checked only once there is something to save, so an empty period is told as such even where no
  // save dialog is available.
  if (!dialog) {
    throw std::runtime_error("No se puede elegir dónde guardar el archivo en esta computadora.");
  }
  SaveFileRequest request{.title = fiscal_export_texts::dialogTitle,
                          .proposedName = exportFileName(period),
                          .extension = QStringLiteral("csv")};
  QCoro::Task<std::optional<QString>> choosing = dialog->choosePath(std::move(request));
  const std::optional<QString> path = co_await std::move(choosing);
  // No path means that the person closed the dialog; the CSV already fetched is dropped and no
  // file is touched.
  if (!path) {
    co_return ExportOutcome::cancelled;
  }
  // The service's text as it came, in UTF-8 without a byte-order mark.
  writeReplacingFile(*path, csv.toUtf8());
  co_return ExportOutcome::saved;
}

// The line break puts the detail under the title within a single action text. The detail is
// repeated as the tooltip, which shows because `buildMoreMenu` turns tooltips on for the menu.
QAction *menuEntry(QMenu *menu, const QString &text, const QString &detail,
                   const QString &objectName) {
  QAction *action = menu->addAction(text + u'\n' + detail);
  action->setObjectName(objectName);
  action->setToolTip(detail);
  return action;
}

} // namespace

// The menu is a child of the screen and goes away with it. The connections use the screen as their
// context, so neither entry calls into a destroyed screen.
QMenu *FiscalDocumentsScreen::buildMoreMenu() {
  auto *menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("moreActionsMenu"));
  menu->setToolTipsVisible(true);
  connect(menuEntry(menu, QStringLiteral("Exportar para el contador"),
                    QStringLiteral("CSV del mes: Libro IVA + cobrado vs facturado"),
                    QStringLiteral("exportCsvAction")),
          &QAction::triggered, this, [this] { exportCsv(); });
  connect(menuEntry(menu, QStringLiteral("Facturar cobros pasados"),
                    QStringLiteral("Cobros pagados que quedaron sin comprobante"),
                    QStringLiteral("backfillAction")),
          &QAction::triggered, this, [this] { backfill(); });
  return menu;
}

// Everything the export needs is read before it starts, so moving to another month meanwhile
// doesn't change what is exported. Without a club it ends silently; with the whole history shown
// there is no single period to export, so the person is asked to choose a month.
void FiscalDocumentsScreen::exportCsv() {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (!clubId) {
    return;
  }
  if (!month_) {
    showSnackBar(this, fiscal_export_texts::needsMonth);
    return;
  }
  const std::shared_ptr<FiscalReportsRepository> reports =
      ref().read(fiscalReportsRepositoryProvider);
  const std::shared_ptr<SaveFileDialog> dialog = platform::registry().get<SaveFileDialog>();
  // The work captures values and not the screen. The lambda is not a coroutine itself: it copies
  // its captures into the parameters of `exportPeriodTo`, which therefore doesn't depend on how
  // long the lambda lives.
  runAction(
      this, exporting_,
      [reports, dialog, id = *clubId, period = exportPeriod(*month_)] {
        return exportPeriodTo(reports, dialog, id, period);
      },
      [this](ExportOutcome outcome) {
        if (outcome == ExportOutcome::nothingInPeriod) {
          showSnackBar(this, fiscal_export_texts::nothingInPeriod);
        } else if (outcome == ExportOutcome::saved) {
          showSnackBar(this, fiscal_export_texts::saved);
        }
        // A cancelled dialog wrote nothing and says nothing.
        scheduleRender();
      },
      [this](const ActionFailure &failure) {
        showSnackBar(this, fiscal_export_texts::failedPrefix + extractErrorMessage(failure.error));
        scheduleRender();
      });
}

void FiscalDocumentsScreen::backfill() {
  const std::optional<Service> calls = service();
  if (!calls) {
    return;
  }
  // The local date, not the UTC one: 02:30 UTC on March 2 is still March 1 at UTC-3. It is fixed
  // at the click and handed to the range question.
  const QDate today = Clock::now().toLocalTime().date();
  // The range is asked first, and its two ends go out as plain days. `key()` is evaluated here,
  // before the question, so the effects refer to the list selected at the click even if the person
  // changes view or month later.
  askThenAct(
      this, backfilling_, [today](QWidget *anchor) { return askBackfillRange(anchor, today); },
      [clubs = calls->clubs, id = calls->clubId](const PickedDateRange &span) {
        return clubs->fiscalBackfill(id, backfillDay(span.first), backfillDay(span.last));
      },
      // The documents were queued whether or not the page waits: the list is read again.
      fiscalDocumentEffects<QHash<QString, qint64>>(WeakContainer(ref().container()), key()),
      [this](const QHash<QString, qint64> &counts) {
        showSnackBar(this, backfillOutcomeText(counts));
        scheduleRender();
      },
      [this](const ActionFailure &failure) {
        // When the request may have been taken, the usual failure text would invite a second try,
        // so the person is told that documents may have been issued.
        showSnackBar(this, failure.mayHaveBeenTaken ? fiscalDocumentMayHaveBeenIssued
                                                    : extractErrorMessage(failure.error));
        scheduleRender();
      });
  // Covers the start of the action; the two callbacks schedule their own render when it ends.
  scheduleRender();
}
