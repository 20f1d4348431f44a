// The program groups of the desktop the shell runs on: freedesktop menus on Linux, the Start
// menu on Windows.
#pragma once

#include <memory>

#include "group_writer.h"

namespace progman {

std::unique_ptr<GroupWriter> DesktopGroups();

}  // namespace progman
