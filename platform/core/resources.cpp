// The program's resources: dialog templates and icons, registered by name. They outlive
// ResetCoreState, since programs register them once at static-initialization time.
#include <list>

#include "core.h"

namespace platform {
namespace {

struct Resources {
    std::list<DialogTemplate> templates;  // a list, so pointers stay good when more come
    std::list<IconResource> icons;
};

Resources& TheResources() {
    static Resources resources;
    return resources;
}

// "#200" and "200" name the same resource.
std::string ResourceName(LPCSTR name) {
    std::string result = name ? name : "";
    if (!result.empty() && result[0] == '#') {
        result.erase(0, 1);
    }
    return result;
}

}  // namespace

void RegisterDialogTemplate(const DialogTemplate& dialogTemplate) {
    // A later registration under the same name wins; the earlier one stays alive for dialogs
    // that still use it.
    TheResources().templates.push_front(dialogTemplate);
}

const DialogTemplate* FindDialogTemplate(LPCSTR name) {
    std::string wanted = ResourceName(name);
    if (wanted.empty()) {
        return nullptr;
    }
    for (const DialogTemplate& t : TheResources().templates) {
        if (EqualsNoCase(ResourceName(t.name.c_str()), wanted)) {
            return &t;
        }
    }
    return nullptr;
}

void RegisterIconResource(LPCSTR name, const unsigned char* png, std::size_t size) {
    if (name == nullptr || name[0] == '\0') {
        return;
    }
    TheResources().icons.push_front(IconResource{ResourceName(name), png, size});
}

const IconResource* FindIconResource(const std::string& name) {
    std::string wanted = ResourceName(name.c_str());
    for (const IconResource& icon : TheResources().icons) {
        if (EqualsNoCase(icon.name, wanted)) {
            return &icon;
        }
    }
    return nullptr;
}

const IconResource* FindIconResource(HICON icon) {
    core::Icon* found = core::State().icons.Find(icon.value);
    return found == nullptr ? nullptr : FindIconResource(found->name);
}

}  // namespace platform
