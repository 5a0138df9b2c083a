#pragma once

#include <QString>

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
// A whole-pesos amount ("$ "), digits and separators only, with its hint under it.
TextField *pesosField(const QString &label, const QString &hint, const QString &objectName);
// A drop-down over one of the invoicing vocabularies.
ValueDropDown *fiscalDropDown(const QString &label, const QList<FiscalChoice> &choices,
                              const QString &objectName);
