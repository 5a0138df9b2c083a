/*
 * Asks for the club's name before its account is deleted and turns the way the dialog closes into
 * an answer. askToDeleteAccount builds the dialog, shows it and suspends until the overlay yields
 * a QVariant: the string exportResult from the export button, true from the red button, or
 * something else when the person backs out. Deleting and exporting are left to the caller, which
 * receives the choice. The wording of the amber box depends on whether the document count is
 * known.
 */
#include "screens/settings/delete_account_dialog.h"

#include "core/theme/app_theme.h"
#include "core/theme/shared_shades.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "screens/settings/settings_style.h"
#include "widgets/card_frame.h"
#include "widgets/dialog_shell.h"
#include "widgets/icon_label.h"
#include "widgets/material_button.h"
#include "widgets/plain_label.h"
#include "widgets/text_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// A string, so that it cannot be mistaken for the bool that the red button gives.
const QString exportResult = QStringLiteral("export");

// The amber box about the documents the law keeps, with the way to take them out first.
QWidget *documentsBox(DialogShell &shell, const QString &text) {
  CardMetrics metrics;
  metrics.radius = settings_style::warningRadius;
  metrics.borderWidth = 0;
  metrics.background = theme::withAlpha(theme::shades::amber, settings_style::warningFillOpacity);
  metrics.padding =
      QMargins(theme::spacing::md, theme::spacing::md, theme::spacing::md, theme::spacing::sm);
  auto *box = new CardFrame(metrics);
  box->setObjectName(QStringLiteral("fiscalDocumentsBox"));
  auto *column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::xs);
  column->addWidget(
      plainLabel(text, QStringLiteral("fiscalDocumentsLabel"), theme::TextStyle::bodyMedium));
  MaterialButton *exportFirst = textButton(QStringLiteral("Exportar comprobantes primero"),
                                           QStringLiteral("exportFirstButton"));
  exportFirst->setIconName(QStringLiteral("file_download"));
  // The shell is the connection's context as well as its target, so the lambda cannot run once the
  // shell has been destroyed.
  QObject::connect(exportFirst, &QPushButton::clicked, &shell,
                   [shell = &shell] { shell->finish(exportResult); });
  column->addWidget(exportFirst, 0, Qt::AlignLeft);
  return box;
}

} // namespace

// For a club named "Club Norte", typing " club norte " matches, while "clubnorte" does not.
bool deletionNameMatches(const QString &typed, const QString &clubName) {
  return typed.trimmed().toLower() == clubName.trimmed().toLower();
}

QString authorizedDocumentsWarning(int count) {
  // Both words take their plural together: 1 gives "1 comprobante fiscal" and 3 gives "3
  // comprobantes fiscales".
  const bool one = count == 1;
  return QStringLiteral("Este club emitió ") + QString::number(count) +
         QStringLiteral(" comprobante") + (one ? QString() : QStringLiteral("s")) +
         QStringLiteral(" fiscal") + (one ? QString() : QStringLiteral("es")) +
         QStringLiteral(" (facturas y notas de crédito). Por ley deben conservarse: antes de "
                        "borrar, descargá el CSV para el contador y los PDFs desde Comprobantes. "
                        "Si emitiste facturas reales (producción), la baja se gestiona con "
                        "soporte.");
}

QString uncountedDocumentsCaution() {
  return QStringLiteral(
      "No pudimos verificar si el club emitió comprobantes fiscales. Si emitiste facturas "
      "electrónicas, por ley deben conservarse: antes de borrar, descargá el CSV para el "
      "contador y los PDFs desde Comprobantes. Si emitiste facturas reales (producción), la "
      "baja se gestiona con soporte.");
}

// The name and the count come by value, so they live in the coroutine's frame and stay valid
// across the co_await even when the caller passed temporaries.
QCoro::Task<std::optional<DeleteAccountChoice>>
askToDeleteAccount(QWidget *anchor, QString clubName, std::optional<int> authorizedDocuments) {
  auto *shell = new DialogShell(anchor, 480);
  shell->setObjectName(QStringLiteral("deleteAccountDialog"));
  shell->setTitle(QStringLiteral("Eliminar cuenta del club"));
  QVBoxLayout *content = shell->contentLayout();
  content->addWidget(new IconLabel(QStringLiteral("warning_amber"), settings_style::dialogIconSize,
                                   theme::color(theme::colors::error)),
                     0, Qt::AlignLeft);
  content->addWidget(plainLabel(
      QStringLiteral("Esta acción es permanente y no se puede deshacer. Se eliminarán el club y "
                     "todos sus datos: canchas, reservas, torneos, clases, productos, pagos, "
                     "estadísticas y los comprobantes fiscales emitidos."),
      QStringLiteral("deleteAccountMessageLabel"), theme::TextStyle::bodyMedium));
  // An unknown count is not treated as zero: it shows the caution, a count of one or more shows
  // the number, and a known zero shows no box.
  if (!authorizedDocuments) {
    content->addWidget(documentsBox(*shell, uncountedDocumentsCaution()));
  } else if (*authorizedDocuments >= 1) {
    content->addWidget(documentsBox(*shell, authorizedDocumentsWarning(*authorizedDocuments)));
  }

  auto *ask = plainLabel(QStringLiteral("Para confirmar, escribí el nombre del club:"),
                         QStringLiteral("confirmNamePromptLabel"), theme::TextStyle::titleSmall);
  content->addWidget(ask);
  auto *name = plainLabel(clubName, QStringLiteral("clubNameLabel"), theme::TextStyle::bodyMedium);
  setMuted(name);
  content->addWidget(name);
  auto *field = new TextField(QStringLiteral("Nombre del club"));
  field->setObjectName(QStringLiteral("confirmNameTextField"));
  field->lineEdit()->setAccessibleName(field->label());
  content->addWidget(field);

  // An empty QVariant is neither the export string nor a bool, so cancelling ends in nullopt.
  shell->addButton(QStringLiteral("Cancelar"), MaterialButton::Kind::text, QVariant(),
                   QStringLiteral("cancelButton"));
  MaterialButton *confirm =
      shell->addButton(QStringLiteral("Eliminar definitivamente"), MaterialButton::Kind::danger,
                       true, QStringLiteral("confirmDeleteButton"));
  // The button starts disabled because nothing has been typed yet; from then on each change is
  // compared again, so altering a name that matched disables it once more.
  confirm->setEnabled(false);
  QObject::connect(field, &TextField::textChanged, confirm,
                   [confirm, clubName](const QString &typed) {
                     confirm->setEnabled(deletionNameMatches(typed, clubName));
                   });

  shell->present();
  field->lineEdit()->setFocus();
  QCoro::Task<QVariant> showing = awaitOverlay(shell);
  const QVariant result = co_await std::move(showing);
  if (result == QVariant(exportResult)) {
    co_return DeleteAccountChoice::exportFirst;
  }
  // The type is tested before the value because QVariant::toBool also turns many non-empty strings
  // and non-zero numbers into true; just a real bool may confirm a deletion.
  if (result.metaType() == QMetaType::fromType<bool>() && result.toBool()) {
    co_return DeleteAccountChoice::confirmed;
  }
  co_return std::nullopt;
}
