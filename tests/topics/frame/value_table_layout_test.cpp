// The value-table page's row of range fields: placed from the left, and as a
// whole mirrored on a right-to-left page, the first field at the right; Tab
// goes as the page reads, and the table shows the focus as a memo does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QTextCursor>
#include <QWidget>
#include <vector>

#include "tests/topics/TopicTestBase.h"
#include "topics/frame/ValueTableLayout.h"

namespace zw {
namespace {

class ValueTableLayoutTest : public TopicTestBase {};

TEST_F(ValueTableLayoutTest, RightToLeftMirrorsTheRangeRow) {
  const std::vector<QString> captions = {QStringLiteral("von"), QStringLiteral("bis"),
                                         QStringLiteral("Schrittweite"), QStringLiteral("Ziffern")};
  // Wide enough for the check box beside the fields, and so narrow that it
  // takes a row of its own.
  for (int width : {900, 330}) {
    SCOPED_TRACE(width);
    QObject filter;
    QWidget ltrBox, rtlBox;
    rtlBox.setLayoutDirection(Qt::RightToLeft);
    ValueTableControls ltr = CreateValueTable(&ltrBox, 3, 1, 6, &filter);
    ValueTableControls rtl = CreateValueTable(&rtlBox, 3, 1, 6, &filter);
    ltr.extra = new QCheckBox(QStringLiteral("Runden"), &ltrBox);
    rtl.extra = new QCheckBox(QStringLiteral("Runden"), &rtlBox);
    for (QWidget* box : {&ltrBox, &rtlBox}) box->resize(width, 300);
    LayoutValueTable(ltr, &ltrBox, captions);
    LayoutValueTable(rtl, &rtlBox, captions);

    const QRect area = ltrBox.contentsRect();
    const auto mirrored = [&](const QRect& r) {
      return QRect(area.left() + area.right() - r.right(), r.top(), r.width(), r.height());
    };
    std::vector<std::pair<QWidget*, QWidget*>> pairs = {{ltr.digits, rtl.digits}, {ltr.extra, rtl.extra}};
    for (std::size_t i = 0; i < ltr.edits.size(); ++i) pairs.push_back({ltr.edits[i], rtl.edits[i]});
    for (std::size_t i = 0; i < ltr.heads.size(); ++i) pairs.push_back({ltr.heads[i], rtl.heads[i]});
    for (const auto& [left, right] : pairs)
      EXPECT_EQ(right->geometry(), mirrored(left->geometry())) << left->objectName().toStdString();
    // The first field at the right, each caption over its field; the table
    // spans the page either way.
    EXPECT_GT(rtl.edits[0]->geometry().left(), rtl.edits[1]->geometry().right());
    EXPECT_EQ(rtl.heads[0]->geometry().right(), rtl.edits[0]->geometry().right());
    EXPECT_EQ(rtl.table->geometry(), ltr.table->geometry());
  }
}

// Tab goes through the range fields, the digits and the control after them
// to the table below, although the table is made first; the read-only table
// shows its caret while it has the focus, as the memos a user types into do.
TEST_F(ValueTableLayoutTest, TabGoesAsThePageReadsAndTheTableShowsTheFocus) {
  QObject filter;
  QWidget box;
  auto* before = new QLineEdit(&box);  // a control of the page made earlier
  ValueTableControls c = CreateValueTable(&box, 3, 1, 6, &filter);
  c.extra = new QCheckBox(QStringLiteral("Runden"), &box);
  c.table->setPlainText(QStringLiteral("1   2\n3   4"));
  box.resize(900, 300);
  LayoutValueTable(c, &box, {QStringLiteral("von"), QStringLiteral("bis"), QStringLiteral("Schritt"),
                             QStringLiteral("Ziffern")});
  before->setGeometry(0, 280, 10, 10);
  box.show();
  box.activateWindow();
  QApplication::processEvents();
  c.edits[0]->setFocus(Qt::TabFocusReason);
  std::vector<QWidget*> expected(c.edits.begin() + 1, c.edits.end());
  expected.insert(expected.end(), {c.digits, c.extra, c.table});
  for (QWidget* next : expected) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus == next || next->isAncestorOf(focus))
        << "expected " << next->metaObject()->className() << ", focus on "
        << (focus ? focus->metaObject()->className() : "nothing");
  }

  // The caret, steady (no blinking), is what differs with the focus.
  const int flash = QApplication::cursorFlashTime();
  QApplication::setCursorFlashTime(0);
  c.table->moveCursor(QTextCursor::End);
  QApplication::processEvents();
  const QImage focused = c.table->viewport()->grab().toImage();
  c.edits[0]->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  const QImage unfocused = c.table->viewport()->grab().toImage();
  QApplication::setCursorFlashTime(flash);
  EXPECT_NE(focused, unfocused);
  EXPECT_TRUE(c.table->isReadOnly());
}

}  // namespace
}  // namespace zw
