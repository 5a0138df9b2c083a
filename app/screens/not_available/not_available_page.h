#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

class QLabel;

// Stands in for a screen that its area has not built yet: the screen's title and a note that
// the section is not available, inside the shell like the screen it replaces.
class NotAvailablePage : public QWidget {
  Q_OBJECT
public:
  NotAvailablePage(const QString &screenName, const QString &title,
                   const QHash<QString, QString> &parameters, QWidget *parent = nullptr);

  // The screen it stands in for ("TodayScreen") and the path parameters it was given.
  QString screenName() const { return screenName_; }
  QString title() const { return title_; }
  QHash<QString, QString> parameters() const { return parameters_; }

  static QString message() { return QStringLiteral("Esta sección todavía no está disponible"); }

private:
  QString screenName_;
  QString title_;
  QHash<QString, QString> parameters_;
};
