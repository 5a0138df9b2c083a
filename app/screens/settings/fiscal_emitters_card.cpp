/*
 * Shows a list of emitters as rows with edit and remove buttons, plus a button to add one. New
 * data enters through the card's update(), which hands the whole list to a keyed list that creates
 * or refreshes rows. Each row keeps a copy of its emitter and passes it to the card's callbacks
 * when a button is tapped. The card changes no emitter itself: after an edit or a removal, the
 * owner has to call update() with the new list.
 */
#include "screens/settings/fiscal_emitters_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "screens/settings/club_pages_parts.h"
#include "screens/settings/fiscal_emitter_rules.h"
#include "widgets/material_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The button shows only an icon, so the tooltip doubles as its accessible name; without it a
// screen reader would have no words for the action.
QToolButton *rowButton(const QString &icon, const QRgb color, const QString &tooltip,
                       const QString &objectName) {
  auto *button = new QToolButton();
  button->setObjectName(objectName);
  button->setAutoRaise(true);
  button->setIcon(materialIcon(icon, theme::color(color)));
  button->setToolTip(tooltip);
  button->setAccessibleName(tooltip);
  return button;
}

} // namespace

// calls_ has to be filled before the list below is used, because the row factory reads its
// functions each time it makes a row.
FiscalEmittersCard::FiscalEmittersCard(Calls calls, QWidget *parent)
    : QWidget(parent), calls_(std::move(calls)) {
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  QVBoxLayout *column = nullptr;
  QWidget *card =
      titledCard(QStringLiteral("groups"), QStringLiteral("Otros monotributos (opcional)"),
                 QStringLiteral("fiscalEmittersCard"), column);
  outer->addWidget(card);
  column->addWidget(noteLabel(
      QStringLiteral("Si repartís la facturación entre varios monotributos (por ejemplo, los "
                     "torneos y los consumos de los días de torneo los factura otra persona), "
                     "agregalos acá. Si tenés uno solo, dejá esto vacío.")));
  // The rows get a layout of their own, so they stay between the note and the add button however
  // many there are.
  rows_ = new QVBoxLayout();
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(theme::spacing::sm);
  column->addLayout(rows_);
  // Rows are matched to emitters by id, not by position or label. A renamed emitter thus keeps its
  // row, which is refreshed through the last function. The second one makes a row for an id that
  // has none yet and fills it at once, since a row is built blank.
  list_ = std::make_unique<KeyedList<FiscalEmitterOut, FiscalEmitterRow>>(
      rows_, [](const FiscalEmitterOut &emitter) { return emitter.id; },
      [this](const FiscalEmitterOut &emitter) {
        auto *row = new FiscalEmitterRow(calls_.edit, calls_.remove);
        row->update(emitter);
        return row;
      },
      [](FiscalEmitterRow *row, const FiscalEmitterOut &emitter) { row->update(emitter); });
  MaterialButton *add =
      outlinedButton(QStringLiteral("Agregar monotributo"), QStringLiteral("addEmitterButton"));
  add->setIconName(QStringLiteral("add"));
  connect(add, &QPushButton::clicked, this, [this] { calls_.add(); });
  column->addWidget(add, 0, Qt::AlignLeft);
}

FiscalEmittersCard::~FiscalEmittersCard() = default;

void FiscalEmittersCard::update(const QList<FiscalEmitterOut> &emitters) {
  list_->setItems(emitters);
}

FiscalEmitterRow *FiscalEmittersCard::rowOf(const QString &emitterId) const {
  return list_->widgetFor(emitterId);
}

// Builds the row without any data; update() must follow before it is shown or tapped, as the
// buttons would otherwise pass on a default emitter.
FiscalEmitterRow::FiscalEmitterRow(std::function<void(const FiscalEmitterOut &)> edit,
                                   std::function<void(const FiscalEmitterOut &)> remove,
                                   QWidget *parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("fiscalEmitterRow"));
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(theme::spacing::sm);
  auto *texts = new QVBoxLayout();
  texts->setSpacing(0);
  title_ = new QLabel();
  title_->setObjectName(QStringLiteral("emitterTitleLabel"));
  // Labels are typed by users, so they are shown as plain text and never parsed as markup.
  title_->setTextFormat(Qt::PlainText);
  setTextStyle(title_, theme::TextStyle::titleSmall);
  subtitle_ = new QLabel();
  subtitle_->setObjectName(QStringLiteral("emitterSubtitleLabel"));
  subtitle_->setTextFormat(Qt::PlainText);
  subtitle_->setWordWrap(true);
  setTextStyle(subtitle_, theme::TextStyle::bodySmall);
  texts->addWidget(title_);
  texts->addWidget(subtitle_);
  // The stretch gives the texts all the spare width and keeps the two buttons at the row's end.
  row->addLayout(texts, 1);
  QToolButton *editButton =
      rowButton(QStringLiteral("edit"), theme::colors::secondaryText, QStringLiteral("Editar"),
                QStringLiteral("editEmitterButton"));
  // emitter_ is read at the tap, not when connecting, so the callback gets the values of the
  // latest update(). It receives a reference to the row's own member: a callback that goes on
  // working after it returns needs its own copy, because a later update() overwrites the member.
  connect(editButton, &QToolButton::clicked, this,
          [this, edit = std::move(edit)] { edit(emitter_); });
  QToolButton *removeButton =
      rowButton(QStringLiteral("delete_outline"), theme::colors::error, QStringLiteral("Quitar"),
                QStringLiteral("deleteEmitterButton"));
  connect(removeButton, &QToolButton::clicked, this,
          [this, remove = std::move(remove)] { remove(emitter_); });
  row->addWidget(editButton);
  row->addWidget(removeButton);
}

// Stores the emitter along with the texts, so what the buttons pass on matches what the row shows.
void FiscalEmitterRow::update(const FiscalEmitterOut &emitter) {
  emitter_ = emitter;
  title_->setText(emitter.label);
  const QString subtitle = fiscalEmitterSubtitle(emitter);
  subtitle_->setText(subtitle);
  // An empty subtitle is hidden so that the title does not sit above a blank line.
  subtitle_->setVisible(!subtitle.isEmpty());
}

QString FiscalEmitterRow::title() const {
  return title_->text();
}

QString FiscalEmitterRow::subtitle() const {
  return subtitle_->text();
}
