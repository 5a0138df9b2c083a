#pragma once

#include "core/state/async_value.h"
#include "core/state/widget_ref.h"
#include "core/ui/action.h"
#include "widgets/async_content.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

class AppBar;
class FloatingActionButton;
class MaterialButton;
class PageHeader;
class QLineEdit;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class RefreshAction;
class WindowWidthTracker;

// The four shapes a page of the panel takes.
//  - list: a header with its action over a capped column whose last part (the list) takes the
//    height that is left; a top bar on compact windows.
//  - values: the same header over a capped column that scrolls as a whole.
//  - form: a top bar with "Volver" (and its delete), fields that scroll, the save button at
//    their foot; nothing can be edited or saved until the record it edits is loaded.
//  - detail: a top bar with "Volver" over sections that scroll.
enum class PageKind { list, values, form, detail };

// A button the page shows for the screen: in the header (filled for the action, outlined for a
// link) and as an icon of the compact top bar (`barName`).
struct PageButton {
  QString label;
  QString icon;
  QString name;
  std::function<void()> onClick;
  QString barName = QString();
};

// What reloads what a page watches: F5, the refresh button and "Reintentar" all run it.
using PageReload = std::function<void(WidgetRef &)>;

// The reload of the providers a page watches.
template <class... P> PageReload watching(P... providers) {
  return [=](WidgetRef &ref) { (ref.invalidate(providers), ...); };
}

struct PageSpec {
  PageKind kind = PageKind::values;
  // The stem of the parts' object names: "<name>AppBar", "<name>Header", "<name>ScrollArea",
  // "<name>Content".
  QString name;
  QString title;
  // The content's own object name where it had one before the page was declared.
  QString contentName = QString();
  // The column's widest, its padding included; nothing for the width class's own. A form is
  // always as wide as the forms.
  std::optional<int> maxWidth = 960;
  // The header's filled button (a list or values page), also floating on compact windows when
  // `fabLabel` is given.
  std::optional<PageButton> action = std::nullopt;
  QList<PageButton> links = {};
  QString fabLabel = QString();
  QString fabName = QString();
  PageReload watches = nullptr;
  // The scroll area of a page whose scrolling is not a plain one's (a page that must stay where
  // the person left it when the focus moves on its own); nothing for the kit's own.
  std::function<QScrollArea *()> makeScrollArea = nullptr;
  // The faces of what the page shows, where they are not the kit's own.
  std::optional<AsyncContentFaces> faces = std::nullopt;
  // A list whose filters stay over its faces (a filter that shows nothing must leave the
  // others within reach): the page itself is always shown, and the list that addList puts in
  // the column carries the faces.
  bool facesOnList = false;
  // A form: what the top bar offers to delete the record, the face of a loaded list that lacks
  // it, and the save button at the foot.
  std::optional<PageButton> remove = std::nullopt;
  AsyncContentEmpty missing = AsyncContentEmpty();
  QString saveLabel = QString();
  std::function<void()> onSave = nullptr;
  // A detail whose parts scroll on their own (the tabs of a tabbed page): its column spans the
  // page and takes the height that is left, and each part caps and scrolls itself
  // (`scrollingColumn`).
  bool scrolls = true;
};

// A part of a page that scrolls on its own, as a tab of a tabbed page does: `column` centred and
// capped at `maxWidth` (its padding included) in a scroll area without a frame.
QScrollArea *scrollingColumn(QWidget *column, std::optional<int> maxWidth,
                             QWidget *parent = nullptr);

// One page, declared: it owns the top bar or header, "Volver" (Router::back()), the reload
// (F5, the refresh button, "Reintentar"), the width cap and the scroll, and the faces of what
// it shows. A form also guards what the person typed: every way out asks before unsaved
// changes are dropped (through the router's leave guard), and Enter in a field saves as the
// save button does.
class Page : public QObject {
  Q_OBJECT

public:
  // Builds into `screen`'s `body`; `ref` is the screen's hold on the container.
  Page(QWidget *screen, QWidget *body, WidgetRef &ref, PageSpec spec);

  PageKind kind() const { return spec_.kind; }
  // Where the screen puts what it shows (a form: its fields).
  QVBoxLayout *column() const { return column_; }
  AppBar *appBar() const { return appBar_; }
  // Null on a form and a detail.
  PageHeader *header() const { return header_; }
  MaterialButton *actionButton() const { return action_; }
  AsyncContent *content() const { return content_; }
  FloatingActionButton *fab() const { return fab_; }
  RefreshAction *refresh() const { return refresh_; }
  MaterialButton *saveButton() const { return save_; }
  QToolButton *removeButton() const { return remove_; }
  QScrollArea *scrollArea() const { return scroll_; }
  int windowWidth() const;
  // A list or values page whose wide windows show a heading of its own (a greeting, its own
  // selectors) in the header's place; the compact top bar stays the kit's.
  void replaceHeader(QWidget *heading);
  // A list page whose list scrolls in the height that is left: the height its wrapping texts
  // would want at the narrowest width never raises the window's.
  void fillWindowHeight();
  // A page with `facesOnList`: the list, last in the column, behind the page's faces (which
  // content() then is).
  AsyncContent *addList(QWidget *list);
  // A compact window: the top bar in place of the header.
  bool isCompact() const;
  void reload();

  // A list, values or detail page: shows `value` on its faces; the refresh waits while it loads.
  template <class T, class Show, class Empty>
  void render(const AsyncValue<T> &value, Show &&showData, Empty &&isEmpty) {
    showLoading(!value.hasValue() || value.isRefreshing());
    content_->render(value, std::forward<Show>(showData), std::forward<Empty>(isEmpty));
  }
  template <class T, class Show> void render(const AsyncValue<T> &value, Show &&showData) {
    render(value, std::forward<Show>(showData), [](const T &) { return false; });
  }

  // A detail whose sections show their own faces: the page itself is always shown.
  void showSections(bool loading);

  // A form: adds the save button after the fields (call once they are all in the column). Its
  // fields wait behind the faces until renderRecord (or renderNew) shows them, or are usable at
  // once.
  enum class Opens { withRender, atOnce };
  void finishForm(Opens opens);
  // A form's field where Enter ends what is typed rather than the form (a barcode reader ends
  // each code with it): Enter there saves nothing. Call before finishForm.
  void keepEnterIn(QLineEdit *line);
  // A form of a new record: its fields at once.
  void renderNew();
  // A form of a stored record (see recordOf): its faces until the record is there, then the
  // fields, filled once by `fill`; later loads never fill them again.
  template <class T, class Fill>
  void renderRecord(const AsyncValue<std::optional<T>> &record, Fill &&fill) {
    showLoading(!record.hasValue() || record.isRefreshing());
    if (!loaded_) {
      if (const std::optional<T> *found = record.valueOrNull(); found && *found) {
        fill(**found);
        markLoaded();
      }
    }
    if (loaded_) {
      showFields();
      return;
    }
    content_->render(
        record, [](const std::optional<T> &) {},
        [](const std::optional<T> &found) { return !found.has_value(); });
    showFormControls();
  }
  bool isLoaded() const { return loaded_; }
  // A save under way, and anything else that holds the form (a delete, a picker).
  void setBusy(bool saving, bool held = false);
  // Whether a field differs from what was filled.
  bool hasChanges() const;
  // Leaves after the record was saved or deleted, without asking; the page that pushed this one
  // gets `result`.
  void closeDone(const QVariant &result = QVariant());
  // A new record whose write may have been taken (see tellsMayHaveBeenTaken): what lists it was
  // read again, so the form closes over that list with `notice` rather than offer the same
  // record a second time. False, and nothing done, for any other failure.
  bool closeOverMaybeTaken(const ActionFailure &failure, const QString &notice);
  // Leaves after a new record was made, without asking: onto the page below, or, for a form
  // reached by its address alone, to `withoutPageBelow` (none: the way "Volver" leads). Staying
  // open would offer to make the same record twice.
  void leaveDone(const QString &withoutPageBelow = QString());
  // Leaves after a save, without asking, for a form whose saved record is shown elsewhere: goes
  // to `location`.
  void leaveTo(const QString &location);

signals:
  void windowWidthChanged();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void buildHeaderPage();
  void buildBarPage();
  void buildBackArrow();
  void showBackWhereItLeads();
  void buildForm();
  void placeUnderBar(QWidget *below);
  AsyncContent *makeContent(QWidget *shown, const AsyncContentEmpty &empty = {});
  void nameContent();
  void arrange();
  void showLoading(bool loading);
  void markLoaded();
  void showFields();
  void showFormControls();
  void guardLeaving();
  void submit();

  QWidget *screen_;
  QWidget *body_;
  WidgetRef *ref_;
  PageSpec spec_;
  AppBar *appBar_ = nullptr;
  PageHeader *header_ = nullptr;
  QWidget *heading_ = nullptr;
  MaterialButton *action_ = nullptr;
  QToolButton *barBack_ = nullptr;
  MaterialButton *headerBack_ = nullptr;
  QVBoxLayout *column_ = nullptr;
  QWidget *fields_ = nullptr;
  AsyncContent *content_ = nullptr;
  QScrollArea *scroll_ = nullptr;
  FloatingActionButton *fab_ = nullptr;
  RefreshAction *refresh_ = nullptr;
  MaterialButton *save_ = nullptr;
  QToolButton *remove_ = nullptr;
  WindowWidthTracker *width_ = nullptr;
  QStringList filled_;
  QList<QLineEdit *> enterKept_;
  bool loaded_ = false;
  // Until the person first types or clicks in the form, what later loads bring (the choices of
  // a drop-down) is what the form starts with.
  bool touched_ = false;
  bool saving_ = false;
  bool held_ = false;
  bool done_ = false;
};
