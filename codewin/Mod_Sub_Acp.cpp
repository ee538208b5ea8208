// Caret position: the current module, the caret and selection of its pane, the member at a line or
// by name, the API declared at the caret and the selected text.
#include <algorithm>
#include <string_view>
#include <vector>

#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "codewin/Mod_Sub_Int.h"
#include "core/Mod_ApiDf.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Lnk.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Service.h"
#include "platform/forms/Form.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Dlg.h"
#include "platform/win32/Win_Msg.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_State.h"
#include "runtime/Vb_Str.h"

namespace Mod_Sub {

namespace {

struct Sub_Sta {
    ACp_Inf_Rec ACp_Inf;
    Int::Sif_Pos LstPos;
    Int::Sif_Pos BokPos;
};
Sub_Sta g;

}  // namespace

ACp_Inf_Rec& ACp_Inf = g.ACp_Inf;
Int::Sif_Pos& Int::MSb_LstPos = g.LstPos;
Int::Sif_Pos& Int::MSb_BokPos = g.BokPos;

void Rst_Mod_Sta() {
    g = Sub_Sta{};
}

namespace {
vb::State_Reset reg_(L"Mod_Sub", &Rst_Mod_Sta);
}  // namespace

// ---- Shared helpers ----------------------------------------------------------------------------

std::shared_ptr<vbe::VBProject> Act_Prj() {
    return Mod_Main::MMn_VBE ? Mod_Main::MMn_VBE->ActiveVBProject() : nullptr;
}

// Through the collection's own name index (the same look-up as Item by name; nullptr when missing).
std::shared_ptr<vbe::VBComponent> Fnd_Cmp(const std::wstring& name) {
    auto prj = Act_Prj();
    return prj ? prj->VBComponents()->Find(name) : nullptr;
}

namespace Int {

bool Is_Anl_Typ(long type) {
    return type == vbe::vbext_ct_StdModule || type == vbe::vbext_ct_ClassModule ||
           type == vbe::vbext_ct_MSForm || type == vbe::vbext_ct_ActiveXDesigner ||
           type == vbe::vbext_ct_Document;
}

std::wstring Main_Cap() {
    auto& vbe = Mod_Main::MMn_VBE;
    return vbe && vbe->MainWindow() ? Mod_ApiDf::Get_Win_Cap(vbe->MainWindow()->HWnd()) : std::wstring();
}

std::shared_ptr<vbe::CodeModule> Cur_Cod() {
    auto comp = Fnd_Cmp(Mod_Ref::MRf_MdlNam);
    if (!comp) vb::Raise(vb::vbErrSubscript);
    return comp->CodeModule();
}

void Dsp_Wrn(const std::wstring& text) {
    Mod_Service::Srv_Dsp_Msg(text, 3, 0, 0, nullptr);
}

std::wstring_view Spl_Mem_Knd(const std::wstring& member, long& kind) {
    const std::wstring_view m = member;
    const size_t p = m.find(L'(');
    if (p == std::wstring_view::npos) {
        kind = vbe::vbext_pk_Proc;
        return m;
    }
    const std::wstring_view sfx = m.substr(p);
    if (sfx == L"(Get)")
        kind = vbe::vbext_pk_Get;
    else if (sfx == L"(Let)")
        kind = vbe::vbext_pk_Let;
    else if (sfx == L"(Set)")
        kind = vbe::vbext_pk_Set;
    return m.substr(0, p);
}

}  // namespace Int

using namespace Int;

// ---- Current module ----------------------------------------------------------------------------

bool Chk_Mdl_Typ(const std::wstring& component) try {
    long type = -1;
    vb::On_Error_Resume([&] {
        if (auto c = Fnd_Cmp(component)) type = c->Type();
    });
    return Is_Anl_Typ(type);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Chk_Mdl_Typ");
}

namespace {

// Whether a component of an analysed kind is named in the caption: its name is looked for after the
// last "[" followed by it, else at its last place (case-insensitive), which must begin a word, and the
// text from there up to the next blank must be the name exactly. A name that only ends a word of the
// caption is another module's tail ("Assert" in "modTestAssert"), not this module.
bool Cap_Nam_At(const std::wstring& caption, const vbe::VBComponent& comp) {
    if (!Is_Anl_Typ(comp.Type())) return false;
    const std::wstring name = comp.Name();
    long at = vb::InStrRev(caption, L"[" + name, -1, vb::vbTextCompare);
    if (at > 0) {
        ++at;
    } else {
        at = vb::InStrRev(caption, name, -1, vb::vbTextCompare);
        if (at > 1 && caption[static_cast<size_t>(at - 2)] != L' ') return false;
    }
    if (at <= 0) return false;
    long blank = vb::InStr(at, caption, L" ");
    std::wstring word = blank > 0 ? vb::Mid(caption, at, blank - at) : vb::Mid(caption, at);
    return word == name;
}

}  // namespace

std::wstring Chk_Win_Cap(const std::wstring& caption) try {
    if (Mod_Main::MMn_UprLnk.Chk_Protect && Mod_Main::MMn_UprLnk.Chk_Protect(false)) return {};
    auto prj = Act_Prj();
    if (!prj || prj->Protection() == vbe::vbext_pp_locked) return {};
    long p = vb::InStrRev(caption, L"[");
    if (p > 0) {
        long q = vb::InStrRev(caption, L"(");
        if (q > p + 1) {
            std::wstring cand = vb::Trim(vb::Mid(caption, p + 1, q - p - 1));
            std::wstring found;
            if (!cand.empty()) vb::On_Error_Resume([&] {
                if (auto comp = prj->VBComponents()->Find(cand)) found = comp->Name();
            });
            if (!found.empty()) return found;
        }
    }
    // A name passes only when the caption, from where the name is found up to the next blank, reads
    // exactly that name; so only the caption's words and their tails after a "[" can pass. Every tail
    // of a word is looked up by name, each one found is checked, and of those that pass the first in
    // the collection wins, as if every component had been tried in turn.
    auto comps = prj->VBComponents();
    std::vector<const vbe::VBComponent*> passed;
    const std::wstring_view cap(caption);
    size_t blank = 0;
    for (size_t p = 0; p < cap.size(); ++p) {
        if (cap[p] == L' ') continue;
        if (blank <= p) {
            blank = cap.find(L' ', p);
            if (blank == std::wstring_view::npos) blank = cap.size();
        }
        const std::wstring_view tail = cap.substr(p, blank - p);
        auto comp = comps->Find(tail);
        if (!comp || comp->Name() != tail) continue;
        if (std::find(passed.begin(), passed.end(), comp.get()) != passed.end()) continue;
        if (Cap_Nam_At(caption, *comp)) passed.push_back(comp.get());
    }
    if (passed.empty()) return {};
    if (passed.size() == 1) return passed.front()->Name();  // first of one, wherever it stands
    for (const auto& comp : *comps)
        if (std::find(passed.begin(), passed.end(), comp.get()) != passed.end()) return comp->Name();
    return {};
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Chk_Win_Cap");
}

void Set_Mdl_Nam() try {
    using Mod_Ref::MRf_MdlNam;
    MRf_MdlNam.clear();
    auto prj = Act_Prj();
    if (!prj || prj->Protection() == vbe::vbext_pp_locked) return;
    auto& vbe = Mod_Main::MMn_VBE;
    // 1. The main caption names the module whose code window is maximised.
    MRf_MdlNam = Chk_Win_Cap(Main_Cap());
    // 2. The active pane.
    if (MRf_MdlNam.empty() && vbe->ActiveCodePane()) {
        std::wstring cap;
        vb::On_Error_Resume([&] { cap = vbe->ActiveCodePane()->Window()->Caption(); });
        MRf_MdlNam = Chk_Win_Cap(cap);
    }
    // A module named by the main caption or the active pane is already what the editor shows.
    const bool shown = !MRf_MdlNam.empty();
    // 3. The visible code and designer windows, in list order.
    bool lst_ok = false;
    if (MRf_MdlNam.empty()) {
        std::shared_ptr<vbe::Windows> wins;
        long count = 0;
        lst_ok = vb::On_Error_Resume([&] {
                     wins = vbe->Windows();
                     count = wins->Count();
                 }) == 0;
        if (lst_ok && count > 0) {
            for (const auto& w : *wins) {
                if (!w->Visible()) continue;
                if (w->Type() != vbe::vbext_wt_CodeWindow && w->Type() != vbe::vbext_wt_Designer) continue;
                MRf_MdlNam = Chk_Win_Cap(w->Caption());
                if (!MRf_MdlNam.empty()) break;
            }
        }
    }
    // 4. The newest procedure of the history that still exists.
    if (MRf_MdlNam.empty()) {
        const auto& his = Mod_Main::Prc_His_Col;
        std::vector<std::wstring> keys;
        for (const std::wstring& item : his) keys.push_back(vb::Mid(item, 6));
        for (const std::wstring& key : keys) {
            if (Chk_Prc_Exs(key, 0)) break;
            MRf_MdlNam.clear();
        }
    }
    // 5. The form whose name sorts first; 6. "Main", else the module whose name sorts first. Names
    // are unique in the collection, so a component's own type is what a look-up by its name gives.
    bool frm = false;
    if (MRf_MdlNam.empty()) {
        std::wstring best;
        for (const auto& comp : *prj->VBComponents()) {
            long t = comp->Type();
            if ((t != 3 && t != 5 && t != 6) || !Is_Anl_Typ(t)) continue;
            std::wstring name = comp->Name();
            if (best.empty() || name < best) best = std::move(name);
        }
        MRf_MdlNam = best;
        frm = !best.empty();
    }
    if (MRf_MdlNam.empty()) {
        std::wstring best;
        for (const auto& comp : *prj->VBComponents()) {
            if (!Is_Anl_Typ(comp->Type())) continue;
            std::wstring name = comp->Name();
            if (name == L"Main") {
                best = std::move(name);
                break;
            }
            if (best.empty() || name < best) best = std::move(name);
        }
        MRf_MdlNam = best;
    }
    // A module no window showed is brought forward when the window list could not be read. One the
    // editor already shows is left as it is: its designer may be in front on purpose.
    if (!MRf_MdlNam.empty() && !lst_ok && !shown) {
        vb::On_Error_Resume([&] {
            win32::DoEvents();
            auto comp = prj->VBComponents()->Item(MRf_MdlNam);
            auto win = comp->CodeModule()->CodePane()->Window();
            win->Set_Visible(true);
            win->Set_WindowState(vbe::vbext_ws_Maximize);
            win->SetFocus();
            if (frm) comp->DesignerWindow();
        });
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Set_Mdl_Nam");
}

// ---- Caret and member --------------------------------------------------------------------------

namespace {

// The form inspector is active and the host's main window lies above the editor's.
bool Ins_Bhd_Hst() {
    forms::Form* tol = Mod_Main::MMn_ActTol;
    if (!tol || tol->Name() != L"Frm_Inform") return false;
    if (Mod_Main::MMn_HstNm == L"Access") return !Chk_Edt_Mod();
    const long w = Mod_ApiDf::Get_Nxt_Win(tol->hWnd(), false);
    return w != 0 && w == Mod_Main::MMn_HstWHd;
}

}  // namespace

bool Get_ACp_Inf() try {
    Set_Mdl_Nam();
    if (Mod_Ref::MRf_MdlNam.empty()) return false;
    if (Mod_Main::MMn_VBE->CodePanes()->Count() == 0) return false;
    if (Ins_Bhd_Hst()) return false;
    auto pane = Act_Prj()->VBComponents()->Item(Mod_Ref::MRf_MdlNam)->CodeModule()->CodePane();
    ACp_Inf.Top_Lin = pane->TopLine();
    pane->GetSelection(ACp_Inf.Sel_SLn, ACp_Inf.Sel_SCl, ACp_Inf.Sel_ELn, ACp_Inf.Sel_ECl);
    ACp_Inf.Crt_Lin = ACp_Inf.Sel_SLn;
    ACp_Inf.Crt_Col = ACp_Inf.Sel_SCl;
    Mod_Ref::MRf_StmLin = ACp_Inf.Sel_SLn;
    Get_CML_Inf();
    return true;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Get_ACp_Inf " + Mod_Ref::MRf_MdlNam);
}

namespace {

// Whether the statement closes a procedure ("End Sub", "End Function", "End Property").
bool Is_Prc_End(std::wstring_view t) {
    for (std::wstring_view end : {L"End Sub", L"End Function", L"End Property"}) {
        if (!t.starts_with(end)) continue;
        if (t.size() == end.size() || t[end.size()] == L' ' || t[end.size()] == L'\'' || t[end.size()] == L':')
            return true;
    }
    return false;
}

// Narrows ACp_Inf's member lines, which the editor gives by name and so for the first copy of a
// procedure written more than once (in the branches of an #If), to the copy that holds `line`. The
// copies follow one another among the lines the editor gives to the name: each further copy begins
// on the line after the previous copy's End line and runs to its own End line, the last one as far as
// the editor's lines of the name go. False when no copy holds the line.
bool Fnd_Cpy_Rng(const vbe::CodeModule& cm, long line, std::wstring_view name, vbe::vbext_ProcKind kind) {
    long start = ACp_Inf.Mem_SLn, last = start + ACp_Inf.Mem_Cnt - 1, body = ACp_Inf.Mem_BLn;
    const long total = cm.CountOfLines();
    const auto of_name = [&](long l) {
        vbe::vbext_ProcKind k = vbe::vbext_pk_Proc;
        return l <= total && cm.ProcOfLine(l, k) == name && k == kind;
    };
    // Each step reads the lines of the name below the copy at hand: a further copy, or the lines below
    // the last copy's End line, which belong to that copy.
    for (long from = last + 1; of_name(from); from = last + 1) {
        long hdr = 0, end = 0, l = from;
        bool cont = false;
        for (; of_name(l); ++l) {
            std::wstring t = vb::Trim(cm.Line(l));
            const bool continued = cont;
            cont = t.ends_with(L" _");
            if (continued) continue;
            Del_Label(t);
            if (hdr == 0 && Mod_Ref::Is_Prc_Hdr(t)) {
                hdr = l;
            } else if (hdr != 0 && Is_Prc_End(t)) {
                end = l;
                break;
            }
        }
        if (hdr == 0) {
            last = l - 1;
            break;
        }
        if (line < from) break;  // the copy at hand holds the line
        start = from, body = hdr, last = end != 0 ? end : l - 1;
    }
    if (line < start || line > last) return false;
    ACp_Inf.Mem_SLn = start;
    ACp_Inf.Mem_BLn = body;
    ACp_Inf.Mem_Cnt = last - start + 1;
    return true;
}

// Get_CML_Inf's work, without an error trail of its own: both entries add theirs. With `copy`, the
// member's lines are those of the copy that holds the line.
bool Fil_CML_Inf(const vbe::CodeModule& cm, bool copy) {
    using namespace Mod_Ref;
    vbe::vbext_ProcKind kind = vbe::vbext_pk_Proc;
    // The name is read where the editor holds it and written into MRf_MemNam's own room.
    const std::wstring_view name = cm.ProcOfLine(MRf_StmLin, kind).View();  // cm does not change meanwhile
    ACp_Inf.Prc_Knd = kind;
    if (name.empty()) {
        MRf_MemNam = L"%Declare";
        MRf_MemKnd.clear();
        ACp_Inf.Mem_SLn = 1;
        ACp_Inf.Mem_BLn = 1;
        ACp_Inf.Mem_Cnt = cm.CountOfDeclarationLines();
        return true;
    }
    const vbe::CodeModule::Proc_Lines_Of lines = cm.Proc_Lines(name, kind);
    ACp_Inf.Mem_SLn = lines.start;
    ACp_Inf.Mem_BLn = lines.body;
    ACp_Inf.Mem_Cnt = lines.count;
    bool found = true;
    if (copy && !Fnd_Cpy_Rng(cm, MRf_StmLin, name, kind)) {
        // Lines of no copy: no range, rather than another copy's.
        ACp_Inf.Mem_SLn = ACp_Inf.Mem_BLn = MRf_StmLin;
        ACp_Inf.Mem_Cnt = 0;
        found = false;
    }
    MRf_MemNam.clear();  // a view of the editor's text, never of MRf_MemNam
    MRf_MemNam.append(name);
    switch (kind) {
        case vbe::vbext_pk_Let:
            MRf_MemKnd = L"3", MRf_MemSub = L"2", MRf_MemNam += L"(Let)";
            break;
        case vbe::vbext_pk_Set:
            MRf_MemKnd = L"3", MRf_MemSub = L"3", MRf_MemNam += L"(Set)";
            break;
        case vbe::vbext_pk_Get:
            MRf_MemKnd = L"3", MRf_MemSub = L"1", MRf_MemNam += L"(Get)";
            break;
        default:
            // Most members: the one-character code written over the one there.
            if (MRf_MemKnd.size() == 1) MRf_MemKnd[0] = L'1';
            else MRf_MemKnd = L"1";
    }
    return found;
}

}  // namespace

bool Get_CML_Inf() try {
    using namespace Mod_Ref;
    std::shared_ptr<vbe::VBComponent> comp;
    vb::On_Error_Resume([&] { comp = Fnd_Cmp(MRf_MdlNam); });
    if (!comp || !Is_Anl_Typ(comp->Type())) return false;
    return Fil_CML_Inf(*comp->CodeModule(), true);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Get_CML_Inf");
}

void Get_CML_Inf(const vbe::CodeModule& cm) try {
    Fil_CML_Inf(cm, false);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Get_CML_Inf");
}

bool Get_CMm_Inf() try {
    using namespace Mod_Ref;
    Mod_Main::MMn_LstErr = 0;
    // The component looked up once: an analysed kind (as Chk_Mdl_Typ tells), then its code.
    std::shared_ptr<vbe::VBComponent> comp;
    long type = -1;
    vb::On_Error_Resume([&] {
        if ((comp = Fnd_Cmp(MRf_MdlNam))) type = comp->Type();
    });
    if (!Is_Anl_Typ(type)) return false;
    auto cm = comp->CodeModule();
    if (std::wstring_view(MRf_MemNam) == std::wstring_view(L"%Declare")) {
        ACp_Inf.Mem_SLn = 1;
        ACp_Inf.Prc_Pnt = 1;
        ACp_Inf.Mem_Cnt = cm->CountOfDeclarationLines();
        return true;
    }
    long kind = ACp_Inf.Prc_Knd;
    const std::wstring_view name = Spl_Mem_Knd(MRf_MemNam, kind);  // MRf_MemNam stands meanwhile
    ACp_Inf.Prc_Knd = kind;
    const auto k = static_cast<vbe::vbext_ProcKind>(kind);
    long sln = 0, bln = 0, cnt = 0;
    Mod_Main::MMn_LstErr = vb::On_Error_Resume([&] {
        sln = cm->ProcStartLine(name, k);
        bln = cm->ProcBodyLine(name, k);
        cnt = cm->ProcCountLines(name, k);
    });
    if (Mod_Main::MMn_LstErr != 0) return false;
    ACp_Inf.Mem_SLn = sln;
    ACp_Inf.Mem_BLn = bln;
    ACp_Inf.Mem_Cnt = cnt;
    return true;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Get_CMm_Inf");
}

long Get_Cpy_End(const vbe::CodeModule& cm) try {
    long last = ACp_Inf.Mem_SLn + ACp_Inf.Mem_Cnt - 1;
    if (Mod_Ref::MRf_MemNam == L"%Declare" || ACp_Inf.Mem_Cnt < 1) return last;
    // The name without its property kind, which Get_CMm_Inf left in Prc_Knd: "Value(Get)" is Value.
    const std::wstring& mem = Mod_Ref::MRf_MemNam;
    const std::wstring_view name = std::wstring_view(mem).substr(0, std::min(mem.find(L'('), mem.size()));
    const auto kind = static_cast<vbe::vbext_ProcKind>(ACp_Inf.Prc_Knd);
    const long total = cm.CountOfLines();
    vbe::vbext_ProcKind k = vbe::vbext_pk_Proc;
    while (last < total && cm.ProcOfLine(last + 1, k) == name && k == kind) ++last;
    return last;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Get_Cpy_End");
}

void Chk_Api_Def() try {
    using namespace Mod_Ref;
    ACp_Inf.Api_Nam.clear();
    MRf_StmTxt.clear();
    auto cm = Cur_Cod();
    // The statement at the caret begins where the line before it is no line continued with " _": a
    // caret on a continuation line reads the statement from its first line.
    long first = ACp_Inf.Crt_Lin;
    for (; first > 1; --first) {
        std::wstring before;
        if (vb::On_Error_Resume([&] { before = cm->Lines(first - 1, 1); }) != 0) break;
        if (before.size() < 2 || before.compare(before.size() - 2, 2, L" _") != 0) break;
    }
    for (long line = first; line <= cm->CountOfLines(); ++line) {
        std::wstring text;
        Mod_Main::MMn_LstErr = vb::On_Error_Resume([&] { text = cm->Lines(line, 1); });
        if (Mod_Main::MMn_LstErr != 0) return;
        MRf_StmTxt += text;
        if (MRf_StmTxt.size() < 2 || MRf_StmTxt.compare(MRf_StmTxt.size() - 2, 2, L" _") != 0) break;
        MRf_StmTxt.pop_back();
    }
    // The 64-bit form "Declare PtrSafe ..." names its API the same way.
    long at = 0;
    for (const wchar_t* head :
         {L"Declare Function ", L"Declare Sub ", L"Declare PtrSafe Function ", L"Declare PtrSafe Sub "}) {
        long p = vb::InStr(MRf_StmTxt, head);
        if (p > 0) {
            at = p + vb::Len(head);
            break;
        }
    }
    if (at == 0) return;
    long blank = vb::InStr(at, MRf_StmTxt, L" ");
    if (blank <= at + 1) return;
    ACp_Inf.Api_Nam = vb::Mid(MRf_StmTxt, at, blank - at);
    MRf_MemNam = ACp_Inf.Api_Nam;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Chk_Api_Def");
}

std::wstring Get_Sel_Chr(const std::wstring& mode) try {
    ACp_Inf.Sel_SLn = 0;
    ACp_Inf.Sel_Cnt = 0;
    auto& vbe = Mod_Main::MMn_VBE;
    if (!vbe || vbe->CodePanes()->Count() == 0) return {};
    std::shared_ptr<vbe::CodePane> pane;
    if (vb::On_Error_Resume([&] {
            pane = vbe->ActiveCodePane();
            if (!pane) vb::Raise(vb::vbErrObjectMissing);
            pane->GetSelection(ACp_Inf.Sel_SLn, ACp_Inf.Sel_SCl, ACp_Inf.Sel_ELn, ACp_Inf.Sel_ECl);
        }))
        return {};
    if (ACp_Inf.Sel_ECl == 1 && ACp_Inf.Sel_ELn > ACp_Inf.Sel_SLn) --ACp_Inf.Sel_ELn;
    ACp_Inf.Sel_Cnt = ACp_Inf.Sel_ELn - ACp_Inf.Sel_SLn + 1;
    auto cm = pane->CodeModule();
    std::wstring text = cm->Lines(ACp_Inf.Sel_SLn, ACp_Inf.Sel_Cnt);
    if (mode != L"C") return text;
    if (ACp_Inf.Sel_Cnt != 1 || ACp_Inf.Sel_ECl <= ACp_Inf.Sel_SCl) return {};
    std::string bytes = vb::To_Cp932(text);
    size_t from = static_cast<size_t>(ACp_Inf.Sel_SCl - 1);
    if (from >= bytes.size()) return {};
    return vb::From_Cp932(bytes.substr(from, static_cast<size_t>(ACp_Inf.Sel_ECl - ACp_Inf.Sel_SCl)));
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Get_Sel_Chr");
}

}  // namespace Mod_Sub
