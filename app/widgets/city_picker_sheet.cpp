/*
 * Lets a person search a list of cities and hands the chosen one to the caller as an awaited
 * result. The sheet's content loads the list in the background of its own progress page, filters
 * it through the model as the person types, and shows one page at a time: progress, failure, no
 * results or the list. It only emits signals; the function at the end places it in a modal shell
 * and turns those signals into a finish or a dismissal. The caller gets a city, or nothing when
 * the sheet closes without one.
 */
#include "widgets/city_picker_sheet.h"

#include "core/platform/host_window.h"
#include "core/platform/platform_registry.h"
#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"
#include "core/theme/style_role.h"
#include "core/ui/action.h"
#include "data/city_list.h"
#include "data/city_list_model.h"
#include "data/city_search.h"
#include "widgets/bottom_sheet.h"
#include "widgets/circular_progress.h"
#include "widgets/dialog_shell.h"

#include <QAction>
#include <QApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputMethod>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString sheetTitle = QStringLiteral("Elegí la ciudad");
constexpr double sheetHeightShare = 0.85;
constexpr int rowPadding = 12;
constexpr int iconSize = 24;

// Material's location pin, as on every place in the panel.
const QString pinIconName = QStringLiteral("place");

// One row of results: the pin, the city as the title and its province below it. Painted rather
// than built from widgets, so that only the rows in view cost anything.
class CityRowDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter *painter, const QStyleOptionViewItem &option,
             const QModelIndex &index) const override {
    // The style paints only the row's background and its selected or hovered look. Text and icon
    // are cleared after the option is filled from the model, or the style would draw them as well,
    // under the two lines below.
    QStyleOptionViewItem background(option);
    initStyleOption(&background, index);
    background.text.clear();
    background.icon = QIcon();
    const QWidget *view = option.widget;
    QStyle *style = view ? view->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, view);

    const QRect area = option.rect.adjusted(rowPadding, 0, -rowPadding, 0);
    // In a row 56 high that starts at 0 with lines of 16, the centre is 27: the icon starts at 15,
    // the title at 11 and the province at 27. Across, the icon starts at 12 and the text at 48.
    const QRect iconRect(area.left(), area.center().y() - iconSize / 2, iconSize, iconSize);
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    pinIcon_.paint(painter, iconRect, Qt::AlignCenter, selected ? QIcon::Selected : QIcon::Normal);

    const QFontMetrics metrics(option.font);
    const int textLeft = iconRect.right() + 1 + rowPadding;
    const int textWidth = area.right() - textLeft;
    const int lineHeight = metrics.height();
    const int top = area.center().y() - lineHeight;
    const QRect titleRect(textLeft, top, textWidth, lineHeight);
    const QRect subtitleRect(textLeft, top + lineHeight, textWidth, lineHeight);

    // The view uses one painter for its rows, so the font and pen changed here must not leak into
    // the next one.
    painter->save();
    painter->setFont(option.font);
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(
        titleRect, Qt::AlignLeft | Qt::AlignVCenter,
        metrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textWidth));
    painter->setPen(
        option.palette.color(selected ? QPalette::HighlightedText : QPalette::PlaceholderText));
    painter->drawText(subtitleRect, Qt::AlignLeft | Qt::AlignVCenter,
                      metrics.elidedText(index.data(CityListModel::ProvinceRole).toString(),
                                         Qt::ElideRight, textWidth));
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override {
    // Two lines of text and the padding above and below: lines of 16 give 32 + 24 = 56. The
    // painting centres its two lines in this height, so both must change together.
    return {iconSize + 2 * rowPadding, 2 * QFontMetrics(option.font).height() + 2 * rowPadding};
  }

private:
  // Made once for the delegate instead of on every row's paint.
  QIcon pinIcon_ = materialIcon(pinIconName);
};

QLabel *centredMessage(const QString &objectName, QWidget *parent) {
  auto *label = new QLabel(parent);
  label->setObjectName(objectName);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  // The no-results text repeats what was typed.
  label->setTextFormat(Qt::PlainText);
  return label;
}

// Prefers the caller's widget and falls back to the host's window. Null means there is nothing to
// lay a sheet on, and the picker then returns no city.
QWidget *anchorFor(QWidget *parent) {
  if (parent) {
    return parent;
  }
  if (const auto host = platform::registry().get<HostWindow>()) {
    return host->window();
  }
  return nullptr;
}

// The kit's sheet, always 85 % of the window's height so that the results keep their room
// however few they are.
class CitySheetShell : public BottomSheet {
public:
  using BottomSheet::BottomSheet;

protected:
  QRect panelGeometry(const QRect &area, double progress) const override {
    const QRect natural = BottomSheet::panelGeometry(area, progress);
    const int height = qRound(area.height() * sheetHeightShare);
    // Slides the panel up from below the area. In an area 800 high that starts at 0 the panel is
    // 680 high: progress 0 puts its top at 800, just out of view, and progress 1 at 120. A drag
    // adds its offset, so the panel follows the pointer. Only the side position and width come
    // from the base class.
    const int top = area.bottom() + 1 - int(height * progress) + dragOffset();
    return {natural.x(), top, natural.width(), height};
  }
};

} // namespace

// Builds the header, the search field and the result pages, then starts loading. The model belongs
// to this widget and outlives changes of page, so the search works on the same list throughout.
CityPickerSheet::CityPickerSheet(QWidget *parent)
    : QWidget(parent), model_(new CityListModel(this)) {
  setObjectName(QStringLiteral("cityPickerSheet"));
  setAccessibleName(sheetTitle);

  auto *layout = new QVBoxLayout(this);

  auto *header = new QHBoxLayout;
  auto *title = new QLabel(sheetTitle, this);
  title->setObjectName(QStringLiteral("titleLabel"));
  setTextStyle(title, theme::TextStyle::titleLarge);
  header->addWidget(title, 1);
  auto *closeButton = new QToolButton(this);
  closeButton->setObjectName(QStringLiteral("closeButton"));
  closeButton->setIcon(materialIcon(QStringLiteral("close")));
  closeButton->setToolTip(QStringLiteral("Cerrar"));
  closeButton->setAccessibleName(QStringLiteral("Cerrar"));
  closeButton->setAutoRaise(true);
  connect(closeButton, &QToolButton::clicked, this, &CityPickerSheet::closeRequested);
  header->addWidget(closeButton);
  layout->addLayout(header);

  searchField_ = new QLineEdit(this);
  searchField_->setObjectName(QStringLiteral("searchLineEdit"));
  searchField_->setPlaceholderText(QStringLiteral("Buscar ciudad..."));
  searchField_->setAccessibleName(QStringLiteral("Buscar ciudad"));
  searchField_->addAction(materialIcon(QStringLiteral("search")), QLineEdit::LeadingPosition);
  connect(searchField_, &QLineEdit::textChanged, this, &CityPickerSheet::onSearchTextChanged);
  layout->addWidget(searchField_);

  results_ = new QStackedWidget(this);
  results_->setObjectName(QStringLiteral("resultsStackedWidget"));

  progressPage_ = new QWidget(results_);
  progressPage_->setObjectName(QStringLiteral("loadingPage"));
  auto *progressLayout = new QVBoxLayout(progressPage_);
  CircularProgressMetrics progressMetrics;
  progressMetrics.diameter = 36;
  progressMetrics.stroke = 3.5;
  auto *progress = new CircularProgress(progressMetrics, progressPage_);
  progress->setObjectName(QStringLiteral("loadingProgress"));
  progress->setAccessibleName(QStringLiteral("Cargando ciudades"));
  progressLayout->addWidget(progress, 0, Qt::AlignCenter);
  results_->addWidget(progressPage_);

  failureLabel_ = centredMessage(QStringLiteral("loadFailureLabel"), results_);
  failureLabel_->setText(QStringLiteral("No se pudieron cargar las ciudades."));
  setStyleRole(failureLabel_, theme::StyleRole::error);
  results_->addWidget(failureLabel_);

  noResultsLabel_ = centredMessage(QStringLiteral("noResultsLabel"), results_);
  setMuted(noResultsLabel_);
  results_->addWidget(noResultsLabel_);

  listView_ = new QListView(results_);
  listView_->setObjectName(QStringLiteral("cityListView"));
  listView_->setAccessibleName(QStringLiteral("Ciudades"));
  listView_->setModel(model_);
  listView_->setItemDelegate(new CityRowDelegate(listView_));
  // Lets the view measure one row and reuse the result for a long list. It holds because the
  // delegate's size depends on the font and not on the row; rows of differing height would need
  // this off.
  listView_->setUniformItemSizes(true);
  listView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  listView_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  connect(listView_, &QListView::clicked, this,
          [this](const QModelIndex &index) { choose(index.row()); });
  // Activation brings in the keyboard, such as Enter on the current row, which sends no click.
  connect(listView_, &QListView::activated, this,
          [this](const QModelIndex &index) { choose(index.row()); });
  // Scrolling through the results means reading, not typing.
  connect(listView_->verticalScrollBar(), &QScrollBar::valueChanged, this,
          [] { QGuiApplication::inputMethod()->hide(); });
  results_->addWidget(listView_);

  layout->addWidget(results_, 1);

  // Picks the first page before the load begins. Both calls stay last because they use the pages,
  // the search field and the model made above.
  showResults();
  load();
}

void CityPickerSheet::focusSearch() {
  searchField_->setFocus(Qt::OtherFocusReason);
}

void CityPickerSheet::load() {
  runAction(
      this, [] { return loadCitiesArgentina(); },
      [this](CityList list) {
        // A null list counts as a failure, just like an error thrown while loading, so the person
        // sees the failure message and not an empty result.
        if (list) {
          // The list goes in before the state changes and the page is chosen, because the choice
          // between the list and the no-results text counts the model's rows.
          model_->setList(std::move(list));
          loading_ = Loading::Done;
        } else {
          loading_ = Loading::Failed;
        }
        showResults();
      },
      [this](const ActionFailure &failure) {
        // The details go only to the log; the page keeps its general message.
        qDebug().noquote() << "[Cities] the city list could not be built:" << failure.details;
        loading_ = Loading::Failed;
        showResults();
      });
}

void CityPickerSheet::onSearchTextChanged(const QString &text) {
  // The model gets the normalised search while the field keeps what was typed. Typing during the
  // load is allowed: the progress page stays until loading is done.
  model_->setQuery(normalizeForSearch(text));
  // The no-results text repeats the search as typed, which can change while its normalised
  // form (and so the list) does not.
  showResults();
}

void CityPickerSheet::choose(int row) {
  // A click can also count as an activation; the sheet answers once.
  if (chosen_ || row < 0 || row >= model_->rowCount()) {
    return;
  }
  chosen_ = true;
  emit citySelected(model_->entryAt(row));
}

// Chooses the visible page from the loading state first and the row count second, since an empty
// model means "no results" only once the list is in. Call it after any change to the loading
// state, the list or the search.
void CityPickerSheet::showResults() {
  switch (loading_) {
  case Loading::Running:
    results_->setCurrentWidget(progressPage_);
    return;
  case Loading::Failed:
    results_->setCurrentWidget(failureLabel_);
    return;
  case Loading::Done:
    break;
  }
  if (model_->rowCount() == 0) {
    // Outer spaces are dropped for display: typing "  xyz " shows Sin resultados para "xyz".
    noResultsLabel_->setText(
        QStringLiteral("Sin resultados para \"%1\"").arg(searchField_->text().trimmed()));
    results_->setCurrentWidget(noResultsLabel_);
  } else {
    results_->setCurrentWidget(listView_);
  }
}

// Presents the sheet over the parent or the host's window and resumes when it closes. Choosing a
// city finishes the shell with that city in a variant; the close button dismisses it.
QCoro::Task<std::optional<CityEntry>> showCityPicker(QWidget *parent) {
  QWidget *anchor = anchorFor(parent);
  if (!anchor) {
    co_return std::nullopt;
  }
  auto *shell = new CitySheetShell(anchor);
  shell->panel()->setAccessibleName(sheetTitle);
  auto *sheet = new CityPickerSheet(shell->panel());
  shell->contentLayout()->addWidget(sheet, 1);
  // The shell is the receiver, so the connection ends with it and the captured pointer is not used
  // after that.
  QObject::connect(sheet, &CityPickerSheet::citySelected, shell,
                   [shell](const CityEntry &city) { shell->finish(QVariant::fromValue(city)); });
  QObject::connect(sheet, &CityPickerSheet::closeRequested, shell, &ModalOverlay::dismiss);

  // The task presents the sheet as soon as it starts, which puts the focus on the sheet's
  // first control, so the search field takes it after.
  QCoro::Task<QVariant> closing = awaitOverlay(shell);
  // This has to come before the wait, since the code after it runs only once the sheet has closed.
  sheet->focusSearch();
  const QVariant result = co_await closing;
  // A dismissed sheet gives an empty variant, which does not convert to a city, so the caller gets
  // nothing.
  if (!result.canConvert<CityEntry>()) {
    co_return std::nullopt;
  }
  co_return result.value<CityEntry>();
}
