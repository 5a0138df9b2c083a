#pragma once

#include "core/ui/action.h"
#include "core/ui/fill_once.h"
#include "core/ui/screen.h"

#include <QString>

#include <optional>

class BrandingCard;
class ClubDataCard;
class CollapsibleSection;
class Page;

// "Información del club": the club's name, city and time zone, and below them its visual
// identity in a card that opens on a tap. The fields are filled once from the club record, so
// what is typed survives its reloads.
class ClubInfoSettingsScreen : public Screen {
  Q_OBJECT

public:
  explicit ClubInfoSettingsScreen(QWidget *parent = nullptr);

  ClubDataCard *dataCard() const { return data_; }
  BrandingCard *brandingCard() const { return branding_; }
  CollapsibleSection *identitySection() const { return identity_; }

protected:
  void render() override;

private:
  void save();

  Page *page_;
  ClubDataCard *data_;
  CollapsibleSection *identity_;
  BrandingCard *branding_;
  FillOnce fill_;
  std::optional<QString> city_;
  ActionBusy saving_;
};
