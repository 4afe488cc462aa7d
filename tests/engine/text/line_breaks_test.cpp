// Lines broken to a width, measured here as one unit a code point: at spaces first, then after
// underscores and hyphens, and inside a word only when the word alone is wider than a line.
#include "engine/text/line_breaks.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

float codePoints(std::string_view text) {
  float count = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

TEST(LineBreaks, BreakAtSpacesThenUnderscoresThenInsideAWord) {
  struct Case {
    const char* text;
    float width;
    const char* lines;
  };
  const Case cases[] = {
      {"fits as it is", 20, "fits as it is"},
      {"two words", 6, "two\nwords"},
      {"one  two   three", 9, "one  two\nthree"},  // the spaces at a break go
      {"Rewarded video\n\"select_element_menu_reward\"", 22, "Rewarded video\n\"select_element_menu_\nreward\""},
      {"select_element_menu_reward", 12, "select_\nelement_\nmenu_reward"},
      {"app-open ad", 5, "app-\nopen\nad"},
      {"abcdefghij", 4, "abcd\nefgh\nij"},                                  // no place to break: inside the word
      {"caf\xc3\xa9\xc3\xa9\xc3\xa9", 4, "caf\xc3\xa9\n\xc3\xa9\xc3\xa9"},  // code points stay whole
      {"a_", 1, "a\n_"},
      {"x", 0, "x"},  // at least one character a line, and no empty line after it
      {"", 5, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(breakLines(c.text, c.width, codePoints), c.lines) << c.text;
}

}  // namespace
}  // namespace engine
