// The period of a run from the report dialog's date controls, and the questions on periods that
// look wrong. Every box is owned by the dialog.
#pragma once

#include "platform/win.h"

// One Month and Multiple Months: the period from combo boxes 130 and 110.
void TakeMonthListPeriod(platform::HWND dialog);
// Other: the dates typed into 128 "First Day" and 129 "Last Day". 0 after one warning.
platform::BOOL ReadTypedDates(platform::HWND dialog);
// The first date lies after the last: 1 when the user accepted the swapped period.
platform::BOOL AskReversedPeriod(platform::HWND dialog);
// Other: compares the typed period's ends with the earliest and latest data months.
void ScanRangeAgainstData(platform::HWND dialog);
// 1 when the user accepted a report with zeros for the missing months.
platform::BOOL AskMissingMonths(platform::HWND dialog);
// 1 when the user really wants a period reaching a year or more beyond the data.
platform::BOOL AskFarOffDates(platform::HWND dialog);
