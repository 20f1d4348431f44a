// The command string that asks Program Manager for the Tallimo group and its four items.
#pragma once

#include <string>

namespace install {

std::string BuildGroupCommand(const std::string& targetPath);

}  // namespace install
