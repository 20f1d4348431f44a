// The global atom table: names matched without regard to case, counted references, values from
// 0xC000 up. "#nnn" names an integer atom, which is its own value and is never stored.
#include <cstdlib>
#include <cstring>

#include "core.h"

namespace platform {
namespace core {
namespace {

constexpr ATOM kFirstStringAtom = 0xC000;
constexpr std::size_t kMaxAtomName = 255;

// The value of an integer atom name ("#123"), or 0 when the name is not one.
ATOM IntegerAtom(const char* name) {
    if (name[0] != '#' || name[1] == '\0') {
        return 0;
    }
    unsigned long value = 0;
    for (const char* p = name + 1; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') {
            return 0;
        }
        value = value * 10 + static_cast<unsigned long>(*p - '0');
        if (value >= kFirstStringAtom) {
            return 0;
        }
    }
    return static_cast<ATOM>(value);
}

std::map<ATOM, Atom>::iterator FindByName(const std::string& name) {
    std::map<ATOM, Atom>& atoms = State().atoms;
    for (auto it = atoms.begin(); it != atoms.end(); ++it) {
        if (EqualsNoCase(it->second.name, name)) {
            return it;
        }
    }
    return atoms.end();
}

}  // namespace
}  // namespace core

ATOM GlobalAddAtom(LPCSTR name) {
    using namespace core;
    if (name == nullptr || name[0] == '\0' || std::strlen(name) > kMaxAtomName) {
        return 0;
    }
    if (ATOM integer = IntegerAtom(name)) {
        return integer;
    }
    std::map<ATOM, Atom>& atoms = State().atoms;
    auto found = FindByName(name);
    if (found != atoms.end()) {
        ++found->second.references;
        return found->first;
    }
    // The lowest free value, as the original table hands them out.
    for (unsigned value = kFirstStringAtom; value <= 0xFFFF; ++value) {
        ATOM atom = static_cast<ATOM>(value);
        if (atoms.count(atom) == 0) {
            atoms[atom] = Atom{name, 1};
            return atom;
        }
    }
    return 0;
}

ATOM GlobalDeleteAtom(ATOM atom) {
    using namespace core;
    if (atom != 0 && atom < kFirstStringAtom) {
        return 0;
    }
    std::map<ATOM, Atom>& atoms = State().atoms;
    auto it = atoms.find(atom);
    if (it == atoms.end()) {
        return atom;
    }
    if (--it->second.references <= 0) {
        atoms.erase(it);
    }
    return 0;
}

ATOM GlobalFindAtom(LPCSTR name) {
    using namespace core;
    if (name == nullptr || name[0] == '\0') {
        return 0;
    }
    if (ATOM integer = IntegerAtom(name)) {
        return integer;
    }
    auto found = FindByName(name);
    return found == State().atoms.end() ? 0 : found->first;
}

UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size) {
    using namespace core;
    if (buffer == nullptr || size <= 0 || atom == 0) {
        return 0;
    }
    if (atom < kFirstStringAtom) {
        return static_cast<UINT>(CopyToBuffer("#" + std::to_string(atom), buffer, size));
    }
    auto it = State().atoms.find(atom);
    if (it == State().atoms.end()) {
        buffer[0] = '\0';
        return 0;
    }
    return static_cast<UINT>(CopyToBuffer(it->second.name, buffer, size));
}

}  // namespace platform
