#pragma once

#include "core/ui/action.h"
#include "core/ui/screen.h"
#include "models/club_settings_records.h"

#include <QString>

#include <functional>
#include <optional>

class AssistantConnectCard;
class MaterialButton;
class MultiLineField;
class QWidget;
class Page;
class SwitchTile;
class TextField;

// "Asistente de WhatsApp": the club's assistant on its WhatsApp Business number, switched on
// and off, the number connected through Meta's sign-up or by its id, tested, the WhatsApp
// waitlist notices, the assistant's name and greeting, and the way to the inbox. The switches
// show only what the service stored. Nothing is written until the stored settings have been
// read: a failed read shows "Reintentar", never an empty form that a save would store. The
// settings are watched; the fields take what the service holds on the first read and on each
// reload the person asks for (F5, "Reintentar", "Ya conecté"), never while being typed in.
class WhatsappConfigScreen : public Screen {
  Q_OBJECT

public:
  explicit WhatsappConfigScreen(QWidget *parent = nullptr);

  bool isLoaded() const { return stored_.has_value(); }
  bool isSaving() const { return saving_.isBusy(); }
  bool isTesting() const { return testing_.isBusy(); }
  bool isConnecting() const { return connecting_.isBusy(); }

protected:
  void render() override;

private:
  // Reads the settings again, and fills the fields with what arrives.
  void load();
  void fill(const ClubWhatsappConfigOut &config);
  // Stores every field as it is on screen with the switches' values given (or shown); then,
  // when stored, runs `onSaved`, and says so unless silent.
  void save(std::optional<bool> enabled, std::optional<bool> waitlistNotices, bool silent,
            std::function<void()> onSaved = nullptr);
  void testConnection();
  void connectWithMeta();
  void openLink(const QString &address);
  bool embedded() const;

  Page *page_;
  SwitchTile *enabledSwitch_;
  AssistantConnectCard *connectCard_;
  QWidget *manualCard_;
  TextField *phoneNumberId_;
  TextField *displayPhoneNumber_;
  MaterialButton *test_;
  SwitchTile *waitlistSwitch_;
  TextField *agentName_;
  MultiLineField *greeting_;
  MaterialButton *save_;

  // The settings as last read; the switches show its values, and a number connected through
  // Meta's sign-up is sent back as it was read.
  std::optional<ClubWhatsappConfigOut> stored_;
  bool refill_ = true;
  ActionBusy saving_;
  ActionBusy testing_;
  ActionBusy connecting_;
};
