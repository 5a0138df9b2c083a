/*
 * Declares the screen that collects a new club's data on three pages and keeps the state of its
 * creation between attempts. The field pointers are set by the three page builders, which the
 * constructor runs before the first render, so the other methods can use them unchecked.
 */
#pragma once

#include "core/ui/action.h"
#include "core/ui/screen.h"
#include "screens/onboarding/club_setup_sequence.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class CardFrame;
class CityPickerField;
class MaterialButton;
class QFrame;
class QLabel;
class QRadioButton;
class QStackedWidget;
class TextField;
class WindowWidthTracker;

// The first screen of a signed-in user without a club: three pages (the club's data, the
// payment mode, the Mercado Pago keys), then the club is created and the panel opens on it.
class ClubSetupScreen : public Screen {
  Q_OBJECT

public:
  // Must equal the number of pages put in the stack, since the bars, the step label and the
  // last-page test all count with it.
  static constexpr int totalSteps = 3;

  explicit ClubSetupScreen(QWidget *parent = nullptr);

  int currentPage() const { return page_; }
  QString paymentMode() const { return paymentMode_; }

protected:
  void render() override;

private:
  QWidget *buildClubPage();
  QWidget *buildPaymentPage();
  QWidget *buildKeysPage();
  bool page0Valid() const;
  bool mpStepValid() const;
  // Gives nullopt when the payment mode or an incomplete pair of keys means that nothing should be
  // sent.
  std::optional<QString> mpValueForApi(const TextField *field) const;
  ClubSetupRequest request() const;
  void actionPrimary();
  void toPage(int index);
  void createThenFinish();

  int page_ = 0;
  // Matches one of the values offered on the payment page, so that its button starts out checked.
  QString paymentMode_ = QStringLiteral("cash_only");
  std::optional<QString> errorText_;
  // Shared with the running work, and not replaced after a failure, so that a retry resumes.
  std::shared_ptr<ClubSetupProgress> progress_ = std::make_shared<ClubSetupProgress>();
  // Blocks both buttons while the club is being created.
  ActionBusy busy_;

  CardFrame *card_;
  QLabel *stepLabel_;
  QList<QFrame *> stepBars_;
  QStackedWidget *pages_;
  QFrame *errorPanel_;
  QLabel *errorLabel_;
  MaterialButton *backButton_;
  MaterialButton *primaryButton_;
  TextField *nameField_;
  TextField *passwordField_;
  TextField *confirmField_;
  CityPickerField *cityField_;
  TextField *instagramField_;
  TextField *facebookField_;
  TextField *whatsappField_;
  QList<QRadioButton *> modeButtons_;
  QLabel *keysIntro_;
  TextField *accessTokenField_;
  TextField *publicKeyField_;
  WindowWidthTracker *width_;
};
