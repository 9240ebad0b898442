// The built-in tables and the lookup rules over them.
#include "common/TextMeasurer.h"
#include "shell/State.h"
#include "shell/texts/LanguageFiles.h"
#include "shell/texts/TextTables.h"
#include "shell/texts/Texts.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <set>

using namespace zw;

namespace {

// The fixture resets the shell state and drops any loaded language files both before and after
// each test, so a LanguageKind, RightToLeft flag or language name set by one test cannot carry
// into the next.
class TextsTest : public ::testing::Test {
protected:
  void SetUp() override {
    resetShellState();
    clearLanguageFiles();
  }
  void TearDown() override {
    resetShellState();
    clearLanguageFiles();
  }
  // Sets the current LanguageKind and then looks the pair up through GetText, so the result shows
  // the fallback rules rather than one table; the tests below use kinds 0, 1 and 2 for German,
  // English and French.
  static QString inLanguage(int kind, TTextIndex page, int item) {
    shellState().LanguageKind = kind;
    return GetText(page, item);
  }
};

// Wraps a UTF-16 literal as a QString so expected texts with umlauts and accents compare character
// for character.
QString q(const char16_t* s) { return QString::fromUtf16(s); }

}  // namespace

// Walks the built-in rows once: the set catches a repeated (page, item) key, and comparing with
// the previous key checks that the rows ascend strictly, page first and then item.
TEST_F(TextsTest, RowsAreSortedUniqueAndHoldNoFallbackMarkers) {
  std::set<std::pair<int, int>> seen;
  // Starting at {-1, 0} lets any first row pass, including one with a negative item on page 0,
  // since the page is compared first.
  std::pair<int, int> last{-1, 0};
  for (const auto& r : texts_detail::builtInRows()) {
    const std::pair<int, int> key{r.page, r.item};
    EXPECT_TRUE(seen.insert(key).second) << "twice: " << r.page << " " << r.item;
    EXPECT_LT(last, key) << "out of order at " << r.page << " " << r.item;
    last = key;
    // Each of the three language columns is checked: no "xxx" placeholder and no text made only of
    // blanks, while an empty text is allowed and stands for a missing entry.
    for (std::u16string_view t : {r.de, r.en, r.fr}) {
      const QString s = QString::fromUtf16(t.data(), static_cast<qsizetype>(t.size()));
      EXPECT_NE(s, "xxx");
      EXPECT_TRUE(s.isEmpty() || !s.trimmed().isEmpty()) << r.page << " " << r.item;
    }
  }
}

// Text counts of the pages the shell owns completely.
TEST_F(TextsTest, ShellPagesHoldTheirFullCounts) {
  struct Count { TTextIndex page; int de, en, fr; };
  // The counts differ per language where a table lacks entries; for example, IDatei holds 40
  // German, 39 English and 38 French texts, and IVorlage, IHuge and page 4 hold none at all.
  const Count counts[] = {
      {ITool, 6, 6, 6},    {IPage, 6, 6, 6},     {IDatei, 40, 39, 38},  {IHelp, 6, 6, 6},
      {IOpt, 23, 23, 23},  {IPrint, 2, 2, 2},    {IQuit, 5, 5, 5},     {IAlg, 2, 2, 1},
      {IGeo, 1, 2, 2},     {IAna, 1, 1, 1},      {ISto, 1, 1, 1},      {ILinAlg, 1, 1, 1},
      {IMat, 9, 11, 11},   {ITabelle, 6, 6, 6},  {IRange, 52, 52, 52}, {IFenster, 5, 5, 5},
      {IPopUp, 8, 8, 8},   {IFlipFlop, 5, 5, 5}, {IMeldung, 63, 62, 63},
      {IVorlage, 0, 0, 0}, {IHuge, 0, 0, 0},     {TTextIndex(4), 0, 0, 0},
  };
  for (const Count& c : counts) {
    // The trace gives both the name and the number, because the pages without texts have an empty
    // TextPageName.
    SCOPED_TRACE(TextPageName(c.page).toStdString() + " " + std::to_string(int(c.page)));
    EXPECT_EQ(BuiltInTextCount(TextLanguage::German, c.page), c.de);
    EXPECT_EQ(BuiltInTextCount(TextLanguage::English, c.page), c.en);
    EXPECT_EQ(BuiltInTextCount(TextLanguage::French, c.page), c.fr);
  }
}

// Item 0 is the page title, and it must exist except on the five pages without texts and on the
// English message page, whose title is empty (message 0 below is "" in English).
TEST_F(TextsTest, EveryPageHasItsTitleInEveryLanguage) {
  for (int p = 0; p < TextPageCount; ++p) {
    const auto page = static_cast<TTextIndex>(p);
    const bool none = p == IVorlage || p == IHuge || p == 4 || p == 6 || p == 7;
    for (auto l : {TextLanguage::German, TextLanguage::English, TextLanguage::French}) {
      const bool lacks = none || (p == IMeldung && l == TextLanguage::English);
      EXPECT_EQ(BuiltInText(l, page, 0).isEmpty(), lacks) << p << " " << int(l);
    }
  }
}

// The three single-language getters read the tables directly, without any fallback, so each column
// is compared exactly as stored.
TEST_F(TextsTest, SampleTextsCharacterForCharacter) {
  struct Case { TTextIndex page; int item; const char16_t *de, *en, *fr; };
  const Case cases[] = {
      {IggT, 0, u"Größter gemeinsamer Teiler", u"G.C.F. and L.C.M.", u"PGCD et PPCM"},
      {IBr2Dez, 0, u"Brüche -> Dezimalzahlen", u"Fractions to Decimals", u"Fractions -> Nombres décimaux"},
      {IGetAB, 0, u"Gerade eingeben", u"Enter a line", u"Entrée d'une droite"},
      {IKoSys, 0, u"Koordinatensysteme", u"Coordinate Systems", u"Systèmes de coordonnées"},
      {ILinAlg, 0, u"&Lineare Algebra", u"&Linear Algebra", u"Algèbre &linéaire"},
      {IHelp, 0, u"Hilfe", u"&Help", u"A&ide"},
      {ITabelle, 1, u"von", u"from", u"de"},
      {ITabelle, 2, u"bis", u"to", u"à"},
      {IRange, 45, u"S/W", u"B/W", u"N && B"},
      {IRange, 50, u"Farbe auswählen für XXX", u"Select color for XXX", u"Sélectionnez la couleur pour XXX"},
      {IRange, -3, u"Erlaubt die Grafik mit der Maus zu strecken", u"Allows to zoom graphic by mouse drag",
       u"Permets de transformer les graphiques par le souris"},
      {IPrint, 1, u"Drucker einrichten", u"Printer setup", u"Installer l´imprimeur"},
      {IFlipFlop, 1, u"Beim Anklicken eines Feldes ändert es", u"Clicking a square changes its color",
       u"Cliquer sur un carré change sa couleur"},
      {IOpt, 22, u"Optionen erfolgreich gespeichert", u"Options successfully saved",
       u"Options enregistrées avec succês"},
      {IDatei, -20, u"Arbeitsblatt speichern", u"Saves actual work sheet", u"Savuer la calculation actuelle"},
      // The tables' own spelling stays; a language file may change it.
      {IHypVer, 0, u"Hypergeometrische Verteilung", u"Hyper geometric Distr.", u"Distr. hypergéométrique"},
      {ITabelle, 4, u"Neu", u"New", u"Nouv"},
      {IMeldung, 27, u"Ergebnisse", u"Results", u"Resultats"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.page)) + " " + std::to_string(c.item));
    EXPECT_EQ(GermanText(c.page, c.item), q(c.de));
    EXPECT_EQ(EnglishText(c.page, c.item), q(c.en));
    EXPECT_EQ(FrenchText(c.page, c.item), q(c.fr));
  }
}

// Messages 1 to 62 exist in all three tables, and items past the table or below it (63, -1, 100)
// give an empty string in every language, so no fallback invents a text there.
TEST_F(TextsTest, MessagesOneToSixtyTwoExistInEveryLanguage) {
  for (int n = 1; n <= 62; ++n) {
    EXPECT_FALSE(GermanText(IMeldung, n).isEmpty()) << n;
    EXPECT_FALSE(EnglishText(IMeldung, n).isEmpty()) << n;
    EXPECT_FALSE(FrenchText(IMeldung, n).isEmpty()) << n;
  }
  for (int kind : {0, 1, 2})
    for (int n : {63, -1, 100})
      EXPECT_EQ(inLanguage(kind, IMeldung, n), QString()) << kind << " " << n;
}

// GetMessageText follows LanguageKind; the kind is set again before each call because the next
// lookup depends on it.
TEST_F(TextsTest, MessagesInEachLanguage) {
  struct Case { int n; const char16_t *de, *en, *fr; };
  const Case cases[] = {
      {0, u"Meldungen", u"", u"Message"},
      {2, u"Fertig", u"Ready", u"Terminé"},
      {22, u"Unzulässige Eingabe", u"Improper input", u"Entrées irrecevables"},
      {28, u"Datei nicht gefunden", u"File not found", u"Fichier non trouvé"},
      {29, u"Datei bereits vorhanden", u"File does not exist", u"Fichier déjâ existant"},
      {47, u"Diese Funktion ist nur möglich, wenn ein Programmfenster geöffnet ist.",
       u"No program window is opened", u"Aucun window est ouvert"},
      {49, u"Für diese Funktion müssen Sie das Programm als Administrator starten.",
       u"For this feature, please run the program as administrator.",
       u"Pour cette fonction, s.v.p. lancézle logiciel comme administrateur."},
      {55, u"sqr(x) durch x^2 ersetzen", u"Replace sqr(x) with x^2", u"Remplacez sqr(x) par x^2"},
      {61, u"Außerhalb des Zahlenbereichs", u"Outside the range of numbers", u"Hors du domaine des nombres"},
  };
  for (const Case& c : cases) {
    shellState().LanguageKind = 0;
    EXPECT_EQ(GetMessageText(c.n), q(c.de)) << c.n;
    shellState().LanguageKind = 1;
    EXPECT_EQ(GetMessageText(c.n), q(c.en)) << c.n;
    shellState().LanguageKind = 2;
    EXPECT_EQ(GetMessageText(c.n), q(c.fr)) << c.n;
  }
}

// The pairs that not every language has, and what GetText shows for them.
TEST_F(TextsTest, PairsMissingInSomeLanguagesFallBackToEnglish) {
  // A nullptr column means that table lacks the pair; the single-language getters then give an
  // empty string.
  struct Case { TTextIndex page; int item; const char16_t *de, *en, *fr; };
  const Case cases[] = {
      {IDatei, -10, u"Vorhandenes Arbeitsblatt laden", u"Loads existing work sheet", nullptr},
      {IDatei, -1, u"Dateibefehle", nullptr, nullptr},
      {IAlg, -1, u"Probleme aus der Algebra", u"Problems of Algebra", nullptr},
      {IPrim, 8, u"zwischen a und b", nullptr, nullptr},
      {IPrfz, 4, u"vermutlich Primzahl", nullptr, nullptr},
      {ISysteme, -1, nullptr, u"Calculator", nullptr},
      {IBruch, -1, nullptr, u"Calculator", nullptr},
      {IComplex, -1, nullptr, u"Calculator", nullptr},
      {IBigInt, -1, nullptr, nullptr, u"Calculer avec de grands entiers"},
      {IGeo, -1, nullptr, u"Problems of Geometry", u"Des problèmes de la Géométrie"},
      {IDrei, 13, nullptr, u"Medians", u"Medianes"},
      {IDrei, 14, nullptr, u"Angle bisectors", u"Bissectrices"},
      {IDrei, 15, nullptr, u"Altitudes", u"Hauteurs"},
      {IDrei, 16, nullptr, u"Incircle", u"Cercle inscrit"},
      {IDrei, 17, nullptr, u"Circumcircle", u"Cercle circonscrit"},
      {IDrei2, -1, nullptr, u"Elements of Triangles given by three Elements", nullptr},
      {IBesGer, -1, nullptr, nullptr, u"Lignes droites spéciales dans un triangle"},
      {IAbb, -1, nullptr, u"Vertices of mapped Polygons", nullptr},
      {IPolyggT, -1, nullptr, nullptr, u"PGCD et PPCM de deux polynômes"},
      {IPolFkt, -1, nullptr, nullptr, u"Étude des fonctions polinomiales"},
      {IRatFkt, -1, nullptr, nullptr, u"Étude des fonctions rationelles"},
      {IRatFkt, 11, u"Funktion", nullptr, nullptr},
      {IKudis, -1, nullptr, nullptr, u"Étude des fonctions arbitraires"},
      {IVerhulst, 13, u"Messpunkte", nullptr, nullptr},
      {IVerhulst, 14, u"Logistische Funktion", nullptr, nullptr},
      {IMat, 9, nullptr, u"Copy Inverse Matrix", u"Copier l'inverse"},
      {IMat, 10, nullptr, u"Export Inverse Matrix", u"Exporter l'inverse"},
      {IMeldung, 0, u"Meldungen", nullptr, u"Message"},
  };
  auto text = [](const char16_t* s) { return s ? q(s) : QString(); };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.page)) + " " + std::to_string(c.item));
    EXPECT_EQ(GermanText(c.page, c.item), text(c.de));
    EXPECT_EQ(EnglishText(c.page, c.item), text(c.en));
    EXPECT_EQ(FrenchText(c.page, c.item), text(c.fr));
    // Through GetText, German and French fall back to English, while English has no further
    // fallback, so a pair missing in English shows empty for kind 1, for example IDatei -1.
    EXPECT_EQ(inLanguage(0, c.page, c.item), c.de ? text(c.de) : text(c.en));
    EXPECT_EQ(inLanguage(1, c.page, c.item), text(c.en));
    EXPECT_EQ(inLanguage(2, c.page, c.item), c.fr ? text(c.fr) : text(c.en));
  }
}

// Kinds outside 0..2, negative and 255 included, read the English table; since the English message
// title is empty, IMeldung 0 stays empty for them rather than borrowing the German "Meldungen".
TEST_F(TextsTest, UnknownLanguageKindAndEmptySlotsShowEnglish) {
  for (int kind : {3, 6, 7, 255, -1}) {
    EXPECT_EQ(inLanguage(kind, IMat, 1), "Cut Matrix") << kind;
    EXPECT_EQ(inLanguage(kind, IMeldung, 0), QString()) << kind;
  }
}

// Each decorated getter wraps ITool item 2, which is "Copy" in English. With RightToLeft set, the
// decoration moves to the other side and the colon stands before the word, so "Copy: " becomes "
// :Copy"; the two spaced variants are symmetric and look the same both ways.
TEST_F(TextsTest, DecoratedVariantsInBothDirections) {
  struct Case { QString (*fn)(TTextIndex, int); const char *ltr, *rtl; };
  const Case cases[] = {
      {GetTextEq, "Copy = ", " = Copy"},
      {GetTextColon, "Copy: ", " :Copy"},
      {GetTextBlank, "Copy ", " Copy"},
      {GetTextSpaced, " Copy ", " Copy "},
      {GetTextSpaced2, "  Copy  ", "  Copy  "},
  };
  shellState().LanguageKind = 1;
  for (const Case& c : cases) {
    shellState().RightToLeft = false;
    EXPECT_EQ(c.fn(ITool, 2), QString::fromLatin1(c.ltr));
    shellState().RightToLeft = true;
    EXPECT_EQ(c.fn(ITool, 2), QString::fromLatin1(c.rtl));
  }
}

// TextPageName gives the enumerator's name, with IFPLot2 and IFPLot3 named "IFPlot2" and
// "IFPlot3". The pages without texts and the out-of-range page 200 give an empty name.
TEST_F(TextsTest, PageNamesWithTheirExceptions) {
  struct Case { int page; const char* name; };
  const Case cases[] = {
      {IVorlage, ""},       {IHuge, ""},         {4, ""},           {6, ""},
      {7, ""},              {IFPLot2, "IFPlot2"}, {IFPLot3, "IFPlot3"}, {IFPlot1, "IFPlot1"},
      {ITool, "ITool"},     {IggT, "IggT"},      {IXGerKr, "IXGerKr"}, {IMeldung, "IMeldung"},
      {200, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TextPageName(static_cast<TTextIndex>(c.page)), QString::fromLatin1(c.name)) << c.page;
}

// LanguageFileName builds AppFolder plus the name up to its first colon plus ".txt", and writes
// the cut name back into LanguageNames; for example, "a:b:c" gives "/opt/zw/a.txt" and leaves "a",
// while ":UTF-8" leaves an empty name and the path "/opt/zw/.txt".
TEST_F(TextsTest, LanguageFileNameCutsTheColonSuffix) {
  struct Case { int slot; QString name, path, storedName; };
  const Case cases[] = {
      {5, "greek:UTF-8", "/opt/zw/greek.txt", "greek"},
      {3, "italiano", "/opt/zw/italiano.txt", "italiano"},
      {4, ":UTF-8", "/opt/zw/.txt", ""},
      {6, "a:b:c", "/opt/zw/a.txt", "a"},
  };
  for (const Case& c : cases) {
    // The state is reset for every case, so only the one slot under test holds a changed name.
    resetShellState();
    shellState().AppFolder = "/opt/zw/";
    shellState().LanguageNames[c.slot] = c.name;
    EXPECT_EQ(LanguageFileName(c.slot), c.path) << c.slot;
    EXPECT_EQ(shellState().LanguageNames[c.slot], c.storedName) << c.slot;
  }
  // Slots 0, 2, 7 and -1 give no file name, and slot 0 keeps the "Deutsch" that resetShellState
  // gave it.
  for (int slot : {0, 2, 7, -1}) EXPECT_EQ(LanguageFileName(slot), QString()) << slot;
  EXPECT_EQ(shellState().LanguageNames[0], "Deutsch");
}

// UnderlineText appends CR LF and a row of macrons (U+00AF) about as wide as the text: the text
// width divided by the macron width, rounded half up. With 10 per character, "abc" at macron width
// 4 is 30 / 4 = 7.5, so 8 macrons; a macron of width 0 gives an empty row.
TEST_F(TextsTest, UnderlineTextRoundsTheMacronCountHalfUp) {
  struct Case { QString text; int macronWidth; QString line; };
  const Case cases[] = {
      {"", 4, ""},
      {"ab", 4, QString(5, QChar(0xAF))},   // 20 / 4 = 5
      {"abc", 4, QString(8, QChar(0xAF))},  // 30 / 4 = 7.5 -> 8
      {"a", 4, QString(3, QChar(0xAF))},    // 10 / 4 = 2.5 -> 3
      {"a", 8, QString(1, QChar(0xAF))},    // 10 / 8 = 1.25 -> 1
      {"abc", 0, ""},                       // no visible macron: no line
  };
  for (const Case& c : cases) {
    // The measurer gives width 10 to every character except the macron, which gets the case's own
    // width.
    FixedWidthMeasurer m(10, {{u'\u00AF', c.macronWidth}});
    EXPECT_EQ(UnderlineText(m, c.text), c.text + "\r\n" + c.line) << c.text.toStdString();
  }
}

// Registrations are scoped objects that add their items to a topic page in one language while they
// live. Items that clash with the shell's own texts are not taken and are listed by
// RegisteredTextConflicts: the title 0, item 13 (German lacks it in the tables, so it shows
// English), and the second item 3 within one list. Shell pages such as IRange accept nothing.
TEST_F(TextsTest, TopicRegistrationAddsTextsAndKeepsTheShellsOwn) {
  static constexpr TextItem kGerman[] = {
      {1, u"Beschreibung"}, {3, u"von"}, {0, u"Anderer Titel"}, {13, u"Seitenhalbierende"}};
  static constexpr TextItem kEnglish[] = {{3, u"from"}, {3, u"again"}};
  static constexpr TextItem kShellPage[] = {{999, u"zu viel"}};
  {
    const TextPageRegistration de(IDrei, TextLanguage::German, kGerman);
    const TextPageRegistration en(IDrei, TextLanguage::English, kEnglish);
    const TextPageRegistration range(IRange, TextLanguage::German, kShellPage);
    EXPECT_EQ(inLanguage(0, IDrei, 1), "Beschreibung");
    EXPECT_EQ(inLanguage(0, IDrei, 3), "von");
    EXPECT_EQ(inLanguage(1, IDrei, 3), "from");
    EXPECT_EQ(inLanguage(0, IDrei, 0), "Dreieck");     // the title stays the shell's
    EXPECT_EQ(inLanguage(0, IDrei, 13), "Medians");    // German lacks it on purpose
    EXPECT_EQ(inLanguage(0, IRange, 999), QString());  // shell pages are complete
    // French has no registration, and the English one has no item 1, so French finds nothing here
    // and shows an empty string.
    EXPECT_EQ(inLanguage(2, IDrei, 1), QString());
    EXPECT_EQ(BuiltInTextCount(TextLanguage::German, IDrei), 3);  // title, 1, 3
    const QStringList conflicts = RegisteredTextConflicts();
    EXPECT_EQ(conflicts, QStringList({"IDrei 0 German", "IDrei 13 German", "IDrei 3 English",
                                      "IRange 999 German"}));
  }
  // Once the registrations go out of scope, their texts and their conflict list are gone.
  EXPECT_EQ(inLanguage(0, IDrei, 1), QString());
  EXPECT_TRUE(RegisteredTextConflicts().isEmpty());
}

// A failed save names the system's reason in the user's language; reasons the
// program has no text for stay as the system gave them.
TEST_F(TextsTest, SystemReasonsInEachLanguage) {
  // SystemReasonText turns the system's reason text into the current language. FileNotWrittenText
  // joins the colon-decorated text IDatei 22, the path, a newline and that reason; without a
  // reason, only the first two.
  struct Case { int error; const char16_t *de, *en, *fr; };
  const Case cases[] = {
      {ENOSPC, u"Auf dem Gerät ist kein Speicherplatz mehr frei", u"No space left on device",
       u"Plus d'espace disponible sur le périphérique"},
      {EACCES, u"Keine Berechtigung", u"Permission denied", u"Permission refusée"},
      {EROFS, u"Das Dateisystem kann nur gelesen werden", u"Read-only file system",
       u"Système de fichiers en lecture seule"},
      {EISDIR, u"Das ist ein Ordner", u"Is a directory", u"C'est un dossier"},
  };
  for (const Case& c : cases) {
    // The reason comes from strerror, decoded with fromLocal8Bit, so the lookup is keyed on the
    // system's own wording for each error number.
    const QString system = QString::fromLocal8Bit(std::strerror(c.error));
    const char16_t* expected[] = {c.de, c.en, c.fr};
    for (int kind = 0; kind < 3; ++kind) {
      shellState().LanguageKind = kind;
      EXPECT_EQ(SystemReasonText(system), q(expected[kind])) << c.error << " " << kind;
      EXPECT_EQ(FileNotWrittenText(QStringLiteral("/x/a.dat"), system),
                GetTextColon(IDatei, 22) + QStringLiteral("/x/a.dat\n") + q(expected[kind]));
    }
  }
  shellState().LanguageKind = 0;
  // A reason that has no entry comes back unchanged.
  EXPECT_EQ(SystemReasonText(QStringLiteral("Stale file handle")), QStringLiteral("Stale file handle"));
  EXPECT_EQ(FileNotWrittenText(QStringLiteral("/x/a.dat")), GetTextColon(IDatei, 22) + QStringLiteral("/x/a.dat"));
}
