// The options of a subcommand: "--name value", "--name=value", flags, and "-o" for "--output".
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct KnownOption {
    const char* name;  // without the leading "--"
    bool takesValue;
};

class Options {
  public:
    // Throws a usage error for an option the subcommand does not know, a missing value, or an
    // argument that is no option. A repeated option keeps its last value.
    Options(const std::vector<std::string>& arguments, const std::vector<KnownOption>& known);

    bool Has(const std::string& name) const;
    std::optional<std::string> Value(const std::string& name) const;
    // The value, or a usage error naming the option when it was not given.
    std::string Required(const std::string& name) const;
    // The value, which must be one of `choices`; `fallback` when the option was not given.
    std::string Choice(const std::string& name, const std::vector<std::string>& choices,
                       const std::string& fallback) const;

  private:
    std::map<std::string, std::string> values_;
    std::set<std::string> flags_;
};

// The options every subcommand takes.
const std::vector<KnownOption>& CommonOptions();
// The options a subcommand knows: the common ones and its own.
std::vector<KnownOption> WithCommonOptions(std::vector<KnownOption> own);
