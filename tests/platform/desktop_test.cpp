/*
 * Tests the desktop helpers. It covers building mailto and web links, and routing zw::desktop() to
 * recording services through nested ScopedDesktopServices guards that restore the previous
 * services on exit. It also checks how the system implementation starts programs and reports their
 * exit codes.
 */
#include "platform/desktop/Desktop.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(Desktop, MailLinkEncodesAddressAndSubject) {
  EXPECT_EQ(zw::mailLink("info@school.org", "Zahlwerk"), "mailto:info@school.org?subject=Zahlwerk");
  // An empty subject leaves out the query part.
  EXPECT_EQ(zw::mailLink("a@b.c", ""), "mailto:a@b.c");
  // Characters that would end or extend the link are encoded.
  EXPECT_EQ(zw::mailLink("x@y.z?cc=evil", "A & B"), "mailto:x@y.z%3Fcc%3Devil?subject=A%20%26%20B");
}

TEST(Desktop, WebLinkAddsHttpsToAHost) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""}, {"  ", ""}, {"www.school.org", "https://www.school.org"}, {" school.org/maths ", "https://school.org/maths"},
      {"http://intranet/help", "http://intranet/help"}, {"file:///srv/help", "file:///srv/help"}};
  for (const auto& [text, link] : cases) EXPECT_EQ(zw::webLink(QString::fromLatin1(text)), QString::fromLatin1(link)) << text;
}

TEST(Desktop, InstalledServicesReceiveTheCallsAndAreRestored) {
  zw::DesktopServices* system = &zw::desktop();
  zw::RecordingDesktopServices outer;
  {
    // The guards nest. The inner one takes over until its scope ends, then desktop() returns to
    // outer, and after both scopes it returns to the system services.
    zw::ScopedDesktopServices useOuter(outer);
    zw::RecordingDesktopServices inner;
    inner.exitCode = 7;
    {
      zw::ScopedDesktopServices useInner(inner);
      // The recording services return the preset exitCode and log each call with its kind,
      // arguments and target.
      EXPECT_EQ(zw::desktop().runAndWait("/opt/zw/SaveOptions", {"a b", "c"}), 7);
      EXPECT_TRUE(zw::desktop().openMail("a@b.c", "Zahlwerk"));
    }
    ASSERT_EQ(inner.calls.size(), 2u);
    EXPECT_EQ(inner.calls[0].kind, zw::DesktopCall::RunAndWait);
    EXPECT_EQ(inner.calls[0].args, (QStringList{"a b", "c"}));
    // openMail reaches the services as a finished link, built the same way as mailLink builds it.
    EXPECT_EQ(inner.calls[1].target, "mailto:a@b.c?subject=Zahlwerk");
    EXPECT_EQ(&zw::desktop(), &outer);
  }
  EXPECT_EQ(&zw::desktop(), system);
  // outer got no calls, since every call went to inner while its guard was active.
  EXPECT_TRUE(outer.calls.empty());
}

TEST(Desktop, RunAndWaitPassesArgumentsUntouchedAndReportsTheExitCode) {
  QTemporaryDir dir;
  const QString out = dir.filePath("args.txt");
  zw::SystemDesktopServices sys;
  // Each argument arrives as one, blanks and quotes included; no shell runs.
  const int code = sys.runAndWait("/bin/sh", {"-c", "printf '%s|' \"$@\" > \"$0\"; exit 3", out,
                                              "two words", "\"quoted\"", "$HOME;rm"});
  EXPECT_EQ(code, 3);
  QFile f(out);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("two words|\"quoted\"|$HOME;rm|"));
  // A missing program makes runAndWait return -1 and startDetached return false.
  EXPECT_EQ(sys.runAndWait(dir.filePath("no-such-program"), {}), -1);
  EXPECT_FALSE(sys.startDetached(dir.filePath("no-such-program"), {}));
}

}  // namespace
