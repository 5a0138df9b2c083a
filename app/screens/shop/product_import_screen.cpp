/*
 * Lets the person choose a CSV file of products, shows what was read from it and starts the
 * import. The file is read on a worker thread and its rows are handed to the import kept in the
 * container; the page holds only a copy of that state, taken anew at each render. Button presses
 * start actions whose callbacks schedule a render, and the render alone decides which texts, bars
 * and buttons show. Because the import lives outside the page, one opened later picks up the
 * progress of a run already under way.
 */
#include "screens/shop/product_import_screen.h"

#include "core/platform/file_picker.h"
#include "core/platform/platform_registry.h"
#include "core/printing/bounded_worker_call.h"
#include "core/router/router.h"
#include "core/state/weak_container.h"
#include "core/theme/app_theme.h"
#include "core/theme/style_role.h"
#include "core/ui/ask_then_act.h"
#include "core/ui/lasting_action.h"
#include "providers/selected_club_provider.h"
#include "providers/shop_providers.h"
#include "screens/shop/csv_import_rows.h"
#include "screens/shop/product_import_batches.h"
#include "screens/shop/product_import_result.h"
#include "screens/shop/shop_routes.h"
#include "screens/shop/shop_write_effects.h"
#include "widgets/app_bar.h"
#include "widgets/material_button.h"
#include "widgets/meter_bar.h"
#include "widgets/page.h"
#include "widgets/refresh_action.h"
#include "widgets/section_card.h"
#include "widgets/snack_bar.h"
#include "widgets/tap_scale.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>

namespace {

// How many warnings the page shows.
constexpr int shownWarningCount = 3;
// A file that takes longer than this to read is given up.
constexpr std::chrono::minutes readingLimit{2};

// Keeps the file's name beside its reading, since the reading goes to the import and the name is
// shown on the page.
struct ChosenFile {
  QString name;
  ProductCsvReading reading;
};

// Chooses the file and reads it on a thread of its own, so a file of thousands of rows leaves
// the window free; none when the person cancelled.
QCoro::Task<std::optional<ChosenFile>> chooseAndRead(std::shared_ptr<FilePicker> picker) {
  const QString title = QStringLiteral("Elegir archivo CSV");
  const QString extension = QStringLiteral("csv");
  QCoro::Task<std::optional<PickedFile>> picking = picker->pickFile(title, extension);
  const std::optional<PickedFile> picked = co_await std::move(picking);
  if (!picked) {
    co_return std::nullopt;
  }
  // The work takes its own copy of the content, so the worker thread does not lean on this
  // coroutine's locals, even when the time limit ends the wait first.
  std::function<ProductCsvReading()> work = [content = picked->content] {
    return readProductCsv(content);
  };
  QCoro::Task<std::optional<ProductCsvReading>> reading =
      boundedWorkerCall<ProductCsvReading>(std::move(work), readingLimit);
  const std::optional<ProductCsvReading> read = co_await std::move(reading);
  // No reading here means the limit ran out. It is thrown, so it reaches the failure callback of
  // pickFile, while a cancelled choice returns nothing and stays silent.
  if (!read) {
    throw std::runtime_error("the product file took too long to read");
  }
  co_return ChosenFile{picked->name, *read};
}

// Wraps long text over several lines, as the warnings and the result can be wider than the page.
// The label has no parent until a layout takes it.
QLabel *line(const QString &text) {
  auto *label = new QLabel(text);
  label->setWordWrap(true);
  return label;
}

// Explains the columns and gives a sample that can be selected and copied. The Alfajor row ends in
// a comma: its empty stock shows how an unlimited product is written.
QWidget *formatCard() {
  auto *inner = new QWidget();
  auto *column = new QVBoxLayout(inner);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::sm);
  auto *title = new QLabel(QStringLiteral("Formato del archivo CSV"));
  setStyleRole(title, theme::StyleRole::cardTitle);
  column->addWidget(title);
  column->addWidget(line(QStringLiteral("La primera fila son los títulos de columna. Columnas "
                                        "reconocidas:\n"
                                        "• nombre (obligatoria)\n"
                                        "• precio (obligatoria, en pesos: 1500)\n"
                                        "• categoria (opcional)\n"
                                        "• stock (opcional, vacío = ilimitado)")));
  auto *example = new QLabel(QStringLiteral("nombre,categoria,precio,stock\n"
                                            "Gatorade 500ml,Bebidas,1500,24\n"
                                            "Alfajor,Snacks,900,\n"
                                            "Tubo de pelotas,Pelotas,12000,10"));
  example->setObjectName(QStringLiteral("csvExample"));
  QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  mono.setPointSize(12);
  example->setFont(mono);
  example->setTextInteractionFlags(Qt::TextSelectableByMouse);
  column->addWidget(example);
  auto *card = new SectionCard(inner, theme::spacing::lg);
  card->setObjectName(QStringLiteral("csvFormatCard"));
  return card;
}

} // namespace

// Builds every widget once, with the parts about a file hidden; later renders only change texts,
// values and visibility.
ProductImportScreen::ProductImportScreen(QWidget *parent) : Screen(parent) {
  setObjectName(QStringLiteral("productImportScreen"));
  // A detail as wide as the forms: the file and what became of it, read from nothing the
  // service holds, so there is nothing for a refresh to read again.
  page_ = new Page(this, body(), ref(),
                   PageSpec{.kind = PageKind::detail,
                            .name = QStringLiteral("productImport"),
                            .title = QStringLiteral("Importar productos"),
                            .maxWidth = 720});
  page_->refresh()->setVisible(false);
  // The button is looked up by its object name and may not be there, hence the check.
  if (auto *refresh = page_->appBar()->findChild<QToolButton *>(QStringLiteral("refreshButton"))) {
    refresh->hide();
  }
  page_->showSections(false);
  QVBoxLayout *column = page_->column();
  column->setSpacing(theme::spacing::lg);
  column->addWidget(formatCard());

  pick_ = outlinedButton(QStringLiteral("Elegir archivo CSV"), QStringLiteral("pickCsvButton"));
  pick_->setIconName(QStringLiteral("upload_file"));
  connect(pick_, &QPushButton::clicked, this, &ProductImportScreen::pickFile);
  column->addWidget(pick_);

  summary_ = new QWidget();
  summary_->setObjectName(QStringLiteral("importSummary"));
  auto *summaryColumn = new QVBoxLayout(summary_);
  summaryColumn->setContentsMargins(0, 0, 0, 0);
  summaryColumn->setSpacing(theme::spacing::sm);
  fileName_ = new QLabel();
  fileName_->setObjectName(QStringLiteral("importFileName"));
  ready_ = new QLabel();
  ready_->setObjectName(QStringLiteral("importReadyCount"));
  QFont bold = ready_->font();
  bold.setBold(true);
  ready_->setFont(bold);
  warningsBox_ = new QWidget();
  warningsBox_->setObjectName(QStringLiteral("importWarnings"));
  auto *warningLines = new QVBoxLayout(warningsBox_);
  warningLines->setContentsMargins(0, 0, 0, 0);
  warningLines->setSpacing(theme::spacing::xs);
  // A fixed set of labels is made here and refilled at each render. They share one object name, by
  // which render and shownWarnings find them again.
  for (int i = 0; i < shownWarningCount; ++i) {
    auto *warning = line(QString());
    warning->setObjectName(QStringLiteral("importWarning"));
    setStyleRole(warning, theme::StyleRole::warning);
    warningLines->addWidget(warning);
  }
  progress_ = new QWidget();
  progress_->setObjectName(QStringLiteral("importProgress"));
  auto *progressColumn = new QVBoxLayout(progress_);
  progressColumn->setContentsMargins(0, 0, 0, 0);
  progressColumn->setSpacing(theme::spacing::xs);
  progressBar_ = new MeterBar(0, theme::color(theme::colors::primary));
  progressBar_->setObjectName(QStringLiteral("importProgressBar"));
  progressText_ = new QLabel();
  progressText_->setObjectName(QStringLiteral("importProgressText"));
  progressColumn->addWidget(progressBar_);
  progressColumn->addWidget(progressText_);
  // What a finished import created, for a page opened again after it ended.
  result_ = line(QString());
  result_->setObjectName(QStringLiteral("importResultText"));
  // Made without a text, because the wording depends on the number of rows and on how many went
  // in.
  import_ = filledButton(QString(), QStringLiteral("importProductsButton"));
  connect(import_, &QPushButton::clicked, this, &ProductImportScreen::importRows);
  summaryColumn->addWidget(fileName_);
  summaryColumn->addWidget(ready_);
  summaryColumn->addWidget(warningsBox_);
  summaryColumn->addWidget(progress_);
  summaryColumn->addWidget(result_);
  summaryColumn->addWidget(new TapScale(import_));
  // Stays hidden until a render finds a chosen file.
  summary_->setVisible(false);
  column->addWidget(summary_);
  column->addStretch(1);
}

// Asks each label for its own hidden flag and not whether it is on screen, so the answer also
// holds while the page itself is not showing.
QList<QLabel *> ProductImportScreen::shownWarnings() const {
  QList<QLabel *> shown;
  for (QLabel *label : warningsBox_->findChildren<QLabel *>(QStringLiteral("importWarning"))) {
    if (!label->isHidden()) {
      shown.append(label);
    }
  }
  return shown;
}

void ProductImportScreen::render() {
  // Watched and not just read, so that each batch the import publishes brings the page up to date,
  // even when another page started the run.
  const ProductImportState import = ref().watch(productImportProvider);
  const bool ours = import.clubId == ref().watch(selectedClubIdProvider).value_or(QString());
  // A file chosen for another club shows as no file at all, yet its import stays untouched in the
  // container and appears again when that club is selected.
  shown_ = ours ? import : ProductImportState();
  const bool chosen = shown_.chosen();
  pick_->setText(chosen ? QStringLiteral("Cambiar archivo") : QStringLiteral("Elegir archivo CSV"));
  pick_->setEnabled(!isBusy());
  pick_->setBusy(reading_.isBusy());
  summary_->setVisible(chosen);
  fileName_->setText(QStringLiteral("Archivo: ") + shown_.file);
  const QString count = QString::number(shown_.rows.size());
  const bool one = shown_.rows.size() == 1;
  ready_->setText(count + (one ? QStringLiteral(" producto listo para importar")
                               : QStringLiteral(" productos listos para importar")));
  const QList<QLabel *> lines =
      warningsBox_->findChildren<QLabel *>(QStringLiteral("importWarning"));
  for (int i = 0; i < lines.size(); ++i) {
    // A position past the end gives an empty text, and the next line hides that label. Five
    // warnings fill the three labels with the first three; a single one leaves two hidden.
    lines.at(i)->setText(shown_.warnings.value(i));
    lines.at(i)->setHidden(i >= shown_.warnings.size());
  }
  warningsBox_->setHidden(shown_.warnings.isEmpty());
  const qsizetype left = shown_.left();
  // Of 2500 rows with 1000 sent, the button offers to go on with the 1500 left. Before the first
  // batch is in, it names the full count, in the singular for one row.
  import_->setText(shown_.sentRows == 0
                       ? QStringLiteral("Importar ") + count +
                             (one ? QStringLiteral(" producto") : QStringLiteral(" productos"))
                       : QStringLiteral("Seguir importando (quedan ") + QString::number(left) +
                             QStringLiteral(")"));
  // The action's own flag covers a press on this page; the state's flag also covers a run begun by
  // a page since closed.
  import_->setBusy(importing_.isBusy() || shown_.running);
  // Rows that went in are not offered again: a second press would create every product twice.
  import_->setEnabled(left > 0 && !isBusy());
  // A file of one batch goes at once; a larger one says how far it got.
  progress_->setVisible(shown_.rows.size() > importBatchRows &&
                        (shown_.sentRows > 0 || shown_.running));
  // Without rows the division would be 0 by 0, so the bar is set to zero. With 1000 of 2500 rows
  // sent it stands at 0.4.
  progressBar_->setValue(
      shown_.rows.isEmpty() ? 0.0 : double(shown_.sentRows) / double(shown_.rows.size()),
      theme::color(theme::colors::primary));
  // The count takes in refused rows too, as sentRows grows by the whole batch once it is answered.
  progressText_->setText(QStringLiteral("Importadas ") + QString::number(shown_.sentRows) +
                         QStringLiteral(" de ") + count + QStringLiteral(" filas"));
  // Only a finished import shows its result. After a failure the totals so far are kept in the
  // state but not shown here.
  result_->setVisible(shown_.finished());
  result_->setText(importCreatedText(shown_.total));
}

// Used for failures and for files without usable rows; the render that follows brings the buttons
// back in line with the actions' state.
void ProductImportScreen::tell(const QString &text) {
  showSnackBar(this, text);
  scheduleRender();
}

void ProductImportScreen::pickFile() {
  const std::shared_ptr<FilePicker> picker = platform::registry().get<FilePicker>();
  // Without a registered file picker the press does nothing. A file cannot be swapped while this
  // page's import is going.
  if (!picker || importing_.isBusy()) {
    return;
  }
  runAction(
      this, reading_, [picker] { return chooseAndRead(picker); },
      [this](const std::optional<ChosenFile> &chosen) {
        if (chosen) {
          show(chosen->reading, chosen->name);
        }
        // Needed after a cancelled choice as well, since only a render takes the busy look off the
        // button.
        scheduleRender();
      },
      [this](const ActionFailure &failure) { tell(failure.message); });
  scheduleRender();
}

// Hands a finished reading to the import. A reading that failed is only told to the person, so the
// file chosen before it stays in place.
void ProductImportScreen::show(const ProductCsvReading &reading, const QString &fileName) {
  const std::optional<QString> clubId = ref().read(selectedClubIdProvider);
  if (reading.failure) {
    tell(*reading.failure);
    return;
  }
  // Rows belong to a club, so without a selected one there is nowhere to keep them and the reading
  // is dropped.
  if (!clubId) {
    return;
  }
  // A new file replaces everything read before.
  ref().notifier(productImportProvider).choose(*clubId, fileName, reading);
  // The empty file has already been stored, so the page shows its name and warnings, while the
  // import button stays disabled with nothing left to send.
  if (reading.rows.isEmpty()) {
    tell(QStringLiteral("No encontramos filas válidas."));
  }
  scheduleRender();
}

// Starts the import or resumes it: both go the same way, because the run itself continues from
// sentRows. The checks repeat what the disabled button implies, for a call that does not come from
// a click.
void ProductImportScreen::importRows() {
  if (!ref().read(selectedClubIdProvider) || isBusy() || shown_.left() <= 0) {
    return;
  }
  // The work captures the repository and a weak container, not the page, so nothing in it reaches
  // for a widget that may be gone.
  const auto repository = ref().read(shopRepositoryProvider);
  const WeakContainer container(ref().container());
  // The catalogue loads again once the import ended, and also when it stopped at a failure:
  // the batches before it went in.
  LastingEffects<BulkImportResult> effects = categoriesReloadEffects<BulkImportResult>(container);
  effects.failed = [container](std::exception_ptr) { reloadCategoriesAndProducts(container); };
  // The effects hold only the container and can reload the catalogue without the page; the two
  // callbacks after them use this page to show the result or the failure.
  runLastingAction(
      this, importing_, [container, repository] { return importRest(container, repository); },
      std::move(effects), [this](const BulkImportResult &total) { showResult(total); },
      // The rows before stay in; the person resumes from the failed batch.
      [this](const ActionFailure &failure) { tell(failure.message); });
  scheduleRender();
}

// The render is scheduled before the dialog opens, so the page behind it also moves to the
// finished state.
void ProductImportScreen::showResult(const BulkImportResult &total) {
  scheduleRender();
  // The total is copied into the callback, because the reference passed in may end before the
  // dialog is built.
  askThen(
      this, [total](QWidget *anchor) { return showImportResult(anchor, total); },
      [this](bool done) {
        // Only "Listo" leads back to the shop. Closing the dialog in another way keeps the person
        // here, with the result text showing and no rows left to import.
        if (done) {
          Router::of(this).go(routes::shop());
        }
      },
      [](const ActionFailure &) {
        // A dialog that could not be shown leaves the person on the page, which already
        // says what was read; the import itself went through.
      });
}
