#pragma once

#include "screens/today/today_whatsapp_rules.h"
#include "widgets/floating_action_button.h"

// The day view's way to the WhatsApp conversations, with a count over its top-right corner.
class TodayWhatsappButton : public FloatingActionButton {
  Q_OBJECT
public:
  explicit TodayWhatsappButton(QWidget *page);
  void setLook(const today::WhatsappButtonLook &look);
  const today::WhatsappButtonLook &look() const { return look_; }
  // The badge as drawn, empty when there is none.
  QString badgeText() const;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  today::WhatsappButtonLook look_;
};
