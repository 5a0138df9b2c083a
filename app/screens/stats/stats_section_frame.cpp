/*
 * Gives the lower statistics sections one frame: a heading stacked over asynchronous content,
 * whose faces take their object names from the section's name.
 */
#include "screens/stats/stats_section_frame.h"

#include "widgets/section_title.h"

#include <QVBoxLayout>

AsyncContentFaces statsSectionFaces(const QString &name, const QString &failureTitle) {
  AsyncContentFaces faces;
  faces.loading.objectName = name + QStringLiteral("LoadingProgress");
  faces.failure.title = failureTitle;
  faces.failure.objectName = name + QStringLiteral("ErrorFace");
  faces.retryObjectName = name + QStringLiteral("RetryButton");
  return faces;
}

void stackUnderTitle(QWidget *section, const QString &iconName, const QString &title,
                     AsyncContent *content) {
  // Built on the section itself, so the section must not have a layout yet.
  auto *layout = new QVBoxLayout(section);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(new SectionTitle(iconName, title));
  layout->addWidget(content);
}
