/*
 * Builds the shared frame of the standings cards: a section card whose content is an AsyncContent
 * wrapped around a column that starts with the empty line. A subclass adds its own widgets to that
 * column through body(), which is ready once this constructor has run.
 */
#include "screens/tournaments/detail/standings_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "screens/tournaments/detail/page_section_card.h"
#include "widgets/async_content.h"

#include <QLabel>
#include <QVBoxLayout>

StandingsCard::StandingsCard(const QString &iconName, const QString &title,
                             const QString &objectName, const QString &emptyText, QWidget *parent)
    : QWidget(parent), empty_(new QLabel(emptyText)) {
  setObjectName(objectName);
  QVBoxLayout *column = pageSectionCard(this, iconName, title, theme::spacing::sm);
  auto *shown = new QWidget();
  body_ = new QVBoxLayout(shown);
  body_->setContentsMargins(0, 0, 0, 0);
  body_->setSpacing(theme::spacing::md);
  // Object names grow from the card's own, so each card on a page needs a different one: "groups"
  // would give "groupsEmptyLabel" and "groupsRetryButton".
  empty_->setObjectName(objectName + QStringLiteral("EmptyLabel"));
  empty_->setWordWrap(true);
  setMuted(empty_);
  setTextStyle(empty_, theme::TextStyle::bodySmall);
  // Added first, so whatever a subclass appends stands under it.
  body_->addWidget(empty_);
  AsyncContentFaces faces;
  faces.loading.objectName = objectName + QStringLiteral("Loading");
  faces.failure = {QStringLiteral("cloud_off"), QStringLiteral("No se pudo cargar: ") + title,
                   QString(), objectName + QStringLiteral("LoadError")};
  faces.retryObjectName = objectName + QStringLiteral("RetryButton");
  content_ = new AsyncContent(shown, AsyncContent::Size::section, faces);
  column->addWidget(content_);
}
