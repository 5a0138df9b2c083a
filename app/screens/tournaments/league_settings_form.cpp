/*
 * Builds the league's form from top to bottom, with each control writing into working_ and then
 * calling emitChange to hand out the map. No control here depends on another's value, so nothing
 * is redrawn after a change.
 */
#include "screens/tournaments/league_settings_form.h"

#include "core/theme/theme_tokens.h"
#include "screens/tournaments/sets_config_editor.h"
#include "screens/tournaments/setup_parts.h"
#include "screens/tournaments/standings_editors.h"
#include "widgets/segmented_button.h"
#include "widgets/switch_tile.h"

#include <QVBoxLayout>

LeagueSettingsForm::LeagueSettingsForm(const QJsonObject &value, QWidget *parent)
    : KindSettingsEditor(value, LeagueSettings::keys(), parent),
      working_(LeagueSettings::read(value)) {
  using namespace setup_parts;
  setObjectName(QStringLiteral("leagueSettingsForm"));
  auto *column = setup_parts::column(this, theme::spacing::md);

  column->addWidget(modalityHeading(QStringLiteral(
      "• Ida y vuelta: cada pareja juega 2 veces contra cada rival (duplica los partidos y la "
      "duración del torneo).")));
  mode_ = setup_parts::modalityButton(working_.mode);
  // Connected after the button was made with the stored mode, so that first selection does not
  // count as a change.
  connect(mode_, &SegmentedButton::currentIndexChanged, this, [this](int index) {
    working_.mode = modalityAt(index);
    emitChange();
  });
  column->addWidget(mode_);

  // These editors work on the two members of working_ directly; the callback only says that
  // something changed.
  addStandingsEditors(column, this, working_.points, working_.tiebreakers,
                      [this] { emitChange(); });

  column->addWidget(
      heading(QStringLiteral("Formato del partido"), QStringLiteral("setsHeadingLabel")));
  sets_ = new SetsConfigEditor(working_.sets, SetsConfig::bestOfThreePhase(), true);
  connect(sets_, &SetsConfigEditor::changed, this, [this](const QJsonObject &sets) {
    working_.sets = sets;
    emitChange();
  });
  column->addWidget(sets_);
  column->addWidget(
      goldenPointTile(goldenPointStandard(), working_.goldenPoint, this, [this] { emitChange(); }));
}

// Writes out all of working_, not just the field that changed.
void LeagueSettingsForm::emitChange() {
  emitOwn(working_.toJson());
}
