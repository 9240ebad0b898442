/*
 * Routes desktop actions through one DesktopServices returned by desktop(): an installed instance
 * when one is set, otherwise a built-in SystemDesktopServices that calls Qt. ScopedDesktopServices
 * installs an instance for its own lifetime and restores the previous one, so scopes can nest.
 * RecordingDesktopServices logs each call with its arguments and returns a configured result
 * instead of acting.
 */
#include "platform/desktop/Desktop.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace zw {

namespace {
// Not owned: the installed object must outlive its installation.
DesktopServices* g_installed = nullptr;
}  // namespace

DesktopServices& desktop() {
  // A function-local static, constructed on the first call.
  static SystemDesktopServices system;
  return g_installed ? *g_installed : system;
}

void setDesktopServices(DesktopServices* services) { g_installed = services; }

// Saves the current pointer for the destructor to restore, so nested scopes must end in reverse
// order of creation.
ScopedDesktopServices::ScopedDesktopServices(DesktopServices& services) : previous_(g_installed) {
  g_installed = &services;
}

ScopedDesktopServices::~ScopedDesktopServices() { g_installed = previous_; }

QString mailLink(const QString& address, const QString& subject) {
  // Percent-encoded so that "?", "&" or blanks in either part cannot change
  // what the mail program receives.
  QString link = QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(address, "@+"));
  if (!subject.isEmpty()) link += QStringLiteral("?subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subject));
  return link;
}

QString webLink(const QString& hostOrAddress) {
  const QString text = hostOrAddress.trimmed();
  if (text.isEmpty() || text.contains(QLatin1String("://"))) return text;
  return QStringLiteral("https://") + text;
}

bool SystemDesktopServices::openUrl(const QString& url) {
  return QDesktopServices::openUrl(QUrl(url));
}

bool SystemDesktopServices::openMail(const QString& address, const QString& subject) {
  // StrictMode parses the already-encoded link without tolerant corrections.
  return QDesktopServices::openUrl(QUrl(mailLink(address, subject), QUrl::StrictMode));
}

bool SystemDesktopServices::openFolder(const QString& folder) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

bool SystemDesktopServices::startDetached(const QString& program, const QStringList& args) {
  return QProcess::startDetached(program, args);
}

int SystemDesktopServices::runAndWait(const QString& program, const QStringList& args) {
  QProcess p;
  // The child's output goes to this process's own output channels.
  p.setProcessChannelMode(QProcess::ForwardedChannels);
  p.start(program, args);
  // Waits without a timeout. The result is -1 when the program cannot start, does not finish or
  // crashes; otherwise it is the exit code.
  if (!p.waitForStarted(-1)) return -1;
  if (!p.waitForFinished(-1)) return -1;
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

bool RecordingDesktopServices::openUrl(const QString& url) {
  calls.push_back({DesktopCall::OpenUrl, url, {}});
  return result;
}

bool RecordingDesktopServices::openMail(const QString& address, const QString& subject) {
  // Records the built mailto link, so the encoding can be checked.
  calls.push_back({DesktopCall::OpenMail, mailLink(address, subject), {}});
  return result;
}

bool RecordingDesktopServices::openFolder(const QString& folder) {
  calls.push_back({DesktopCall::OpenFolder, folder, {}});
  return result;
}

bool RecordingDesktopServices::startDetached(const QString& program, const QStringList& args) {
  calls.push_back({DesktopCall::StartDetached, program, args});
  return result;
}

int RecordingDesktopServices::runAndWait(const QString& program, const QStringList& args) {
  calls.push_back({DesktopCall::RunAndWait, program, args});
  // A false result reports -1, the same as a failed start; otherwise the configured exitCode is
  // returned.
  return result ? exitCode : -1;
}

}  // namespace zw
