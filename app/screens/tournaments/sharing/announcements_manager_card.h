#pragma once

#include "core/ui/action.h"
#include "core/ui/screen.h"
#include "models/tournament_story_records.h"

#include <QList>
#include <QString>

#include <map>
#include <memory>
#include <optional>

class AnnouncementTile;
class AsyncContent;
class MaterialButton;
class MultiLineField;
struct AnnouncementWrite;
template <class Item, class W, class Key> class KeyedList;

// "Anuncios": short notices to everybody registered in the tournament, which the service sends
// them as notifications, and the list of those posted, each deleted after asking. It loads its
// own list and runs its own writes, apart from the page's.
class AnnouncementsManagerCard : public Screen {
  Q_OBJECT
public:
  static constexpr int maxLength = 1000;

  explicit AnnouncementsManagerCard(QString tournamentId, QWidget *parent = nullptr);
  ~AnnouncementsManagerCard() override;

  AsyncContent *content() const { return content_; }
  MultiLineField *textField() const { return field_; }
  MaterialButton *publishButton() const { return publishButton_; }
  QList<AnnouncementTile *> tiles() const;
  bool isPublishing() const { return publishing_.isBusy(); }

protected:
  void render() override;

private:
  // Where a write goes; none while no club is selected.
  std::optional<AnnouncementWrite> writeTarget();
  void publish();
  void deleteAnnouncement(const TournamentAnnouncement &announcement);

  QString tournamentId_;
  MultiLineField *field_;
  MaterialButton *publishButton_;
  AsyncContent *content_;
  std::unique_ptr<KeyedList<TournamentAnnouncement, AnnouncementTile, QString>> tiles_;
  ActionBusy publishing_;
  // One flag an announcement: another can be deleted meanwhile, the same one not twice.
  std::map<QString, ActionBusy> deleting_;
};
