// The process entry of every program on the layer.
#include "platform/backend.h"

int main(int argc, char** argv) {
    return platform::RunProgram(argc, argv);
}
