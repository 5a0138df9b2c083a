#pragma once

#include <QObject>

// Something the router listens to: whenever it fires, the router applies its redirects again
// to the current location (the session changed, another club was selected...).
class RefreshListenable : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  void notifyListeners() { emit changed(); }

signals:
  void changed();
};
