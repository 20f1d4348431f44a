// Built into each module: the stamp of the build it belongs to, which the loading program
// compares with its own (module_loader_posix.cpp).
#include "module_stamp.h"

extern "C" __attribute__((visibility("default"))) const char* TallimoModuleStamp() {
    return TALLIMO_MODULE_STAMP;
}
