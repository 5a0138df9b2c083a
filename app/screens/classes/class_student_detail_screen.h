#pragma once

#include "core/ui/screen.h"

#include <QString>

class AsyncContent;
class Page;
class StudentHeaderCard;
class StudentRecordSection;

// One class student: the contact line, the monthly subscriptions, the classes to come and the
// recent history. It is fetched at each visit and again by F5; nothing here writes.
class ClassStudentDetailScreen : public Screen {
  Q_OBJECT

public:
  explicit ClassStudentDetailScreen(QString userId, QWidget *parent = nullptr);

  const QString &userId() const { return userId_; }
  AsyncContent *content() const { return content_; }
  StudentHeaderCard *header() const { return header_; }
  StudentRecordSection *subscriptions() const { return subscriptions_; }
  StudentRecordSection *upcoming() const { return upcoming_; }
  StudentRecordSection *history() const { return history_; }

protected:
  void render() override;

private:
  QString userId_;
  Page *page_;
  AsyncContent *content_;
  StudentHeaderCard *header_;
  StudentRecordSection *subscriptions_;
  StudentRecordSection *upcoming_;
  StudentRecordSection *history_;
};
