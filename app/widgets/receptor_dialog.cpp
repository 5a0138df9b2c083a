/*
 * Collects a buyer's document data in a form and hands it back through a coroutine. ask() puts the
 * form in a shell and waits; the issue button calls chosen(), and a recipient found there becomes
 * the shell's result. The selected document kind drives both sides: followKind() adapts the
 * visible fields, and chosen() picks the matching type and condition codes.
 */
#include "widgets/receptor_dialog.h"

#include "core/theme/app_theme.h"
#include "widgets/dialog_shell.h"
#include "widgets/focus_wheel_combo_box.h"
#include "widgets/segmented_button.h"
#include "widgets/text_field.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

struct Condition {
  const char *label;
  int code;
};

// ARCA's codes of the buyer's VAT condition offered for a CUIT, Monotributo first.
constexpr Condition conditions[] = {
    {"Monotributo", 6},
    {"Responsable Inscripto", 1},
    {"IVA Exento", 4},
};

// Drops separators and anything else outside ASCII 0 to 9, so "20-12345678-9" becomes
// "20123456789".
QString digitsOf(const QString &text) {
  QString digits;
  for (const QChar c : text) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
      digits += c;
    }
  }
  return digits;
}

} // namespace

ReceptorDialog::ReceptorDialog(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("receptorDialog"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::md);

  // The order of the segments matters: isCuit() takes index 0 as CUIT.
  kind_ = new SegmentedButton({QStringLiteral("CUIT"), QStringLiteral("DNI")}, this);
  kind_->setObjectName(QStringLiteral("docKindSegmentedButton"));
  kind_->setAccessibleName(QStringLiteral("Tipo de documento"));
  column->addWidget(kind_);

  number_ = new TextField(QStringLiteral("CUIT"), this);
  number_->setObjectName(QStringLiteral("docNumberTextField"));
  number_->lineEdit()->setInputMethodHints(Qt::ImhPreferNumbers);
  column->addWidget(number_);

  conditionLabel_ = new QLabel(QStringLiteral("Condición frente al IVA"), this);
  conditionLabel_->setObjectName(QStringLiteral("ivaConditionLabel"));
  setMuted(conditionLabel_);
  column->addWidget(conditionLabel_);
  condition_ = new FocusWheelComboBox(this);
  condition_->setObjectName(QStringLiteral("ivaConditionComboBox"));
  condition_->setAccessibleName(conditionLabel_->text());
  // Each code travels as the item's data, which chosen() reads back, so labels can change without
  // touching the result. The first item added becomes the current one, which makes the first row
  // of the table the default.
  for (const Condition &c : conditions) {
    condition_->addItem(QString::fromUtf8(c.label), c.code);
  }
  conditionLabel_->setBuddy(condition_);
  column->addWidget(condition_);

  remember_ = new QCheckBox(QStringLiteral("Recordarlo para próximas facturas"), this);
  remember_->setObjectName(QStringLiteral("saveToProfileCheckBox"));
  remember_->setChecked(true);
  column->addWidget(remember_);

  connect(kind_, &SegmentedButton::currentIndexChanged, this, [this] { followKind(); });
  // Run once by hand so that the label, hint and visible fields match the starting segment before
  // anyone switches it. It uses the fields made above, so it has to come after them.
  followKind();
}

bool ReceptorDialog::isCuit() const {
  return kind_->currentIndex() == 0;
}

void ReceptorDialog::followKind() {
  const bool cuit = isCuit();
  number_->setLabel(cuit ? QStringLiteral("CUIT") : QStringLiteral("DNI"));
  number_->setHint(cuit ? QStringLiteral("20-12345678-9") : QStringLiteral("12345678"));
  number_->lineEdit()->setAccessibleName(number_->label());
  // Hidden, not reset: the condition chosen for a CUIT is still there when CUIT comes back.
  conditionLabel_->setVisible(cuit);
  condition_->setVisible(cuit);
}

std::optional<ReceptorData> ReceptorDialog::chosen() const {
  const QString digits = digitsOf(number_->text());
  if (digits.isEmpty()) {
    return std::nullopt;
  }
  ReceptorData recipient;
  recipient.docNro = digits;
  recipient.saveToProfile = remember_->isChecked();
  if (isCuit()) {
    recipient.docTipo = ReceptorData::cuit;
    recipient.condicionIvaReceptor = condition_->currentData().toInt();
  } else {
    recipient.docTipo = ReceptorData::dni;
    // The combo box keeps its earlier choice while hidden, so a DNI must take the fixed code
    // rather than the current item.
    recipient.condicionIvaReceptor = ReceptorData::finalConsumer;
  }
  return recipient;
}

// The title is taken by value because a coroutine outlives the call that starts it; a reference
// could dangle after the first suspension.
QCoro::Task<std::optional<ReceptorData>> ReceptorDialog::ask(QWidget *anchor, QString title) {
  auto *shell = new DialogShell(anchor);
  shell->setObjectName(QStringLiteral("receptorDialogShell"));
  shell->setTitle(title);
  auto *form = new ReceptorDialog();
  shell->contentLayout()->addWidget(form);
  shell->addButton(QStringLiteral("Cancelar"), MaterialButton::Kind::text, QVariant(),
                   QStringLiteral("cancelButton"));
  // The callback finishes the shell itself, and only with a recipient. The lambda holds plain
  // pointers, so the form must live as long as the shell's button can be pressed.
  shell->addActionButton(QStringLiteral("Emitir factura"), MaterialButton::Kind::filled,
                         QStringLiteral("issueInvoiceButton"), [shell, form] {
                           // Without a digit there is nothing to send; the dialog stays as it is.
                           if (const auto recipient = form->chosen()) {
                             shell->finish(QVariant::fromValue(*recipient));
                           }
                         });
  shell->present();
  form->numberField()->lineEdit()->setFocus();
  QCoro::Task<QVariant> showing = awaitOverlay(shell);
  const QVariant result = co_await std::move(showing);
  // The type of the result tells the outcomes apart: the issue button stores a ReceptorData, while
  // the cancel button carries an empty QVariant. Any other type yields no recipient.
  if (result.metaType() != QMetaType::fromType<ReceptorData>()) {
    co_return std::nullopt;
  }
  co_return result.value<ReceptorData>();
}
