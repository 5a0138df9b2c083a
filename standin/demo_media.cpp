/*
 * Draws simple pictures and PDFs in memory and gives stored files an address that can be settled
 * later. Seeding code puts the bytes in the store and keeps the marked text that storeDemoMedia
 * returns; linkDemoMedia later walks the stored items and turns each marked string into a link.
 * Items seeded after that walk would keep their marks, so seeding has to come first.
 */
#include "demo_media.h"

#include "json_store.h"

#include <QJsonArray>
#include <QList>

#include <algorithm>

namespace {

const QString mediaMark = QStringLiteral("standin-media:");

// Calls itself on the members of arrays and objects, so a mark is found at whatever depth it sits.
// The mark must open the string: "standin-media:abc" becomes publicBase + "/media/abc", and other
// values come back unchanged.
QJsonValue linked(const QJsonValue &value, const QString &publicBase) {
  if (value.isString()) {
    const QString text = value.toString();
    return text.startsWith(mediaMark)
               ? QJsonValue(publicBase + QStringLiteral("/media/") + text.mid(mediaMark.size()))
               : value;
  }
  if (value.isArray()) {
    QJsonArray items = value.toArray();
    for (qsizetype i = 0; i < items.size(); ++i)
      items[i] = linked(items.at(i), publicBase);
    return items;
  }
  if (value.isObject()) {
    QJsonObject fields = value.toObject();
    for (auto it = fields.begin(); it != fields.end(); ++it)
      it.value() = linked(it.value(), publicBase);
    return fields;
  }
  return value;
}

} // namespace

// The caption is filled in last, so a "%1" inside it is not taken for a place marker. A 960x640
// tile gets 640 / 8 = 80 as its font size, a 64x64 one the floor of 12.
QByteArray demoPicture(const QString &caption, const QString &colour, int width, int height) {
  return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\">"
                        "<rect width=\"%1\" height=\"%2\" fill=\"%3\"/>"
                        "<text x=\"50%\" y=\"50%\" text-anchor=\"middle\" "
                        "dominant-baseline=\"middle\" font-family=\"sans-serif\" "
                        "font-size=\"%4\" fill=\"#ffffff\">%5</text></svg>")
      .arg(width)
      .arg(height)
      .arg(colour)
      .arg(std::max(12, std::min(width, height) / 8))
      .arg(caption.toHtmlEscaped())
      .toUtf8();
}

QByteArray onePagePdf(const QByteArray &text) {
  const QByteArray stream = "BT /F1 18 Tf 72 720 Td (" + text + ") Tj ET";
  const QList<QByteArray> objects{
      "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
      "/Resources << /Font << /F1 5 0 R >> >> >>",
      "<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream + "\nendstream",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
  QByteArray pdf = "%PDF-1.4\n";
  QList<qsizetype> offsets;
  for (int i = 0; i < objects.size(); ++i) {
    // The table further down holds byte positions, so the offset is taken just before the object
    // is appended: the 9-byte header puts object 1 at 9.
    offsets.append(pdf.size());
    pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
  }
  const qsizetype xref = pdf.size();
  pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
  // A table entry must be exactly 20 bytes, hence the ten padded digits and the space before the
  // line break.
  for (const qsizetype offset : offsets) {
    pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
  }
  pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) +
         " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
  return pdf;
}

QString storeDemoMedia(JsonStore &store, const QByteArray &bytes) {
  return demoMediaLink(store.addFile(bytes));
}

QString demoMediaLink(const QString &fileId) {
  return mediaMark + fileId;
}

void linkDemoMedia(JsonStore &store, const QString &publicBase) {
  store.rewriteAll([&](const QJsonObject &item) { return linked(item, publicBase).toObject(); });
}
