/*
 * Drives the stream calls, from FileOpen to FileClose, against real files in the fixture's
 * directory. Reading tests lay the content down with Write first, while writing tests close the
 * stream and then compare what Read finds, because buffered bytes need not be in the file before
 * the close. Failures come from InjectFault, whose count of 1 spoils one call and lets later ones
 * through, or from a device that is always full. End of file and error are checked as separate
 * states, since FileGets returns null for both.
 */
#include <cstring>

#include "dos_fixture.h"
#include "platform/backend.h"

namespace platform::testing {
namespace {

class DosStreams : public DosFixture {};

TEST_F(DosStreams, GetsStopsAfterSizeLessOneOrALineFeed) {
    Write("ser900.ini", "Sample Statistics Series\nSecond\nabcdefghij");
    DosFile* file = FileOpen("SER900.INI", "rb");
    ASSERT_NE(file, nullptr);
    char line[40];
    ASSERT_NE(FileGets(line, sizeof line, file), nullptr);
    EXPECT_STREQ(line, "Sample Statistics Series\n");
    // A size of 4 leaves room for three characters and the terminating null, so "Second\n" comes
    // back as "Sec" and then "ond\n". The rest of a cut line must not be lost.
    ASSERT_NE(FileGets(line, 4, file), nullptr);
    EXPECT_STREQ(line, "Sec");
    ASSERT_NE(FileGets(line, sizeof line, file), nullptr);
    EXPECT_STREQ(line, "ond\n");
    ASSERT_NE(FileGets(line, sizeof line, file), nullptr);
    EXPECT_STREQ(line, "abcdefghij");  // the last line has no line feed
    EXPECT_EQ(FileGets(line, sizeof line, file), nullptr);
    EXPECT_TRUE(FileEof(file));
    EXPECT_FALSE(FileError(file));
    EXPECT_EQ(FileClose(file), 0);
}

// A long text read back in 511-character pieces, as the outputs copy the report: the pieces end
// after each line feed and put the file together again byte for byte, also where a line crosses
// the end of what one read of the disk brought in.
TEST_F(DosStreams, GetsPiecesMakeUpTheFileAgain) {
    std::string text;
    for (int line = 0; text.size() < 200000; ++line) {
        text += std::string(static_cast<std::size_t>(line * 37 % 1300), 'a' + line % 26) + "\r\n";
    }
    text += "no line feed at the end";
    Write("long.txt", text);
    DosFile* file = FileOpen("long.txt", "rb");
    ASSERT_NE(file, nullptr);
    std::string again;
    char piece[512];
    while (FileGets(piece, sizeof piece, file) != nullptr) {
        const std::string got = piece;
        ASSERT_LE(got.size(), 511u);
        // A piece may be short only if it ends in a line feed or reaches the end of the text, so a
        // piece cut off where a disk read ended fails here.
        ASSERT_TRUE(got.size() == 511 || got.back() == '\n' ||
                    again.size() + got.size() == text.size())
            << "a piece ended early at " << again.size();
        again += got;
    }
    EXPECT_TRUE(FileEof(file));
    EXPECT_FALSE(FileError(file));
    EXPECT_EQ(FileClose(file), 0);
    EXPECT_EQ(again, text);
}

// Reads of a whole record, of more than the file holds, and after a read-ahead: the same bytes
// whichever way they come.
TEST_F(DosStreams, ReadsOfAnySizeGiveTheFileInOrder) {
    std::string bytes(5000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The pattern repeats only every 251 bytes, so bytes skipped or given twice show up in the
        // comparisons unless the shift is a multiple of 251.
        bytes[i] = static_cast<char>(i * 7 % 251);
    }
    Write("data.bin", bytes);
    DosFile* file = FileOpen("data.bin", "rb");
    ASSERT_NE(file, nullptr);
    std::string got(1488, '\0');
    EXPECT_EQ(FileRead(got.data(), 1, 1488, file), 1488u);  // a month file's record, whole
    EXPECT_EQ(got, bytes.substr(0, 1488));
    EXPECT_EQ(FileGetc(file), static_cast<unsigned char>(bytes[1488]));  // fills a read-ahead
    got.assign(3000, '\0');
    EXPECT_EQ(FileRead(got.data(), 1, 3000, file), 3000u);
    EXPECT_EQ(got, bytes.substr(1489, 3000));
    // The position counts what the caller has taken, not what was read ahead: 1488 + 1 + 3000 =
    // 4489. That leaves 5000 - 4489 = 511 bytes for the last read.
    EXPECT_EQ(FileTell(file), 4489);
    EXPECT_FALSE(FileEof(file));
    got.assign(2000, '\0');
    EXPECT_EQ(FileRead(got.data(), 1, 2000, file), 511u);  // only what is left
    EXPECT_EQ(got.substr(0, 511), bytes.substr(4489));
    EXPECT_TRUE(FileEof(file));
    EXPECT_EQ(FileClose(file), 0);
}

TEST_F(DosStreams, WritesAreBinaryAndComplete) {
    DosFile* file = FileOpen("REP007.TMP", "wb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(FilePuts("Statistics for \"x\"\r\n", file), 0);
    EXPECT_EQ(FilePrintf(file, "%s\t%5d\r\n", "Total", 42), 13);
    const std::string big(100000, 'z');  // more than the buffer holds
    EXPECT_EQ(FileWrite(big.data(), 1, big.size(), file), big.size());
    // The three writes add 20, 13 and 100000 bytes. The tell comes before the close, so it must
    // count bytes still in the buffer too.
    EXPECT_EQ(FileTell(file), 20 + 13 + 100000);
    EXPECT_EQ(FileClose(file), 0);
    EXPECT_EQ(Read("REP007.TMP"), "Statistics for \"x\"\r\nTotal\t   42\r\n" + big);

    // The lower-case name must find the existing REP007.TMP and append to it, and the Exists check
    // below shows that no second file was made.
    file = FileOpen("rep007.tmp", "ab");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(FilePuts("END", file), 0);
    EXPECT_EQ(FileClose(file), 0);
    EXPECT_EQ(Read("REP007.TMP").substr(20 + 13 + 100000), "END");
    EXPECT_FALSE(Exists("rep007.tmp"));
}

TEST_F(DosStreams, ReadSeekTellAndUpdate) {
    Write("data.bin", std::string("\x01\x02\x03\x04\x05\x06", 6));
    DosFile* file = FileOpen("DATA.BIN", "r+b");
    ASSERT_NE(file, nullptr);
    unsigned char words[4];
    // Counts are in items, not bytes: two items of 2 bytes move the position to 4.
    EXPECT_EQ(FileRead(words, 2, 2, file), 2u);
    EXPECT_EQ(words[3], 4);
    EXPECT_EQ(FileTell(file), 4);
    EXPECT_EQ(FileSeek(file, 1, 0), 0);
    EXPECT_EQ(FileGetc(file), 2);
    // The write follows a read with no seek between. It must land at the caller's position, 2,
    // even if the stream has already read further ahead from the disk.
    EXPECT_EQ(FileWrite("X", 1, 1, file), 1u);  // at offset 2
    EXPECT_EQ(FileSeek(file, -1, 2), 0);
    EXPECT_EQ(FileGetc(file), 6);
    EXPECT_EQ(FileGetc(file), FILE_EOF);
    EXPECT_TRUE(FileEof(file));
    // The seek must clear the end-of-file state that the failed FileGetc set.
    EXPECT_EQ(FileSeek(file, 0, 0), 0);
    EXPECT_FALSE(FileEof(file));
    char items[8];
    // Six bytes hold one item of 4 and two bytes over, and only the whole item is counted.
    EXPECT_EQ(FileRead(items, 4, 2, file), 1u);  // a whole item and part of one
    EXPECT_EQ(FileClose(file), 0);
    EXPECT_EQ(Read("data.bin"), std::string("\x01\x02X\x04\x05\x06", 6));
}

TEST_F(DosStreams, OpenFailures) {
    EXPECT_EQ(FileOpen("missing.dat", "rb"), nullptr);
    EXPECT_EQ(FileOpen("nodir\\new.dat", "wb"), nullptr);
    EXPECT_EQ(FileOpen("x.dat", "q"), nullptr);
    EXPECT_EQ(FileOpen("x.dat", "wx"), nullptr);
    // The refused modes must not leave an empty file behind.
    EXPECT_FALSE(Exists("x.dat"));
    InjectFault("dos-create", 1);
    EXPECT_EQ(FileOpen("x.dat", "wb"), nullptr);
    DosFile* file = FileOpen("x.dat", "wb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(FileGetc(file), FILE_EOF);  // not open for reading
    EXPECT_TRUE(FileError(file));
    FileClose(file);
    InjectFault("dos-open", 1);
    // x.dat exists by now, so the null can only come from the injected fault.
    EXPECT_EQ(FileOpen("x.dat", "rb"), nullptr);
}

TEST_F(DosStreams, AFailedWriteIsNeverReportedAsSuccess) {
    DosFile* file = FileOpen("rep007.tmp", "wb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(FilePuts("first line\r\n", file), 0);  // buffered
    InjectFault("dos-write", 1);                     // the next write call finds the disk full
    EXPECT_EQ(FileWrite("abc", 1, 3, file), 0u);
    EXPECT_TRUE(FileError(file));
    // Only one fault was injected, so these failures show that the error stays with the stream:
    // later writes are refused and the close reports it as well.
    EXPECT_EQ(FilePuts("more", file), FILE_EOF);
    EXPECT_LT(FilePrintf(file, "%d", 5), 0);
    EXPECT_EQ(FileClose(file), FILE_EOF);
}

TEST_F(DosStreams, AFullDiskFailsTheFinalFlush) {
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    DriveSetting drive;
    drive.letter = 'V';
    drive.type = DRIVE_FIXED;
    drive.root = "/dev";
    // Drive V: now stands for /dev, so "V:\full" opens /dev/full, a device that opens normally but
    // fails each write for lack of space.
    ConfigureDrive(drive);
    DosFile* file = FileOpen("V:\\full", "wb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(FilePuts("fits in the buffer", file), 0);
    // The text only reached the buffer, so the close, which flushes it, is the first call that can
    // report the full disk.
    EXPECT_EQ(FileClose(file), FILE_EOF);

    file = FileOpen("V:\\full", "wb");
    ASSERT_NE(file, nullptr);
    const std::string big(100000, 'z');  // more than the buffer holds: written at once
    EXPECT_LT(FileWrite(big.data(), 1, big.size(), file), big.size());
    EXPECT_TRUE(FileError(file));
    EXPECT_EQ(FileClose(file), FILE_EOF);
}

TEST_F(DosStreams, ReadFaults) {
    Write("a.txt", "line\n");
    DosFile* file = FileOpen("a.txt", "rb");
    ASSERT_NE(file, nullptr);
    InjectFault("dos-read", 1);
    char line[8];
    EXPECT_EQ(FileGets(line, sizeof line, file), nullptr);
    EXPECT_TRUE(FileError(file));
    FileClose(file);
}

TEST_F(DosStreams, TheHandleBeneath) {
    Write("a.txt", "x");
    DosFile* file = FileOpen("a.txt", "rb");
    ASSERT_NE(file, nullptr);
    WORD date = 0, time = 0;
    EXPECT_EQ(DosGetFileTime(FileHandle(file), &date, &time), DOS_OK);
    // A packed DOS date counts days and months from 1, so a real date is never 0.
    EXPECT_NE(date, 0);
    EXPECT_EQ(FileClose(file), 0);
    EXPECT_EQ(FileClose(nullptr), FILE_EOF);
}

}  // namespace
}  // namespace platform::testing
