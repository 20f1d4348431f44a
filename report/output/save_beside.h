// A saved report is written into a new file beside the chosen one and only put in its place
// when it is complete, so a failed save never leaves an earlier file half overwritten.
#pragma once

#include "output/save_output.h"
#include "platform/types.h"

constexpr int BESIDE_NAME_SIZE = SAVE_FILE_NAME_SIZE + 16;

// Creates an empty file under an unused name in the directory of `target` and puts its name
// into `name` (BESIDE_NAME_SIZE bytes). FALSE when no such file can be created.
platform::BOOL CreateFileBeside(const char* target, char* name);

// Whether an existing file may be opened for writing; its content is left as it is.
platform::BOOL CanWriteFile(const char* name);

// Puts the file `fresh` in the place of `target`, whether or not `target` exists. On FALSE
// `target` is as it was before and `fresh` is still there.
platform::BOOL ReplaceFileWith(const char* target, const char* fresh);
