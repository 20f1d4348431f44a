// The XDG directories from the environment: the variable when it is an absolute path, else the
// default under $HOME.
#include "desktop/xdg_paths.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace platform::desktop {
namespace {

// Sets (or, for nullopt, unsets) a variable for the life of the object.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            saved_ = old;
        }
        Set(value);
    }
    ~ScopedVariable() { Set(saved_); }

  private:
    void Set(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    const char* name_;
    std::optional<std::string> saved_;
};

std::string PasswordHome() {
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

struct Case {
    const char* what;
    std::optional<std::string> home, config, data;
    std::string wantHome, wantConfig, wantData;
};

TEST(XdgPaths, VariablesAndTheirDefaults) {
    const std::string passwordHome = PasswordHome();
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
        ScopedVariable home("HOME", c.home);
        ScopedVariable config("XDG_CONFIG_HOME", c.config);
        ScopedVariable data("XDG_DATA_HOME", c.data);
        EXPECT_EQ(HomeDirectory(), c.wantHome);
        EXPECT_EQ(ConfigHome(), c.wantConfig);
        EXPECT_EQ(DataHome(), c.wantData);
    }
}

TEST(XdgPaths, TheRuntimeDirectoryIsTheVariableWhenAbsolute) {
    ScopedVariable runtime("XDG_RUNTIME_DIR", "/run/user/4242");
    EXPECT_EQ(PrivateRuntimeDirectory(false), "/run/user/4242");
}

}  // namespace
}  // namespace platform::desktop
