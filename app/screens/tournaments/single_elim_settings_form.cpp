/*
 * Keeps a working copy of a single elimination draw's settings and shows it as a column of
 * editors. The constructor reads the JSON value into that copy and builds the editors from it. A
 * change in an editor lands in the copy and then passes through emitChange, which refreshes the
 * dependent labels and hands the settings out as JSON. Draw size and third place go through
 * drawChanged instead, because the phase editor has to follow them too.
 */
#include "screens/tournaments/single_elim_settings_form.h"

#include "core/theme/theme_tokens.h"
#include "screens/tournaments/playoff_phase_format_editor.h"
#include "screens/tournaments/sets_config_editor.h"
#include "screens/tournaments/setup_parts.h"
#include "widgets/info_hint.h"
#include "widgets/switch_tile.h"
#include "widgets/value_drop_down.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int hintSize = 18;

} // namespace

// The order of the addWidget calls is the order on screen. The widget pointers have no initial
// value, so nothing may call render or drawChanged until the constructor has assigned them.
SingleElimSettingsForm::SingleElimSettingsForm(const QJsonObject &value, QWidget *parent)
    : KindSettingsEditor(value, SingleElimSettings::keys(), parent),
      working_(SingleElimSettings::read(value)) {
  using namespace setup_parts;
  setObjectName(QStringLiteral("singleElimSettingsForm"));
  auto *column = setup_parts::column(this, theme::spacing::md);

  const auto pairs = numberThen(QStringLiteral(" parejas"));
  drawSize_ =
      dropDown(QStringLiteral("Tamaño del cuadro"), numberChoices({4, 8, 16, 32, 64}, pairs),
               QStringLiteral("drawSizeDropDown"), this, [this](const QVariant &picked) {
                 working_.drawSize = pickedInt(picked, 16);
                 drawChanged();
               });
  // The current size goes through the same formatter as the choices, so both read alike.
  drawSize_->setValue(working_.drawSize, pairs(working_.drawSize));
  column->addWidget(withTrailing(
      drawSize_,
      new InfoHint(
          InfoCopy{QStringLiteral("Tamaño del cuadro"),
                   QStringLiteral("Cupo máximo del torneo. Si se anotan menos parejas, los "
                                  "favoritos avanzan directo a la siguiente ronda sin jugar el "
                                  "primer partido (BYE)."),
                   QStringLiteral("Cuadro de 16 con 12 parejas anotadas: los 4 mejores arrancan "
                                  "en 8vos sin jugar 16vos.")},
          hintSize)));
  column->addWidget(
      mutedLine(QStringLiteral("Define el cupo. Si quedan lugares, los sembrados reciben BYE."),
                QStringLiteral("drawSizeHelpLabel"), 2));

  seeding_ = dropDown(QStringLiteral("Sorteo del cuadro"),
                      {{QStringLiteral("ranking"), QStringLiteral("Sembrado por ranking")},
                       {QStringLiteral("random"), QStringLiteral("Aleatorio")},
                       {QStringLiteral("manual"), QStringLiteral("Manual")}},
                      QStringLiteral("seedingDropDown"), this, [this](const QVariant &picked) {
                        // An invalid QVariant would turn into an empty string, so it is stored as
                        // "ranking" instead.
                        working_.seeding =
                            picked.isValid() ? picked.toString() : QStringLiteral("ranking");
                        emitChange();
                      });
  column->addWidget(
      withTrailing(seeding_, InfoHint::named(QStringLiteral("tournament.seeding"), hintSize)));
  // Starts empty; render() fills in the text for the current seeding.
  seedingHelp_ = mutedLine(QString(), QStringLiteral("seedingHelpLabel"), 3);
  column->addWidget(seedingHelp_);

  column->addWidget(
      heading(QStringLiteral("Formato del partido"), QStringLiteral("setsHeadingLabel")));
  sets_ = new SetsConfigEditor(working_.sets, SetsConfig::bestOfThreePhase(), false);
  // The lambda uses phases_, which is assigned further down, so this editor must not emit before
  // the constructor gets there.
  connect(sets_, &SetsConfigEditor::changed, this, [this](const QJsonObject &sets) {
    // Stored before the phase editor is told, so whatever that editor emits in reply goes out with
    // the new sets.
    working_.sets = sets;
    phases_->setGeneralSets(sets);
    emitChange();
  });
  column->addWidget(sets_);

  // This callback only reports: it is the tile that is given working_.goldenPoint.
  column->addWidget(
      goldenPointTile(goldenPointStandard(), working_.goldenPoint, this, [this] { emitChange(); }));
  thirdPlace_ = switchTile(QStringLiteral("Tercer puesto"),
                           QStringLiteral("Partido entre los perdedores de semifinales."),
                           QStringLiteral("thirdPlaceSwitchTile"), working_.thirdPlace, this,
                           [this](bool on) {
                             working_.thirdPlace = on;
                             // The third-place match is part of what the phase editor is built
                             // from, hence drawChanged and not emitChange.
                             drawChanged();
                           });
  column->addWidget(thirdPlace_);
  column->addWidget(mutedLine(
      QStringLiteral("Tip: el cuadro se completa automáticamente con BYEs para los cabezas de "
                     "serie si faltan parejas. Si se anotan más parejas que el cupo, no podrán "
                     "inscribirse."),
      QStringLiteral("byesTipLabel")));
  reminder_ = mutedLine(thirdPlaceReminder(), QStringLiteral("thirdPlaceReminderLabel"));
  column->addWidget(reminder_);

  phases_ = new PlayoffPhaseFormatEditor(working_.drawSize, working_.thirdPlace, working_.sets,
                                         working_.roundSets);
  connect(phases_, &PlayoffPhaseFormatEditor::changed, this, [this](const QJsonObject &roundSets) {
    working_.roundSets = roundSets;
    emitChange();
  });
  column->addWidget(phases_);
  // Fills the labels without emitting, so opening the form does not count as a change.
  render();
}

// Sets just the parts that follow from another value: the seeding box with its help text, and the
// reminder, which shows only while there is a third-place match.
void SingleElimSettingsForm::render() {
  seeding_->setValue(working_.seeding);
  seedingHelp_->setText(seedingHelper(working_.seeding));
  reminder_->setVisible(working_.thirdPlace);
}

// The labels are brought up to date before the owner hears of the change, and the owner gets the
// whole working copy, not the one field that changed.
void SingleElimSettingsForm::emitChange() {
  render();
  emitOwn(working_.toJson());
}

void SingleElimSettingsForm::drawChanged() {
  // Goes first, with roundSets still as they were. Going from 32 to 8 pairs, the first map holds
  // size 8 and the old formats; the map that follows from setDraw replaces it.
  emitChange();
  // The phases that left the draw lose their formats, which reaches the owner as a second map.
  phases_->setDraw(working_.drawSize, working_.thirdPlace);
}
