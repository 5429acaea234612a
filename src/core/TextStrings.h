#pragma once
// Small string operations on figure texts.
#include <string>
#include <string_view>

// True when every character is a blank or a tab (an empty text too).
bool IsBlankString(std::string_view text);

// The next name of a numbered series: "" -> "1", digits only -> the number
// plus one, a name ending in the separator and digits -> that number plus
// one, any other name (or a number that cannot count further) -> the
// separator and "1" appended.
void IncrementTrailingNumber(std::string& name, char separator);

// The position of the next section break ("\sect ") of a figure text at or
// after `from`, or npos. Escaped characters ("\\", "\{", "\}") are stepped
// over, so a text backslash before the letters "sect" is no break.
size_t FindSectionBreak(std::string_view text, size_t from);
