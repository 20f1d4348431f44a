/*
 * Reads and changes single words of tallo.ini while treating the rest of the file as opaque bytes.
 * Reading is lenient, with a missing file or word counting as 0, and writing changes the bytes in
 * place inside UpdateFile's callback.
 */
#include "store/settings_file.h"

#include "platform/dos.h"
#include "store/file_update.h"

using namespace platform;

namespace {

void SetWord(std::string& bytes, std::size_t offset, int value) {
    const auto word = static_cast<std::uint16_t>(value);
    bytes[offset] = static_cast<char>(word & 0xFF);
    bytes[offset + 1] = static_cast<char>(word >> 8);
}

}  // namespace

std::uint16_t SettingsWord(const std::string& bytes, std::size_t offset) {
    // A word cut in half counts as absent: in a file of 15 bytes the word at offset 14 is 0.
    if (offset + 2 > bytes.size()) {
        return 0;
    }
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[offset]) |
                                      (static_cast<unsigned char>(bytes[offset + 1]) << 8));
}

int ReadSettingsFile(TalloSettings* settings) {
    *settings = TalloSettings{};
    std::string bytes;
    const int error = ReadWholeFile(kSettingsFileName, &bytes);
    if (error == ERROR_FILE_NOT_FOUND) {
        return DOS_OK;
    }
    if (error != DOS_OK) {
        return error;
    }
    settings->found = true;
    // The cast keeps the sign, so FF FF is series -1, not 65535.
    settings->currentSeries = static_cast<std::int16_t>(SettingsWord(bytes, kCurrentSeriesOffset));
    settings->defaultHidden = SettingsWord(bytes, kDefaultHiddenOffset);
    return DOS_OK;
}

int WriteSettingsFile(int currentSeries, std::optional<int> defaultHidden) {
    return UpdateFile(kSettingsFileName, [&](std::string& bytes, bool) {
        if (bytes.size() < kSettingsSize) {
            // SetWord does not check the size, so the filling up must come first.
            bytes.resize(kSettingsSize, '\0');
        }
        SetWord(bytes, kCurrentSeriesOffset, currentSeries);
        if (defaultHidden) {
            SetWord(bytes, kDefaultHiddenOffset, *defaultHidden);
        }
        return true;
    });
}
