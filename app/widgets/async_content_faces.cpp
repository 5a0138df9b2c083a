/*
 * Builds the widgets that stand in for loading, missing or failed content, in one form for each
 * size. loading, empty and failure each branch on the size: a page gets a large face, a section a
 * card with a single row, a sheet a small centred column. They hand back pointers to the labels
 * and buttons whose words change later, while the widgets themselves belong to the Qt parent.
 * setEmptyWords and reword work on what empty and failure returned, so the face must be built
 * first. cutToLines stands apart: it only measures text and touches no widget.
 */
#include "widgets/async_content_faces.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_tokens.h"
#include "widgets/card_frame.h"
#include "widgets/circular_progress.h"
#include "widgets/empty_state_card.h"
#include "widgets/icon_label.h"
#include "widgets/material_button.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QTextLayout>

namespace async_content_faces {
namespace {

const QString retryText = QStringLiteral("Reintentar");

using Size = AsyncContent::Size;

// Without a name the widget stays unnamed, so no title ends up called just "Label". With the name
// "loadErrorCard" and the suffix "Label" it becomes "loadErrorCardLabel".
void nameAfter(QWidget *widget, const QString &name, const char *suffix = "") {
  if (!name.isEmpty()) {
    widget->setObjectName(name + QLatin1String(suffix));
  }
}

QLabel *wrapped(const QString &text, QWidget *parent) {
  auto *label = new QLabel(text, parent);
  // Plain text keeps a "<" in a failure's own words from being read as markup.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  return label;
}

MaterialButton *retryButton(Size size, const QString &name) {
  // No parent is given here: failure() sets one with setParent on a section or a sheet, and passes
  // the button to the card on a page.
  MaterialButton *button = size == Size::page      ? filledButton(retryText, name)
                           : size == Size::section ? textButton(retryText, name)
                                                   : outlinedButton(retryText, name);
  button->setAccessibleName(retryText);
  return button;
}

// A section's empty or failure face: a card the height of its one row, as the section's other
// cards are.
CardFrame *sectionCard(const AsyncContentFace &face, QWidget *parent, QBoxLayout **row) {
  auto *card = new CardFrame(CardMetrics(), parent);
  nameAfter(card, face.objectName);
  auto *column = new QVBoxLayout(card);
  *row = new QHBoxLayout();
  (*row)->setSpacing(theme::spacing::sm);
  column->addLayout(*row);
  // Maximum stops the card from growing past its size hint, so spare height in the section does
  // not stretch it.
  card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  return card;
}

// A sheet's empty or failure face: small words centred at its top.
QWidget *sheetColumn(const AsyncContentFace &face, QWidget *parent, QVBoxLayout **column,
                     QLabel **title, QLabel **message, bool failed = false) {
  auto *holder = new QWidget(parent);
  nameAfter(holder, face.objectName);
  *column = new QVBoxLayout(holder);
  (*column)->setContentsMargins(0, 0, 0, 0);
  (*column)->setSpacing(theme::spacing::sm);
  // Without an icon name nothing is added, so the title moves to the top. `failed` changes the
  // icon's colour and nothing else.
  if (!face.iconName.isEmpty()) {
    (*column)->addWidget(
        new IconLabel(face.iconName, theme::sizes::icon,
                      theme::color(failed ? theme::colors::error : theme::colors::hint), holder),
        0, Qt::AlignHCenter);
  }
  *title = wrapped(face.title, holder);
  nameAfter(*title, face.objectName, "Label");
  (*title)->setAlignment(Qt::AlignHCenter);
  setMuted(*title);
  (*column)->addWidget(*title, 0, Qt::AlignHCenter);
  auto *words = wrapped(face.message, holder);
  words->setAlignment(Qt::AlignHCenter);
  setTextStyle(words, theme::TextStyle::bodySmall);
  setMuted(words);
  // An empty message is hidden, not left out: the caller keeps the pointer to fill in later, and a
  // hidden label takes no room in the layout.
  words->setVisible(!face.message.isEmpty());
  (*column)->addWidget(words, 0, Qt::AlignHCenter);
  *message = words;
  holder->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  return holder;
}

// A section's title, then its message under it in smaller words: two sentences never run into
// one.
struct SectionWords {
  QLabel *title = nullptr;
  QLabel *message = nullptr;
};

SectionWords sectionWords(const AsyncContentFace &face, QWidget *card, QBoxLayout *row) {
  auto *words = new QVBoxLayout();
  words->setSpacing(theme::spacing::xxs);
  SectionWords made;
  made.title = wrapped(face.title, card);
  nameAfter(made.title, face.objectName, "Label");
  setTextStyle(made.title, theme::TextStyle::titleSmall);
  words->addWidget(made.title);
  made.message = wrapped(face.message, card);
  nameAfter(made.message, face.objectName, "Message");
  setTextStyle(made.message, theme::TextStyle::bodySmall);
  setMuted(made.message);
  made.message->setVisible(!face.message.isEmpty());
  words->addWidget(made.message);
  // The stretch of 1 gives the words the width left over by the icon before them and the button
  // after them.
  row->addLayout(words, 1);
  return made;
}

} // namespace

QString failureIcon(Size size) {
  return size == Size::page ? QStringLiteral("cloud_off") : QStringLiteral("error_outline");
}

// Breaks the text into lines up to one past the limit, because only that extra line proves
// something has to be cut. With `lines` 3, three lines are counted; the fourth finds count == 3
// and ends the loop with lastStart still at the start of the third. A text that fits comes back
// unchanged.
QString cutToLines(const QString &text, const QFont &font, int width, int lines) {
  // A label that has not been laid out may have no width yet; its text then stays whole.
  if (width <= 0) {
    return text;
  }
  QTextLayout layout(text, font);
  layout.beginLayout();
  int count = 0;
  int lastStart = 0;
  bool more = false;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // The width must be set before the next createLine, since it decides where the next line
    // starts.
    line.setLineWidth(width);
    if (count == lines) {
      more = true;
      break;
    }
    lastStart = line.textStart();
    ++count;
  }
  layout.endLayout();
  if (!more) {
    return text;
  }
  // All the text from the last kept line on is elided as one run, so the ellipsis stands for
  // everything dropped. If the third line starts at character 60, the first 60 stay as they are
  // and the rest is shortened to `width`.
  return text.left(lastStart) +
         QFontMetrics(font).elidedText(text.mid(lastStart), Qt::ElideRight, width);
}

QWidget *loading(Size size, const AsyncContentFace &face, CircularProgress **ring,
                 QWidget *parent) {
  auto *page = new QWidget(parent);
  page->setObjectName(QStringLiteral("loadingPage"));
  auto *column = new QVBoxLayout(page);
  CircularProgressMetrics metrics;
  // Only a page enlarges the ring; the other sizes keep the default metrics.
  if (size == Size::page) {
    metrics.diameter = theme::sizes::loadingRing;
    metrics.stroke = theme::sizes::loadingRingStroke;
  }
  *ring = new CircularProgress(metrics, page);
  nameAfter(*ring, face.objectName);
  (*ring)->setAccessibleName(face.title);
  switch (size) {
  case Size::page:
    // Equal stretches above and below share the spare height, which keeps the ring in the middle
    // of the page.
    column->addStretch(1);
    column->addWidget(*ring, 0, Qt::AlignCenter);
    column->addStretch(1);
    break;
  case Size::section:
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(*ring, 0, Qt::AlignLeft | Qt::AlignVCenter);
    break;
  case Size::sheet:
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(*ring, 0, Qt::AlignHCenter | Qt::AlignTop);
    break;
  }
  return page;
}

Empty empty(Size size, const AsyncContentFace &face, QWidget *parent) {
  Empty made;
  if (size == Size::page) {
    auto *card = new EmptyStateCard(face.iconName, face.title, face.message, nullptr, parent);
    nameAfter(card, face.objectName);
    // These are the card's own labels, so setEmptyWords works the same way on each size.
    return Empty{card, card->titleLabel(), card->messageLabel()};
  }
  if (size == Size::sheet) {
    QVBoxLayout *column = nullptr;
    made.face = sheetColumn(face, parent, &column, &made.title, &made.message);
    return made;
  }
  QBoxLayout *row = nullptr;
  CardFrame *card = sectionCard(face, parent, &row);
  if (!face.iconName.isEmpty()) {
    row->addWidget(new IconLabel(face.iconName, theme::sizes::smallIcon,
                                 theme::color(theme::colors::hint), card),
                   0, Qt::AlignTop);
  }
  const SectionWords words = sectionWords(face, card, row);
  made.title = words.title;
  made.message = words.message;
  made.face = card;
  return made;
}

void setEmptyWords(const Empty &empty, const QString &title, const QString &message) {
  empty.title->setText(title);
  empty.message->setText(message);
  // Set both ways on each call: a message that was cleared leaves no blank line, and a later one
  // shows again.
  empty.message->setVisible(!message.isEmpty());
}

Failure failure(Size size, const AsyncContentFace &face, const QString &retryName,
                QWidget *parent) {
  // Every failure of one size looks the same, whatever the screen: the icon is the kit's.
  AsyncContentFace look = face;
  look.iconName = failureIcon(size);
  Failure made;
  made.retry = retryButton(size, retryName);
  if (size == Size::page) {
    made.retry->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The card measures itself when it is made: the button's style (its height) must be known.
    made.retry->ensurePolished();
    auto *card = new EmptyStateCard(look.iconName, look.title, look.message, made.retry, parent);
    nameAfter(card, look.objectName);
    made.face = card;
    made.card = card;
    // On a page both pointers lead to the same label, the one under the title. The title is
    // reached only through `card`.
    made.reason = card->messageLabel();
    made.message = card->messageLabel();
    return made;
  }
  // An explicit hide outlasts the change of parent and the showing of the face, so the button
  // appears only when it is itself made visible.
  made.retry->hide();
  if (size == Size::sheet) {
    QVBoxLayout *column = nullptr;
    made.face = sheetColumn(look, parent, &column, &made.reason, &made.message, true);
    // sheetColumn names the holder and the title only; the message gets its name here, so on a
    // sheet just the failure's message has one.
    nameAfter(made.message, look.objectName, "Message");
    made.retry->setParent(made.face);
    column->addWidget(made.retry, 0, Qt::AlignHCenter);
    return made;
  }
  QBoxLayout *row = nullptr;
  CardFrame *card = sectionCard(look, parent, &row);
  made.icon = new IconLabel(look.iconName, theme::sizes::smallIcon,
                            theme::color(theme::colors::error), card);
  row->addWidget(made.icon, 0, Qt::AlignTop);
  const SectionWords words = sectionWords(look, card, row);
  made.reason = words.title;
  made.message = words.message;
  made.retry->setParent(card);
  row->addWidget(made.retry, 0, Qt::AlignTop);
  made.face = card;
  return made;
}

// The size must be the one the face was built with: `card` is null except on a page, and on a page
// `reason` is the message label, so writing the title there would replace the failure's text. Only
// the title of `words` is used.
void reword(const Failure &failure, Size size, const AsyncContentFace &words) {
  if (size == Size::page) {
    failure.card->titleLabel()->setText(words.title);
    return;
  }
  failure.reason->setText(words.title);
}

} // namespace async_content_faces
