/*
 * Checks how the install step puts CTL3DV2.DLL into the Windows SYSTEM directory. A missing
 * library is copied, one dated before 23 November 1993 is renamed and replaced after a Yes, and
 * one from that day or later stays. The placement tests stage files, dates and answers through the
 * fixture, call PlaceControlsLibrary, then read back boxes, files and installer.libraryPlaced. The
 * call returns true in every scenario here, even when nothing could be written, so the flag is
 * what separates a usable library from a failed placement.
 */
#include "library_placement.h"

#include <gtest/gtest.h>

#include "install_fixture.h"
#include "platform/dos.h"
#include "platform/win.h"

namespace install::testing {
namespace {

using namespace platform;

const char kInstalled[] = "C:\\WINDOWS\\SYSTEM\\CTL3DV2.DLL";
// These four texts are compared character for character, double spaces and line breaks included,
// so a change of wording in the installer has to be repeated here.
const std::string kCurrentText =
    "There is already a copy of CTL3DV2.DLL in your WINDOWS\\SYSTEM directory that seems to be "
    "current.  It will not be replaced.\r\n\nIf Tallimo reports that it is outdated, you should "
    "manually replace it with the backup copy in the Tallimo directory.  See README.TXT if you "
    "need to do this.";
const std::string kOutdatedQuestion =
    "An outdated copy of CTL3DV2.DLL has been found in your WINDOWS\\SYSTEM directory. Is it OK "
    "to rename it as \"CTL3DV2.~DL\" so the newer version can be installed?  The new version is "
    "compatible with programs that use older versions.\r\n\nIf you answer NO, you may need to "
    "manually copy the new version to the WINDOWS\\SYSTEM directory for proper Tallimo graphics.  "
    "See README.TXT";
const std::string kInUseText =
    "Unable to access the old CTL3DV2.DLL.  May be in use, or directory may be write "
    "protected.\r\n\nFile not replaced.";
const std::string kSystemProblemText =
    "Unable to write to WINDOWS SYSTEM directory.\r\n\nYou will need to manually copy CTL3DV2.DLL "
    "to that directory, or to the WINDOWS directory if the SYSTEM directory is write protected.";

class InstallLibraryPlacement : public InstallFixture {
  protected:
    void InstallOldLibrary(int year, int month, int day, int hour = 12) {
        WriteBytes("WINDOWS/SYSTEM/CTL3DV2.DLL", "installed library");
        // The stamp has to come after the write, because writing gives the file the current time.
        // DOS times count seconds in steps of two, so the even 58 survives packing.
        SetDosTime(kInstalled, PackDosDate(year, month, day), PackDosTime(hour, 59, 58));
    }
    std::string NewLibrary() const { return PatternBytes(700, 1); }
};

TEST_F(InstallLibraryPlacement, TheAgeRuleLooksAtTheDateOnly) {
    EXPECT_TRUE(IsOutdatedLibraryDate(PackDosDate(1993, 11, 22)));
    EXPECT_FALSE(IsOutdatedLibraryDate(PackDosDate(1993, 11, 23)));
    EXPECT_TRUE(IsOutdatedLibraryDate(PackDosDate(1980, 1, 1)));
    EXPECT_FALSE(IsOutdatedLibraryDate(PackDosDate(2030, 1, 1)));
    // Year since 1980, month and day sit in descending bits: 13 * 512 + 11 * 32 + 23 = 7031 =
    // 0x1B77. Packed dates therefore compare as plain numbers in calendar order.
    EXPECT_EQ(PackDosDate(1993, 11, 23), 0x1B77);
}

TEST_F(InstallLibraryPlacement, PathsUseTheLowerCasedSystemDirectory) {
    const LibraryPaths paths = MakeLibraryPaths("C:\\WINDOWS\\SYSTEM", "C:\\SRC", "ctl3dv2.dll");
    EXPECT_EQ(paths.source, "C:\\SRC\\ctl3dv2.dll");
    EXPECT_EQ(paths.installed, "c:\\windows\\system\\ctl3dv2.dll");
    EXPECT_EQ(paths.old, "c:\\windows\\system\\ctl3dv2.~dl");
}

TEST_F(InstallLibraryPlacement, AnAbsentLibraryIsCopiedWithoutAQuestion) {
    ASSERT_TRUE(PlaceControlsLibrary(HWND{}));
    EXPECT_TRUE(fakeUi.boxes.empty());
    EXPECT_EQ(ReadBytes("WINDOWS/SYSTEM/ctl3dv2.dll"), NewLibrary());
    // The copy keeps the date and time of its source. Stamped with the moment of copying instead,
    // it would pass the age rule whatever its real age.
    EXPECT_EQ(DosDateOf(kInstalled), DosDateOf("C:\\SRC\\CTL3DV2.DLL"));
    EXPECT_EQ(DosTimeOf(kInstalled), DosTimeOf("C:\\SRC\\CTL3DV2.DLL"));
    EXPECT_TRUE(installer.libraryPlaced);
    EXPECT_EQ(fakeUi.statuses, (std::vector<std::string>{"Checking SYSTEM Directory ...",
                                                         "    Copying CTL3DV2.DLL ..."}));
}

TEST_F(InstallLibraryPlacement, OneDayBeforeTheCutIsOutdatedAndYesReplacesIt) {
    InstallOldLibrary(1993, 11, 22);
    fakeUi.answers = {IDYES};
    ASSERT_TRUE(PlaceControlsLibrary(HWND{}));
    ASSERT_EQ(fakeUi.boxes.size(), 1u);
    EXPECT_EQ(fakeUi.boxes[0].text, kOutdatedQuestion);
    EXPECT_EQ(fakeUi.boxes[0].type, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(ReadBytes("WINDOWS/SYSTEM/ctl3dv2.~dl"), "installed library");
    EXPECT_EQ(ReadBytes("WINDOWS/SYSTEM/ctl3dv2.dll"), NewLibrary());
    EXPECT_TRUE(installer.libraryPlaced);
}

TEST_F(InstallLibraryPlacement, YesReplacesAnEarlierOldLibrary) {
    InstallOldLibrary(1992, 5, 1);
    WriteBytes("WINDOWS/SYSTEM/CTL3DV2.~DL", "even older");
    fakeUi.answers = {IDYES};
    ASSERT_TRUE(PlaceControlsLibrary(HWND{}));
    // The rename has to succeed although the backup name is already taken, so only the most
    // recently replaced library survives as a backup.
    EXPECT_EQ(ReadBytes("WINDOWS/SYSTEM/ctl3dv2.~dl"), "installed library");
    EXPECT_FALSE(ExistsAsNamed("WINDOWS/SYSTEM/CTL3DV2.~DL"));  // the earlier one
}

TEST_F(InstallLibraryPlacement, NoLeavesTheOutdatedCopy) {
    InstallOldLibrary(1993, 11, 22);
    fakeUi.answers = {IDNO};
    // Declining is a normal outcome: the old file stays under its own name, no backup appears, and
    // the library still counts as placed.
    ASSERT_TRUE(PlaceControlsLibrary(HWND{}));
    EXPECT_EQ(ReadBytes("WINDOWS/SYSTEM/CTL3DV2.DLL"), "installed library");
    EXPECT_FALSE(Exists("WINDOWS/SYSTEM/ctl3dv2.~dl"));
    EXPECT_TRUE(installer.libraryPlaced);  // no warning at the end
}

TEST_F(InstallLibraryPlacement, TheCutDayAtAnyTimeIsCurrent) {
    // First and last hour of the cut day: a rule that also weighed the time could treat the two
    // differently. The fake UI is reset on each pass because the box count below is per call.
    for (int hour : {0, 23}) {
        SCOPED_TRACE(hour);
        ResetFakeUi();
        InstallOldLibrary(1993, 11, 23, hour);
        ASSERT_TRUE(PlaceControlsLibrary(HWND{}));
        ASSERT_EQ(fakeUi.boxes.size(), 1u);
        EXPECT_EQ(fakeUi.boxes[0].text, kCurrentText);
        EXPECT_EQ(fakeUi.boxes[0].type, MB_OK);
        EXPECT_EQ(fakeUi.repaints, 1);
        EXPECT_EQ(ReadBytes("WINDOWS/SYSTEM/CTL3DV2.DLL"), "installed library");
        EXPECT_TRUE(installer.libraryPlaced);
    }
}

TEST_F(InstallLibraryPlacement, ALibraryInUseIsNotReplaced) {
    InstallOldLibrary(1993, 1, 1);
    int holder = -1;  // a running program has the library open
    ASSERT_EQ(DosOpen(kInstalled, OpenAccess::ReadWrite, OpenShare::DenyNone, &holder), DOS_OK);
    // Yes gets past the question, so the failure comes from the open handle and shows up as the
    // second box.
    fakeUi.answers = {IDYES};
    EXPECT_TRUE(PlaceControlsLibrary(HWND{}));
    // Closed before the first ASSERT, which would leave the test early and keep the library open.
    DosClose(holder);
    ASSERT_EQ(fakeUi.boxes.size(), 2u);
    EXPECT_EQ(fakeUi.boxes[1].text, kInUseText);
    EXPECT_EQ(fakeUi.boxes[1].type, MB_OK);
    EXPECT_FALSE(installer.libraryPlaced);
    EXPECT_EQ(ReadBytes("WINDOWS/SYSTEM/CTL3DV2.DLL"), "installed library");
}

TEST_F(InstallLibraryPlacement, NoSystemDirectoryIsReportedAndTheInstallationGoesOn) {
    SetSystemDirectory(std::nullopt);
    EXPECT_TRUE(PlaceControlsLibrary(HWND{}));
    ASSERT_EQ(fakeUi.boxes.size(), 1u);
    EXPECT_EQ(fakeUi.boxes[0].text, kSystemProblemText);
    EXPECT_EQ(fakeUi.boxes[0].type, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_FALSE(installer.libraryPlaced);
}

}  // namespace
}  // namespace install::testing
