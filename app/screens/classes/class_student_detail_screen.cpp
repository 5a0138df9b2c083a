#include "screens/classes/class_student_detail_screen.h"

#include "core/errors/error_message.h"
#include "core/router/router.h"
#include "core/theme/theme_tokens.h"
#include "providers/classes_providers.h"
#include "screens/classes/classes_style.h"
#include "screens/classes/student_detail_parts.h"
#include "widgets/app_bar.h"
#include "widgets/async_content.h"
#include "widgets/refresh_action.h"
#include "widgets/responsive_page.h"

#include <QScrollArea>
#include <QVBoxLayout>

ClassStudentDetailScreen::ClassStudentDetailScreen(QString userId, QWidget *parent)
    : Screen(parent), userId_(std::move(userId)) {
  setObjectName(QStringLiteral("classStudentDetailScreen"));
  auto *refresh =
      new RefreshAction(this, [this] { ref().invalidate(classStudentDetailProvider(userId_)); });
  auto *appBar = new AppBar(QStringLiteral("Detalle de alumno"));
  appBar->setObjectName(QStringLiteral("studentDetailAppBar"));
  appBar->setLeading(QStringLiteral("arrow_back"), QStringLiteral("Volver"),
                     QStringLiteral("backButton"), [this] { Router::of(this).back(); });
  refresh->addToBar(appBar);

  auto *page = new QWidget();
  auto *column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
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
  column->addStretch(1);

  auto *scroll = new QScrollArea();
  scroll->setObjectName(QStringLiteral("studentDetailScrollArea"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(new ResponsivePage(page, classes_style::detailMaxWidth));
  appBar->followScroll(scroll);

  AsyncContentFaces faces;
  faces.empty = {QStringLiteral("person_off"), QStringLiteral("No encontrado"), QString(),
                 QStringLiteral("studentNotFoundCard")};
  faces.failure.objectName = QStringLiteral("studentErrorCard");
  content_ = new AsyncContent(scroll, AsyncContent::Size::page, faces);
  content_->setObjectName(QStringLiteral("studentDetailContent"));
  content_->setFailureWords([](std::exception_ptr error) {
    return AsyncContentFace{QStringLiteral("error_outline"),
                            QStringLiteral("Error: ") + extractErrorMessage(error), QString(),
                            QString()};
  });
  content_->setOnRetry([this] { ref().invalidate(classStudentDetailProvider(userId_)); });

  auto *layout = new QVBoxLayout(body());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(appBar);
  layout->addWidget(content_, 1);
}

void ClassStudentDetailScreen::render() {
  const auto student = ref().watch(classStudentDetailProvider(userId_));
  content_->render(
      student,
      [&](const std::optional<ClassStudentDetailOut> &record) {
        if (!record) {
          return;
        }
        header_->update(*record);
        subscriptions_->update(subscriptionLines(record->subscriptions));
        upcoming_->update(bookingLines(record->upcomingBookings));
        history_->update(bookingLines(record->pastBookings));
      },
      [](const std::optional<ClassStudentDetailOut> &record) { return !record; });
}
