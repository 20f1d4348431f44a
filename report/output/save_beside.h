// A file is written into a new file beside it and only put in its place when it is complete, so
// a failed write never leaves an earlier file half overwritten. The new file's name is
// ~talloNN.tmp, NN the first number from 00 whose name is free.
#pragma once

#include "output/save_output.h"
#include "platform/dos.h"
#include "platform/types.h"

constexpr int BESIDE_NAME_SIZE = SAVE_FILE_NAME_SIZE + 16;

// Creates a new file under an unused name in the directory of `target`, exclusively (an
// existing file or link of that name is never opened), puts its name into `name`
// (BESIDE_NAME_SIZE bytes) and returns a stream ("wb") on it. nullptr when no such file can be
// created. The file is one of the program's temporary files (DosCreateTemporary) until
// CloseFileBeside, and such files that killed runs left beside `target` are deleted first.
platform::DosFile* CreateFileBeside(const char* target, char* name);
// Closes the stream of a complete file beside: FALSE when not all of it reached the file.
platform::BOOL CloseFileBeside(platform::DosFile* file);

// Whether an existing file may be opened for writing; its content is left as it is.
platform::BOOL CanWriteFile(const char* name);

// Puts the file `fresh` in the place of `target` in one step, whether or not `target` exists.
// On FALSE `target` is as it was before and `fresh` is still there.
platform::BOOL ReplaceFileWith(const char* target, const char* fresh);
