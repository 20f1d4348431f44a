/*
 * Checks the command line and directory with which the report viewer is started, for two series
 * numbers. Each case selects a series, derives the file names from it and then opens the viewer;
 * the backend records the start for the test to compare.
 */
#include <gtest/gtest.h>

#include "output/outputs.h"
#include "output/report_files.h"
#include "outputs_fixture.h"
#include "platform/dos.h"
#include "testing/statistics_files.h"

namespace {

using OutputsNotepad = OutputsTest;

TEST_F(OutputsNotepad, TheViewerIsStartedWithTheBareReportFileName) {
    struct Case {
        int series;
        const char* command;
    } const cases[] = {
        {7, "notepad.exe rep007.tmp"},
        {0, "notepad.exe rep000.tmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Both cases share one backend, so a start recorded by the first would break the size
        // check of the second.
        backend.execs.clear();
        SelectSeries(c.series);
        MakeReportFileNames();

        OpenReportInNotepad();

        ASSERT_EQ(backend.execs.size(), 1u);
        EXPECT_EQ(backend.execs[0].commandLine, c.command);
        EXPECT_EQ(backend.execs[0].directory, platform::DosCurrentPath());  // the scratch directory
        EXPECT_TRUE(backend.messageBoxes.empty());
    }
}

}  // namespace
