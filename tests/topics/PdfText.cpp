#include "tests/topics/PdfText.h"

#include <QFile>
#include <algorithm>
#include <QHash>
#include <QPointF>
#include <QRectF>
#include <QRegularExpression>
#include <optional>
#include <vector>
#include <zlib.h>

namespace zw {

namespace {

QByteArray inflate(const QByteArray& in) {
  QByteArray out;
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return {};
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = static_cast<uInt>(in.size());
  char buf[16384];
  int rc = Z_OK;
  while (rc == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(buf);
    z.avail_out = sizeof buf;
    rc = ::inflate(&z, Z_NO_FLUSH);
    out.append(buf, static_cast<qsizetype>(sizeof buf - z.avail_out));
  }
  inflateEnd(&z);
  return out;
}

struct PdfObject {
  QByteArray dict, stream;
};

// Every object with a stream, by object number; streams inflated.
QHash<int, PdfObject> streamObjects(const QByteArray& pdf) {
  QHash<int, PdfObject> objects;
  static const QRegularExpression head(QStringLiteral("(\\d+) 0 obj\\s*<<((?:(?!endobj).)*?)>>\\s*stream\\r?\\n"),
                                       QRegularExpression::DotMatchesEverythingOption);
  const QString latin = QString::fromLatin1(pdf);  // one character per byte: offsets match
  for (auto it = head.globalMatch(latin); it.hasNext();) {
    const auto m = it.next();
    const qsizetype start = m.capturedEnd();
    const qsizetype end = pdf.indexOf("endstream", start);
    if (end < 0) continue;
    PdfObject o;
    o.dict = m.captured(2).toLatin1();
    const QByteArray raw = pdf.mid(start, end - start);
    o.stream = o.dict.contains("FlateDecode") ? inflate(raw) : raw;
    objects.insert(m.captured(1).toInt(), o);
  }
  return objects;
}

// A ToUnicode map: glyph code -> text.
QHash<int, QString> readCMap(const QByteArray& cmap) {
  QHash<int, QString> map;
  auto hex = [](const QString& h) { return h.toInt(nullptr, 16); };
  auto chars = [](const QString& h) {
    QString s;
    for (int i = 0; i + 4 <= h.size(); i += 4) s += QChar(static_cast<char16_t>(h.mid(i, 4).toInt(nullptr, 16)));
    return s;
  };
  const QString text = QString::fromLatin1(cmap);
  static const QRegularExpression range(QStringLiteral("<(\\w+)>\\s*<(\\w+)>\\s*(\\[[^\\]]*\\]|<\\w+>)"));
  static const QRegularExpression item(QStringLiteral("<(\\w+)>"));
  for (const QString& block : text.split(QStringLiteral("beginbfrange")).mid(1)) {
    const QString body = block.left(block.indexOf(QStringLiteral("endbfrange")));
    for (auto it = range.globalMatch(body); it.hasNext();) {
      const auto m = it.next();
      const int lo = hex(m.captured(1)), hi = hex(m.captured(2));
      const QString target = m.captured(3);
      if (target.startsWith(u'[')) {
        int code = lo;
        for (auto jt = item.globalMatch(target); jt.hasNext() && code <= hi; ++code) map[code] = chars(jt.next().captured(1));
      } else {
        const int first = hex(target.mid(1, target.size() - 2));
        for (int code = lo; code <= hi; ++code) map[code] = QString(QChar(static_cast<char16_t>(first + code - lo)));
      }
    }
  }
  static const QRegularExpression pair(QStringLiteral("<(\\w+)>\\s*<(\\w+)>"));
  for (const QString& block : text.split(QStringLiteral("beginbfchar")).mid(1)) {
    const QString body = block.left(block.indexOf(QStringLiteral("endbfchar")));
    for (auto it = pair.globalMatch(body); it.hasNext();) {
      const auto m = it.next();
      map[hex(m.captured(1))] = chars(m.captured(2));
    }
  }
  return map;
}

// A PDF matrix [a b c d e f]: (x, y) goes to (a x + c y + e, b x + d y + f).
struct PdfMatrix {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  QPointF map(double x, double y) const { return {a * x + c * y + e, b * x + d * y + f}; }
  // This matrix applied first, then `then`.
  PdfMatrix then(const PdfMatrix& t) const {
    return {a * t.a + b * t.c, a * t.b + b * t.d, c * t.a + d * t.c, c * t.b + d * t.d, e * t.a + f * t.c + t.e,
            e * t.b + f * t.d + t.f};
  }
};

// The text of one content stream: glyph by glyph; a glyph on another
// baseline than the one before starts a new line. Qt sets the text matrix
// (Tm) at each text block and moves with Td relative to it. With `paper`
// (the page's box), a glyph whose origin the graphics state (q, Q, cm)
// places outside it is left out: it is not on the paper.
QString StreamText(const QByteArray& s, const QHash<int, QHash<int, QString>>& cmaps,
                   const std::optional<QRectF>& paper = std::nullopt) {
  QString text;
  static const QRegularExpression op(QStringLiteral(
      "/F(\\d+) [\\d.]+ Tf|(-?[\\d.]+) (-?[\\d.]+) Td|(-?[\\d.]+) (-?[\\d.]+) Tm|<([0-9A-Fa-f]+)> Tj|"
      "((?:-?[\\d.]+ ){6})cm|(?:^|\\s)([qQ])(?=\\s)"));
  int font = -1;
  double y = 0;
  bool first = true;
  double lastY = 0;
  // The graphics state's matrix and its saved copies; the text's origin in
  // user space: Qt's text matrix is 1 0 0 -1 e f, so Td's y goes up.
  PdfMatrix ctm;
  std::vector<PdfMatrix> saved;
  double textX = 0, textY = 0;
  for (auto it = op.globalMatch(QString::fromLatin1(s)); it.hasNext();) {
    const auto m = it.next();
    if (!m.captured(1).isEmpty()) {
      font = m.captured(1).toInt();
    } else if (!m.captured(3).isEmpty()) {
      y += m.captured(3).toDouble();
      textX += m.captured(2).toDouble();
      textY -= m.captured(3).toDouble();
    } else if (!m.captured(5).isEmpty()) {
      y = m.captured(5).toDouble();
      textX = m.captured(4).toDouble();
      textY = m.captured(5).toDouble();
    } else if (!m.captured(7).isEmpty()) {
      const QStringList v = m.captured(7).split(u' ', Qt::SkipEmptyParts);
      ctm = PdfMatrix{v[0].toDouble(), v[1].toDouble(), v[2].toDouble(), v[3].toDouble(), v[4].toDouble(),
                      v[5].toDouble()}
                .then(ctm);
    } else if (m.captured(8) == QStringLiteral("q")) {
      saved.push_back(ctm);
    } else if (m.captured(8) == QStringLiteral("Q")) {
      if (!saved.empty()) ctm = saved.back(), saved.pop_back();
    } else {
      if (paper && !paper->contains(ctm.map(textX, textY))) continue;
      if (!first && y != lastY) text += u'\n';
      first = false;
      lastY = y;
      const QString glyphs = m.captured(6);
      for (int i = 0; i + 4 <= glyphs.size(); i += 4) {
        const QString t = cmaps.value(font).value(glyphs.mid(i, 4).toInt(nullptr, 16));
        text += t == QStringLiteral("\t") ? QStringLiteral(" ") : t;  // Qt maps the blank to a tab
      }
    }
  }
  return text + u'\n';
}

// The ToUnicode maps of the file's fonts: Qt names a font resource /F<n>
// after the font's object n, whose dictionary points at its map.
QHash<int, QHash<int, QString>> FontMaps(const QByteArray& pdf, const QHash<int, PdfObject>& objects) {
  QHash<int, QHash<int, QString>> cmaps;
  static const QRegularExpression fontObj(QStringLiteral("(\\d+) 0 obj\\s*<<[^>]*?/Type /Font[^>]*?/ToUnicode (\\d+) 0 R"),
                                          QRegularExpression::DotMatchesEverythingOption);
  for (auto it = fontObj.globalMatch(QString::fromLatin1(pdf)); it.hasNext();) {
    const auto m = it.next();
    cmaps.insert(m.captured(1).toInt(), readCMap(objects.value(m.captured(2).toInt()).stream));
  }
  return cmaps;
}

// A file's stream objects and its fonts' maps.
struct PdfFile {
  QByteArray bytes;
  QHash<int, PdfObject> objects;
  QHash<int, QHash<int, QString>> cmaps;
};

PdfFile ReadPdf(const QString& path) {
  PdfFile pdf;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return pdf;
  pdf.bytes = f.readAll();
  pdf.objects = streamObjects(pdf.bytes);
  pdf.cmaps = FontMaps(pdf.bytes, pdf.objects);
  return pdf;
}

}  // namespace

QString PdfText(const QString& path) {
  const PdfFile pdf = ReadPdf(path);
  QString text;
  QList<int> keys = pdf.objects.keys();
  std::sort(keys.begin(), keys.end());
  for (int key : keys) {
    const QByteArray s = pdf.objects.value(key).stream;
    if (s.contains("BT")) text += StreamText(s, pdf.cmaps);
  }
  return text;
}

namespace {

// The texts of the pages in order; with `onPaper`, of the glyphs on the page's box.
QStringList PageTexts(const QString& path, bool onPaper) {
  const PdfFile pdf = ReadPdf(path);
  const QString latin = QString::fromLatin1(pdf.bytes);
  // Each page object names its content stream; the page tree lists the
  // pages in order.
  QHash<int, int> contentsOf;
  static const QRegularExpression page(QStringLiteral("(\\d+) 0 obj\\s*<<((?:(?!endobj).)*?/Type /Page\\b(?:(?!endobj).)*?)>>\\s*endobj"),
                                       QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression contents(QStringLiteral("/Contents (\\d+) 0 R"));
  for (auto it = page.globalMatch(latin); it.hasNext();) {
    const auto m = it.next();
    const auto c = contents.match(m.captured(2));
    if (c.hasMatch()) contentsOf.insert(m.captured(1).toInt(), c.captured(1).toInt());
  }
  // Qt gives every page the same box.
  static const QRegularExpression box(QStringLiteral("/MediaBox \\[(-?[\\d.]+) (-?[\\d.]+) (-?[\\d.]+) (-?[\\d.]+)\\]"));
  const auto b = box.match(latin);
  const QRectF paper = b.hasMatch() ? QRectF(QPointF(b.captured(1).toDouble(), b.captured(2).toDouble()),
                                             QPointF(b.captured(3).toDouble(), b.captured(4).toDouble()))
                                    : QRectF();
  static const QRegularExpression kids(QStringLiteral("/Kids\\s*\\[([^\\]]*)\\]"));
  static const QRegularExpression ref(QStringLiteral("(\\d+) 0 R"));
  QStringList pages;
  const auto k = kids.match(latin);
  if (!k.hasMatch()) return pages;
  for (auto it = ref.globalMatch(k.captured(1)); it.hasNext();) {
    const int pageObject = it.next().captured(1).toInt();
    const QByteArray s = pdf.objects.value(contentsOf.value(pageObject, -1)).stream;
    pages << (s.contains("BT") ? StreamText(s, pdf.cmaps, onPaper ? std::optional(paper) : std::nullopt) : QString());
  }
  return pages;
}

}  // namespace

QStringList PdfPageTexts(const QString& path) { return PageTexts(path, false); }

QStringList PdfPageTextsOnPaper(const QString& path) { return PageTexts(path, true); }

QStringList PrintedLines(const QString& text) {
  QStringList out;
  for (const QString& line : text.split(u'\n')) {
    const QString s = line.simplified();
    if (!s.isEmpty()) out << s;
  }
  return out;
}

QStringList PdfPaths(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QHash<int, PdfObject> objects = streamObjects(f.readAll());
  static const QRegularExpression op(QStringLiteral(
      "(?:^|\\s)((?:-?[\\d.]+ ){6}c|(?:-?[\\d.]+ ){4}re|(?:-?[\\d.]+ ){2}[ml])(?=\\s)"));
  QStringList out;
  QList<int> keys = objects.keys();
  std::sort(keys.begin(), keys.end());
  for (int key : keys) {
    const PdfObject& o = objects[key];
    // Page contents only: fonts, images and colour tables carry no dictionary type of theirs here.
    if (o.dict.contains("/Type") || o.dict.contains("/Subtype")) continue;
    for (auto it = op.globalMatch(QString::fromLatin1(o.stream)); it.hasNext();) out << it.next().captured(1);
  }
  return out;
}

}  // namespace zw
