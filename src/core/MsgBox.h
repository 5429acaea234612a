#pragma once
// printf-style message boxes through the prompt service.
#include "platform/WinTypes.h"

#include <cstddef>

// Longest message text: a message is formatted into a buffer of this many
// characters and a longer text is cut there (it never overruns).
constexpr size_t kMsgBoxMaxText = 256;

// A message box must not open behind the start-up splash window: the
// application installs the function that closes it (null: none). Every message
// box of this family calls it first.
using SplashCloser = void (*)();
void SetMsgBoxSplashCloser(SplashCloser closer);

// Formats the message ("C" locale) and shows it with the box type; returns the
// button chosen.
int MsgBoxPrintf(UINT type, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The same with the format taken from string-table entry id (an empty message
// when the entry is missing).
int MsgBoxResPrintf(UINT type, UINT id, ...);

#include <initializer_list>
#include <string>
#include <string_view>

// The format with each conversion ("%s", "%d", "%.2f" ...) replaced in order by
// the given texts (empty when they run out) and "%%" by "%": safe for formats
// from the string table, whatever conversions they hold.
std::string FormatWithTexts(std::string_view format, std::initializer_list<std::string_view> texts);
// Shows string-table entry id filled with the texts (see FormatWithTexts).
int MsgBoxResTexts(UINT type, UINT id, std::initializer_list<std::string_view> texts);
