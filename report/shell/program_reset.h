// The report program's state as its start finds it, for running its WinMain again in the same
// process (the fault suite and the program's fuzz target do, run after run).
#pragma once

// The request, the options, the series choices and the window handles as at a start, and every
// window, block and fault of the layer gone.
void ResetReportProgram();
