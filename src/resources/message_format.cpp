#include "resources/message_format.h"

namespace lumora {

std::string FormatMessageText(std::string_view pattern, const std::vector<MessageArg>& args) {
    std::string result;
    result.reserve(pattern.size());
    std::size_t nextArg = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (c != '%' || (next != '%' && next != 's' && next != 'd')) {
            result += c;
            continue;
        }
        ++i;
        if (next == '%') {
            result += '%';
        } else if (nextArg < args.size()) {
            result += args[nextArg++].text();
        } else {
            result += c;
            result += next;
        }
    }
    return result;
}

}  // namespace lumora
