#pragma once

#include <QString>

class MoneyField;
class MultiLineField;
class QWidget;
class TextField;
class ValueDropDown;
struct FiscalChoice;

#include <QList>

// The fields the invoicing page and the emitter form share.

// The pasted PEM text of a certificate or of its unencrypted private key, four lines in a
// fixed-width face, under its caption; the field is handed back in `field`.
enum class PemPart { certificate, privateKey };
QWidget *pemField(PemPart part, const QString &objectName, MultiLineField *&field);
// Shows under each field why its pasted text is no certificate or key in PEM of a sane size,
// clearing what no longer applies; true when either is refused, so that nothing is sent.
bool refusedPastedCredentials(MultiLineField *cert, MultiLineField *key);
// An amount of the caps, in the money field of every amount, with its hint under it.
MoneyField *pesosField(const QString &label, const QString &hint, const QString &objectName);
// A drop-down over one of the invoicing vocabularies.
ValueDropDown *fiscalDropDown(const QString &label, const QList<FiscalChoice> &choices,
                              const QString &objectName);
