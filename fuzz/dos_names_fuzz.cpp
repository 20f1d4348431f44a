// DOS names and wildcards over any text, as programs and users type them. A name the reader
// takes has no byte the file system would read otherwise; walking it never leaves its drive;
// a name always matches itself as a pattern, without regard to case; and the host path a name
// maps to lies inside the drive's root.
//
// The input's lines: a name, a pattern, a base directory for the walk.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "dos_path.h"
#include "fuzz_support.h"
#include "platform/dos.h"
#include "private_home.h"
#include "wildcard.h"

namespace {

namespace fs = std::filesystem;
using platform::dos::DosPathParse;
using platform::dos::MatchDosPattern;
using platform::dos::ParseDosPath;

void CheckComponents(const std::vector<std::string>& components) {
    for (const std::string& component : components) {
        fuzz::Expect(!component.empty(), "no empty component");
        fuzz::Expect(component.find_first_of(std::string("/\\:\0", 4)) == std::string::npos,
                     "a component holds no separator, colon or zero");
    }
}

const fs::path& DriveRoot() {
    static const fs::path root = [] {
        const fs::path made = fuzz::UsePrivateHome() / "names";
        fs::create_directories(made / "drive" / "TALLIMO" / "Data");
        platform::DriveSetting drive;
        drive.letter = 'Q';
        drive.root = (made / "drive").string();
        platform::ConfigureDrive(drive);
        return made / "drive";
    }();
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> lines = fuzz::Lines(fuzz::AsText(data, size));
    auto line = [&](std::size_t i) { return i < lines.size() ? lines[i] : std::string(); };
    const std::string name = line(0);

    const DosPathParse parsed = ParseDosPath(name);
    if (parsed.error == platform::DOS_OK) {
        fuzz::Expect(parsed.path.drive >= -1 && parsed.path.drive < 26, "a drive letter");
        CheckComponents(parsed.path.components);
        const DosPathParse base = ParseDosPath(line(2));
        const std::vector<std::string> start =
            base.error == platform::DOS_OK ? platform::dos::WalkComponents({}, base.path.components)
                                           : std::vector<std::string>{};
        const std::vector<std::string> walked =
            platform::dos::WalkComponents(start, parsed.path.components);
        for (const std::string& component : walked) {
            fuzz::Expect(component != "..", "a walk never climbs above the root");
        }
        CheckComponents(walked);

        // Mapped through a drive of its own, the name stays under that drive's root.
        const fs::path& root = DriveRoot();
        std::string relative = name;
        if (parsed.path.drive >= 0) {
            relative = relative.substr(2);
        }
        const std::string onDrive = "Q:" + relative;
        if (const auto hostPath = platform::ToHostPath(onDrive.c_str())) {
            const fs::path mapped = fs::path(*hostPath).lexically_normal();
            const std::string rootText = root.lexically_normal().string();
            fuzz::Expect(mapped.string().rfind(rootText, 0) == 0, "a name maps inside its drive");
        }
    }

    // A name without wildcards matches itself, in any case.
    if (name.find_first_of("*?") == std::string::npos) {
        fuzz::Expect(MatchDosPattern(name, name), "a name matches itself");
        fuzz::Expect(MatchDosPattern(platform::dos::UpperAscii(name), name),
                     "a name matches itself in upper case");
    }
    const std::string pattern = line(1);
    MatchDosPattern(pattern, name);
    fuzz::Expect(MatchDosPattern("*", name), "the lone star matches every name");
    if (name.find('.') != std::string::npos) {
        fuzz::Expect(MatchDosPattern("*.*", name), "star dot star matches a name with a period");
    }
    return 0;
}
