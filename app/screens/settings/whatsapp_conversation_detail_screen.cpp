/*
 * Reads one conversation and its messages into a page, repeats the read on a timer, and sends
 * replies, takeovers, hand-backs and archiving to the repository. A read goes from load through
 * read to apply, which fills conversation_ and messages_; render draws from those two and the busy
 * flags. A write that succeeds raises actions_, and each read carries the count from its start, so
 * apply can tell an answer that began before the write. When a write's outcome is uncertain, a
 * shared readBack slot takes a fresh read, and the failure handler passes it through apply.
 */
#include "screens/settings/whatsapp_conversation_detail_screen.h"

#include "core/state/weak_container.h"
#include "core/theme/theme_tokens.h"
#include "core/ui/ask_then_act.h"
#include "core/ui/lasting_action.h"
#include "core/ui/single_shot_timer.h"
#include "providers/today_providers.h"
#include "providers/whatsapp_providers.h"
#include "screens/settings/club_conversations.h"
#include "screens/settings/conversation_composer.h"
#include "screens/settings/conversation_control_bar.h"
#include "screens/settings/conversation_message_list.h"
#include "screens/settings/conversation_rules.h"
#include "screens/settings/settings_routes.h"
#include "screens/settings/status_chip.h"
#include "widgets/app_bar.h"
#include "widgets/async_content.h"
#include "widgets/confirm_destructive.h"
#include "widgets/page.h"
#include "widgets/snack_bar.h"

#include <QSpacerItem>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace {

const QString untitled = QStringLiteral("Conversación");
const QString moveMayHaveBeenMade = QStringLiteral(
    "Puede que se haya hecho el cambio: revisá la conversación antes de volver a intentarlo.");
const QString replyMayHaveBeenSent =
    QStringLiteral("Puede que el mensaje se haya enviado: revisá la conversación antes de volver "
                   "a enviarlo.");

// Whether a message of the club with this text comes after the first `shown` of `messages`.
bool replyAmong(const QList<WhatsappMessageOut> &messages, qsizetype shown, const QString &text) {
  // Starting at `shown` keeps an earlier message with the same words from counting: with 5
  // messages shown and the same text at index 2, only index 5 and later are compared. A list no
  // longer than `shown` gives false.
  for (qsizetype i = shown; i < messages.size(); ++i) {
    if (messages[i].isOutgoing() && messages[i].content == text) {
      return true;
    }
  }
  return false;
}

AsyncContentFaces pageFaces() {
  AsyncContentFaces faces;
  faces.loading.objectName = QStringLiteral("conversationProgress");
  return faces;
}

// Sets only the empty face. The ring for a visible load belongs to the page, because render
// returns before it touches this content while one runs.
AsyncContentFaces messageFaces() {
  AsyncContentFaces faces;
  faces.empty = {QStringLiteral("chat_bubble_outline"), QStringLiteral("Sin mensajes todavía."),
                 QString(), QStringLiteral("noMessagesCard")};
  return faces;
}

} // namespace

// One load's answer, with the count of actions when it started.
struct WhatsappConversationDetailScreen::Answer {
  // Stays empty when the club's listing holds no conversation with this id, even if the messages
  // were read.
  std::optional<WhatsappConversationOut> conversation{};
  QList<WhatsappMessageOut> messages{};
  int actionsBefore = 0;
};

// page_ has to come first: the archive button, the chip and the column's widgets are all placed in
// parts taken from it.
WhatsappConversationDetailScreen::WhatsappConversationDetailScreen(QString conversationId,
                                                                   QWidget *parent)
    : Screen(parent), conversationId_(std::move(conversationId)),
      timer_(new SingleShotTimer(this)) {
  setObjectName(QStringLiteral("whatsappConversationDetailScreen"));
  // The message list takes the height under the bar and the composer stays at its foot, so the
  // page does not scroll as a whole; F5 reads the conversation again with its ring.
  page_ = new Page(this, body(), ref(),
                   PageSpec{.kind = PageKind::detail,
                            .name = QStringLiteral("conversation"),
                            .title = untitled,
                            .contentName = QStringLiteral("conversationContent"),
                            .watches = [this](WidgetRef &) { load(false); },
                            .faces = pageFaces(),
                            .scrolls = false});
  archive_ =
      page_->appBar()->addAction(QStringLiteral("archive"), QStringLiteral("Archivar conversación"),
                                 QStringLiteral("archiveButton"), [this] { askToArchive(); });
  chip_ = new StatusChip(QString());
  page_->appBar()->addTrailing(chip_);
  page_->appBar()->layout()->addItem(new QSpacerItem(theme::spacing::md, 0));

  QVBoxLayout *column = page_->column();
  column->setSpacing(0);
  controlBar_ = new ConversationControlBar([this] { move(true); }, [this] { move(false); });
  column->addWidget(controlBar_);
  list_ = new ConversationMessageList();
  messagesContent_ = new AsyncContent(list_, AsyncContent::Size::page, messageFaces());
  messagesContent_->setObjectName(QStringLiteral("messagesContent"));
  column->addWidget(messagesContent_, 1);
  // The composer's takeover is the same move(true) as the control bar's, so both run under acting_
  // and are reported the same way.
  composer_ = new ConversationComposer([this] { send(); }, [this] { move(true); });
  column->addWidget(composer_);

  // The ticks count from the page's creation; the first load follows its first frame.
  timer_->start(pollIntervalMs, [this] { onTick(); });
  // A zero delay runs the load once control is back in the event loop, after the constructor has
  // finished. With `this` as context, the call is dropped if the screen is destroyed first.
  QTimer::singleShot(0, this, [this] { load(false); });
  scheduleRender();
}

AppBar *WhatsappConversationDetailScreen::appBar() const {
  return page_->appBar();
}

// isLoading also holds until a first visible load has ended, so no quiet read starts while there
// is nothing on the page for it to keep.
bool WhatsappConversationDetailScreen::mayPoll() const {
  return !isLoading() && !polling_.isBusy() && !sending_.isBusy() && !acting_.isBusy();
}

// Starts the timer again before anything else, since it fires once per start. A tick that is
// skipped, or whose read fails, therefore does not end the series.
void WhatsappConversationDetailScreen::onTick() {
  timer_->start(pollIntervalMs, [this] { onTick(); });
  // Kept in a local because load runs under polling_, the very flag mayPoll looks at; asking again
  // for the signal could give the opposite answer.
  const bool polled = mayPoll();
  if (polled) {
    load(true);
  }
  emit ticked(polled);
}

void WhatsappConversationDetailScreen::poll() {
  if (mayPoll()) {
    load(true);
  }
}

// A visible load holds loading_ and a quiet one polling_. Only the first brings the ring back,
// because isLoading looks at loading_ alone; the read itself is the same for both.
void WhatsappConversationDetailScreen::load(bool silent) {
  const std::optional<ClubConversations> access = clubConversations(ref());
  if (!access) {
    return;
  }
  // The read works on copies of the repository, club and id, and read is static, so it touches no
  // member while suspended. `before` is fixed here, at the start: taken later, it would already
  // include a write that finished in between, and apply would accept an older list.
  runAction(
      this, silent ? polling_ : loading_,
      [repository = access->repository, club = access->clubId, id = conversationId_,
       before = actions_] { return read(repository, club, id, before); },
      [this, silent](const Answer &answer) {
        apply(answer, silent);
        scheduleRender();
      },
      [this, silent](const ActionFailure &failure) {
        // A quiet read that failed keeps what is shown and says nothing.
        if (!silent) {
          // A first load that failed has ended too; without this, isLoading would stay true and
          // the ring would never give way.
          loaded_ = true;
          showSnackBar(this, failure.message);
        }
        scheduleRender();
      });
  scheduleRender();
}

// The parameters are taken by value so that they live in the coroutine's own frame: `id` is
// compared after a suspension, when the caller's string may be gone.
QCoro::Task<WhatsappConversationDetailScreen::Answer>
WhatsappConversationDetailScreen::read(std::shared_ptr<WhatsappConversationsRepository> repository,
                                       QString club, QString id, int before) {
  // Both are asked for at once; the page needs both, so either failure fails the read.
  QCoro::Task<QList<WhatsappConversationOut>> listing = repository->listConversations(club);
  QCoro::Task<QList<WhatsappMessageOut>> reading = repository->getMessages(club, id);
  std::exception_ptr failure;
  Answer answer;
  answer.actionsBefore = before;
  try {
    const QList<WhatsappConversationOut> conversations = co_await std::move(listing);
    for (const WhatsappConversationOut &conversation : conversations) {
      if (conversation.id == id) {
        answer.conversation = conversation;
        break;
      }
    }
  } catch (...) {
    // Held instead of thrown, so that the second task is also awaited to its end before the
    // coroutine leaves.
    failure = std::current_exception();
  }
  try {
    answer.messages = co_await std::move(reading);
  } catch (...) {
    // When both reads fail, the listing's failure is the one reported; that of the messages counts
    // only on its own.
    if (!failure) {
      failure = std::current_exception();
    }
  }
  if (failure) {
    std::rethrow_exception(failure);
  }
  co_return answer;
}

// Takes an answer from load, or from a read made after an uncertain write. It refreshes the
// message list itself but not the bars or the title, so callers schedule a render afterwards.
void WhatsappConversationDetailScreen::apply(const Answer &answer, bool silent) {
  if (!silent) {
    // Set before the check below, since a visible load whose answer is dropped has still ended.
    loaded_ = true;
  }
  // A reply or a change of hands succeeded while this read ran: its answer may be older.
  if (answer.actionsBefore != actions_) {
    return;
  }
  // Has to be worked out before messages_ is replaced. A quiet read going from 12 messages to 13
  // jumps to the end; one that finds 12 again does not, so someone reading further up is not
  // pulled down every few seconds.
  const bool grew = answer.messages.size() > messages_.size();
  conversation_ = answer.conversation;
  messages_ = answer.messages;
  list_->setMessages(messages_);
  if (!silent || grew) {
    list_->jumpToEnd();
  }
}

// The text is trimmed once, and that same value is sent and later searched for. Blank text ends
// here without a request.
void WhatsappConversationDetailScreen::send() {
  const std::optional<ClubConversations> access = clubConversations(ref());
  const QString text = composer_->text().trimmed();
  if (!access || text.isEmpty()) {
    return;
  }
  // A reply whose answer was lost may have reached the customer: the conversation is read again
  // before "Enviar" is offered, and what was typed goes once that read shows it sent.
  const auto readBack = std::make_shared<std::optional<Answer>>();
  const std::function<QCoro::Task<Answer>()> reread =
      [repository = access->repository, club = access->clubId, id = conversationId_,
       before = actions_] { return read(repository, club, id, before); };
  // The size of messages_ is captured for the failure handler now, before the request, so only
  // what arrived after the click can count as this reply.
  runLastingAction(
      this, sending_,
      [repository = access->repository, club = access->clubId, id = conversationId_, text] {
        return repository->reply(club, id, text);
      },
      LastingEffects<WhatsappMessageOut>{.maybeTaken = readInto(readBack, reread)},
      [this](const WhatsappMessageOut &sent) {
        // mayPoll keeps new quiet reads from starting during a send, but one begun earlier may
        // still be running with a list that lacks this reply.
        ++actions_;
        messages_.append(sent);
        list_->setMessages(messages_);
        // The club's listing may not have held this conversation; the reply is shown all the same.
        if (conversation_) {
          conversation_ = repliedConversation(*conversation_, sent);
        }
        composer_->clear();
        list_->jumpToEnd();
        scheduleRender();
      },
      [this, readBack, text, shown = messages_.size()](const ActionFailure &failure) {
        // The search goes over the read-back itself and not messages_, because apply may drop that
        // answer if a change of hands succeeded meanwhile. Passing false to apply moves the list
        // to its end, where a reply that did go out would stand.
        if (failure.mayHaveBeenTaken && *readBack) {
          const bool sent = replyAmong((*readBack)->messages, shown, text);
          apply(**readBack, false);
          if (sent) {
            composer_->clear();
          }
        }
        // What was typed otherwise stays for another try.
        showSnackBar(this, writeFailureText(failure, replyMayHaveBeenSent,
                                            QStringLiteral("No se pudo enviar: ")));
        scheduleRender();
      });
  scheduleRender();
}

// Takeover and hand-back differ only in the request and the wording. Both hold acting_, which
// render passes to the archive button, the control bar and the composer.
void WhatsappConversationDetailScreen::move(bool takingOver) {
  const std::optional<ClubConversations> access = clubConversations(ref());
  if (!access) {
    return;
  }
  const auto readBack = std::make_shared<std::optional<Answer>>();
  // The slot is opened only when the failure arrives, after the read-back has had its chance to
  // fill it.
  runLastingAction(
      this, acting_,
      [repository = access->repository, club = access->clubId, id = conversationId_, takingOver] {
        return takingOver ? repository->takeover(club, id) : repository->release(club, id);
      },
      moveEffects(*access, readBack),
      [this, takingOver](const WhatsappConversationOut &moved) {
        onMoved(moved, takingOver ? QStringLiteral("Tomaste el control. El bot quedó en pausa.")
                                  : QStringLiteral("Le devolviste la conversación al bot."));
      },
      [this, readBack](const ActionFailure &failure) { onMoveFailed(failure, *readBack); });
  scheduleRender();
}

// Does nothing before the conversation is known, since the question names the customer.
void WhatsappConversationDetailScreen::askToArchive() {
  const std::optional<ClubConversations> access = clubConversations(ref());
  if (!access || !conversation_) {
    return;
  }
  // Built now and copied into the question, which therefore does not depend on conversation_ while
  // it is open.
  const QString message = QStringLiteral("La conversación con ") + conversation_->displayName() +
                          QStringLiteral(" pasa a archivadas. Si el cliente vuelve a escribir, "
                                         "se reabre sola.");
  const auto readBack = std::make_shared<std::optional<Answer>>();
  // Closing answers with the conversation, as a takeover does, so archiving shares the effects,
  // the success step and the failure step of move.
  askThenAct(
      this, acting_,
      [message](QWidget *anchor) {
        return confirmDestructive(anchor, QStringLiteral("Archivar conversación"), message,
                                  QStringLiteral("Archivar"));
      },
      [repository = access->repository, club = access->clubId, id = conversationId_] {
        return repository->close(club, id);
      },
      moveEffects(*access, readBack),
      [this](const WhatsappConversationOut &moved) {
        onMoved(moved,
                QStringLiteral("Conversación archivada. Si el cliente escribe, se reabre sola."));
      },
      [this, readBack](const ActionFailure &failure) { onMoveFailed(failure, *readBack); });
  scheduleRender();
}

// The conversation that came back replaces the shown one whole, so the chip, the control bar and
// the composer follow in the next render without another read. messages_ is left as it was.
void WhatsappConversationDetailScreen::onMoved(const WhatsappConversationOut &moved,
                                               const QString &text) {
  ++actions_;
  conversation_ = moved;
  showSnackBar(this, text);
  scheduleRender();
}

LastingEffects<WhatsappConversationOut>
WhatsappConversationDetailScreen::moveEffects(const ClubConversations &access,
                                              std::shared_ptr<std::optional<Answer>> readBack) {
  // The day view lists the conversations with who answers them, also once this page is gone; a
  // change whose answer was lost reads this conversation again, and that list with it.
  const WeakContainer container(ref().container());
  const std::function<QCoro::Task<Answer>()> reread =
      [repository = access.repository, club = access.clubId, id = conversationId_,
       before = actions_] { return read(repository, club, id, before); };
  const std::function<QCoro::Task<>()> readOwn = readInto(std::move(readBack), reread);
  const std::function<QCoro::Task<>()> readList =
      readAgain(container, whatsappTodayConversationsProvider);
  // Neither callback captures the screen; they work on copies, which lets them run after it is
  // gone.
  return LastingEffects<WhatsappConversationOut>{
      .succeeded =
          [container](const WhatsappConversationOut &) {
            container.invalidate(whatsappTodayConversationsProvider);
          },
      .maybeTaken = [readOwn, readList]() -> QCoro::Task<> {
        // One after the other, unlike the pair in read: the list is asked for only once the
        // conversation's own read has ended.
        QCoro::Task<> own = readOwn();
        co_await std::move(own);
        QCoro::Task<> list = readList();
        co_await std::move(list);
      }};
}

void WhatsappConversationDetailScreen::onMoveFailed(const ActionFailure &failure,
                                                    const std::optional<Answer> &readBack) {
  // The read-back carries the count from the moment of the click, so apply drops it too if a reply
  // succeeded in the meantime.
  if (failure.mayHaveBeenTaken && readBack) {
    // What the service holds now, whether or not the change was made.
    apply(*readBack, false);
  }
  // Otherwise the conversation stays as it was.
  showSnackBar(this, writeFailureText(failure, moveMayHaveBeenMade));
  scheduleRender();
}

// conversationOffer decides what is offered, also for an empty conversation_. The title, archive
// button and chip are set before the loading check, so they stay current while the ring shows; the
// parts of the body are touched only after it.
void WhatsappConversationDetailScreen::render() {
  const ConversationOffer offer = conversationOffer(conversation_);
  page_->appBar()->setTitle(conversation_ ? conversation_->displayName() : untitled);
  archive_->setVisible(offer.archive);
  archive_->setEnabled(!acting_.isBusy());
  chip_->setVisible(conversation_.has_value());
  if (conversation_) {
    chip_->setStatus(conversation_->status);
  }
  if (isLoading()) {
    // The bool carries nothing: the loading state alone is what the page is asked to show.
    page_->render(AsyncValue<bool>::loading(), [](bool) {});
    return;
  }
  page_->showSections(false);
  controlBar_->update(offer.band, acting_.isBusy());
  messagesContent_->showFace(messages_.isEmpty() ? AsyncContent::Phase::empty
                                                 : AsyncContent::Phase::data);
  composer_->update(offer.composer, sending_.isBusy(), acting_.isBusy());
}
