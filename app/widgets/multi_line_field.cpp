#include "widgets/multi_line_field.h"

#include "core/theme/app_theme.h"
#include "core/theme/style_role.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The plain-text editor shows a scroll bar unless a little room is left below its last line.
constexpr int scrollSlack = 2;

} // namespace

MultiLineField::MultiLineField(const QString &placeholder, const MultiLineFieldMetrics &metrics,
                               QWidget *parent)
    : QWidget(parent), metrics_(metrics) {
  setObjectName(QStringLiteral("multiLineField"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::xs);

  edit_ = new QPlainTextEdit(this);
  edit_->setObjectName(QStringLiteral("multiLineTextEdit"));
  edit_->setPlaceholderText(placeholder);
  edit_->setTabChangesFocus(true);
  edit_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  column->addWidget(edit_);

  counter_ = new QLabel(this);
  counter_->setObjectName(QStringLiteral("multiLineCounterLabel"));
  counter_->setAlignment(Qt::AlignRight);
  setTextStyle(counter_, theme::TextStyle::bodySmall);
  setMuted(counter_);
  counter_->setVisible(metrics_.maxLength > 0);
  column->addWidget(counter_);

  errorLabel_ = new QLabel(this);
  errorLabel_->setObjectName(QStringLiteral("multiLineErrorLabel"));
  errorLabel_->setTextFormat(Qt::PlainText);
  errorLabel_->setWordWrap(true);
  setStyleRole(errorLabel_, theme::StyleRole::error);
  errorLabel_->hide();
  column->addWidget(errorLabel_);

  connect(edit_, &QPlainTextEdit::textChanged, this, [this] {
    limitLength();
    updateCounter();
    emit textChanged();
  });
  connect(edit_->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged,
          this, [this] { fitHeight(); });
  // The style sheet sets the padding and the font only once the field is polished.
  edit_->installEventFilter(this);
  updateCounter();
  fitHeight();
}

bool MultiLineField::eventFilter(QObject *object, QEvent *event) {
  if (object == edit_ && (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange ||
                          event->type() == QEvent::FontChange || event->type() == QEvent::Show)) {
    fitHeight();
  }
  return QWidget::eventFilter(object, event);
}

QString MultiLineField::text() const {
  return edit_->toPlainText();
}

void MultiLineField::setErrorText(const QString &error) {
  if (error_ == error) {
    return;
  }
  error_ = error;
  errorLabel_->setText(error_);
  errorLabel_->setVisible(!error_.isEmpty());
  edit_->setAccessibleDescription(error_);
  emit heightChanged();
}

void MultiLineField::updateCounter() {
  if (metrics_.maxLength > 0) {
    counter_->setText(
        QStringLiteral("%1/%2").arg(edit_->toPlainText().size()).arg(metrics_.maxLength));
  }
}

// Typing stops at the limit: what goes past it is cut from what was just typed or pasted,
// where the cursor stands, so the text before and after it stays as it was.
void MultiLineField::limitLength() {
  if (limiting_ || metrics_.maxLength <= 0) {
    return;
  }
  const QString text = edit_->toPlainText();
  qsizetype excess = text.size() - metrics_.maxLength;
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

// The first lines at first, growing with the text up to the most; past that the field scrolls.
void MultiLineField::fitHeight() {
  // A plain-text document measures its height in lines, wrapped lines included.
  const int lines = int(edit_->document()->documentLayout()->documentSize().height());
  const int shown = qBound(metrics_.firstLines, lines, metrics_.mostLines);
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
    emit heightChanged();
  }
}
