#include "screens/settings/whatsapp_conversations_screen.h"

#include "core/router/router.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "providers/whatsapp_providers.h"
#include "screens/settings/club_conversations.h"
#include "screens/settings/conversation_list.h"
#include "screens/settings/settings_routes.h"
#include "widgets/async_content.h"
#include "widgets/material_button.h"
#include "widgets/page.h"
#include "widgets/page_header.h"
#include "widgets/refresh_action.h"
#include "widgets/snack_bar.h"

#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int pollInterval = 30000;

AsyncContentFaces listFaces() {
  AsyncContentFaces faces;
  faces.empty = {QStringLiteral("chat_bubble_outline"),
                 QStringLiteral("Todavía no hay conversaciones."), QString(),
                 QStringLiteral("noConversationsCard")};
  return faces;
}

} // namespace

WhatsappConversationsScreen::WhatsappConversationsScreen(QWidget *parent) : Screen(parent) {
  setObjectName(QStringLiteral("whatsappConversationsScreen"));
  frame_ = new Page(this, body(), ref(),
                    PageSpec{.kind = PageKind::list,
                             .name = QStringLiteral("whatsappConversations"),
                             .title = QStringLiteral("Conversaciones"),
                             .maxWidth = 720,
                             .watches = [this](WidgetRef &) { load(false); }});
  frame_->header()->setSubtitle(
      QStringLiteral("Chats de tus clientes con el asistente de WhatsApp"));
  frame_->content()->showFace(AsyncContent::Phase::data);
  connect(frame_, &Page::windowWidthChanged, this, [this] { scheduleRender(); });
  list_ = new ConversationList([this](const QString &conversationId) { open(conversationId); });
  content_ = new AsyncContent(list_, AsyncContent::Size::page, listFaces());
  content_->setObjectName(QStringLiteral("conversationsContent"));
  content_->setOnRetry([this] { load(false); });
  frame_->column()->addWidget(content_, 1);

  // The ticks count from the page's creation; the first load follows its first frame.
  timer_ = new QTimer(this);
  timer_->setObjectName(QStringLiteral("conversationsPollTimer"));
  timer_->setInterval(pollInterval);
  connect(timer_, &QTimer::timeout, this, [this] { poll(); });
  timer_->start();
  QTimer::singleShot(0, this, [this] { load(false); });
  scheduleRender();
}

void WhatsappConversationsScreen::poll() {
  if (polling_.isBusy() || loading_.isBusy()) {
    return;
  }
  load(true);
}

void WhatsappConversationsScreen::load(bool silent) {
  const std::optional<ClubConversations> access = clubConversations(ref());
  if (!access) {
    return;
  }
  runAction(
      this, silent ? polling_ : loading_,
      [access = *access] { return access.repository->listConversations(access.clubId); },
      // Whichever answer comes last is shown, a poll's or a visible load's.
      [this](const QList<WhatsappConversationOut> &conversations) {
        conversations_ = conversations;
        loaded_ = true;
        failure_.reset();
        scheduleRender();
      },
      [this, silent](const ActionFailure &failure) {
        // A quiet poll that failed keeps the list and says nothing; a visible load says it on
        // the page, over the list it kept or in its place.
        if (!silent) {
          failure_ = failure.message;
        }
        scheduleRender();
      });
  scheduleRender();
}

void WhatsappConversationsScreen::open(const QString &conversationId) {
  const QString address = routes::whatsappConversation(conversationId);
  // The router outlives every page it shows.
  Router *router = &Router::of(this);
  // Back from the conversation the list is read again, whatever happened there.
  runAction(
      this, opening_,
      [router, address]() -> QCoro::Task<bool> {
        QCoro::Task<QVariant> pushing = router->push(address);
        co_await std::move(pushing);
        co_return true;
      },
      [this](bool) { load(false); },
      [this](const ActionFailure &failure) { showSnackBar(this, failure.message); });
}

void WhatsappConversationsScreen::render() {
  frame_->refresh()->setBusy(loading_.isBusy());
  if (loading_.isBusy() || (!loaded_ && !failure_)) {
    // A visible load shows only its ring.
    content_->showFace(AsyncContent::Phase::loading);
    return;
  }
  if (!loaded_) {
    // Never read: no list to tell empty, only the failure and "Reintentar".
    content_->showFace(AsyncContent::Phase::error, *failure_);
    return;
  }
  list_->setConversations(conversations_);
  content_->showFace(conversations_.isEmpty() ? AsyncContent::Phase::empty
                                              : AsyncContent::Phase::data,
                     failure_.value_or(QString()));
}
