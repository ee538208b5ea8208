#include "platform/vbe/Vbe_Sim.h"

#include "runtime/Vb_State.h"

namespace vbe::sim {

struct Code_Access {
    static void Load(CodeModule& cm, std::vector<std::wstring> lines, std::vector<CodeModule::Hidden_Line> hidden) {
        cm.Load_Code(std::move(lines), std::move(hidden));
    }
    static unsigned long Edits(const CodeModule& cm) { return cm.edit_count_; }
    static bool& Dirty(CodeModule& cm) { return cm.dirty_; }
    static bool Dirty(const CodeModule& cm) { return cm.dirty_; }
    static const std::vector<CodeModule::Hidden_Line>& Hidden(const CodeModule& cm) { return cm.hidden_; }
    static std::set<long>& Marks(CodeModule& cm) { return cm.bookmarks_; }
    static const std::vector<CodeModule::Proc_Range>& Procs(const CodeModule& cm) { return cm.Procs(); }
};

void Load_Code(CodeModule& cm, std::vector<std::wstring> lines, std::vector<CodeModule::Hidden_Line> hidden) {
    Code_Access::Load(cm, std::move(lines), std::move(hidden));
}
unsigned long Edit_Count(const CodeModule& cm) { return Code_Access::Edits(cm); }
bool Dirty(const CodeModule& cm) { return Code_Access::Dirty(cm); }
void Set_Dirty(CodeModule& cm, bool dirty) { Code_Access::Dirty(cm) = dirty; }
const std::vector<CodeModule::Hidden_Line>& Hidden_Lines(const CodeModule& cm) { return Code_Access::Hidden(cm); }
std::set<long>& Bookmarks(CodeModule& cm) { return Code_Access::Marks(cm); }
const std::vector<CodeModule::Proc_Range>& Procs(const CodeModule& cm) { return Code_Access::Procs(cm); }

namespace {
struct Sim_Sta {
    long Edt_Fal = -1;  // edits still allowed before the failing one; -1 none
};
Sim_Sta g;
void Rst_Sim_Sta() { g = Sim_Sta{}; }
vb::State_Reset reg_(L"Vbe_Sim", &Rst_Sim_Sta);
}  // namespace

void Fail_Edit_After(long edits) { g.Edt_Fal = edits; }
bool Take_Edit_Failure() {
    if (g.Edt_Fal < 0) return false;
    if (g.Edt_Fal-- > 0) return false;
    return true;  // fails once, then edits succeed again
}

}  // namespace vbe::sim
