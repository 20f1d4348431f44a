/*
 * Builds the four dialog templates in code and hands them, with the program's icon, to the
 * platform. Each builder sets name, font, size and style and then the controls, whose order in the
 * list is also the order in which Tab walks them. The accessor functions build a template on first
 * use and return the same object afterwards, and registration goes through them. The dialog code
 * later asks for a template by its name and for a control by its identifier, so both must agree
 * with tally_ids.h.
 */
#include "resources/tally_resources.h"

#include <iterator>
#include <string>

#include "count_keys.h"
#include "resources/tally_icon.h"
#include "resources/tally_ids.h"

using namespace platform;

namespace {

using K = ControlKind;

constexpr DWORD TAB = WS_TABSTOP;
constexpr DWORD GROUP = WS_GROUP;
constexpr DWORD EDIT = ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | TAB;

// The category buttons stand in three columns of four rows, in the order of their keys; each
// has the day's count at its right.
constexpr int kColumns = 3;
// A cell is 144 wide and holds a button of 112, a gap of 4 and a count of 26, 142 in all, so
// neighbouring columns stay apart. These are dialog units, which scale with the dialog's font, not
// pixels.
constexpr int kGridLeft = 8;
constexpr int kGridTop = 36;
constexpr int kCellWidth = 144;
constexpr int kCellHeight = 40;
constexpr int kButtonWidth = 112;
constexpr int kButtonHeight = 34;
constexpr int kCountWidth = 26;

DialogTemplate MakeCountDialog() {
    DialogTemplate t;
    t.name = CountDialogTemplate;
    t.fontName = "MS Sans Serif";
    t.pointSize = 10;
    t.cx = 436;
    t.cy = 222;
    t.style = WS_CHILD | WS_VISIBLE | DS_SETFONT;
    for (int i = 0; i < 12; ++i) {
        // The column is the remainder and the row the quotient: i = 5 gives column 2 and row 1, so
        // x = 8 + 2 * 144 = 296 and y = 36 + 40 = 76.
        const int x = kGridLeft + (i % kColumns) * kCellWidth;
        const int y = kGridTop + (i / kColumns) * kCellHeight;
        // Only the first button opens a group, so the arrow keys move among all twelve; the group
        // ends where Undo opens the next one.
        t.controls.push_back({IDC_CATEGORY_FIRST + i, K::PushButton, CategoryKeyName(i), x, y,
                              kButtonWidth, kButtonHeight, TAB | (i == 0 ? GROUP : 0)});
        t.controls.push_back({IDC_COUNT_FIRST + i, K::Static, "0", x + kButtonWidth + 4,
                              y + (kButtonHeight - 10) / 2, kCountWidth, 10,
                              SS_LEFT | SS_NOPREFIX});
    }
    // The rows end at 36 + 4 * 40 = 196, which puts the commands at 198 and their lower edge at
    // 214 of 222. The status text runs from 70 to 236, six units short of the Chart button at 242.
    const int bottom = kGridTop + 4 * kCellHeight + 2;
    const int right = t.cx - 8;
    const ControlTemplate commands[] = {
        {IDC_SERIES_TITLE, K::Static, "", 8, 6, right - 8, 10, SS_LEFT | SS_NOPREFIX},
        {IDC_TODAY, K::Static, "", 8, 18, right - 8, 10, SS_LEFT | SS_NOPREFIX},
        {IDC_UNDO, K::PushButton, "&Undo", 8, bottom, 56, 16, TAB | GROUP},
        {IDC_STATUS, K::Static, "", 70, bottom + 3, right - 192 - 70, 10, SS_LEFT | SS_NOPREFIX},
        {IDC_CHART, K::PushButton, "C&hart...", right - 186, bottom, 56, 16, TAB},
        {IDC_CHOOSE_SERIES, K::PushButton, "&Series...", right - 124, bottom, 56, 16, TAB},
        {IDC_EXIT, K::PushButton, "E&xit", right - 56, bottom, 56, 16, TAB},
    };
    t.controls.insert(t.controls.end(), std::begin(commands), std::end(commands));
    return t;
}

DialogTemplate MakeSeriesDialog() {
    DialogTemplate t;
    t.name = SeriesDialogTemplate;
    t.caption = "Tallimo  -  Statistics Series";
    t.fontName = "MS Sans Serif";
    t.pointSize = 8;
    t.x = 40;
    t.y = 30;
    t.cx = 252;
    t.cy = 128;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    // LBS_NOTIFY is needed for the list to report selection changes and double clicks, which
    // SERIESDLGPROC acts on. LBS_SORT orders the lines by their text, whatever order they are
    // added in.
    t.controls = {
        {-1, K::Static, "Statistics series:", 8, 6, 120, 8, SS_LEFT},
        {IDC_SERIES_LIST, K::ListBox, "", 8, 16, 172, 88,
         LBS_SORT | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | TAB | GROUP},
        {IDOK, K::DefPushButton, "Use", 188, 16, 56, 14, BS_DEFPUSHBUTTON | TAB | GROUP},
        {IDC_NEW_SERIES, K::PushButton, "&New...", 188, 36, 56, 14, TAB},
        {IDC_EDIT_SERIES, K::PushButton, "&Edit...", 188, 54, 56, 14, TAB},
        {IDCANCEL, K::PushButton, "Cancel", 188, 90, 56, 14, TAB},
        {IDC_HIDE_DEFAULT, K::CheckBox, "Leave the Default Series out of the series lists", 8, 110,
         236, 10, BS_AUTOCHECKBOX | TAB | GROUP},
    };
    return t;
}

DialogTemplate MakeSeriesEditor() {
    DialogTemplate t;
    t.name = SeriesEditorTemplate;
    t.caption = "Tallimo  -  Series Definition";
    t.fontName = "MS Sans Serif";
    t.pointSize = 8;
    t.x = 50;
    t.y = 20;
    t.cx = 252;
    t.cy = 186;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    t.controls = {
        {-1, K::Static, "Series number:", 8, 10, 60, 8, SS_LEFT},
        {IDC_SERIES_NUMBER, K::Edit, "", 70, 8, 26, 12, EDIT | GROUP},
        {-1, K::Static, "(1 to 999)", 102, 10, 60, 8, SS_LEFT},
        {-1, K::Static, "Series name:", 8, 28, 60, 8, SS_LEFT},
        {IDC_SERIES_NAME, K::Edit, "", 70, 26, 174, 12, EDIT},
        {-1, K::Static, "Button captions, at most 16 characters each, beside each button's key:", 8,
         46, 236, 8, SS_LEFT},
    };
    for (int i = 0; i < 12; ++i) {
        // Two columns of six: i = 7 gives x = 8 + 122 = 130 and y = 60 + 16 = 76. The last row
        // ends at 152, above the buttons at 160.
        const int x = 8 + (i / 6) * 122;
        const int y = 60 + (i % 6) * 16;
        t.controls.push_back(
            {-1, K::Static, CategoryKeyName(i), x, y + 2, 10, 8, SS_RIGHT | SS_NOPREFIX});
        t.controls.push_back({IDC_CAPTION_FIRST + i, K::Edit, "", x + 14, y, 100, 12, EDIT});
    }
    // Added after the captions so that Tab reaches OK and Cancel last.
    t.controls.insert(
        t.controls.end(),
        {
            {IDOK, K::DefPushButton, "OK", 64, 160, 50, 14, BS_DEFPUSHBUTTON | TAB | GROUP},
            {IDCANCEL, K::PushButton, "Cancel", 138, 160, 50, 14, TAB},
        });
    return t;
}

// Close carries IDCANCEL and is the default button, so Enter and Escape both send the same
// command.
DialogTemplate MakeChartWindow() {
    DialogTemplate t;
    t.name = ChartWindowTemplate;
    t.caption = "Tallimo  -  Chart";
    t.fontName = "MS Sans Serif";
    t.pointSize = 8;
    t.x = 30;
    t.y = 20;
    t.cx = 420;
    t.cy = 324;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    // Hidden until their pictures, made at the size they turn out to have, are in place.
    t.controls = {
        {IDC_MONTH_CHART, K::Icon, MonthChartIcon, 6, 6, 408, 146, 0, true},
        {IDC_YEAR_CHART, K::Icon, YearChartIcon, 6, 154, 408, 146, 0, true},
        {IDCANCEL, K::DefPushButton, "Close", 182, 304, 56, 14, BS_DEFPUSHBUTTON | TAB | GROUP},
    };
    return t;
}

}  // namespace

const DialogTemplate& CountDialogResource() {
    static const DialogTemplate t = MakeCountDialog();
    return t;
}

const DialogTemplate& SeriesDialogResource() {
    static const DialogTemplate t = MakeSeriesDialog();
    return t;
}

const DialogTemplate& SeriesEditorResource() {
    static const DialogTemplate t = MakeSeriesEditor();
    return t;
}

const DialogTemplate& ChartWindowResource() {
    static const DialogTemplate t = MakeChartWindow();
    return t;
}

void RegisterTallyResources() {
    RegisterDialogTemplate(CountDialogResource());
    RegisterDialogTemplate(SeriesDialogResource());
    RegisterDialogTemplate(SeriesEditorResource());
    RegisterDialogTemplate(ChartWindowResource());
    RegisterIconResource(TallyIconName, TallyIconPng, TallyIconPngSize);
}
