// The command language of the program-group shell's DDE execute: "[CreateGroup(Tallimo)]
// [AddItem(C:\TALLIMO\TALLO.EXE,Tallimo)]". Each command stands in square brackets, its
// parameters in parentheses separated by commas; a parameter may be put in double quotes to hold
// commas, parentheses or blanks.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace progman {

struct DdeCommand {
    std::string name;                 // as written: "CreateGroup"
    std::vector<std::string> params;  // without their quotes and outer blanks
};

// nullopt when the text is not a sequence of commands.
std::optional<std::vector<DdeCommand>> ParseDdeCommands(const std::string& text);

}  // namespace progman
