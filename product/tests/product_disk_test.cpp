// The product disk as the build leaves it: the files the installer looks for, with the right
// content, and a 3-D controls library that the installer's age rule takes for current.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "platform/dos.h"
#include "run_command.h"
#include "temporary_folder.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const fs::path kDisk = TALLIMO_DISK_DIR;
const fs::path kSource = TALLIMO_SOURCE_DIR "/product";

TEST(ProductDisk, HoldsExactlyTheProductFilesUnderTheirNames) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(kDisk)) {
        names.insert(entry.path().filename().string());
    }
    const std::set<std::string> expected = {"TALLOREP.EXE", "TALLO.EXE",   "tallo.hlp",
                                            "readme.txt",   "CTL3DV2.DLL", "INSTALL"};
    EXPECT_EQ(names, expected);
}

TEST(ProductDisk, FilesCarryTheirSourcesBytes) {
    const struct {
        const char* diskName;
        fs::path source;
    } cases[] = {
        {"tallo.hlp", kSource / "tallo.hlp"},
        {"readme.txt", kSource / "readme.txt"},
        {"CTL3DV2.DLL", kSource / "ctl3dv2-standin.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.diskName);
        const fs::path onDisk = kDisk / c.diskName;
        ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(onDisk)));
        const std::string bytes = ReadAll(onDisk);
        EXPECT_FALSE(bytes.empty());
        EXPECT_TRUE(bytes == ReadAll(c.source)) << "differs from " << c.source;
    }
}

// The installer copies the disk's programs and checks the target's space for their size: they
// are the built programs without their symbols and debugging information.
TEST(ProductDisk, ProgramsAreTheBuiltOnesStripped) {
    const struct {
        const char* diskName;
        fs::path built;
    } cases[] = {
        {"TALLOREP.EXE", TALLOREP_PROGRAM},
        {"TALLO.EXE", TALLY_PROGRAM},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.diskName);
        const fs::path onDisk = kDisk / c.diskName;
        ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(onDisk)));
        EXPECT_EQ(access(onDisk.c_str(), X_OK), 0);
        const std::string bytes = ReadAll(onDisk);
        const std::string built = ReadAll(c.built);
        EXPECT_EQ(bytes.substr(0, 4), built.substr(0, 4));  // the same kind of program
        EXPECT_LE(bytes.size(), built.size());
        // Section names that only symbols and debugging information bring.
        for (const char* section : {".symtab", ".debug_info", ".debug_line"}) {
            EXPECT_EQ(bytes.find(section), std::string::npos) << section << " is on the disk";
        }
    }
}

TEST(ProductDisk, InstallIsTheInstallerBesideTheOtherPrograms) {
    const fs::path install = kDisk / "INSTALL";
    ASSERT_TRUE(fs::is_symlink(install));
    EXPECT_TRUE(fs::read_symlink(install).is_relative());
    EXPECT_TRUE(fs::equivalent(install, fs::path(INSTALL_PROGRAM)));
    EXPECT_EQ(access(install.c_str(), X_OK), 0);
}

// Read through the DOS services, as the installer reads it.
TEST(ProductDisk, LibraryDateIsCurrentByTheAgeRule) {
    // A drive map of our own: no settings file of the user's is read.
    tallimo::testing::TemporaryFolder config("product-disk-test");
    ASSERT_FALSE(config.path().empty());
    config.Point("XDG_CONFIG_HOME");
    platform::ResetDriveMap();

    const auto dosName = platform::ToDosPath((kDisk / "CTL3DV2.DLL").string());
    ASSERT_TRUE(dosName.has_value());
    int handle = -1;
    ASSERT_EQ(platform::DosOpen(dosName->c_str(), platform::OpenAccess::Read,
                                platform::OpenShare::Compatible, &handle),
              platform::DOS_OK);
    platform::WORD date = 0;
    platform::WORD time = 0;
    EXPECT_EQ(platform::DosGetFileTime(handle, &date, &time), platform::DOS_OK);
    platform::DosClose(handle);

    EXPECT_EQ(date, platform::PackDosDate(1994, 3, 1));
    // 23 November 1993 is the first date the installer takes for a current library.
    EXPECT_GE(date, 0x1B77);
    EXPECT_EQ(platform::PackDosDate(1993, 11, 23), 0x1B77);
}

// The free space the installer asks for when it installs from a disk onto a drive with almost
// none, read from its refusal, in a home of the test's own.
class ProductDiskSpace : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(home_.path().empty());
        home_.Point("HOME");
        home_.Point("XDG_CONFIG_HOME", ".config");
        home_.Point("XDG_DATA_HOME", ".local/share");
        home_.Point("XDG_RUNTIME_DIR", ".run");
        home_.Write("d/.keep", "");
    }

    // -1 when the installer did not refuse.
    int SpaceTheInstallerAsksForKB(const fs::path& disk) {
        home_.Write("scenario.txt", "drive D: type=fixed free=1000 root=\"" +
                                        (home_.path() / "d").string() +
                                        "\"\n"
                                        "type 101 \"D:\\\\TALLIMO\"\n"
                                        "click 1\n"
                                        "answer OK\n"
                                        "click 103\n");
        const auto run = product_tests::RunCommand(
            "cd " + product_tests::Quoted(disk.string()) + " && TALLIMO_SCRIPT=" +
            product_tests::Quoted((home_.path() / "scenario.txt").string()) +
            " TALLIMO_TRANSCRIPT=" + product_tests::Quoted((home_.path() / "run.jsonl").string()) +
            " ./INSTALL 2>&1");
        const std::string transcript = home_.Read("run.jsonl");
        std::smatch found;
        if (!std::regex_search(transcript, found,
                               std::regex("([0-9]+) KB bytes free space required"))) {
            ADD_FAILURE() << "no refusal; status " << run.status << ": " << run.output
                          << transcript;
            return -1;
        }
        return std::stoi(found[1]);
    }

    // What the read-me says, found by `pattern` in its text with every run of blanks and line
    // ends made one blank.
    static std::string ReadmeFigure(const char* pattern) {
        const std::string text =
            std::regex_replace(ReadAll(kSource / "readme.txt"), std::regex("\\s+"), " ");
        std::smatch found;
        return std::regex_search(text, found, std::regex(pattern)) ? found[1].str() : "";
    }

    tallimo::testing::TemporaryFolder home_{"product-disk-space"};
};

// An installation from a build's disk needs the size of the programs as the build strips them,
// which only a build made as the product is made gives.
TEST_F(ProductDiskSpace, TheReadmeStatesWhatABuildsDiskNeeds) {
#if !TALLIMO_DISK_AS_SHIPPED
    GTEST_SKIP() << "the disk's programs are those of a debugging or sanitizer build";
#endif
    const std::string stated = ReadmeFigure("about ([0-9.]+) MB from a build's disk");
    ASSERT_FALSE(stated.empty());
    const int neededKB = SpaceTheInstallerAsksForKB(kDisk);
    ASSERT_GT(neededKB, 0);
    // "About": within a quarter of the real figure, which grows and shrinks with the programs.
    EXPECT_LE(std::abs(std::stod(stated) * 1024 - neededKB), neededKB / 4.0)
        << "the read-me says " << stated << " MB, the installer asks for " << neededKB << " KB";
}

// The Debian package's disk holds small launchers as its programs: the installer asks for its
// least figure.
TEST_F(ProductDiskSpace, TheReadmeStatesWhatTheDebianPackagesDiskNeeds) {
    const fs::path disk = home_.path() / "disk";
    fs::create_directories(disk);
    for (const char* name : {"tallo.hlp", "readme.txt", "CTL3DV2.DLL"}) {
        fs::copy_file(kDisk / name, disk / name);
    }
    for (const char* name : {"TALLOREP.EXE", "TALLO.EXE"}) {
        home_.Write("disk/" + std::string(name), "#!/bin/sh\nexec tallorep \"$@\"\n");
    }
    fs::create_symlink(fs::path(INSTALL_PROGRAM), disk / "INSTALL");

    const std::string stated = ReadmeFigure("([0-9]+) KB from the Debian package's disk");
    ASSERT_FALSE(stated.empty());
    EXPECT_EQ(std::stoi(stated), SpaceTheInstallerAsksForKB(disk));
}

}  // namespace
