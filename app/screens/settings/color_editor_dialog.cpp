/*
 * Runs the dialog that edits one brand colour and turns its outcome into an optional text. Each
 * change in the field goes through one function that repaints the preview and enables or disables
 * the save button. The buttons end the dialog with a QVariant, and the coroutine waits for it: an
 * invalid one becomes none, any other becomes the slot's new text.
 */
#include "screens/settings/color_editor_dialog.h"

#include "core/branding/brand_colors.h"
#include "core/theme/theme_tokens.h"
#include "screens/settings/brand_palette.h"
#include "screens/settings/club_pages_style.h"
#include "widgets/dialog_shell.h"
#include "widgets/text_field.h"

#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

namespace {

// The colour the field reads as, or "Hex inválido".
class HexPreview : public QWidget {
public:
  explicit HexPreview(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("hexPreview"));
    setFixedHeight(club_pages_style::editorPreviewHeight);
  }
  // Hides QWidget::show() for calls made through this class. A text that does not parse leaves an
  // invalid colour, which both the accessible name and paintEvent() test.
  void show(const QString &typed) {
    color_ = parseHexColor(typed).value_or(QColor());
    setAccessibleName(color_.isValid() ? hexColor(color_) : QStringLiteral("Hex inválido"));
    update();
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(theme::color(theme::colors::outline), 1));
    painter.setBrush(color_.isValid() ? QBrush(color_) : QBrush(Qt::NoBrush));
    const int radius = club_pages_style::swatchBlockRadius;
    // The half-pixel inset centres the one-pixel outline on whole pixels and keeps it inside the
    // widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    if (!color_.isValid()) {
      painter.setPen(theme::color(theme::colors::hint));
      painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Hex inválido"));
    }
  }

private:
  QColor color_;
};

} // namespace

// The text is taken by value because the coroutine outlives the call; a reference could dangle
// once it suspends.
QCoro::Task<std::optional<QString>> editBrandColor(QWidget *anchor, QString current) {
  const std::function<void(DialogShell &)> build = [current](DialogShell &dialog) {
    dialog.setObjectName(QStringLiteral("brandColorDialog"));
    dialog.setTitle(QStringLiteral("Color de marca"));
    auto *field = new TextField(QStringLiteral("Hex (#RRGGBB)"), dialog.panel());
    field->setObjectName(QStringLiteral("hexTextField"));
    field->lineEdit()->setAccessibleName(field->label());
    // An example of the format to type, not a colour the panel paints.
    field->setHint(QStringLiteral("#1A2B3C"));
    // Seven characters are "#" and six digits.
    field->lineEdit()->setMaxLength(7);
    // Limits the characters, not their order, so that half-typed values stay possible: "#1A" can
    // be typed, and normalizedHex() decides whether it can be saved.
    field->lineEdit()->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9a-fA-F#]*")), field->lineEdit()));
    field->setText(current);
    dialog.contentLayout()->addWidget(field);
    dialog.contentLayout()->addSpacing(theme::spacing::lg);
    auto *preview = new HexPreview(dialog.panel());
    dialog.contentLayout()->addWidget(preview);

    if (!current.isEmpty()) {
      // An empty QString makes a valid QVariant, unlike the QVariant() of the cancel button; the
      // check after the wait tells removing from cancelling by this.
      dialog.addButton(QStringLiteral("Quitar"), MaterialButton::Kind::text, QString(),
                       QStringLiteral("removeColorButton"));
    }
    dialog.addButton(QStringLiteral("Cancelar"), MaterialButton::Kind::text, QVariant(),
                     QStringLiteral("cancelButton"));
    DialogShell *shell = &dialog;
    MaterialButton *save = dialog.addActionButton(
        QStringLiteral("Guardar"), MaterialButton::Kind::filled, QStringLiteral("saveColorButton"),
        [shell, field] {
          if (const std::optional<QString> hex = normalizedHex(field->text())) {
            shell->finish(*hex);
          }
        });
    const auto follow = [preview, save](const QString &typed) {
      preview->show(typed);
      save->setEnabled(normalizedHex(typed).has_value());
    };
    // Called once by hand, since the text was set before the connection below existed.
    follow(current);
    QObject::connect(field, &TextField::textChanged, preview, follow);
    QLineEdit *edit = field->lineEdit();
    // Waits for the event loop before focusing, as the dialog is still being built here; with edit
    // as context the call is dropped if the field is gone.
    QTimer::singleShot(0, edit, [edit] { edit->setFocus(); });
  };
  QCoro::Task<QVariant> dialog = showDialog(anchor, build);
  const QVariant result = co_await std::move(dialog);
  if (!result.isValid()) {
    co_return std::nullopt;
  }
  co_return result.toString();
}
