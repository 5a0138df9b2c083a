/*
 * Shows one phase as a switch with a sets editor that comes and goes. The row decides nothing
 * itself: the switch and the editor report through the two callbacks, and the owner answers with
 * update, which brings both widgets in line with the stored format.
 */
#include "screens/tournaments/phase_format_row.h"

#include "core/theme/theme_tokens.h"
#include "screens/tournaments/sets_config_editor.h"
#include "screens/tournaments/setup_parts.h"
#include "widgets/switch_tile.h"

#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr int editorIndent = 24;

} // namespace

PhaseFormatRow::PhaseFormatRow(const QString &phase, std::function<void(bool)> switched,
                               std::function<void(const QJsonObject &)> edited, QWidget *parent)
    : QWidget(parent), phase_(phase), edited_(std::move(edited)) {
  setObjectName(QStringLiteral("phaseFormatRow"));
  auto *column = setup_parts::column(this, theme::spacing::xs);
  toggle_ = new SwitchTile(phase, QString(), this);
  toggle_->setObjectName(QStringLiteral("phaseFormatSwitchTile"));
  connect(toggle_, &SwitchTile::toggled, this, std::move(switched));
  column->addWidget(toggle_);
}

void PhaseFormatRow::update(bool hasOwn, const QJsonObject &sets) {
  {
    // Without the blocker, setting the switch from here could report a toggle and run the owner's
    // callback again.
    const QSignalBlocker quiet(toggle_);
    toggle_->setChecked(hasOwn);
  }
  toggle_->setSubtitle(hasOwn ? QStringLiteral("Formato propio")
                              : QStringLiteral("Usa el formato general"));
  // An editor that already exists is left alone and does not receive the new sets.
  if (hasOwn && !editor_) {
    editor_ = new SetsConfigEditor(sets, SetsConfig::bestOfThreePhase(), false, this);
    editor_->setObjectName(QStringLiteral("roundsets_") + phase_);
    editor_->setContentsMargins(editorIndent, 0, 0, 0);
    connect(editor_, &SetsConfigEditor::changed, this, edited_);
    layout()->addWidget(editor_);
  } else if (!hasOwn && editor_) {
    // deleteLater waits for the event loop, so the editor is hidden first; the null pointer lets
    // the next switch-on build a new one.
    editor_->hide();
    editor_->deleteLater();
    editor_ = nullptr;
  }
}
