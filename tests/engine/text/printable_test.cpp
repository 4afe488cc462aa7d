// Text shown back in messages: well-formed UTF-8 stays as it is, everything a terminal could act
// on or choke on becomes \xNN, and a long text is cut.
#include "engine/text/printable.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Printable, EscapesControlsAndMalformedUtf8) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain text 123", "plain text 123"},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8d\xb9", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8d\xb9"},
      {"\x1b[31mred\x07\t\r\n\x7f", "\\x1B[31mred\\x07\\x09\\x0D\\x0A\\x7F"},
      {"back\\slash", "back\\\\slash"},
      {std::string("nul\0byte", 8), "nul\\x00byte"},
      {"\xc2\x9b"
       "2J",
       "\\xC2\\x9B2J"},                                         // a C1 control
      {"\xc0\xaf \xe0\x80\xaf", "\\xC0\\xAF \\xE0\\x80\\xAF"},  // overlong forms
      {"\xed\xa0\x80", "\\xED\\xA0\\x80"},                      // a surrogate
      {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},             // above U+10FFFF
      {"\xe2\x82", "\\xE2\\x82"},                               // cut short
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(printable(text), shown) << shown;
}

TEST(Printable, CutsLongTextWithAMark) {
  EXPECT_EQ(printable(std::string(10, 'a'), 4), "aaaa...");
  EXPECT_EQ(printable(std::string(4, 'a'), 4), "aaaa");
  EXPECT_EQ(printable(std::string(1000, '\x01'), 10).size(), 12u + 3u);
}

}  // namespace
}  // namespace engine
