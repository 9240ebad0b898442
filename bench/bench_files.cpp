// Reading files at their size limits: a settings file of the largest size
// IniFile reads (MaxIniFileSize, 2 MB) and a CSV file of the largest size a
// grid takes (MaxCsvFileSize, 1 MB), each well under the 200 ms a window may
// be held. Each is also given as a ratio against reading the same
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
    zw::IniFile ini(path);
    benchmark::DoNotOptimize(ini.readString("topic1000", "key39"));
  });
}
BENCHMARK(BM_ReadSettingsAtLimit)->Unit(benchmark::kMillisecond)->Iterations(3);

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
  zw::bench::PrintRatios("Files at their limits: load time / `QFile::readAll` of the same bytes (CPU time)",
                         reporter.times,
                         {{"a settings file of 2 MB at the limit read by `IniFile`",
                           "BM_ReadSettingsAtLimit/iterations:3", "BM_ReadAllSettingsAtLimit/iterations:3", ""},
                          {"a CSV file of 1 MB at the limit (one row of 1,000 columns) loaded into a grid",
                           "BM_LoadCsvAtGridLimits/iterations:3", "BM_ReadAllCsvAtGridLimits/iterations:3", ""}},
                         reporter.repetitions);
  zw::bench::PrintFigures("Files at their limits (CPU time)", reporter.times,
                          {{"the 2 MB settings file read by `IniFile`", "BM_ReadSettingsAtLimit/iterations:3", "< 100 ms"},
                           {"the 1 MB CSV file loaded into a grid", "BM_LoadCsvAtGridLimits/iterations:3", "< 100 ms"}},
                          reporter.repetitions);
  return 0;
}
