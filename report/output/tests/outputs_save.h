// What the tests of Save As share: the scratch directory's names and the one message box a
// failing save shows.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "output/report_files.h"
#include "outputs_fixture.h"
#include "platform/commdlg.h"
#include "platform/win.h"
#include "shell/report_program.h"

inline constexpr char NotSavedText[] = "Report was not saved to file.";
inline constexpr char CannotCreateText[] =
    "      File not saved.\r\n Unable to open specified file. ";

class OutputsSave : public OutputsTest {
  protected:
    // Answers the next Save As dialog with a file of the scratch directory.
    std::string Choose(const std::string& name) {
        const std::string path = (directory.path() / name).string();
        backend.saveAnswers.push_back(SaveAnswer(platform::SaveDialogAnswer::Chosen, path));
        return path;
    }

    // The names in the scratch directory besides the report file.
    std::vector<std::string> OtherFiles() {
        std::vector<std::string> names;
        for (const std::filesystem::directory_entry& entry :
             std::filesystem::directory_iterator(directory.path())) {
            const std::string name = entry.path().filename().string();
            if (name != ReportFileNames.reportFile) {
                names.push_back(name);
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    void ExpectOneMessage(const char* text, const char* caption, platform::UINT icon) {
        ASSERT_EQ(backend.messageBoxes.size(), 1u);
        const platform::MessageBoxInfo& box = backend.messageBoxes[0];
        EXPECT_EQ(box.text, text);
        EXPECT_EQ(box.caption, caption);
        EXPECT_EQ(box.type, platform::MB_OK | icon);
        EXPECT_EQ(box.owner, ReportDialog);
    }
};
