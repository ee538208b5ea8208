// The analysis run: change detection, the passes over the queued modules, timing and reset.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "analysis/Frm_GetIf.h"
#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Int.h"
#include "analysis/Mod_SysInf_Upd.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Lnk.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Val.h"
#include "core/Mod_Main_Mov.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Service.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Input.h"
#include "runtime/Vb_Clock.h"
#include "runtime/Vb_Num.h"
#include "runtime/Simd.h"
#include "runtime/Text_Cmp.h"
#include "runtime/Vb_Str.h"

namespace Mod_Ref {

namespace {

constexpr long Idc_Wait = 32514;  // the system wait cursor

long Ms_Since(long start) { return static_cast<long>(vb::Clock::Ms()) - start; }

bool Is_Anl_Typ(long type) {
    return type == vbe::vbext_ct_StdModule || type == vbe::vbext_ct_ClassModule || type == vbe::vbext_ct_MSForm ||
           type == vbe::vbext_ct_ActiveXDesigner || type == vbe::vbext_ct_Document;
}

// Whether an item of the analysable-module list is the "*" every one holds.
[[maybe_unused]] bool Is_Star(const std::wstring& item) { return item.size() == 1 && item[0] == L'*'; }

// Whether a key kept in a list is the name, character for character: the lengths first, then the
// characters in one library compare (a name's few characters do not pay for a loop of our own).
bool Is_Nam(const std::wstring& key, std::wstring_view name) {
    return key.size() == name.size() && std::wmemcmp(key.data(), name.data(), name.size()) == 0;
}

// The analysable-module list cut to its first `keep` entries.
void Cut_Nms_Tal(long keep) {
    while (MRf_MdlNms.Count() > keep) MRf_MdlNms.Remove(MRf_MdlNms.Count());
}

// The module fields as reading every module record of the table in turn with Set_Mdl_Inf would
// leave them, when the records up to `read` were read so: the last record that sets all four fields
// and the ones after it are read (a record of fewer fields leaves the others as they were).
void Set_Mdl_End(long read) {
    const long n = MRf_MdlTbl.Count();
    long from = n;
    while (from > 1 && from > read + 1 && MRf_MdlTbl.Item(from).Dsp == Dsp_Fld::Missing) --from;
    for (long i = std::max(from, read + 1); i <= n; ++i) Set_Mdl_Inf(MRf_MdlTbl.Item(i).Mdl);
}

void Put_Trc_Rep(long queued, long codeRate) {
    const std::wstring rule(78, L'-');
    Mod_Service::Srv_Put_Trc(rule);
    Mod_Service::Srv_Put_Trc(L"Analyze Report (" + MRf_PrjNam + L")");
    Mod_Service::Srv_Put_Trc(L"        ModuleCount = " + std::to_wstring(queued));
    Mod_Service::Srv_Put_Trc(L"        TotalTime   = " + std::to_wstring(Ms_Since(MRf_RunTim)) + L"Ms");
    Mod_Service::Srv_Put_Trc(L"        AnalizeTime = " + std::to_wstring(MRf_PasTim) + L"Ms");
    Mod_Service::Srv_Put_Trc(L"        TotalLine   = " + std::to_wstring(MRf_TotLin) + L" (" +
                             std::to_wstring(MRf_CodLin) + L")");
    Mod_Service::Srv_Put_Trc(L"        Line／Sec   = " + std::to_wstring(Int::Cfg_AnlTim()) + L" (" +
                             std::to_wstring(codeRate) + L")");
    Mod_Service::Srv_Put_Trc(rule);
}

// The analysing part of a run: keywords, macro names, the passes over the queue, the measured
// rate; `codeRate` receives the code-line rate for the trace.
void Run_Passes(long& codeRate) {
    Mod_Main::MMn_HisChg = true;  // the history window rebuilds its list
    MRf_AnlFlg = true;
    MRf_RtyMdl.Clear();

    Set_Key_Lst();

    MRf_PhsTim = static_cast<long>(vb::Clock::Ms());
    MRf_MacNms = L" ";
    vb::On_Error_Resume([] { Int::Get_Mac_Nms(); });
    if (Mod_Main::MMn_MsrFlg)
        Int::Put_Tim_Rec(L"オートシェープ､フォームコントロールのマクロ定義取得", L"",
                         std::to_wstring(Ms_Since(MRf_PhsTim)));

    Mod_Main::MMn_AnlSta = 1;
    // The definition pass moves the modules it reads to the store's end; in the first run of a project
    // taken up they go back to the project's order before the reference pass, which so resolves the
    // names as a first analysis of the project does.
    // The modules read only to be scanned (Que_Txt_Les) stay where they stood (`keep`, the store's order
    // before), as their code and records stand as they stood.
    auto passes = [](const std::vector<std::wstring>* keep) {
        if (!MRf_CanFlg) Get_Mdl_Man(0, 0);
        if (MRf_CanFlg) return;
        std::vector<std::wstring_view> ord;
        if (keep) ord.assign(keep->begin(), keep->end());
        if (MRf_OrdPrj) Int::Put_Prj_Ord();
        else if (keep) Int::Put_Mdl_Ord(ord);
        if (!MRf_CanFlg) Get_Ref_Man();
        if (!MRf_CanFlg && keep && !MRf_OrdPrj) Int::Put_Mdl_Ord(ord);  // the texts scanned likewise
    };
    if (MRf_ChgMdl.Count() > 0) {
        passes(nullptr);
    } else if (MRf_DelFlg && !MRf_CanFlg) {
        // A module removed and none read: its names went, and the modules that call them are scanned.
        Get_Ref_Man();
    }
    if (!MRf_CanFlg) Int::Upd_Ref_Mrk();
    // A name came, went or changed its scope while modules loaded from the per-project file had no
    // statement text to scan: they are read and scanned in turn, so that no text keeps a call of
    // what is gone or misses one of what is new.
    if (!MRf_CanFlg && Int::Que_Txt_Les()) {
        const std::vector<std::wstring> keep = Int::Mdl_Ord();
        passes(&keep);
        if (!MRf_CanFlg) Int::Upd_Ref_Mrk();
    }

    MRf_PhsTim = static_cast<long>(vb::Clock::Ms());
    MRf_ChgMdl.Clear();
    MRf_EdtMdl.clear();
    MRf_EdtMem.clear();
    MRf_EdtLin = 0;
    if (!MRf_CanFlg)
        for (const std::wstring& name : MRf_RtyMdl) vb::On_Error_Resume([&] { Int::Add_Chg_Mdl(name); });

    if (MRf_PasTim > 0) {
        Int::Cfg_Set_AnlTim(vb::CLng(vb::Round_Bank(static_cast<double>(MRf_TotLin) / MRf_PasTim * 1000)));
        codeRate = vb::CLng(vb::Round_Bank(static_cast<double>(MRf_CodLin) / MRf_PasTim * 1000));
    }

    MRf_RtyMdl.Clear();
    MRf_CurCtl.Clear();
    MRf_CurInV.Clear();
    MRf_MacNms.clear();
    MRf_RCdBuf.clear();
    MRf_StmTxt.clear();
    win32::SetCursor(static_cast<win32::HCURSOR>(Mod_Main::MMn_CurRst));
    Mod_Main::MMn_AnlSta = 0;
    if (Mod_Main::MMn_MsrFlg) Int::Put_Tim_Rec(L"総合実行時間", L"", std::to_wstring(Ms_Since(MRf_RunTim)));
}

}  // namespace

Dsp_Fld Dsp_Fld_Of(std::wstring_view record) {
    // The first fields are short: their tabs are looked for four characters a step (Int::Nxt_Tab), not
    // by a library search.
    const wchar_t* p = record.data();
    const wchar_t* const end = p + record.size();
    for (int tabs = 0; tabs < 3; ++tabs) {
        p = Int::Nxt_Tab(p, end);
        if (p == end) return Dsp_Fld::Missing;
        ++p;  // past the tab
    }
    return p == end || *p == L'\t' ? Dsp_Fld::Empty : Dsp_Fld::Named;
}

void Set_Mdl_Rec(Mdl_Ent& e, std::wstring record) {
    e.Dsp = Dsp_Fld_Of(record);
    e.Mdl = std::move(record);
}

namespace Int {

void Put_Tim_Rec(const std::wstring& what, const std::wstring& field2, const std::wstring& field3) {
    Mod_Service::Srv_Put_Log(Str_Txt({what, field2, field3}), 0);
}

void Cmp_All_Cod() {
    auto comps = Int::Act_Cmps();
    Dsp_Anl_Res(L"Chk", L"", comps->Count());
    for (const auto& comp : *comps) {
        Dsp_Anl_Res(L"", comp->Name(), 0);
        MRf_MdlNam = comp->Name();
        if (!Is_Anl_Typ(comp->Type()) || MRf_ChgMdl.Exists(MRf_MdlNam)) continue;
        const Mdl_Ent* e = MRf_MdlTbl.Find(MRf_MdlNam);
        if (e && Cod_As_Rd(*e, *comp->CodeModule())) continue;
        MRf_AnlStm = Now_Stm();
        Add_Chg_Mdl(MRf_MdlNam);
    }
    if (bool* rpl = Mod_Main::MMn_UprLnk.MPs_RplFlg) *rpl = false;
}

void Put_Prj_Ord() {
    std::vector<std::wstring_view> names;
    names.reserve(static_cast<size_t>(MRf_MdlNms.Count()));
    for (long i = 1; i <= MRf_MdlNms.Count(); ++i) names.emplace_back(MRf_MdlNms.Key(i));
    Put_Mdl_Ord(names);
}

std::vector<std::wstring> Mdl_Ord() {
    std::vector<std::wstring> out;
    out.reserve(static_cast<size_t>(MRf_MdlTbl.Count()));
    for (const Mdl_Ent& e : MRf_MdlTbl) out.emplace_back(std::wstring_view(e.Mdl).substr(0, e.Mdl.find(L'\t')));
    return out;
}

void Put_Mdl_Ord(std::span<const std::wstring_view> names) {
    std::unordered_map<std::wstring_view, size_t> at;
    at.reserve(names.size());
    for (size_t i = 0; i < names.size(); ++i) at.emplace(names[i], i + 1);
    // A module not named (none, after change detection) stays behind the others.
    auto rank = [&](std::wstring_view name) {
        const auto it = at.find(name);
        return it == at.end() ? at.size() + 1 : it->second;
    };
    auto nam = [](const Mdl_Ent& e) { return std::wstring_view(e.Mdl).substr(0, e.Mdl.find(L'\t')); };
    bool sorted = true;
    size_t last = 0;
    for (const Mdl_Ent& e : MRf_MdlTbl) {
        const size_t r = rank(nam(e));
        if (r < last) sorted = false;
        last = r;
    }
    if (!sorted) {
        MRf_MdlTbl.Sort([&](const Mdl_Ent& a, const Mdl_Ent& b) { return rank(nam(a)) < rank(nam(b)); });
        Tbl_Chg();
        Set_Mdl_End(0);  // the module fields as reading the records in the new order leaves them
    }
    MRf_RefTbl.Put_Ord(rank);
}

bool Cod_As_Rd(const Mdl_Ent& e, const vbe::CodeModule& cm) {
    if (e.Lns >= 0 && e.Lns != cm.CountOfLines()) return false;
    Cod_Txt now;
    Get_Cod_Txt(cm, now);
    return now.Same(e.CCd);
}

}  // namespace Int

bool Get_Pgm_Inf(bool keepHook) try {
    // A nested call leaves the running run alone, its timing included.
    if (MRf_BsyFlg) return false;
    MRf_RunTim = static_cast<long>(vb::Clock::Ms());
    MRf_PasTim = 0;
    MRf_BsyFlg = true;
    // A cancel pressed from here on, change detection included, stops this run.
    MRf_CanFlg = false;
    const auto& lnk = Mod_Main::MMn_UprLnk;
    if (!keepHook && lnk.Stop_MHk_Post) lnk.Stop_MHk_Post();
    const Mod_Main::Fcs_Tmr_Grd tmr;  // the focus timer pauses while the run goes on, errors included
    win32::SetCursor(win32::LoadCursorA(0, Idc_Wait));

    bool found = Chk_Pgm_Inf();
    if (Mod_Main::MMn_MsrFlg)
        Int::Put_Tim_Rec(L"初期処理・実行判定", std::to_wstring(Ms_Since(MRf_RunTim)), MRf_PrjNam);
    MRf_TotLin = 0;
    MRf_CodLin = 0;
    const long queued = MRf_ChgMdl.Count();
    long codeRate = 0;

    if (!found && !MRf_DelFlg) {
        MRf_AnlFlg = false;
    } else {
        MRf_AnlStm = Int::Now_Stm();
        Mod_SysInf::MSI_UpdFlg = true;
        if (!Chk_Ref_Err())
            MRf_CanFlg = true;  // refused at the broken-reference question: the run ends as cancelled
        else
            Run_Passes(codeRate);
    }

    // The first run of a project taken up leaves the store in the project's order.
    if (MRf_OrdPrj && !MRf_CanFlg) {
        MRf_OrdPrj = false;
        Int::Put_Prj_Ord();
    }
    if (Mod_Main::MMn_TrcFlg && (MRf_PrjChg || queued > 0)) Put_Trc_Rep(queued, codeRate);
    Mod_Service::Srv_Put_Log(L"#End", 0);

    if (MRf_CanFlg) {
        if (Mod_Main::MMn_UprLnk.All_Unl_Prc) Mod_Main::MMn_UprLnk.All_Unl_Prc(false);
        Int_Anl_Res(true);
    } else if (MRf_RepFlg) {
        MRf_RepFlg = false;
    }
    MRf_BsyFlg = false;
    if (MRf_PrgFlg) vb::On_Error_Resume([] { Unl_Prg_Frm(); });
    if (!keepHook && lnk.Ctl_MHk_Prc) lnk.Ctl_MHk_Prc();
    return found;
} catch (...) {
    MRf_BsyFlg = false;  // the failure report resets the analysis; the next run must not be refused
    Mod_Main::Err_Pass(L"Mod_Ref -> Get_Pgm_Inf");
}

bool Chk_Pgm_Inf() try {
    // A per-project file read only in part is a project change all the same: every module is
    // compared with its code before the message about the file goes on.
    bool partial = false;
    try {
        MRf_PrjChg = Mod_Main::MMn_UprLnk.Chk_Prj_Chg && Mod_Main::MMn_UprLnk.Chk_Prj_Chg(true);
    } catch (const vb::Vb_Error& e) {
        if (e.Number != vb::vbErrUserMessage || !Mod_SysInf::MSI_PrtLod) throw;
        MRf_PrjChg = partial = true;
    }
    // A removal the last check met, or a module of the per-project file that was not taken and may
    // be gone: the reference pass runs.
    const bool removed = std::exchange(MRf_DelPnd, false);
    if (MRf_FulChk) Int_Anl_Res(true);
    // A store filled from the per-project file and not compared with the project yet (the file was
    // loaded here, or by the project-change check of a tool window's focus): its modules are compared
    // with their code and it goes to the project's order, as after a project change seen here.
    const bool taken = MRf_PrjChg || (MRf_MdlNms.Count() == 0 && MRf_MdlTbl.Count() > 0);
    if (taken) MRf_OrdPrj = true;

    auto comps = Int::Act_Cmps();
    bool added = false;  // a module new to the store was queued: stamped once, when all are
    // The list of analysable modules is kept as far as the project's modules stand as they stood
    // (typing changes none of them), and built again from the first one that differs.
    long kept = 0;
    bool differ = false;
    // The store mostly holds the modules in the project's order: a module whose key stands next in
    // it is there without a look-up.
    long next = 1;
    // The names are compared where the components hold them; the component and module fields are
    // left as setting them for each component would leave them. The kept list's items are the "*"
    // this loop writes, and neither list changes while a name matches, so their counts are read once.
    const std::shared_ptr<vbe::VBComponent>* last = nullptr;
    const vbe::VBComponent* lastAnl = nullptr;
    const long nms = MRf_MdlNms.Count(), tbl = MRf_MdlTbl.Count();
    for (const auto& comp : *comps) {
        last = &comp;
        const vbe::VBComponent& c = *comp;
        if (!Is_Anl_Typ(c.Type())) continue;
        lastAnl = &c;
        const std::wstring_view name = c.Name_View();
        if (!differ && kept < nms && Is_Nam(MRf_MdlNms.Key(kept + 1), name)) {
            VB_CONTRACT(Is_Star(MRf_MdlNms.Item(kept + 1)), "the analysable-module list holds \"*\" only");
            ++kept;
        } else {
            if (!differ) Cut_Nms_Tal(kept);
            differ = true;
            MRf_MdlNms.Add(L"*", name);
        }
        if (next <= tbl && Is_Nam(MRf_MdlTbl.Key(next), name)) {
            ++next;
        } else if (!MRf_MdlTbl.Exists(name)) {
            MRf_MdlNam.assign(name);
            Int::Add_Chg_Mdl(MRf_MdlNam);
            added = true;
        }
    }
    if (last) MRf_VBComp = *last;
    if (lastAnl) MRf_MdlNam.assign(lastAnl->Name_View());
    if (!differ) Cut_Nms_Tal(kept);
    if (added) MRf_AnlStm = Int::Now_Stm();
    // Every analysable module is in the store, and the store holds no more modules than those:
    // none of its modules is gone.
    if (!added && MRf_MdlTbl.Count() == MRf_MdlNms.Count()) {
        MRf_DelFlg = false;
        Set_Mdl_End(0);
    } else {
        Alg_Del_Mdl();
    }

    // After a project change or use of the editor's Replace window (MPs_RplFlg) every module is
    // compared with its snapshot.
    const bool* rpl = Mod_Main::MMn_UprLnk.MPs_RplFlg;
    if (taken || (rpl && *rpl)) Int::Cmp_All_Cod();

    // Only a module with a display name is read into the module fields here; the fields are then
    // left as reading every record would leave them. (A record of fewer fields would leave a display
    // name of the one before: then every record is read.) Each entry keeps how its display-name field
    // stands, so the table is walked without reading a record, noting the places of those with a
    // display name.
    std::vector<long> named;
    bool all = false;
    long at = 0;
    for (const Mdl_Ent& e : MRf_MdlTbl) {
        VB_CONTRACT(e.Dsp == Dsp_Fld_Of(e.Mdl), "a module record written without Set_Mdl_Rec");
        ++at;
        if (e.Dsp == Dsp_Fld::Named) {
            named.push_back(at);
        } else if (e.Dsp == Dsp_Fld::Missing) {
            all = true;
            break;
        }
    }
    long read = 0;
    auto check = [&](long i) {
        // (Reading a record changes no record, and Rev_Mdl_Typ only queues.)
        read = i;
        Set_Mdl_Inf(MRf_MdlTbl.Item(i).Mdl);
        if (MRf_DspNam.empty()) return;
        std::wstring held = MRf_DspNam;
        Mod_Sub::Rev_Mdl_Typ(MRf_MdlNam);
        if (MRf_DspNam != held) {
            MRf_AnlStm = Int::Now_Stm();
            Int::Add_Chg_Mdl(MRf_MdlNam);
        }
    };
    if (all) {
        for (long i = 1; i <= MRf_MdlTbl.Count(); ++i) check(i);
    } else {
        for (const long i : named) check(i);
    }
    Set_Mdl_End(read);

    bool result = MRf_ChgMdl.Count() > 0;
    if (result) MRf_ChgStm = Int::Now_Stm();
    MRf_FulChk = false;
    if (removed) MRf_DelFlg = true;
    // The chain still holds the file's message: raising passes it on, and a module removed meanwhile
    // to the next check.
    if (partial) {
        MRf_DelPnd = MRf_DelFlg;
        vb::Raise(vb::vbErrUserMessage);
    }
    return result;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Chk_Pgm_Inf");
}

void Alg_Del_Mdl() try {
    MRf_DelFlg = false;
    std::vector<std::wstring> gone;
    for (const Mdl_Ent& e : MRf_MdlTbl) {
        const std::wstring_view name = std::wstring_view(e.Mdl).substr(0, e.Mdl.find(L'\t'));
        if (!MRf_MdlNms.Exists(name)) {
            MRf_DelFlg = true;
            gone.emplace_back(name);
        }
    }
    Set_Mdl_End(0);
    for (const std::wstring& name : gone) {
        MRf_MdlTbl.Remove(name);
        Int::Tbl_Chg();
        Int::Cut_Ref_Txt(name);
        vb::On_Error_Resume([&] { MRf_ChgMdl.Remove(name); });
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Alg_Del_Mdl");
}

bool Que_Cod_Chg(const std::wstring& module) try {
    if (MRf_BsyFlg || module.empty() || MRf_ChgMdl.Exists(module)) return false;
    const Mdl_Ent* e = MRf_MdlTbl.Find(module);
    if (!e) return false;
    bool same = true;
    vb::On_Error_Resume([&] { same = Int::Cod_As_Rd(*e, *Int::Act_Cmps()->Item(module)->CodeModule()); });
    vb::Err().Clear();
    if (same) return false;
    MRf_AnlStm = Int::Now_Stm();
    Int::Add_Chg_Mdl(module);
    return true;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Que_Cod_Chg " + module);
}

std::wstring Get_Mdl_Cod(const std::wstring& module) try {
    std::wstring code;
    Int::Get_Cod_Txt(*Int::Act_Cmps()->Item(module)->CodeModule(), code);
    return code;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Get_Mdl_Cod");
}

namespace Int {

namespace {

// Where the module's lines joined stand without the blanks around the whole text: from line
// `first`'s character `head` to line `last`'s character `tail` (Empty when all are blanks).
struct Cod_Bounds {
    size_t first = 0, head = 0, last = 0, tail = 0;
    bool Empty = true;
};
Cod_Bounds Cod_Bounds_Of(const vbe::Code_Lines& lines) {
    Cod_Bounds b;
    for (; b.first < lines.size(); ++b.first)
        if ((b.head = lines[b.first].find_first_not_of(L' ')) != std::wstring::npos) break;
    if (b.first == lines.size()) return b;
    for (b.last = lines.size() - 1;; --b.last)
        if (size_t t = lines[b.last].find_last_not_of(L' '); t != std::wstring::npos) {
            b.tail = t + 1;
            break;
        }
    b.Empty = false;
    return b;
}

}  // namespace

void Get_Cod_Txt(const vbe::CodeModule& cm, std::wstring& out) {
    // Written once, into storage sized once.
    const vbe::Code_Lines& lines = cm.All_Lines();
    const Cod_Bounds b = Cod_Bounds_Of(lines);
    out.clear();
    if (b.Empty) return;
    const auto piece = [&](size_t i) {
        std::wstring_view l = lines[i];
        if (i == b.last) l = l.substr(0, b.tail);
        if (i == b.first) l.remove_prefix(b.head);
        return l;
    };
    size_t len = 0;
    for (size_t i = b.first; i <= b.last; ++i) len += piece(i).size();
    out.reserve(len);
    for (size_t i = b.first; i <= b.last; ++i) out.append(piece(i));
}

void Get_Cod_Txt(const vbe::CodeModule& cm, Cod_Txt& out) {
    const vbe::Code_Lines& lines = cm.All_Lines();
    const Cod_Bounds b = Cod_Bounds_Of(lines);
    if (b.Empty) out.Assign_Pieces(nullptr, 0);
    else out.Assign_Lines(lines, b.first, b.head, b.last, b.tail);
}

namespace {
// The language's type names by length, in small letters: none is shorter than four characters or
// longer than eight.
constexpr std::wstring_view Vb_Types_4[] = {L"byte", L"date", L"long"};
constexpr std::wstring_view Vb_Types_6[] = {L"double", L"object", L"single", L"string"};
constexpr std::wstring_view Vb_Types_7[] = {L"boolean", L"decimal", L"integer", L"longptr", L"variant"};
constexpr std::wstring_view Vb_Types_8[] = {L"currency", L"longlong"};

// Up to eight characters below U+0080, one to a byte: two such texts of one length are equal when
// their packs are.
constexpr std::uint64_t Pack_Ascii(std::wstring_view s) {
    std::uint64_t k = 0;
    for (wchar_t c : s) k = k << 8 | static_cast<std::uint64_t>(c);
    return k;
}
template <size_t N>
constexpr std::array<std::uint64_t, N> Packs_Of(const std::wstring_view (&names)[N]) {
    std::array<std::uint64_t, N> out{};
    for (size_t i = 0; i < N; ++i) out[i] = Pack_Ascii(names[i]);
    return out;
}
constexpr auto Vb_Packs_4 = Packs_Of(Vb_Types_4);
constexpr auto Vb_Packs_6 = Packs_Of(Vb_Types_6);
constexpr auto Vb_Packs_7 = Packs_Of(Vb_Types_7);
constexpr auto Vb_Packs_8 = Packs_Of(Vb_Types_8);

struct Vb_Type_Set {
    std::span<const std::wstring_view> names;
    std::span<const std::uint64_t> packs;
};
Vb_Type_Set Vb_Types_Of(size_t len) {
    switch (len) {
        case 4: return {Vb_Types_4, Vb_Packs_4};
        case 6: return {Vb_Types_6, Vb_Packs_6};
        case 7: return {Vb_Types_7, Vb_Packs_7};
        case 8: return {Vb_Types_8, Vb_Packs_8};
        default: return {};
    }
}
}  // namespace

bool Is_Vb_Type(std::wstring_view name) {
    // Every character that equals a Latin letter as text is one character, so only the names of the
    // same length can match. A name of characters below U+0080 matches by the case of its letters
    // alone: its small letters are packed and compared at once. Any other name is compared as text.
    const Vb_Type_Set types = Vb_Types_Of(name.size());
    if (types.names.empty()) return false;
    std::uint64_t key = 0;
    for (wchar_t c : name) {
        if (c >= 0x80)
            return std::any_of(types.names.begin(), types.names.end(),
                               [&](std::wstring_view u) { return vb::Eq_Txt(name, u); });
        key = key << 8 | static_cast<std::uint64_t>(c >= L'A' && c <= L'Z' ? c + 32 : c);
    }
    return std::find(types.packs.begin(), types.packs.end(), key) != types.packs.end();
}

}  // namespace Int

void Int_Anl_Res(bool create) try {
    MRf_OrdPrj = false;
    MRf_DelPnd = false;
    MRf_MdlTbl.Clear();
    Int::Tbl_Chg();
    MRf_MdlNms.Clear();
    MRf_CurMem.Clear();
    MRf_RefTbl.Clear();
    Int::Clr_Ref_Mrk();
    Int::Clr_Def_Mem();
    MRf_AdrNms.Clear();
    MRf_ChgMdl.Clear();
    MRf_RtyMdl.Clear();
    MRf_ArgTbl.Clear();
    MRf_MemIdx.RemoveAll();
    MRf_RIfDic.RemoveAll();
    if (!create) return;
    if (bool* rpl = Mod_Main::MMn_UprLnk.MPs_RplFlg) *rpl = false;
    MRf_RepFlg = true;
    MRf_MemMinLen = 9999;
    MRf_MemMaxLen = 0;
    MRf_EdtMdl.clear();
    MRf_EdtMem.clear();
    MRf_EdtLin = 0;
    Mod_Main::MMn_HisChg = false;
    Mod_Main::MMn_MovMod = L"0";
    Mod_Main::MMn_MovWrd.clear();
    Mod_Main::MMn_MovKey = {};
    Mod_Main::MMn_MovTxt = {};
    Mod_Main::Int_Val_Sta();
    MRf_ValTbl.Clear();
    MRf_AnlStm = Int::Now_Stm();
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Int_Anl_Res");
}

}  // namespace Mod_Ref
