// The counting program's own dialog templates: buttons a person can press are as tall as a
// Windows push button (14 units) and stay inside their dialog with a margin.
#include <gtest/gtest.h>

#include "resources/tally_resources.h"

namespace {

using platform::ControlKind;
using platform::DialogTemplate;

constexpr int kButtonHeight = 14;
constexpr int kMargin = 4;

bool IsPushButton(ControlKind kind) {
    return kind == ControlKind::PushButton || kind == ControlKind::DefPushButton;
}

TEST(TallyTemplates, PushButtonsAreFullHeightAndInsideTheirDialog) {
    for (const DialogTemplate* dialog : {&CountDialogResource(), &SeriesDialogResource(),
                                         &SeriesEditorResource(), &ChartWindowResource()}) {
        for (const platform::ControlTemplate& control : dialog->controls) {
            if (!IsPushButton(control.kind)) {
                continue;
            }
            SCOPED_TRACE(dialog->caption + ": " + control.text);
            EXPECT_GE(control.cy, kButtonHeight);
            EXPECT_GE(control.x, kMargin);
            EXPECT_GE(control.y, kMargin);
            EXPECT_LE(control.x + control.cx, dialog->cx - kMargin);
            EXPECT_LE(control.y + control.cy, dialog->cy - kMargin);
        }
    }
}

}  // namespace
