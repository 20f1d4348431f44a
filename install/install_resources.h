// The installer's resources: the dialog template D_DRIVE and the icon TALLO.
#pragma once

#include "platform/win.h"

namespace install {

platform::DialogTemplate MakeDriveDialogTemplate();
// Registers D_DRIVE and TALLO with the layer; call before the first window.
void RegisterInstallResources();
void RegisterInstallIcon();

}  // namespace install
