/*
 * Turns stored printer settings into the text a person edits and back again, and supplies the
 * wording and the printer list that go with them. formFromConfig opens the round trip and fromForm
 * closes it. portProblem belongs before fromForm, which reports nothing about a port it cannot
 * read. The functions hold no state, so the result depends on the arguments alone.
 */
#include "screens/settings/printer_form.h"

#include "core/format/number_input.h"

PrinterForm formFromConfig(const PrinterConfig &config) {
  return PrinterForm{.settings = config,
                     .hostText = config.host.value_or(QString()),
                     .portText = QString::number(config.port)};
}

PrinterConfig fromForm(const PrinterForm &form, std::optional<bool> enabled) {
  PrinterConfig config = form.settings;
  config.enabled = enabled.value_or(form.settings.enabled);
  const QString host = form.hostText.trimmed();
  // A USB form loses its address here, though hostText still holds what was typed.
  config.host = !form.isUsb() && !host.isEmpty() ? std::optional<QString>(host) : std::nullopt;
  // Text that does not parse becomes 9100, and the range is not checked here; portProblem is what
  // tells those cases apart.
  config.port = parseWholeNumber(form.portText).value_or(defaultPrinterPort);
  if (!form.isUsb()) {
    config.printerName.reset();
  }
  return config;
}

std::optional<QString> portProblem(const QString &portText) {
  const QString text = portText.trimmed();
  if (text.isEmpty()) {
    return std::nullopt;
  }
  const std::optional<int> port = parseWholeNumber(text);
  // Both ends are accepted: "1" and "65535" pass, "0" and "65536" get the message.
  if (port && *port >= 1 && *port <= 65535) {
    return std::nullopt;
  }
  return QStringLiteral("El puerto tiene que ser un número del 1 al 65535.");
}

QString missingTargetMessage(bool usb, TargetUse use) {
  if (use == TargetUse::enable) {
    return usb ? QStringLiteral("Elegí la impresora USB instalada en la PC para activarla.")
               : QStringLiteral("Cargá la IP de la impresora para activarla (la imprime el "
                                "autotest de la impresora).");
  }
  return usb ? QStringLiteral("Elegí la impresora USB primero")
             : QStringLiteral("Cargá la IP de la impresora primero");
}

QStringList printerOptions(const QStringList &installed, const std::optional<QString> &chosen) {
  QStringList options;
  for (const QString &name : installed) {
    if (!options.contains(name)) {
      options.append(name);
    }
  }
  // With A, B, A installed and C chosen, the options are A, B, C; with B chosen they stay A, B.
  if (chosen && !chosen->isEmpty() && !options.contains(*chosen)) {
    options.append(*chosen);
  }
  return options;
}

QString pendingTicketsText(int count) {
  return QString::number(count) +
         (count == 1 ? QStringLiteral(" ticket pendiente")
                     : QStringLiteral(" tickets pendientes")) +
         QStringLiteral(" de imprimir");
}

QString setAsideTicketsText(int count) {
  return QString::number(count) +
         (count == 1 ? QStringLiteral(" ticket se descartó")
                     : QStringLiteral(" tickets se descartaron")) +
         QStringLiteral(" sin imprimir");
}
