/*
 * Shows a tournament's prizes as editable rows and reports each change as a complete list through
 * changed(). The owner passes a list to update(), which stores it in prizes_ and refills the rows,
 * and the row signals build the next list from prizes_. Edits to a row go through replace(), which
 * stores the new list before emitting it. Adding and removing only emit, so those rows change when
 * the owner calls update() with the result.
 */
#include "screens/tournaments/tournament_prizes_editor.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/keyed_list.h"
#include "screens/tournaments/prize_row.h"
#include "screens/tournaments/setup_parts.h"
#include "widgets/material_button.h"
#include "widgets/text_field.h"
#include "widgets/value_drop_down.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int mostPrizes = 3;

void showPrize(PrizeRow *row, const TournamentPrize &prize) {
  row->placementBox()->setValue(prize.placement,
                                QString::number(prize.placement) + QStringLiteral("°"));
  // What is being typed stays where it is.
  if (row->descriptionField()->text() != prize.description) {
    row->descriptionField()->setText(prize.description);
  }
}

} // namespace

TournamentPrizesEditor::TournamentPrizesEditor(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("tournamentPrizesEditor"));
  QVBoxLayout *column = setup_parts::column(this, theme::spacing::sm);
  auto *head = new QHBoxLayout();
  QLabel *title =
      setup_parts::heading(QStringLiteral("Premios"), QStringLiteral("prizesTitleLabel"));
  head->addWidget(title, 1);
  add_ = textButton(QStringLiteral("Agregar"), QStringLiteral("addPrizeButton"));
  add_->setIconName(QStringLiteral("add"));
  // withPrizeAdded() returns its input unchanged when every placement is held, so an equal size
  // means there is nothing to report.
  connect(add_, &QPushButton::clicked, this, [this] {
    const QList<TournamentPrize> next = withPrizeAdded(prizes_);
    if (next.size() != prizes_.size()) {
      emit changed(next);
    }
  });
  head->addWidget(add_);
  column->addLayout(head);
  caption_ = setup_parts::mutedLine(QString(), QStringLiteral("prizesCaptionLabel"));
  column->addWidget(caption_);
  auto *rowsBox = new QWidget();
  column_ = setup_parts::column(rowsBox, theme::spacing::sm);
  column->addWidget(rowsBox);
  // Rows are keyed by position, not by placement, since two prizes may hold the same placement
  // while being edited. When the first of three prizes goes, keys 0 and 1 remain and are refilled
  // with the prizes that moved up.
  rows_ = new KeyedList<Item, PrizeRow, QString>(
      column_, [](const Item &item) { return QString::number(item.index); },
      [this](const Item &item) {
        auto *row = new PrizeRow();
        // The handlers read the index from the row when they run, because a refill can give the
        // row another position. The guard turns null if the row is destroyed, and the check
        // against prizes_ covers a row whose position no longer exists.
        QPointer<PrizeRow> guard(row);
        connect(row->placementBox(), &ValueDropDown::valueChanged, this,
                [this, guard](const QVariant &picked) {
                  if (guard && guard->index < prizes_.size()) {
                    TournamentPrize prize = prizes_.at(guard->index);
                    prize.placement = setup_parts::pickedInt(picked, prize.placement);
                    replace(guard->index, prize);
                  }
                });
        connect(row->descriptionField(), &TextField::textEdited, this,
                [this, guard](const QString &text) {
                  if (guard && guard->index < prizes_.size()) {
                    TournamentPrize prize = prizes_.at(guard->index);
                    prize.description = text;
                    replace(guard->index, prize);
                  }
                });
        connect(row->removeButton(), &QToolButton::clicked, this, [this, guard] {
          if (guard && guard->index < prizes_.size()) {
            // prizes_ is left alone here: the row stays until the owner answers with update().
            QList<TournamentPrize> next = prizes_;
            next.removeAt(guard->index);
            emit changed(next);
          }
        });
        row->index = item.index;
        showPrize(row, item.prize);
        return row;
      },
      [](PrizeRow *row, const Item &item) {
        row->index = item.index;
        showPrize(row, item.prize);
      });
  // This sets the caption and the add button for an empty list, so it has to come after add_,
  // caption_ and rows_ are created.
  update({});
}

// The keyed list has no Qt parent to delete it. It goes here, before the QWidget destructor
// deletes the child widgets.
TournamentPrizesEditor::~TournamentPrizesEditor() {
  delete rows_;
}

void TournamentPrizesEditor::update(const QList<TournamentPrize> &prizes) {
  prizes_ = prizes;
  add_->setVisible(prizes.size() < mostPrizes);
  caption_->setText(prizes.isEmpty() ? QStringLiteral("Sin premios")
                                     : QStringLiteral("Opcional: 1°, 2° y 3° puesto"));
  QList<Item> items;
  for (int index = 0; index < prizes.size(); ++index) {
    items.append({index, prizes.at(index)});
  }
  rows_->setItems(items);
}

QList<PrizeRow *> TournamentPrizesEditor::rows() const {
  return rows_->ordered();
}

// Tries the placements in ascending order and takes the first free one. With 1 and 3 held it
// appends 2, giving the order 1, 3, 2: the list is not sorted.
QList<TournamentPrize>
TournamentPrizesEditor::withPrizeAdded(const QList<TournamentPrize> &prizes) {
  for (int placement = 1; placement <= mostPrizes; ++placement) {
    const bool held =
        std::any_of(prizes.begin(), prizes.end(),
                    [placement](const TournamentPrize &p) { return p.placement == placement; });
    if (!held) {
      QList<TournamentPrize> next = prizes;
      next.append({placement, QString()});
      return next;
    }
  }
  return prizes;
}

// Requires an index within prizes_, which the callers check. Storing before emitting lets a second
// edit build on the first even if the owner has not called update() yet. The signal carries the
// local copy, so an update() made during the emit cannot change the list being delivered.
void TournamentPrizesEditor::replace(int index, const TournamentPrize &prize) {
  QList<TournamentPrize> next = prizes_;
  next[index] = prize;
  prizes_ = next;
  emit changed(next);
}
