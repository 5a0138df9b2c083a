/*
 * Picks the settings form from the kind's text, which must match exactly, and creates it over the
 * given map. The parent passed in owns the new form; without one, the caller does.
 */
#include "screens/tournaments/kind_settings_editor_for.h"

#include "screens/tournaments/americano_settings_form.h"
#include "screens/tournaments/groups_playoff_settings_form.h"
#include "screens/tournaments/league_settings_form.h"
#include "screens/tournaments/single_elim_settings_form.h"
#include "screens/tournaments/super_n_settings_form.h"

KindSettingsEditor *kindSettingsEditorFor(const QString &kind, const QJsonObject &settings,
                                          std::optional<int> expectedPlayers, QWidget *parent) {
  if (kind == QStringLiteral("single_elimination")) {
    return new SingleElimSettingsForm(settings, parent);
  }
  if (kind == QStringLiteral("groups_playoff")) {
    return new GroupsPlayoffSettingsForm(settings, parent);
  }
  if (kind == QStringLiteral("americano")) {
    // The one form that also takes the expected number of players.
    return new AmericanoSettingsForm(settings, expectedPlayers, parent);
  }
  if (kind == QStringLiteral("league")) {
    return new LeagueSettingsForm(settings, parent);
  }
  if (kind == QStringLiteral("super_n")) {
    return new SuperNSettingsForm(settings, parent);
  }
  // An unknown kind gives null, so callers must test the result.
  return nullptr;
}
