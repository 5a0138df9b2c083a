/*
 * Puts the outcome of a product import into Spanish text and shows it in a dialog. The created
 * count comes first; when rows were refused, a bold title and a short list follow. The text
 * functions only build strings from the result, so a page can show the same wording without
 * opening the dialog.
 */
#include "screens/shop/product_import_result.h"

#include "core/theme/app_theme.h"
#include "widgets/dialog_shell.h"

#include <QFont>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// How many refused rows the dialog lists.
constexpr int listedProblems = 5;

} // namespace

QString importCreatedText(const BulkImportResult &result) {
  QString text = QStringLiteral("Se crearon ") + QString::number(result.created) +
                 QStringLiteral(" productos");
  if (result.categoriesCreated > 0) {
    text += QStringLiteral(" y ") + QString::number(result.categoriesCreated) +
            QStringLiteral(" categorías");
  }
  return text + QStringLiteral(".");
}

QString importProblemsTitle(const BulkImportResult &result) {
  if (result.errors.isEmpty()) {
    return {};
  }
  // Counts every refused row, while the list under it stops at listedProblems: 12 errors give "12
  // filas" above five lines.
  return QString::number(result.errors.size()) + QStringLiteral(" filas con problemas:");
}

QStringList importProblemLines(const BulkImportResult &result) {
  QStringList lines;
  for (const BulkImportError &error : result.errors.mid(0, listedProblems)) {
    lines.append(QStringLiteral("• Fila ") + QString::number(error.row) + QStringLiteral(" (") +
                 error.name + QStringLiteral("): ") + error.reason);
  }
  return lines;
}

QCoro::Task<bool> showImportResult(QWidget *anchor, BulkImportResult result) {
  // The builder holds its own copy of the result, so it needs no reference into this coroutine.
  const std::function<void(DialogShell &)> build = [result](DialogShell &shell) {
    shell.setObjectName(QStringLiteral("importResultDialog"));
    shell.setTitle(QStringLiteral("Importación lista"));
    shell.addMessage(importCreatedText(result))->setObjectName(QStringLiteral("importCreated"));
    if (!result.errors.isEmpty()) {
      QLabel *title = shell.addMessage(importProblemsTitle(result));
      title->setObjectName(QStringLiteral("importProblemsTitle"));
      QFont bold = title->font();
      bold.setBold(true);
      title->setFont(bold);
      shell.addMessage(importProblemLines(result).join(QLatin1Char('\n')))
          ->setObjectName(QStringLiteral("importProblems"));
    }
    shell.addButton(QStringLiteral("Listo"), MaterialButton::Kind::filled, true,
                    QStringLiteral("importDoneButton"));
  };
  QCoro::Task<QVariant> dialog = showDialog(anchor, build);
  const QVariant answer = co_await std::move(dialog);
  // An invalid QVariant converts to false, so a dialog that hands back no value counts as not
  // confirmed.
  co_return answer.toBool();
}
