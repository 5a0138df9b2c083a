/*
 * Runs a player search from a text field and shows its progress, message or results below. Each
 * change of the text goes through onQueryChanged(), which either clears everything for a short
 * text or leads to search(), at once or after a pause depending on the variant. search() numbers
 * its request, and the answer is used if that number is still the latest. These steps change
 * results_, searching_ and error_, then call show(), which derives the rows, the visible face and
 * message_ from them.
 */
#include "screens/common/player_search_panel.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/action.h"
#include "core/ui/debouncer.h"
#include "repositories/matches_repository.h"
#include "screens/common/player_search_row_delegate.h"
#include "widgets/async_content.h"
#include "widgets/kit_list_model.h"
#include "widgets/kit_list_view.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString shortQueryText(PlayerSearchVariant variant) {
  return variant == PlayerSearchVariant::matchCreation
             ? QStringLiteral("Escribí al menos 2 caracteres para buscar")
             : QStringLiteral("Escribí al menos 2 caracteres");
}

AsyncContentFaces searchFaces() {
  AsyncContentFaces faces;
  faces.loading.objectName = QStringLiteral("playerSearchProgress");
  faces.empty = {QStringLiteral("person_search"), QString(), QString(),
                 QStringLiteral("playerSearchMessage")};
  return faces;
}

} // namespace

// The panel reports through the two callbacks and does not close anything itself.
PlayerSearchPanel::PlayerSearchPanel(PlayerSearchRequest request,
                                     std::function<void(const PlayerSearchResult &)> pick,
                                     std::function<void()> close, QWidget *parent)
    : QWidget(parent), request_(std::move(request)), pick_(std::move(pick)),
      field_(new QLineEdit()), close_(new QToolButton()), list_(new KitListView()),
      debounce_(new Debouncer(pauseMs, this)) {
  setObjectName(QStringLiteral("playerSearchPanel"));
  close_->setObjectName(QStringLiteral("closeButton"));
  close_->setIcon(materialIcon(QStringLiteral("close")));
  close_->setToolTip(QStringLiteral("Cerrar"));
  close_->setAccessibleName(QStringLiteral("Cerrar"));
  close_->setAutoRaise(true);
  // Here close is the parameter, which hides QWidget::close().
  connect(close_, &QToolButton::clicked, this, [close = std::move(close)] { close(); });

  field_->setObjectName(QStringLiteral("playerSearchField"));
  field_->setPlaceholderText(QStringLiteral("Buscar por nombre, email o teléfono..."));
  field_->setAccessibleName(QStringLiteral("Buscar jugador"));
  field_->setFrame(false);
  setTextStyle(field_, theme::TextStyle::titleMedium);
  connect(field_, &QLineEdit::textChanged, this,
          [this](const QString &text) { onQueryChanged(text); });

  list_->setObjectName(QStringLiteral("playerSearchResultsList"));
  list_->setAccessibleName(QStringLiteral("Jugadores encontrados"));
  list_->setItemDelegate(new PlayerSearchRowDelegate(list_));
  // A screen reader reads each row as it shows: the name, then the email.
  list_->rows()->setDescriber([](const KitListRow &row, int role) {
    const auto player = row.value.value<PlayerSearchResult>();
    return role == Qt::AccessibleTextRole ? player.displayName : player.email.value_or(QString());
  });
  list_->setContentRoom(theme::spacing::sm, theme::spacing::sm, theme::spacing::lg);
  // The row gives an id, so the full record is looked up in results_; an id no longer there picks
  // nobody.
  connect(list_, &KitListView::itemActivated, this, [this](const QString &userId) {
    for (const PlayerSearchResult &player : results_) {
      if (player.userId == userId) {
        pick_(player);
        return;
      }
    }
  });
  // This must be set before the field's text can change, because the textChanged handler ends in
  // show(), which uses it.
  content_ = new AsyncContent(list_, AsyncContent::Size::section, searchFaces());
  content_->setObjectName(QStringLiteral("playerSearchContent"));

  auto *bar = new QHBoxLayout();
  bar->setContentsMargins(theme::spacing::sm, theme::spacing::sm, theme::spacing::lg,
                          theme::spacing::sm);
  bar->setSpacing(theme::spacing::sm);
  bar->addWidget(close_);
  bar->addWidget(field_, 1);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addLayout(bar);
  layout->addWidget(content_, 1);
  // This is the panel's own show(), which hides QWidget::show(): it puts up the prompt for the
  // empty field and does not make the widget visible.
  show();
}

bool PlayerSearchPanel::debounced() const {
  return request_.variant != PlayerSearchVariant::addPlayers;
}

bool PlayerSearchPanel::isSearchPending() const {
  return debounce_->isPending();
}

void PlayerSearchPanel::onQueryChanged(const QString &text) {
  // Each keystroke drops the waiting search, so the pause is counted from the last change; a text
  // that became too short leaves none waiting.
  if (debounced()) {
    debounce_->cancel();
  }
  if (text.size() < minimumLength) {
    // Whatever is still on its way was asked for a text no longer there.
    ++latest_;
    results_.clear();
    searching_ = false;
    error_.reset();
    show();
    return;
  }
  // Set before the pause begins, so the loading face appears with the keystroke and not when the
  // request goes out.
  searching_ = true;
  show();
  if (debounced()) {
    debounce_->call([this] { search(field_->text()); });
  } else {
    search(text);
  }
}

void PlayerSearchPanel::search(const QString &text) {
  // If "an" is sent as number 1 and "ana" as number 2, an answer to 1 arriving late finds latest_
  // at 2 and is dropped. A failure is checked in the same way, so an old error cannot disturb a
  // newer search.
  const quint64 asked = ++latest_;
  const std::shared_ptr<MatchesRepository> repository = request_.repository;
  if (!repository) {
    return;
  }
  runAction(
      this,
      [repository, clubId = request_.clubId, text] {
        return repository->searchPlayers(clubId, text);
      },
      [this, asked](const QList<PlayerSearchResult> &found) {
        if (asked != latest_) {
          return;
        }
        results_.clear();
        // Filtered before storing, so a search that finds just excluded players counts as having
        // no results.
        for (const PlayerSearchResult &player : found) {
          if (!request_.excluded.contains(player.userId)) {
            results_.append(player);
          }
        }
        searching_ = false;
        error_.reset();
        ++shownAnswers_;
        show();
      },
      [this, asked](const ActionFailure &) {
        if (asked != latest_) {
          return;
        }
        searching_ = false;
        // The other variants leave results_ untouched, which lets show() return to the earlier
        // list.
        if (request_.variant == PlayerSearchVariant::matchCreation) {
          results_.clear();
          error_ = QStringLiteral("Error al buscar");
        }
        show();
      });
}

// The rows are replaced before a face is chosen, so the list matches results_ whenever the data
// face appears.
void PlayerSearchPanel::show() {
  const bool tooShort = field_->text().size() < minimumLength;
  QList<KitListRow> rows;
  for (const PlayerSearchResult &player : results_) {
    rows.append({player.userId, KitListRow::Kind::item, QVariant::fromValue(player)});
  }
  list_->rows()->setRows(std::move(rows));
  // Keeps message_ equal to the words on screen; the branches that show no words clear it.
  const auto says = [this](const QString &text) {
    message_ = text;
    content_->setEmptyWords(text);
    content_->showFace(AsyncContent::Phase::empty);
  };
  // The order matters: loading comes before the error, which is still set from the last failure
  // while a new search runs.
  if (request_.variant == PlayerSearchVariant::matchCreation) {
    if (tooShort) {
      says(shortQueryText(request_.variant));
    } else if (searching_) {
      message_.clear();
      content_->showFace(AsyncContent::Phase::loading);
    } else if (error_) {
      says(*error_);
    } else if (results_.isEmpty()) {
      says(QStringLiteral("Sin resultados"));
    } else {
      message_.clear();
      content_->showFace(AsyncContent::Phase::data);
    }
    return;
  }
  // A short text needs no test of its own up here, since onQueryChanged() has already cleared
  // results_ and searching_ and the last branch picks the prompt.
  if (searching_) {
    message_.clear();
    content_->showFace(AsyncContent::Phase::loading);
  } else if (!results_.isEmpty()) {
    message_.clear();
    content_->showFace(AsyncContent::Phase::data);
  } else {
    says(tooShort ? shortQueryText(request_.variant) : QStringLiteral("Sin resultados"));
  }
}
