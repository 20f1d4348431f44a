#include "group_command.h"

namespace install {

namespace {

// A parenthesis (allowed in directory names) inside an item's path would end the command's
// parameter list early, so such a path goes in double quotes, as the command language allows.
std::string ItemPath(const std::string& targetPath, const char* file) {
    const std::string path = targetPath + "\\" + file;
    if (path.find_first_of("(),") != std::string::npos) {
        return "\"" + path + "\"";
    }
    return path;
}

}  // namespace

std::string BuildGroupCommand(const std::string& targetPath) {
    return "[CreateGroup(\"Tallimo\")][ShowGroup(\"Tallimo\",1)][AddItem(" +
           ItemPath(targetPath, "TALLO.EXE") + ",Tallimo)][AddItem(" +
           ItemPath(targetPath, "TALLOREP.EXE") + ",Tallimo Report)][AddItem(" +
           ItemPath(targetPath, "TALLO.HLP") + ",Tallimo Help)][AddItem(" +
           ItemPath(targetPath, "README.TXT") + ",Read Me)]";
}

}  // namespace install
