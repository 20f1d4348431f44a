// Writing the sample series into the target directory.
#include <cstdio>

#include "installer_state.h"
#include "installer_ui.h"
#include "platform/dos.h"
#include "platform/win.h"
#include "sample_series.h"

namespace install {

using namespace platform;

namespace {

constexpr const char kDefinitionName[] = "ser900.ini";

// Writes the bytes into a new file of that name; false if it cannot be created, takes fewer
// bytes than given, or reports an error on closing. A partly written file is deleted again: the
// report program would read it as a damaged series or a month of counts cut short, with no word
// of it, and a later installation would take a torn ser900.ini for a sample already there.
bool WriteWholeFile(const char* name, const void* bytes, std::size_t size) {
    DosFile* file = FileOpen(name, "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = FileWrite(bytes, 1, size, file) == size;
    const bool closed = FileClose(file) == 0;
    if (!written || !closed) {
        DosDelete(name);
        return false;
    }
    return true;
}

void ReturnToSource() {
    if (!installer.sameDrive) {
        DosSetCurrentDrive(installer.startDrive);
    }
    DosChangeDirectory(installer.sourcePath.c_str());
}

}  // namespace

bool WriteSampleSeries(HWND dialog) {
    return WriteSampleSeriesOn(dialog, GetDosDate());
}

bool WriteSampleSeriesOn(HWND dialog, const DosDate& today) {
    if (!installer.sameDrive) {
        DosSetCurrentDrive(installer.targetDrive);
    }
    DosChangeDirectory(installer.targetPath.c_str());

    if (DosFile* existing = FileOpen(kDefinitionName, "rb")) {
        FileClose(existing);
        return true;
    }
    SetStatus(dialog, "  Creating sample statistics series ...");

    bool ok = false;
    const std::string definition = SampleDefinitionBytes();
    if (WriteWholeFile(kDefinitionName, definition.data(), definition.size())) {
        ok = true;
        for (int i = 1; i <= 3 && ok; ++i) {
            const std::string name = SampleMonthFileName(MonthBefore(today.month, today.year, i));
            const auto bytes = NextSampleMonthBytes(&sampleGeneratorState);
            ok = WriteWholeFile(name.c_str(), bytes.data(), bytes.size());
        }
    }
    if (ok) {
        return true;
    }
    ReturnToSource();
    InstallMessageBox(dialog,
                      "Unable to write Sample Series data files.  If you use disk compression, it "
                      "may overestimate the available space. All the files necessary for "
                      "Tallimo's actual operation have been successfully copied.",
                      MB_OK);
    return false;
}

}  // namespace install
