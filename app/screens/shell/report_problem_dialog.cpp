#include "screens/shell/report_problem_dialog.h"

#include "core/state/state.h"
#include "core/theme/app_theme.h"
#include "core/ui/action.h"
#include "providers/club_providers.h"
#include "providers/support_repository_provider.h"
#include "widgets/dialog_shell.h"
#include "widgets/snack_bar.h"

#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>

#include <chrono>
#include <cmath>
#include <memory>
#include <optional>

namespace {

const QString title = QStringLiteral("Reportar un problema");
const QString blankText = QStringLiteral("Escribí una descripción del problema.");
const QString failedText =
    QStringLiteral("No pudimos enviar el reporte. Probá de nuevo en unos minutos.");
const QString thanksText =
    QStringLiteral("Recibimos tu reporte. ¡Gracias! Te contestamos por mail si hace falta.");
constexpr int dialogWidth = 480;
constexpr int firstLines = 4;
constexpr int mostLines = 8;
// The plain-text editor shows a scroll bar unless a little room is left below its last line.
constexpr int scrollSlack = 2;

// The id of the selected club when its record is at hand. Read once, without watching: the
// dialog does not follow later changes.
std::optional<QString> loadedClubId() {
  ProviderContainer &container = ProviderContainer::current();
  // Nothing has asked for the club yet, so no record is loaded: no reason to fetch one now.
  if (!container.exists(clubDetailProvider)) {
    return std::nullopt;
  }
  const AsyncValue<std::optional<ClubOut>> detail = container.read(clubDetailProvider);
  if (const std::optional<ClubOut> *club = detail.valueOrNull(); club && *club) {
    return (*club)->id;
  }
  return std::nullopt;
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
  QSize minimumSizeHint() const override { return QSize(0, 48); }
};

// The dialog's shell with its own state: the description being typed, whether a report is on
// its way and the failure to show under the field.
class ReportProblemShell : public DialogShell {
public:
  explicit ReportProblemShell(QWidget *anchor);

private:
  void buildContent();
  void limitLength();
  void fitHeight();
  void contentHeightChanged();
  void render();
  void submit();

  QScrollArea *scroll_ = nullptr;
  QPlainTextEdit *edit_ = nullptr;
  QLabel *counter_ = nullptr;
  QLabel *error_ = nullptr;
  MaterialButton *cancelButton_ = nullptr;
  MaterialButton *sendButton_ = nullptr;
  QPointer<QWidget> window_;
  ActionBusy sending_;
  std::optional<QString> errorText_;
  bool limiting_ = false;
};

ReportProblemShell::ReportProblemShell(QWidget *anchor)
    : DialogShell(anchor, dialogWidth), window_(anchor->window()) {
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
  column->setSpacing(8);

  auto *intro =
      new QLabel(QStringLiteral("Contanos qué pasó y nos llega directo al equipo de soporte."));
  intro->setObjectName(QStringLiteral("reportProblemIntroLabel"));
  intro->setWordWrap(true);
  setTextStyle(intro, QStringLiteral("bodyMedium"));
  column->addWidget(intro);
  column->addSpacing(4);

  edit_ = new QPlainTextEdit();
  edit_->setObjectName(QStringLiteral("problemTextEdit"));
  edit_->setAccessibleName(QStringLiteral("Descripción del problema"));
  edit_->setPlaceholderText(QStringLiteral("Describí el problema…"));
  edit_->setTabChangesFocus(true);
  edit_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  column->addWidget(edit_);

  counter_ = new QLabel();
  counter_->setObjectName(QStringLiteral("problemCounterLabel"));
  counter_->setAlignment(Qt::AlignRight);
  setTextStyle(counter_, QStringLiteral("bodySmall"));
  setMuted(counter_);
  column->addWidget(counter_);

  error_ = new QLabel();
  error_->setObjectName(QStringLiteral("problemErrorLabel"));
  error_->setTextFormat(Qt::PlainText);
  error_->setWordWrap(true);
  error_->setProperty("role", QStringLiteral("error"));
  QFont errorFont = error_->font();
  errorFont.setPixelSize(13);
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

  connect(edit_, &QPlainTextEdit::textChanged, this, [this] {
    limitLength();
    render();
  });
  connect(edit_->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged,
          this, [this] { fitHeight(); });
  fitHeight();
}

// Typing stops at the limit: what goes past it is cut from what was just typed or pasted,
// where the cursor stands, so the text before and after it stays as it was.
void ReportProblemShell::limitLength() {
  if (limiting_) {
    return;
  }
  const QString text = edit_->toPlainText();
  qsizetype excess = text.size() - report_problem::maxLength;
  if (excess <= 0) {
    return;
  }
  limiting_ = true;
  QTextCursor cursor = edit_->textCursor();
  int end = cursor.position();
  if (end < excess) {
    end = int(text.size());
  }
  int start = int(end - excess);
  // Never leave half of a character that takes two code units.
  if (start > 0 && text.at(start).isLowSurrogate()) {
    --start;
  }
  cursor.setPosition(start);
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
  edit_->setTextCursor(cursor);
  limiting_ = false;
}

// Four lines at first, growing with the text up to eight; past that the field scrolls.
void ReportProblemShell::fitHeight() {
  // A plain-text document measures its height in lines, wrapped lines included.
  const int lines = int(edit_->document()->documentLayout()->documentSize().height());
  const int shown = qBound(firstLines, lines, mostLines);
  // The frame, border and padding are all in the contents margins of a QFrame.
  const QMargins margins = edit_->contentsMargins();
  // A line as the document lays it out, which may differ from the font's nominal spacing.
  const QTextBlock first = edit_->document()->firstBlock();
  const QRectF firstBounds = edit_->document()->documentLayout()->blockBoundingRect(first);
  const int lineCount = first.layout() ? first.layout()->lineCount() : 0;
  const double lineHeight = lineCount > 0 && firstBounds.height() > 0
                                ? firstBounds.height() / lineCount
                                : edit_->fontMetrics().lineSpacing();
  const int height = int(std::ceil(shown * lineHeight)) +
                     int(2 * edit_->document()->documentMargin()) + margins.top() +
                     margins.bottom() + scrollSlack;
  if (edit_->height() != height || edit_->minimumHeight() != height) {
    edit_->setFixedHeight(height);
    contentHeightChanged();
  }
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
  counter_->setText(
      QStringLiteral("%1/%2").arg(edit_->toPlainText().size()).arg(report_problem::maxLength));
  const bool sending = sending_.isBusy();
  edit_->setEnabled(!sending);
  cancelButton_->setEnabled(!sending);
  sendButton_->setBusy(sending);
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
          showSnackBar(window, thanksText, std::chrono::milliseconds(4000));
        }
      },
      [this](const ActionFailure &) {
        if (isFinished()) {
          return;
        }
        // Whatever went wrong, the person is told the same thing and may try again.
        errorText_ = failedText;
        render();
      });
  render();
}

} // namespace

QCoro::Task<> showReportProblemDialog(QWidget *parent) {
  auto *shell = new ReportProblemShell(parent);
  co_await awaitOverlay(shell);
}
