// The report program's resources: dialog templates 200 (the report dialog), 100 (printing
// progress) and D_COMPRN (the reduced Print dialog), and the icon "TALLO".
#pragma once

#include "platform/win.h"

const platform::DialogTemplate& ReportDialogResource();
const platform::DialogTemplate& PrintProgressResource();
const platform::DialogTemplate& PrintDialogResource();

// Registers all of them with the platform; called once at start-up before any window exists.
void RegisterReportResources();
