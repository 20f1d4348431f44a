// wine-file-printer NAME FILE: adds to a Wine prefix a printer that writes every job to FILE (a
// Windows path) as PostScript, through Wine's own PostScript driver, and makes it the default
// printer. The tests on the native windows print through the system's Print dialog, which needs
// a printer; a Wine prefix without a print system has none. The driver learns the paper from a
// printer description of our own (Letter, 300 dpi), without which it knows no page size.
#ifndef NOMINMAX
#define NOMINMAX
#endif
// clang-format off
#include <windows.h>
#include <winspool.h>
// clang-format on

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr wchar_t kDriver[] = L"Wine PostScript Driver";
constexpr wchar_t kDescriptionFile[] = L"tallimo.ppd";

// A PostScript printer description: US Letter (and A4) with the usual margins.
constexpr char kDescription[] = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "TALLIMO.PPD"
*Manufacturer: "Tallimo"
*Product: "(Tallimo File Printer)"
*ModelName: "Tallimo File Printer"
*ShortNickName: "Tallimo File Printer"
*NickName: "Tallimo File Printer"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*TTRasterizer: Type42
*DefaultResolution: 300dpi
*OpenUI *PageSize/Page Size: PickOne
*DefaultPageSize: Letter
*PageSize Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion/Page Region: PickOne
*DefaultPageRegion: Letter
*PageRegion Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: Letter
*ImageableArea Letter/US Letter: "18 36 594 756"
*ImageableArea A4/A4: "18 36 577 806"
*DefaultPaperDimension: Letter
*PaperDimension Letter/US Letter: "612 792"
*PaperDimension A4/A4: "595 842"
)ppd";

// The description goes where the system keeps its printer drivers' files.
bool WriteDescription() {
    wchar_t directory[MAX_PATH] = {};
    DWORD needed = 0;
    if (!GetPrinterDriverDirectoryW(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(directory),
                                    sizeof directory, &needed)) {
        return false;
    }
    std::ofstream file(std::filesystem::path(directory) / kDescriptionFile, std::ios::binary);
    file << kDescription;
    return static_cast<bool>(file);
}

bool AddDriver() {
    std::wstring name = kDriver, environment = L"Windows x64", file = L"wineps.drv";
    std::wstring description = kDescriptionFile;
    DRIVER_INFO_3W driver{};
    driver.cVersion = 3;
    driver.pName = name.data();
    driver.pEnvironment = environment.data();
    driver.pDriverPath = file.data();
    driver.pDataFile = description.data();
    driver.pConfigFile = file.data();
    return AddPrinterDriverW(nullptr, 3, reinterpret_cast<BYTE*>(&driver)) ||
           GetLastError() == ERROR_PRINTER_DRIVER_ALREADY_INSTALLED;
}

bool AddPrinter(std::wstring name, std::wstring file) {
    std::wstring driver = kDriver, processor = L"WinPrint", type = L"RAW";
    PRINTER_INFO_2W info{};
    info.pPrinterName = name.data();
    info.pPortName = file.data();  // a port that is a path: the jobs go to that file
    info.pDriverName = driver.data();
    info.pPrintProcessor = processor.data();
    info.pDatatype = type.data();
    info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
    HANDLE printer = AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&info));
    if (printer == nullptr) {
        return GetLastError() == ERROR_PRINTER_ALREADY_EXISTS;
    }
    ClosePrinter(printer);
    return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fputs("usage: wine-file-printer NAME FILE\n", stderr);
        return 2;
    }
    if (!WriteDescription() || !AddDriver() || !AddPrinter(argv[1], argv[2]) ||
        !SetDefaultPrinterW(argv[1])) {
        std::fprintf(stderr, "wine-file-printer: cannot add the printer (error %lu)\n",
                     GetLastError());
        return 1;
    }
    return 0;
}
