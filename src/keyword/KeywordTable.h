#pragma once
// The keys and block names of the keyword text format, defined once: the writer
// and every loader name a key by its KW_ value and get its text from here, so a
// key can never be spelt one way on writing and another on reading.
#include <cstdint>
#include <string_view>

enum EKeyword : uint16_t {
#define KW(name) KW_##name,
#include "keyword/KeywordList.inc"
#undef KW
    KW_Count
};

// The key's text as it stands in files ("FigureStyle").
const char* KeywordName(EKeyword kw);
// The same as a view (empty for no key).
extern const std::string_view kKeywordTexts[KW_Count + 1];
inline std::string_view KeywordText(EKeyword kw)
{
    return kKeywordTexts[kw < KW_Count ? kw : KW_Count];
}
// The key whose text is exactly `word`, or KW_Count when none is.
EKeyword LookupKeyword(std::string_view word);

// Fixed texts of the format that are not keys.
inline constexpr const char* KW_TEXT_HEADER = "KAVO Diagram File\r\nVersion %1.2f\r\n";
inline constexpr const char* KW_TEXT_MAGIC = "KAVO";
inline constexpr const char* KW_TEXT_OLD_MAGIC = "KAVO  Copyright";
// String-table ids of the section comments of a diagram file, in the order
// the save writes them (CKeywordWriter::WriteResLine).
inline constexpr unsigned KW_TEXT_SECTION_GLOBALS = 12701;
inline constexpr unsigned KW_TEXT_SECTION_GRAPHICS = 12702;
inline constexpr unsigned KW_TEXT_SECTION_FIGURE_SYMBOLS = 12703;
inline constexpr unsigned KW_TEXT_SECTION_END_SYMBOLS = 12704;
inline constexpr unsigned KW_TEXT_SECTION_FIGURE_STYLES = 12705;
inline constexpr unsigned KW_TEXT_SECTION_CONNECTOR_STYLES = 12706;
inline constexpr unsigned KW_TEXT_SECTION_OBJECTS = 12707;
inline constexpr unsigned KW_TEXT_SECTION_STAPLES = 12708;
inline constexpr unsigned KW_TEXT_SECTION_GROUPS = 12709;
// The version this program writes and the newest it reads without asking.
inline constexpr double KW_FILE_VERSION = 5.08;
// Files below this version have 16 bytes on a binary data line, newer ones 32.
inline constexpr double KW_VERSION_WIDE_DATA = 3.01;
