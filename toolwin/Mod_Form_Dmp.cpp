// Entry of the add-in library for the host program: the open tool windows ("tools") and one shown
// window printed as its controls show it ("tool <name>").
#include "core/Hst_Ent.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Main_Ui.h"
#include "platform/forms/Form.h"
#include "platform/forms/Snapshot.h"
#include "runtime/Vb_Err.h"
#include "toolwin/Mod_Form_Tol.h"

namespace {

std::wstring State_Of(const forms::Form& f) {
    if (!f.Visible()) return L"hidden";
    if (f.WindowState() == forms::vbMinimized) return L"minimised";
    if (f.Height() <= Mod_Main::MMn_MinFrmH) return L"rolled up";
    return L"shown";
}

}  // namespace

// With an empty name: the open tool windows, most recently opened first, one a line ("* " marks the
// active one): name, state, caption; then the floating pop-up, when one is loaded ("floating"). With a name: that window printed, when it is a loaded tool
// window or any other window of the add-in that is shown (a floating pop-up, a modeless dialog).
long Dmp_Tol_Frm(const std::wstring& name, std::wstring& out) noexcept {
    return Hst_Ent::Run(out, [&]() -> long {
        out.clear();
        if (name.empty()) {
            const auto& col = Mod_Main::MMn_TolCol;
            for (long i = 1; i <= col.Count(); ++i) {
                const forms::Form* f = col.Item(i);
                if (!f) continue;
                out += (f == Mod_Main::MMn_ActTol ? L"* " : L"  ") + col.Key(i) + L"  " + State_Of(*f) + L"  " +
                       f->Caption() + L"\n";
            }
            if (const forms::Form* f = Mod_Main::MMn_PopFrm)
                out += L"  " + f->Name() + L"  floating  " + f->Caption() + L"\n";
            if (out.empty()) out = L"no tool window is open\n";
            return 0;
        }
        forms::Form* f = forms::Find_Instance(name);
        if (!f || !f->Loaded() || (!Mod_Form::Get_Tol_Knd(name) && !f->Visible())) {
            out = L"no window " + name + L" of the add-in is shown";
            return vb::vbErrInvalidCall;
        }
        out = forms::Snapshot(*f);
        return 0;
    });
}
