#pragma once

#include "core/ui/action.h"
#include "core/ui/fill_once.h"
#include "core/ui/screen.h"

#include <QString>

class AppBar;
class AsyncContent;
class DangerZoneCard;
class ManagementSection;
class Page;
class PageHeader;
class VisibilityCard;
struct DeletionFacts;

// "Configuración", the root of the settings section: whether players see the club, a tile for
// every settings page and, for the club's administrator, the deletion of the club. Its only
// writes are the club's visibility and its deletion; one of them runs at a time.
class SettingsScreen : public Screen {
  Q_OBJECT

public:
  explicit SettingsScreen(QWidget *parent = nullptr);

  AppBar *appBar() const;
  PageHeader *header() const;
  VisibilityCard *visibilityCard() const { return visibility_; }
  ManagementSection *managementSection() const { return management_; }
  DangerZoneCard *dangerZone() const { return danger_; }

protected:
  void render() override;

private:
  bool writing() const;
  void setVisibility(bool visible);
  void open(const QString &route);
  void logout();
  void deleteAccount();
  void askToDelete(const QString &clubId, const DeletionFacts &facts);
  void deleteClub(const QString &clubId);

  Page *page_;
  AsyncContent *visibilityContent_;
  VisibilityCard *visibility_;
  ManagementSection *management_;
  DangerZoneCard *danger_;
  // What the switch shows: the record's value once, then each change's answer.
  bool visible_ = false;
  FillOnce fill_;
  ActionBusy changingVisibility_;
  ActionBusy checkingDeletion_;
  ActionBusy askingDeletion_;
  ActionBusy deleting_;
  ActionBusy signingOut_;
};
