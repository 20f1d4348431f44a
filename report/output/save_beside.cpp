#include "output/save_beside.h"

#include <cstdio>
#include <cstring>

#include "platform/dos.h"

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

void NameBeside(const char* target, int number, const char* extension, char* name) {
    std::snprintf(name, BESIDE_NAME_SIZE, "%.*s~tallo%02d.%s", DirectoryLength(target), target,
                  number, extension);
}

BOOL Exists(const char* name) {
    BYTE attributes = 0;
    return DosGetAttributes(name, &attributes) == DOS_OK;
}

// An unused name beside target for the earlier file while the new one takes its place.
BOOL FreeNameBeside(const char* target, char* name) {
    for (int number = 0; number < BESIDE_NAME_TRIES; ++number) {
        NameBeside(target, number, "bak", name);
        if (!Exists(name)) {
            return TRUE;
        }
    }
    return FALSE;
}

}  // namespace

BOOL CreateFileBeside(const char* target, char* name) {
    for (int number = 0; number < BESIDE_NAME_TRIES; ++number) {
        NameBeside(target, number, "tmp", name);
        int handle = -1;
        const int error = DosCreateNew(name, &handle);
        if (error == DOS_OK) {
            DosClose(handle);
            return TRUE;
        }
        if (error != ERROR_FILE_EXISTS) {
            return FALSE;
        }
    }
    return FALSE;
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
    if (!Exists(target)) {
        return DosRename(fresh, target) == DOS_OK;
    }
    // Renaming never replaces a file here, so the earlier file steps aside first and comes
    // back when the new one cannot take its place.
    char earlier[BESIDE_NAME_SIZE];
    if (!FreeNameBeside(target, earlier) || DosRename(target, earlier) != DOS_OK) {
        return FALSE;
    }
    if (DosRename(fresh, target) != DOS_OK) {
        DosRename(earlier, target);
        return FALSE;
    }
    DosDelete(earlier);
    return TRUE;
}
