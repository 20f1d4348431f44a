// Changing a statistics or settings file so that nothing is lost and no two copies of the program
// change it at once.
#pragma once

#include <functional>
#include <string>

// Given the bytes of the file as found (empty, and `exists` false, when there is none), changes
// them in place; false leaves the file as it is.
using FileChange = std::function<bool(std::string& bytes, bool exists)>;

// The file beside `name` that its new contents are written into first: the extension becomes
// "~" and the extension's first two characters ("s0019403.dat": "s0019403.~da").
std::string SideFileName(const std::string& name);

// Changes the file `name` of the current directory in these steps: the side file is created,
// held exclusively (so another copy of the program, which would need it too, has to wait); the
// file is read and changed; the changed bytes go into the side file, which is committed to the
// disk and then renamed over the file. The file therefore holds its old contents or its new
// ones, whatever happens on the way, and the new ones are on the disk when this returns DOS_OK.
// Another copy's update under way is waited for up to two seconds, then the update gives up with
// ERROR_SHARING_VIOLATION. Any other failure is the DOS error of the step that failed, with the
// file as it was.
int UpdateFile(const std::string& name, const FileChange& change);

// The whole file; ERROR_FILE_NOT_FOUND when there is none. A file another copy is saving is
// waited for a while (DosRetryWhileBusy); ERROR_SHARING_VIOLATION when it stays busy.
int ReadWholeFile(const std::string& name, std::string* bytes);
