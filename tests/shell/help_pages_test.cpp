// Help contexts, web help addresses and the compiled-help stand-in.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <set>

#include "platform/desktop/Desktop.h"
#include "platform/help/CompiledHelp.h"
#include "platform/help/WebHelpPages.h"
#include "shell/State.h"
#include "shell/help/Help.h"

namespace zw {
namespace {

// Each text page maps to one help context; several pages, including the raw indices 4 and 6 cast
// to TTextIndex, fall to the general context 1000.
TEST(HelpContexts, ContextOfPage) {
  struct Case { int page; int context; };
  const Case cases[] = {
      {IAbstPG, 1390}, {IAbstEE, 1390}, {IAbstGPS, 1395}, {IMeldung, 1000}, {IVorlage, 1000},
      {IggT, 1215},    {IRange, 1180},  {IOpt, 1175},     {IHuge, 1250},    {IPseudo, 1680},
      {IFlipFlop, 1000}, {4, 1000},     {6, 1000},        {IAna, 1400},     {IFPLot3, 1420},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HelpContextOf(static_cast<TTextIndex>(c.page)), c.context) << "page " << c.page;
}

// A context maps to a web page file name, or to an empty name when no page exists: the group
// contexts, 999 just below 1000, 1681 just above 1680, and -1 all give an empty string.
TEST(HelpContexts, PageNames) {
  struct Case { int context; const char* page; };
  const Case cases[] = {
      {1000, "000-Content.html"},
      {1215, "104-GCF_and_LCM.html"},
      {1329, "213-Tangent_lines_to_circles_-_Construction.html"},
      {1537, "522-Logistic_Regression_-_Method.html"},
      {1650, "615-Triple_Product.html"},
      {1250, ""}, {1310, ""}, {1340, ""}, {999, ""}, {1681, ""}, {-1, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(WebHelpPageName(c.context), QString::fromLatin1(c.page)) << c.context;
}

// Walks every page index from 0 to TextPageCount - 1, so a page added without a web page fails
// here unless its context joins these nine.
TEST(HelpContexts, EveryPageContextHasAWebPageExceptTheGroupPages) {
  const std::set<int> withoutPage{1250, 1310, 1340, 1350, 1356, 1357, 1358, 1370, 1380};
  for (int p = 0; p < TextPageCount; ++p) {
    const int context = HelpContextOf(static_cast<TTextIndex>(p));
    EXPECT_EQ(WebHelpPageName(context).isEmpty(), withoutPage.count(context) == 1) << "page " << p;
  }
}

// desk is declared before use, so it is built first and the scoped installer never holds a desk
// that does not yet exist; shell state is reset on both sides so language and host settings cannot
// leak between tests.
class HelpAddress : public ::testing::Test {
protected:
  void SetUp() override { resetShellState(); }
  void TearDown() override { resetShellState(); }
  RecordingDesktopServices desk;
  ScopedDesktopServices use{desk};
};

// Kinds 0 to 2 pick German, English and French directly; higher kinds go by the name in the
// language slot: "Italiano" gives it/I, "espaniol" es/S, and an unknown name such as "greek" falls
// back to en/E.
TEST_F(HelpAddress, WebHelpFollowsTheLanguage) {
  struct Case { int kind; int number; const char* name; int context; const char* tail; };
  const Case cases[] = {
      {2, 2, "", 1215, "/help/fr/F104-GCF_and_LCM.html"},
      {0, 0, "", 1000, "/help/de/D000-Content.html"},
      {1, 1, "", 1390, "/help/en/E340-Distances.html"},
      {3, 3, "Italiano", 1205, "/help/it/I101-Prime_Numbers.html"},
      {4, 4, "espaniol", 1205, "/help/es/S101-Prime_Numbers.html"},
      {5, 5, "greek", 1205, "/help/en/E101-Prime_Numbers.html"},
      {1, 1, "", 1250, "/help/en/E"},  // no page: the address ends with the language path
  };
  for (const Case& c : cases) {
    ShellState& s = shellState();
    s.WebHelpHost = QStringLiteral("helphost");
    s.LanguageKind = c.kind;
    s.LanguageNumber = c.number;
    // The name is written into the slot that LanguageNumber points at, the one the address is
    // chosen by.
    s.LanguageNames[c.number] = QString::fromLatin1(c.name);
    desk.calls.clear();
    ShowWebHelp(c.context);
    ASSERT_EQ(desk.calls.size(), 1u);
    EXPECT_EQ(desk.calls[0].kind, DesktopCall::OpenUrl);
    EXPECT_EQ(desk.calls[0].target, QStringLiteral("https://helphost") + QLatin1String(c.tail)) << c.tail;
  }
}

// The host is a setting: written without a scheme it is reached over https,
// with one it is taken as it is; trailing slashes do not double.
TEST_F(HelpAddress, TheHostComesFromTheSettings) {
  // A blank host gives an empty address; surrounding spaces are trimmed, and a given scheme keeps
  // its port and path.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"   ", ""},
      {"hilfe.schule", "https://hilfe.schule/help/de/D104-GCF_and_LCM.html"},
      {" http://server:8080/mathe/ ", "http://server:8080/mathe/help/de/D104-GCF_and_LCM.html"},
  };
  for (const auto& [host, address] : cases) {
    shellState().WebHelpHost = QString::fromLatin1(host);
    // With 'd' and context 1215 the tail is /help/de/D104-GCF_and_LCM.html, appended after the
    // host.
    EXPECT_EQ(webHelpAddress(1215, 'd'), QString::fromLatin1(address)) << host;
  }
}

// The file is AppFolder + "Zw100" + a language letter + ".chm"; names are matched without regard
// to case, so "ITALIANO" gives i and "Espaniol" gives s.
TEST_F(HelpAddress, HelpFileOfTheLanguage) {
  struct Case { int kind; int number; const char* name; const char* file; };
  const Case cases[] = {
      {0, 0, "", "Zw100d.chm"},      {1, 1, "", "Zw100e.chm"},       {2, 2, "", "Zw100f.chm"},
      {3, 3, "ITALIANO", "Zw100i.chm"}, {6, 6, "Espaniol", "Zw100s.chm"}, {5, 5, "greek", "Zw100e.chm"},
      {1, 7, "", "Zw100e.chm"},      // a language number outside the slots
  };
  for (const Case& c : cases) {
    ShellState& s = shellState();
    s.AppFolder = QStringLiteral("/nowhere/");
    s.LanguageKind = c.kind;
    s.LanguageNumber = c.number;
    // Number 7 has no slot, so nothing is written and the English file is expected.
    if (c.number < 7) s.LanguageNames[c.number] = QString::fromLatin1(c.name);
    EXPECT_EQ(CurrentHelpFile(), QStringLiteral("/nowhere/") + QLatin1String(c.file)) << c.file;
    // The sixth character of the expected name, index 5 of "Zw100d.chm", is the letter
    // helpFileLanguageLetter must read back from the full path.
    EXPECT_EQ(helpFileLanguageLetter(CurrentHelpFile()), QLatin1String(c.file).at(5).toLatin1());
  }
}

// F1 and the help buttons take the local page first, the toolbar's help the
// web page; each falls back to the other; with neither nothing opens.
TEST_F(HelpAddress, LocalPageAndWebPageInTurn) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ShellState& s = shellState();
  s.AppFolder = dir.path() + QLatin1Char('/');
  s.HelpFile = s.AppFolder + QStringLiteral("Zw100f.chm");
  s.LanguageKind = s.LanguageNumber = 2;
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Help/FR")));  // names ignore case
  QFile page(dir.path() + QStringLiteral("/Help/FR/104-GCF_and_LCM.html"));
  ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  page.write("<html></html>");
  page.close();
  // The local page is expected as a file URL of the page written above.
  const QString local = QUrl::fromLocalFile(page.fileName()).toString();
  const QString web1215 = QStringLiteral("https://helphost/help/fr/F104-GCF_and_LCM.html");
  const QString web1000 = QStringLiteral("https://helphost/help/fr/F000-Content.html");

  struct Case {
    const char* host;
    void (*show)(int);
    int context;
    QString opened;  // empty: nothing
  };
  // Only context 1215 has a local page: with no host both functions open it for 1215 and nothing
  // for 1000; with a host, compiled help falls back to the web for 1000, and web help takes the
  // web page for both.
  const Case cases[] = {
      {"", ShowCompiledHelp, 1215, local},       {"", ShowWebHelp, 1215, local},
      {"", ShowCompiledHelp, 1000, {}},          {"", ShowWebHelp, 1000, {}},
      {"helphost", ShowCompiledHelp, 1215, local}, {"helphost", ShowWebHelp, 1215, web1215},
      {"helphost", ShowCompiledHelp, 1000, web1000}, {"helphost", ShowWebHelp, 1000, web1000},
  };
  for (const Case& c : cases) {
    s.WebHelpHost = QString::fromLatin1(c.host);
    desk.calls.clear();
    c.show(c.context);
    // Names host, function and context in each failure message, since the cases share one loop.
    const std::string what = std::string(c.host) + (c.show == ShowWebHelp ? " web " : " compiled ") +
                             std::to_string(c.context);
    if (c.opened.isEmpty()) {
      EXPECT_TRUE(desk.calls.empty()) << what;
      continue;
    }
    ASSERT_EQ(desk.calls.size(), 1u) << what;
    EXPECT_EQ(desk.calls[0].kind, DesktopCall::OpenUrl) << what;
    EXPECT_EQ(desk.calls[0].target, c.opened) << what;
  }
}

}  // namespace
}  // namespace zw
