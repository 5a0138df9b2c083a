/*
 * Shows one student from a single provider: a header card, then subscriptions, upcoming classes
 * and past ones. The constructor builds the cards once, and render() refills them when a record is
 * there, so the screen itself keeps only the user id and its widgets. The page chooses what is
 * visible from the provider's state, with a loaded answer that holds no student counted as empty.
 */
#include "screens/classes/class_student_detail_screen.h"

#include "core/errors/error_message.h"
#include "core/router/router.h"
#include "core/theme/theme_tokens.h"
#include "providers/classes_providers.h"
#include "screens/classes/classes_style.h"
#include "screens/classes/student_detail_parts.h"
#include "widgets/async_content.h"
#include "widgets/page.h"

#include <QVBoxLayout>

ClassStudentDetailScreen::ClassStudentDetailScreen(QString userId, QWidget *parent)
    : Screen(parent), userId_(std::move(userId)) {
  setObjectName(QStringLiteral("classStudentDetailScreen"));
  AsyncContentFaces faces;
  // Shown when the request succeeds but brings no student; a failed request uses the other face.
  faces.empty = {QStringLiteral("person_off"), QStringLiteral("No encontrado"), QString(),
                 QStringLiteral("studentNotFoundCard")};
  faces.failure.objectName = QStringLiteral("studentErrorCard");
  // The provider takes userId_ and not the parameter, which the initializer list has already moved
  // from.
  page_ = new Page(this, body(), ref(),
                   PageSpec{.kind = PageKind::detail,
                            .name = QStringLiteral("studentDetail"),
                            .title = QStringLiteral("Detalle de alumno"),
                            .maxWidth = classes_style::detailMaxWidth,
                            .watches = watching(classStudentDetailProvider(userId_)),
                            .faces = faces});
  QVBoxLayout *column = page_->column();
  column->setSpacing(0);
  header_ = new StudentHeaderCard();
  column->addWidget(header_);
  subscriptions_ =
      new StudentRecordSection(QStringLiteral("Suscripciones"), QStringLiteral("calendar_month"),
                               QStringLiteral("Sin suscripciones"));
  subscriptions_->setObjectName(QStringLiteral("subscriptionsSection"));
  upcoming_ =
      new StudentRecordSection(QStringLiteral("Próximas clases"), QStringLiteral("schedule"),
                               QStringLiteral("No tiene clases próximas"));
  upcoming_->setObjectName(QStringLiteral("upcomingClassesSection"));
  // The service sends the last 40; the panel shows every one it sends.
  history_ = new StudentRecordSection(QStringLiteral("Historial (últimas 40)"),
                                      QStringLiteral("history"), QStringLiteral("Sin historial"));
  history_->setObjectName(QStringLiteral("historySection"));
  for (QWidget *section : {static_cast<QWidget *>(subscriptions_),
                           static_cast<QWidget *>(upcoming_), static_cast<QWidget *>(history_)}) {
    column->addWidget(section);
  }
  // Takes the spare height, so the cards stay together at the top.
  column->addStretch(1);

  content_ = page_->content();
  content_->setFailureWords([](std::exception_ptr error) {
    return AsyncContentFace{QStringLiteral("error_outline"), failureWords(error), QString(),
                            QString()};
  });
}

void ClassStudentDetailScreen::render() {
  const auto student = ref().watch(classStudentDetailProvider(userId_));
  // The last function tells the page that an empty optional means "No encontrado". The first one
  // still checks for it, since reading an empty optional is undefined.
  page_->render(
      student,
      [&](const std::optional<ClassStudentDetailOut> &record) {
        if (!record) {
          return;
        }
        header_->update(*record);
        subscriptions_->update(subscriptionLines(record->subscriptions));
        // Upcoming and past bookings go through the same bookingLines(), so a change there shows
        // in both sections.
        upcoming_->update(bookingLines(record->upcomingBookings));
        history_->update(bookingLines(record->pastBookings));
      },
      [](const std::optional<ClassStudentDetailOut> &record) { return !record; });
}
