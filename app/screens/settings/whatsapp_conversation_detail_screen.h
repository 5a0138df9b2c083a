#pragma once

#include "core/ui/action.h"
#include "core/ui/lasting_action.h"
#include "core/ui/screen.h"
#include "models/whatsapp_records.h"
#include "screens/settings/club_conversations.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class AppBar;
class AsyncContent;
class Page;
class ConversationComposer;
class ConversationControlBar;
class ConversationMessageList;
class QToolButton;
class SingleShotTimer;
class StatusChip;
class WhatsappConversationsRepository;

// One WhatsApp conversation of the club: its messages, who answers it (the assistant or a
// person of the club), the reply, taking it over, handing it back and archiving it. It reads
// the conversation again every 8 seconds, quietly, except while a load, a reply or a change of
// hands runs; a reply or a change that succeeds while a quiet read is on its way drops that
// read's answer, so that an older list never undoes it.
class WhatsappConversationDetailScreen : public Screen {
  Q_OBJECT

public:
  static constexpr int pollIntervalMs = 8000;

  explicit WhatsappConversationDetailScreen(QString conversationId, QWidget *parent = nullptr);

  const QString &conversationId() const { return conversationId_; }
  const std::optional<WhatsappConversationOut> &conversation() const { return conversation_; }
  const QList<WhatsappMessageOut> &messages() const { return messages_; }
  bool isLoading() const { return !loaded_ || loading_.isBusy(); }
  bool isPolling() const { return polling_.isBusy(); }
  bool isSending() const { return sending_.isBusy(); }
  bool isActing() const { return acting_.isBusy(); }

  AppBar *appBar() const;
  StatusChip *statusChip() const { return chip_; }
  QToolButton *archiveButton() const { return archive_; }
  ConversationControlBar *controlBar() const { return controlBar_; }
  ConversationMessageList *messageList() const { return list_; }
  ConversationComposer *composer() const { return composer_; }

  // The timer's tick: a quiet reload, skipped while a load, a poll, a reply or a change runs.
  void poll();

signals:
  // A tick of the timer came, whether or not it read the conversation.
  void ticked(bool polled);

protected:
  void render() override;

private:
  struct Answer;

  // The conversation and its messages as the service now holds them.
  static QCoro::Task<Answer> read(std::shared_ptr<WhatsappConversationsRepository> repository,
                                  QString club, QString id, int before);
  void load(bool silent);
  void apply(const Answer &answer, bool silent);
  bool mayPoll() const;
  void onTick();
  void send();
  // Takes the chat over from the assistant, or hands it back.
  void move(bool takingOver);
  // Asks first: an archived chat leaves the list of those being worked.
  void askToArchive();
  void onMoved(const WhatsappConversationOut &moved, const QString &text);
  // What a takeover, a hand-back or an archive changes beyond this page, and the read again of
  // the conversation (into `readBack`) when its answer was lost.
  LastingEffects<WhatsappConversationOut>
  moveEffects(const ClubConversations &access, std::shared_ptr<std::optional<Answer>> readBack);
  void onMoveFailed(const ActionFailure &failure, const std::optional<Answer> &readBack);

  QString conversationId_;
  Page *page_;
  StatusChip *chip_;
  QToolButton *archive_;
  ConversationControlBar *controlBar_;
  AsyncContent *messagesContent_;
  ConversationMessageList *list_;
  ConversationComposer *composer_;
  SingleShotTimer *timer_;

  std::optional<WhatsappConversationOut> conversation_;
  QList<WhatsappMessageOut> messages_;
  // The first visible load ended: until then the page shows only its ring.
  bool loaded_ = false;
  // Counts the replies and changes of hands that succeeded: a load that saw it change drops
  // its answer.
  int actions_ = 0;
  ActionBusy loading_;
  ActionBusy polling_;
  ActionBusy sending_;
  ActionBusy acting_;
};
