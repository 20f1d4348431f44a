// Modules load from beside the program or, as here (a test is built elsewhere), from where the
// build installs them; a missing module or entry, or one of another build, is told, not crashed
// on.
#include "desktop/module_loader.h"

#include <gtest/gtest.h>

#include <string>

namespace platform::desktop {
namespace {

TEST(ModuleLoader, FindsAModuleWhereTheBuildInstallsIt) {
    std::string why;
    EXPECT_NE(LoadModuleEntry("tallimo-chart.so", "TallimoPaintPng", &why), nullptr) << why;
}

TEST(ModuleLoader, TellsWhatIsMissing) {
    const struct Case {
        const char* file;
        const char* symbol;
        const char* told;  // a part of the reason
    } cases[] = {
        {"tallimo-nothing.so", "TallimoPaintPng", "tallimo-nothing.so"},
        {"tallimo-chart.so", "TallimoNoSuchEntry", "TallimoNoSuchEntry"},
        // A module of another build is not used, however well its entries match.
        {"tallimo-unstamped-test.so", "TallimoPaintPng", "is of another build of Tallimo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string why;
        EXPECT_EQ(LoadModuleEntry(c.file, c.symbol, &why), nullptr);
        EXPECT_NE(why.find(c.told), std::string::npos) << why;
    }
}

}  // namespace
}  // namespace platform::desktop
