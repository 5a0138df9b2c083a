/*
 * Builds the foot of a conversation once, with two alternative faces stacked in one column, and
 * then switches between them by visibility alone. Clicks go straight to the two callbacks given at
 * construction, and the owner reports progress back through the update call. Neither face is
 * hidden at construction, so an update is needed before the band is shown.
 */
#include "screens/settings/conversation_composer.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "screens/settings/club_pages_parts.h"
#include "screens/settings/conversation_control_bar.h"
#include "widgets/material_button.h"
#include "widgets/multi_line_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

ConversationComposer::ConversationComposer(std::function<void()> onSend,
                                           std::function<void()> onTakeOver, QWidget *parent)
    : CardFrame(conversationBandMetrics(), parent) {
  setObjectName(QStringLiteral("conversationComposer"));
  auto *faces = new QVBoxLayout(this);
  faces->setSpacing(0);

  // Created without a parent; adding it to the column below hands it to this widget, which then
  // owns it.
  reply_ = new QWidget();
  QHBoxLayout *replyRow = bareRow(reply_);
  field_ = new MultiLineField(QStringLiteral("Escribí un mensaje…"),
                              MultiLineFieldMetrics{.firstLines = 1, .mostLines = 5});
  field_->setObjectName(QStringLiteral("replyField"));
  field_->edit()->setAccessibleName(QStringLiteral("Mensaje"));
  replyRow->addWidget(field_, 1);
  send_ = filledButton(QString(), QStringLiteral("sendButton"));
  send_->setIconName(QStringLiteral("send"));
  send_->setToolTip(QStringLiteral("Enviar"));
  send_->setAccessibleName(QStringLiteral("Enviar"));
  send_->setFixedSize(theme::sizes::buttonHeight, theme::sizes::buttonHeight);
  connect(send_, &QPushButton::clicked, this, std::move(onSend));
  // The field can grow from one line to five, and the button stays level with its last line.
  replyRow->addWidget(send_, 0, Qt::AlignBottom);
  faces->addWidget(reply_);

  hint_ = new QWidget();
  QHBoxLayout *hintRow = bareRow(hint_);
  auto *hintText = new QLabel(QStringLiteral("Para responder a mano, tomá el control del chat."));
  hintText->setObjectName(QStringLiteral("composerHintLabel"));
  hintText->setTextFormat(Qt::PlainText);
  hintText->setWordWrap(true);
  setTextStyle(hintText, theme::TextStyle::bodyMedium);
  hintRow->addWidget(hintText, 1);
  takeOver_ = filledButton(QStringLiteral("Tomar el control para responder"),
                           QStringLiteral("composerTakeOverButton"));
  takeOver_->setIconName(QStringLiteral("pan_tool"));
  connect(takeOver_, &QPushButton::clicked, this, std::move(onTakeOver));
  hintRow->addWidget(takeOver_);
  faces->addWidget(hint_);
}

// The face picks which row shows, while the button states are set whichever face is up, so a face
// that returns is already current. The typed text is left alone here, so a draft outlives a change
// of face until clear() is called.
void ConversationComposer::update(ComposerFace face, bool sending, bool acting) {
  setVisible(face != ComposerFace::hidden);
  reply_->setVisible(face == ComposerFace::reply);
  hint_->setVisible(face == ComposerFace::takeOver);
  send_->setBusy(sending);
  // A running action disables this button without marking it busy.
  takeOver_->setEnabled(!acting);
}

QString ConversationComposer::text() const {
  return field_->text();
}

void ConversationComposer::clear() {
  field_->edit()->clear();
}
