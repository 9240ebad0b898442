// Reading files at their size limits: a settings file of the largest size
// IniFile reads (MaxIniFileSize, 2 MB), a CSV file of the largest size a
// grid takes (MaxCsvFileSize, 1 MB), and a worksheet or "memory.dat" at the
// limits the windows' sections make (shell/WorksheetFiles.h: every window's
// section at its fullest), which a window reads its section from when it
// opens and writes it into when it closes; each well under the 200 ms a
// window may be held. Each is also given as a ratio against reading the same
// bytes with QFile::readAll, which carries over to other machines better than
// the absolute time, and with the peak memory of the process ("peak_MB").
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <sys/resource.h>

#include "bench/TimeReporter.h"

#include "platform/ini/IniFile.h"
#include "shell/WorksheetFiles.h"
#include "shell/gridexchange/GridExchange.h"
#include "shell/kit/Grids.h"

namespace {

QTemporaryDir& folder() {
  static QTemporaryDir dir;
  return dir;
}

// A settings file at the limit: sections of 40 keys like a large memory file.
QString settingsFile() {
  static const QString path = [] {
    const QString p = folder().filePath("big.ini");
    QByteArray text;
    text.reserve(zw::MaxIniFileSize);
    for (int s = 0; text.size() < zw::MaxIniFileSize - 4096; ++s) {
      text += "[topic" + QByteArray::number(s) + "]\r\n";
      for (int k = 0; k < 40; ++k)
        text += "key" + QByteArray::number(k) + "=" + QByteArray::number(s * 7919 + k) + ",5\r\n";
    }
    QFile f(p);
    if (f.open(QIODevice::WriteOnly)) f.write(text);
    return p;
  }();
  return path;
}

// A CSV file at the limit: one row of the most columns, then rows of four
// numbers up to the largest size.
QString csvFile() {
  static const QString path = [] {
    const QString p = folder().filePath("big.csv");
    QByteArray text;
    text.reserve(zw::MaxCsvFileSize);
    for (int c = 0; c < zw::MaxCsvColumns; ++c) text += (c ? ";" : "") + QByteArray::number(c);
    text += "\r\n";
    for (int r = 1; r < zw::MaxCsvRows; ++r) {
      QByteArray row;
      for (int c = 0; c < 4; ++c) row += (c ? ";" : "") + QByteArray::number(r * 31 + c) + ",25";
      if (text.size() + row.size() + 2 > zw::MaxCsvFileSize) break;
      text += row + "\r\n";
    }
    QFile f(p);
    if (f.open(QIODevice::WriteOnly)) f.write(text);
    return p;
  }();
  return path;
}

// A worksheet at its byte limit as the program writes one: sections of
// twelve fields of 32,767 characters (as full as the windows' fullest
// sections) up to the limit, the characters taking three bytes each in
// UTF-8 (`unit` €) or one (`unit` x).
QString worksheetAtByteLimit(const QString& name, QChar unit) {
  const QString p = folder().filePath(name);
  if (QFile::exists(p)) return p;
  const qint64 limit = zw::WorksheetLimits().bytes;
  const QByteArray value = QString(32767, unit).toUtf8();
  QFile f(p);
  if (!f.open(QIODevice::WriteOnly)) return p;
  qint64 size = 0;
  for (int s = 0;; ++s) {
    QByteArray section = "[s" + QByteArray::number(s) + "]\r\n";
    for (int k = 0; k < 12; ++k) section += "k" + QByteArray::number(k) + "=" + value + "\r\n";
    if (size + section.size() > limit) break;
    size += f.write(section);
  }
  return p;
}
QString worksheetAtByteLimit() { return worksheetAtByteLimit(QStringLiteral("bytes.dat"), QChar(0x20AC)); }
QString worksheetAtByteLimit1() { return worksheetAtByteLimit(QStringLiteral("bytes1.dat"), u'x'); }

// A worksheet from elsewhere at the read limit, as an editor may leave one:
// a byte-order mark, line ends of both kinds in every section (so that a
// section written back takes the file's own), blanks and comments, the
// sections as full as the windows' may be.
QString foreignWorksheetAtLimit() {
  static const QString path = [] {
    const QString p = folder().filePath("foreign.dat");
    const zw::IniLimits limits = zw::WorksheetLimits();
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly)) return p;
    qint64 size = f.write("\xEF\xBB\xBF");
    const QByteArray value = QString(8000, QChar(0x00E4)).toUtf8();
    for (int s = 0;; ++s) {
      QByteArray section = "  [s" + QByteArray::number(s) + "]  \n; from elsewhere\r\n";
      for (int k = 0; section.size() + value.size() < limits.sectionBytes / 2; ++k)
        section += " k" + QByteArray::number(k) + " = " + value + (k % 2 ? "\n" : "\r\n");
      if (size + section.size() > limits.bytes) break;
      size += f.write(section);
    }
    return p;
  }();
  return path;
}

// A worksheet at its line limit: sections of MaxSectionLines short keys (a
// list of numbers), up to the limit.
QString worksheetAtLineLimit() {
  static const QString path = [] {
    const QString p = folder().filePath("lines.dat");
    const zw::IniLimits limits = zw::WorksheetLimits();
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly)) return p;
    qint64 lines = 0;
    for (int s = 0; lines + zw::MaxSectionLines <= limits.lines; ++s) {
      QByteArray section = "[s" + QByteArray::number(s) + "]\r\n";
      for (int k = 1; k < zw::MaxSectionLines; ++k) section += "z" + QByteArray::number(k) + "=" + QByteArray::number(k * 7919 % 100003) + ",25\r\n";
      f.write(section);
      lines += zw::MaxSectionLines;
    }
    return p;
  }();
  return path;
}

// A worksheet at its section limit: as many sections of one key as a file
// may hold (what costs a reading is its sections, not its bytes).
QString worksheetAtSectionLimit() {
  static const QString path = [] {
    const QString p = folder().filePath("sections.dat");
    QByteArray text;
    for (qint64 s = 0; s < zw::WorksheetLimits().sections; ++s) text += "[s" + QByteArray::number(s) + "]\r\nk11=1\r\n";
    QFile f(p);
    if (f.open(QIODevice::WriteOnly)) f.write(text);
    return p;
  }();
  return path;
}

// A worksheet in Windows-1252 as large as one in another encoding than
// UTF-8 may be, converted whole as it is read, at its costliest: sections of
// twelve keys whose bytes are all above 127 (each becomes two in UTF-8) and
// that pair up as UTF-8 would ("Ã¤" is the UTF-8 of "ä"), so that the scan
// of the large file learns only from the last byte that it is not UTF-8.
QString windows1252AtConvertedLimit() {
  static const QString path = [] {
    const QString p = folder().filePath("cp1252.dat");
    const QByteArray value = QByteArray("\xC3\xA4").repeated(15000);
    QByteArray text;
    for (int s = 0;; ++s) {
      QByteArray section = "[s" + QByteArray::number(s) + "]\r\n";
      for (int k = 0; k < 12; ++k) section += "k" + QByteArray::number(k) + "=" + value + "\r\n";
      if (text.size() + section.size() + 64 > zw::WorksheetLimits().convertedBytes) break;
      text += section;
    }
    text += "[last]\r\nk=\xE4\r\n";
    QFile f(p);
    if (f.open(QIODevice::WriteOnly)) f.write(text);
    return p;
  }();
  return path;
}

double peakMegabytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_maxrss) / 1024.0;
}

template <class Load>
void measure(benchmark::State& state, const QString& path, Load load) {
  for (auto _ : state) load();
  state.counters["peak_MB"] = peakMegabytes();
  state.SetBytesProcessed(state.iterations() * QFile(path).size());
}

// The reference: the same bytes read by QFile::readAll, which says more
// than the time alone on another or a busy machine.
void readAll(benchmark::State& state, const QString& path) {
  measure(state, path, [&] {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) state.SkipWithError("the file cannot be read");
    const QByteArray bytes = f.readAll();
    benchmark::DoNotOptimize(bytes.data());
  });
}
void BM_ReadAllSettingsAtLimit(benchmark::State& state) { readAll(state, settingsFile()); }
void BM_ReadAllCsvAtGridLimits(benchmark::State& state) { readAll(state, csvFile()); }
BENCHMARK(BM_ReadAllSettingsAtLimit)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadAllCsvAtGridLimits)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadSettingsAtLimit(benchmark::State& state) {
  const QString path = settingsFile();
  measure(state, path, [&] {
    zw::ForgetKeptIniFiles();  // read from the disk, as the first time
    zw::IniFile ini(path);
    benchmark::DoNotOptimize(ini.readString("topic1000", "key39"));
  });
}
BENCHMARK(BM_ReadSettingsAtLimit)->Unit(benchmark::kMillisecond)->Iterations(3);

// A window opening after a new start: the file is read from the disk.
void firstRead(benchmark::State& state, const QString& path) {
  measure(state, path, [&] {
    zw::ForgetKeptIniFiles();
    const zw::IniFile ini = zw::OpenWorksheet(path);
    if (ini.readProblem() != zw::IniFile::ReadProblem::None) state.SkipWithError("the file was refused");
    benchmark::DoNotOptimize(ini.readString("s3", "k11"));
  });
}
// A window opening after another: it reads its section of the kept text.
void sectionRead(benchmark::State& state, const QString& path) {
  (void)zw::OpenWorksheet(path);
  measure(state, path, [&] {
    const zw::IniFile ini = zw::OpenWorksheet(path);
    for (const auto& entry : ini.entries("s3")) benchmark::DoNotOptimize(entry.second.size());
  });
}
// A window closing: its section written into the file.
void sectionSave(benchmark::State& state, const QString& path) {
  const QString copy = path + ".save";
  QFile::remove(copy);
  QFile::copy(path, copy);
  (void)zw::OpenWorksheet(copy);
  int round = 0;
  measure(state, copy, [&] {
    zw::IniFile ini = zw::OpenWorksheet(copy);
    for (const auto& [key, value] : ini.entries("s3")) ini.writeString("s3", key, value.left(value.size() - 1) + QString::number(++round % 10));
    if (!ini.saveInBackground(nullptr, {})) state.SkipWithError("the file was not written");
  });
  zw::WaitForIniWrites(-1);
}
// A window closing: its section written into the file on the writer
// thread, and the time until it is on the disk (wall time; the interface
// thread goes on meanwhile).
void sectionWritten(benchmark::State& state, const QString& path) {
  const QString copy = path + ".written";
  QFile::remove(copy);
  QFile::copy(path, copy);
  (void)zw::OpenWorksheet(copy);
  int round = 0;
  for (auto _ : state) {
    zw::IniFile ini = zw::OpenWorksheet(copy);
    for (const auto& [key, value] : ini.entries("s3")) ini.writeString("s3", key, value.left(value.size() - 1) + QString::number(++round % 10));
    if (!ini.saveInBackground(nullptr, {})) state.SkipWithError("the file was not written");
    zw::WaitForIniWrites(-1);
  }
  // Items per second go by the wall time here (UseRealTime): main() takes
  // the time of one write from them.
  state.SetItemsProcessed(state.iterations());
  QFile::remove(copy);
}

void BM_ReadAllWorksheetAtByteLimit(benchmark::State& state) { readAll(state, worksheetAtByteLimit()); }
void BM_WorksheetAtByteLimitWritten(benchmark::State& state) { sectionWritten(state, worksheetAtByteLimit()); }
void BM_WorksheetAtByteLimit1FirstRead(benchmark::State& state) { firstRead(state, worksheetAtByteLimit1()); }
void BM_WorksheetAtByteLimit1SectionSave(benchmark::State& state) { sectionSave(state, worksheetAtByteLimit1()); }
void BM_ForeignWorksheetFirstRead(benchmark::State& state) { firstRead(state, foreignWorksheetAtLimit()); }
void BM_ForeignWorksheetSectionSave(benchmark::State& state) { sectionSave(state, foreignWorksheetAtLimit()); }
void BM_ForeignWorksheetWritten(benchmark::State& state) { sectionWritten(state, foreignWorksheetAtLimit()); }
void BM_WorksheetAtByteLimitFirstRead(benchmark::State& state) { firstRead(state, worksheetAtByteLimit()); }
void BM_WorksheetAtByteLimitSectionRead(benchmark::State& state) { sectionRead(state, worksheetAtByteLimit()); }
void BM_WorksheetAtByteLimitSectionSave(benchmark::State& state) { sectionSave(state, worksheetAtByteLimit()); }
void BM_ReadAllWorksheetAtLineLimit(benchmark::State& state) { readAll(state, worksheetAtLineLimit()); }
void BM_WorksheetAtLineLimitFirstRead(benchmark::State& state) { firstRead(state, worksheetAtLineLimit()); }
void BM_WorksheetAtLineLimitSectionRead(benchmark::State& state) { sectionRead(state, worksheetAtLineLimit()); }
void BM_WorksheetAtLineLimitSectionSave(benchmark::State& state) { sectionSave(state, worksheetAtLineLimit()); }
void BM_WorksheetAtSectionLimitFirstRead(benchmark::State& state) { firstRead(state, worksheetAtSectionLimit()); }
void BM_WorksheetAtSectionLimitSectionSave(benchmark::State& state) { sectionSave(state, worksheetAtSectionLimit()); }
void BM_Windows1252AtConvertedLimitFirstRead(benchmark::State& state) { firstRead(state, windows1252AtConvertedLimit()); }
void BM_Windows1252AtConvertedLimitSectionSave(benchmark::State& state) {
  sectionSave(state, windows1252AtConvertedLimit());
}
BENCHMARK(BM_ReadAllWorksheetAtByteLimit)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WorksheetAtSectionLimitFirstRead)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WorksheetAtSectionLimitSectionSave)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Windows1252AtConvertedLimitFirstRead)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Windows1252AtConvertedLimitSectionSave)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WorksheetAtByteLimitFirstRead)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WorksheetAtByteLimitSectionRead)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WorksheetAtByteLimitSectionSave)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadAllWorksheetAtLineLimit)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WorksheetAtLineLimitFirstRead)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WorksheetAtLineLimitSectionRead)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WorksheetAtLineLimitSectionSave)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WorksheetAtByteLimit1FirstRead)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WorksheetAtByteLimit1SectionSave)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ForeignWorksheetFirstRead)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ForeignWorksheetSectionSave)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WorksheetAtByteLimitWritten)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ForeignWorksheetWritten)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_LoadCsvAtGridLimits(benchmark::State& state) {
  const QString path = csvFile();
  measure(state, path, [&] {
    zw::StringGrid grid;
    int rows = 0, cols = 0;
    QString error;
    if (!zw::GridLoadCsv(&grid, rows, cols, path, &error)) state.SkipWithError("the file was refused");
    benchmark::DoNotOptimize(grid.Cells(cols, rows));
  });
}
BENCHMARK(BM_LoadCsvAtGridLimits)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  zw::bench::TimeReporter reporter(zw::bench::Clock::Cpu);
  zw::bench::RunAll(argc, argv, reporter);
  // The writes to the disk by their wall time (the reporter keeps CPU time).
  for (auto& [name, ns] : reporter.times)
    if (name.ends_with("/real_time") && reporter.itemsPerSecond.count(name)) ns = 1e9 / reporter.itemsPerSecond[name];
  zw::bench::PrintRatios("Files at their limits: load time / `QFile::readAll` of the same bytes (CPU time)",
                         reporter.times,
                         {{"a settings file of 2 MB at the limit read by `IniFile`",
                           "BM_ReadSettingsAtLimit/iterations:3", "BM_ReadAllSettingsAtLimit/iterations:3", ""},
                          {"a CSV file of 1 MB at the limit (one row of 1,000 columns) loaded into a grid",
                           "BM_LoadCsvAtGridLimits/iterations:3", "BM_ReadAllCsvAtGridLimits/iterations:3", ""},
                          {"a worksheet at its byte limit read after a new start",
                           "BM_WorksheetAtByteLimitFirstRead/iterations:3", "BM_ReadAllWorksheetAtByteLimit/iterations:3", ""},
                          {"a worksheet at its line limit read after a new start",
                           "BM_WorksheetAtLineLimitFirstRead/iterations:3", "BM_ReadAllWorksheetAtLineLimit/iterations:3", ""}},
                         reporter.repetitions);
  zw::bench::PrintFigures("Files at their limits (CPU time)", reporter.times,
                          {{"the 2 MB settings file read by `IniFile`", "BM_ReadSettingsAtLimit/iterations:3", "< 100 ms"},
                           {"the 1 MB CSV file loaded into a grid", "BM_LoadCsvAtGridLimits/iterations:3", "< 100 ms"},
                           {"a worksheet at its byte limit: the first window after a start opens it",
                            "BM_WorksheetAtByteLimitFirstRead/iterations:3", "< 200 ms"},
                           {"  a window reads its section of it", "BM_WorksheetAtByteLimitSectionRead/iterations:3", "< 20 ms"},
                           {"  a window writes its section into it", "BM_WorksheetAtByteLimitSectionSave/iterations:3", "< 200 ms"},
                           {"a worksheet at its line limit: the first window after a start opens it",
                            "BM_WorksheetAtLineLimitFirstRead/iterations:3", "< 200 ms"},
                           {"  a window reads its section of it", "BM_WorksheetAtLineLimitSectionRead/iterations:3", "< 20 ms"},
                           {"  a window writes its section into it", "BM_WorksheetAtLineLimitSectionSave/iterations:3", "< 200 ms"},
                           {"a worksheet at its byte limit in one-byte characters: the first window after a start opens it",
                            "BM_WorksheetAtByteLimit1FirstRead/iterations:3", "< 200 ms"},
                           {"  a window writes its section into it", "BM_WorksheetAtByteLimit1SectionSave/iterations:3", "< 200 ms"},
                           {"a worksheet from elsewhere at the read limit (mixed line ends): the first window opens it",
                            "BM_ForeignWorksheetFirstRead/iterations:3", "< 200 ms"},
                           {"  a window writes its section into it", "BM_ForeignWorksheetSectionSave/iterations:3", "< 200 ms"},
                           {"a worksheet at its section limit (4,096 sections of one key): the first window opens it",
                            "BM_WorksheetAtSectionLimitFirstRead/iterations:3", "< 50 ms"},
                           {"  a window writes its section into it", "BM_WorksheetAtSectionLimitSectionSave/iterations:3", "< 50 ms"},
                           {"a worksheet in Windows-1252 as large as one in another encoding may be (8 MB): the first window opens it",
                            "BM_Windows1252AtConvertedLimitFirstRead/iterations:3", "< 200 ms"},
                           {"  a window writes its section into it", "BM_Windows1252AtConvertedLimitSectionSave/iterations:3", "< 200 ms"}},
                          reporter.repetitions);
  zw::bench::PrintFigures("A section written into a file at its limit on the writer thread, until it is on the disk (wall time, the windows go on meanwhile)",
                          reporter.times,
                          {{"the worksheet at its byte limit (three-byte characters)", "BM_WorksheetAtByteLimitWritten/iterations:3/real_time", "reported"},
                           {"the worksheet from elsewhere at the read limit", "BM_ForeignWorksheetWritten/iterations:3/real_time", "reported"}},
                          reporter.repetitions);
  return 0;
}
