// The product disk as the build leaves it: the files the installer looks for, with the right
// content, and a 3-D controls library that the installer's age rule takes for current.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/dos.h"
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

}  // namespace
