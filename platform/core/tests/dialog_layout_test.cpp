/*
 * Checks how core::LayOutDialog turns a dialog template and a font's base units into window
 * classes, styles and pixel rectangles. One test runs a table of control kinds through it, one
 * control at a time; the other follows sizes and positions through the scaling. Both read only the
 * returned layout and create no window themselves.
 */
#include "dialog_layout.h"

#include "controls.h"
#include "core_test_support.h"

namespace platform::testing {
namespace {

struct KindCase {
    ControlKind kind;
    DWORD style;
    const char* className;
    DWORD typeBits;  // the low four style bits the control ends up with
};

TEST(CoreDialogLayoutTest, EachKindBecomesItsClassAndStyle) {
    // Kinds with an automatic variant appear twice: a radio button or check box without type bits
    // gets the automatic style, while an explicit BS_RADIOBUTTON or BS_CHECKBOX is kept. Likewise
    // a frame is black unless its style names another.
    const KindCase cases[] = {
        {ControlKind::PushButton, WS_TABSTOP, "BUTTON", BS_PUSHBUTTON},
        {ControlKind::DefPushButton, WS_TABSTOP, "BUTTON", BS_DEFPUSHBUTTON},
        {ControlKind::RadioButton, WS_GROUP, "BUTTON", BS_AUTORADIOBUTTON},
        {ControlKind::RadioButton, BS_RADIOBUTTON, "BUTTON", BS_RADIOBUTTON},
        {ControlKind::CheckBox, 0, "BUTTON", BS_AUTOCHECKBOX},
        {ControlKind::CheckBox, BS_CHECKBOX, "BUTTON", BS_CHECKBOX},
        {ControlKind::GroupBox, 0, "BUTTON", BS_GROUPBOX},
        {ControlKind::Static, SS_CENTER, "STATIC", SS_CENTER},
        {ControlKind::Frame, SS_WHITEFRAME, "STATIC", SS_WHITEFRAME},
        {ControlKind::Frame, 0, "STATIC", SS_BLACKFRAME},
        {ControlKind::Icon, 0, "STATIC", SS_ICON},
        {ControlKind::Edit, ES_AUTOHSCROLL | WS_BORDER, "EDIT", ES_LEFT},
        {ControlKind::ComboBox, CBS_SORT | WS_VSCROLL, "COMBOBOX", CBS_DROPDOWNLIST},
        {ControlKind::ListBox, LBS_SORT | LBS_NOTIFY, "LISTBOX", LBS_SORT | LBS_NOTIFY},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "kind " << static_cast<int>(c.kind) << " style 0x" << std::hex << c.style);
        DialogTemplate t = Template("T", {Control(5, c.kind, "x", c.style)});
        // With base units of 4 by 8 one dialog unit is one pixel.
        core::DialogLayout layout = core::LayOutDialog(t, POINT{4, 8});
        ASSERT_EQ(layout.controls.size(), 1u);
        const core::ControlLayout& control = layout.controls[0];
        EXPECT_EQ(control.className, c.className);
        EXPECT_EQ(control.style & 0x0F, c.typeBits);
        EXPECT_TRUE(control.style & WS_CHILD);
        EXPECT_TRUE(control.style & WS_VISIBLE);
        // The template's other bits are kept.
        EXPECT_EQ(control.style & (WS_TABSTOP | WS_GROUP | WS_BORDER | WS_VSCROLL),
                  c.style & (WS_TABSTOP | WS_GROUP | WS_BORDER | WS_VSCROLL));
    }
}

TEST(CoreDialogLayoutTest, HiddenControlsAreNotVisibleAndUnitsBecomePixels) {
    DialogTemplate t = Template("T", {Control(371, ControlKind::Static, "(Series now selected",
                                              SS_CENTER | WS_GROUP, true)});
    t.controls[0].x = 103;
    t.controls[0].y = 44;
    t.controls[0].cx = 145;
    t.controls[0].cy = 8;
    t.cx = 264;
    t.cy = 253;
    core::DialogLayout layout = core::LayOutDialog(t, POINT{6, 13});
    const core::ControlLayout& control = layout.controls[0];
    EXPECT_FALSE(control.style & WS_VISIBLE);
    // Horizontal units are quarters of the base width and vertical ones eighths of the base
    // height, rounded down: 103 * 6 / 4 is 154 and 44 * 13 / 8 is 71.
    EXPECT_EQ(control.rect.left, 103 * 6 / 4);
    EXPECT_EQ(control.rect.top, 44 * 13 / 8);
    // The width is scaled by itself, giving 217. Scaling the right edge instead, 248 * 6 / 4 =
    // 372, and taking off 154 would give 218.
    EXPECT_EQ(control.rect.right - control.rect.left, 145 * 6 / 4);
    EXPECT_EQ(control.rect.bottom - control.rect.top, 8 * 13 / 8);
    EXPECT_EQ(layout.rect.right - layout.rect.left, 264 * 6 / 4);
    // The caption is added to the height: the template gives the client area.
    EXPECT_EQ(layout.rect.bottom - layout.rect.top, 253 * 13 / 8 + GetSystemMetrics(SM_CYCAPTION));
}

}  // namespace
}  // namespace platform::testing
