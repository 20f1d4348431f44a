// The program-wide state of platform core and the backend it talks to.
#include "core.h"
#include "dde/dde_link.h"
#include "platform/quiet_backend.h"

namespace platform {
namespace core {
namespace {

Backend* g_backend = nullptr;

}  // namespace

CoreState& State() {
    static CoreState state;
    return state;
}

// Stands in while no backend is set.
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
