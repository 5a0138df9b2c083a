#include "screens/tournaments/detail/tournament_matches_section.h"

#include "core/theme/theme_tokens.h"
#include "screens/tournaments/detail/fixture_preview.h"
#include "screens/tournaments/detail/page_section_card.h"
#include "widgets/async_content.h"

#include <QVBoxLayout>

namespace {

AsyncContentFaces matchesFaces() {
  AsyncContentFaces faces;
  faces.loading.objectName = QStringLiteral("matchesLoading");
  faces.failure = {QStringLiteral("cloud_off"),
                   QStringLiteral("No se pudieron cargar los partidos"), QString(),
                   QStringLiteral("matchesLoadError")};
  faces.retryObjectName = QStringLiteral("matchesRetryButton");
  return faces;
}

} // namespace

TournamentMatchesSection::TournamentMatchesSection(QWidget *parent)
    : QWidget(parent), fixture_(new FixturePreview()), matchList_(new QWidget()) {
  setObjectName(QStringLiteral("tournamentMatchesSection"));
  QVBoxLayout *column = pageSectionCard(this, QStringLiteral("sports_tennis"),
                                        QStringLiteral("Partidos"), theme::spacing::md);
  auto *shown = new QWidget();
  auto *stack = new QVBoxLayout(shown);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->addWidget(fixture_);
  matchList_->setObjectName(QStringLiteral("matchList"));
  stack->addWidget(matchList_);
  content_ = new AsyncContent(shown, AsyncContent::Size::section, matchesFaces());
  content_->setObjectName(QStringLiteral("matchesContent"));
  column->addWidget(content_);
}

void TournamentMatchesSection::update(const AsyncValue<QList<TournamentMatchOut>> &matches,
                                      const FixturePreviewInput &fixture) {
  content_->render(matches, [&](const QList<TournamentMatchOut> &list) {
    fixture_->setVisible(list.isEmpty());
    matchList_->setVisible(!list.isEmpty());
    if (list.isEmpty()) {
      fixture_->update(fixture);
    }
  });
}
