// A scripted stand-in for the installer's message boxes and status line: every box and status
// text is recorded, questions take their answers from a queue, and a question without a queued
// answer fails the test.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "installer_ui.h"

namespace install::testing {

struct ShownBox {
    std::string text;
    UINT type = 0;
    std::string caption;
};

struct FakeUi {
    std::vector<ShownBox> boxes;
    std::vector<std::string> statuses;
    std::deque<int> answers;  // IDYES, IDNO, ... for the next questions
    int repaints = 0;
};

extern FakeUi fakeUi;
void ResetFakeUi();

}  // namespace install::testing
