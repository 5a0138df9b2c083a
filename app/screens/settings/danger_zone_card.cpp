/*
 * Builds the card that warns about deleting the club's account and holds the button that starts
 * it. The constructor stacks title, warning and button inside a SectionCard and hands each click
 * to the caller's callback; nothing is deleted here. The card does not remember which phase it is
 * in, so the caller must call update whenever the checks or the deletion start or end.
 */
#include "screens/settings/danger_zone_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "widgets/material_button.h"
#include "widgets/section_card.h"
#include "widgets/section_title.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString deleteLabel = QStringLiteral("Eliminar cuenta del club");

} // namespace

DangerZoneCard::DangerZoneCard(std::function<void()> onDelete, QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("dangerZoneCard"));
  auto *content = new QWidget();
  auto *column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::md);
  column->addWidget(
      new SectionTitle(QStringLiteral("warning_amber"), QStringLiteral("Eliminar cuenta")));
  auto *text = new QLabel(
      QStringLiteral("Al eliminar la cuenta se borran de forma permanente el club y todos sus "
                     "datos: canchas, reservas, torneos, clases, productos, pagos y "
                     "estadísticas. Esta acción no se puede deshacer. Si emitiste facturas "
                     "electrónicas reales, exportá antes el Libro IVA desde Facturación: por ley "
                     "deben conservarse y la baja pasa por soporte."),
      content);
  text->setObjectName(QStringLiteral("dangerZoneLabel"));
  text->setTextFormat(Qt::PlainText);
  text->setWordWrap(true);
  setTextStyle(text, theme::TextStyle::bodyMedium);
  column->addWidget(text);

  // The kit's one red button: the kit has no outlined form in the error colour.
  delete_ = new MaterialButton(MaterialButton::Kind::danger, deleteLabel, content);
  delete_->setObjectName(QStringLiteral("deleteClubButton"));
  delete_->setIconName(QStringLiteral("delete_forever"));
  // The callback is moved into the lambda, which keeps it for as long as the connection lives. It
  // is called without a test, so onDelete must hold a function: an empty std::function throws when
  // called.
  connect(delete_, &QPushButton::clicked, this, [onDelete = std::move(onDelete)] { onDelete(); });
  column->addWidget(delete_, 0, Qt::AlignLeft);

  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(new SectionCard(content));
}

void DangerZoneCard::update(bool checking, bool deleting) {
  // Checking alone keeps the normal label and just marks the button busy; the text changes for the
  // deletion itself. With both flags false the label and the idle state come back.
  delete_->setText(deleting ? QStringLiteral("Eliminando…") : deleteLabel);
  delete_->setAccessibleName(delete_->text());
  delete_->setBusy(checking || deleting);
}
