#include "screens/settings/whatsapp_conversations_screen.h"

#include "core/errors/error_message.h"
#include "core/router/router.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "providers/today_providers.h"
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
                             .watches = [this](WidgetRef &) { load(); }});
  frame_->header()->setSubtitle(
      QStringLiteral("Chats de tus clientes con el asistente de WhatsApp"));
  frame_->content()->showFace(AsyncContent::Phase::data);
  connect(frame_, &Page::windowWidthChanged, this, [this] { scheduleRender(); });
  list_ = new ConversationList([this](const QString &conversationId) { open(conversationId); });
  content_ = new AsyncContent(list_, AsyncContent::Size::page, listFaces());
  content_->setObjectName(QStringLiteral("conversationsContent"));
  content_->setOnRetry([this] { load(); });
  frame_->column()->addWidget(content_, 1);

  // The ticks count from the page's creation; the first load follows its first frame.
  timer_ = new QTimer(this);
  timer_->setObjectName(QStringLiteral("conversationsPollTimer"));
  timer_->setInterval(pollInterval);
  connect(timer_, &QTimer::timeout, this, [this] { poll(); });
  timer_->start();
  scheduleRender();
}

void WhatsappConversationsScreen::poll() {
  if (reading_) {
    return;
  }
  polling_ = true;
  reading_ = true;
  ref().invalidate(whatsappTodayConversationsProvider);
  scheduleRender();
}

void WhatsappConversationsScreen::load() {
  visibleLoad_ = true;
  reading_ = true;
  failure_.reset();
  ref().invalidate(whatsappTodayConversationsProvider);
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
      [this](bool) { load(); },
      [this](const ActionFailure &failure) { showSnackBar(this, failure.message); });
}

void WhatsappConversationsScreen::render() {
  const AsyncValue<QList<WhatsappConversationOut>> listed =
      ref().watch(whatsappTodayConversationsProvider);
  if (!listed.isLoading()) {
    // Whichever answer comes last is shown, a poll's or a visible load's. A quiet poll that
    // failed keeps the list and says nothing; a visible load says it on the page, over the
    // list it kept or in its place.
    if (listed.hasError()) {
      if (visibleLoad_) {
        failure_ = failureWords(listed.error());
      }
    } else if (const QList<WhatsappConversationOut> *read = listed.valueOrNull()) {
      conversations_ = *read;
      loaded_ = true;
      failure_.reset();
    }
    reading_ = false;
    visibleLoad_ = false;
    polling_ = false;
  }
  frame_->refresh()->setBusy(isLoading());
  if (isLoading() || (!loaded_ && !failure_)) {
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
