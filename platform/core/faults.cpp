// Fault injection: the Nth call of a named operation fails, so tests and scenarios can walk
// every failure path.
#include <cctype>
#include <map>
#include <set>
#include <string>

#include "platform/backend.h"

namespace platform {
namespace {

struct Faults {
    std::map<std::string, std::set<int>> failing;  // name -> numbers of the calls that fail
    std::map<std::string, int> calls;              // name -> calls so far
};

Faults& TheFaults() {
    static Faults faults;
    return faults;
}

std::string Normalized(const std::string& name) {
    std::string result = name;
    for (char& c : result) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return result;
}

}  // namespace

void InjectFault(const std::string& what, int nth) {
    if (nth < 1) {
        return;
    }
    // Counted from now on: the calls made before the injection do not count.
    Faults& faults = TheFaults();
    std::string name = Normalized(what);
    faults.failing[name].insert(faults.calls[name] + nth);
}

bool ShouldFail(const char* what) {
    Faults& faults = TheFaults();
    // Nothing injected is the usual case, and then a call costs no more than this test: calls
    // only need counting from an injection on, since the injection counts from the calls so far.
    if (what == nullptr || faults.failing.empty()) {
        return false;
    }
    std::string name = Normalized(what);
    int call = ++faults.calls[name];
    auto it = faults.failing.find(name);
    if (it == faults.failing.end() || it->second.erase(call) == 0) {
        return false;
    }
    if (it->second.empty()) {
        faults.failing.erase(it);
    }
    return true;
}

void ClearFaults() {
    TheFaults().failing.clear();
    TheFaults().calls.clear();
}

}  // namespace platform
