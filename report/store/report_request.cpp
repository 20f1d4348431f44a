#include "store/report_request.h"

// Every field is 0 or empty at program start.
REPORTREQUEST ReportRequest{};

int DaysInMonth(int month, int year) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        return 0;
    }
    return month == 2 && year % 4 == 0 ? 29 : days[month - 1];
}
