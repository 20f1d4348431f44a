/*
 * Runs the real dialog inside the test process and plays its user. SetUp resets the program's
 * global state, StartDialog creates the windows, and Click, SelectPrefix and Type feed input and
 * then pump the messages, so their effects can be checked on return. Message boxes are answered by
 * AnsweringBackend from a queue that a test fills beforehand, and TearDown fails the test if
 * answers are left over.
 */
#include "dialog_fixture.h"

#include <filesystem>

#include "dialog/series_catalogue.h"
#include "resources/report_resources.h"
#include "shell/main_window.h"
#include "shell/report_program.h"
#include "store/report_request.h"
#include "testing/scratch_directory.h"

using namespace platform;

// Answers at most one box in a call, the first visible one. Without an open box there is no input
// to give, hence the false at the end.
bool AnsweringBackend::WaitForInput(std::optional<DWORD>) {
    for (HWND window : TopLevelWindows()) {
        WindowView view = DescribeWindow(window);
        if (!view.messageBox || !view.visible) {
            continue;
        }
        int id = 0;
        // Each answer serves one box: with IDNO and IDYES queued, the first box gets No and the
        // second Yes. An empty queue is counted and the box's first push button is clicked.
        if (!answers.empty()) {
            id = answers.front();
            answers.pop_front();
        } else {
            ++unansweredBoxes;
            std::vector<HWND> children = ChildWindows(window);
            for (HWND child : children) {
                if (DescribeWindow(child).kind == ControlKind::PushButton ||
                    DescribeWindow(child).kind == ControlKind::DefPushButton) {
                    id = DescribeWindow(child).id;
                    break;
                }
            }
        }
        return input::Click(GetDlgItem(window, id));
    }
    return false;
}

SaveDialogAnswer AnsweringBackend::AskSaveFileName(const OPENFILENAME&) {
    SaveDialogAnswer answer;
    answer.kind = SaveDialogAnswer::Chosen;
    // The working directory is looked up at the time of the call.
    answer.linuxPath = (std::filesystem::current_path() / saveAs).string();
    return answer;
}

void ReportDialogTest::SetUp() {
    ReportRequest = REPORTREQUEST{};
    ResetCommandLineOptions();
    buttonsSeries = -1;
    defaultSeriesHidden = 0;
    currentSeriesFound = 0;
    ::ProgramInstance = HINSTANCE{1};
    RegisterReportResources();
    WNDCLASS known;
    // A window class stays registered for the whole process and registering it twice fails, so
    // later tests find it here.
    if (!GetClassInfo(::ProgramInstance, ReportClassName, &known)) {
        ASSERT_TRUE(RegisterMainWindowClass(::ProgramInstance));
    }
}

void ReportDialogTest::TearDown() {
    ClearFaults();
    if (IsWindow(MainWindow)) {
        DestroyWindow(MainWindow);
    }
    MSG msg;
    // Empties the queue, so that a WM_QUIT or other message left by this test does not reach the
    // next one.
    while (PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) {
    }
    MainWindow = HWND{};
    ReportDialog = HWND{};
    EXPECT_TRUE(backend_.answers.empty()) << backend_.answers.size() << " answers left unused";
}

void ReportDialogTest::StartDialog() {
    MainWindow = CreateMainWindow(::ProgramInstance);
    ASSERT_TRUE(MainWindow);
    CreateReportDialog(MainWindow);
    dialog_ = ReportDialog;
    // The dialog's start may already have destroyed the main window, as when the command line
    // names a series without a definition file.
    if (IsWindow(MainWindow)) {
        FitMainWindowToDialog(MainWindow, ReportDialog);
        ShowWindow(MainWindow, SW_SHOWNORMAL);
    }
}

void ReportDialogTest::Pump() {
    MSG msg;
    while (PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) {
        // WM_QUIT is passed over instead of ending the loop, so messages behind it are still
        // handled.
        if (msg.message == WM_QUIT) {
            continue;
        }
        // IsDialogMessage dispatches what it handles, so going on to DispatchMessage would deliver
        // the message twice.
        if (ReportDialog && IsDialogMessage(ReportDialog, &msg)) {
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

void ReportDialogTest::Click(int id) {
    ASSERT_TRUE(input::Click(GetDlgItem(dialog_, id))) << "click " << id;
    Pump();
}

void ReportDialogTest::SelectPrefix(int id, const std::string& prefix) {
    ASSERT_TRUE(input::SelectPrefix(GetDlgItem(dialog_, id), prefix)) << "select " << prefix;
    Pump();
}

void ReportDialogTest::Type(int id, const std::string& text) {
    ASSERT_TRUE(input::Type(GetDlgItem(dialog_, id), text)) << "type " << text;
    Pump();
}

WindowView ReportDialogTest::Control(int id) {
    return DescribeWindow(GetDlgItem(dialog_, id));
}

std::vector<Box> ReportDialogTest::Boxes() {
    std::vector<Box> boxes;
    for (const MessageBoxInfo& info : backend_.messageBoxes) {
        // The caption is checked here for every box, so tests compare only the rest. A type of
        // MB_YESNO with MB_ICONQUESTION is split into those two parts.
        EXPECT_EQ(info.caption, ReportWindowTitle);
        boxes.push_back({info.text, info.type & MB_ICONMASK, info.type & MB_TYPEMASK});
    }
    return boxes;
}

void WriteTalloIni(int currentSeries, int hidden) {
    // The 16 bytes are the eight words that ReadTalloIni reads. Series 300 is 0x012C and is stored
    // as 2C 01; hidden gets only its low byte, enough for 0 to 255.
    std::string bytes(16, '\0');
    bytes[4] = static_cast<char>(currentSeries & 0xFF);
    bytes[5] = static_cast<char>((currentSeries >> 8) & 0xFF);
    bytes[14] = static_cast<char>(hidden & 0xFF);
    WriteWholeFile("tallo.ini", bytes);
}
