// The Qt backend's factory in a build without the Qt backend: scripted runs still work, real
// windows cannot be had.
#include <cstdio>

#include "program_entry.h"
#include "qt_loader.h"

namespace platform {

std::unique_ptr<Backend> LoadQtBackend(int& argc, char** argv) {
    std::string name = entry::ProgramNameOf(argc > 0 ? argv[0] : nullptr);
    std::fprintf(stderr,
                 "%s needs a display (or TALLIMO_SCRIPT=FILE); this build has no Qt backend "
                 "(configure with -DTALLIMO_QT=ON)\n",
                 name.c_str());
    return nullptr;
}

std::unique_ptr<scenario::Driver> LoadQtDriver(int& argc, char** argv) {
    LoadQtBackend(argc, argv);  // says why there is none
    return nullptr;
}

}  // namespace platform
