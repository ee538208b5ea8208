// The chart's refresh, its history, and the three trees: callees, callers, unreferenced procedures.
//
// The walks read the reference text MRf_RefTxt: records "%" caller "#" callee "|" lines flag, the
// records of one caller side by side. They are iterative, with stacks of 41 levels (0 = the
// procedure at the top of the walk), and stop at 20,000 nodes.
#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Kind.h"
#include "chart/Frm_Chart.h"
#include "chart/Mod_Chart.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Service.h"
#include "platform/forms/Globals.h"
#include "platform/forms/Status_Bar.h"
#include "platform/win32/Win_Msg.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Mod_FormS.h"
#include "toolwin/Mod_FormS_Btn.h"
#include "toolwin/Mod_FormS_Frm.h"
#include "toolwin/Mod_Form_Acp.h"
#include "toolwin/Mod_Form_Fcs.h"
#include "toolwin/Mod_Form_Sbr.h"
#include "toolwin/Mod_TvWndProc.h"

namespace Mod_Chart {

using namespace Mod_Main;
using Mod_SysInf::SysInfA;

namespace {

constexpr long Crt_Max_Nod = 20000;  // nodes of one walk
constexpr int Crt_Max_Lvl = 40;      // levels below the top of a walk
const wchar_t* const Msg_Max_Nod =
    L"参照プロシージャツリー設定件数が上限（20,000件）を超えました。    |以降の処理を中断しここまでの結果を表示します。    |"
    L"「簡略表示」、「表示階層」で設定方法の変更が可能です。    ";
const wchar_t* const Msg_Max_Lvl = L"参照ツリーの階層が上限を超えました。処理を中断します。    ";
const wchar_t* const Not_Ref = L"呼出しているプロシージャはありません。";
const wchar_t* const Not_Ref_EP = L"呼出しているプロシージャはありません。（エラー処理部のプロシージャは除く）";
const wchar_t* const Not_Rev = L"このプロシージャは参照されていません。";
const wchar_t* const Not_NRf = L"対象モジュール内の未参照プロシージャはありません。";
const wchar_t* const Msg_NRf =
    L"●次のプロシージャは未参照と判定されることがあります。\\n\\n"
    L"　　(1) オブジェクト変数から参照されているプロシージャ\\n"
    L"　　(2) ワークシート用のユーザ関数プロシージャ\\n"
    L"　　(3) マクロ記録で作成されたプロシージャ\\n"
    L"　　(4) OnAction、Onkeyプロパティに設定したプロシージャ\\n";

// One parsed reference record.
struct Crt_Rec {
    std::wstring Cal;   // caller key module "." procedure
    std::wstring Cee;   // callee key
    std::wstring Lin;   // first call line, five digits
    size_t End = 0;     // position after the record
    wchar_t Flg = L'N'; // part flag
};

// The record whose "#" stands at `hash`.
Crt_Rec Crt_Prs_Rec(const std::wstring& t, size_t hash) {
    Crt_Rec r;
    const size_t start = t.rfind(L'%', hash);
    const size_t bar = t.find(L'|', hash);
    r.Cal = t.substr(start == std::wstring::npos ? 0 : start + 1, hash - (start == std::wstring::npos ? 0 : start + 1));
    r.Cee = t.substr(hash + 1, bar - hash - 1);
    r.Lin = t.substr(bar + 1, 5);
    const size_t e = t.find(L'%', bar);
    r.End = e == std::wstring::npos ? t.size() : e;
    r.Flg = r.End > 0 ? t[r.End - 1] : L'N';
    return r;
}

void Crt_Spl_Key(const std::wstring& key, std::wstring& module, std::wstring& member) {
    const size_t d = key.find(L'.');
    module = d == std::wstring::npos ? key : key.substr(0, d);
    member = d == std::wstring::npos ? std::wstring() : key.substr(d + 1);
}

}  // namespace

// Where the records of each procedure stand in the reference text, read once per tree: the first
// record of each caller, and the "#" of each record naming a callee, in text order.
struct Frm_Chart::Crt_Idx {
    std::unordered_map<std::wstring, size_t> Cal;
    std::unordered_map<std::wstring, std::vector<size_t>> Cee;
    explicit Crt_Idx(const std::wstring& t) {
        for (size_t p = t.find(L'%'); p != std::wstring::npos;) {
            const size_t h = t.find(L'#', p), b = h == std::wstring::npos ? h : t.find(L'|', h);
            if (b == std::wstring::npos) break;
            Cal.try_emplace(t.substr(p + 1, h - p - 1), p);
            Cee[t.substr(h + 1, b - h - 1)].push_back(h);
            p = t.find(L'%', b);
        }
    }
    // The first record at or after `from`: of the caller `key` (forwards) or naming it as callee (rev).
    size_t Find(bool rev, const std::wstring& key, size_t from) const {
        if (!rev) {
            const auto it = Cal.find(key);
            return it == Cal.end() || it->second < from ? std::wstring::npos : it->second;
        }
        const auto it = Cee.find(key);
        if (it == Cee.end()) return std::wstring::npos;
        const auto at = std::lower_bound(it->second.begin(), it->second.end(), from);
        return at == it->second.end() ? std::wstring::npos : *at;
    }
};

// ---- refresh ----------------------------------------------------------------------------------------

// A charted procedure that no longer exists is forgotten before the analysis runs.
bool Frm_Chart::Before_Analysis(const vb::Variant&) {
    if (!MMn_CrtMdl.empty() && !Mod_Sub::Chk_Prc_Exs(MMn_CrtMdl + L"." + MMn_CrtMem, 0)) {
        MMn_CrtMdl.clear();
        MMn_CrtMem.clear();
        MMn_CrtSel = 0;
        MMn_CrtExp.reset();
        MMn_CrtRef = false;
        Clr_Tree();
    }
    return true;
}

// What the refresh builds, the caret having been read, then the tree and the header redrawn.
bool Frm_Chart::Refresh_Own(const vb::Variant&) {
    using namespace Mod_Ref;
    const std::wstring mark = Set_Ref_Mrk(MRf_MdlNam, MRf_MemNam);
    const bool calls = !mark.empty() && mark.front() == L'↓', called = !mark.empty() && mark.back() == L'↑';
    if (MMn_CrtReq) {
        if (!vb::Eq_Txt(MRf_MdlNam, MMn_CrtMdl) || !vb::Eq_Txt(MRf_MemNam, MMn_CrtMem)) {
            if (called) Set_Rev_Tree(0);
            else if (calls) Set_Ref_Tree(0);
        }
        MMn_CrtReq = false;
    } else if (MMn_CrtMdl.empty()) {
        if (calls) Set_Ref_Tree(0);
        else if (called) Set_Rev_Tree(0);
    } else if (MRf_RefChg || Crt_RebFlg) {
        MRf_RefChg = false;
        MRf_MdlNam = MMn_CrtMdl;
        MRf_MemNam = MMn_CrtMem;
        // A chart that found something follows its own procedure through the rebuild; one that found
        // nothing yet keeps following the caret.
        const long keep = Crt_RebFlg ? 0 : 1;
        if (!Crt_RebFlg) Sav_Nod_Exp();
        switch (SysInfA.ChtMod) {
            case 2: Set_Rev_Tree(keep); break;
            case 3: Set_NRf_Tree(keep); break;
            default: Set_Ref_Tree(keep); break;
        }
        Set_Nod_Exp();
        Clk_Sel_Nod();
    }
    FTv_Chart->Refresh();
    Ctl_Cmd_Btn();
    return true;
}

// ---- history ----------------------------------------------------------------------------------------

void Frm_Chart::Set_Crt_His(const std::wstring& module, const std::wstring& procedure) try {
    if (module.empty()) return;
    const std::wstring entry = Mod_Service::Srv_Str_Txt({module, procedure, vb::CStr(static_cast<long>(SysInfA.ChtMod))});
    if (Crt_His_Col.Exists(entry)) Crt_His_Col.Remove(entry);
    if (Crt_His_Col.Count() > 0) Crt_His_Col.Add_Before(entry, entry, 1);
    else Crt_His_Col.Add(entry, entry);
} catch (...) {
    Err_Pass(L"Frm_Chart -> Set_Crt_His");
}

bool Frm_Chart::Chk_Dsp_Mem(const forms::CommandButton& button) try {
    using Mod_Ref::MRf_MemNam;
    Mod_Sub::Get_ACp_Inf();
    if (MRf_MemNam == L"%Declare") Mod_Sub::Chk_Api_Def();
    const std::wstring& api = Mod_Sub::ACp_Inf.Api_Nam;
    if (&button == FBt_Normal && ((!api.empty() && MRf_MemNam == api) || MRf_MemNam == L"%Declare")) {
        Mod_Service::Srv_Dsp_Msg(std::wstring(L"モジュール宣言部にキャレット(カーソル)が設定されているため表示できません。|") +
                                     L"キャレットの位置を、表示対象プロシージャに移動してから実行してください。   |",
                                 3, 0, 0, this);
        return false;
    }
    if (&button == FBt_Reverce && MRf_MemNam == L"%Declare") {
        Mod_Service::Srv_Dsp_Msg(
            std::wstring(L"モジュール宣言部にキャレット(カーソル)がが設定されているため表示できません。|") +
                L"キャレットの位置を、表示対象プロシージャまたはＡＰＩ宣言文に移動してから実行してください。   |",
            3, 0, 0, this);
        return false;
    }
    return true;
} catch (...) {
    Err_Pass(L"Frm_Chart -> Chk_Dsp_Mem");
}

// ---- building a tree --------------------------------------------------------------------------------

void Frm_Chart::Clr_Tree() {
    if (FTv_Chart->Nodes().Count() == 0) return;
    const long h = FPc_Chart->hWnd();
    Mod_TvWndProc::TVw_UnSubClass(h);
    FTv_Chart->Nodes().Item(1).Expanded(false);
    FTv_Chart->Clear_Nodes();
    Mod_TvWndProc::TVw_SubClass(h);
}

// Steps 1 to 6 of every build: the caret place kept as the origin, the mode, the tree emptied.
void Frm_Chart::Bgn_Tree(long keep, int mode) {
    using namespace Mod_Ref;
    Mod_Sub::Get_ACp_Inf();
    if (mode == 2 && MRf_MemNam == L"%Declare") Mod_Sub::Chk_Api_Def();
    Crt_SrcMdl = MRf_MdlNam;
    Crt_SrcMem = MRf_MemNam;
    Crt_SrcLin = Mod_Sub::ACp_Inf.Sel_SLn - Mod_Sub::ACp_Inf.Mem_SLn + 1;
    SysInfA.ChtMod = static_cast<Mod_SysInf::Byte>(mode);
    MRf_RefChg = false;
    win32::SendMessageA(FTv_Chart->hWnd(), win32::TVM_SETITEMHEIGHT, static_cast<win32::WPARAM>(Crt_ItmHgt), 0);
    if (keep == 0) {
        MMn_CrtMdl = MRf_MdlNam;
        MMn_CrtMem = MRf_MemNam;
    }
    FTv_Chart->Enabled(true);
    FTv_Chart->Image_List(&Ctl<forms::ImageList>(Mod_FormS::Frm::FIm_Menu1));
    FTv_Chart->LineStyle(0);
    FTv_Chart->Font().Name = vb::Trim(SysInfA.FntNm1.Str());
    FTv_Chart->Font().Charset = static_cast<int>(MMn_UIChrSet);
    Clr_Tree();
    FRt_Info->Text(L"");
    FRt_Guide->Visible(false);
    FTv_Chart->Visible(false);
    Crt_CeeKey.clear();
    Crt_CalKey.clear();
    Crt_CutFlg = false;
    Crt_NodCnt = mode == 3 ? 1 : 2;
    Crt_RefIdx.reset();
}

// Step 10: the tree shown with the selected node's details, the header and the buttons.
void Frm_Chart::End_Tree() {
    FTv_Chart->Visible(true);
    FTv_Chart->Refresh();
    vb::On_Error_Resume([&] { FTv_Chart->SetFocus(); });
    vb::Err().Clear();
    Mod_Form::Set_Acp_Inf(false);
    Ctl_Cmd_Btn();
}

forms::Node& Frm_Chart::Add_Mdl_Nod() {
    Mod_Ref::Set_Mdl_Fld(MMn_CrtMdl);
    forms::Node& n = FTv_Chart->Add_Node(nullptr, forms::tvwFirst, MMn_CrtMdl,
                                         L" " + MMn_CrtMdl + L" " + std::wstring(600, L' '), Mod_Ref::Set_Mdl_Img());
    n.Tag = L"M";
    n.Bold = SysInfA.BldMdl == 1;
    return n;
}

forms::Node& Frm_Chart::Add_Prc_Nod(const std::wstring& module, const std::wstring& procedure) {
    Mod_Ref::Set_Mem_Fld(module, procedure);
    forms::Node& n = FTv_Chart->Add_Node(&FTv_Chart->Nodes().Item(1), forms::tvwChild, module + L"." + procedure,
                                         L"　" + procedure + L" ", Mod_Ref::Set_Mem_Img());
    n.Tag = L"P" + module;
    n.Bold = SysInfA.BldPrc == 1;
    return n;
}

void Frm_Chart::Add_Not_Nod(forms::Node& parent, const std::wstring& text) {
    FTv_Chart->Add_Node(&parent, forms::tvwChild, L"%Nothing", text, L"C_Check");
}

// One referenced-procedure node; false when it is the 20,000th of the walk (the walk stops).
bool Frm_Chart::Add_Ref_Nod(const std::wstring& parent_key, const std::wstring& module, const std::wstring& member,
                            const std::wstring& line, wchar_t mark, long target, long& total, const wchar_t* status) {
    ++Crt_NodCnt;
    Mod_Ref::Set_Mem_Fld(module, member);
    // No name holds a colon, so no module (the root's key) is named like a referenced procedure's node.
    const std::wstring key = L"K" + vb::Format(Crt_NodCnt, L"00000") + L":" + line;
    forms::Node& n = FTv_Chart->Add_Node(&FTv_Chart->Nodes().Item(parent_key), forms::tvwChild, key,
                                         L"　" + member + L" ", Mod_Ref::Set_Mem_Img());
    Crt_LstNod = &n;
    n.Tag = L"R" + module;
    n.Bold = SysInfA.BldRef != 0;
    if (mark == L'J' || mark == L'G') {
        const std::wstring jk = L"P" + vb::CStr(Crt_NodCnt);
        if (!Crt_JmpCol.Exists(jk)) Crt_JmpCol.Add(target, jk);
        n.Text += mark == L'J' ? L"▼" : L"▲";
    }
    ++total;
    if (total % 100 == 0) {
        auto& sb = Ctl<forms::StatusBar>(Mod_FormS::Frm::FSb_Info);
        Mod_Form::Set_SBr_Fmt(sb, 1);
        sb.Panels().Item(1).Text(status + vb::CStr(total) + L" )");
    }
    if (total < Crt_Max_Nod) return true;
    FTv_Chart->Visible(true);
    Mod_Service::Srv_Dsp_Msg(Msg_Max_Nod, 3, 0, 0, this);
    forms::Screen::MousePointer(0);
    return false;
}

void Frm_Chart::Set_Ref_Tree(long keep) try {
    Bld_Crt_Tre(keep, false);
} catch (...) {
    FTv_Chart->Visible(true);
    Err_Pass(L"Frm_Chart -> Set_Ref_Tree");
}

void Frm_Chart::Set_Rev_Tree(long keep) try {
    Bld_Crt_Tre(keep, true);
} catch (...) {
    FTv_Chart->Visible(true);
    Err_Pass(L"Frm_Chart -> Set_Rev_Tree");
}

// The callee tree, or (rev) the caller tree, of the charted procedure. An API declaration (kind "4")
// calls nothing, so its callee walk is skipped; a property's callers are recorded as any procedure's.
void Frm_Chart::Bld_Crt_Tre(long keep, bool rev) {
    Crt_Cur_Grd cur;
    Bgn_Tree(keep, rev ? 2 : 1);
    auto& nodes = FTv_Chart->Nodes();
    forms::Node& root = Add_Mdl_Nod();
    if (MMn_CrtMem != L"%Declare") {
        Add_Prc_Nod(MMn_CrtMdl, MMn_CrtMem);
        if (rev || Mod_Ref::MRf_MemKnd != L"4") {
            Fcs_Tmr_Grd tmr;
            bool ok = true;
            rev ? Set_Rev_Info(ok) : Set_Ref_Info(ok);
        }
    }
    if (nodes.Count() < 3) {
        // The declarations section has no procedure node: the note hangs under the module.
        forms::Node& at = nodes.Count() >= 2 ? nodes.Item(2) : root;
        Add_Not_Nod(at, rev ? Not_Rev : SysInfA.DspEP == 1 ? Not_Ref_EP : Not_Ref);
        FTv_Chart->SelectedItem(&root);
        root.Expanded(true);
        at.Expanded(true);
        MMn_CrtRef = false;
    } else {
        Crt_RebFlg = false;
        Set_Crt_His(MMn_CrtMdl, MMn_CrtMem);
        FTv_Chart->SelectedItem(&nodes.Item(2));
        nodes.Item(2).Expanded(true);
        MMn_CrtRef = true;
    }
    FTv_Chart->Visible(true);
    Set_Des_Inf(*FTv_Chart->SelectedItem());
    End_Tree();
}

void Frm_Chart::Set_NRf_Tree(long keep) try {
    using namespace Mod_Ref;
    Crt_Cur_Grd cur;
    Bgn_Tree(keep, 3);
    auto& nodes = FTv_Chart->Nodes();
    forms::Node& root = Add_Mdl_Nod();
    const std::wstring mdl = MMn_CrtMdl;
    if (Mdl_Ent* ent = MRf_MdlTbl.Find(mdl)) {
        std::vector<std::wstring> recs;
        for (const std::wstring& r : ent->Mem) recs.push_back(r);
        for (const std::wstring& r : recs) {
            Set_Mem_Inf(r);
            if (MRf_MemKnd != L"1" && MRf_MemKnd != L"2") continue;
            const std::wstring name = MRf_MemNam;
            if (Mod_FormS::Chk_NRf_Mem(name)) continue;
            if (MRf_RefTxt().find(L"#" + mdl + L"." + name + L"|") != std::wstring::npos) continue;
            Add_Prc_Nod(mdl, name);
            MMn_CrtMem = name;
            bool ok = true;
            {
                Fcs_Tmr_Grd tmr;
                Set_Ref_Info(ok);
            }
            if (!ok) break;
        }
    }
    FRt_Info->Text(L"");
    if (nodes.Count() == 1) {
        Add_Not_Nod(root, Not_NRf);
        MMn_CrtRef = false;
    } else {
        Crt_RebFlg = false;
        Set_Crt_His(MMn_CrtMdl, MMn_CrtMem);
        FRt_Info->Text(Msg_NRf);
        Mod_Sub::Edt_RTx_Msg(*FRt_Info, L"");
        MMn_CrtRef = true;
    }
    root.Sorted(true);
    FTv_Chart->SelectedItem(&root);
    root.Expanded(true);
    End_Tree();
} catch (...) {
    FTv_Chart->Visible(true);
    Err_Pass(L"Frm_Chart -> Set_NRf_Tree");
}

// ---- the walks --------------------------------------------------------------------------------------

void Frm_Chart::Set_Ref_Info(bool& result) try {
    Crt_Wlk(false, result);
} catch (...) {
    Err_Pass(L"Frm_Chart -> Set_Ref_Info");
}

void Frm_Chart::Set_Rev_Info(bool& result) try {
    Crt_Wlk(true, result);
} catch (...) {
    Err_Pass(L"Frm_Chart -> Set_Rev_Info");
}

// One walk from the charted procedure: to its callees, or (rev) backwards to its callers. The nodes of
// a level go under the node of the level above; a procedure already on the path is marked "▼", one
// already expanded (compact display) "▲", one with further references below the depth "＋".
void Frm_Chart::Crt_Wlk(bool rev, bool& result) {
    using namespace Mod_Ref;
    result = true;
    const std::wstring& t = MRf_RefTxt();
    Set_Mem_Fld(MMn_CrtMdl, MMn_CrtMem);
    const std::wstring top = MMn_CrtMdl + L"." + MMn_CrtMem;
    // Where the records of a procedure are: its own records, or those naming it as callee.
    if (!Crt_RefIdx) Crt_RefIdx = std::make_shared<const Crt_Idx>(t);
    const Crt_Idx& idx = *Crt_RefIdx;
    const auto find = [&](const std::wstring& key, size_t from) { return idx.Find(rev, key, from); };
    size_t pos = find(top, 0);
    if (pos == std::wstring::npos) return;
    vb::Collection<long> expanded;
    Crt_JmpCol = vb::Collection<long>{};
    std::array<std::wstring, Crt_Max_Lvl + 1> path, parent;
    std::array<long, Crt_Max_Lvl + 1> num{};
    std::array<size_t, Crt_Max_Lvl + 1> next{};
    int lvl = 0;
    path[0] = parent[0] = top;
    long total = !rev && SysInfA.ChtMod == 3 ? FTv_Chart->Nodes().Count() : 0;
    const long deepest = MMn_CrtLvl == 0 ? 99 : MMn_CrtLvl - 1;
    const wchar_t* status = rev ? L"参照ツリーの設定中です ( " : L"呼出ツリーの設定中です ( ";
    for (;;) {
        const Crt_Rec r = Crt_Prs_Rec(t, rev ? pos : t.find(L'#', pos));
        next[static_cast<size_t>(lvl)] = r.End;
        const std::wstring& key = rev ? r.Cal : r.Cee;
        std::wstring mdl, mem;
        Crt_Spl_Key(key, mdl, mem);
        wchar_t mark = L'R';
        long target = 0;
        if (!Mod_Sub::Chk_Prc_Exs(key, 0)) mark = 0;
        if (mark == L'R' && SysInfA.DspEP == 1 && r.Flg == L'Y') mark = 0;
        for (int i = 0; mark == L'R' && i <= lvl; ++i)
            if (vb::Eq_Txt(path[static_cast<size_t>(i)], key)) {
                mark = L'J';
                target = num[static_cast<size_t>(i)];
            }
        if (mark == L'R' && MMn_CrtCmp == 1)
            if (const long* at = expanded.Find(key)) {
                mark = L'G';
                target = *at;
            }
        bool down = false;
        size_t first = std::wstring::npos;
        if (mark != 0) {
            if (!Add_Ref_Nod(parent[static_cast<size_t>(lvl)], mdl, mem, r.Lin, mark, target, total, status)) {
                result = false;
                return;
            }
            if (mark == L'R') {
                first = find(key, 0);
                if (first != std::wstring::npos) {
                    if (lvl < deepest) {
                        if (!expanded.Exists(key)) expanded.Add(Crt_NodCnt, key);
                        down = true;
                    } else {
                        Crt_LstNod->Text += L"＋";
                    }
                }
            }
        }
        if (down) {
            if (++lvl > Crt_Max_Lvl) {
                FTv_Chart->Visible(true);
                Mod_Service::Srv_Dsp_Msg(Msg_Max_Lvl, 1, 0, 0, nullptr);
                return;
            }
            const size_t l = static_cast<size_t>(lvl);
            path[l] = key;
            parent[l] = Crt_LstNod->Key();
            num[l] = Crt_NodCnt;
            pos = first;
            continue;
        }
        // On to the next record of this level's procedure, or up. The records of one caller stand
        // side by side; the callers of one callee are spread over the text and searched for.
        for (;;) {
            const size_t at = next[static_cast<size_t>(lvl)];
            if (rev) {
                pos = find(path[static_cast<size_t>(lvl)], at);
                if (pos != std::wstring::npos) break;
            } else if (at < t.size()) {
                const size_t h = t.find(L'#', at);
                if (h != std::wstring::npos && vb::Eq_Txt(t.substr(at + 1, h - at - 1), path[static_cast<size_t>(lvl)])) {
                    pos = at;
                    break;
                }
            }
            if (lvl == 0) return;
            --lvl;
        }
    }
}

}  // namespace Mod_Chart
