/*
 * Turns a PageSpec into widgets under a body and keeps them in step with the data and the window
 * width. The constructor makes the top bar and the refresh, runs the one builder that fits the
 * kind, then starts tracking the width. The builders set column_ and wrap what is shown in
 * content_, which later renders go through; with facesOnList, content_ stays null until addList,
 * so that call must come before a render. A form puts its fields in the column and calls
 * finishForm; from then on loaded_, touched_, saving_, held_ and done_ decide what can be pressed
 * and whether leaving asks.
 */
#include "widgets/page.h"

#include "core/router/router.h"
#include "core/theme/style_role.h"
#include "core/theme/theme_tokens.h"
#include "widgets/app_bar.h"
#include "widgets/confirm_destructive.h"
#include "widgets/floating_action_button.h"
#include "widgets/form_values.h"
#include "widgets/material_button.h"
#include "widgets/page_header.h"
#include "widgets/refresh_action.h"
#include "widgets/responsive_page.h"
#include "widgets/screen_size.h"
#include "widgets/snack_bar.h"
#include "widgets/tap_scale.h"
#include "widgets/window_width_tracker.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The scroll area takes ownership of `shown` and, being resizable, stretches it to the viewport
// instead of leaving it at its size hint.
QScrollArea *framelessScroll(QWidget *shown, QScrollArea *scroll) {
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(shown);
  return scroll;
}

QScrollArea *pageScrollArea(QWidget *page, AppBar *appBar, const QString &name,
                            const std::function<QScrollArea *()> &make) {
  QScrollArea *scroll = framelessScroll(page, make ? make() : new QScrollArea());
  scroll->setObjectName(name + QStringLiteral("ScrollArea"));
  appBar->followScroll(scroll);
  return scroll;
}

QVBoxLayout *pageColumn(QWidget *page, int spacing) {
  auto *column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(spacing);
  return column;
}

} // namespace

QScrollArea *scrollingColumn(QWidget *column, std::optional<int> maxWidth, QWidget *parent) {
  return framelessScroll(new ResponsivePage(column, maxWidth), new QScrollArea(parent));
}

// The page is a child of `body` and is deleted with it. `ref` is kept as a pointer, so what it
// refers to must outlive the page.
Page::Page(QWidget *screen, QWidget *body, WidgetRef &ref, PageSpec spec)
    : QObject(body), screen_(screen), body_(body), ref_(&ref), spec_(std::move(spec)) {
  appBar_ = new AppBar(spec_.title);
  appBar_->setObjectName(spec_.name + QStringLiteral("AppBar"));
  // F5 takes the place of pulling the page down; the data reloads behind what is shown.
  refresh_ = new RefreshAction(body_, [this] { reload(); });
  buildBackArrow();
  if (spec_.kind == PageKind::list || spec_.kind == PageKind::values) {
    buildHeaderPage();
  } else if (spec_.kind == PageKind::detail) {
    buildBarPage();
  } else {
    buildForm();
  }
  // Still null for a list with facesOnList; addList names the content it makes.
  if (content_) {
    nameContent();
  }
  if (spec_.kind != PageKind::form) {
    refresh_->addToBar(appBar_);
  }
  // Must come before arrange(), which reads the width through width_; the direct call below gives
  // the first arrangement without waiting for a change of width.
  width_ = new WindowWidthTracker(body_);
  connect(width_, &WindowWidthTracker::windowWidthChanged, this, [this] {
    arrange();
    emit windowWidthChanged();
  });
  arrange();
}

void Page::buildBackArrow() {
  // Back leaves the way the page was reached, which the router knows and the page does not.
  barBack_ =
      appBar_->setLeading(QStringLiteral("arrow_back"), QStringLiteral("Volver"),
                          QStringLiteral("backButton"), [this] { Router::of(screen_).back(); });
  // Only the router knows, once the page is shown, whether back leads anywhere.
  body_->installEventFilter(this);
}

void Page::showBackWhereItLeads() {
  const Router *router = Router::maybeOf(screen_);
  // Without a router the arrow stays visible. headerBack_ exists on list and values pages only,
  // hence the null check below.
  const bool leads = !router || router->canGoBack();
  barBack_->setVisible(leads);
  if (headerBack_) {
    headerBack_->setVisible(leads);
  }
}

// Header buttons stand in the order back, links, refresh, action. A link is made twice, as a
// header button and as a bar icon, with the same callback behind both.
void Page::buildHeaderPage() {
  auto *page = new QWidget();
  column_ = pageColumn(page, theme::spacing::xl);
  headerBack_ = outlinedButton(QStringLiteral("Volver"), QStringLiteral("headerBackButton"));
  headerBack_->setIconName(QStringLiteral("arrow_back"));
  connect(headerBack_, &QPushButton::clicked, this, [this] { Router::of(screen_).back(); });
  QList<QWidget *> headerButtons{headerBack_};
  for (const PageButton &link : spec_.links) {
    auto *button = outlinedButton(link.label, link.name);
    button->setIconName(link.icon);
    connect(button, &QPushButton::clicked, this, link.onClick);
    headerButtons.append(button);
    appBar_->addAction(link.icon, link.label, link.barName, link.onClick);
  }
  // Wide windows show the header in place of the top bar, and its "Actualizar" with it.
  headerButtons.append(refresh_->makeHeaderButton(QStringLiteral("headerRefreshButton")));
  // The floating button needs both an action and a fabLabel, and runs the action's own callback; a
  // label without an action makes nothing.
  if (spec_.action) {
    action_ = filledButton(spec_.action->label, spec_.action->name);
    action_->setIconName(spec_.action->icon);
    connect(action_, &QPushButton::clicked, this, spec_.action->onClick);
    headerButtons.append(action_);
    if (!spec_.fabLabel.isEmpty()) {
      fab_ = new FloatingActionButton(spec_.action->icon, spec_.fabLabel, body_);
      fab_->setObjectName(spec_.fabName);
      connect(fab_, &QPushButton::clicked, this, spec_.action->onClick);
    }
  }
  header_ = new PageHeader(spec_.title, QString(), headerButtons);
  header_->setObjectName(spec_.name + QStringLiteral("Header"));
  column_->addWidget(header_);

  QWidget *shown = nullptr;
  // A list gets no scroll area around the page, so scroll_ stays null and makeScrollArea is not
  // used.
  if (spec_.kind == PageKind::list) {
    // The page takes the window's height, so that the list at its end gets what is left.
    page->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    shown = new ResponsivePage(page, spec_.maxWidth);
  } else {
    scroll_ = pageScrollArea(new ResponsivePage(page, spec_.maxWidth), appBar_, spec_.name,
                             spec_.makeScrollArea);
    shown = scroll_;
  }
  if (spec_.facesOnList) {
    placeUnderBar(shown);
    return;
  }
  content_ = makeContent(shown);
  placeUnderBar(content_);
}

void Page::buildBarPage() {
  auto *page = new QWidget();
  column_ = pageColumn(page, theme::spacing::xl);
  // Without page scrolling the column goes in directly: no ResponsivePage, so maxWidth has no
  // effect here, and scroll_ stays null.
  if (!spec_.scrolls) {
    content_ = makeContent(page);
    placeUnderBar(content_);
    return;
  }
  scroll_ = pageScrollArea(new ResponsivePage(page, spec_.maxWidth), appBar_, spec_.name,
                           spec_.makeScrollArea);
  content_ = makeContent(scroll_);
  placeUnderBar(content_);
}

void Page::buildForm() {
  if (spec_.remove) {
    remove_ = appBar_->addAction(spec_.remove->icon, spec_.remove->label, spec_.remove->name,
                                 spec_.remove->onClick);
    setStyleRole(remove_, theme::StyleRole::error);
  }
  // fields_ is the root that finishForm searches for inputs and formValuesOf reads, so a form's
  // inputs have to live under it.
  fields_ = new QWidget();
  column_ = pageColumn(fields_, theme::spacing::lg);
  auto *page = new ResponsiveForm(fields_);
  // A form taller than the window scrolls; it is never squeezed to its fields' least sizes.
  page->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  scroll_ = pageScrollArea(page, appBar_, spec_.name, spec_.makeScrollArea);
  // The fields wait behind the faces until the record is there: until then a save would send
  // the form's starting values over the stored ones.
  content_ = makeContent(scroll_, spec_.missing);
  placeUnderBar(content_);
  guardLeaving();
}

void Page::nameContent() {
  content_->setObjectName(spec_.contentName.isEmpty() ? spec_.name + QStringLiteral("Content")
                                                      : spec_.contentName);
  content_->setOnRetry([this] { reload(); });
}

AsyncContent *Page::addList(QWidget *list) {
  content_ = makeContent(list);
  nameContent();
  column_->addWidget(content_, 1);
  return content_;
}

// The spec's own faces win: when they are given, `empty` is not used.
AsyncContent *Page::makeContent(QWidget *shown, const AsyncContentEmpty &empty) {
  if (spec_.faces) {
    return new AsyncContent(shown, AsyncContent::Size::page, *spec_.faces);
  }
  return new AsyncContent(shown, empty);
}

// Installs the body's only layout, so a build path calls it once; the stretch of 1 gives `below`
// the height the bar leaves.
void Page::placeUnderBar(QWidget *below) {
  auto *layout = new QVBoxLayout(body_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(appBar_);
  layout->addWidget(below, 1);
}

// The guard reads the flags at the moment of leaving, not now, so setting done_ or saving_ later
// is enough to silence the question.
void Page::guardLeaving() {
  Router *router = Router::maybeOf(screen_);
  if (!router) {
    return;
  }
  // Every way out (the back arrow, the side navigation, the drawer) asks before typed work goes;
  // work being saved is not lost by leaving, the save goes on.
  router->setLeaveGuard(
      screen_, LeaveGuard{[this] { return !done_ && !saving_ && hasChanges(); },
                          [this] {
                            return confirmDestructive(
                                screen_, QStringLiteral("¿Descartar los cambios?"),
                                QStringLiteral("Los cambios que hiciste todavía no se guardaron. "
                                               "Si salís, se pierden."),
                                QStringLiteral("Descartar"));
                          }});
}

int Page::windowWidth() const {
  return width_->windowWidth();
}

bool Page::isCompact() const {
  // The leading `::` reaches the free function; a plain isCompact would find this method, which
  // takes no argument.
  return ::isCompact(screenSizeOf(width_->windowWidth()));
}

void Page::reload() {
  if (spec_.watches) {
    spec_.watches(*ref_);
  }
}

// The old header stays in the column, hidden, as the anchor for the position: with it at index 0
// the heading goes in at 1. arrange() keeps it hidden for as long as heading_ is set.
void Page::replaceHeader(QWidget *heading) {
  heading_ = heading;
  column_->insertWidget(column_->indexOf(header_) + 1, heading_);
  header_->hide();
  arrange();
}

// Needs content_, so on a page with facesOnList it comes after addList. sizePolicy() returns a
// copy, which takes effect only once it is set back.
void Page::fillWindowHeight() {
  QSizePolicy fills = content_->sizePolicy();
  fills.setVerticalPolicy(QSizePolicy::Ignored);
  fills.setHeightForWidth(false);
  content_->setSizePolicy(fills);
}

// Forms and details have no header_, so their top bar stays visible at any width.
void Page::arrange() {
  if (!header_) {
    return;
  }
  const bool compact = isCompact();
  appBar_->setVisible(compact);
  header_->setVisible(!compact && !heading_);
  if (heading_) {
    heading_->setVisible(!compact);
  }
  if (fab_) {
    fab_->setVisible(compact);
  }
}

void Page::showLoading(bool loading) {
  refresh_->setBusy(loading);
}

// Shows the data face even while loading, since the sections tell their own state; only the
// refresh reflects `loading`.
void Page::showSections(bool loading) {
  showLoading(loading);
  content_->showFace(AsyncContent::Phase::data);
}

// Works on what exists now: a field added later is not watched for typing and its Enter does not
// save.
void Page::finishForm(Opens opens) {
  save_ = filledButton(spec_.saveLabel, QStringLiteral("saveButton"));
  connect(save_, &QPushButton::clicked, this, [this] {
    if (spec_.onSave) {
      spec_.onSave();
    }
  });
  column_->addWidget(new TapScale(save_));
  column_->addStretch(1);
  for (QWidget *field : fields_->findChildren<QWidget *>()) {
    field->installEventFilter(this);
  }
  for (QLineEdit *line : fields_->findChildren<QLineEdit *>()) {
    // A line edit directly inside a combo box is left out, so Enter there belongs to the combo.
    // enterKept_ is read only here, which is why keepEnterIn has to come first.
    if (!qobject_cast<QComboBox *>(line->parentWidget()) && !enterKept_.contains(line)) {
      connect(line, &QLineEdit::returnPressed, this, &Page::submit);
    }
  }
  if (opens == Opens::atOnce) {
    renderNew();
  }
  // With Opens::withRender this is what disables the save button until the record is loaded.
  showFormControls();
}

void Page::keepEnterIn(QLineEdit *line) {
  enterKept_.append(line);
}

void Page::submit() {
  // As the save button would: not while it is held or before the record is there.
  if (save_ && save_->isEnabled() && loaded_) {
    save_->click();
  }
}

// May run again: only the first call marks the form loaded, and later ones just show the fields.
void Page::renderNew() {
  if (!loaded_) {
    markLoaded();
  }
  // What a new record's form waited for has come: F5 is offered again.
  showLoading(false);
  showFields();
}

// The snapshot is what hasChanges compares with, so it has to be taken after the fields are
// filled.
void Page::markLoaded() {
  loaded_ = true;
  filled_ = formValuesOf(fields_);
}

// Serves two kinds of watched objects: body_, for its Show event, and the widgets finishForm
// registered. It only observes; the events go on to their targets.
bool Page::eventFilter(QObject *watched, QEvent *event) {
  if (watched == body_) {
    if (event->type() == QEvent::Show) {
      showBackWhereItLeads();
    }
    return QObject::eventFilter(watched, event);
  }
  // These come from the person, while a value set by code sends none of them. A Tab or a wheel
  // turn counts too, even if no value changes.
  switch (event->type()) {
  case QEvent::KeyPress:
  case QEvent::MouseButtonPress:
  case QEvent::InputMethod:
  case QEvent::Wheel:
    touched_ = true;
    break;
  default:
    break;
  }
  return QObject::eventFilter(watched, event);
}

// Until the form is touched the baseline moves with it: a drop-down that gets its choices late
// does not count as a change. Once touched, the baseline stays, so typed work is still noticed.
void Page::showFields() {
  if (!touched_) {
    filled_ = formValuesOf(fields_);
  }
  content_->render(AsyncValue<bool>::data(true), [](bool) {});
  showFormControls();
}

// Both flags are replaced together: setBusy(false) also ends a hold set by an earlier
// setBusy(false, true).
void Page::setBusy(bool saving, bool held) {
  saving_ = saving;
  held_ = held;
  showFormControls();
}

// Has to run after a change to loaded_, saving_ or held_. While saving, the button's enabled state
// is left alone; afterwards it is set anew, so a loaded form that is still held keeps save
// disabled.
void Page::showFormControls() {
  if (save_) {
    save_->setBusy(saving_);
    if (!saving_) {
      save_->setEnabled(loaded_ && !held_);
    }
  }
  if (remove_) {
    remove_->setEnabled(loaded_ && !saving_ && !held_);
  }
}

// Compares values, not keystrokes: "Ana" changed to "Anab" and back to "Ana" is no change. False
// before loading and on pages without fields.
bool Page::hasChanges() const {
  return loaded_ && fields_ && formValuesOf(fields_) != filled_;
}

void Page::closeDone(const QVariant &result) {
  // Set before navigating, so that the leave guard finds nothing to ask about; leaveDone and
  // leaveTo do the same.
  done_ = true;
  Router::of(screen_).pop(result);
}

// The notice goes up before leaving, while screen_ is still in place. On true the page has already
// been left, so the caller should not go on with the form.
bool Page::closeOverMaybeTaken(const ActionFailure &failure, const QString &notice) {
  if (!tellsMayHaveBeenTaken(failure)) {
    return false;
  }
  showSnackBar(screen_, notice);
  leaveDone();
  return true;
}

void Page::leaveDone(const QString &withoutPageBelow) {
  done_ = true;
  Router &router = Router::of(screen_);
  // The given location is used only when there is nothing to pop; with a page below, or with no
  // location, back() decides.
  if (!router.canPop() && !withoutPageBelow.isEmpty()) {
    router.go(withoutPageBelow);
    return;
  }
  router.back();
}

void Page::leaveTo(const QString &location) {
  done_ = true;
  Router::of(screen_).go(location);
}
