// Every file the program writes it reads back whole: every registered window
// is filled to its limits (every field with the longest text it holds,
// every grid cell with the longest its window's budget leaves, every data
// list and count at its largest), its section is written into one worksheet
// by the main window's Save and into "memory.dat" by closing the window.
// After a new start the windows, opened anew, find every input back from
// "memory.dat", and again from the worksheet by the main window's Load,
// byte for byte. Each window's section keeps within the limits the file
// limits are made of (shell/WorksheetFiles.h).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <algorithm>
#include <map>
#include <memory>

#include "platform/folders/Folders.h"
#include "platform/ini/IniFile.h"
#include "shell/Settings.h"
#include "shell/State.h"
#include "shell/WorksheetFiles.h"
#include "shell/catalogue/TopicRegistry.h"
#include "shell/commands/Commands.h"
#include "shell/kit/Grids.h"
#include "tests/common/WaitFor.h"
#include "tests/windows/WindowVisit.h"
#include "topics/frame/FieldRegistry.h"
#include "topics/frame/TopicWindow.h"

namespace zw {
namespace {

// A text of n characters that takes the most bytes a character takes in
// UTF-8 (three), with a few others, so that a cut or a shifted character
// shows. (Blanks at its ends are another test's: some windows keep their
// texts trimmed by their format.)
QString longText(qsizetype n, int seed) {
  static const char16_t kUnits[] = {u'€', u'∑', u'ä', u'x', u'7', u'\u20AC', u'ﬁ', u'(', u'→'};
  QString t(n, Qt::Uninitialized);
  for (qsizetype i = 0; i < n; ++i) t[i] = QChar(kUnits[(i * 7 + seed) % std::size(kUnits)]);
  return t;
}

bool insideControl(const QWidget* w, const QWidget* top) {
  for (const QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget())
    if (qobject_cast<const StringGrid*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
        qobject_cast<const QComboBox*>(p))
      return true;
  return false;
}

// Windows whose input page holds a form besides the inputs it keeps: the
// mappings window's editor, whose texts become a mapping of the chain (kept
// under its keys) only when applied.
bool keepsRegisteredOnly(const TopicWindow& w) {
  return w.classInfo() && w.classInfo()->className == "TFAbb";
}

// The longest text a field accepts where its window keeps no other: the
// logistic growth keeps a dark-figure factor only when it reads as one
// other than 1 (its file's format).
QString specialText(const TopicWindow& w, const QLineEdit* e) {
  if (w.classInfo() && w.classInfo()->className == "TFVerhulst" && e->objectName() == QStringLiteral("edtDZiffer"))
    return QStringLiteral("1,") + QString(e->maxLength() - 2, u'5');
  return {};
}

// The inputs of a window: the registered ones (fields, the stored cells of
// its grids, further keys) and the controls of its input page that it
// stores by its own code (point grids, data lists, fields, spin boxes,
// choices).
class Inputs {
public:
  explicit Inputs(TopicWindow& w) : w_(w) {}

  // Every input at its largest.
  void fill() {
    const FieldRegistry& r = w_.fields();
    for (QSpinBox* s : page()->findChildren<QSpinBox*>()) s->setValue(s->maximum());
    for (const ExtraKey& e : r.extras())
      if (e.setInteger) e.setInteger(e.maxInteger);
    settle();
    int seed = 0;
    for (const GridBinding& g : r.grids()) eachCell(g, [&](int c, int r2) { g.grid->setCells(c, r2, longText(g.grid->maxTextLength(c, r2), ++seed)); });
    for (StringGrid* g : ownGrids())
      for (int r2 = 1; r2 < g->RowCount(); ++r2)
        for (int c = 1; c < g->ColCount(); ++c) g->setCells(c, r2, longText(g->maxTextLength(c, r2), ++seed));
    for (QLineEdit* e : edits()) {
      const QString special = specialText(w_, e);
      e->setText(special.isEmpty() ? longText(e->maxLength(), ++seed) : special);
    }
    for (QPlainTextEdit* l : lists()) {
      // As many lines as a list takes, as long as it takes them.
      QString text;
      for (int i = 0; i < 10000; ++i) text += longText(9, ++seed) + u'\n';
      l->setPlainText(text);
    }
  }

  // Every input's text, by a name that is the same in every window of the class.
  std::map<QString, QString> texts() const {
    std::map<QString, QString> out;
    const FieldRegistry& r = w_.fields();
    for (const ExtraKey& e : r.extras())
      if (e.get) out[QStringLiteral("key ") + e.key] = e.get();
    int i = 0;
    for (const GridBinding& g : r.grids()) {
      ++i;
      eachCell(g, [&](int c, int r2) { out[QStringLiteral("grid %1 %2").arg(i).arg(g.cellKey(c, r2))] = g.grid->Cells(c, r2); });
    }
    i = 0;
    for (StringGrid* g : ownGrids()) {
      ++i;
      out[QStringLiteral("own grid %1 size").arg(i)] = QStringLiteral("%1x%2").arg(g->ColCount()).arg(g->RowCount());
      for (int r2 = 1; r2 < g->RowCount(); ++r2)
        for (int c = 1; c < g->ColCount(); ++c) out[QStringLiteral("own grid %1 %2,%3").arg(i).arg(c).arg(r2)] = g->Cells(c, r2);
    }
    i = 0;
    for (QLineEdit* e : edits()) out[QStringLiteral("field %1 %2").arg(++i).arg(e->objectName())] = e->text();
    i = 0;
    for (QPlainTextEdit* l : lists()) out[QStringLiteral("list %1").arg(++i)] = l->toPlainText();
    i = 0;
    for (QSpinBox* s : page()->findChildren<QSpinBox*>())
      out[QStringLiteral("spin %1 %2").arg(++i).arg(s->objectName())] = QString::number(s->value());
    i = 0;
    for (QAbstractButton* b : page()->findChildren<QAbstractButton*>())
      if (b->isCheckable()) out[QStringLiteral("choice %1 %2").arg(++i).arg(b->objectName())] = b->isChecked() ? "on" : "off";
    return out;
  }

  // How much the window's inputs hold, for the limits' check.
  int fieldCount() const { return int(edits().size()); }

private:
  QWidget* page() const { return w_.page(0); }
  template <class F>
  static void eachCell(const GridBinding& g, F f) {
    if (!g.grid || !g.cellKey) return;
    for (int r = 1; r < g.grid->RowCount(); ++r)
      for (int c = 1; c < g.grid->ColCount(); ++c)
        if (!g.cellKey(c, r).isEmpty()) f(c, r);
  }
  bool registered(const QWidget* w) const {
    for (const GridBinding& g : w_.fields().grids())
      if (g.grid == w) return true;
    return false;
  }
  std::vector<StringGrid*> ownGrids() const {
    std::vector<StringGrid*> out;
    if (keepsRegisteredOnly(w_)) return out;
    for (StringGrid* g : page()->findChildren<StringGrid*>())
      if (!registered(g) && g->isVisibleTo(&w_)) out.push_back(g);
    return out;
  }
  // The registered fields, and the fields of the input page the window
  // keeps by its own code.
  std::vector<QLineEdit*> edits() const {
    std::vector<QLineEdit*> out;
    for (const InputField& f : w_.fields().fields())
      if (f.edit) out.push_back(f.edit);
    if (keepsRegisteredOnly(w_)) return out;
    for (QLineEdit* e : page()->findChildren<QLineEdit*>())
      if (!e->isReadOnly() && !insideControl(e, page()) && std::find(out.begin(), out.end(), e) == out.end())
        out.push_back(e);
    return out;
  }
  std::vector<QPlainTextEdit*> lists() const {
    std::vector<QPlainTextEdit*> out;
    if (keepsRegisteredOnly(w_)) return out;
    for (QPlainTextEdit* l : page()->findChildren<QPlainTextEdit*>())
      if (!l->isReadOnly() && l != w_.memo()) out.push_back(l);
    return out;
  }
  TopicWindow& w_;
};

// The texts that differ, at most a few, with where they first differ.
std::string differences(const std::map<QString, QString>& want, const std::map<QString, QString>& got) {
  std::string out;
  int shown = 0;
  for (const auto& [name, text] : want) {
    const auto it = got.find(name);
    const QString other = it == got.end() ? QStringLiteral("<none>") : it->second;
    if (other == text) continue;
    if (++shown > 4) return out + "  ...\n";
    qsizetype at = 0;
    while (at < text.size() && at < other.size() && text[at] == other[at]) ++at;
    out += "  " + name.toStdString() + ": " + std::to_string(text.size()) + " characters, read back " +
           std::to_string(other.size()) + ", first difference at " + std::to_string(at) + "\n";
  }
  return out;
}

class WorksheetRoundTrip : public WindowTestBase {
protected:
  void SetUp() override {
    WindowTestBase::SetUp();
    resetInputsNotKeptNotice();
    shellState().MemoryOption = true;
    commandUi().saveFile = [this](QWidget*, const QString&, const QString&) { return chosen_; };
    commandUi().openFile = [this](QWidget*, const QString&, const QString&) { return chosen_; };
  }
  void TearDown() override {
    resetInputsNotKeptNotice();
    WindowTestBase::TearDown();
  }
  // The worksheet as the main window's Save and Load name it for the window.
  QString sheetFor(const TopicWindow& w) const {
    return dir_.filePath(w.classInfo() && w.classInfo()->csvWorksheet ? QStringLiteral("all.csv")
                                                                       : QStringLiteral("all.dat"));
  }
  QString chosen_;
};

TEST_F(WorksheetRoundTrip, EveryWindowFilledToItsLimitsFindsEveryInputBack) {
  std::map<std::string, std::map<QString, QString>> typed;
  int windows = 0;
  for (const std::string& className : registeredTopicWindows()) {
    SCOPED_TRACE(className);
    std::unique_ptr<TopicWindowBase> owner = openWindow(className);
    TopicWindow* w = asTopicWindow(owner.get());
    if (!w) continue;  // the calculators keep no inputs
    ++windows;
    Inputs inputs(*w);
    inputs.fill();
    typed[className] = inputs.texts();
    chosen_ = sheetFor(*w);
    CmdSave(w, nullptr);
    ASSERT_TRUE(boxes_.isEmpty()) << boxes_.join(u'\n').left(300).toStdString();
    w->close();  // keeps the inputs in the memory file
    ASSERT_TRUE(boxes_.isEmpty()) << boxes_.join(u'\n').left(300).toStdString();
  }
  EXPECT_GT(windows, 70);
  // A large file is written on the writer thread: on the disk once it is done.
  ASSERT_TRUE(WaitFor([] { return !IniWritesPending(); }));
  settle();
  ASSERT_TRUE(boxes_.isEmpty()) << boxes_.join(u'\n').left(300).toStdString();

  // Each window's section within the limits that the file limits are made
  // of: one section's room for every window that shares it.
  const QString memory = locateFile(shellState().DataFolder, QString::fromLatin1(MemoryFileName));
  for (const QString& path : {memory, dir_.filePath(QStringLiteral("all.dat"))}) {
    SCOPED_TRACE(path.toStdString());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_LE(bytes.size(), WorksheetLimits().bytes);
    std::map<QString, std::pair<qint64, qint64>> sections;  // bytes, lines
    QString current;
    for (const QByteArray& line : bytes.split('\n')) {
      const QByteArray t = line.trimmed();
      if (t.startsWith('[') && t.endsWith(']')) current = QString::fromUtf8(t.mid(1, t.size() - 2)).toLower();
      sections[current].first += line.size() + 1;
      sections[current].second += 1;
    }
    for (const auto& [section, size] : sections) {
      int sharing = 0;
      for (const TopicClassInfo& c : topicClasses())
        if (QString::fromUtf8(c.section.data(), qsizetype(c.section.size())).toLower() == section) ++sharing;
      EXPECT_LE(size.first, MaxSectionBytes * std::max(1, sharing)) << section.toStdString();
      EXPECT_LE(size.second, MaxSectionLines * std::max(1, sharing)) << section.toStdString();
    }
  }

  // A new start: nothing read before is kept.
  ForgetKeptIniFiles();
  resetInputsNotKeptNotice();
  for (const std::string& className : registeredTopicWindows()) {
    if (!typed.count(className)) continue;
    SCOPED_TRACE(className);
    std::unique_ptr<TopicWindowBase> owner = openWindow(className);
    TopicWindow* w = asTopicWindow(owner.get());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(differences(typed[className], Inputs(*w).texts()), "") << "from the memory file";
    // Load from the worksheet into a window whose inputs are new.
    deliverCommand(w, WM_NEWWORKSHEET, QString());
    chosen_ = sheetFor(*w);
    CmdLoad(w, nullptr);
    settle();
    EXPECT_EQ(differences(typed[className], Inputs(*w).texts()), "") << "from the worksheet";
    // Nothing was cut or refused (a window that computes as it loads may
    // refuse the texts it was filled with: they are no numbers).
    EXPECT_EQ(boxes_.filter(dir_.path()), QStringList()) << boxes_.join(u'\n').left(300).toStdString();
    boxes_.clear();
    owner->setAttribute(Qt::WA_DeleteOnClose, false);
    shellState().MemoryOption = false;  // the memory file stays as the first run left it
    w->close();
    shellState().MemoryOption = true;
  }
}

}  // namespace
}  // namespace zw
