/*
 * Lets a person choose how points are counted and edit the numbers of that mode. Each input writes
 * its value into config_ and calls emitChange, which renders everything from config_ and then
 * emits the whole object. The match fields and the per-unit field sit in two panels, and render
 * shows the one that fits the mode. As the fields are also rewritten from config_, a corrected
 * number appears in them at once.
 */
#include "screens/tournaments/points_config_editor.h"

#include "core/theme/theme_tokens.h"
#include "screens/tournaments/number_field.h"
#include "screens/tournaments/setup_parts.h"
#include "widgets/collapsible_section.h"
#include "widgets/info_hint.h"
#include "widgets/segmented_button.h"
#include "widgets/text_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The order must match the labels of the segmented button below, because its index is translated
// into a mode, and back, by position.
const QStringList modes{QStringLiteral("match"), QStringLiteral("games"), QStringLiteral("sets")};

} // namespace

PointsConfigEditor::PointsConfigEditor(const QJsonObject &value, QWidget *parent)
    : QWidget(parent), config_(PointsConfig::read(value)) {
  setObjectName(QStringLiteral("pointsConfigEditor"));
  auto *body = new QWidget();
  auto *column = setup_parts::column(body, theme::spacing::md);

  mode_ = new SegmentedButton(
      {QStringLiteral("Por partido"), QStringLiteral("Por game"), QStringLiteral("Por set")}, body);
  mode_->setObjectName(QStringLiteral("pointsModeSegmentedButton"));
  mode_->setAccessibleName(QStringLiteral("Cómo se cuentan los puntos"));
  // An unknown stored mode gives -1 here, which is no segment's index. The index is set before the
  // connection, so loading the value does not count as a change.
  mode_->setCurrentIndex(int(modes.indexOf(config_.mode)));
  connect(mode_, &SegmentedButton::currentIndexChanged, this, [this](int index) {
    // An index outside the list falls back to "match".
    config_.mode = modes.value(index, QStringLiteral("match"));
    emitChange();
  });
  column->addWidget(mode_);

  // The panel groups the three match fields with their note, so that render can hide them
  // together.
  matchPanel_ = new QWidget(body);
  auto *match = setup_parts::column(matchPanel_, theme::spacing::sm);
  auto *fields = new QHBoxLayout();
  fields->setSpacing(theme::spacing::sm);
  win_ = new NumberField(QStringLiteral("Ganar"), config_.win, QString(), matchPanel_);
  win_->setObjectName(QStringLiteral("winNumberField"));
  loss_ = new NumberField(QStringLiteral("Perder"), config_.loss,
                          QStringLiteral("tournament.points.loss"), matchPanel_);
  loss_->setObjectName(QStringLiteral("lossNumberField"));
  bonus_ = new NumberField(QStringLiteral("Bonus"), config_.bonus,
                           QStringLiteral("tournament.points.bonus"), matchPanel_);
  bonus_->setObjectName(QStringLiteral("bonusNumberField"));
  // The equal stretch shares the width evenly among the three fields.
  for (NumberField *field : {win_, loss_, bonus_}) {
    fields->addWidget(field, 1);
  }
  match->addLayout(fields);
  match->addWidget(setup_parts::mutedLine(
      QStringLiteral("El ganador suma \"Ganar\" + \"Bonus\". El perdedor suma \"Perder\" (poné 0 "
                     "si solo querés premiar ganar)."),
      QStringLiteral("matchPointsNoteLabel")));
  column->addWidget(matchPanel_);
  connect(win_, &NumberField::valueChanged, this, [this](int typed) {
    // Stored as typed, negative numbers included; the same goes for loss and bonus, and only the
    // per-unit value has a lower limit.
    config_.win = typed;
    emitChange();
  });
  connect(loss_, &NumberField::valueChanged, this, [this](int typed) {
    config_.loss = typed;
    emitChange();
  });
  connect(bonus_, &NumberField::valueChanged, this, [this](int typed) {
    config_.bonus = typed;
    emitChange();
  });

  unitPanel_ = new QWidget(body);
  auto *unit = setup_parts::column(unitPanel_, theme::spacing::sm);
  // The label is only a start: render sets it to games or sets according to the mode.
  perUnit_ = new NumberField(QStringLiteral("Puntos por set ganado"), config_.pointsPerUnit,
                             QString(), unitPanel_);
  perUnit_->setObjectName(QStringLiteral("pointsPerUnitNumberField"));
  unit->addWidget(perUnit_);
  example_ = setup_parts::mutedLine(QString(), QStringLiteral("pointsExampleLabel"));
  unit->addWidget(example_);
  column->addWidget(unitPanel_);
  connect(perUnit_, &NumberField::valueChanged, this, [this](int typed) {
    // Typing 0 or clearing the field stores 1, and the render that follows writes "1" back into
    // it.
    config_.pointsPerUnit = PointsConfig::pointsPerUnitFrom(typed);
    emitChange();
  });

  section_ = new CollapsibleSection(QStringLiteral("Puntaje del torneo"), body, false, this);
  section_->setObjectName(QStringLiteral("pointsCollapsibleSection"));
  section_->setTrailing(InfoHint::named(QStringLiteral("tournament.points.mode")));
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(section_);
  // Has to be the last step, since render touches the panels, the fields, the example and the
  // section.
  render();
}

void PointsConfigEditor::render() {
  const bool games = config_.mode == QStringLiteral("games");
  const bool sets = config_.mode == QStringLiteral("sets");
  // A stored mode of none of the three shows no fields: choosing a segment replaces it.
  matchPanel_->setVisible(config_.mode == QStringLiteral("match"));
  // Games and sets share this panel and one stored number, so switching between them keeps the
  // value.
  unitPanel_->setVisible(games || sets);
  perUnit_->field()->setLabel(games ? QStringLiteral("Puntos por game ganado")
                                    : QStringLiteral("Puntos por set ganado"));
  // The examples are fixed texts for 1 point per unit and do not follow the number typed. In the
  // first, 6 + 6 games give 12 and the rival's 4 + 3 give 7.
  example_->setText(
      games ? QStringLiteral("Ej. 1 punto por game. Ganaste 6-4/6-3 → sumás 12, el rival 7.")
            : QStringLiteral("Ej. 1 punto por set. Ganaste 2-0 → sumás 2, el rival 0."));
  // Hidden fields are written too, so they are up to date when their panel is shown. setValue does
  // not emit valueChanged, so this does not start another change.
  win_->setValue(config_.win);
  loss_->setValue(config_.loss);
  bonus_->setValue(config_.bonus);
  perUnit_->setValue(config_.pointsPerUnit);
  section_->setSubtitle(config_.summary());
}

void PointsConfigEditor::emitChange() {
  // Rendering first means that a listener finds the fields and the subtitle already matching the
  // object it receives.
  render();
  emit changed(value());
}
