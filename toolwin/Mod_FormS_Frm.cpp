// The standard frame of the tool windows: built, checked at load and laid out here; and the code
// scroll bar.
#include "toolwin/Mod_FormS_Frm.h"

#include <string>
#include <utility>
#include <vector>

#include "analysis/Mod_Ref_Kind.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Globals.h"
#include "platform/vbe/Vbe.h"
#include "runtime/Save_Restore.h"
#include "runtime/Vb_Err.h"
#include "toolwin/Mod_Form_Acp.h"
#include "toolwin/Mod_Form_Tol.h"

namespace Mod_FormS {

namespace {

// The kinds whose frame this layout lays out: every tool window but the document generator.
bool Is_Frm_Tol(const std::wstring& name) {
    const Mod_Form::Tol_Knd* k = Mod_Form::Get_Tol_Knd(name);
    return k && k->Frame;
}

struct Mnu_Itm {
    const wchar_t* Name;
    const wchar_t* Caption;
};
// The menu bar every tool window carries; "-" is a separator. Items named after a tool window open it.
constexpr Mnu_Itm Fnc_Mnu[] = {
    {L"Frm_Move", L"変更プロシージャ履歴(&0)..."}, {L"FMn_SepA1", L"-"},
    {L"Frm_List", L"プロジェクト構成表示(&1)..."}, {L"Frm_Chart", L"プロシージャ参照関係表示(&2)..."},
    {L"Frm_Search", L"検索(&3)..."},                {L"Frm_Control", L"制御文表示(&4)..."},
    {L"Frm_Inform", L"コントロール一覧表示(&5)..."}, {L"Frm_Value", L"変数・定数情報表示(&6)..."},
    {L"FMn_SepA2", L"-"},                          {L"Frm_Insert", L"定型文挿入(&7)..."},
    {L"FMn_SepA3", L"-"},                          {L"Frm_Report", L"ドキュメント生成(&8)..."},
    {L"FMn_SepA31", L"-"},                         {L"FMn_GetIf", L"プロジェクト情報取得"}};
constexpr Mnu_Itm Win_Mnu[] = {{L"FMn_WinMD", L"複数表示設定"}, {L"FMn_WinRS", L"サイズ調整設定"}};
constexpr Mnu_Itm Hlp_Mnu[] = {{L"FMn_Topic", L"このウィンドウのトピック(&T)"},
                               {L"FMn_SepA5", L"-"},
                               {L"FMn_Reg", L"目次(&C)..."},
                               {L"FMn_Index", L"キーワード(&I)..."}};

template <size_t N>
void Add_Mnu(forms::Form& frm, const wchar_t* name, const wchar_t* caption, const Mnu_Itm (&items)[N]) {
    auto& top = frm.Add<forms::Menu>(name);
    top.Caption(caption);
    for (const Mnu_Itm& i : items) {
        auto& m = frm.Add<forms::Menu>(i.Name);
        m.Caption(i.Caption);
        m.Parent_Menu(&top);
    }
}

// The tool bar's buttons: key, tag and image key in the bar's image list; an empty key is a separator.
struct Fnc_Btn_Def {
    const wchar_t* Key;
    const wchar_t* Tag;
    const wchar_t* Image;
};
constexpr Fnc_Btn_Def Fnc_Btn[] = {
    {L"N_HSet", L"17", L"N_HSet"},       {L"", L"", L""},
    {L"Frm_Move", L"8", L"N_Move"},      {L"Frm_List", L"1", L"N_List"},
    {L"Frm_Chart", L"2", L"N_Chart"},    {L"Frm_Search", L"3", L"N_Search"},
    {L"Frm_Control", L"4", L"N_Control"}, {L"Frm_Value", L"7", L"N_Value"},
    {L"Frm_Diff", L"9", L"N_Diff"},      {L"Frm_Inform", L"5", L"N_Inform"},
    {L"Frm_Report", L"6", L"N_Report"},  {L"", L"", L""},
    {L"N_Code", L"77", L"N_Code"},       {L"", L"", L""},
    {L"N_WAlg", L"92", L"N_WAlg"},       {L"N_GetIf", L"88", L"N_GetIf"},
    {L"N_Option", L"87", L"N_Option"},   {L"N_Guide", L"99", L"N_HelpC"}};

}  // namespace

void Add_Frm_Mnu(forms::Form& frm) try {
    Add_Mnu(frm, Frm::FMn_Func, L"機能(&F)", Fnc_Mnu);
    Add_Mnu(frm, Frm::FMn_Window, L"ウィンドウ(&W)", Win_Mnu);
    Add_Mnu(frm, Frm::FMn_Help, L"ヘルプ(&H)", Hlp_Mnu);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_FormS -> Add_Frm_Mnu Form=" + frm.Name());
}

forms::Toolbar& Add_Fnc_Bar(forms::Form& frm, float width) try {
    auto& strip = frm.Add<forms::PictureBox>(Frm::FPc_FncBt, 0, 0, width, 420);
    auto& bar = frm.Add<forms::Toolbar>(Frm::FTb_FncBt, 0, 0, width, 420, &strip);
    auto& images = frm.Add<forms::ImageList>(Frm::FIm_Menu2);
    for (const Fnc_Btn_Def& b : Fnc_Btn) {
        if (*b.Image) Mod_Main::Add_Key_Pic(images, {b.Image});
        bar.Add_Button(0, b.Key, L"", *b.Key ? forms::tbrDefault : forms::tbrSeparator, b.Image).Tag = b.Tag;
    }
    bar.Image_List(&images);
    return bar;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_FormS -> Add_Fnc_Bar Form=" + frm.Name());
}

void Add_Frm_Bas(forms::Form& frm, float width, float base_height, bool code_bar) try {
    frm.Add<forms::PictureBox>(Frm::FPc_CmdBt, 0, 420, width, 400);
    frm.Add<forms::PictureBox>(Frm::FPc_Base, 0, 820, width, base_height);
    if (code_bar) frm.Add<forms::FlatScrollBar>(Frm::FVS_Code, 0, 0, 285, base_height);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_FormS -> Add_Frm_Bas Form=" + frm.Name());
}

void Add_Sts_Bar(forms::Form& frm, const Standard_Frame_Options& opt) try {
    auto& sb = frm.Add<forms::StatusBar>(Frm::FSb_Info, 0, opt.Status_Top, opt.Width, 330);
    for (int i = 0; i < 4; ++i) sb.Add_Panel().Width(1200);
    // The module's panel widens to the whole name, as the member's does in the caret layout.
    sb.Panels().Item(3).AutoSize(forms::sbrContents);
    auto& st = frm.Add<forms::PictureBox>(Frm::FPc_Status, 0, 0, 3000, 240);
    st.Visible(false);
    frm.Add<forms::Label>(Frm::FLb_Status, 0, 0, 2400, 240, &st);
    auto& pg = frm.Add<forms::PictureBox>(Frm::FPc_Prog, 2400, 0, 600, 240, &st);
    frm.Add<forms::Label>(Frm::FLb_Prog, 0, 0, 60, 240, &pg);
    auto& im = frm.Add<forms::ImageList>(Frm::FIm_Menu1);
    im.MaskColor(forms::RGB(255, 255, 0));
    std::vector<std::wstring_view> keys = Mod_Ref::Icn_Key_Lst();
    // The chart's note, a list row that continues the module above it, a form's event, the project.
    keys.insert(keys.end(), {L"C_Check", L"C_NoDef", L"C_FrmEv", L"C_Prj"});
    for (std::wstring_view key : keys) im.Add(key, opt.Kind_Pic ? opt.Kind_Pic(key) : Mod_Main::Lod_Key_Pic(key));
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_FormS -> Add_Sts_Bar Form=" + frm.Name());
}

void Add_Std_Frm(forms::Form& frm, const Standard_Frame_Options& opt) try {
    Add_Frm_Mnu(frm);
    Add_Fnc_Bar(frm, opt.Width);
    Add_Frm_Bas(frm, opt.Width, opt.Base_Height, opt.Code_Bar);
    Add_Sts_Bar(frm, opt);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_FormS -> Add_Std_Frm Form=" + frm.Name());
}

void Chk_Std_Frm(const forms::Form& frm, bool code_bar) {
    auto missing = [&](const std::wstring& what) {
        vb::Raise(vb::vbErrInvalidCall, frm.Name() + L": the frame control " + what + L" is missing");
    };
    for (const wchar_t* n : {Frm::FMn_Func, Frm::FMn_Window, Frm::FMn_Help, Frm::FPc_FncBt, Frm::FTb_FncBt,
                             Frm::FPc_CmdBt, Frm::FPc_Base, Frm::FVS_Code, Frm::FSb_Info, Frm::FPc_Status,
                             Frm::FLb_Status, Frm::FPc_Prog, Frm::FLb_Prog, Frm::FIm_Menu1, Frm::FIm_Menu2})
        if ((code_bar || n != Frm::FVS_Code) && !frm.Find_Control(n)) missing(n);
    auto* sb = dynamic_cast<forms::StatusBar*>(frm.Find_Control(Frm::FSb_Info));
    if (!sb) missing(std::wstring(Frm::FSb_Info) + L" (a status bar)");
    if (sb->Panels().Count() < 4)
        missing(std::wstring(Frm::FSb_Info) + L" panel " + std::to_wstring(sb->Panels().Count() + 1));
}

void Dsp_Scr_Bar(forms::Form& frm) try {
    if (!Is_Frm_Tol(frm.Name())) return;
    const long pos = Mod_SysInf::SysInfA.ScrBr;
    const bool tall = frm.Height() > 1500;
    const bool normal = frm.WindowState() == forms::vbNormal;
    // Every framed window has these (checked at load): one it lacks is an error, not skipped.
    for (const wchar_t* m : {Frm::FMn_Func, Frm::FMn_Window, Frm::FMn_Help})
        frm.Controls(m).Visible(tall && Mod_SysInf::SysInfA.WinDs[1] == 1);
    frm.Controls(Frm::FTb_FncBt).Visible(tall);
    frm.Controls(Frm::FVS_Code).Visible(tall && normal && pos != 0);
    frm.Controls(Frm::FSb_Info).Visible(tall);

    if (frm.WindowState() == forms::vbMinimized || frm.Height() <= Mod_Main::MMn_MinFrmH) return;
    if (frm.Height() <= 260 * Mod_Main::MMn_TPPY) frm.Height(260 * Mod_Main::MMn_TPPY);
    frm.Refresh();

    auto& fnc = frm.Controls(Frm::FPc_FncBt);
    auto& cmd = frm.Controls(Frm::FPc_CmdBt);
    auto& base = frm.Controls(Frm::FPc_Base);
    auto& scr = frm.Controls(Frm::FVS_Code);
    auto& sts = frm.Controls(Frm::FSb_Info);
    const float h = fnc.Height();
    const float sw = frm.ScaleWidth(), sh = frm.ScaleHeight();
    const float base_top = h + cmd.Height() + 30;
    const float base_hgt = sh - h - cmd.Height() - sts.Height() - 60;
    if (pos != 0 && normal) {
        const float w = scr.Width() - 15;
        scr.Move(pos == 1 ? -15 : sw - scr.Width(), 30, scr.Width(), sh - sts.Height() - 60);
        scr.Visible(true);
        base.Move(30 + (pos == 1 ? w : 0), base_top, sw - w - 60, base_hgt);
    } else {
        scr.Visible(false);
        base.Move(30, base_top, sw - 60, base_hgt);
    }
    fnc.Move(base.Left(), 0, base.Width(), fnc.Height());
    cmd.Move(base.Left(), h, base.Width(), cmd.Height());
    cmd.ZOrder(0);
    base.ZOrder(0);
    Mod_Form::Set_Acp_Inf(true);

    forms::Control* fight = nullptr;
    vb::On_Error_Resume([&] { fight = &frm.Controls(L"FPc_Fight"); });
    if (!fight) return;
    fight->Move(fnc.ScaleWidth() - fight->Width(), (h - fight->Height()) / 2);
    fight->Visible(frm.WindowState() == forms::vbMaximized);
    fight->ZOrder(0);
    auto& coner = frm.Controls(L"FPc_Coner");
    coner.Move(sw - 300, sts.Top() + 30, 300, sts.Height() - 30);
    auto& c1 = frm.Controls(L"FPc_Coner1");
    c1.Move(0, 0, coner.Width(), c1.Height());
    auto& c2 = frm.Controls(L"FPc_Coner2");
    c2.Move(0, coner.Height() - 15, coner.Width(), c2.Height());
    coner.ZOrder(0);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_FormS -> Dsp_Scr_Bar Form=" + frm.Name());
}

void Set_Scr_Bar() {
    long top = 0;
    try {
        if (Mod_Main::MMn_BsyFlg || forms::Forms().empty()) return;
        for (forms::Form* frm : forms::Forms()) {
            forms::FlatScrollBar* bar = nullptr;
            bool shown = false;
            Mod_Main::MMn_LstErr = vb::On_Error_Resume([&] {
                bar = &frm->Ctl<forms::FlatScrollBar>(Frm::FVS_Code);
                shown = bar->Visible();
            });
            if (Mod_Main::MMn_LstErr || !shown) continue;
            // While the program writes the bar, its change handler leaves the pane alone; the flag
            // goes down however the update ends, so that an error never cuts the bar off the pane.
            const vb::Save_Restore upd(Mod_Main::MMn_ScrUpd, true);
            auto pane = Mod_Main::MMn_VBE->ActiveCodePane();
            // Callers check for an active pane first; without one this is the object error it always was.
            if (!pane) vb::Raise(vb::vbErrObjectMissing);
            const bool full = pane->CodePaneView() == vbe::vbext_cv_FullModuleView;
            long total;
            if (full) {
                total = pane->CodeModule()->CountOfLines();
                top = pane->TopLine();
            } else {
                Mod_Sub::Get_ACp_Inf();
                total = Mod_Sub::ACp_Inf.Mem_Cnt;
                top = pane->TopLine() - Mod_Sub::ACp_Inf.Mem_SLn + 1;
            }
            if (total > 32000) {
                bar->Min(1);
                bar->Max(1);
                bar->Value(1);
                bar->Enabled(false);
            } else if (total >= 1) {
                bar->Min(1);
                const long visible = pane->CountOfVisibleLines();
                if (total > visible) {
                    bar->Max(total - visible + 1);
                    bar->LargeChange(Mod_SysInf::SysInfA.WMove);
                } else {
                    bar->Max(1);
                    bar->LargeChange(1);
                }
                if (top >= 1 && top < bar->Max()) {
                    if (full || top >= 3) bar->Value(top);
                    else if (bar->Value() != 1) bar->Value(1);
                } else {
                    bar->Value(bar->Max());
                }
                bar->Enabled(true);
            } else {
                bar->Enabled(false);
            }
        }
    } catch (...) {
        Mod_Main::Err_Pass(L"Mod_FormS -> Set_Scr_Bar " + std::to_wstring(top));
    }
}

}  // namespace Mod_FormS
