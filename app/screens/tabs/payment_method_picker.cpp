/*
 * Shows one button per payment method in a bottom sheet and returns the key of the one clicked.
 * Each click finishes the sheet with its key, which resumes the waiting coroutine; an empty method
 * list leaves a sheet with only its title.
 */
#include "screens/tabs/payment_method_picker.h"

#include "widgets/bottom_sheet.h"
#include "widgets/material_button.h"

#include <QVBoxLayout>

#include <functional>

QCoro::Task<std::optional<QString>> pickPaymentMethod(QWidget *anchor, QString title,
                                                      QList<PaymentMethod> methods) {
  const std::function<void(BottomSheet &)> build = [title, methods](BottomSheet &sheet) {
    sheet.setObjectName(QStringLiteral("paymentMethodBottomSheet"));
    sheet.setTitle(title);
    BottomSheet *shell = &sheet;
    for (const PaymentMethod &method : methods) {
      MaterialButton *line = textButton(method.label, QStringLiteral("paymentMethodButton"));
      line->setParent(sheet.panel());
      line->setIconName(method.icon);
      line->setProperty("methodKey", method.key);
      // The key is copied into the handler because the loop's reference is gone by the time of a
      // click.
      QObject::connect(line, &QPushButton::clicked, shell,
                       [shell, key = method.key] { shell->finish(key); });
      sheet.contentLayout()->addWidget(line);
    }
  };
  QCoro::Task<QVariant> showing = showBottomSheet(anchor, build);
  const QVariant result = co_await std::move(showing);
  // Only a string counts as a choice, so a result of any other type, an invalid one included,
  // becomes nothing.
  if (result.typeId() != QMetaType::QString) {
    co_return std::nullopt;
  }
  co_return result.toString();
}
