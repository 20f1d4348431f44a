/*
 * Replaces the installer's message box, status and repaint functions with versions that record
 * into the global fakeUi, which tests fill with answers and must reset between runs.
 */
#include "fake_installer_ui.h"

#include <gtest/gtest.h>

#include "installer_state.h"
#include "platform/win.h"

namespace install {

namespace testing {

FakeUi fakeUi;

void ResetFakeUi() {
    fakeUi = FakeUi{};
}

}  // namespace testing

using testing::fakeUi;

int InstallMessageBox(HWND, const char* text, UINT type, const char* caption) {
    fakeUi.boxes.push_back(
        {text, type, caption != nullptr ? caption : installer.windowTitle.c_str()});
    if ((type & platform::MB_TYPEMASK) == platform::MB_OK) {
        return platform::IDOK;
    }
    // ADD_FAILURE does not stop the test, so the caller still needs a result; IDCANCEL is neither
    // yes nor no.
    if (fakeUi.answers.empty()) {
        ADD_FAILURE() << "a question nobody answers: " << text;
        return platform::IDCANCEL;
    }
    const int answer = fakeUi.answers.front();
    fakeUi.answers.pop_front();
    return answer;
}

void SetStatus(HWND, const char* text) {
    fakeUi.statuses.push_back(text);
}

void RepaintDialog(HWND) {
    ++fakeUi.repaints;
}

}  // namespace install
