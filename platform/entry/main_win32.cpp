// The process entry of every program on the layer, on Windows.
#include "platform/backend.h"

int main(int argc, char** argv) {
    return platform::RunProgramMain(argc, argv, nullptr);
}
