/*
 * Pins down the rules that decide whether a path typed as the installation target is taken: its
 * shape, its drive, the room on that drive and the spelling of its directory names. The larger
 * tests walk a table of inputs and expected results, and SCOPED_TRACE names the current row so
 * that a failure shows which one broke. Message texts are compared character by character, so a
 * change of wording in the checked code has to be repeated here. The tests share only constant
 * strings and do not depend on the order they run in.
 */
#include "target_checks.h"

#include <gtest/gtest.h>

#include "platform/dos.h"
#include "platform/win.h"

namespace install {
namespace {

using namespace platform;

// The colon has to be the second character and the backslash the third: "CC\TALLIMO" fails on the
// second, "C:TALLIMO" and "C:/TALLIMO" on the third. "C:" and the empty text end too early and are
// refused as well.
TEST(InstallTargetFormat, NeedsColonAndBackslashBehindTheLetter) {
    struct Case {
        const char* text;
        bool accepted;
    } cases[] =
        {
            {"C:\\TALLIMO", true}, {"c:\\x", true},
            {"1:\\X", true},  // the letter is checked later
            {"C:\\", true},        {"C:TALLIMO", false},
            {"C:/TALLIMO", false}, {"CC\\TALLIMO", false},
            {"C:", false},         {"", false},
        };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HasTargetFormat(c.text), c.accepted);
    }
    EXPECT_EQ(FormatMessage().text,
              "The directory entry must begin with a drive letter, followed by a colon (:) and a "
              "backslash (\\), and then the directory name.");
    EXPECT_EQ(FormatMessage().style, MB_OK | MB_ICONINFORMATION);
}

// The letter goes into the text without a change of case, so 'q' gives "q:" and 'N' gives "N:".
TEST(InstallTargetDrive, MessagesShowTheLetterAsEntered) {
    EXPECT_EQ(InvalidDriveMessage('q').text,
              "\"q:\" is not a valid drive. Please change the drive letter.");
    EXPECT_EQ(InvalidDriveMessage('1').text,
              "\"1:\" is not a valid drive. Please change the drive letter.");
    EXPECT_EQ(InvalidDriveMessage('q').style, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(FloppyDriveMessage('a').text,
              "\"a:\" is a floppy drive. Please change the drive letter to a hard drive.");
    EXPECT_EQ(FloppyDriveMessage('a').style, MB_OK | MB_ICONINFORMATION);
    EXPECT_EQ(RemoteDriveQuestion('N').text,
              "\"N:\" is a remote drive.\r\n\nDo you wish to install Tallimo on the remote drive?  "
              "If you choose NO, you can select another drive.");
    // MB_DEFBUTTON2 makes No the default button, so pressing Enter without reading does not choose
    // the remote drive.
    EXPECT_EQ(RemoteDriveQuestion('N').style, MB_YESNO | MB_DEFBUTTON2 | MB_ICONSTOP);
    EXPECT_EQ(FreeSpaceErrorMessage().text, "Error checking free space on disk");
    // This is the form in which Windows list and combo boxes show a drive when they are filled
    // with a directory listing.
    EXPECT_EQ(DriveListEntry('c'), "[-c-]");
}

// Whatever is neither removable nor remote counts as usable, so a drive of unknown type is not
// turned away at this step.
TEST(InstallTargetDrive, OnlyRemovableAndRemoteDrivesAreSpecial) {
    EXPECT_EQ(ClassifyDrive(DRIVE_REMOVABLE), DriveKind::Floppy);
    EXPECT_EQ(ClassifyDrive(DRIVE_REMOTE), DriveKind::Remote);
    EXPECT_EQ(ClassifyDrive(DRIVE_FIXED), DriveKind::Usable);
    EXPECT_EQ(ClassifyDrive(DRIVE_NONE), DriveKind::Usable);  // cannot be determined
    EXPECT_EQ(ClassifyDrive(5), DriveKind::Usable);           // a CD-ROM, say
}

// Serves both as the rule's source path and as the end of one expected refusal, so the two cannot
// drift apart.
constexpr const char kSourcePath[] = "C:\\TALLY";

// Expected when the target is the source directory itself, where 26 KB (26 * 1024 = 26,624 bytes)
// is enough.
const std::string kSameDirectoryMessage =
    "Insufficient disk space on this drive.\r\nYou need 26 KB to install Tallimo in the current "
    "directory, where you already have the other files.\r\n\nIf you want to install Tallimo on "
    "this drive, you can do so by moving all the Tallimo files onto a floppy disk,  and running "
    "INSTALL.EXE from there.  See README.TXT for details.";
// Expected on the source drive when the free space is below 247 KB (252,928 bytes) but above
// 26,624 bytes, so that installing in the source directory would still work.
const std::string kSameDriveRoomInSourceMessage =
    std::string(
        "Insufficient disk space to copy on selected drive.\r\n247 KB free space "
        "required.\r\nThere is sufficient space if you install in the same directory "
        "where you already have the Tallimo files.\r\n\nOr, you can move all the Tallimo "
        "files onto a floppy disk and run INSTALL.EXE from there.") +
    kSourcePath;
// Expected on the source drive when there is not even room for an installation in the source
// directory.
const std::string kSameDriveMessage =
    "Insufficient disk space on this drive.\r\n247 KB free space required.\r\n\nIf you want to "
    "install Tallimo on this drive, you can do so by moving all the Tallimo files onto a floppy "
    "disk, and running INSTALL.EXE from there.  See README.TXT for details.";
const std::string kOtherDriveMessage =
    "Insufficient disk space on selected drive.\r\n247 KB bytes free space required.\r\n\nTo "
    "proceed with installation, you must select another drive with sufficient space, or create "
    "space on the selected drive.";

// Each limit is tried at the exact byte and one below it. The full 252,928 bytes are accepted in
// all three situations; 26,624 bytes are accepted in the source directory, but on the rest of the
// source drive that same figure does not yet earn the hint about the source directory, which
// starts at 26,625.
TEST(InstallFreeSpace, BoundariesAndRows) {
    struct Case {
        const char* name;
        std::uint64_t free;
        bool sameDirectory, sameDrive;
        // Points at one of the message constants above, which outlive the table.
        const std::string* refusal;  // nullptr: accepted
    } cases[] = {
        {"other drive, exactly enough", 252928, false, false, nullptr},
        {"other drive, one byte short", 252927, false, false, &kOtherDriveMessage},
        {"other drive, empty", 0, false, false, &kOtherDriveMessage},
        {"source directory, exactly enough", 26624, true, true, nullptr},
        {"source directory, one byte short", 26623, true, true, &kSameDirectoryMessage},
        {"source directory, full room", 252928, true, true, nullptr},
        {"source drive, room in source only", 26625, false, true, &kSameDriveRoomInSourceMessage},
        {"source drive, just short of full", 252927, false, true, &kSameDriveRoomInSourceMessage},
        {"source drive, 26,624 is not more", 26624, false, true, &kSameDriveMessage},
        {"source drive, little", 100, false, true, &kSameDriveMessage},
        {"source drive, exactly enough", 252928, false, true, nullptr},
        {"beyond 32 bits does not wrap", (std::uint64_t{1} << 32) + 5, false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No required sizes are set here, so the 247 KB and 26 KB limits under test are the
        // checked code's own.
        SpaceRule rule;
        rule.freeBytes = c.free;
        rule.sameDirectory = c.sameDirectory;
        rule.sameDrive = c.sameDrive;
        rule.sourcePath = kSourcePath;
        const auto refusal = FreeSpaceRefusal(rule);
        if (c.refusal == nullptr) {
            // The streamed part is evaluated only when the expectation fails, that is when a
            // refusal exists, so an empty optional is not dereferenced.
            EXPECT_FALSE(refusal.has_value()) << refusal->text;
        } else {
            // ASSERT leaves the test at once, because the next lines dereference the refusal.
            ASSERT_TRUE(refusal.has_value());
            EXPECT_EQ(refusal->text, *c.refusal);
            EXPECT_EQ(refusal->style, MB_OK | MB_ICONEXCLAMATION);
        }
    }
}

// The fixed figure is the least an installation asks for; beyond it, the bytes it copies in
// whole kilobytes.
TEST(InstallSpaceNeeded, IsTheBytesToCopyButNeverLessThanTheFixedFigure) {
    // One byte over 247 KB rounds up to 248. The last row, 2^50 bytes, is 2^40 KB, which does not
    // fit an int, so the result stops at 0x7FFFFFFF.
    const struct {
        std::uint64_t bytes;
        int kilobytes;
    } cases[] = {
        {0, 247},
        {247 * 1024, 247},
        {247 * 1024 + 1, 248},
        {1024 * 1024, 1024},
        {std::uint64_t{1} << 50, 0x7FFFFFFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(SpaceNeededKB(247, c.bytes), c.kilobytes);
    }
}

// Expected when nothing is left behind "C:\" after cleaning, as with "C:\\..\.".
const std::string kRootMessage =
    "You must include a directory name.  Installing an application with multiple files on the "
    "Root directory is asking for trouble.";
const std::string kIllegalMessage =
    "Illegal spaces or characters in directory name.  Please reenter.";
const std::string kAdjacentMessage =
    "A period and a backslash are adjacent in your directory name.  This is not allowed.  "
    "Please reenter.";

// For a segment without a period that is longer than eight characters. The segment appears in
// upper case whatever was typed: "abcdefghi" is reported as "ABCDEFGHI".
std::string TooLong(const char* segment) {
    return std::string("The directory name ") + segment +
           " exceeds the maximum length.  Please reenter.";
}
// The message names the whole segment, not just the extension. This check wins over the one on the
// first part: "abcdefghi.wxyz" breaks both limits and gets this text.
std::string ExtensionTooLong(const char* segment) {
    return std::string("The extension (after the period) of directory name ") + segment +
           " is too long. Only 3 characters are allowed.";
}
// For a segment with a period whose part before it is longer than eight characters.
std::string FirstPartTooLong(const char* segment) {
    return std::string("The first segment of the directory name ") + segment +
           ", before the period, exceeds the maximum length.  Please reenter.";
}

// The extension is everything behind the first period, later periods included: "a.b.c" passes
// because "b.c" has three characters, while "a.b.cd" fails because "b.cd" has four. The rows with
// punctuation show that those characters are legal: all sixteen in one segment fail for length
// only, and split into eight and eight they pass.
TEST(InstallNameRules, CleaningAndEveryMessage) {
    struct Case {
        const char* entered;
        // Also checked for refused rows. "C:\A\\.B" keeps its double backslash because that
        // refusal comes before repeated backslashes are joined.
        const char* editText;  // the edit field afterwards
        std::string refusal;   // empty: accepted
        // The whole path in upper case. This and the tail are compared for accepted rows only, so
        // refused rows leave them empty.
        const char* targetPath = "";
        // What follows "C:\", in the case it was typed.
        const char* targetTail = "";
        // Only the refusal for an adjacent period and backslash uses another icon.
        UINT icon = MB_ICONINFORMATION;
    } cases[] = {
        {"C:\\TALLIMO", "C:\\TALLIMO", "", "C:\\TALLIMO", "TALLIMO"},
        {"c:\\tallimo\\data", "c:\\tallimo\\data", "", "C:\\TALLIMO\\DATA", "tallimo\\data"},
        {"C:\\\\.\\TALLIMO\\.\\", "C:\\TALLIMO", "", "C:\\TALLIMO", "TALLIMO"},
        {"C:\\A\\\\\\B", "C:\\A\\B", "", "C:\\A\\B", "A\\B"},
        {"C:\\A..B", "C:\\A.B", "", "C:\\A.B", "A.B"},
        {"C:\\", "C:\\", kRootMessage},
        {"C:\\\\..\\.", "C:\\", kRootMessage},
        {"C:\\MY DIR", "C:\\MY DIR", kIllegalMessage},
        {"C:\\A+B", "C:\\A+B", kIllegalMessage},
        {"C:\\A,B", "C:\\A,B", kIllegalMessage},
        {"C:\\A/B", "C:\\A/B", kIllegalMessage},
        {"C:\\A\\.B", "C:\\A\\.B", kAdjacentMessage, "", "", MB_ICONEXCLAMATION},
        {"C:\\A.\\B", "C:\\A.\\B", kAdjacentMessage, "", "", MB_ICONEXCLAMATION},
        {"C:\\A\\\\.B", "C:\\A\\\\.B", kAdjacentMessage, "", "", MB_ICONEXCLAMATION},
        {"C:\\ABCDEFGH", "C:\\ABCDEFGH", "", "C:\\ABCDEFGH", "ABCDEFGH"},
        {"C:\\abcdefgh.ijk", "C:\\abcdefgh.ijk", "", "C:\\ABCDEFGH.IJK", "abcdefgh.ijk"},
        {"C:\\a.b", "C:\\a.b", "", "C:\\A.B", "a.b"},
        {"C:\\a.b.c", "C:\\a.b.c", "", "C:\\A.B.C", "a.b.c"},  // only the first period splits
        {"C:\\_^$~!#%&-{}()@`'", "C:\\_^$~!#%&-{}()@`'", TooLong("_^$~!#%&-{}()@`'")},
        {"C:\\_^$~!#%&\\-{}()@`'", "C:\\_^$~!#%&\\-{}()@`'", "", "C:\\_^$~!#%&\\-{}()@`'",
         "_^$~!#%&\\-{}()@`'"},
        {"C:\\abcdefghi", "C:\\abcdefghi", TooLong("ABCDEFGHI")},
        {"C:\\ok\\abcdefghi.x", "C:\\ok\\abcdefghi.x", FirstPartTooLong("ABCDEFGHI.X")},
        {"C:\\a.bcde", "C:\\a.bcde", ExtensionTooLong("A.BCDE")},
        {"C:\\a.b.cd", "C:\\a.b.cd", ExtensionTooLong("A.B.CD")},
        {"C:\\abcdefghi.wxyz", "C:\\abcdefghi.wxyz", ExtensionTooLong("ABCDEFGHI.WXYZ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entered);
        const NameCheckResult result = CheckDirectoryNameRules(c.entered);
        // Calling back() on an empty vector is undefined, so the test must stop here if no edit
        // text was recorded.
        ASSERT_FALSE(result.editTexts.empty());
        EXPECT_EQ(result.editTexts.back(), c.editText);
        EXPECT_EQ(result.accepted, c.refusal.empty());
        if (c.refusal.empty()) {
            EXPECT_EQ(result.targetPath, c.targetPath);
            EXPECT_EQ(result.targetTail, c.targetTail);
        } else {
            EXPECT_EQ(result.message.text, c.refusal);
            EXPECT_EQ(result.message.style, MB_OK | c.icon);
        }
    }
}

// In the first input, stripping drops the leading period and the trailing backslash, giving
// "C:\A\\B"; joining then gives "C:\A\B". Both steps are recorded, in that order.
TEST(InstallNameRules, TheEditFieldIsWrittenAfterStrippingAndAfterJoining) {
    const NameCheckResult doubled = CheckDirectoryNameRules("C:\\.A\\\\B\\");
    EXPECT_EQ(doubled.editTexts, (std::vector<std::string>{"C:\\A\\\\B", "C:\\A\\B"}));
    // The space is refused after stripping and before joining, so only one text is recorded.
    const NameCheckResult illegal = CheckDirectoryNameRules("C:\\.A B");
    EXPECT_EQ(illegal.editTexts, (std::vector<std::string>{"C:\\A B"}));
}

// Bytes above 0x7F pass through unchanged, and 0xC4 and 0xE4, the two cases of one letter in
// Latin-1, do not match. In the literals a hex escape must not be followed by a character that is
// itself a hex digit, or it would be taken into the escape.
TEST(InstallNameRules, CaseHelpersTouchOnlyAsciiLetters) {
    EXPECT_EQ(UpperAscii("c:\\t\xe4llimo_1"), "C:\\T\xe4LLIMO_1");
    EXPECT_TRUE(EqualsIgnoreAsciiCase("C:\\TALLIMO", "c:\\tallimo"));
    EXPECT_FALSE(EqualsIgnoreAsciiCase("C:\\TALLIMO", "C:\\TALLIMO\\"));
    EXPECT_FALSE(EqualsIgnoreAsciiCase("\xc4", "\xe4"));
}

}  // namespace
}  // namespace install
