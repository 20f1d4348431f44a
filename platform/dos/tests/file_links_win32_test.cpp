// Links on Windows, where the user may make them (developer mode, or as an administrator; Wine
// makes none): a new file and the exclusive create's are never made through a link planted on
// their name, which another program may have done between the removal of a link and the open.
#include <filesystem>

#include "dos_fixture.h"
// clang-format off
#include "platform/win32_api.h"
// clang-format on

namespace platform::testing {
namespace {

namespace fs = std::filesystem;

// A symbolic link at `at` to `target`; false when the system made none.
bool PlantLink(const fs::path& at, const fs::path& target) {
    CreateSymbolicLinkW(at.wstring().c_str(), target.wstring().c_str(),
                        SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
    const ::DWORD attributes = GetFileAttributesW(at.wstring().c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

class DosLinksWin32 : public DosFixture {};

TEST_F(DosLinksWin32, ANewFileIsNeverMadeThroughALink) {
    Write("mine.txt", "the user's own file");
    const struct {
        const char* what;
        const char* target;
    } cases[] = {{"a link to nowhere", "gone.txt"}, {"a link to the user's file", "mine.txt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!PlantLink(HostPath("s0019403.~da"), HostPath(c.target))) {
            GTEST_SKIP() << "this system makes no symbolic links here";
        }
        int handle = -1;
        EXPECT_NE(DosCreateNew("s0019403.~da", &handle), DOS_OK);
        EXPECT_FALSE(fs::exists(HostPath("gone.txt")));
        EXPECT_EQ(Read("mine.txt"), "the user's own file");
        fs::remove(HostPath("s0019403.~da"));
    }
}

}  // namespace
}  // namespace platform::testing
