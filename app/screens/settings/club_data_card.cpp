/*
 * Lays out the club data form once, in the constructor: a titled card whose column takes the name,
 * a box with city and time zone, and the save button. After that update() only turns that box and
 * switches the button, so the fields keep their contents whatever the page passes in.
 */
#include "screens/settings/club_data_card.h"

#include "core/theme/theme_tokens.h"
#include "screens/settings/club_pages_parts.h"
#include "widgets/city_picker_field.h"
#include "widgets/material_button.h"
#include "widgets/tap_scale.h"
#include "widgets/text_field.h"

#include <QBoxLayout>
#include <QVBoxLayout>

ClubDataCard::ClubDataCard(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("clubDataCard"));
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  QVBoxLayout *column = nullptr;
  // titledCard() sets column through its reference parameter, so this call has to come before
  // anything is added to it.
  outer->addWidget(titledCard(QStringLiteral("apartment"), QStringLiteral("Datos del club"),
                              QStringLiteral("clubDataSectionCard"), column));
  name_ = labelledField(QStringLiteral("Nombre"), QStringLiteral("clubNameTextField"));
  column->addWidget(name_);
  place_ = new QBoxLayout(QBoxLayout::TopToBottom);
  place_->setSpacing(theme::spacing::md);
  city_ = new CityPickerField();
  city_->setObjectName(QStringLiteral("clubCityPickerField"));
  place_->addWidget(city_, 1);
  timezone_ = labelledField(QStringLiteral("Zona horaria"), QStringLiteral("timezoneTextField"),
                            QStringLiteral("America/Argentina/Buenos_Aires"));
  place_->addWidget(timezone_, 1);
  column->addLayout(place_);
  column->addSpacing(theme::spacing::xs);
  save_ =
      filledButton(QStringLiteral("Guardar datos del club"), QStringLiteral("saveClubDataButton"));
  save_->setIconName(QStringLiteral("save"));
  column->addLayout(atRight(new TapScale(save_)));
}

void ClubDataCard::update(bool wide, bool saving) {
  // Turning the existing box instead of building a new one keeps both fields, with what was typed
  // in them, when the window changes width.
  place_->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  save_->setBusy(saving);
  save_->setEnabled(!saving);
}
