#pragma once

#include "core/ui/screen.h"

// How many court wishes of the club's waitlist concern the day chosen in the hub; takes no space
// when none does.
class WaitlistDemandBanner : public Screen {
  Q_OBJECT
public:
  explicit WaitlistDemandBanner(QWidget *parent = nullptr);

  void setMaxWidth(int width);
  void setHorizontalPadding(int padding);

protected:
  void render() override;
};
