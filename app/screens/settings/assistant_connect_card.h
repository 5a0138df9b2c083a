#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class MaterialButton;
class QLabel;

// "Conectá tu número": with the number connected through Meta's sign-up, the words saying so
// (naming the number when known) and "Reconectar"; otherwise how the sign-up works, "Conectar
// WhatsApp" and "Ya conecté", which reads the settings again once the person is back.
class AssistantConnectCard : public QWidget {
  Q_OBJECT
public:
  AssistantConnectCard(std::function<void()> onConnect, std::function<void()> onReload,
                       QWidget *parent = nullptr);

  // `connecting`: the sign-up's address is being asked for.
  void update(bool embedded, const QString &displayPhoneNumber, bool connecting);
  QLabel *textLabel() const { return text_; }
  MaterialButton *connectButton() const { return connect_; }
  MaterialButton *reloadButton() const { return reload_; }
  MaterialButton *reconnectButton() const { return reconnect_; }

private:
  QLabel *text_;
  QWidget *connected_;
  MaterialButton *reconnect_;
  QWidget *notConnected_;
  MaterialButton *connect_;
  MaterialButton *reload_;
};
