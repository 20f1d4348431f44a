// The report program as a whole, from its own WinMain, over any command line and any directory:
// tallo.ini, the series definition files, the month data files, report.ini and whatever else the
// bundle holds. The bundle's lead drives the dialog:
//
//   line 1   the command line
//   line 2   steps, one letter each (see Step below); every message box meanwhile is answered
//            with its first button, or its last one after 'n' (until 'q')
//   line 3   what 'T' types into First Day, line 4 what it types into Last Day
//
// Whatever the files hold, a run must end with the report's working files gone and no stream
// left open, report.ini either as the bundle left it or 22 bytes of choices the dialog can show,
// a saved report equal to the report of a run that saved it (or the file kept as it was), and
// whatever went to the clipboard a whole report of that run.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "dialog/series_catalogue.h"
#include "fuzz_support.h"
#include "output/report_files.h"
#include "platform/backend.h"
#include "platform/dos.h"
#include "platform/win.h"
#include "private_home.h"
#include "resources/report_ids.h"
#include "shell/program_reset.h"
#include "shell/report_program.h"
#include "store/report_request.h"
#include "testing/recording_backend.h"
#include "testing/scratch_directory.h"

using namespace platform;

int WinMain(HINSTANCE instance, HINSTANCE prevInstance, const char* cmdLine, int showCommand);

namespace {

namespace fs = std::filesystem;

// A printer that takes every call.
class QuietPrinter : public PrinterDevice {
  public:
    TEXTMETRIC Metrics() override {
        TEXTMETRIC metrics;
        metrics.tmHeight = 48;
        metrics.tmExternalLeading = 2;
        metrics.tmAveCharWidth = 25;
        metrics.tmMaxCharWidth = 25;
        return metrics;
    }
    int DeviceCaps(int index) override { return index == VERTRES ? 600 : 2400; }
    bool StartDoc(const std::string&) override { return true; }
    bool StartPage() override { return true; }
    bool TextOut(int, int, const std::string&) override { return true; }
    bool EndPage() override { return true; }
    bool EndDoc() override { return true; }
    void AbortDoc() override {}
    void Deleted() override {}
};

class ProgramDriver : public RecordingBackend {
  public:
    std::string steps;
    std::string firstDay, lastDay;
    std::optional<std::string> clipboard;
    // The finished report of every run that reached its Save As dialog, and of every run that
    // placed one on the clipboard.
    std::vector<std::string> savedReports;
    bool clipboardWasWhole = true;
    bool answerLast = false;
    std::size_t next = 0;
    bool closed = false;

    bool WaitForInput(std::optional<DWORD> deadlineMs) override {
        if (AnswerBox()) {
            return true;
        }
        // A peek (the printing loop) only takes input that is already there.
        if (deadlineMs && *deadlineMs <= NowMs()) {
            return true;
        }
        while (next < steps.size()) {
            if (Step(steps[next++])) {
                return true;
            }
        }
        if (!closed && IsWindow(MainWindow)) {
            closed = true;
            return input::Close(MainWindow);
        }
        return false;
    }

    void ClipboardSet(UINT, const std::string& bytes, DWORD) override {
        clipboard = bytes;
        clipboardWasWhole = clipboardWasWhole && bytes == FinishedReport();
    }

    SaveDialogAnswer AskSaveFileName(const OPENFILENAME&) override {
        savedReports.push_back(FinishedReport());
        SaveDialogAnswer answer;
        answer.kind = SaveDialogAnswer::Chosen;
        answer.linuxPath = (fs::current_path() / "saved.txt").string();
        return answer;
    }

    PrintDialogAnswer AskPrinter(const PRINTDLG&) override {
        PrintDialogAnswer answer;
        answer.kind = PrintDialogAnswer::Chosen;
        answer.copies = 2;
        answer.printer = std::make_unique<QuietPrinter>();
        return answer;
    }

  private:
    // The ReportFile of the run under way: rep<NNN>.tmp.
    static std::string FinishedReport() {
        for (const auto& entry : fs::directory_iterator(fs::current_path())) {
            const std::string name = entry.path().filename().string();
            if (name.size() == 10 && name.rfind("rep", 0) == 0 && name.compare(6, 4, ".tmp") == 0) {
                return ReadWholeFile(name);
            }
        }
        return "";
    }

    bool AnswerBox() {
        for (HWND window : TopLevelWindows()) {
            if (!DescribeWindow(window).messageBox) {
                continue;
            }
            HWND chosen{};
            for (HWND child : ChildWindows(window)) {
                const std::optional<ControlKind> kind = DescribeWindow(child).kind;
                if (kind == ControlKind::PushButton || kind == ControlKind::DefPushButton) {
                    chosen = child;
                    if (!answerLast) {
                        break;
                    }
                }
            }
            if (chosen) {
                return input::Click(chosen);
            }
        }
        return false;
    }

    HWND Control(int id) { return GetDlgItem(ReportDialog, id); }

    // The next item of a list, by its text.
    bool SelectNext(int id) {
        HWND list = Control(id);
        WindowView view = DescribeWindow(list);
        if (view.items.empty()) {
            return false;
        }
        std::size_t index = static_cast<std::size_t>(view.selection + 1) % view.items.size();
        return input::SelectPrefix(list, view.items[index]);
    }

    bool Step(char letter) {
        if (!IsWindow(ReportDialog)) {
            return false;
        }
        switch (letter) {
            case 'e':
                return input::Click(Control(IDC_ONE_MONTH));
            case 'm':
                return input::Click(Control(IDC_MULTIPLE_MONTHS));
            case 'o':
                return input::Click(Control(IDC_OTHER_PERIOD));
            case 'r':
                return input::Click(Control(IDC_CATEGORY_ROW));
            case 'c':
                return input::Click(Control(IDC_CATEGORY_COLUMN));
            case 'l':
                return input::Click(Control(IDC_TOTALS_LAST));
            case 'f':
                return input::Click(Control(IDC_TOTALS_FIRST));
            case '1':
                return input::Click(Control(IDC_CAPTIONED));
            case '2':
                return input::Click(Control(IDC_COMMA_SEPARATED));
            case '3':
                return input::Click(Control(IDC_TAB_SEPARATED));
            case 'p':
                return input::Click(Control(IDC_PERIOD_TOTAL));
            case 'd':
                return input::Click(Control(IDC_DAILY));
            case 't':
                return input::Click(Control(IDC_MONTHLY_TOTALS));
            case 'F':
                return input::Click(Control(IDC_TO_FILE));
            case 'C':
                return input::Click(Control(IDC_TO_CLIPBOARD));
            case 'N':
                return input::Click(Control(IDC_TO_NOTEPAD));
            case 'P':
                return input::Click(Control(IDC_TO_PRINTER));
            case 's':
                return SelectNext(IDC_SERIES_LIST);
            case 'x':
                return SelectNext(IDC_FIRST_MONTH);
            case 'y':
                return SelectNext(IDC_LAST_MONTH);
            case 'T': {
                const bool first = input::Type(Control(IDC_FIRST_DAY), firstDay);
                const bool last = input::Type(Control(IDC_LAST_DAY), lastDay);
                return first || last;
            }
            case 'k':
                return input::Click(Control(IDC_OK));
            case 'n':
                answerLast = true;
                return false;
            case 'q':
                answerLast = false;
                return false;
            default:
                return false;
        }
    }
};

bool IsReportFileName(const std::string& name) {
    std::string lower;
    for (char c : name) {
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return lower.rfind("rep", 0) == 0 && lower.size() >= 4 &&
           lower.compare(lower.size() - 4, 4, ".tmp") == 0;
}

bool IsReportSettingsName(const std::string& name) {
    std::string lower;
    for (char c : name) {
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return lower == "report.ini" || lower == "report.new" || lower == "report.old" ||
           lower == "saved.txt";
}

// Every word of written choices is one the dialog can show.
bool SettingsInSet(const std::string& bytes) {
    if (bytes.size() != 22) {
        return false;
    }
    for (int i = 0; i < 11; ++i) {
        const int word = static_cast<unsigned char>(bytes[2 * i]) |
                         static_cast<unsigned char>(bytes[2 * i + 1]) << 8;
        const bool threeWay = i == 0 || i == 3;
        if (threeWay ? (word < 1 || word > 3) : (word != 0 && word != 1)) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::UsePrivateHome();  // before the scratch directory, which it then holds
    static ScratchDirectory directory;
    static ProgramDriver* driver = new ProgramDriver;  // the current backend from now on

    fuzz::FileBundle bundle = fuzz::SplitBundle(fuzz::AsText(data, size));
    // The run's own files are judged after the run; the bundle may only bring report.ini.
    std::optional<std::string> settingsBefore, savedBefore;
    for (auto it = bundle.files.begin(); it != bundle.files.end();) {
        const bool kept = it->first == "report.ini" || it->first == "saved.txt";
        if (IsReportFileName(it->first) || (IsReportSettingsName(it->first) && !kept)) {
            it = bundle.files.erase(it);
            continue;
        }
        if (it->first == "report.ini") {
            settingsBefore = it->second;
        } else if (it->first == "saved.txt") {
            savedBefore = it->second;
        }
        ++it;
    }
    fuzz::WriteBundleFiles(bundle);

    const std::vector<std::string> lead = fuzz::Lines(bundle.lead);
    auto leadLine = [&](std::size_t i) { return i < lead.size() ? lead[i] : std::string(); };
    ResetReportProgram();
    driver->steps = leadLine(1);
    driver->firstDay = leadLine(2);
    driver->lastDay = leadLine(3);
    driver->clipboard.reset();
    driver->savedReports.clear();
    driver->clipboardWasWhole = true;
    driver->answerLast = false;
    driver->next = 0;
    driver->closed = false;
    driver->messageBoxes.clear();

    const std::string commandLine = leadLine(0);
    WinMain(HINSTANCE{1}, HINSTANCE{}, commandLine.c_str(), SW_SHOWNORMAL);

    fuzz::Expect(
        ReportStream == nullptr && MonthTotalsStream == nullptr && DailyFiguresStream == nullptr,
        "no report stream is left open");
    std::optional<std::string> saved;
    for (const auto& entry : fs::directory_iterator(fs::current_path())) {
        const std::string name = entry.path().filename().string();
        fuzz::Expect(!IsReportFileName(name), "the report's working files are deleted");
        fuzz::Expect(name != "report.new" && name != "report.old",
                     "no half-made choices file is left");
        if (name == "report.ini") {
            const std::string bytes = ReadWholeFile(name);
            fuzz::Expect(bytes == settingsBefore || SettingsInSet(bytes),
                         "report.ini is kept or holds 22 bytes of choices in their sets");
        }
        if (name == "saved.txt") {
            saved = ReadWholeFile(name);
        }
    }
    if (saved) {
        bool known = saved == savedBefore;
        for (const std::string& report : driver->savedReports) {
            known = known || *saved == report;
        }
        fuzz::Expect(known, "saved.txt is a report a run saved, or the file kept as it was");
    }
    fuzz::Expect(driver->clipboardWasWhole, "the clipboard gets the run's whole report");

    // What the run made is given back within the run, so that the fuzzer's leak check only
    // starts when memory is really lost.
    ResetReportProgram();
    driver->clipboard.reset();
    driver->savedReports = {};
    driver->messageBoxes = {};
    return 0;
}
