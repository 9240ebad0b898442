#include "tests/shell/shaped_characters.h"

#include <dlfcn.h>

#include <atomic>

// Qt's text engine calls hb_shape_full for every run of a text it shapes.
// The test program defines it (the program exports its symbols, so the
// library's call comes here), counts the run's characters and hands on to
// the shaper's own.
namespace {
std::atomic<qint64> shapedCharactersSoFar{0};
std::atomic<bool> shaperCalledHere{false};
}  // namespace

extern "C" {
struct hb_font_t;
struct hb_buffer_t;
struct hb_feature_t;
int hb_shape_full(hb_font_t* font, hb_buffer_t* buffer, const hb_feature_t* features, unsigned int count,
                  const char* const* shapers) {
  using Shape = int (*)(hb_font_t*, hb_buffer_t*, const hb_feature_t*, unsigned int, const char* const*);
  using Length = unsigned int (*)(hb_buffer_t*);
  static const auto shape = reinterpret_cast<Shape>(dlsym(RTLD_NEXT, "hb_shape_full"));
  static const auto length = reinterpret_cast<Length>(dlsym(RTLD_NEXT, "hb_buffer_get_length"));
  shaperCalledHere = true;
  if (length) shapedCharactersSoFar += length(buffer);
  return shape ? shape(font, buffer, features, count, shapers) : 0;
}
}

namespace zw::test {

qint64 ShapedCharacters() { return shaperCalledHere ? shapedCharactersSoFar.load() : -1; }

}  // namespace zw::test
