#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumora {

// One argument of a catalogue text's placeholder, kept as the text it shows.
class MessageArg {
public:
    MessageArg(std::string text) : m_text(std::move(text)) {}
    MessageArg(const char* text) : m_text(text) {}
    MessageArg(std::integral auto number) : m_text(std::to_string(number)) {}

    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

// Replaces the placeholders of a catalogue text (UTF-8): "%%" becomes "%", and
// each "%s" or "%d" takes the next argument, shown as its text whatever its
// type (so a "%d" given a string shows the string). A placeholder without an
// argument left stays as written, visibly, and unused arguments are ignored;
// a "%" before any other character is kept.
std::string FormatMessageText(std::string_view pattern, const std::vector<MessageArg>& args);

}  // namespace lumora
