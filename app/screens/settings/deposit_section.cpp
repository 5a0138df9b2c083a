/*
 * Lays out the deposit settings panel and redraws it from the values it is given. The constructor
 * creates the child widgets once; update then sets their text, visibility and button state from
 * the policy fields and four flags. Nothing flows back from here: edits and clicks are not
 * connected in this class, so whoever listens to the children must keep the policy fields current,
 * or the next update shows the old values.
 */
#include "screens/settings/deposit_section.h"

#include "core/theme/app_theme.h"
#include "core/theme/style_role.h"
#include "screens/settings/club_pages_parts.h"
#include "screens/settings/club_pages_style.h"
#include "screens/settings/payment_policy_rules.h"
#include "widgets/card_frame.h"
#include "widgets/icon_label.h"
#include "widgets/material_button.h"
#include "widgets/money_field.h"
#include "widgets/segmented_button.h"
#include "widgets/text_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString fixedType = QStringLiteral("fixed");

} // namespace

DepositSection::DepositSection(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("depositSection"));
  CardMetrics metrics;
  metrics.radius = club_pages_style::panelRadius;
  metrics.background = theme::color(theme::colors::pageBackground);
  auto *panel = new CardFrame(metrics, this);
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(panel);
  auto *column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::md);

  auto *title = new QLabel(QStringLiteral("Configuración de la seña"));
  setTextStyle(title, theme::TextStyle::titleSmall);
  column->addWidget(title);
  column->addWidget(noteLabel(
      QStringLiteral("El jugador paga la seña al reservar —por Mercado Pago o por transferencia, "
                     "según lo que tengas activo— y el resto en la cancha.")));

  type_ = new SegmentedButton({QStringLiteral("Monto fijo"), QStringLiteral("% del precio")});
  type_->setObjectName(QStringLiteral("depositTypeSegmentedButton"));
  column->addWidget(type_);

  // The amount and the percentage block share this row, each with stretch 2 beside the currency's
  // 1. As update hides one of them, the visible one gets about two thirds of the width and the
  // currency one third.
  auto *amounts = new QHBoxLayout();
  amounts->setSpacing(theme::spacing::md);
  amount_ = moneyField(QStringLiteral("Seña ($)"), QStringLiteral("depositAmountTextField"),
                       QStringLiteral("5.000"));
  amounts->addWidget(amount_, 2);
  // The percentage field and its note sit in one widget so that a single setVisible hides both.
  percentBlock_ = new QWidget();
  auto *percentColumn = new QVBoxLayout(percentBlock_);
  percentColumn->setContentsMargins(0, 0, 0, 0);
  percent_ = labelledField(QStringLiteral("Porcentaje del precio del turno (%)"),
                           QStringLiteral("depositPercentTextField"), QStringLiteral("30"));
  acceptDigitsOnly(percent_);
  percentColumn->addWidget(percent_);
  percentColumn->addWidget(
      noteLabel(QStringLiteral("Se calcula sobre el precio de la cancha o la regla de precios del "
                               "horario. Configurá precios en \"Reglas de precios\".")));
  amounts->addWidget(percentBlock_, 2);
  currency_ = labelledField(QStringLiteral("Moneda"), QStringLiteral("depositCurrencyTextField"),
                            QStringLiteral("ARS"));
  amounts->addWidget(currency_, 1, Qt::AlignTop);
  column->addLayout(amounts);

  // tintedNote returns the whole note and hands its text label back through the last argument, so
  // that update can rewrite the label later.
  QLabel *refund = nullptr;
  column->addWidget(tintedNote(QStringLiteral("info"), theme::colors::secondaryText, 0.0,
                               club_pages_style::warningRadius, QStringLiteral("depositRefundNote"),
                               refund));
  refund_ = refund;
  refund_->setObjectName(QStringLiteral("depositRefundLabel"));

  meansRow_ = new QWidget();
  auto *meansLayout = new QHBoxLayout(meansRow_);
  meansLayout->setContentsMargins(0, 0, 0, 0);
  meansLayout->setSpacing(theme::spacing::sm);
  meansLayout->addWidget(new IconLabel(QStringLiteral("check_circle"), theme::sizes::smallIcon,
                                       QColor::fromRgba(club_pages_style::success)),
                         0, Qt::AlignTop);
  means_ = noteLabel(QString(), QStringLiteral("depositMeansLabel"));
  meansLayout->addWidget(means_, 1);
  column->addWidget(meansRow_);
  QLabel *warningText = nullptr;
  warning_ = tintedNote(QStringLiteral("warning"), theme::colors::error,
                        club_pages_style::warningFillOpacity, club_pages_style::warningRadius,
                        QStringLiteral("depositMeansWarning"), warningText);
  warningText_ = warningText;
  warningText_->setObjectName(QStringLiteral("depositMeansWarningLabel"));
  setStyleRole(warningText_, theme::StyleRole::error);
  column->addWidget(warning_);

  save_ = filledButton(QStringLiteral("Guardar seña"), QStringLiteral("saveDepositButton"));
  save_->setIconName(QStringLiteral("save"));
  column->addLayout(atRight(save_));
}

void DepositSection::update(const PolicyFields &fields, bool mercadoPago, bool transfers,
                            bool loaded, bool saving) {
  const bool fixed = fields.depositType == fixedType;
  // "fixed" selects index 0 and "percent" index 1; another value gives -1, which matches no
  // segment. Visibility depends on fixed alone, so the percentage block is also what shows for
  // such a value.
  type_->setCurrentIndex(fixed ? 0 : fields.depositType == QStringLiteral("percent") ? 1 : -1);
  amount_->setVisible(fixed);
  percentBlock_->setVisible(!fixed);
  // Both amounts are filled, the hidden one too, so switching the type shows the value already
  // held in the fields.
  showText(amount_, fields.depositText);
  showText(percent_, fields.percent);
  showText(currency_, fields.currency);
  // The sentence is rebuilt on each update because the cutoff can change between calls;
  // cutoffLabel supplies the words that finish "si el jugador cancela".
  refund_->setText(QStringLiteral("Devolución: si el jugador cancela ") +
                   cutoffLabel(fields.cutoff) +
                   QStringLiteral(", la seña se devuelve sola (a su medio de pago si fue por "
                                  "Mercado Pago; como crédito para otra reserva si fue por "
                                  "transferencia). Si cancela después, la seña queda para el "
                                  "club. El período se edita en \"Políticas de reserva\"."));
  const DepositMeansLine line = depositMeansLine(mercadoPago, transfers);
  meansRow_->setVisible(line.active);
  warning_->setVisible(!line.active);
  (line.active ? means_ : warningText_)->setText(line.text);
  save_->setBusy(saving);
  // Saving waits for loaded, so that fields not yet read cannot be sent, and is disabled while a
  // save is running to keep a second click out.
  save_->setEnabled(loaded && !saving);
}
