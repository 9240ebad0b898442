#pragma once
// The fixture of the geometry windows' scale tests: the windows driven as a
// user drives them (fields set, OK, the memo read), with "," as the decimal
// separator.
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <utility>
#include <vector>

#include "tests/topics/TopicTestBase.h"

namespace zw {

class GeometryWindowTest : public TopicTestBase {
protected:
  void SetUp() override {
    TopicTestBase::SetUp();
    shellState().MemoryOption = false;
    kernelState().RegionalDecimalSeparator = u',';
  }
  // The memo after OK.
  QStringList ok(TopicWindow& w) {
    errors_.clear();
    w.okButton(0)->click();
    EXPECT_TRUE(errors_.empty()) << (errors_.empty() ? "" : errors_[0].toStdString());
    return w.memoLines();
  }
  // The memo of a new window of class W with these field texts, in the order
  // the fields are registered.
  template <class W>
  QStringList compute(const std::vector<const char*>& texts) {
    auto w = openTopic<W>();
    const auto& f = w->fields().fields();
    for (std::size_t i = 0; i < f.size(); ++i) f[i].edit->setText(i < texts.size() ? QString::fromUtf8(texts[i]) : QString());
    return ok(*w);
  }
  // The memo of a window with these fields set by key.
  QStringList compute(TopicWindow& w, const std::vector<std::pair<const char*, const char*>>& fields) {
    for (const auto& [key, text] : fields) w.fields().field(QString::fromLatin1(key))->edit->setText(QString::fromUtf8(text));
    return ok(w);
  }
  static bool has(const QStringList& lines, const char* text) { return lines.join('\n').contains(QString::fromUtf8(text)); }
};

}  // namespace zw
