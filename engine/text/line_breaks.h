// Where a text that must fit a width breaks into lines: at spaces, else after an underscore or a
// hyphen (so an identifier such as "select_element_menu_reward" breaks between its words), and
// only for a word wider than a whole line inside the word.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// How wide a piece of text is, in the same units as the width.
using MeasureText = std::function<float(std::string_view)>;

// The text with a newline at each break; the spaces at a break are dropped, newlines already in
// it are kept, and every line is at least one character (UTF-8 code points stay whole).
std::string breakLines(std::string_view text, float width, const MeasureText& measure);

}  // namespace engine
