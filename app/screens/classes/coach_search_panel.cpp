/*
 * Searches users and lists the hits as rows that can be chosen. The trailing icon and the return
 * key both lead to search, which starts the request through runAction; the answer comes back
 * either to showResults or to the failure line. The progress ring follows searching_, the busy
 * state of that one action. Rows found earlier stay in place until a search succeeds.
 */
#include "screens/classes/coach_search_panel.h"

#include "core/theme/app_theme.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "repositories/players_repository.h"
#include "screens/classes/class_list_row.h"
#include "widgets/circular_progress.h"
#include "widgets/text_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// A missing part leaves no stray separator: with only the city "La Plata" known the text is "La
// Plata", and with neither known it is empty.
QString userPlaceText(const PlayerDirectoryItem &user) {
  QStringList parts;
  for (const std::optional<QString> &part : {user.city, user.province}) {
    if (part) {
      parts << *part;
    }
  }
  return parts.join(QStringLiteral(" · "));
}

CoachSearchPanel::CoachSearchPanel(std::shared_ptr<PlayersRepository> repository,
                                   std::function<void(const QString &)> onChosen, QWidget *parent)
    : QWidget(parent), repository_(std::move(repository)) {
  setObjectName(QStringLiteral("coachSearchPanel"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::sm);
  field_ = new TextField(QStringLiteral("Buscar usuario por nombre o email"), this);
  field_->setObjectName(QStringLiteral("coachSearchTextField"));
  field_->setTrailingAction(QStringLiteral("search"), QStringLiteral("Buscar"),
                            [this] { search(); });
  connect(field_, &TextField::returnPressed, this, &CoachSearchPanel::search);
  column->addWidget(field_);
  CircularProgressMetrics small;
  ring_ = new CircularProgress(small, this);
  ring_->setObjectName(QStringLiteral("coachSearchProgress"));
  ring_->setAccessibleName(QStringLiteral("Buscando"));
  ring_->hide();
  column->addWidget(ring_, 0, Qt::AlignHCenter);
  failure_ = new QLabel(this);
  failure_->setObjectName(QStringLiteral("coachSearchFailureLabel"));
  failure_->setTextFormat(Qt::PlainText);
  failure_->setWordWrap(true);
  setStyleRole(failure_, theme::StyleRole::error);
  failure_->hide();
  column->addWidget(failure_);
  auto *rows = new QVBoxLayout();
  rows->setSpacing(6);
  column->addLayout(rows);
  const auto showUser = [](ClassListRow *row, const PlayerDirectoryItem &user) {
    row->setTexts(user.displayName.value_or(QStringLiteral("Usuario")), userPlaceText(user));
    row->setBadge(QString(), QStringLiteral("person"), theme::color(theme::colors::primary));
  };
  // The user id is the key that ties a row to its user from one result to the next. showUser is
  // used by the maker and also passed on its own, so a new row and a refreshed one get the same
  // texts.
  rows_ = std::make_unique<KeyedList<PlayerDirectoryItem, ClassListRow>>(
      rows, [](const PlayerDirectoryItem &user) { return user.userId; },
      [this, showUser, onChosen = std::move(onChosen)](const PlayerDirectoryItem &user) {
        // The id is copied into the click handler, because the user is only a reference into the
        // list being shown and may be gone by the time of the click.
        auto *row = new ClassListRow([onChosen, id = user.userId] { onChosen(id); }, this);
        row->setObjectName(QStringLiteral("coachCandidateRow"));
        showUser(row, user);
        return row;
      },
      showUser);
  field_->lineEdit()->setFocus();
}

void CoachSearchPanel::search() {
  const QString text = field_->text().trimmed();
  // Measured after trimming, so " a " counts as one character and starts no request. Leaving here
  // touches neither the rows nor an earlier failure line.
  if (text.size() < 2) {
    return;
  }
  // The request holds its own shared pointer, so reaching the repository does not depend on the
  // panel still being there.
  const auto repository = repository_;
  const PlayerDirectoryQuery query{.search = text, .city = std::nullopt, .offset = 0};
  runAction(
      this, searching_, [repository, query] { return repository->listPlayers(query); },
      [this](const QList<PlayerDirectoryItem> &found) {
        failure_->hide();
        ring_->hide();
        showResults(found);
      },
      [this](const ActionFailure &failure) {
        // The users found before stay; the line says why nothing new came.
        ring_->hide();
        failure_->setText(QStringLiteral("No se pudo buscar: ") + failure.message);
        failure_->show();
      });
  // Set from the busy state and not simply shown: if the action has already ended here, its
  // callback has hidden the ring, and a plain show would leave it turning.
  ring_->setVisible(searching_.isBusy());
}

void CoachSearchPanel::showResults(const QList<PlayerDirectoryItem> &found) {
  // Of 35 users found the first 20 are kept; of 7, all 7, as mid stops at the end of the list.
  rows_->setItems(found.mid(0, shownResults));
}

QList<ClassListRow *> CoachSearchPanel::shownRows() const {
  return rows_->ordered();
}
