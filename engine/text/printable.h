// Text from outside (a script line, a command-line value) shown back in a message: control bytes
// and bytes that are not UTF-8 would garble a terminal or a log, and a huge line would drown it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The text with every control byte, backslash and byte outside well-formed UTF-8 written as \xNN
// (a backslash as \\), cut after about maxBytes of output with "..." at the end.
std::string printable(std::string_view text, size_t maxBytes = 160);

}  // namespace engine
