/*
 * Builds the report program's three dialog templates in code and registers them, with the icon, at
 * the platform layer. Each Make function fills one template: its name, font, place, style and list
 * of controls. The Resource functions build theirs on first use and keep it for the rest of the
 * run, and RegisterReportResources passes all three on. Controls are referred to by the
 * identifiers in report_ids.h, except in the Print dialog, where the numbers are written out.
 */
#include "resources/report_resources.h"

#include "resources/report_ids.h"
#include "resources/tallo_icon.h"

using namespace platform;

namespace {

using K = ControlKind;

// Lets the Tab key stop at the control. In a set of radio buttons only the first has it, so Tab
// enters the set once and the arrow keys move inside it.
constexpr DWORD TAB = WS_TABSTOP;
// Starts a new group, which runs up to the next control with this style. An automatic radio button
// clears the others of its group, so the first button of a set needs the style, the rest must not
// have it, and the control after the set must have it again.
constexpr DWORD GROUP = WS_GROUP;
// A drop-down list takes no typed text, only its entries. The month boxes leave out CBS_SORT on
// purpose of order: sorted as text, 01 / 94 would come before 02 / 93. The series list does sort,
// so an entry's position there says nothing about its series number.
constexpr DWORD LIST = WS_VSCROLL | CBS_DROPDOWNLIST;

// Controls in template order, which is also the tab order.
DialogTemplate MakeReportDialog() {
    // Positions and sizes are in dialog units, which scale with the font: a quarter of its average
    // character width across and an eighth of its height down. Another font or point size
    // therefore resizes the whole dialog.
    DialogTemplate t;
    t.name = ReportDialogTemplate;
    t.fontName = "MS Sans Serif";
    t.pointSize = 8;
    t.x = 0;
    t.y = 0;
    t.cx = 264;
    t.cy = 253;
    // A child window without a caption, made to sit inside the main window at 0, 0; DS_SETFONT is
    // what makes the font name and size above count.
    t.style = WS_CHILD | WS_VISIBLE | WS_DLGFRAME | DS_SETFONT;
    // Some controls share a place, and the program has to show one set at a time: the first
    // month's list covers 109 to 171 across at height 105, and the first day's field 117 to 162 at
    // the same height. The last month and last day overlap likewise. A trailing true starts a
    // control hidden. Controls with -1 cannot be told apart by identifier, so anything the program
    // changes needs its own. A doubled && shows as one ampersand. A new control goes where the Tab
    // key should meet it, without splitting a radio set.
    t.controls = {
        {IDC_OK, K::PushButton, "OK", 41, 232, 44, 15, TAB},
        {IDC_EXIT, K::PushButton, "Exit", 110, 232, 44, 15, TAB},
        {IDC_HELP, K::PushButton, "Help", 179, 232, 44, 15, TAB},
        {-1, K::Static, "First, select Period and Statistics Series", 7, 6, 250, 8,
         SS_CENTER | GROUP},
        {-1, K::Static, "Period of Report", 11, 18, 60, 9, SS_LEFT | GROUP},
        {IDC_ONE_MONTH, K::RadioButton, "One Month", 17, 28, 71, 10,
         BS_AUTORADIOBUTTON | GROUP | TAB},
        {IDC_MULTIPLE_MONTHS, K::RadioButton, "Multiple Months", 17, 38, 74, 10,
         BS_AUTORADIOBUTTON},
        {IDC_OTHER_PERIOD, K::RadioButton, "Other", 17, 48, 63, 10, BS_AUTORADIOBUTTON},
        {-1, K::Static, "Statistics Series", 100, 18, 62, 9, SS_LEFT | GROUP},
        {IDC_SERIES_LIST, K::ComboBox, "", 105, 31, 143, 64, LIST | CBS_SORT | TAB},
        {IDC_SERIES_NOTE_1, K::Static, "(Series now selected is the same one used", 103, 44, 145, 8,
         SS_CENTER | GROUP, true},
        {IDC_SERIES_NOTE_2, K::Static, "for the statistics buttons -- the usual choice)", 105, 51,
         145, 8, SS_CENTER | GROUP, true},
        {-1, K::Static, "Second, select Include and Dates after completing above", 7, 72, 250, 8,
         SS_CENTER | GROUP},
        {-1, K::Static, "Include in Report", 11, 84, 60, 9, SS_LEFT | GROUP},
        {IDC_PERIOD_TOTAL, K::CheckBox, "Total for Period", 17, 96, 68, 10, BS_AUTOCHECKBOX | TAB},
        {IDC_DAILY, K::CheckBox, "Daily Statistics", 17, 106, 63, 10, BS_AUTOCHECKBOX | TAB},
        {IDC_MONTHLY_TOTALS, K::CheckBox, "Each Monthly Total", 17, 116, 76, 10,
         BS_AUTOCHECKBOX | TAB},
        {-1, K::Static, "Dates Covered", 100, 84, 62, 9, SS_LEFT | GROUP},
        {IDC_FIRST_LABEL, K::Static, "First Month", 106, 94, 63, 9, SS_LEFT | GROUP},
        {IDC_FIRST_MONTH, K::ComboBox, "", 109, 105, 62, 64, LIST | TAB},
        {IDC_LAST_LABEL, K::Static, "Last Month", 181, 94, 61, 9, SS_LEFT | GROUP},
        {IDC_LAST_MONTH, K::ComboBox, "", 184, 105, 62, 64, LIST | TAB},
        {IDC_HINT, K::Static, "", 102, 118, 145, 9, SS_LEFT | GROUP},
        {IDC_FIRST_DAY, K::Edit, "", 117, 105, 45, 12, ES_LEFT | WS_BORDER | TAB},
        {IDC_LAST_DAY, K::Edit, "", 189, 105, 45, 12, ES_LEFT | WS_BORDER | TAB},
        {-1, K::Static, "Report Order", 11, 138, 60, 9, SS_LEFT | GROUP},
        {IDC_TOTALS_FIRST, K::RadioButton, "Totals First", 17, 148, 61, 10,
         BS_AUTORADIOBUTTON | GROUP | TAB},
        {IDC_TOTALS_LAST, K::RadioButton, "Totals Last", 17, 158, 61, 10, BS_AUTORADIOBUTTON},
        {-1, K::Static, "Report Layout", 100, 138, 60, 9, SS_LEFT | GROUP},
        {IDC_CATEGORY_COLUMN, K::RadioButton, "Each Statistic Category is a Column", 106, 148, 137,
         10, BS_AUTORADIOBUTTON | GROUP | TAB},
        {IDC_CATEGORY_ROW, K::RadioButton, "Each Statistic Category is a Row", 106, 158, 137, 10,
         BS_AUTORADIOBUTTON},
        {-1, K::Static, "Report Output", 11, 174, 60, 9, SS_LEFT | GROUP},
        {IDC_TO_FILE, K::CheckBox, "Save as Text File", 15, 184, 71, 10, BS_AUTOCHECKBOX | TAB},
        {IDC_TO_PRINTER, K::CheckBox, "Print", 15, 194, 71, 10, BS_AUTOCHECKBOX | TAB},
        {IDC_TO_NOTEPAD, K::CheckBox, "Display in Notepad", 15, 204, 75, 10, BS_AUTOCHECKBOX | TAB},
        {IDC_TO_CLIPBOARD, K::CheckBox, "Place in Clipboard", 15, 214, 71, 10,
         BS_AUTOCHECKBOX | TAB},
        {-1, K::Static, "Report Format", 100, 174, 60, 9, SS_LEFT | GROUP},
        {IDC_CAPTIONED, K::RadioButton, "Statistics with Date && Category Captions", 106, 184, 146,
         10, BS_AUTORADIOBUTTON | GROUP | TAB},
        {IDC_COMMA_SEPARATED, K::RadioButton, "Statistics Only, Comma Separated Values", 106, 204,
         144, 10, BS_AUTORADIOBUTTON},
        {IDC_TAB_SEPARATED, K::RadioButton, "Statistics Only, Tab Separated Values", 106, 214, 136,
         10, BS_AUTORADIOBUTTON},
        {IDC_MONTH_KEYS, K::ListBox, "", 97, 1, 152, 29,
         LBS_SORT | LBS_NOTIFY | WS_BORDER | WS_VSCROLL, true},
        {IDC_ONE_MONTH_LABEL, K::Static, "Select Month of Report:", 103, 102, 80, 8,
         SS_LEFT | GROUP},
        {-1, K::Static, "Spreadsheet/Database formats:", 102, 195, 110, 8, SS_LEFT},
        // Decorative panels behind the two headings and their sections, the rules under the
        // headings and the frames around the groups.
        {-1, K::Frame, "", 4, 4, 256, 12, SS_WHITEFRAME},
        {-1, K::Frame, "", 4, 16, 256, 50, SS_WHITEFRAME},
        {-1, K::Frame, "", 4, 70, 256, 12, SS_WHITEFRAME},
        {-1, K::Frame, "", 4, 82, 256, 52, SS_WHITEFRAME},
        {-1, K::Frame, "", 5, 16, 255, 1, SS_BLACKFRAME | WS_BORDER},
        {-1, K::Frame, "", 5, 82, 255, 1, SS_BLACKFRAME | WS_BORDER},
        {-1, K::Frame, "", 11, 26, 83, 34, SS_BLACKFRAME},
        {-1, K::Frame, "", 100, 26, 153, 34, SS_BLACKFRAME},
        {-1, K::Frame, "", 11, 92, 83, 36, SS_BLACKFRAME},
        {-1, K::Frame, "", 100, 92, 153, 36, SS_BLACKFRAME},
        {-1, K::Frame, "", 11, 146, 83, 24, SS_BLACKFRAME},
        {-1, K::Frame, "", 100, 146, 153, 24, SS_BLACKFRAME},
        {-1, K::Frame, "", 11, 182, 83, 44, SS_BLACKFRAME},
        {-1, K::Frame, "", 100, 182, 153, 44, SS_BLACKFRAME},
    };
    return t;
}

DialogTemplate MakePrintProgressDialog() {
    DialogTemplate t;
    t.name = PrintProgressTemplate;
    t.caption = "Tallimo  -  Create Report";
    t.fontName = "MS Sans Serif";
    t.pointSize = 8;
    t.x = 57;
    t.y = 37;
    t.cx = 153;
    t.cy = 41;
    // WS_VISIBLE shows the dialog as soon as it is created. With no WS_SYSMENU the caption has no
    // close box, which leaves the Cancel button as the visible way to stop.
    t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_SETFONT;
    // Cancel is 101 here, not the usual 2 that the Print dialog's button has. Dialog 200 uses 101
    // for a radio button, which does not clash because identifiers count only within their own
    // dialog.
    t.controls = {
        {IDC_PRINT_CANCEL, K::PushButton, "Cancel", 94, 20, 51, 14, TAB},
        {-1, K::Static, "Printing report ...", 15, 9, 74, 10, SS_LEFT | GROUP},
    };
    return t;
}

// The common Print dialog's controls under their usual identifiers; the print range and the
// collate box are there but hidden.
DialogTemplate MakePrintDialog() {
    DialogTemplate t;
    t.name = PrintDialogTemplate;
    t.caption = "Tallimo  -  Print Report";
    t.fontName = "Helv";
    t.pointSize = 8;
    t.x = 45;
    t.y = 52;
    t.cx = 223;
    t.cy = 97;
    // Unlike the progress dialog this one has a system menu, and its style does not make it
    // visible on creation.
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    // For the number fields that are right-aligned; the count of copies uses it too.
    constexpr DWORD EDIT = ES_RIGHT | WS_BORDER;
    // The order matters beyond the Tab key: a label's underlined letter moves the focus to the
    // next control that can take it, so Print Quality must stay just before 1136 and Copies just
    // before 1154. The hidden range buttons are not automatic, so a click alone would not move
    // their mark. The last frame is a rule that starts at -1 and is 225 wide in a dialog of 223,
    // so it runs past both edges.
    t.controls = {
        {1, K::DefPushButton, "OK", 20, 73, 50, 15, BS_DEFPUSHBUTTON | GROUP | TAB},
        {2, K::PushButton, "Cancel", 86, 73, 50, 15, GROUP | TAB},
        {1024, K::PushButton, "&Setup...", 152, 73, 50, 15, GROUP | TAB},
        {1038, K::PushButton, "&Help", 166, 5, 50, 14, GROUP | TAB},
        {1093, K::Static, "Printer:", 6, 6, 37, 8, SS_LEFT | GROUP},
        {1088, K::Static, "System Default", 45, 6, 175, 18, SS_LEFT | GROUP},
        {1072, K::GroupBox, "Print Range", 36, 47, 132, 17, BS_GROUPBOX, true},
        {1056, K::RadioButton, "All", 40, 51, 20, 12, BS_RADIOBUTTON | GROUP, true},
        {1057, K::RadioButton, "Selection", 65, 52, 40, 10, BS_RADIOBUTTON, true},
        {1058, K::RadioButton, "Pages", 112, 52, 35, 12, BS_RADIOBUTTON, true},
        {1089, K::Static, "From:", 45, 57, 24, 9, SS_RIGHT | GROUP, true},
        {1152, K::Edit, "", 71, 54, 26, 12, EDIT | TAB, true},
        {1090, K::Static, "To:", 102, 56, 16, 9, SS_RIGHT | GROUP, true},
        {1153, K::Edit, "", 123, 54, 26, 12, EDIT | TAB, true},
        {1091, K::Static, "Print &Quality:", 6, 28, 46, 9, SS_LEFT | GROUP},
        {1136, K::ComboBox, "", 56, 27, 81, 36, LIST | WS_BORDER | GROUP | TAB},
        {1092, K::Static, "&Copies:", 154, 28, 29, 9, SS_LEFT | GROUP},
        {1154, K::Edit, "", 186, 27, 25, 12, EDIT | TAB},
        {1040, K::CheckBox, "Print to &File", 9, 46, 65, 10, BS_AUTOCHECKBOX | GROUP | TAB},
        {1041, K::CheckBox, "Collate Copies", 155, 46, 63, 10, BS_AUTOCHECKBOX | GROUP | TAB, true},
        {-1, K::Frame, "", -1, 63, 225, 1, SS_BLACKFRAME},
    };
    return t;
}

}  // namespace

const DialogTemplate& ReportDialogResource() {
    // Built on the first call and kept until the program ends, so the reference stays valid for
    // callers that hold on to it. The two functions below work the same way.
    static const DialogTemplate t = MakeReportDialog();
    return t;
}

const DialogTemplate& PrintProgressResource() {
    static const DialogTemplate t = MakePrintProgressDialog();
    return t;
}

const DialogTemplate& PrintDialogResource() {
    static const DialogTemplate t = MakePrintDialog();
    return t;
}

// Each template is registered under the name its Make function gave it, so the names must differ
// from one another.
void RegisterReportResources() {
    RegisterDialogTemplate(ReportDialogResource());
    RegisterDialogTemplate(PrintProgressResource());
    RegisterDialogTemplate(PrintDialogResource());
    // The size is passed along because PNG data contains zero bytes and its end cannot be found
    // from the data as with a string.
    RegisterIconResource(ReportIconName, TalloIconPng, TalloIconPngSize);
}
