// The installer's target directory rules over any typed path. An accepted path is one the
// installer can make safely: a drive letter, a colon and a backslash, then one or more
// components of at most eight characters and an extension of three, none of them "." or "..",
// which the DOS services read as the same components. The free-space rule is tried with the input's
// first bytes as the figures.
#include <cstdint>
#include <cstring>
#include <string>

#include "dos_path.h"
#include "fuzz_support.h"
#include "platform/dos.h"
#include "target_checks.h"

namespace {

void CheckAccepted(const install::NameCheckResult& result, const std::string& typed) {
    fuzz::Expect(install::HasTargetFormat(result.targetPath), "the accepted path keeps its form");
    fuzz::Expect(result.targetPath == install::UpperAscii(result.targetPath),
                 "the accepted path is upper case");
    fuzz::Expect(install::EqualsIgnoreAsciiCase(result.targetPath.substr(3), result.targetTail),
                 "the tail is the path's directory part");
    fuzz::Expect(result.targetPath.substr(0, 2) == install::UpperAscii(typed.substr(0, 2)),
                 "the drive is the one typed");
    // The drive check refuses anything but a letter of the drive list before the path is used.
    const char letter = result.targetPath[0];
    if (letter < 'A' || letter > 'Z') {
        return;
    }
    const platform::dos::DosPathParse parsed = platform::dos::ParseDosPath(result.targetPath);
    fuzz::Expect(parsed.error == platform::DOS_OK, "the DOS services read the accepted path");
    fuzz::Expect(parsed.path.absolute && !parsed.path.lastHasWildcards,
                 "the accepted path starts at the root and holds no wildcard");
    std::size_t joined = 0;
    for (const std::string& component : parsed.path.components) {
        fuzz::Expect(!component.empty() && component != "." && component != "..",
                     "no component leads elsewhere");
        const std::size_t period = component.find('.');
        const std::size_t name = period == std::string::npos ? component.size() : period;
        fuzz::Expect(name >= 1 && name <= 8, "a component's name has one to eight characters");
        fuzz::Expect(period == std::string::npos || component.size() - period - 1 <= 3,
                     "an extension has at most three characters");
        joined += component.size() + 1;
    }
    fuzz::Expect(joined == result.targetTail.size() + 1, "every character is in a component");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string typed(reinterpret_cast<const char*>(data), size);

    if (install::HasTargetFormat(typed)) {
        const install::NameCheckResult result = install::CheckDirectoryNameRules(typed);
        fuzz::Expect(!result.editTexts.empty(), "the edit field is always rewritten");
        if (result.accepted) {
            CheckAccepted(result, typed);
        } else {
            fuzz::Expect(!result.message.text.empty(), "a refusal says why");
        }
        // The rules are settled: an accepted path passes them again unchanged.
        if (result.accepted) {
            const install::NameCheckResult again =
                install::CheckDirectoryNameRules(result.targetPath);
            fuzz::Expect(again.accepted && again.targetPath == result.targetPath,
                         "an accepted path is accepted again as it is");
        }
    }

    if (size >= 10) {
        install::SpaceRule rule;
        std::uint64_t free = 0;
        std::memcpy(&free, data, 8);
        rule.freeBytes = free;
        rule.sameDirectory = (data[8] & 1) != 0;
        rule.sameDrive = (data[8] & 2) != 0;
        rule.fullSpaceKB = static_cast<int>(data[9]) * 4;
        rule.sameDirectorySpaceKB = static_cast<int>(data[9] % 64);
        rule.sourcePath = typed.substr(10);
        const auto refusal = install::FreeSpaceRefusal(rule);
        const std::uint64_t full = static_cast<std::uint64_t>(rule.fullSpaceKB) * 1024;
        fuzz::Expect(refusal.has_value() ==
                         (free < full &&
                          !(rule.sameDirectory &&
                            free >= static_cast<std::uint64_t>(rule.sameDirectorySpaceKB) * 1024)),
                     "space is refused exactly when it is short");
    }
    return 0;
}
