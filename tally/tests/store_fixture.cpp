#include "store_fixture.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/backend.h"
#include "platform/dos.h"
#include "test_env.h"

using namespace platform;

void StoreFixture::SetUp() {
    savedWorkingDirectory_ = std::filesystem::current_path();
    const std::string pattern = tallimo::testing::MakeTemporaryDirectory("tally-store");
    ASSERT_FALSE(pattern.empty());
    base_ = std::filesystem::canonical(pattern);
    root_ = base_ / "c";
    std::filesystem::create_directories(root_);
    std::filesystem::create_directories(base_ / "home");
    tallimo::testing::SetEnvironment("HOME", (base_ / "home").string());
    tallimo::testing::SetEnvironment("XDG_CONFIG_HOME", (base_ / "config").string());
    tallimo::testing::SetEnvironment("XDG_DATA_HOME", (base_ / "data").string());
    ClearFaults();
    ResetDriveMap();
    DriveSetting drive;
    drive.letter = 'C';
    drive.root = root_.string();
    ConfigureDrive(drive);
    ASSERT_EQ(DosChangeDirectory("C:\\"), DOS_OK);
}

void StoreFixture::TearDown() {
    std::filesystem::current_path(savedWorkingDirectory_);
    ClearFaults();
    ResetDriveMap();
    std::error_code ignored;
    std::filesystem::remove_all(base_, ignored);
}

void StoreFixture::Write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(Linux(name), std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string StoreFixture::Read(const std::string& name) const {
    std::ifstream in(Linux(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool StoreFixture::Exists(const std::string& name) const {
    return std::filesystem::exists(Linux(name));
}

std::vector<std::string> StoreFixture::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root_)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string Words(std::initializer_list<int> words) {
    std::string bytes;
    for (int word : words) {
        bytes += static_cast<char>(word & 0xFF);
        bytes += static_cast<char>((word >> 8) & 0xFF);
    }
    return bytes;
}

std::string Count32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    return {static_cast<char>(bits & 0xFF), static_cast<char>((bits >> 8) & 0xFF),
            static_cast<char>((bits >> 16) & 0xFF), static_cast<char>(bits >> 24)};
}
