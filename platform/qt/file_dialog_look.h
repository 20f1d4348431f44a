// What every file dialog of the backend shares: drawn by us where there is no desktop to ask
// (offscreen), and, when drawn, wide enough that its list's columns show whole.
#pragma once

#include <QFileDialog>

namespace platform::qt {

// `drawn` asks for the drawn dialog also on a desktop (scenarios drive it).
void DressFileDialog(QFileDialog& dialog, bool drawn = false);

}  // namespace platform::qt
