#include "platform/json_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace lumora {
namespace {

using nlohmann::json;

// Decimal or exponent form, whichever is shorter (decimal on a tie); the
// exponent has a sign and at least two digits.
std::string FractionText(double number) {
    char buffer[40];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::scientific);
    const std::string_view scientific(buffer, end - buffer);
    const std::size_t e = scientific.find('e');
    std::string_view mantissa = scientific.substr(0, e);
    std::string sign;
    if (mantissa.starts_with('-')) {
        sign = "-";
        mantissa.remove_prefix(1);
    }
    std::string digits(mantissa.substr(0, 1));
    if (mantissa.size() > 2) {
        digits += mantissa.substr(2);
    }
    int exponent = 0;
    std::from_chars(scientific.data() + e + 1 + (scientific[e + 1] == '+'), end, exponent);
    const int point = exponent + 1;  // digits before the decimal point
    const int count = static_cast<int>(digits.size());

    std::string decimal;
    if (point <= 0) {
        decimal = "0." + std::string(-point, '0') + digits;
    } else if (point >= count) {
        decimal = digits + std::string(point - count, '0');
    } else {
        decimal = digits.substr(0, point) + "." + digits.substr(point);
    }
    const std::string magnitude = std::to_string(std::abs(exponent));
    std::string exponential = digits.substr(0, 1) + (count > 1 ? "." + digits.substr(1) : "") +
                              (exponent < 0 ? "e-" : "e+") + (magnitude.size() < 2 ? "0" : "") +
                              magnitude;
    return sign + (decimal.size() <= exponential.size() ? decimal : exponential);
}

std::string NumberText(double number) {
    if (!std::isfinite(number)) {
        return "null";
    }
    constexpr double kExactIntegers = 9007199254740992.0;  // 2^53
    if (std::trunc(number) == number && std::fabs(number) <= kExactIntegers) {
        return std::to_string(static_cast<std::int64_t>(number));
    }
    return FractionText(number);
}

std::string StringText(const std::string& text) {
    return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
}

void Write(const json& value, JsonLayout layout, int depth, std::string& out) {
    const bool compact = layout == JsonLayout::Compact;
    const std::string inner(compact ? 0 : 4 * (depth + 1), ' ');
    const auto writeItems = [&](const auto& items, auto&& writeItem) {
        bool first = true;
        for (const auto& item : items) {
            out += first ? "" : (compact ? "," : ",\n");
            out += inner;
            writeItem(item);
            first = false;
        }
        out += (first || compact) ? "" : "\n";
        out += std::string(compact ? 0 : 4 * depth, ' ');
    };
    switch (value.type()) {
        case json::value_t::object:
            out += compact ? "{" : "{\n";
            writeItems(value.items(), [&](const auto& item) {
                out += StringText(item.key()) + (compact ? ":" : ": ");
                Write(item.value(), layout, depth + 1, out);
            });
            out += '}';
            break;
        case json::value_t::array:
            out += compact ? "[" : "[\n";
            writeItems(value, [&](const json& item) { Write(item, layout, depth + 1, out); });
            out += ']';
            break;
        case json::value_t::number_integer:
            out += std::to_string(value.get<std::int64_t>());
            break;
        case json::value_t::number_unsigned:
            out += value.get<std::uint64_t>() <= INT64_MAX
                       ? std::to_string(value.get<std::uint64_t>())
                       : NumberText(value.get<double>());
            break;
        case json::value_t::number_float:
            out += NumberText(value.get<double>());
            break;
        case json::value_t::string:
            out += StringText(value.get_ref<const std::string&>());
            break;
        case json::value_t::boolean:
            out += value.get<bool>() ? "true" : "false";
            break;
        default:
            out += "null";
            break;
    }
}

// A parser message in the few words the program has always given.
std::string Reason(std::string_view message) {
    struct Rule {
        std::string_view found;
        const char* reason;
    };
    static constexpr Rule kRules[] = {
        {"; expected end of input", "garbage at the end of the document"},
        {"UTF-8", "invalid UTF8 string"},
        {"missing closing quote", "unterminated string"},
        {"invalid string", "invalid escape sequence"},
        {"invalid number", "illegal number"},
        {"parsing object separator", "missing name separator"},
        {"parsing array", "unterminated array"},
        {"parsing object", "unterminated object"},
    };
    for (const Rule& rule : kRules) {
        if (message.find(rule.found) != std::string_view::npos) {
            return rule.reason;
        }
    }
    return "illegal value";
}

}  // namespace

std::string JsonText(const json& value, JsonLayout layout) {
    std::string out;
    Write(value, layout, 0, out);
    if (layout == JsonLayout::Indented) {
        out += '\n';
    }
    return out;
}

bool ParseJson(std::string_view text, json& value, std::string& reason) {
    // Deeper documents are refused, so that writing one back cannot exhaust the stack.
    constexpr int kDeepestNesting = 1024;
    bool tooDeep = false;
    const json::parser_callback_t depthCheck = [&](int depth, json::parse_event_t event, json&) {
        const bool opens =
            event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
        tooDeep = tooDeep || (opens && depth >= kDeepestNesting);
        return !tooDeep;
    };
    // The parser reports malformed text by exception only; it ends here.
    try {
        value = json::parse(text, depthCheck);
    } catch (const json::parse_error& error) {
        reason = Reason(error.what());
        return false;
    }
    if (tooDeep) {
        reason = "too deeply nested document";
        return false;
    }
    if (!value.is_object() && !value.is_array()) {
        reason = "illegal value";
        return false;
    }
    return true;
}

}  // namespace lumora
