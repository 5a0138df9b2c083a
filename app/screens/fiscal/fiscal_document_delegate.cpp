/*
 * Measures and paints the card of one fiscal document. itemHeight adds up the lines a document
 * needs and paintItem draws them downwards under the same conditions, so a line added, removed or
 * respaced in one must change in the other, or the text leaves its card. Both use the fonts and
 * line heights worked out once in the constructor. Both read the row through rowAt, and an index
 * holding some other type gets no height and no painting.
 */
#include "screens/fiscal/fiscal_document_delegate.h"

#include "core/theme/theme_tokens.h"
#include "screens/fiscal/fiscal_document_row.h"
#include "screens/fiscal/fiscal_document_rules.h"
#include "screens/fiscal/fiscal_style.h"
#include "widgets/kit_list_model.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

constexpr int padding = theme::spacing::md;
constexpr int gap = theme::spacing::xs;
constexpr int tagPaddingX = theme::spacing::sm;

const QString deadLetterNote =
    QStringLiteral("No se pudo emitir tras varios intentos. Tocá Reintentar; si vuelve a fallar, "
                   "escribinos al soporte.");

QFont withWeight(QFont font, QFont::Weight weight) {
  font.setWeight(weight);
  return font;
}

// The pointer leads into `holder`, which keeps the value alive: the caller must hold on to it,
// unchanged, for as long as it uses the row. Null when the index holds another type.
const FiscalDocumentRow *rowAt(const QModelIndex &index, QVariant &holder) {
  holder = index.data(KitListModel::valueRole);
  return holder.metaType() == QMetaType::fromType<FiscalDocumentRow>()
             ? static_cast<const FiscalDocumentRow *>(holder.constData())
             : nullptr;
}

// True only when there is a message, which is what lets paintItem read lastError without testing
// it again.
bool showsError(const FiscalDocumentOut &document) {
  return document.isError() && document.lastError.has_value();
}

QString actionsText(const FiscalDocumentRow &row) {
  // A busy row shows this text instead of its actions, so it has an action line even when the
  // document offers none.
  if (row.busy) {
    return QStringLiteral("Procesando…");
  }
  QStringList labels;
  for (const DocumentAction action : actionsOf(row.document)) {
    labels << actionLabel(action);
  }
  return labels.join(QStringLiteral("  ·  "));
}

} // namespace

// The heights are measured from the fonts, so the fonts must stay declared before them in the
// class: members are initialised in that order. The heading is as tall as the larger of its own
// font and the tag's font with a little room above and below, so that the tag fits in the line.
// Fonts are read from the theme only here.
FiscalDocumentDelegate::FiscalDocumentDelegate(QObject *parent)
    : KitListDelegate(parent),
      headingFont_(withWeight(theme::font(theme::TextStyle::titleSmall), QFont::Bold)),
      tagFont_(withWeight(theme::font(theme::TextStyle::labelMedium), QFont::DemiBold)),
      detailFont_(theme::font(theme::TextStyle::bodySmall)),
      errorFont_(theme::font(theme::TextStyle::labelMedium)),
      actionsFont_(withWeight(theme::font(theme::TextStyle::labelLarge), QFont::DemiBold)),
      headingHeight_(std::max(QFontMetrics(headingFont_).height(),
                              QFontMetrics(tagFont_).height() + 2 * theme::spacing::xxs)),
      lineHeight_(QFontMetrics(detailFont_).height()),
      errorHeight_(QFontMetrics(errorFont_).height()),
      actionsHeight_(QFontMetrics(actionsFont_).height()) {
}

int FiscalDocumentDelegate::itemHeight(const QModelIndex &index) const {
  QVariant holder;
  const FiscalDocumentRow *row = rowAt(index, holder);
  if (!row) {
    return 0;
  }
  const FiscalDocumentOut &document = row->document;
  int height = 2 * padding + headingHeight_ + gap + lineHeight_;
  if (relatedLine(document)) {
    height += gap + lineHeight_;
  }
  if (showsError(document)) {
    height += gap + errorHeight_;
  }
  if (document.status == u"dead_letter") {
    height += gap + lineHeight_;
  }
  // The same test as a non-empty actionsText. This line stands further off than the others, by sm
  // instead of the usual gap.
  if (row->busy || !actionsOf(document).isEmpty()) {
    height += theme::spacing::sm + actionsHeight_;
  }
  return height;
}

void FiscalDocumentDelegate::paintItem(QPainter &painter, const QRect &box,
                                       const KitListItemState &state,
                                       const QModelIndex &index) const {
  QVariant holder;
  const FiscalDocumentRow *row = rowAt(index, holder);
  if (!row) {
    return;
  }
  const FiscalDocumentOut &document = row->document;
  paintCard(painter, box, state,
            Card{.fill = theme::color(theme::colors::surface),
                 .border = theme::color(theme::colors::outline),
                 .bar = QColor(),
                 .barWidth = 0,
                 .selected = theme::withAlpha(theme::colors::primary, fiscal_style::tagTint)});

  const int left = box.left() + padding;
  // QRect::right() is the last column inside the box, so 1 is added to get the edge: a box from 0,
  // 300 wide, has right() 299 and its edge at 300.
  const int right = box.right() + 1 - padding;
  int top = box.top() + padding;

  // The state's tag at the end of the heading, the heading elided to the room before it.
  const DocumentStatus status = documentStatus(document);
  const QFontMetrics tagMetrics(tagFont_);
  // The tag is measured first, since its label is drawn whole and the heading gets only what is
  // left.
  const int tagWidth = tagMetrics.horizontalAdvance(status.label) + 2 * tagPaddingX;
  const QRectF tag(right - tagWidth, top, tagWidth, headingHeight_);
  QPainterPath tagShape;
  tagShape.addRoundedRect(tag, fiscal_style::tagRadius, fiscal_style::tagRadius);
  painter.fillPath(tagShape, theme::withAlpha(status.color, fiscal_style::tagTint));
  painter.setFont(tagFont_);
  painter.setPen(theme::color(status.color));
  painter.drawText(tag, Qt::AlignCenter, status.label);

  // With the text starting at 12, the tag at 220 and a space of 8 between them, the heading would
  // have 200.
  const int headingWidth = int(tag.left()) - theme::spacing::sm - left;
  painter.setFont(headingFont_);
  painter.setPen(theme::color(theme::spec(theme::TextStyle::titleSmall).color));
  painter.drawText(QRect(left, top, headingWidth, headingHeight_), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(headingFont_)
                       .elidedText(documentHeading(document), Qt::ElideRight, headingWidth));
  top += headingHeight_ + gap;

  const int width = right - left;
  // Draws one line at `top` and then moves `top` past it and the gap, so the order of the calls is
  // the order on the card. Each text is elided to a single line, however long it is, which is why
  // itemHeight can count fixed heights without measuring text.
  const auto line = [&](const QFont &font, QRgb color, const QString &text, int height) {
    painter.setFont(font);
    painter.setPen(theme::color(color));
    painter.drawText(QRect(left, top, width, height), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(font).elidedText(text, Qt::ElideRight, width));
    top += height + gap;
  };
  line(detailFont_, fiscal_style::detail, documentDetail(document), lineHeight_);
  if (const std::optional<QString> related = relatedLine(document)) {
    line(detailFont_, fiscal_style::detail, *related, lineHeight_);
  }
  if (showsError(document)) {
    line(errorFont_, fiscal_style::failed, *document.lastError, errorHeight_);
  }
  // Tested apart from the error above, as in itemHeight, so neither line depends on the other
  // being there.
  if (document.status == u"dead_letter") {
    line(detailFont_, fiscal_style::detail, deadLetterNote, lineHeight_);
  }
  if (const QString actions = actionsText(*row); !actions.isEmpty()) {
    // The line before has already moved `top` by a gap. Adding only the difference makes the whole
    // distance sm, as itemHeight counts it.
    top += theme::spacing::sm - gap;
    line(actionsFont_, row->busy ? fiscal_style::detail : theme::colors::primary, actions,
         actionsHeight_);
  }
}
