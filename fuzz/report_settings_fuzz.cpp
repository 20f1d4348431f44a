// report.ini over any bytes: the choices read from it are brought into the sets the dialog can
// show, written back whole, and a write that breaks off (the disk full at its first byte, the
// replace refused) keeps the choices the file held before and leaves no file of its own.
//
// The first byte's lowest bit puts the user's own report.new and report.old beside it, which
// are never read and never touched.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "dialog/report_settings.h"
#include "fuzz_support.h"
#include "platform/backend.h"
#include "private_home.h"
#include "shell/report_program.h"
#include "store/report_request.h"
#include "testing/scratch_directory.h"

namespace {

bool InSet(const REPORTREQUEST& r) {
    auto bit = [](std::int16_t v) { return v == 0 || v == 1; };
    const int period = static_cast<int>(r.period);
    const int format = static_cast<int>(r.format);
    return period >= 1 && period <= 3 && format >= 1 && format <= 3 && bit(r.totalsFirst) &&
           bit(r.categoryPerColumn) && bit(r.includePeriodTotal) && bit(r.includeDaily) &&
           bit(r.includeMonthlyTotals) && bit(r.toFile) && bit(r.toNotepad) && bit(r.toClipboard) &&
           bit(r.toPrinter);
}

const char StrayNew[] = "the user's report.new";
const char StrayOld[] = "the user's report.old";

// Nothing in the directory but report.ini and the user's own files, as they were.
bool OnlyTheChoicesAndTheUsersFiles(bool strays) {
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        const std::string name = entry.path().filename().string();
        if (name != ReportSettingsFileName &&
            !(strays && (name == "report.new" || name == "report.old"))) {
            return false;
        }
        ++count;
    }
    return count == (strays ? 3u : 1u) && (!strays || (ReadWholeFile("report.new") == StrayNew &&
                                                       ReadWholeFile("report.old") == StrayOld));
}

std::string Encoded(const REPORTREQUEST& r) {
    unsigned char bytes[REPORT_SETTINGS_BYTES];
    EncodeReportSettings(r, bytes);
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::UsePrivateHome();  // before the scratch directory, which it then holds
    static ScratchDirectory directory;
    if (size == 0) {
        return 0;
    }
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const bool strays = (data[0] & 1) != 0;
    fuzz::EmptyWorkingDirectory();
    WriteWholeFile(ReportSettingsFileName, bytes);
    if (strays) {
        WriteWholeFile("report.new", StrayNew);
        WriteWholeFile("report.old", StrayOld);
    }
    platform::ClearFaults();
    ResetCommandLineOptions();

    // Decoding keeps what the words do not cover.
    REPORTREQUEST direct{};
    direct.seriesNumber = 77;
    DecodeReportSettings(reinterpret_cast<const unsigned char*>(bytes.data()),
                         static_cast<int>(bytes.size()), &direct);
    fuzz::Expect(direct.seriesNumber == 77, "only the saved fields are decoded");

    ReportRequest = REPORTREQUEST{};
    fuzz::Expect(ReadReportSettings() == platform::TRUE, "the written file is read");
    KeepSettingsInSet(&ReportRequest);
    fuzz::Expect(InSet(ReportRequest), "the choices read are in their sets");
    REPORTREQUEST kept = ReportRequest;
    KeepSettingsInSet(&kept);
    fuzz::Expect(std::memcmp(&kept, &ReportRequest, sizeof kept) == 0,
                 "choices in their sets stay as they are");
    const REPORTREQUEST chosen = ReportRequest;

    // Written whole and read back the same.
    WriteReportSettings();
    const std::string written = ReadWholeFile(ReportSettingsFileName);
    fuzz::Expect(written == Encoded(chosen), "report.ini holds the choices");
    fuzz::Expect(OnlyTheChoicesAndTheUsersFiles(strays), "no other file is left or touched");

    // Broken-off writes keep the file as it was. The flip of one choice makes a difference that
    // would show.
    const char* faults[] = {"dos-write", "dos-create", "dos-replace"};
    const char* fault = faults[data[0] / 2 % 3];
    REPORTREQUEST flipped = chosen;
    flipped.toPrinter = static_cast<std::int16_t>(1 - flipped.toPrinter);
    for (int nth = 1; nth <= 3; ++nth) {
        WriteWholeFile(ReportSettingsFileName, written);
        ReportRequest = flipped;
        platform::InjectFault(fault, nth);
        WriteReportSettings();
        platform::ClearFaults();
        const std::string after = ReadWholeFile(ReportSettingsFileName);
        fuzz::Expect(after == written || after == Encoded(flipped),
                     "a broken-off write leaves the old choices or the new ones, whole");
        fuzz::Expect(OnlyTheChoicesAndTheUsersFiles(strays),
                     "a broken-off write leaves no other file and touches none");
    }

    // /I reads but never writes.
    const std::string before = ReadWholeFile(ReportSettingsFileName);
    CommandLineOptions.settingsReadOnly = 1;
    WriteReportSettings();
    fuzz::Expect(ReadWholeFile(ReportSettingsFileName) == before, "/I never writes");
    ResetCommandLineOptions();
    return 0;
}
