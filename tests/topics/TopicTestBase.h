#pragma once
// The common set-up of the topic-window tests: a fresh shell state at zoom
// 100 in German, a temporary data folder, and error boxes recorded instead
// of shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "kernel/KernelState.h"
#include "platform/folders/Folders.h"
#include "shell/Metrics.h"
#include "shell/State.h"
#include "shell/catalogue/TopicRegistry.h"
#include "shell/commands/Commands.h"
#include "tests/topics/PdfText.h"
#include "topics/frame/LongRun.h"
#include "topics/frame/TopicWindow.h"

namespace zw {

// Lets the window's run (a computation on a worker, a table being written,
// a drawing, a printout) go to its end, and a printout or snapshot waiting
// for its picture be made.
inline void FinishRun(TopicWindow& w) {
  while (w.longRun().running() || w.outputWaiting()) QApplication::processEvents();
}

class TopicTestBase : public ::testing::Test {
protected:
  void SetUp() override {
    resetShellState();
    applyZoom(100);
    kernelState().reset();
    shellState().DataFolder = withSeparator(dir_.path());
    // A web help host, so that the help of a window opens an address the
    // tests can compare (without one, and without local pages, help opens nothing).
    shellState().WebHelpHost = QStringLiteral("helphost");
    resetCommandUi();
    commandUi().error = [this](QWidget*, const QString& text) { errors_.push_back(text); };
    commandUi().information = [this](QWidget*, const QString& text) { infos_.push_back(text); };
  }
  void TearDown() override {
    resetCommandUi();
    resetShellState();
  }
  // A left-button drag from the middle of a widget (a chart), as a hand does
  // it: press, two moves, release.
  static void dragFromCentre(QWidget& widget, QPoint by) {
    const QPoint from = widget.rect().center(), to = from + by;
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
      QMouseEvent e(type, QPointF(at), widget.mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
      QApplication::sendEvent(&widget, &e);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, from + by / 2, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
  }
  // A topic window the test owns, shown offscreen.
  template <typename W>
  static std::unique_ptr<W> openTopic() {
    auto w = std::make_unique<W>();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    return w;
  }
  // The registered windows (of the area the test program registers) whose
  // input page scrolls sideways at the default size: when just opened, and
  // after the window was widened and given its default size back (a row
  // that follows the window's width must not widen the window).
  static QStringList windowsScrollingSideways() {
    QStringList found;
    for (const TopicClassInfo& c : topicClasses()) {
      if (!hasTopicFactory(c.className)) continue;
      std::unique_ptr<QWidget> w(createTopicWindow(c.className, nullptr));
      auto* scroll = w->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
      if (!scroll) continue;  // the calculators have no pages
      w->setAttribute(Qt::WA_DeleteOnClose, false);
      w->show();
      const QSize size = w->size();
      QApplication::processEvents();
      const bool atOpen = scroll->horizontalScrollBar()->maximum() > 0;
      w->resize(size + QSize(300, 100));
      QApplication::processEvents();
      w->resize(size);
      QApplication::processEvents();
      if (atOpen || scroll->horizontalScrollBar()->maximum() > 0)
        found << QString::fromUtf8(c.className.data(), qsizetype(c.className.size()));
    }
    return found;
  }
  // The edit of the field with `key`.
  static QLineEdit* edit(TopicWindow& w, const char* key) {
    return w.fields().fields()[std::size_t(w.fields().indexOf(QString::fromLatin1(key)))].edit;
  }
  // Empties every field, then types the given values.
  static void fill(TopicWindow& w, std::initializer_list<std::pair<const char*, const char*>> values) {
    for (const InputField& f : w.fields().fields())
      if (f.edit) f.edit->clear();
    for (auto [k, v] : values) edit(w, k)->setText(QString::fromUtf8(v));
  }
  static void finishRun(TopicWindow& w) { FinishRun(w); }
  // A printout long enough for the stepper, to a PDF named `name`: the first
  // one is stopped by ESC and leaves no file, the second runs to its end.
  // Returns the lines of `lines` the PDF shows, in the order drawn (blanks
  // simplified).
  QStringList printStoppedThenWhole(TopicWindow& w, const QString& name, const QStringList& lines) {
    const QString pdf = printToPdf(name);
    deliverCommand(&w, WM_PRINTWORKSHEET);
    EXPECT_TRUE(w.longRun().running());
    w.escButton(w.currentPage())->click();
    EXPECT_FALSE(w.longRun().running());
    EXPECT_FALSE(QFile::exists(pdf));
    deliverCommand(&w, WM_PRINTWORKSHEET);
    finishRun(w);
    QSet<QString> wanted;
    for (const QString& line : lines) wanted.insert(line.simplified());
    QStringList printed;
    for (const QString& line : PdfText(pdf).split(u'\n'))
      if (wanted.contains(line.simplified())) printed << line.simplified();
    return printed;
  }
  static QStringList simplified(const QStringList& lines) {
    QStringList out;
    for (const QString& line : lines) out << line.simplified();
    return out;
  }
  // Whether the memo holds s.
  static bool memoHas(TopicWindow& w, const QString& s) { return w.memoLines().join('\n').contains(s); }
  QString file(const QString& name) const { return joinPath(dir_.path(), name); }
  // Makes the print dialog answer OK with the printer writing a PDF file of
  // the data folder; returns its path.
  QString printToPdf(const QString& name) {
    const QString path = file(name);
    commandUi().printDialog = [path](QWidget*, QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(path);
      return true;
    };
    return path;
  }

  QTemporaryDir dir_;
  std::vector<QString> errors_;  // the texts of the error boxes, in order
  std::vector<QString> infos_;   // the texts of the information boxes, in order
};

}  // namespace zw
