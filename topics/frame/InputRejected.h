#pragma once
// "This input is refused": what a topic's reading or computation throws when
// a field (or a grid cell) holds something it cannot use. The frame shows the
// message on the input page and puts the focus on that field, with its text
// selected (TopicWindow::rejectInput), whichever entry from the event loop
// the refusal came through: OK, a page change, a grid click, a check box, a
// step of a long run. No topic shows such a box itself.
//
// Qt-free, so the computations without a window throw it too.
#include <optional>
#include <string>
#include <utility>

#include "kernel/CalcFailure.h"

namespace zw {

// A part of a field's text (positions in UTF-16 units).
struct TextSpan {
  int from = 0, length = 0;
};

class InputRejected : public CalcFailure {
public:
  // `field`: the worksheet key of the field or grid cell at fault ("a0",
  // "b7"); empty: the window's first input. `subject`: what within it the
  // message is about (CalcFailure), shown after the message.
  explicit InputRejected(std::string field, int message = msg::InvalidInput, std::u16string subject = {})
      : CalcFailure(message, "input refused: " + field, std::move(subject)), field_(std::move(field)) {}
  const std::string& field() const noexcept { return field_; }
  // The part of the field's text at fault, where the reading knows it (a
  // value of a list): the frame selects that part, else the whole text.
  InputRejected& at(int from, int length) {
    span_ = TextSpan{from, length};
    return *this;
  }
  const std::optional<TextSpan>& span() const noexcept { return span_; }

private:
  std::string field_;
  std::optional<TextSpan> span_;
};

}  // namespace zw
