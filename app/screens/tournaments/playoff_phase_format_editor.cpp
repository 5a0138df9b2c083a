/*
 * Connects the stored phase formats with one row per phase. A row's callbacks change formats_,
 * then emitChange renders the rows from it and emits the new round sets. The rows hold no format
 * that counts: formats_ is the single source, and render has to follow each change to it.
 */
#include "screens/tournaments/playoff_phase_format_editor.h"

#include "core/theme/theme_tokens.h"
#include "core/ui/keyed_list.h"
#include "screens/tournaments/phase_format_row.h"
#include "screens/tournaments/setup_parts.h"
#include "widgets/collapsible_section.h"

#include <QVBoxLayout>

// Defined here so that the header needs neither the keyed list nor the row type.
struct PlayoffPhaseFormatEditor::Rows {
  KeyedList<QString, PhaseFormatRow> list;
};

PlayoffPhaseFormatEditor::PlayoffPhaseFormatEditor(int drawSize, bool thirdPlace,
                                                   const QJsonObject &generalSets,
                                                   const QJsonObject &value, QWidget *parent)
    : QWidget(parent), formats_(drawSize, thirdPlace, value), generalSets_(generalSets) {
  setObjectName(QStringLiteral("playoffPhaseFormatEditor"));
  auto *body = new QWidget();
  auto *column = setup_parts::column(body, theme::spacing::xs);
  rows_ = std::make_unique<Rows>(Rows{KeyedList<QString, PhaseFormatRow>(
      column, [](const QString &phase) { return phase; },
      [this, body](const QString &phase) {
        auto *row = new PhaseFormatRow(
            phase,
            [this, phase](bool on) {
              if (on) {
                // generalSets_ is read at the moment of the switch, so the phase starts from the
                // latest value given to setGeneralSets.
                formats_.switchOn(phase, generalSets_);
              } else {
                formats_.switchOff(phase);
              }
              emitChange();
            },
            [this, phase](const QJsonObject &sets) {
              formats_.replace(phase, sets);
              emitChange();
            },
            body);
        // A new row knows nothing of the stored format, so it gets it before it is shown.
        row->update(formats_.hasOwn(phase), formats_.formatOf(phase));
        return row;
      },
      [this](PhaseFormatRow *row, const QString &phase) {
        row->update(formats_.hasOwn(phase), formats_.formatOf(phase));
      })});
  section_ =
      new CollapsibleSection(QStringLiteral("Formato por fase (opcional)"), body, false, this);
  section_->setObjectName(QStringLiteral("phaseFormatCollapsibleSection"));
  section_->setSubtitle(
      QStringLiteral("Cada fase usa el formato de arriba salvo que la personalices."));
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(section_);
  // Comes last because render uses both the section and the row list.
  render();
}

// The destructor is defined here because unique_ptr can delete Rows only where the type is
// complete.
PlayoffPhaseFormatEditor::~PlayoffPhaseFormatEditor() = default;

void PlayoffPhaseFormatEditor::setDraw(int drawSize, bool thirdPlace) {
  const bool removed = formats_.setDraw(drawSize, thirdPlace);
  // Rendered even when no format was lost, since phases may have appeared or gone; the signal is
  // sent only when the round sets changed.
  render();
  if (removed) {
    emit changed(value());
  }
}

PhaseFormatRow *PlayoffPhaseFormatEditor::rowOf(const QString &phase) const {
  return rows_->list.widgetFor(phase);
}

QStringList PlayoffPhaseFormatEditor::shownPhases() const {
  QStringList phases;
  for (PhaseFormatRow *row : rows_->list.ordered()) {
    phases.append(row->phase());
  }
  return phases;
}

void PlayoffPhaseFormatEditor::render() {
  // A draw without rounds has no phase to format: the block is not shown.
  section_->setVisible(!formats_.phases().isEmpty());
  // Passing the phases again also refreshes the rows that stay, through the update function given
  // in the constructor.
  rows_->list.setItems(formats_.phases());
}

void PlayoffPhaseFormatEditor::emitChange() {
  // Rows first, signal second: a listener that looks at the rows finds them in line with the value
  // it receives.
  render();
  emit changed(value());
}
