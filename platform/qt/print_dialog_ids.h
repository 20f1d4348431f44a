// The control ids a print template carries, as the common Print dialog knows them.
#pragma once

namespace platform::qt {

constexpr int kSetupButton = 1024;
constexpr int kPrintHelpButton = 1038;
constexpr int kPrintToFileCheck = 1040;
constexpr int kPrinterNameText = 1088;
constexpr int kPrinterLabel = 1093;
constexpr int kQualityList = 1136;
constexpr int kCopiesEdit = 1154;

}  // namespace platform::qt
