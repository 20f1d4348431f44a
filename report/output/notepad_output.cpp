#include "output/outputs.h"
#include "output/report_files.h"
#include "platform/win.h"

using namespace platform;

// The command line names the ReportFile by its bare name, so the viewer finds it in the current
// directory, which it is started in. The layer returns once the viewer has read the file, so
// the run may delete it right afterwards; a viewer that cannot be started is not reported.
void OpenReportInNotepad() {
    WinExec(ReportFileNames.notepadCommand, SW_SHOWNORMAL);
}
