// The XDG directories from the environment: the variable when it is an absolute path, else the
// default under $HOME.
#include "desktop/xdg_paths.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "test_env.h"

namespace platform::desktop {
namespace {

// Sets `name` to `value`, or unsets it for nullopt, until `environment` puts it back.
void SetOrUnset(tallimo::testing::ScopedEnvironment& environment, const std::string& name,
                const std::optional<std::string>& value) {
    // An empty string is still set, so the variable exists with no content; only nullopt removes
    // it.
    if (value) {
        environment.Set(name, *value);
    } else {
        environment.Unset(name);
    }
}

// Asks the password database directly, so the expected home depends neither on HOME nor on the
// code under test. The result is copied into a string because getpwuid may reuse its storage.
std::string PasswordHome() {
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

// The optional fields are what the environment holds, nullopt meaning absent; the want fields are
// the expected results.
struct Case {
    const char* what;
    std::optional<std::string> home, config, data;
    std::string wantHome, wantConfig, wantData;
};

TEST(XdgPaths, VariablesAndTheirDefaults) {
    const std::string passwordHome = PasswordHome();
    // The second case keeps the trailing slash of /home/ann/ in the home itself, yet expects no
    // doubled slash in the paths built from it.
    const Case cases[] = {
        {"all set", "/home/ann", "/cfg", "/dat", "/home/ann", "/cfg", "/dat"},
        {"defaults under home", "/home/ann/", std::nullopt, std::nullopt, "/home/ann/",
         "/home/ann/.config", "/home/ann/.local/share"},
        {"empty counts as unset", "/home/ann", "", "", "/home/ann", "/home/ann/.config",
         "/home/ann/.local/share"},
        {"relative paths are ignored", "/home/ann", "cfg", "./dat", "/home/ann",
         "/home/ann/.config", "/home/ann/.local/share"},
        {"without HOME, the password database's home", std::nullopt, std::nullopt, std::nullopt,
         passwordHome, passwordHome + "/.config", passwordHome + "/.local/share"},
        {"a relative HOME is no home", "home/ann", "/cfg", std::nullopt, passwordHome, "/cfg",
         passwordHome + "/.local/share"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so its variables are put back before the next one starts.
        tallimo::testing::ScopedEnvironment environment;
        SetOrUnset(environment, "HOME", c.home);
        SetOrUnset(environment, "XDG_CONFIG_HOME", c.config);
        SetOrUnset(environment, "XDG_DATA_HOME", c.data);
        EXPECT_EQ(HomeDirectory(), c.wantHome);
        EXPECT_EQ(ConfigHome(), c.wantConfig);
        EXPECT_EQ(DataHome(), c.wantData);
    }
}

// The directory need not exist: an absolute value is returned as it is, and create is false.
TEST(XdgPaths, TheRuntimeDirectoryIsTheVariableWhenAbsolute) {
    tallimo::testing::ScopedEnvironment environment;
    environment.Set("XDG_RUNTIME_DIR", "/run/user/4242");
    EXPECT_EQ(PrivateRuntimeDirectory(false), "/run/user/4242");
}

}  // namespace
}  // namespace platform::desktop
