// Which series the buttons count for: the one tallo.ini names, while it has a definition file.
#pragma once

// Reads tallo.ini and the series' definition into Tally; the default series when tallo.ini is
// missing or names a series without a definition file.
void LoadSeriesInUse();

// Makes `series` the one in use in Tally (not in tallo.ini); FALSE, with Tally unchanged, when
// its definition file cannot be read.
bool UseSeries(int series);
