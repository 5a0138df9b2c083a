#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

class JsonStore;

// Pictures and documents of the demo data, served by the stand-in itself so that a demo never
// reaches another host.

// A tile of one colour with its caption, as SVG: a product photo, a hall, a player's face.
QByteArray demoPicture(const QString &caption, const QString &colour, int width, int height);
// A one-page PDF that shows one line of text; enough for a viewer to open.
QByteArray onePagePdf(const QByteArray &text);

// Stores `bytes` and answers the address the demo data keeps for it. The listening address is
// not known while the demo is seeded, so the address is a mark that `linkDemoMedia` turns into
// a link under the server's root once it listens.
QString storeDemoMedia(JsonStore &store, const QByteArray &bytes);
QString demoMediaLink(const QString &fileId);
void linkDemoMedia(JsonStore &store, const QString &publicBase);
