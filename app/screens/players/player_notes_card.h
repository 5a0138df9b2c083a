#pragma once

#include "core/ui/action.h"
#include "models/player_records.h"
#include "screens/players/player_card_parts.h"
#include "screens/players/player_write_target.h"

#include <memory>

class MaterialButton;
class MultiLineField;
class QLabel;
class QToolButton;
class QVBoxLayout;
template <class Item, class W, class Key> class KeyedList;

// One staff note: its author (or "Staff del club"), when it was written, what it says, and
// its delete button.
class PlayerNoteTile : public QWidget {
  Q_OBJECT
public:
  explicit PlayerNoteTile(QWidget *parent = nullptr);

  void setNote(const PlayerNote &note);
  const PlayerNote &note() const { return note_; }
  QLabel *authorLabel() const { return author_; }
  QLabel *dateLabel() const { return date_; }
  QLabel *contentLabel() const { return content_; }
  QToolButton *deleteButton() const { return delete_; }

signals:
  void deleteRequested(const PlayerNote &note);

private:
  PlayerNote note_;
  QLabel *author_;
  QLabel *date_;
  QLabel *content_;
  QToolButton *delete_;
};

// "Comentarios del club": the staff's notes in the service's order, a field for a new one
// and its save button. A note is deleted after asking; the card emits `written` after each
// write the service took.
class PlayerNotesCard : public PlayerCard {
  Q_OBJECT
public:
  static constexpr int maxLength = 2000;

  explicit PlayerNotesCard(QWidget *parent = nullptr);
  ~PlayerNotesCard() override;

  void update(const QList<PlayerNote> &notes, const PlayerWriteTarget &target);

  MultiLineField *noteField() const { return field_; }
  MaterialButton *saveButton() const { return save_; }
  QLabel *noNotesLabel() const { return noNotes_; }
  QList<PlayerNoteTile *> tiles() const;

signals:
  void written();

private:
  void addNote();
  void deleteNote(const PlayerNote &note);
  void syncButton();

  QLabel *noNotes_;
  QVBoxLayout *notes_;
  std::unique_ptr<KeyedList<PlayerNote, PlayerNoteTile, QString>> tiles_;
  MultiLineField *field_;
  MaterialButton *save_;
  PlayerWriteTarget target_;
  ActionBusy saving_;
  ActionBusy deleting_;
};
