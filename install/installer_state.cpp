#include "installer_state.h"

namespace install {

InstallerState installer;

}  // namespace install
