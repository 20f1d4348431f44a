// The selected series' categories: how many there are and their captions, read from the series
// definition file ser<NNN>.ini (series 0 has fixed default captions instead).
//
// ser<NNN>.ini: the series name and "\n" (at most 38 characters), the category count as a signed
// 16-bit little-endian number, then one caption line per category, each at most 16 characters
// and "\n". The counting program writes twelve caption lines; unused ones are empty.
#pragma once

#include <cstdint>

#include "platform/types.h"

constexpr int MAX_CATEGORIES = 12;     // the counting program's twelve buttons
constexpr int CAPTION_SLOT_SIZE = 20;  // room for 19 characters and the NUL
constexpr int CAPTION_TOO_LONG = 7;    // longer captions do not fit a tab stop of 8

// 0 to MAX_CATEGORIES: a stored count outside that range is brought into it when it is read.
extern std::int16_t CategoryCount;
// Slot i holds the caption of category i; only the first CategoryCount slots are meaningful.
extern char CaptionTable[MAX_CATEGORIES][CAPTION_SLOT_SIZE];
// 1 when a caption of the selected series is longer than CAPTION_TOO_LONG characters.
extern std::int16_t captionTooLong;

// Fills CategoryCount, CaptionTable and captionTooLong for ReportRequest's series. Returns FALSE,
// after telling the user (the box is owned by owner), when the definition file cannot be opened
// or read;
// the series then has no categories, so nothing of a previous series is carried into a report.
platform::BOOL LoadSeriesDefinition(platform::HWND owner);
