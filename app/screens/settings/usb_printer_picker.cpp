/*
 * Lets the person pick one of the installed printers from a drop-down and ask for the list to be
 * read again. The constructor builds the widgets and wires the two callbacks; update() then brings
 * the widgets in line with the list, the choice and the listing state it is given. The picker
 * keeps no choice of its own: it remembers just the options last put in the drop-down.
 */
#include "screens/settings/usb_printer_picker.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "screens/settings/printer_form.h"
#include "widgets/value_drop_down.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

UsbPrinterPicker::UsbPrinterPicker(std::function<void(const QString &name)> onChoose,
                                   std::function<void()> onRefresh, QWidget *parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("usbPrinterPicker"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::xs);
  auto *row = new QHBoxLayout();
  row->setSpacing(theme::spacing::sm);
  dropDown_ = new ValueDropDown(QStringLiteral("Impresora USB"), {}, this);
  dropDown_->setObjectName(QStringLiteral("usbPrinterDropDown"));
  connect(dropDown_, &ValueDropDown::valueChanged, this,
          [onChoose = std::move(onChoose)](const QVariant &value) { onChoose(value.toString()); });
  row->addWidget(dropDown_, 1);
  refresh_ = new QToolButton(this);
  refresh_->setObjectName(QStringLiteral("refreshPrintersButton"));
  refresh_->setIcon(materialIcon(QStringLiteral("refresh"), theme::color(theme::colors::primary)));
  refresh_->setIconSize(QSize(theme::sizes::icon, theme::sizes::icon));
  refresh_->setFixedSize(theme::sizes::iconButton, theme::sizes::iconButton);
  refresh_->setToolTip(QStringLiteral("Refrescar lista"));
  refresh_->setAccessibleName(refresh_->toolTip());
  connect(refresh_, &QToolButton::clicked, this,
          [onRefresh = std::move(onRefresh)] { onRefresh(); });
  row->addWidget(refresh_, 0, Qt::AlignBottom);
  column->addLayout(row);
  noPrinters_ = new QLabel(
      QStringLiteral("No se encontraron impresoras. Conectala por USB e instalá su driver de "
                     "Windows (viene con la impresora); después tocá refrescar."),
      this);
  noPrinters_->setObjectName(QStringLiteral("noPrintersLabel"));
  noPrinters_->setTextFormat(Qt::PlainText);
  noPrinters_->setWordWrap(true);
  setTextStyle(noPrinters_, theme::TextStyle::bodySmall);
  column->addWidget(noPrinters_);
}

void UsbPrinterPicker::update(const QStringList &installed, const std::optional<QString> &chosen,
                              bool listing) {
  const QStringList options = printerOptions(installed, chosen);
  // Choices are replaced only when the options differ from those last put in. `shown_` starts
  // empty, like the drop-down the constructor makes, so a first update without options rightly
  // skips this.
  if (options != shown_) {
    QList<ValueDropDown::Choice> choices;
    for (const QString &name : options) {
      choices.append({name, name});
    }
    dropDown_->setChoices(choices);
    shown_ = options;
  }
  QComboBox *box = dropDown_->comboBox();
  box->setPlaceholderText(listing ? QStringLiteral("Buscando…")
                                  : QStringLiteral("Elegí la impresora"));
  if (chosen && !chosen->isEmpty()) {
    dropDown_->setValue(*chosen);
  } else {
    // Index -1 means nothing is selected, which is when a combo box shows its placeholder:
    // "Buscando…" during a listing, "Elegí la impresora" otherwise.
    box->setCurrentIndex(-1);
  }
  // A ring in place of the icon is the kit's busy button; a disabled button says enough here.
  refresh_->setEnabled(!listing);
  // Judged by `installed`, not by the options: with nothing installed and a printer still chosen,
  // the note appears although the drop-down is given that name. During a listing it stays hidden,
  // as an empty list proves nothing yet.
  noPrinters_->setVisible(!listing && installed.isEmpty());
}
