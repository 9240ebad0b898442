#include "shell/Startup.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <cerrno>
#include <csignal>
#include <iterator>
#include <sys/socket.h>
#include <unistd.h>

#include "common/AtomicFile.h"
#include "kernel/KernelState.h"
#include "platform/ini/IniFile.h"
#include "platform/folders/Folders.h"
#include "shell/KernelMessages.h"
#include "shell/Settings.h"
#include "shell/State.h"
#include "shell/ZoomStyle.h"
#include "shell/kit/TypedAtOnce.h"
#include "shell/texts/LanguageFiles.h"
#include "shell/texts/Texts.h"

namespace zw {

void StartUp(const QString& executableFolder) {
  // First: every box, those about the settings and language files included,
  // carries the program's title.
  QCoreApplication::setApplicationName(ProgramTitle);
  // The shared fonts are created by their module on first use, once the
  // settings (zoom) are known; the main window applies them.
  KernelState& k = kernelState();
  ShellState& s = shellState();
  k.AngleMode = 1;
  s.ChartLogX = s.ChartLogY = false;
  s.ChartResolution = 1;
  // Number texts use the system's decimal separator; read it once here.
  const QString point = QLocale::system().decimalPoint();
  k.RegionalDecimalSeparator = point.isEmpty() ? u'.' : point.front().unicode();

  const ProgramFolders folders = programFolders(executableFolder);
  s.AppFolder = folders.files;
  s.ToolFolder = folders.tools;
  // On Linux the install folder of a non-portable installation is the
  // program's own files folder; the data go to the user's XDG data folder.
  s.LocalInstallFolder = s.AppFolder;
  s.LocalDataFolder = withSeparator(joinPath(SpecialFolder(kLocalAppDataFolderId), DataFolderName));
  s.ProgramSettingsPath = locateFile(s.AppFolder, SettingsFileName);
  s.SettingsPath = userSettingsPath(folders);

  ReadSettings(false);
  InstallKernelMessageSinks();
  // A write ended by a kill leaves its temporary file beside its target;
  // those of runs that have ended go (the folder holds the memory file and
  // the sample worksheet, the settings theirs).
  const QString settingsFolder = s.SettingsPath.isEmpty() ? QString() : QFileInfo(s.SettingsPath).absolutePath();
  for (const QString& folder : {s.DataFolder, settingsFolder})
    if (!folder.isEmpty()) RemoveStaleTemporaryFiles(QFile::encodeName(folder).toStdString());
}

void WaitForFileWrites() {
  if (!IniWritesPending()) return;
  // Said while it lasts: a large memory file takes a moment to reach the disk.
  QLabel note(GetText(IDatei, 34));
  note.setWindowTitle(ProgramTitle);
  note.setMargin(24);
  note.show();
  while (!WaitForIniWrites(50)) QCoreApplication::processEvents();
  // What the writes told (a failure) is said before the program ends.
  QCoreApplication::processEvents();
}

void StartUp() { StartUp(appFolderPath()); }

void ShutDown() { clearLanguageFiles(); }

namespace {

constexpr int kTerminationSignals[] = {SIGTERM, SIGINT, SIGHUP};
int g_signalWrite = -1;  // the pipe's writing end while TerminationSignals lives

void onTerminationSignal(int) {
  // Only what a signal handler may do: one write, errno kept.
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(g_signalWrite, &byte, 1);
  errno = saved;
}

}  // namespace

struct TerminationSignals::Pipe {
  int fds[2] = {-1, -1};
  std::unique_ptr<QSocketNotifier> notifier;
  struct sigaction before[std::size(kTerminationSignals)] = {};
};

TerminationSignals::TerminationSignals() : pipe_(std::make_unique<Pipe>()) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pipe_->fds) != 0) return;
  g_signalWrite = pipe_->fds[0];
  pipe_->notifier = std::make_unique<QSocketNotifier>(pipe_->fds[1], QSocketNotifier::Read);
  QObject::connect(pipe_->notifier.get(), &QSocketNotifier::activated, [fd = pipe_->fds[1]] {
    char bytes[16];
    while (::read(fd, bytes, sizeof bytes) > 0) {
    }
    QCoreApplication::exit(0);
  });
  struct sigaction action = {};
  action.sa_handler = onTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < std::size(kTerminationSignals); ++i)
    sigaction(kTerminationSignals[i], &action, &pipe_->before[i]);
}

TerminationSignals::~TerminationSignals() {
  if (pipe_->fds[0] < 0) return;
  for (std::size_t i = 0; i < std::size(kTerminationSignals); ++i)
    sigaction(kTerminationSignals[i], &pipe_->before[i], nullptr);
  pipe_->notifier.reset();
  g_signalWrite = -1;
  ::close(pipe_->fds[0]);
  ::close(pipe_->fds[1]);
}

int RunProgram(QApplication& app, const std::function<std::unique_ptr<QWidget>()>& createMainWindow) {
  StartUp();
  InstallZoomStyle();
  CutTypedTextToRoomInEveryLineEdit(app);
  int rc = 0;
  {
    const TerminationSignals termination;
    std::unique_ptr<QWidget> window = createMainWindow();
    window->show();
    // A run nobody closes (the install check starts the installed program
    // offscreen) ends by itself after ZW_QUIT_AFTER_MS milliseconds, without
    // the closing question nobody would answer.
    bool timed = false;
    const int quitAfter = qEnvironmentVariableIntValue("ZW_QUIT_AFTER_MS", &timed);
    if (timed && quitAfter > 0) QTimer::singleShot(quitAfter, &app, [] { QCoreApplication::exit(0); });
    rc = app.exec();
  }
  WaitForFileWrites();
  ShutDown();
  return rc;
}

}  // namespace zw
