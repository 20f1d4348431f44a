// Fault loops over a whole installation, in the test's process from the installer's own
// WinMain: the 1st, 2nd, 3rd ... call of each failing kind fails in turn (a full disk while the
// product files are copied and the sample series is written, a refused create, rename, delete,
// directory, file date), until every call of the installation has failed once. The target holds
// an earlier installation with the counting program's data.
//
// Every run must end in a message: "Installation completed" only when every file is in place
// and whole, else the installer's error message. Nothing is lost: the data files of the earlier
// installation stay as they were, each of its program files is kept in the directory or in
// OLDTALLO, and the sample series is whole or not there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "installer_state.h"
#include "platform/backend.h"
#include "platform/win.h"
#include "program_driver.h"
#include "sample_series.h"

int WinMain(platform::HINSTANCE instance, platform::HINSTANCE prevInstance, const char* cmdLine,
            int showCommand);

namespace faults {
namespace {

namespace fs = std::filesystem;
using namespace platform;

const char kCompleted[] = "          Installation completed          ";
const char kGroupQuestionStart[] = "Do you wish to create a Tallimo program group";

std::string Bytes(std::size_t size, int seed) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>((i * 31 + static_cast<std::size_t>(seed) * 7) % 251);
    }
    return bytes;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The product disk (the working directory, C:\) and the earlier installation in C:\TALLIMO.
const std::map<std::string, std::string>& ProductFiles() {
    static const std::map<std::string, std::string> files = {{"ctl3dv2.dll", Bytes(700, 1)},
                                                             {"tallo.exe", Bytes(1536, 2)},
                                                             {"tallorep.exe", Bytes(2000, 3)},
                                                             {"tallo.hlp", Bytes(513, 4)},
                                                             {"readme.txt", Bytes(90, 5)}};
    return files;
}

const std::map<std::string, std::string>& EarlierPrograms() {
    static const std::map<std::string, std::string> files = {{"TALLO.EXE", Bytes(900, 11)},
                                                             {"TALLOREP.EXE", Bytes(1100, 12)},
                                                             {"README.TXT", Bytes(40, 13)}};
    return files;
}

const std::map<std::string, std::string>& EarlierData() {
    static const std::map<std::string, std::string> files = {
        {"ser005.ini", "Front Desk\n" + std::string("\x02\x00", 2) + "Calls\nVisits\n"},
        {"s0059403.dat", Bytes(1488, 14)},
        {"report.ini", Bytes(22, 15)}};
    return files;
}

struct Outcome {
    std::vector<SeenBox> boxes;
    bool ended = false;
    std::map<std::string, std::string> target;       // relative to C:\TALLIMO
    std::map<std::string, std::string> systemFiles;  // the system directory
};

struct LoopCase {
    const char* kind;
    bool upgrade;  // an earlier installation in the target, or none (a fresh directory)
};

void PrintTo(const LoopCase& c, std::ostream* out) {
    *out << c.kind << (c.upgrade ? " on an upgrade" : " on a fresh target");
}

class FaultInstallLoop : public testing::TestWithParam<LoopCase> {
  protected:
    fs::path Target() const { return home_.work() / "TALLIMO"; }
    fs::path SystemDirectory() const { return home_.folder() / "data" / "tallimo" / "system"; }

    void Prepare() {
        // The installer changes directories as it goes; each run starts on the product disk,
        // and no directory to be removed is the current one (Windows refuses to remove that).
        fs::current_path(home_.work());
        for (const auto& entry : fs::directory_iterator(home_.work())) {
            fs::remove_all(entry.path());
        }
        fs::remove_all(SystemDirectory());
        for (const auto& [name, bytes] : ProductFiles()) {
            WriteFile(home_.work() / name, bytes);
        }
        if (GetParam().upgrade) {
            for (const auto& [name, bytes] : EarlierPrograms()) {
                WriteFile(Target() / name, bytes);
            }
            for (const auto& [name, bytes] : EarlierData()) {
                WriteFile(Target() / name, bytes);
            }
            // What an upgrade before the earlier one left; the move replaces it.
            WriteFile(Target() / "OLDTALLO" / "TALLO.EXE", Bytes(800, 16));
        }
    }

    Outcome Run(int failingCall, int* calls = nullptr) {
        Prepare();
        ResetCoreState();
        install::installer = install::InstallerState{};
        install::sampleGeneratorState = 1;
        driver_.Reset();
        driver_.answer = [](const SeenBox& box) {
            return box.text.rfind(kGroupQuestionStart, 0) == 0 ? IDNO : IDOK;
        };
        driver_.steps = {
            [] { input::Click(DialogControl("D_DRIVE", IDOK)); },
            // After a failure the dialog is back in its entry view: the person gives up.
            [] { input::Click(DialogControl("D_DRIVE", install::IDC_CANCEL)); },
        };
        ClearFaults();
        if (failingCall > 0) {
            InjectFault(GetParam().kind, failingCall);
        }
        if (calls != nullptr) {
            InjectFault(GetParam().kind, kFarAhead);
        }
        WinMain(HINSTANCE{1}, HINSTANCE{}, "", SW_SHOWNORMAL);
        if (calls != nullptr) {
            int asked = 1;
            while (!ShouldFail(GetParam().kind)) {
                ++asked;
            }
            *calls = kFarAhead - asked;
        }
        ClearFaults();

        Outcome outcome;
        outcome.boxes = driver_.boxes;
        outcome.ended = !driver_.ranOutOfSteps;
        for (const auto& entry :
             fs::recursive_directory_iterator(Target(), fs::directory_options::none, ignored_)) {
            if (entry.is_regular_file()) {
                outcome.target[fs::relative(entry.path(), Target()).generic_string()] =
                    ReadFile(entry.path());
            }
        }
        if (fs::exists(SystemDirectory())) {
            for (const auto& entry : fs::directory_iterator(SystemDirectory())) {
                outcome.systemFiles[entry.path().filename().string()] = ReadFile(entry.path());
            }
        }
        return outcome;
    }

    static constexpr int kFarAhead = 1'000'000;
    std::error_code ignored_;  // a target that was never made has no files
    ScratchHome home_;
    ProgramDriver driver_;
};

std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

const std::map<std::string, std::string>& NoFiles() {
    static const std::map<std::string, std::string> none;
    return none;
}

bool Told(const Outcome& run, const std::string& start) {
    for (const SeenBox& box : run.boxes) {
        if (box.text.rfind(start, 0) == 0) {
            return true;
        }
    }
    return false;
}

bool Shown(const Outcome& run, const std::string& text) {
    for (const SeenBox& box : run.boxes) {
        if (box.text == text) {
            return true;
        }
    }
    return false;
}

std::string BoxList(const std::vector<SeenBox>& boxes) {
    std::string list;
    for (const SeenBox& box : boxes) {
        list += "  " + box.text.substr(0, 90) + "\n";
    }
    return list.empty() ? "  (no box)\n" : list;
}

TEST_P(FaultInstallLoop, EveryFailingCallEndsInAMessageWithNothingLost) {
    const std::string kind = GetParam().kind;
    int calls = 0;
    const Outcome baseline = Run(0, &calls);
    ASSERT_TRUE(baseline.ended);
    ASSERT_TRUE(Shown(baseline, kCompleted)) << BoxList(baseline.boxes);
    ASSERT_GT(calls, 0) << "the installation makes no call of " << kind;
    std::map<std::string, std::string> sample;
    for (const auto& [name, bytes] : baseline.target) {
        if (name == "ser900.ini" || name.rfind("S900", 0) == 0) {
            sample[name] = bytes;
        }
    }
    ASSERT_EQ(sample.size(), 4u);

    for (int n = 1; n <= calls; ++n) {
        SCOPED_TRACE(kind + " call " + std::to_string(n) + " of " + std::to_string(calls));
        const Outcome run = Run(n);
        EXPECT_TRUE(run.ended) << "the installer did not end";
        for (const SeenBox& box : run.boxes) {
            EXPECT_NE(box.answer, 0) << "a box left open: " << box.text;
        }
        const bool completed = Shown(run, kCompleted);
        bool told = false;
        for (const SeenBox& box : run.boxes) {
            told = told || (box.text != kCompleted && box.text.rfind(kGroupQuestionStart, 0) != 0);
        }
        EXPECT_TRUE(completed || told) << "the installation ended without a word";

        // The counting program's data is never touched.
        for (const auto& [name, bytes] : GetParam().upgrade ? EarlierData() : NoFiles()) {
            EXPECT_TRUE(run.target.count(name) == 1 && run.target.at(name) == bytes)
                << name << " was changed or moved";
        }
        // Each earlier program file is kept, in the directory or in OLDTALLO.
        for (const auto& [name, bytes] : GetParam().upgrade ? EarlierPrograms() : NoFiles()) {
            const std::string kept = "OLDTALLO/" + name;
            EXPECT_TRUE((run.target.count(name) == 1 && run.target.at(name) == bytes) ||
                        (run.target.count(kept) == 1 && run.target.at(kept) == bytes))
                << "the earlier " << name << " is lost";
        }
        // A program file in the target is the earlier one or the whole new one, never a part,
        // and no copy is left under its own name.
        for (const auto& [name, bytes] : run.target) {
            const std::string file = Lower(name);
            EXPECT_EQ(file.find("~instal"), std::string::npos) << "a copy left as " << name;
            const std::string product = file == "~ctl3dv2.dll" ? "ctl3dv2.dll" : file;
            if (ProductFiles().count(product) == 0) {
                continue;
            }
            bool earlier = false;
            for (const auto& [oldName, oldBytes] :
                 GetParam().upgrade ? EarlierPrograms() : NoFiles()) {
                earlier = earlier || (Lower(oldName) == file && oldBytes == bytes);
            }
            EXPECT_TRUE(bytes == ProductFiles().at(product) || earlier)
                << name << " is neither the earlier file nor the whole new one";
        }
        for (const auto& [name, bytes] : run.systemFiles) {
            EXPECT_EQ(Lower(name).find("~instal"), std::string::npos) << "a copy left as " << name;
        }
        // The sample series is whole or not there.
        for (const auto& [name, bytes] : sample) {
            EXPECT_TRUE(run.target.count(name) == 0 || run.target.at(name) == bytes)
                << "a broken sample file " << name;
        }
        if (completed) {
            for (const auto& [name, bytes] : baseline.target) {
                EXPECT_TRUE(run.target.count(name) == 1 && run.target.at(name) == bytes)
                    << "completed, but " << name << " is not in place whole";
            }
            // The library is the one file the installation may go without, once it has said so.
            EXPECT_TRUE(run.systemFiles == baseline.systemFiles ||
                        Told(run, "CTL3DV2.DLL was not copied to your WINDOWS SYSTEM directory."))
                << "completed, but the system directory differs";
        }
        if (testing::Test::HasFailure()) {
            FAIL() << "boxes:\n" << BoxList(run.boxes);
        }
    }
}

std::vector<LoopCase> LoopCases() {
    std::vector<LoopCase> cases;
    for (const char* kind : {"dos-open", "dos-create", "dos-read", "dos-write", "dos-settime",
                             "dos-commit", "dos-replace"}) {
        cases.push_back({kind, true});
        cases.push_back({kind, false});
    }
    // Only an upgrade renames (into OLDTALLO) and deletes (an older copy there); only a fresh
    // target is created.
    cases.push_back({"dos-rename", true});
    cases.push_back({"dos-delete", true});
    cases.push_back({"dos-mkdir", false});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(FaultEachCall, FaultInstallLoop, testing::ValuesIn(LoopCases()),
                         [](const testing::TestParamInfo<LoopCase>& info) {
                             std::string name;
                             for (const char* c = info.param.kind; *c; ++c) {
                                 name += *c == '-' ? '_' : *c;
                             }
                             return name + (info.param.upgrade ? "_upgrade" : "_fresh");
                         });

}  // namespace
}  // namespace faults
