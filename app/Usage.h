#pragma once
// The usage text of the executable and of each of its commands, every option listed.
#include <ostream>
#include <string>

namespace Usage {
// The lines of one command ("play", "sim", "shot", "level"); empty for an unknown one.
std::string Of(const std::string& command);
// Every command's lines, the window first.
std::string All();
} // namespace Usage
