/*
 * Builds an environment from the current one: entries named in the changes are dropped first, then
 * those with a value are appended, so no old value remains beside a new one.
 */
#include "run_process.h"

namespace tallimo::testing {

std::vector<std::string> EnvironmentWith(
    const std::map<std::string, std::optional<std::string>>& changes) {
    std::vector<std::string> result;
    for (const std::string& text : CurrentEnvironment()) {
        if (changes.count(text.substr(0, text.find('='))) == 0) {
            result.push_back(text);
        }
    }
    for (const auto& [name, value] : changes) {
        if (value) {
            result.push_back(name + "=" + *value);
        }
    }
    return result;
}

}  // namespace tallimo::testing
