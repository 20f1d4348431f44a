// The counting program's resources: the dialog templates D_TALLY, D_SERIES and D_SERIESDEF and
// the icon "TALLO".
#pragma once

#include "platform/win.h"

const platform::DialogTemplate& CountDialogResource();
const platform::DialogTemplate& SeriesDialogResource();
const platform::DialogTemplate& SeriesEditorResource();

// Registers all of them with the platform; called once at start-up before any window exists.
void RegisterTallyResources();
