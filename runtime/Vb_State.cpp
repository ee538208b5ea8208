#include "runtime/Vb_State.h"

#include <iterator>
#include <string>
#include <vector>

namespace vb {
namespace {

struct Reset_Entry {
    std::wstring name;
    Reset_Fn fn;
};

// Registrations run during static initialisation, in whatever order the units load, so the list is
// built on first use rather than being a namespace-scope object that might not exist yet.
std::vector<Reset_Entry>& Reset_List() {
    static std::vector<Reset_Entry> list;  // construct-on-first-use; lives as long as the program
    return list;
}

}  // namespace

State_Reset::State_Reset(const wchar_t* name, Reset_Fn fn) : fn_(fn) {
    if (fn) Reset_List().push_back({name ? name : L"", fn});
}

State_Reset::~State_Reset() {
    if (!fn_) return;
    auto& list = Reset_List();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->fn == fn_) {
            list.erase(std::next(it).base());
            break;
        }
    }
}

void Reset_All_State() {
    // Last registered first: a module registers after the modules it builds on (their libraries load
    // first), so forms and the editor let go before the window world they live in is wiped.
    const auto& list = Reset_List();
    for (auto it = list.rbegin(); it != list.rend(); ++it) it->fn();
}

}  // namespace vb
