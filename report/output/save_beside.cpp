#include "output/save_beside.h"

#include <cstdio>

using namespace platform;

namespace {

constexpr int BESIDE_NAME_TRIES = 100;

// The length of the directory part of a DOS path, its last separator included.
int DirectoryLength(const char* path) {
    int length = 0;
    for (int i = 0; path[i] != '\0'; ++i) {
        if (path[i] == '\\' || path[i] == '/' || path[i] == ':') {
            length = i + 1;
        }
    }
    return length;
}

}  // namespace

DosFile* CreateFileBeside(const char* target, char* name) {
    for (int number = 0; number < BESIDE_NAME_TRIES; ++number) {
        std::snprintf(name, BESIDE_NAME_SIZE, "%.*s~tallo%02d.tmp", DirectoryLength(target), target,
                      number);
        int handle = -1;
        const int error = DosCreateNew(name, &handle);
        if (error == DOS_OK) {
            DosFile* file = FileOpenHandle(handle, "wb");
            if (file == nullptr) {
                DosClose(handle);
                DosDelete(name);
            }
            return file;
        }
        if (error != ERROR_FILE_EXISTS) {
            return nullptr;
        }
    }
    return nullptr;
}

BOOL CanWriteFile(const char* name) {
    int handle = -1;
    if (DosOpen(name, OpenAccess::Write, OpenShare::DenyNone, &handle) != DOS_OK) {
        return FALSE;
    }
    DosClose(handle);
    return TRUE;
}

BOOL ReplaceFileWith(const char* target, const char* fresh) {
    return DosReplace(fresh, target) == DOS_OK;
}
