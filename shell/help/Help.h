#pragma once
// Help contexts of the text pages, the web help pages and the compiled-help
// stand-in. Both kinds of help are addressed by the same context numbers
// (1000 = the overview).
#include <QString>

#include "shell/texts/Texts.h"

namespace zw {

// The help context of a text page; 1000 for pages without one of their own.
int HelpContextOf(TTextIndex page);

// The language letter of the help (d, e, f, i, s) for a language kind and
// the name of the language slot in use: kinds 0..2 are German, English and
// French; the external kinds get the Italian or Spanish help when the name,
// in lower case, is "italiano" or "espaniol", else the English help.
char helpLanguageLetter(int languageKind, const QString& languageName);
// The same for the running program (LanguageKind, LanguageNames[LanguageNumber]).
char currentHelpLanguageLetter();

// "Zw100d.chm" ... for a language letter, and the compiled help file of the
// current language in AppFolder (what the settings and the language switch set
// as the program's help file).
QString helpFileNameFor(char languageLetter);
QString CurrentHelpFile();

// host + "/help" + language path + page name of the context, the host being
// the setting helphost ("https://" in front when it names no scheme). A context
// without a page gives the address ending with the language path. Empty when
// no host is set: the help pages are not part of the program.
QString webHelpAddress(int context, char languageLetter);

// The topic-help command: the web help page of the context in the current
// language; the local page (AppFolder/help/<language>/<page>) when no web
// help host is set. With neither, nothing opens and nothing is said.
void ShowWebHelp(int context);
// F1, the help buttons and Help > Contents: the local page of the program's
// help file's language at the context; the web page when there is no local
// page. With neither, nothing opens and nothing is said.
void ShowCompiledHelp(int context);

}  // namespace zw
