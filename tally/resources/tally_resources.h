// The counting program's resources: the dialog templates D_TALLY, D_SERIES, D_SERIESDEF and
// D_CHART and the icon "TALLO".
#pragma once

#include "platform/win.h"

const platform::DialogTemplate& CountDialogResource();
const platform::DialogTemplate& SeriesDialogResource();
const platform::DialogTemplate& SeriesEditorResource();
const platform::DialogTemplate& ChartWindowResource();

// Registers all of them with the platform; called once at start-up before any window exists.
void RegisterTallyResources();
