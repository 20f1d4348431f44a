// The Qt backend as a module of its own, loaded by a program only when it shows real windows, so
// that scripted runs without them never load the toolkit. The module holds the backend alone:
// the window tree, the DOS services and the scenario session it works on are the program's own,
// which the program exports to it.
#include "qt/qt_factory.h"

#define TALLIMO_MODULE_ENTRY extern "C" __attribute__((visibility("default")))

TALLIMO_MODULE_ENTRY platform::Backend* TallimoCreateQtBackend(int* argc, char** argv) {
    return platform::CreateQtBackend(*argc, argv).release();
}

TALLIMO_MODULE_ENTRY platform::scenario::Driver* TallimoCreateQtDriver(int* argc, char** argv) {
    return platform::CreateQtDriver(*argc, argv).release();
}
