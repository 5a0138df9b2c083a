/*
 * Lists the club's notes on a player and lets the staff add or delete one. update() brings the
 * notes and the write target; tiles are keyed by note id, and a tile's delete signal leads back to
 * the card. Each write copies the target when it starts, runs through the shared action helpers
 * and carries a reload of the player as its lasting effect. Success ends in `written`, failure in
 * a snack bar. The tiles change only through update(), so a finished write shows up when new notes
 * arrive.
 */
#include "screens/players/player_notes_card.h"

#include "core/format/date_format.h"
#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/ask_then_act.h"
#include "core/ui/keyed_list.h"
#include "core/ui/lasting_action.h"
#include "providers/player_providers.h"
#include "repositories/players_repository.h"
#include "widgets/confirm_destructive.h"
#include "widgets/material_button.h"
#include "widgets/multi_line_field.h"
#include "widgets/snack_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Whether the player, as the page last read it, has a note of the club with this text.
bool noteStored(const PlayerWriteTarget &target, const QString &content) {
  // Without a live container there is nothing to read, and the answer "not stored" makes the
  // caller keep the typed text.
  if (!target.container || !target.container->isAlive()) {
    return false;
  }
  const std::optional<PlayerDetail> detail =
      target.container->read(playerDetailProvider(target.userId)).valueOr(std::nullopt);
  // The match is on the exact text, because a lost answer brings no id to look for. The caller
  // therefore passes the trimmed text that it sent.
  return detail &&
         std::any_of(detail->clubNotes.begin(), detail->clubNotes.end(),
                     [&content](const PlayerNote &note) { return note.content == content; });
}

QLabel *plainLabel(const QString &objectName) {
  auto *label = new QLabel();
  label->setObjectName(objectName);
  // Notes are the staff's own words: shown as typed, never as markup.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  return label;
}

} // namespace

// The labels and the button are created without a parent; adding them to the layout installed on
// this tile makes the tile their owner.
PlayerNoteTile::PlayerNoteTile(QWidget *parent)
    : QWidget(parent), author_(plainLabel(QStringLiteral("noteAuthorLabel"))),
      date_(plainLabel(QStringLiteral("noteDateLabel"))),
      content_(plainLabel(QStringLiteral("noteContentLabel"))), delete_(new QToolButton()) {
  setObjectName(QStringLiteral("playerNoteTile"));
  setTextStyle(author_, theme::TextStyle::titleSmall);
  setTextStyle(date_, theme::TextStyle::labelSmall);
  setMuted(date_);
  delete_->setObjectName(QStringLiteral("deleteNoteButton"));
  delete_->setIcon(materialIcon(QStringLiteral("delete_outline")));
  delete_->setToolTip(QStringLiteral("Eliminar"));
  delete_->setAccessibleName(QStringLiteral("Eliminar"));
  delete_->setAutoRaise(true);
  // The note is read at the click, not at the connection, so a tile given another note by
  // setNote() asks to delete the one it shows now.
  connect(delete_, &QToolButton::clicked, this, [this] { emit deleteRequested(note_); });

  auto *texts = new QVBoxLayout();
  texts->setSpacing(theme::spacing::xxs);
  texts->addWidget(author_);
  texts->addWidget(date_);
  texts->addWidget(content_);
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, theme::spacing::sm, 0, theme::spacing::sm);
  row->addLayout(texts, 1);
  row->addWidget(delete_, 0, Qt::AlignTop);
}

// Runs for a new tile and again when a tile is refreshed, so it sets every label each time. An
// invalid time clears the date, otherwise the previous note's date would remain.
void PlayerNoteTile::setNote(const PlayerNote &note) {
  note_ = note;
  author_->setText(note.authorName.value_or(QStringLiteral("Staff del club")));
  date_->setText(
      note.createdAt.isValid()
          ? formatDate(note.createdAt, QStringLiteral("d MMM y · HH:mm"), QStringLiteral("es"))
          : QString());
  content_->setText(note.content);
}

PlayerNotesCard::PlayerNotesCard(QWidget *parent)
    : PlayerCard(QStringLiteral("sticky_note_2"), QStringLiteral("Comentarios del club"), nullptr,
                 parent),
      noNotes_(plainLabel(QStringLiteral("noNotesLabel"))), notes_(new QVBoxLayout()),
      field_(new MultiLineField(
          QStringLiteral("Agregar un comentario sobre el jugador..."),
          MultiLineFieldMetrics{.firstLines = 2, .mostLines = 4, .maxLength = maxLength})),
      save_(filledButton(QStringLiteral("Guardar comentario"), QStringLiteral("saveNoteButton"))) {
  setObjectName(QStringLiteral("playerNotesCard"));
  noNotes_->setText(QStringLiteral("Sin comentarios todavía."));
  setMuted(noNotes_);
  notes_->setContentsMargins(0, 0, 0, 0);
  notes_->setSpacing(0);
  column()->addLayout(notes_);
  column()->addWidget(noNotes_);
  // The callables give the list a note's key, build its tile and refresh a tile that already
  // exists.
  tiles_ = std::make_unique<KeyedList<PlayerNote, PlayerNoteTile, QString>>(
      notes_, [](const PlayerNote &note) { return note.id; },
      [this](const PlayerNote &note) {
        auto *tile = new PlayerNoteTile();
        tile->setNote(note);
        // Connected once, where the tile is built. Connecting in the refresh callable as well
        // would run deleteNote several times for one click.
        connect(tile, &PlayerNoteTile::deleteRequested, this,
                [this](const PlayerNote &asked) { deleteNote(asked); });
        return tile;
      },
      [](PlayerNoteTile *tile, const PlayerNote &note) { tile->setNote(note); });

  field_->setObjectName(QStringLiteral("noteTextField"));
  field_->setAccessibleName(QStringLiteral("Comentario sobre el jugador"));
  column()->addWidget(field_);
  save_->setIconName(QStringLiteral("add_comment"));
  connect(save_, &QPushButton::clicked, this, [this] { addNote(); });
  auto *actions = new QHBoxLayout();
  actions->addStretch(1);
  actions->addWidget(save_);
  column()->addLayout(actions);
  // Gives the button its starting state before any update() has brought a target.
  syncButton();
}

// Defined here because the header only forward-declares KeyedList, and unique_ptr needs the
// complete type to delete it.
PlayerNotesCard::~PlayerNotesCard() = default;

QList<PlayerNoteTile *> PlayerNotesCard::tiles() const {
  return tiles_->ordered();
}

void PlayerNotesCard::update(const QList<PlayerNote> &notes, const PlayerWriteTarget &target) {
  // Stored before syncButton() below, which reads the club from it.
  target_ = target;
  tiles_->setItems(notes);
  noNotes_->setVisible(notes.isEmpty());
  syncButton();
}

// Must be called after each change of `target_` or `saving_`, since nothing here observes them. An
// empty field does not disable the button; addNote() just returns in that case.
void PlayerNotesCard::syncButton() {
  save_->setEnabled(!saving_.isBusy() && target_.clubId.has_value());
  save_->setBusy(saving_.isBusy());
}

void PlayerNotesCard::addNote() {
  // The request works on this copy, so an update() that arrives while it runs cannot send the note
  // to another player or club.
  const PlayerWriteTarget target = target_;
  // Trimmed before the check, so a text of spaces and line breaks sends nothing.
  const QString content = field_->text().trimmed();
  if (!target.clubId || !target.repository || content.isEmpty()) {
    return;
  }
  // The player is read again whether or not the page is still open; after an answer that was
  // lost, before the note can be sent again.
  LastingEffects<PlayerNote> effects;
  // Without a container the note is still sent, but with no reload attached.
  if (target.container) {
    effects = reloadEffects<PlayerNote>(*target.container, playerDetailProvider(target.userId));
  }
  runLastingAction(
      this, saving_,
      [target, content] {
        return target.repository->addPlayerNote(*target.clubId, target.userId, content);
      },
      std::move(effects),
      [this](const PlayerNote &) {
        // The field is emptied only once the service has answered with the stored note; until then
        // the text is the only copy the user has.
        field_->edit()->clear();
        syncButton();
        emit written();
      },
      // What was typed stays in the field, to be sent again; unless the player read again after
      // an answer that was lost shows it written.
      [this, content](const ActionFailure &failure) {
        // Only a failure that may have reached the service is worth looking up. After any other
        // one the text stays for another try.
        if (failure.mayHaveBeenTaken && noteStored(target_, content)) {
          field_->edit()->clear();
        }
        syncButton();
        showSnackBar(this,
                     writeFailureText(failure,
                                      QStringLiteral("Puede que se haya guardado: revisá los "
                                                     "comentarios antes de volver a enviarlo."),
                                      QStringLiteral("No se pudo guardar el comentario: ")));
      });
  // Shows the busy state that starting the action has set; both callbacks sync again when it ends.
  syncButton();
}

void PlayerNotesCard::deleteNote(const PlayerNote &note) {
  const PlayerWriteTarget target = target_;
  // Checked before asking, so the user never confirms a deletion that could not be sent.
  if (!target.clubId || !target.repository) {
    return;
  }
  // The player is read again whether or not the page is still open, and after an answer that
  // was lost before the note is offered again.
  LastingEffects<bool> effects;
  // The effects are typed by the action's answer: bool here, the stored PlayerNote in addNote().
  if (target.container) {
    effects = reloadEffects<bool>(*target.container, playerDetailProvider(target.userId));
  }
  // The request starts only after the user confirms. It holds the target and the note's id by
  // value, because `note` refers to the tile's own member, which a reload may change or destroy
  // while the dialog is open.
  askThenAct(
      this, deleting_,
      [](QWidget *anchor) {
        return confirmDestructive(anchor, QStringLiteral("Eliminar comentario"),
                                  QStringLiteral("¿Seguro que querés eliminar este comentario?"),
                                  QStringLiteral("Eliminar"));
      },
      [target, id = note.id] {
        return answeredTrue(target.repository->deletePlayerNote(*target.clubId, target.userId, id));
      },
      std::move(effects), [this](bool) { emit written(); },
      [this](const ActionFailure &failure) {
        // The tile is still in the list at this point, so the deletion can be tried again from it.
        showSnackBar(this, writeFailureText(failure,
                                            QStringLiteral("Puede que se haya eliminado: revisá "
                                                           "los comentarios antes de volver a "
                                                           "intentarlo."),
                                            QStringLiteral("No se pudo eliminar: ")));
      });
}
