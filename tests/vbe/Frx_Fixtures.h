// The shared real forms (../shared/fixtures/forms) beside the checkout: the main tree or a worktree
// beside it; "" when there are none.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

namespace qt {

inline std::string Shared_Forms() {
    if (const char* s = std::getenv("QUILLET_SHARED"); s && *s) return std::string(s) + "/fixtures/forms";
    for (const char* up : {"../shared", "../../shared"}) {
        const char* src = std::getenv("QUILLET_SRC");
        std::string p = std::string(src ? src : ".") + "/" + up + "/fixtures/forms";
        if (std::filesystem::is_directory(p)) return p;
    }
    return {};
}

}  // namespace qt
