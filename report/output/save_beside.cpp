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

// Files beside a save that a killed run left behind would take up the names, until none is
// free; only those the layer knows for a run's own left temporary files go, never a user's
// file that merely has such a name.
void RemoveLeftFilesBeside(const char* target) {
    const int directory = DirectoryLength(target);
    char pattern[BESIDE_NAME_SIZE];
    std::snprintf(pattern, sizeof pattern, "%.*s~tallo??.tmp", directory, target);
    FindData found;
    for (int status = DosFindFirst(pattern, 0, &found); status == DOS_OK;
         status = DosFindNext(&found)) {
        char name[BESIDE_NAME_SIZE];
        std::snprintf(name, sizeof name, "%.*s%s", directory, target, found.name.c_str());
        if (DosIsLeftTemporary(name)) {
            DosDelete(name);
        }
    }
    DosFindClose(&found);
}

}  // namespace

DosFile* CreateFileBeside(const char* target, char* name) {
    RemoveLeftFilesBeside(target);
    for (int number = 0; number < BESIDE_NAME_TRIES; ++number) {
        std::snprintf(name, BESIDE_NAME_SIZE, "%.*s~tallo%02d.tmp", DirectoryLength(target), target,
                      number);
        int handle = -1;
        const int error = DosCreateTemporary(name, &handle);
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

BOOL CloseFileBeside(DosFile* file) {
    DosFinishTemporary(FileHandle(file));
    return FileClose(file) == 0 ? TRUE : FALSE;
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
