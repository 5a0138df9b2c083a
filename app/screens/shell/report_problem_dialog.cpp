#include "screens/shell/report_problem_dialog.h"

#include "core/state/state.h"
#include "core/theme/app_theme.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/action.h"
#include "providers/auth_controller.h"
#include "providers/club_providers.h"
#include "providers/support_repository_provider.h"
#include "screens/shell/report_problem_draft.h"
#include "screens/shell/shell_style.h"
#include "widgets/dialog_shell.h"
#include "widgets/fitting_scroll_area.h"
#include "widgets/multi_line_field.h"
#include "widgets/snack_bar.h"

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
const QString maybeSentText =
    QStringLiteral("Puede que el reporte ya nos haya llegado: no lo mandamos de nuevo. Si querés "
                   "agregar algo, cambiá la descripción.");
const QString thanksText =
    QStringLiteral("Recibimos tu reporte. ¡Gracias! Te contestamos por mail si hace falta.");

// The id of the selected club when its record is at hand. Read once, without watching: the
// dialog does not follow later changes.
std::optional<QString> loadedClubId() {
  ProviderContainer &container = ProviderContainer::current();
  // Nothing has asked for the club yet, so no record is loaded: no reason to fetch one now.
  if (!container.exists(clubDetailProvider)) {
    return std::nullopt;
  }
  if (const std::optional<ClubOut> club = loadedClub(container.read(clubDetailProvider))) {
    return club->id;
  }
  return std::nullopt;
}

// The id of the account signed in now, if any.
std::optional<QString> signedInUserId() {
  const AsyncValue<AuthState> session = ProviderContainer::current().read(authControllerProvider);
  const AuthState *auth = session.hasError() ? nullptr : session.valueOrNull();
  if (!auth || !auth->isSignedIn()) {
    return std::nullopt;
  }
  return auth->user->id;
}

// The dialog's shell with its own state: the description being typed, whether a report is on
// its way and the failure to show under the field.
class ReportProblemShell : public DialogShell {
public:
  explicit ReportProblemShell(QWidget *anchor);

private:
  void buildContent();
  void contentHeightChanged();
  void render();
  void submit();
  void restoreDraft();
  void keepDraftIfSessionEnded();

  QScrollArea *scroll_ = nullptr;
  MultiLineField *field_ = nullptr;
  QPlainTextEdit *edit_ = nullptr;
  QLabel *error_ = nullptr;
  MaterialButton *cancelButton_ = nullptr;
  MaterialButton *sendButton_ = nullptr;
  QPointer<QWidget> window_;
  ActionBusy sending_;
  std::optional<QString> errorText_;
  // The description of a report whose answer was lost after it left: the service may hold it,
  // and the panel cannot read reports back to check, so that same text is not sent again.
  std::optional<QString> maybeSent_;
  // Whose description this is: the account signed in when the dialog opened.
  std::optional<QString> userId_;
};

ReportProblemShell::ReportProblemShell(QWidget *anchor)
    : DialogShell(anchor, shell_style::reportDialogWidth), window_(anchor->window()) {
  setObjectName(QStringLiteral("reportProblemDialog"));
  setTitle(title);
  buildContent();
  restoreDraft();
  render();
  // Losing the session closes the dialog with its page; the text must not go with it.
  connect(this, &ModalOverlay::finished, this, [this] { keepDraftIfSessionEnded(); });
}

void ReportProblemShell::restoreDraft() {
  userId_ = signedInUserId();
  ProviderContainer &container = ProviderContainer::current();
  const std::optional<ReportProblemDraft> draft = container.read(reportProblemDraftProvider);
  if (userId_ && draft && draft->userId == *userId_) {
    edit_->setPlainText(draft->text);
    container.notifier(reportProblemDraftProvider).set(std::nullopt);
  }
}

void ReportProblemShell::keepDraftIfSessionEnded() {
  const QString text = edit_->toPlainText();
  if (!userId_ || text.trimmed().isEmpty() || signedInUserId() == userId_) {
    return;
  }
  ProviderContainer::current()
      .notifier(reportProblemDraftProvider)
      .set(ReportProblemDraft{*userId_, text});
}

void ReportProblemShell::buildContent() {
  auto *scroll = new FittingScrollArea(panel());
  scroll->setMinimumHintHeight(shell_style::reportMinimumContentHeight);
  scroll_ = scroll;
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
  setStyleRole(error_, theme::StyleRole::error);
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
  const bool sending = sending_.isBusy();
  edit_->setEnabled(!sending);
  cancelButton_->setEnabled(!sending);
  sendButton_->setBusy(sending);
  if (!sending) {
    sendButton_->setEnabled(maybeSent_ != edit_->toPlainText().trimmed());
  }
  error_->setText(errorText_.value_or(QString()));
  if (error_->isVisibleTo(panel()) != errorText_.has_value()) {
    error_->setVisible(errorText_.has_value());
    contentHeightChanged();
  }
}

void ReportProblemShell::submit() {
  if (sending_.isBusy()) {
    return;
  }
  const QString message = edit_->toPlainText().trimmed();
  if (message == maybeSent_) {
    return;
  }
  if (message.isEmpty()) {
    errorText_ = blankText;
    render();
    return;
  }
  errorText_.reset();
  runAction(
      this, sending_,
      [message] {
        const std::shared_ptr<SupportRepository> repository =
            ProviderContainer::current().read(supportRepositoryProvider);
        return repository->reportProblem(message, loadedClubId());
      },
      [this] {
        // Closed while the report was on its way: nothing more to tell.
        if (isFinished()) {
          return;
        }
        const QPointer<QWidget> window = window_;
        finish(QVariant());
        if (window) {
          showSnackBar(window, thanksText, theme::durations::snackBar);
        }
      },
      [this, message](const ActionFailure &failure) {
        if (isFinished()) {
          return;
        }
        if (failure.mayHaveBeenTaken) {
          maybeSent_ = message;
          errorText_ = maybeSentText;
        } else {
          // Refused or never sent: the person is told the same thing and may try again.
          errorText_ = failedText;
        }
        render();
      });
  render();
}

} // namespace

QCoro::Task<> showReportProblemDialog(QWidget *parent) {
  auto *shell = new ReportProblemShell(parent);
  co_await awaitOverlay(shell);
}
