// The value-table page's row of range fields: placed from the left, and as a
// whole mirrored on a right-to-left page, the first field at the right.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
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

}  // namespace
}  // namespace zw
