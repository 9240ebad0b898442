/*
 * Looks up the program's texts by page and item. The three built-in languages (German, English,
 * French) come from an index that merges the shell's sorted rows with registered pages, and slots
 * 3..6 come from the language files. Every missing, "xxx" or blank text falls back to English.
 * GetText picks its source from the shell state's LanguageKind, and the decorating helpers place
 * separators by its RightToLeft flag. A registration only queues its items and marks the index
 * dirty; the next page lookup or conflicts query rebuilds every page at once. The rest builds
 * file-error messages, page names and underlined headings.
 */
#include "shell/texts/Texts.h"

#include "common/TextMeasurer.h"
#include "platform/files/WriteFile.h"
#include "platform/ini/IniFile.h"
#include "shell/State.h"
#include "shell/texts/LanguageFiles.h"
#include "shell/texts/TextTables.h"

#include <QDir>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace zw {
namespace {

using texts_detail::BuiltInRow;

// Language indexes are 0 German, 1 English and 2 French, the order rowText and kNames use.
constexpr int kLanguages = 3;

// Pages whose texts belong to the shell alone: the built-in rows hold them
// completely, so registrations cannot add to them.
constexpr bool shellOwnsPage(int page) {
  // Rebuild reports a registered item on any of these pages as a conflict and drops it, even when
  // no built-in row has that item.
  switch (page) {
    case IVorlage: case ITool: case IPage: case IDatei: case 4: case IHelp: case 6: case 7:
    case IOpt: case IPrint: case IQuit: case IAlg: case IGeo: case IAna: case ISto:
    case ILinAlg: case IHuge: case IMat: case ITabelle: case IRange: case IFenster:
    case IPopUp: case IFlipFlop: case IMeldung:
      return true;
    default:
      return false;
  }
}

// Any language other than 0 and 1 reads the French column, so callers keep the language within
// 0..2.
std::u16string_view rowText(const BuiltInRow& r, int language) {
  return language == 0 ? r.de : language == 1 ? r.en : r.fr;
}

// Sort key of a row (the rows are sorted by it) or of a (page, item) pair.
std::pair<int, int> rowKey(const BuiltInRow& r) { return {r.page, r.item}; }
// This overload lets binary_search compare a row with a (page, item) pair through one comparator,
// in either argument order.
std::pair<int, int> rowKey(const std::pair<int, int>& p) { return p; }

// One call to add: its id and the TextItem values, copied into its own vector.
struct Registration {
  int id;
  TTextIndex page;
  int language;
  std::vector<TextItem> items;
};

// All texts of the three built-in languages, page by page, each page sorted by
// item. Built from the shell's rows and the registrations at the first lookup
// after a registration.
class TextIndex {
public:
  // Ids start at 1 and only grow. Nothing is merged here; the next page or conflicts call
  // rebuilds.
  int add(TTextIndex page, int language, std::span<const TextItem> items) {
    pending_.push_back({++lastId_, page, language, {items.begin(), items.end()}});
    dirty_ = true;
    return lastId_;
  }

  // An unknown id removes nothing but still forces a rebuild.
  void remove(int id) {
    std::erase_if(pending_, [id](const Registration& r) { return r.id == id; });
    dirty_ = true;
  }

  // The caller keeps language within 0..2 and page below TextPageCount; this method does not check
  // them.
  const std::vector<TextItem>& page(int language, int page) {
    if (dirty_) rebuild();
    return pages_[language][page];
  }

  QStringList conflicts() {
    if (dirty_) rebuild();
    return conflicts_;
  }

private:
  // Built-in rows go in first, so no registration can replace them. Registrations follow in the
  // order they were added, so for two registrations of the same item the earlier is kept and the
  // later becomes a conflict.
  void rebuild() {
    for (auto& lang : pages_)
      for (auto& p : lang) p.clear();
    conflicts_.clear();
    // A pair is owned by the shell when its row exists, whatever the language;
    // an empty text there means the language lacks it on purpose.
    const auto rows = texts_detail::builtInRows();
    // Relies on builtInRows being sorted by (page, item). A row counts whatever its text in this
    // language, even an empty one.
    auto shellHasRow = [&rows](int page, int item) {
      return std::binary_search(rows.begin(), rows.end(), std::pair{page, item},
                                [](const auto& a, const auto& b) { return rowKey(a) < rowKey(b); });
    };
    // Empty built-in texts are left out, so that language finds nothing and GetText falls back to
    // English.
    for (const BuiltInRow& r : rows)
      for (int l = 0; l < kLanguages; ++l)
        if (!rowText(r, l).empty()) pages_[l][r.page].push_back({r.item, rowText(r, l)});
    for (const Registration& reg : pending_) {
      auto& list = pages_[reg.language][reg.page];
      for (const TextItem& t : reg.items) {
        const bool shellPair = shellOwnsPage(reg.page) || shellHasRow(reg.page, t.item);
        // A linear scan over everything already on the list: built-in texts and earlier accepted
        // registrations.
        const bool twice = std::any_of(list.begin(), list.end(),
                                       [&](const TextItem& e) { return e.item == t.item; });
        // An empty registered text is also a conflict. Each conflict is recorded as page name,
        // item and language name, for example "IPrim 5 English".
        if (shellPair || twice || t.text.empty()) {
          static const char* const kNames[] = {"German", "English", "French"};
          conflicts_ << QStringLiteral("%1 %2 %3")
                            .arg(TextPageName(reg.page))
                            .arg(t.item)
                            .arg(QLatin1String(kNames[reg.language]));
          continue;
        }
        list.push_back(t);
      }
    }
    // Sorted so that builtIn can binary-search. The sort is stable, so items that compare equal
    // keep their insertion order.
    for (auto& lang : pages_)
      for (auto& p : lang)
        std::stable_sort(p.begin(), p.end(),
                         [](const TextItem& a, const TextItem& b) { return a.item < b.item; });
    dirty_ = false;
  }

  std::vector<Registration> pending_;
  std::array<std::array<std::vector<TextItem>, TextPageCount>, kLanguages> pages_;
  QStringList conflicts_;
  int lastId_ = 0;
  bool dirty_ = true;
};

// A function-local static, built on first use and shared by every registration and lookup.
TextIndex& textIndex() {
  static TextIndex index;
  return index;
}

// Blank in the sense of the lookup: nothing but characters of code 32 and below.
bool isBlank(const QString& s) {
  return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() <= 32; });
}

// Returns an empty string for a page out of range or an item the language does not have.
QString builtIn(int language, TTextIndex page, int item) {
  if (static_cast<unsigned>(page) >= TextPageCount) return {};
  const std::vector<TextItem>& list = textIndex().page(language, page);
  auto it = std::lower_bound(list.begin(), list.end(), item,
                             [](const TextItem& e, int i) { return e.item < i; });
  if (it == list.end() || it->item != item) return {};
  // The texts are constant data: the string refers to them without a copy.
  return QString::fromRawData(reinterpret_cast<const QChar*>(it->text.data()),
                              static_cast<qsizetype>(it->text.size()));
}

// Page names by page index. Empty entries have no name, so the language file reader maps no
// section to those pages.
constexpr std::array<const char*, TextPageCount> kPageNames = {
    "", "ITool", "IPage", "IDatei", "", "IHelp", "", "", "IOpt", "IPrint", "IQuit",
    "IAlg", "IPrim", "IPrimtup", "IPrfz", "IggT", "IProz", "IDez2Br", "IBr2Dez", "IBino",
    "IGlei4", "IDio", "IPyth", "", "ISysteme", "IBruch", "IComplex", "IBigInt", "IWinCalc",
    "IGeo", "IDrei", "IDrei1", "IDrei2", "IDrei3", "IBesGer", "IPoly1", "IPoly2", "IAbb",
    "IKreis", "ITang", "IKoSys", "IPlaton", "ITetra", "IHexa", "IOkta", "IDodeka", "IIkosa",
    "IKoerp", "IPrisma", "IZyl", "IPyra", "IKegel", "IKugel1", "IGetAB", "IGetABC",
    "IGetVGl", "IGerade", "IEbene", "IKugel2", "IX2d", "IXGer2d", "IXGerKr", "IXKreis",
    "IX3d", "IXGer3d", "IXGerEb", "IXEbene", "IXGerK", "IXEbKu", "IXKugel", "IAbstand",
    "IAbstPP", "IAbstPG", "IAbstPE", "IAbstGG", "IAbstGE", "IAbstEE", "IAbstGPS", "IAna",
    "IFolgen", "IPolDiv", "IPolFak", "IPolTrans", "IPolyggT", "IFPlot1", "IFPlot2",
    "IFPlot3", "ISchar", "IPolFkt", "IRatFkt", "IKudis", "IIter", "IReihen", "IInteg",
    "IPlot3d", "ISto", "IStat", "IRegr", "IVerhulst", "IKombi", "IBinVer", "IHypVer",
    "INormVer", "ILinAlg", "ILGS", "ILinOpt", "ILinKom", "ISProd", "IVProd", "ISpat",
    "IMatInv", "IMatMul", "IPseudo", "IMat", "ITabelle", "IRange", "IFenster", "IPopUp",
    "IFlipFlop", "IMeldung"};

}  // namespace

// A page or language out of range registers nothing.
TextPageRegistration::TextPageRegistration(TTextIndex page, TextLanguage language,
                                           std::span<const TextItem> items) {
  const int l = static_cast<int>(language);
  if (static_cast<unsigned>(page) < TextPageCount && l >= 0 && l < kLanguages)
    id_ = textIndex().add(page, l, items);
}

// Its texts disappear at the next lookup, because remove marks the index dirty.
TextPageRegistration::~TextPageRegistration() {
  if (id_ != 0) textIndex().remove(id_);
}

QStringList RegisteredTextConflicts() { return textIndex().conflicts(); }

// Counts the merged page, accepted registrations included.
int BuiltInTextCount(TextLanguage language, TTextIndex page) {
  const int l = static_cast<int>(language);
  if (static_cast<unsigned>(page) >= TextPageCount || l < 0 || l >= kLanguages) return 0;
  return static_cast<int>(textIndex().page(l, page).size());
}

QString BuiltInText(TextLanguage language, TTextIndex page, int item) {
  const int l = static_cast<int>(language);
  return l >= 0 && l < kLanguages ? builtIn(l, page, item) : QString();
}
QString GermanText(TTextIndex page, int item) { return builtIn(0, page, item); }
QString EnglishText(TTextIndex page, int item) { return builtIn(1, page, item); }
QString FrenchText(TTextIndex page, int item) { return builtIn(2, page, item); }

// A missing value or "xxx" gives the English text. A blank value is returned as it is; GetText
// then replaces it.
QString ExternalText(int slot, TTextIndex page, int item) {
  const QString* value = languageFileValue(slot, page, item);
  if (!value || *value == u"xxx") return EnglishText(page, item);
  return *value;
}

// Kind 1, and any value not listed, goes straight to English. Example: kind 3 with a file value of
// two blanks returns "  " from ExternalText, isBlank is true, and the English text is used.
QString GetText(TTextIndex page, int item) {
  const int kind = shellState().LanguageKind;
  QString text;
  switch (kind) {
    case 0: text = GermanText(page, item); break;
    case 2: text = FrenchText(page, item); break;
    case 3: case 4: case 5: case 6: text = ExternalText(kind, page, item); break;
    default: return EnglishText(page, item);
  }
  // The English fallback may itself be empty when English lacks the item.
  if (text == u"xxx" || isBlank(text)) return EnglishText(page, item);
  return text;
}

QString GetMessageText(int n) { return GetText(IMeldung, n); }

namespace {
// text + after normally, before + text from right to left.
QString decorated(TTextIndex page, int item, const char16_t* after, const char16_t* before) {
  const QString text = GetText(page, item);
  return shellState().RightToLeft ? QString::fromUtf16(before) + text : text + QString::fromUtf16(after);
}
}  // namespace

QString GetTextEq(TTextIndex page, int item) { return decorated(page, item, u" = ", u" = "); }
QString GetTextColon(TTextIndex page, int item) { return decorated(page, item, u": ", u" :"); }
QString GetTextBlank(TTextIndex page, int item) { return decorated(page, item, u" ", u" "); }
// The Line forms append their separator whatever the reading direction.
QString LineTextEq(TTextIndex page, int item) { return GetText(page, item) + QStringLiteral(" = "); }
QString LineTextColon(TTextIndex page, int item) { return GetText(page, item) + QStringLiteral(": "); }
QString GetTextSpaced(TTextIndex page, int item) { return u' ' + GetText(page, item) + u' '; }
QString GetTextSpaced2(TTextIndex page, int item) {
  return QStringLiteral("  ") + GetText(page, item) + QStringLiteral("  ");
}

// Matches the reason string against strerror's text for each listed code, then against the
// writer's own reason codes. Any other reason is returned unchanged.
QString SystemReasonText(const QString& reason) {
  static constexpr std::pair<int, int> kSystem[] = {{ENOSPC, 40}, {EDQUOT, 41}, {EACCES, 42}, {EROFS, 43},
                                                    {EISDIR, 44}, {ENOENT, 45}, {ENOTDIR, 46}, {EIO, 47},
                                                    {ENAMETOOLONG, 48}};
  for (const auto& [error, item] : kSystem) {
    // The writer reports strerror's text in the process's locale, so the
    // same call names the same reason.
    if (reason == QString::fromLocal8Bit(std::strerror(error))) return GetText(IDatei, item);
  }
  static constexpr std::pair<FileReason, int> kOwn[] = {
      {FileReason::NotRegularFile, 49}, {FileReason::Unreadable, 50},      {FileReason::TooLarge, 51},
      {FileReason::WouldBeTooLarge, 52}, {FileReason::TooManySections, 53}, {FileReason::NotText, 55}};
  for (const auto& [own, item] : kOwn)
    if (reason == FileReasonCode(own)) return GetText(IDatei, item);
  // Replaces %1 with the limit in whole megabytes, using integer division.
  if (reason == FileReasonCode(FileReason::TooLargeInOtherEncoding))
    return GetText(IDatei, 54).replace(QStringLiteral("%1"), QString::number(MaxConvertedIniFileSize / (1024 * 1024)));
  return reason;
}

// Without a reason the message is only the label and the file in native separators.
QString FileNotWrittenText(const QString& file, const QString& reason) {
  QString text = GetTextColon(IDatei, 22) + QDir::toNativeSeparators(file);
  if (!reason.isEmpty()) text += u'\n' + SystemReasonText(reason);
  return text;
}

QString FileNotReadText(const QString& file, const QString& reason) {
  QString text = GetTextColon(IDatei, 29) + QDir::toNativeSeparators(file);
  if (!reason.isEmpty()) text += u'\n' + SystemReasonText(reason);
  return text;
}

// Unlike the two functions above, the file path is appended as given, without native separators.
QString FileMessageText(int message, const QString& file) {
  return GetMessageText(message).trimmed() + QStringLiteral("\n") + file;
}

QString TextPageName(TTextIndex page) {
  if (static_cast<unsigned>(page) >= TextPageCount) return {};
  return QString::fromLatin1(kPageNames[page]);
}

// Example: a text 100 pixels wide with a 7-pixel macron gives 100/7 + 0.5 = 14.79, truncated to 14
// macrons. The text and the line are joined by CR LF.
QString UnderlineText(const TextMeasurer& font, const QString& text) {
  static constexpr char16_t kMacron = u'\u00AF';
  const int w1 = font.textWidth(std::u16string_view(&kMacron, 1));
  const int w2 = font.textWidth(std::u16string_view(
      reinterpret_cast<const char16_t*>(text.constData()), static_cast<std::size_t>(text.size())));
  // Rounded half up; a font without a visible macron gets no line at all.
  const int n = w1 > 0 ? static_cast<int>(std::trunc(double(w2) / w1 + 0.5)) : 0;
  return text + QStringLiteral("\r\n") + QString(n, QChar(kMacron));
}

// Splits the result at CR LF again, so the list gains the text and its line as separate entries.
void AppendHeading(QStringList& lines, const TextMeasurer& font, const QString& text) {
  lines += UnderlineText(font, text).split(QStringLiteral("\r\n"));
}

}  // namespace zw
