#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

class QWidget;

// What the person chose in the question before the club is deleted.
enum class DeleteAccountChoice {
  // Take the fiscal documents out first: nothing is deleted.
  exportFirst,
  // Delete the club for good.
  confirmed,
};

// The typed name confirms the deletion when it is the club's, both trimmed and in lower case;
// nothing else is folded, so accents and inner spaces count.
bool deletionNameMatches(const QString &typed, const QString &clubName);
// The warning of a club that issued `count` (at least one) authorized fiscal documents.
QString authorizedDocumentsWarning(int count);
// The caution shown in its place when the documents could not be counted.
QString uncountedDocumentsCaution();

// Asks for the club's name before deleting it. `authorizedDocuments` is how many authorized
// fiscal documents the club issued, or nothing when they could not be counted: the law keeps
// them, so either way the question offers to export them first. "Cancelar" and a click outside
// answer nothing.
QCoro::Task<std::optional<DeleteAccountChoice>>
askToDeleteAccount(QWidget *anchor, QString clubName, std::optional<int> authorizedDocuments);
