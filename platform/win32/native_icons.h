// Icons on Windows: the programs' own (registered as PNG bytes) and the system's message box icons.
#pragma once

#include "native_api.h"
#include "platform/backend.h"

namespace platform::win32 {

// The native icon of an icon LoadIcon gave the program, made once for the picture registered
// under its name and kept until the process ends; nullptr when there is none.
::HICON IconOf(HICON icon);

// The program's own icon, the first in its resources, at the system's size of `sizeMetric`
// (SM_CXICON or SM_CXSMICON); made once. nullptr when the program has none.
::HICON ProgramIcon(int sizeMetric);

// The system's icon for a message box of this type (MB_ICONSTOP ... MB_ICONINFORMATION), or
// nullptr for a box without one.
::HICON SystemIconOf(UINT boxType);

}  // namespace platform::win32
