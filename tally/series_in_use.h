// Which series the buttons count for: the one tallo.ini names, while it has a definition file.
#pragma once

// Reads tallo.ini and the series' definition into Tally. Without tallo.ini, the lowest series with
// a definition file, which tallo.ini is then written to name; the default series when there is
// none, or when tallo.ini names a series without a definition file.
void LoadSeriesInUse();

// Makes `series` the one in use in Tally (not in tallo.ini); FALSE, with Tally unchanged, when
// its definition file cannot be read.
bool UseSeries(int series);
