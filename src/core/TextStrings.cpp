#include "core/TextStrings.h"

#include <charconv>
#include <cstdint>

bool IsBlankString(std::string_view text)
{
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

size_t FindSectionBreak(std::string_view text, size_t from)
{
    static constexpr std::string_view kBreak = "\\sect ";
    for (size_t i = from; i < text.size(); ++i) {
        if (text[i] != '\\')
            continue;
        if (i + 1 < text.size() && (text[i + 1] == '\\' || text[i + 1] == '{' || text[i + 1] == '}')) {
            ++i;  // an escaped character
            continue;
        }
        if (text.substr(i, kBreak.size()) == kBreak)
            return i;
    }
    return std::string_view::npos;
}

void IncrementTrailingNumber(std::string& name, char separator)
{
    if (name.empty()) {
        name = "1";
        return;
    }
    size_t digits = name.size();
    while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9')
        --digits;
    // The number plus one, or nothing when it would pass a 32-bit long: such
    // a name starts a new series instead, so that a caller stepping until a
    // name is free never gets the same name back.
    auto next = [](std::string_view run, std::string& out) {
        long long v = 0;
        const auto r = std::from_chars(run.data(), run.data() + run.size(), v);
        if (r.ec != std::errc() || v >= INT32_MAX)
            return false;
        out = std::to_string(v + 1);
        return true;
    };
    const bool numbered = digits == 0 || (digits < name.size() && name[digits - 1] == separator);
    std::string number;
    if (numbered && next(std::string_view(name).substr(digits), number)) {
        name = name.substr(0, digits) + number;
        return;
    }
    name += separator;
    name += '1';
}
