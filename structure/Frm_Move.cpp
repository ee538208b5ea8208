// The change history window: its controls, the history list, the refresh, the copy of the list and
// the word test the name search runs on each member.
#include "structure/Frm_Move.h"

#include "analysis/Mod_Ref.h"
#include "core/Mod_Main.h"
#include "core/Mod_Main_Mov.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Picture_Box.h"
#include "platform/forms/Timer_Menu.h"
#include "platform/win32/Win_Input.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Str.h"
#include "structure/Frm_List.h"
#include "toolwin/Mod_FormS.h"
#include "toolwin/Mod_FormS_Frm.h"
#include "toolwin/Mod_Form_Pos.h"

using namespace Mod_Main;
using Mod_SysInf::SysInfA;

namespace Frm_Move_Lst {

std::vector<His_Ent> Get_His_Ent() {
    std::vector<His_Ent> out;
    for (long i = 1; i <= Prc_His_Col.Count(); ++i) {
        const std::wstring item = Prc_His_Col.Item(i);
        const std::wstring rest = item.size() > 5 ? item.substr(5) : std::wstring();
        const size_t dot = rest.find(L'.');
        out.push_back({item.substr(0, std::min<size_t>(5, item.size())), rest.substr(0, dot),
                       dot == std::wstring::npos ? std::wstring() : rest.substr(dot + 1)});
    }
    return out;
}

bool Chk_Mov_Wrd(const std::vector<std::wstring>& words, const std::wstring& module, const std::wstring& member,
                 const std::wstring& comment) {
    for (const std::wstring& w : words) {
        std::wstring rest = w;
        std::wstring target = member;
        if (!w.empty() && w[0] == L'/') {
            rest = w.substr(1);
            target = module;
        } else if (!w.empty() && w[0] == L'.') {
            rest = w.substr(1);
            target = comment + L" " + member;
        }
        if (rest.empty()) continue;
        const bool hit = rest.find(L'*') != std::wstring::npos
                             ? vb::Like(vb::UCase(target), vb::UCase(rest))
                             : vb::InStr(target, rest, vb::vbTextCompare) > 0;
        if (!hit) return false;
    }
    return true;
}

}  // namespace Frm_Move_Lst

namespace {

// The columns of the list: header and width (a settings width for the first five).
struct Mov_Col {
    const wchar_t* text;
    float width;
};

}  // namespace

Frm_Move::Frm_Move() : Tol_Frm(Form_Name, {&SysInfA.MovTop, &SysInfA.MovLft, &SysInfA.MovWid, &SysInfA.MovHgt}) {
    Def(L"Set_MovLs", &Frm_Move::Set_MovLs);
    Def(L"Rev_Control", &Frm_Move::Rev_Control);
    Def(L"Dsp_PUp_Mnu", &Frm_Move::Dsp_PUp_Mnu);
    On(L"FLv_Move_MouseUp", &Frm_Move::FLv_Move_MouseUp);
    On(L"FMn_CCopy_Click", &Frm_Move::FMn_CCopy_Click);
}

Frm_Move::~Frm_Move() = default;

Mod_FormS::Std_Frm_Opt Frm_Move::Frm_Opt() const {
    Mod_FormS::Std_Frm_Opt o;
    o.Width = 6000;
    o.Base_Height = 4000;
    o.Status_Top = 5000;
    return o;
}

void Frm_Move::Design_Own() {
    BorderStyle(2);
    auto& base = Controls(Mod_FormS::Frm::FPc_Base);
    FLv_Move = &Add<forms::ListView>(L"FLv_Move", 0, 0, 6000, 4000, &base);
    auto& pop = Add<forms::Menu>(L"FMn_PopUp");
    pop.Caption(L"ポップアップメニュー");
    pop.Visible(false);
    for (int i = 0; i < 2; ++i) {
        auto& m = Add_Element<forms::Menu>(L"FMn_CCopy", i);
        m.Caption(i ? L"Excelにエクスポート" : L"クリップボードにコピー");
        m.Parent_Menu(&pop);
    }
}

void Frm_Move::Lod_Own() {
    auto& s = SysInfA;
    forms::ListView& lv = *FLv_Move;
    const std::wstring font = vb::Trim(s.FntNm1.Str());
    if (!font.empty()) lv.Font().Name = font;
    lv.Font().Charset = 128;
    if (s.FntSz1 > 0) lv.Font().Size = s.FntSz1;
    lv.ForeColor(static_cast<forms::Color>(0x0000FF));
    lv.BackColor(static_cast<forms::Color>(s.MovBC0));
    lv.Clear_Items();
    const float dflt[5] = {2880, 400, 570, 1880, 7777};
    float w[5];
    for (int i = 0; i < 5; ++i) w[i] = s.MovCW[i] > 0 ? s.MovCW[i] : dflt[i];
    const Mov_Col cols[] = {{L"プロシージャ名", w[0]}, {L"Ｓ", w[1]},      {L"参照", w[2]}, {L"モジュール名", w[3]},
                            {L"コメント", w[4]},       {L"更新日時", 2200}, {L"", 0},        {L"", 0}};
    for (const Mov_Col& c : cols) lv.Add_Column(0, {}, c.text, c.width);
}

void Frm_Move::Lay_Own() { Rev_Control(); }

void Frm_Move::Rev_Control() try {
    auto& base = Controls(Mod_FormS::Frm::FPc_Base);
    FLv_Move->Move(0, 0, base.Width(), base.Height());
} catch (...) {
    Err_Pass(L"Frm_Move -> Rev_Control");
}

void Frm_Move::Rfr_Own(const vb::Variant&) {
    if (Mod_Ref::MRf_CanFlg) {
        forms::Unload(*this);
        return;
    }
    if (MMn_HisChg || FLv_Move->ListItems().Count() == 0 || Mod_Ref::MRf_AnlFlg) Set_MovLs();
}

void Frm_Move::Fcs_Own(long under) {
    vb::On_Error_Resume([&] {
        if (under == FLv_Move->hWnd()) FLv_Move->SetFocus();
    });
}

void Frm_Move::Pos_Own() { Mod_Form::Set_Lst_Pos(*FLv_Move); }

// ---- The list ----------------------------------------------------------------------------------------

void Frm_Move::Set_MovLs() try {
    forms::ListView& lv = *FLv_Move;
    lv.Visible(false);
    lv.Sorted(false);
    lv.Clear_Items();
    lv.Checkboxes(true);
    long row = 0;
    for (const Frm_Move_Lst::His_Ent& e : Frm_Move_Lst::Get_His_Ent()) Add_Mov_Row(e, ++row);
    Frm_List_Run::Set_Mdl_Run(lv, 3, SysInfA.BldMdl == 1);
    MMn_HisChg = false;
    // The row chosen last in this mode, or the first row.
    if (lv.ListItems().Count() > 0) {
        const size_t mode = MMn_MovMod == L"1" ? 1 : 0;
        forms::ListItem* sel = &lv.ListItems().Item(1);
        for (forms::ListItem& it : lv.ListItems())
            if (it.ListSubItems().Item(3).Tag == MMn_MovKey[mode] && it.Text == MMn_MovTxt[mode]) {
                sel = &it;
                break;
            }
        lv.SelectedItem(sel);
    }
    lv.Visible(true);
} catch (...) {
    Err_Pass(L"Frm_Move -> Set_MovLs");
}

void Frm_Move::Add_Mov_Row(const Frm_Move_Lst::His_Ent& e, long row) {
    forms::ListView& lv = *FLv_Move;
    // A key met twice (an item the history holds twice) leaves the later row out.
    forms::ListItem* it = nullptr;
    vb::On_Error_Resume([&] { it = &lv.Add_Item(0, e.Mdl + L"." + e.Mem, e.Mem + L" "); });
    if (!it) return;
    const long subs = lv.ColumnHeaders().Count() - 1;
    for (long i = 1; i <= subs; ++i) it->Add_Sub();
    auto& mdl = it->ListSubItems().Item(3);
    mdl.Text = e.Mdl;
    mdl.Tag = e.Mdl;
    mdl.ForeColor = static_cast<forms::Color>(SysInfA.ClrMdl);
    it->SubItems(6, vb::Format(row, L"00000"));
    it->ListSubItems().Item(6).Tag = e.Lin;
    it->SubItems(7, e.Mdl + e.Mem);
}

// ---- Pop-up menu -------------------------------------------------------------------------------------

void Frm_Move::Dsp_PUp_Mnu(forms::ListView* list) try {
    if (!list || win32::GetKeyState(win32::VK_LBUTTON) < 0) return;
    Ctl<forms::Menu>(L"FMn_CCopy", 1).Visible(SysInfA.SepCh == 0);
    MMn_MnuFlg = true;
    struct Grd {
        ~Grd() { MMn_MnuFlg = false; }
    } grd;
    PopupMenu(Ctl<forms::Menu>(L"FMn_PopUp"));
} catch (...) {
    Err_End(L"Frm_Move -> Dsp_PUp_Mnu");
}

void Frm_Move::FLv_Move_MouseUp(int Button, int, float, float) try {
    if (Button == forms::vbRightButton) Dsp_PUp_Mnu(FLv_Move);
} catch (...) {
    Err_End(L"Frm_Move -> FLv_Move_MouseUp");
}

void Frm_Move::FMn_CCopy_Click(int Index) try {
    Frm_List_Run::Tmr_Grd tmr;
    Mod_FormS::Cpy_Lst_Inf(*FLv_Move, L"変更・選択されたプロシージャの情報", Index == 1);
} catch (...) {
    Err_End(L"Frm_Move -> FMn_CCopy_Click");
}
