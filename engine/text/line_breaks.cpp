/*
 * Greedy line breaking: each newline-separated paragraph gets a list of places where it may break,
 * then lines are cut from its front, each at the farthest fitting break, until the remainder fits.
 * All pieces are appended to one output string, and widths come only from the caller's measure
 * function.
 */
#include "engine/text/line_breaks.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// A place a line may end: the line stops at `end`, the next one starts at `next`.
struct Break {
  size_t end, next;
};

bool breaksAfter(char c) { return c == '_' || c == '-'; }

// Steps over UTF-8 continuation bytes (10xxxxxx), so a cut never splits a character.
size_t nextCodePoint(std::string_view text, size_t at) {
  ++at;
  while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  return at;
}

// In ascending order: "ab  cd" gives {2, 4}, dropping both spaces, while "a-b" gives {2, 2},
// keeping the hyphen on the first line.
std::vector<Break> breaksOf(std::string_view paragraph) {
  std::vector<Break> breaks;
  for (size_t i = 0; i < paragraph.size(); ++i) {
    if (paragraph[i] == ' ') {
      size_t after = i;
      while (after < paragraph.size() && paragraph[after] == ' ') ++after;
      // Leading and trailing spaces give no break, since one side would be an empty line.
      if (i > 0 && after < paragraph.size()) breaks.push_back({i, after});
      i = after - 1;
    } else if (breaksAfter(paragraph[i]) && i + 1 < paragraph.size() && paragraph[i + 1] != ' ') {
      breaks.push_back({i + 1, i + 1});
    }
  }
  return breaks;
}

void breakParagraph(std::string_view paragraph, float width, const MeasureText& measure, std::string& out) {
  const std::vector<Break> breaks = breaksOf(paragraph);
  size_t start = 0;
  size_t first = 0;  // the first break past start
  while (start < paragraph.size() && measure(paragraph.substr(start)) > width) {
    while (first < breaks.size() && breaks[first].end <= start) ++first;
    // The farthest break whose line fits.
    size_t chosen = breaks.size();
    // Stops at the first break that does not fit, so this relies on longer text never measuring
    // narrower.
    for (size_t i = first; i < breaks.size() && measure(paragraph.substr(start, breaks[i].end - start)) <= width; ++i)
      chosen = i;
    Break cut{};
    if (chosen < breaks.size()) {
      cut = breaks[chosen];
    } else {
      // Not even the first word fits: as many of its characters as do, and at least one.
      const size_t wordEnd = first < breaks.size() ? breaks[first].end : paragraph.size();
      // Taken unmeasured, so the loop advances even when width is zero.
      size_t end = nextCodePoint(paragraph, start);
      for (size_t more = nextCodePoint(paragraph, end);
           end < wordEnd && more <= wordEnd && measure(paragraph.substr(start, more - start)) <= width;
           more = nextCodePoint(paragraph, more))
        end = more;
      cut = {end, end};
    }
    out.append(paragraph.substr(start, cut.end - start));
    start = cut.next;
    // A single character wider than the line can end the paragraph here; no newline follows it.
    if (start < paragraph.size()) out += '\n';
  }
  out.append(paragraph.substr(start));
}

}  // namespace

std::string breakLines(std::string_view text, float width, const MeasureText& measure) {
  std::string out;
  for (size_t start = 0;;) {
    // Without another newline, find returns npos and min turns it into the text's end.
    const size_t end = std::min(text.find('\n', start), text.size());
    breakParagraph(text.substr(start, end - start), width, measure, out);
    if (end == text.size()) return out;
    out += '\n';
    start = end + 1;
  }
}

}  // namespace engine
