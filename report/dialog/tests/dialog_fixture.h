// The report dialog in the test's own process: the main window and dialog 200 created as the
// program creates them, on a backend that answers message boxes from a queue and records them.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "testing/recording_backend.h"
#include "testing/scratch_directory.h"
#include "words.h"

// Answers each message box with the next queued button id (IDOK, IDCANCEL, IDYES, IDNO); with
// none queued, with the box's first button. Today's date is settable.
class AnsweringBackend : public RecordingBackend {
  public:
    std::deque<int> answers;
    platform::DosDate today{1996, 2, 10, 6};
    int unansweredBoxes = 0;  // boxes that found the queue empty

    // The Save As dialog picks this file of the working directory.
    std::string saveAs = "saved.txt";

    platform::DosDate Today() override { return today; }
    bool WaitForInput(std::optional<platform::DWORD> deadlineMs) override;
    platform::SaveDialogAnswer AskSaveFileName(const platform::OPENFILENAME& request) override;
};

// What a test checks of one message box.
struct Box {
    std::string text;
    platform::UINT icon;
    platform::UINT buttons;
};

class ReportDialogTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the main window and the report dialog; the dialog's start has run on return.
    void StartDialog();
    // Dispatches everything posted so far, as the program's message loop does.
    void Pump();
    void Click(int id);
    void SelectPrefix(int id, const std::string& prefix);
    void Type(int id, const std::string& text);
    void PressOk() { Click(1); }

    platform::WindowView Control(int id);
    bool Visible(int id) { return Control(id).visible; }
    int Checked(int id) { return Control(id).checked; }

    // The boxes shown so far (text, icon and button type), and forgetting them.
    std::vector<Box> Boxes();
    void ForgetBoxes() { backend_.messageBoxes.clear(); }

    ScratchDirectory directory_;
    AnsweringBackend backend_;
    platform::HWND dialog_;
};

// tallo.ini with the current series at offset 4 and `hidden` at offset 14.
void WriteTalloIni(int currentSeries, int hidden);

// report.ini's bytes for the given words.
using tallimo::testing::Words;
