#pragma once

#include "widgets/banner.h"

#include <QCoroTask>
#include <QUrl>

class MaterialButton;

// The amber band of a club that the service has not approved yet. It locks nothing; its
// "Escribinos" opens the support chat with an approval request for this club.
class VerifyClubBanner : public Banner {
  Q_OBJECT
public:
  VerifyClubBanner(const QString &clubId, const QString &clubName, QWidget *parent = nullptr);

  void setClub(const QString &clubId, const QString &clubName);
  QString clubId() const { return clubId_; }
  QString clubName() const { return clubName_; }
  MaterialButton *contactButton() const { return contactButton_; }

  // "Hola, soy del club "<name>" y quiero verificarlo. ID: <id>"
  static QString approvalMessage(const QString &clubId, const QString &clubName);

private:
  QCoro::Task<> openWhatsApp();

  QString clubId_;
  QString clubName_;
  MaterialButton *contactButton_;
};
