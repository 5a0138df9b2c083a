/*
 * Merges a form's own keys over the last map and stores the result before emitting, so each change
 * builds on the previous one.
 */
#include "screens/tournaments/kind_settings_editor.h"

#include "screens/tournaments/tournament_settings.h"

KindSettingsEditor::KindSettingsEditor(const QJsonObject &value, const QStringList &owned,
                                       QWidget *parent)
    : QWidget(parent), settings_(value), owned_(owned) {
}

void KindSettingsEditor::emitOwn(const QJsonObject &own) {
  settings_ = settingsOver(settings_, own, owned_);
  emit changed(settings_);
}
