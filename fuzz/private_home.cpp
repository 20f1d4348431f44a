#include "private_home.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include "fuzz_support.h"
#include "platform/dos.h"
#include "test_env.h"

namespace fuzz {

namespace fs = std::filesystem;

const fs::path& UsePrivateHome() {
    static const fs::path home = [] {
        const std::string pattern = tallimo::testing::MakeTemporaryDirectory("tallimo-fuzz-home");
        Expect(!pattern.empty(), "a private home can be made");
        const fs::path made = pattern;
        const std::pair<const char*, const char*> places[] = {{"XDG_CONFIG_HOME", "config"},
                                                              {"XDG_DATA_HOME", "data"},
                                                              {"XDG_CACHE_HOME", "cache"},
                                                              {"XDG_STATE_HOME", "state"},
                                                              {"XDG_RUNTIME_DIR", "runtime"}};
        for (const auto& [variable, folder] : places) {
            fs::create_directories(made / folder);
            fs::permissions(made / folder, fs::perms::owner_all, fs::perm_options::replace);
            tallimo::testing::SetEnvironment(variable, (made / folder).string());
        }
        tallimo::testing::SetEnvironment("HOME", made.string());
        // Scratch directories made later are inside the home too, and so on C: (below).
        fs::create_directories(made / "tmp");
        for (const char* variable : {"TMPDIR", "TMP", "TEMP"}) {
            tallimo::testing::SetEnvironment(variable, (made / "tmp").string());
        }
        tallimo::testing::UnsetEnvironment("VISUAL");
        // C: is the home on every system: on Windows it would otherwise be the machine's own
        // C:, where the targets would install into C:\TALLIMO and move what is there.
        fs::create_directories(made / "config" / "tallimo");
        std::ofstream(made / "config" / "tallimo" / "drives", std::ios::binary)
            << "C: root=\"" << made.generic_string() << "\"\n";
        platform::ResetDriveMap();
        return made;
    }();
    static const bool removedAtExit = [] {
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(home, ignored);
        });
        return true;
    }();
    (void)removedAtExit;
    return home;
}

}  // namespace fuzz
