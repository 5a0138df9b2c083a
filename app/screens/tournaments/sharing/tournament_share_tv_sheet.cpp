/*
 * Builds the sheet that shares a tournament's TV board as a link and a QR code, with options that
 * change the link. options_ is the state behind it: each control copies it, changes one field and
 * calls setOptions(), which stores a real change and has showLink() redraw. The link is not stored
 * but computed by url() from the ids and options_, so the text, the tooltip, the code and the
 * copied link agree. showTournamentShareTvSheet() puts it all in a scroll area within a bottom
 * sheet.
 */
#include "screens/tournaments/sharing/tournament_share_tv_sheet.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/theme_tokens.h"
#include "screens/common/qr_code_image.h"
#include "screens/tournaments/sharing/accent_dot.h"
#include "screens/tournaments/sharing/sharing_style.h"
#include "widgets/bottom_sheet.h"
#include "widgets/card_frame.h"
#include "widgets/fitting_scroll_area.h"
#include "widgets/icon_label.h"
#include "widgets/plain_label.h"
#include "widgets/segmented_button.h"
#include "widgets/snack_bar.h"
#include "widgets/switch_tile.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace {

// Side of the code in pixels, used for both the label and the image so that the two match.
constexpr int qrSide = 200;
constexpr int qrMargin = 10;
constexpr int urlLines = 2;
// In the order of the mode button's segments: 0, "Fija", is "fixed" and 1, "Carrusel", is
// "carousel". Reordering one list requires the same change in the other.
const QStringList modes{QStringLiteral("fixed"), QStringLiteral("carousel")};

// An option's line: its icon, its label, and the control that sets it at the end.
QHBoxLayout *optionLine(QWidget *row, const QString &iconName, QLabel *label) {
  auto *line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(theme::spacing::md);
  line->addWidget(
      new IconLabel(iconName, theme::sizes::smallIcon, theme::color(theme::colors::secondaryText)));
  // Without a label, the caller adds a control that brings its own text, as qrRow() does.
  if (label) {
    line->addWidget(label, 1);
  }
  return line;
}

} // namespace

// The row builders do more than return widgets: they also fill url_, copy_, mode_, dots_ and
// showQr_, and take the controls' starting state from options_. They have to run before anything
// uses those members.
TournamentShareTvSheet::TournamentShareTvSheet(QString clubId, QString tournamentId,
                                               QString tournamentName, QWidget *parent)
    : QWidget(parent), clubId_(std::move(clubId)), tournamentId_(std::move(tournamentId)),
      name_(plainLabel(tournamentName, QStringLiteral("tvTournamentNameLabel"),
                       theme::TextStyle::bodySmall)),
      qr_(new QLabel()) {
  setObjectName(QStringLiteral("tournamentShareTvSheet"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::spacing::md);
  name_->setAlignment(Qt::AlignHCenter);
  setMuted(name_);
  column->addWidget(name_);

  CardMetrics boxMetrics;
  boxMetrics.padding =
      QMargins(theme::spacing::sm, theme::spacing::sm, theme::spacing::sm, theme::spacing::sm);
  auto *box = new CardFrame(boxMetrics);
  box->setObjectName(QStringLiteral("tvQrBox"));
  auto *boxLayout = new QVBoxLayout(box);
  boxLayout->setContentsMargins(0, 0, 0, 0);
  qr_->setObjectName(QStringLiteral("tvQrCodeLabel"));
  qr_->setFixedSize(qrSide, qrSide);
  qr_->setAccessibleName(QStringLiteral("Código QR del link para la TV"));
  boxLayout->addWidget(qr_);
  column->addWidget(box, 0, Qt::AlignHCenter);

  column->addWidget(urlField());
  column->addWidget(plainLabel(QStringLiteral("Opciones"), QStringLiteral("tvOptionsLabel"),
                               theme::TextStyle::titleSmall));
  column->addWidget(modeRow());
  column->addWidget(accentRow());
  column->addWidget(qrRow());
  QLabel *footer = plainLabel(
      QStringLiteral("Abrí esta URL en la TV o escaneá el QR. Se actualiza automáticamente."),
      QStringLiteral("tvFooterLabel"), theme::TextStyle::bodySmall);
  setMuted(footer);
  column->addWidget(footer);
  // Comes last because it writes to url_, which exists only once urlField() has run.
  showLink();
}

QWidget *TournamentShareTvSheet::urlField() {
  auto *field = new CardFrame(sharing_style::paleBox(theme::spacing::sm));
  field->setObjectName(QStringLiteral("tvUrlField"));
  auto *line = new QHBoxLayout(field);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(theme::spacing::sm);
  // Starts empty; showLink() fills it at the end of the constructor and after each change of
  // options.
  url_ = plainLabel(QString(), QStringLiteral("tvUrlLabel"), theme::TextStyle::bodySmall);
  url_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // A link has no spaces to wrap at: a long one is cut at the field's end, never widening the
  // sheet, within two lines; the tooltip and the copy button give all of it.
  url_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // With a line spacing of 16, for example, the label grows to 32 pixels at most.
  url_->setMaximumHeight(url_->fontMetrics().lineSpacing() * urlLines);
  line->addWidget(url_, 1);
  copy_ = new QToolButton();
  copy_->setObjectName(QStringLiteral("copyTvUrlButton"));
  copy_->setIcon(materialIcon(QStringLiteral("content_copy")));
  copy_->setToolTip(QStringLiteral("Copiar URL"));
  copy_->setAccessibleName(QStringLiteral("Copiar URL"));
  copy_->setAutoRaise(true);
  connect(copy_, &QToolButton::clicked, this, [this] { copyUrl(); });
  line->addWidget(copy_, 0, Qt::AlignVCenter);
  return field;
}

QWidget *TournamentShareTvSheet::modeRow() {
  auto *row = new QWidget();
  row->setObjectName(QStringLiteral("tvModeRow"));
  QHBoxLayout *line = optionLine(row, QStringLiteral("tv"),
                                 plainLabel(QStringLiteral("Modo"), QStringLiteral("tvModeLabel"),
                                            theme::TextStyle::bodyMedium));
  mode_ = new SegmentedButton({QStringLiteral("Fija"), QStringLiteral("Carrusel")});
  mode_->setObjectName(QStringLiteral("tvModeSegmentedButton"));
  mode_->segment(0)->setIcon(materialIcon(QStringLiteral("list")));
  mode_->segment(1)->setIcon(materialIcon(QStringLiteral("slideshow")));
  // Set before connecting, so the starting mode does not come back as a change. A mode that is not
  // in the list gives -1.
  mode_->setCurrentIndex(int(modes.indexOf(options_.mode)));
  connect(mode_, &SegmentedButton::currentIndexChanged, this, [this](int index) {
    // at() requires an index within the list, so -1, which stands for no segment, must not get
    // through.
    if (index < 0 || index >= modes.size()) {
      return;
    }
    // Changed on a copy because setOptions() compares it with options_: after writing to options_
    // directly, the two would be equal and the link would stay old.
    TvBoardOptions next = options_;
    next.mode = modes.at(index);
    setOptions(next);
  });
  line->addWidget(mode_);
  return row;
}

QWidget *TournamentShareTvSheet::accentRow() {
  auto *row = new QWidget();
  row->setObjectName(QStringLiteral("tvAccentRow"));
  QHBoxLayout *line =
      optionLine(row, QStringLiteral("palette"),
                 plainLabel(QStringLiteral("Color de acento"), QStringLiteral("tvAccentLabel"),
                            theme::TextStyle::bodyMedium));
  // Exclusive: tapping the chosen dot keeps it chosen, so there is always an accent.
  auto *group = new QButtonGroup(row);
  group->setExclusive(true);
  for (const AccentOption &option : accentOptions()) {
    // The leading :: picks the free function; inside the class the member accentColor() hides it.
    auto *dot = new AccentDot(option.label, ::accentColor(option.hex));
    dot->setObjectName(QStringLiteral("tvAccentDot"));
    dot->setChecked(option.hex == options_.accent);
    group->addButton(dot);
    // clicked fires for the tapped dot, while toggled would also fire for the dot that loses the
    // choice. The hex is copied because the connection outlives the loop's `option`.
    connect(dot, &QAbstractButton::clicked, this, [this, hex = option.hex] {
      TvBoardOptions next = options_;
      next.accent = hex;
      setOptions(next);
    });
    line->addWidget(dot);
    dots_ << dot;
  }
  return row;
}

QWidget *TournamentShareTvSheet::qrRow() {
  auto *row = new QWidget();
  row->setObjectName(QStringLiteral("tvQrRow"));
  // No label here, since the switch tile carries its own title and takes the rest of the line.
  QHBoxLayout *line = optionLine(row, QStringLiteral("qr_code"), nullptr);
  showQr_ = new SwitchTile(QStringLiteral("Mostrar QR en pantalla"));
  showQr_->setObjectName(QStringLiteral("tvShowQrSwitchTile"));
  // As with the mode, the starting state is set before connecting.
  showQr_->setChecked(options_.showQr);
  connect(showQr_, &SwitchTile::toggled, this, [this](bool checked) {
    TvBoardOptions next = options_;
    next.showQr = checked;
    setOptions(next);
  });
  line->addWidget(showQr_, 1);
  return row;
}

// Computed at each call from the current options_, so a link obtained earlier does not follow
// later changes.
QString TournamentShareTvSheet::url() const {
  return tvLinkFor(clubId_, tournamentId_, options_);
}

QColor TournamentShareTvSheet::accentColor() const {
  return ::accentColor(options_.accent);
}

void TournamentShareTvSheet::setOptions(const TvBoardOptions &options) {
  // Equal options end here, for example after a second tap on the chosen dot, which spares drawing
  // the code again.
  if (options == options_) {
    return;
  }
  // Stored before showLink(), which reads options_ through url() and accentColor(). The controls
  // are not updated here: the change comes from one that already shows it.
  options_ = options;
  showLink();
}

void TournamentShareTvSheet::showLink() {
  // One value serves the text, the tooltip and the code, so they cannot differ within a redraw.
  const QString link = url();
  url_->setText(link);
  url_->setToolTip(link);
  // The sheet's own code, whatever the board shows.
  qr_->setPixmap(QPixmap::fromImage(qrCodeImage(
      link,
      QrCodeLook{.side = qrSide, .margin = qrMargin, .finders = qrFinderColor(accentColor())})));
}

void TournamentShareTvSheet::copyUrl() {
  // Computed afresh and not read from the label, so copying does not depend on how the link is
  // displayed.
  const QString link = url();
  QClipboard *clipboard = QApplication::clipboard();
  clipboard->setText(link);
  // A clipboard that did not take the link gets no confirmation.
  if (clipboard->text() == link) {
    showSnackBar(this, QStringLiteral("URL copiada al portapapeles"));
  }
}

QCoro::Task<> showTournamentShareTvSheet(QWidget *anchor, QString clubId, QString tournamentId,
                                         QString tournamentName) {
  // The strings are captured by value, so the function does not depend on when showBottomSheet()
  // calls it.
  const std::function<void(BottomSheet &)> build = [clubId, tournamentId,
                                                    tournamentName](BottomSheet &sheet) {
    sheet.setObjectName(QStringLiteral("tournamentShareTvBottomSheet"));
    sheet.setTitle(QStringLiteral("Mostrar en TV"));
    sheet.titleLabel()->setAlignment(Qt::AlignHCenter);
    // Has no parent yet; setWidget() below makes the scroll area its owner.
    auto *content = new TournamentShareTvSheet(clubId, tournamentId, tournamentName);
    auto *scroll = new FittingScrollArea();
    scroll->setObjectName(QStringLiteral("tvSheetScroll"));
    // The content is resized to the scroll area's width, which is why the horizontal bar can be
    // off; what does not fit in height is scrolled.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    sheet.contentLayout()->addWidget(scroll);
  };
  // The result of the bottom sheet is dropped: a caller that awaits this learns only that it has
  // ended.
  QCoro::Task<QVariant> shown = showBottomSheet(anchor, build);
  co_await std::move(shown);
}
