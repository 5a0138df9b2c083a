#pragma once

#include <QRgb>
#include <QString>

class QHBoxLayout;
class QLabel;
class QLayout;
class QVBoxLayout;
class QWidget;
class MoneyField;
class TextField;

// The small pieces the club's settings pages are built of.

// A section card headed by an icon and a title; its column is handed back in `column`.
QWidget *titledCard(const QString &icon, const QString &title, const QString &objectName,
                    QVBoxLayout *&column);
// A wrapped paragraph of plain text in the secondary colour.
QLabel *noteLabel(const QString &text, const QString &objectName = QString());
// A one-line field with its label as accessible name, an optional hint and leading icon.
TextField *labelledField(const QString &label, const QString &objectName,
                         const QString &hint = QString(), const QString &icon = QString());
// An amount field the same way, labelled in pesos ("$ " before the amount).
MoneyField *moneyField(const QString &label, const QString &objectName, const QString &hint);
// Shows the text unless the field holds it already, so that a field being typed in keeps its
// cursor.
void showText(TextField *field, const QString &text);
// Lets only digits be typed into the field.
void acceptDigitsOnly(TextField *field);
// A row laid straight into the widget, without margins, its parts the usual gap apart.
QHBoxLayout *bareRow(QWidget *widget);
// The widget at the right end of a row of its own.
QLayout *atRight(QWidget *widget);
// A box tinted with `accent` around an icon and a text; the text label is handed back.
QWidget *tintedNote(const QString &icon, QRgb accent, double fillOpacity, int radius,
                    const QString &objectName, QLabel *&text);
