/*
 * Builds and inspects the scratch drive on which the installer's steps work. SetUp creates the
 * source and system directories, writes the product files with patterned bytes and distinct times,
 * and then fills the global installer record; TearDown checks that the scripted answers were used
 * up and releases the drive. Writing uses the exact host path, while reading goes through the
 * translation of DOS names, and dates are set and read through DOS file handles.
 */
#include "install_fixture.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/dos.h"
#include "test_env.h"

namespace install::testing {

using namespace platform;

// Sizes around the copy buffer of 512 bytes, and an empty file.
const ProductFile kProductFiles[5] = {
    {"ctl3dv2.dll", 700}, {"tallo.exe", 1024}, {"tallorep.exe", 1500},
    {"tallo.hlp", 512},   {"readme.txt", 0},
};

// Seed 1 gives 31, 38, 45 and so on. The pattern repeats every 251 bytes, which does not divide
// 512, so neighbouring copy blocks differ and a repeated or swapped block shows.
std::string PatternBytes(std::size_t size, int seed) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>((i * 7 + seed * 31) % 251);
    }
    return bytes;
}

void InstallFixture::SetUp() {
    drive_ = std::make_unique<tallimo::testing::ScratchDrive>("tallimo-install");
    ASSERT_TRUE(drive_->made());
    root_ = drive_->root();
    std::filesystem::create_directories(root_ / "SRC");
    std::filesystem::create_directories(root_ / "WINDOWS/SYSTEM");
    SetSystemDirectory((root_ / "WINDOWS/SYSTEM").string());

    // The seed follows the table from 1 to 5 and also makes the date: the first file gets January
    // 11 at 9:15:30, the fifth May 15 at 13:15:30.
    int seed = 1;
    for (const ProductFile& file : kProductFiles) {
        WriteBytes(std::string("SRC/") + file.name, PatternBytes(file.size, seed));
        // Each file gets its own date and time, so a copy's can be told from today's.
        SetDosTime(std::string("C:\\SRC\\") + file.name, PackDosDate(1994, seed, 10 + seed),
                   PackDosTime(8 + seed, 15, 30));
        ++seed;
    }

    installer = InstallerState{};
    installer.windowTitle = kWindowTitle;
    installer.sourcePath = "C:\\SRC";
    // Drives are counted from A as 0, so 2 is the C: of both paths.
    installer.startDrive = 2;
    installer.targetDrive = 2;
    installer.sameDrive = true;
    installer.libraryFileName = "ctl3dv2.dll";
    installer.fullSpaceKB = 247;
    installer.sameDirectorySpaceKB = 26;
    Target("C:\\TALLIMO", "TALLIMO");
    ResetFakeUi();
}

void InstallFixture::TearDown() {
    EXPECT_TRUE(fakeUi.answers.empty()) << "answers left unused: " << fakeUi.answers.size();
    drive_.reset();
}

void InstallFixture::WriteBytes(const std::string& relative, const std::string& bytes) const {
    std::filesystem::create_directories(HostPath(relative).parent_path());
    std::ofstream out(HostPath(relative), std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Found as the DOS services find it: without regard to case.
std::filesystem::path InstallFixture::Found(const std::string& relative) const {
    std::string dosName = "C:\\" + relative;
    for (char& c : dosName) {
        c = c == '/' ? '\\' : c;
    }
    const std::optional<std::string> path = ToHostPath(dosName.c_str());
    // Without a translation the exact host path is returned, so callers get a path to work with in
    // either case.
    return path ? std::filesystem::path(*path) : HostPath(relative);
}

std::string InstallFixture::ReadBytes(const std::string& relative) const {
    // A file that cannot be opened gives an empty string, just as an empty file does; Exists tells
    // the two apart.
    std::ifstream in(Found(relative), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool InstallFixture::Exists(const std::string& relative) const {
    return std::filesystem::exists(Found(relative));
}

bool InstallFixture::ExistsAsNamed(const std::string& relative) const {
    return drive_->Exists(relative);
}

void InstallFixture::SetDosTime(const std::string& dosName, WORD date, WORD time) {
    int handle = -1;
    // A failed ASSERT leaves only this helper, which keeps the calls below from using an invalid
    // handle; the caller goes on.
    ASSERT_EQ(DosOpen(dosName.c_str(), OpenAccess::ReadWrite, OpenShare::DenyNone, &handle), DOS_OK)
        << dosName;
    EXPECT_EQ(DosSetFileTime(handle, date, time), DOS_OK);
    EXPECT_EQ(DosClose(handle), DOS_OK);
}

namespace {

std::pair<WORD, WORD> DosTimesOf(const std::string& dosName) {
    int handle = -1;
    WORD date = 0, time = 0;
    if (DosOpen(dosName.c_str(), OpenAccess::Read, OpenShare::DenyNone, &handle) == DOS_OK) {
        DosGetFileTime(handle, &date, &time);
        DosClose(handle);
    } else {
        // The failure is recorded here, and the zeros set above are returned as date and time.
        ADD_FAILURE() << "cannot open " << dosName;
    }
    return {date, time};
}

}  // namespace

WORD InstallFixture::DosDateOf(const std::string& dosName) {
    return DosTimesOf(dosName).first;
}
WORD InstallFixture::DosTimeOf(const std::string& dosName) {
    return DosTimesOf(dosName).second;
}

void InstallFixture::Target(const std::string& path, const std::string& tail) {
    installer.targetPath = path;
    installer.targetTail = tail;
}

}  // namespace install::testing
