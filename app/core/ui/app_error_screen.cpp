/*
 * Builds a panel that shows a failure's text under a Spanish title and hint, and puts it in place
 * of a widget whose builder throws. buildGuarded runs the builder and passes its widget on; an
 * exception becomes text through describeException, which is logged and handed to the panel. The
 * panel shows that text read-only and keeps it for details().
 */
#include "core/ui/app_error_screen.h"

#include "core/errors/exception_text.h"
#include "core/theme/app_theme.h"
#include "core/theme/style_role.h"

#include <QDebug>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

AppErrorScreen::AppErrorScreen(const QString &details, QWidget *parent)
    : QWidget(parent), details_(details) {
  setObjectName(QStringLiteral("appErrorScreen"));
  // It may be built where no page surface or text direction exists yet.
  setLayoutDirection(Qt::LeftToRight);
  // A QWidget subclass paints a style sheet background only with this attribute set.
  setAttribute(Qt::WA_StyledBackground, true);
  setAutoFillBackground(true);

  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(12);

  auto *icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("errorIconLabel"));
  icon->setProperty("iconName", QStringLiteral("error_outline"));
  setStyleRole(icon, theme::StyleRole::errorIcon);
  icon->setAlignment(Qt::AlignCenter);
  // A private-use code point: it draws as an icon only in a font that defines it.
  icon->setText(QString(QChar(0xe001)));
  icon->setAccessibleName(QStringLiteral("Error"));

  auto *title = new QLabel(QStringLiteral("Se produjo un error en esta pantalla"), this);
  title->setObjectName(QStringLiteral("errorTitleLabel"));
  setTextStyle(title, theme::TextStyle::titleLarge);
  title->setAlignment(Qt::AlignCenter);
  title->setWordWrap(true);

  auto *hint = new QLabel(QStringLiteral("Probá volver atrás o reiniciar la app. Si el problema "
                                         "persiste, compartí el detalle de abajo."),
                          this);
  hint->setObjectName(QStringLiteral("errorHintLabel"));
  setTextStyle(hint, theme::TextStyle::bodyMedium);
  hint->setProperty("muted", true);
  hint->setAlignment(Qt::AlignCenter);
  hint->setWordWrap(true);

  auto *detail = new QPlainTextEdit(this);
  detail->setObjectName(QStringLiteral("errorDetailText"));
  setStyleRole(detail, theme::StyleRole::errorDetail);
  detail->setReadOnly(true);
  detail->setPlainText(details);
  detail->setAccessibleName(QStringLiteral("Detalle del error"));
  QFont mono(QStringLiteral("monospace"));
  // Lets Qt pick another fixed-width font where no family has that name.
  mono.setStyleHint(QFont::Monospace);
  mono.setPointSizeF(9);
  detail->setFont(mono);

  // Stretches of 1, 3 and 1 give the detail box about three fifths of the spare height.
  column->addStretch(1);
  column->addWidget(icon);
  column->addWidget(title);
  column->addWidget(hint);
  column->addWidget(detail, 3);
  column->addStretch(1);
}

QWidget *buildGuarded(const std::function<QWidget *()> &build, QWidget *parent) {
  try {
    QWidget *built = build();
    // A null result is returned as null, without a panel. Moving a widget to a new parent hides
    // it, so the caller has to show it.
    if (built && parent) {
      built->setParent(parent);
    }
    return built;
  } catch (...) {
    const QString details = describeException(std::current_exception());
    qDebug().noquote() << "[Startup] screen failed to build:" << details;
    return new AppErrorScreen(details, parent);
  }
}
