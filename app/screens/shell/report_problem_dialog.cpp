#include "screens/shell/report_problem_dialog.h"

#include "core/state/state.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "providers/club_providers.h"
#include "providers/http_client_providers.h"
#include "screens/shell/shell_style.h"
#include "widgets/dialog_shell.h"
#include "widgets/multi_line_field.h"
#include "widgets/snack_bar.h"

#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <chrono>
#include <memory>
#include <optional>

namespace {

const QString title = QStringLiteral("Reportar un problema");
const QString blankText = QStringLiteral("Escribí una descripción del problema.");
const QString failedText =
    QStringLiteral("No pudimos enviar el reporte. Probá de nuevo en unos minutos.");
const QString thanksText =
    QStringLiteral("Recibimos tu reporte. ¡Gracias! Te contestamos por mail si hace falta.");
const QString reportPath = QStringLiteral("/support/report-problem");

// The request body: the description, where it comes from and, when a club record is at hand,
// its id. Read once, without watching: the dialog does not follow later changes.
QJsonObject reportBody(const QString &message) {
  QJsonObject body{{QStringLiteral("message"), message},
                   {QStringLiteral("source"), QStringLiteral("club")}};
  ProviderContainer &container = ProviderContainer::current();
  // Nothing has asked for the club yet, so no record is loaded: no reason to fetch one now.
  if (container.exists(clubDetailProvider)) {
    if (const std::optional<ClubOut> club = loadedClub(container.read(clubDetailProvider))) {
      body.insert(QStringLiteral("club_id"), club->id);
    }
  }
  return body;
}

// Scrolls only when the window is too short for the content; otherwise it asks for the
// content's whole height, so that the dialog grows with the field.
class FittingScrollArea : public QScrollArea {
public:
  using QScrollArea::QScrollArea;

  QSize sizeHint() const override {
    const QSize content = widget() ? widget()->sizeHint() : QSize();
    const int frame = 2 * frameWidth();
    return QSize(content.width() + frame, content.height() + frame);
  }
  QSize minimumSizeHint() const override {
    return QSize(0, shell_style::reportMinimumContentHeight);
  }
};

// The dialog's shell with its own state: the description being typed, whether a report is on
// its way and the failure to show under the field.
class ReportProblemShell : public DialogShell {
public:
  explicit ReportProblemShell(QWidget *anchor);

private:
  void buildContent();
  void contentHeightChanged();
  void render();
  QCoro::Task<> submit();

  QScrollArea *scroll_ = nullptr;
  MultiLineField *field_ = nullptr;
  QPlainTextEdit *edit_ = nullptr;
  QLabel *error_ = nullptr;
  MaterialButton *cancelButton_ = nullptr;
  MaterialButton *sendButton_ = nullptr;
  QPointer<QWidget> window_;
  bool sending_ = false;
  std::optional<QString> errorText_;
};

ReportProblemShell::ReportProblemShell(QWidget *anchor)
    : DialogShell(anchor, shell_style::reportDialogWidth), window_(anchor->window()) {
  setObjectName(QStringLiteral("reportProblemDialog"));
  setTitle(title);
  buildContent();
  render();
}

void ReportProblemShell::buildContent() {
  scroll_ = new FittingScrollArea(panel());
  QScrollArea *scroll = scroll_;
  scroll->setObjectName(QStringLiteral("reportProblemScrollArea"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The description takes the focus when the dialog opens, not its frame.
  scroll->setFocusPolicy(Qt::NoFocus);
  auto *content = new QWidget();
  content->setObjectName(QStringLiteral("reportProblemContent"));
  auto *column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::sm);

  auto *intro =
      new QLabel(QStringLiteral("Contanos qué pasó y nos llega directo al equipo de soporte."));
  intro->setObjectName(QStringLiteral("reportProblemIntroLabel"));
  intro->setWordWrap(true);
  setTextStyle(intro, theme::TextStyle::bodyMedium);
  column->addWidget(intro);
  column->addSpacing(theme::spacing::xs);

  field_ = new MultiLineField(QStringLiteral("Describí el problema…"),
                              MultiLineFieldMetrics{shell_style::reportFirstLines,
                                                    shell_style::reportMostLines,
                                                    report_problem::maxLength});
  edit_ = field_->edit();
  edit_->setObjectName(QStringLiteral("problemTextEdit"));
  edit_->setAccessibleName(QStringLiteral("Descripción del problema"));
  field_->counter()->setObjectName(QStringLiteral("problemCounterLabel"));
  column->addWidget(field_);

  error_ = new QLabel();
  error_->setObjectName(QStringLiteral("problemErrorLabel"));
  error_->setTextFormat(Qt::PlainText);
  error_->setWordWrap(true);
  error_->setProperty("role", QStringLiteral("error"));
  QFont errorFont = error_->font();
  errorFont.setPixelSize(shell_style::reportErrorPixelSize);
  error_->setFont(errorFont);
  error_->hide();
  column->addWidget(error_);

  scroll->setWidget(content);
  contentLayout()->addWidget(scroll);

  cancelButton_ = addButton(QStringLiteral("Cancelar"), MaterialButton::Kind::text, QVariant(),
                            QStringLiteral("cancelButton"));
  cancelButton_->setAccessibleName(cancelButton_->text());
  // "Enviar" submits instead of closing: only a report that went through closes the dialog.
  sendButton_ = addActionButton(QStringLiteral("Enviar"), MaterialButton::Kind::filled,
                                QStringLiteral("sendButton"), [this] { submit(); });
  sendButton_->setAccessibleName(sendButton_->text());

  connect(field_, &MultiLineField::textChanged, this, [this] { render(); });
  connect(field_, &MultiLineField::heightChanged, this, [this] { contentHeightChanged(); });
}

// The shell places its panel from the content's height when it opens or the window changes;
// a taller field or a new error line must move it too.
void ReportProblemShell::contentHeightChanged() {
  scroll_->updateGeometry();
  // Measured now, not on the next layout pass: the panel is placed from these sizes at once.
  panel()->layout()->invalidate();
  panel()->layout()->activate();
  if (isVisible()) {
    layoutPanel();
  }
}

void ReportProblemShell::render() {
  edit_->setEnabled(!sending_);
  cancelButton_->setEnabled(!sending_);
  sendButton_->setBusy(sending_);
  error_->setText(errorText_.value_or(QString()));
  if (error_->isVisibleTo(panel()) != errorText_.has_value()) {
    error_->setVisible(errorText_.has_value());
    contentHeightChanged();
  }
}

QCoro::Task<> ReportProblemShell::submit() {
  if (sending_) {
    co_return;
  }
  const QString message = edit_->toPlainText().trimmed();
  if (message.isEmpty()) {
    errorText_ = blankText;
    render();
    co_return;
  }
  sending_ = true;
  errorText_.reset();
  render();

  const QPointer<ReportProblemShell> self(this);
  const QPointer<QWidget> window = window_;
  bool sent = false;
  try {
    const std::shared_ptr<HttpClient> client =
        ProviderContainer::current().read(authedHttpClientProvider);
    const QJsonObject body = reportBody(message);
    const QString path = reportPath;
    co_await client->post(path, body);
    sent = true;
  } catch (...) {
    // Whatever went wrong, the person is told the same thing and may try again.
    sent = false;
  }
  // Closed while the report was on its way: nothing more to tell.
  if (!self || self->isFinished()) {
    co_return;
  }
  if (sent) {
    finish(QVariant());
    if (window) {
      showSnackBar(window, thanksText, theme::durations::snackBar);
    }
    co_return;
  }
  sending_ = false;
  errorText_ = failedText;
  render();
}

} // namespace

QCoro::Task<> showReportProblemDialog(QWidget *parent) {
  auto *shell = new ReportProblemShell(parent);
  co_await awaitOverlay(shell);
}
