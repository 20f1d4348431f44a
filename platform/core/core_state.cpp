// The program-wide state of platform core and the backend it talks to.
#include "core.h"
#include "dde/dde_link.h"

namespace platform {
namespace core {
namespace {

// Stands in while no backend is set: time stands still, no input ever comes, every common
// dialog is cancelled and nothing leaves the program.
class QuietBackend : public Backend {
  public:
    DWORD NowMs() override { return 0; }
    DosDate Today() override { return {}; }
    DosTime TimeOfDay() override { return {}; }
    bool WaitForInput(std::optional<DWORD>) override { return false; }
    void MessageBoxOpened(HWND, const MessageBoxInfo&) override {}
    void MessageBoxClosed(HWND, const MessageBoxInfo&, int) override {}
    SaveDialogAnswer AskSaveFileName(const OPENFILENAME&) override { return {}; }
    PrintDialogAnswer AskPrinter(const PRINTDLG&) override { return {}; }
    void ClipboardSet(UINT, const std::string&, DWORD) override {}
    UINT Exec(const std::string&, const std::string&) override { return 2; }
    BOOL Help(const std::string&, UINT, DWORD) override { return FALSE; }
    bool AnotherCopyRunning(const std::string&) override { return false; }
    POINT DialogBaseUnits(const std::string&, int) override { return {6, 13}; }
};

Backend* g_backend = nullptr;

}  // namespace

CoreState& State() {
    static CoreState state;
    return state;
}

Backend& TheBackend() {
    static QuietBackend quiet;
    return g_backend ? *g_backend : quiet;
}

}  // namespace core

void SetBackend(Backend* backend) {
    core::g_backend = backend;
}

Backend* CurrentBackend() {
    return core::g_backend;
}

void ResetCoreState() {
    core::CoreState& state = core::State();
    // Blocks and devices are released without telling anyone: this is a fresh start, not a
    // program's doing.
    state.windows.Clear();
    state.globals.Clear();
    state.dcs.Clear();
    state.icons.Clear();
    state.cursors.Clear();
    state.brushes.Clear();
    state.classes.clear();
    state.topLevel.clear();
    state.queue.clear();
    state.dispatching.clear();
    state.quitPending = false;
    state.quitCode = 0;
    state.exitStatus = 0;
    state.timers.clear();
    state.nextTimerId = 1;
    state.atoms.clear();
    state.focus = nullptr;
    state.active = nullptr;
    state.clipboard = {};
    state.commDlgError = 0;
    state.nextJobId = 1;
    state.builtinClassesRegistered = false;
    ClearFaults();
    dde::ResetLink();
}

HINSTANCE ProgramInstance() {
    return HINSTANCE{core::PackHandle(core::HandleKind::Instance, 1, 0)};
}

}  // namespace platform
