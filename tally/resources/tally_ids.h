// The counting program's names: its window title and class, dialog templates and control
// identifiers.
#pragma once

constexpr char TallyWindowTitle[] = "Tallimo  -  Statistics Buttons";
constexpr char TallyClassName[] = "tallo";
constexpr char TallyIconName[] = "TALLO";

// D_TALLY, the counting window's dialog: the buttons of the categories, each with the day's
// count beside it, and the commands under them.
constexpr char CountDialogTemplate[] = "D_TALLY";
constexpr int IDC_CATEGORY_FIRST = 101;  // 101 to 112: the category buttons
constexpr int IDC_COUNT_FIRST = 121;     // 121 to 132: the day's count of each category
constexpr int IDC_SERIES_TITLE = 140;
constexpr int IDC_TODAY = 141;
constexpr int IDC_STATUS = 142;
constexpr int IDC_UNDO = 150;
constexpr int IDC_CHOOSE_SERIES = 151;
constexpr int IDC_EXIT = 152;
constexpr int IDC_CHART = 153;

// D_SERIES: choosing the series in use, creating and editing series.
constexpr char SeriesDialogTemplate[] = "D_SERIES";
constexpr int IDC_SERIES_LIST = 201;
constexpr int IDC_NEW_SERIES = 202;
constexpr int IDC_EDIT_SERIES = 203;
constexpr int IDC_HIDE_DEFAULT = 204;

// D_SERIESDEF: one series' number, name and button captions.
constexpr char SeriesEditorTemplate[] = "D_SERIESDEF";
constexpr int IDC_SERIES_NUMBER = 301;
constexpr int IDC_SERIES_NAME = 302;
constexpr int IDC_CAPTION_FIRST = 311;  // 311 to 322: the captions of buttons 1 to 12

// D_CHART: the Chart window, this month's chart above this year's. Each chart is a picture shown
// as an icon of the name given, drawn when the window opens.
constexpr char ChartWindowTemplate[] = "D_CHART";
constexpr char MonthChartIcon[] = "TALLYCHARTMONTH";
constexpr char YearChartIcon[] = "TALLYCHARTYEAR";
constexpr int IDC_MONTH_CHART = 401;
constexpr int IDC_YEAR_CHART = 402;
