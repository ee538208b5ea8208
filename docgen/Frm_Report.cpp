// The document generation window: its controls and fixed-size layout, its life cycle and refresh, the
// object list, the report kinds and their options.
#include "docgen/Frm_Report.h"

#include <algorithm>
#include <cmath>

#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Kind.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_ApiDf.h"
#include "core/Mod_Entry.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_Main_Wrd.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Globals.h"
#include "platform/forms/Image_List.h"
#include "platform/forms/List_Box.h"
#include "platform/forms/List_View.h"
#include "platform/forms/Picture_Box.h"
#include "platform/forms/Range_Control.h"
#include "platform/forms/Status_Bar.h"
#include "platform/vbe/Vb_Project.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Mod_FormS_Btn.h"
#include "toolwin/Mod_FormS_Frm.h"
#include "toolwin/Mod_Form_Fcs.h"
#include "toolwin/Mod_Form_Sbr.h"
#include "toolwin/Mod_Form_Tol.h"

namespace {

constexpr float Rpt_Wid = 6000;   // design width of the window's content
constexpr float Rpt_Bas_H = 5460;  // height of the content area
constexpr float Rpt_Sts_T = 6120;  // top of the status bar in the design

// A fixed-length text of the settings: left-aligned, blank-padded or cut.
std::wstring Rpt_Fix(const std::wstring& s, size_t n) {
    // Only leading blanks go; the resize then pads or cuts. For example "  ABC" with n = 5 becomes
    // "ABC" and two blanks, while a text of 300 characters with n = 256 loses its last 44.
    std::wstring t = vb::LTrim(s);
    t.resize(n, L' ');
    return t;
}

// A path as it fits `px` pixels in the font: whole when it fits; else its first part, "…" and as many
// of its last parts as fit ("C:\…\ZunExl\標準書式.doc"); else "…\" and the file's name, cut at its
// end with "…" only when even that is too wide.
std::wstring Rpt_Fit_Pth(const std::wstring& path, const forms::Std_Font& font, int px) {
    const auto fits = [&](const std::wstring& t) { return forms::Text_Width_Px(t, font) <= px; };
    if (fits(path)) return path;
    const std::vector<std::wstring> parts = vb::Split(path, L"\\");
    const size_t n = parts.size();
    // It takes at least three parts to have a middle that "…" can replace; a path such as
    // "C:\x.doc" goes straight to the file name form below.
    if (n >= 3) {
        std::wstring tail = parts[n - 1];
        std::wstring best;
        // The tail grows by one part per turn, and best keeps the last candidate that fitted. For
        // "C:\A\B\x.doc" the candidates are "C:\…\x.doc", "C:\…\B\x.doc" and "C:\…\A\B\x.doc". If
        // not even the first fits, best stays empty and the file name form is used.
        for (size_t k = n - 1; k >= 1; --k) {
            const std::wstring t = parts[0] + L"\\…\\" + tail;
            if (!fits(t)) break;
            best = t;
            tail = parts[k - 1] + L"\\" + tail;
            if (k == 1) break;
        }
        if (!best.empty()) return best;
    }
    // The two leading characters "…\" are never cut away: the loop below stops at size 2, even if
    // the result is still too wide.
    std::wstring name = L"…\\" + parts[n - 1];
    while (name.size() > 2 && !fits(name + L"…")) name.pop_back();
    // The uncut name is tried once more, because the loop shortens it as soon as name plus "…" is
    // too wide, even where the name alone would have fitted.
    return fits(L"…\\" + parts[n - 1]) ? L"…\\" + parts[n - 1] : name + L"…";
}

}  // namespace

void Frm_Report::Set_Tpl_Pth(const std::wstring& path) {
    auto& lbl = Ctl<forms::Label>(L"FLb_TplDc");
    // The Tag keeps the full path, since the caption may be a shortened form of it. Tpl_Pth reads
    // the Tag, so code that needs the path must not take it from the caption.
    lbl.Tag(path);
    // Its own width, and never past the 設定 button beside it.
    const float room = std::min(lbl.Width(), Controls(L"FBt_TplRf").Left() - lbl.Left() - 60);
    lbl.Caption(Rpt_Fit_Pth(path, lbl.Font(), forms::To_Px(room)));
}

std::wstring Frm_Report::Tpl_Pth() const { return Ctl<forms::Label>(L"FLb_TplDc").Tag(); }

// The base class receives pointers to the four settings fields with the window's place. Load_Own
// overwrites the two size fields, and Layout_Own hands the same four to Sav_Frm_Inf.
Frm_Report::Frm_Report()
    : Tol_Frm(Form_Name, {&Mod_SysInf::SysInfA.RepTop, &Mod_SysInf::SysInfA.RepLft,
                          &Mod_SysInf::SysInfA.RepWid, &Mod_SysInf::SysInfA.RepHgt}) {
    On(L"Form_DblClick", &Frm_Report::Form_DblClick);
    On(L"Form_KeyUp", &Frm_Report::Form_KeyUp);
    On(L"FCx_RepKb_Click", &Frm_Report::FCx_RepKb_Click);
    On(L"FCk_CPage_Click", &Frm_Report::FCk_CPage_Click);
    On(L"FSb_Info_DblClick", &Frm_Report::FSb_Info_DblClick);
    On(L"FTx_SysNm_Change", &Frm_Report::FTx_SysNm_Change);
    On(L"FTx_CPage_Change", &Frm_Report::FTx_CPage_Change);
    On(L"FUp_CPage_Change", &Frm_Report::FUp_CPage_Change);
    Def(L"FBt_TplRf_Click", &Frm_Report::FBt_TplRf_Click);
    Def(L"FBt_OpenDc_Click", &Frm_Report::FBt_OpenDc_Click);
    Def(L"FBt_Report_Click", &Frm_Report::FBt_Report_Click);
}

// ---- Controls --------------------------------------------------------------------------------------

// The window lays out its frame itself: no command strip in use and no code scroll bar.
void Frm_Report::Add_Frame() {
    Mod_FormS::Add_Frm_Mnu(*this);
    Mod_FormS::Add_Fnc_Bar(*this, Rpt_Wid);
    Mod_FormS::Add_Frm_Bas(*this, Rpt_Wid, Rpt_Bas_H, false);
    Mod_FormS::Standard_Frame_Options o;
    o.Width = Rpt_Wid;
    o.Status_Top = Rpt_Sts_T;
    Mod_FormS::Add_Sts_Bar(*this, o);
}

void Frm_Report::Design_Own() {
    using namespace forms;
    BorderStyle(1);
    KeyPreview(true);  // Ctrl+R and Alt+R anywhere in the window
    // The design height. Fit_Object_List may add to it, and Load_Own then stores the result as
    // RepHgt.
    Height(7260);
    auto& base = Controls(Mod_FormS::Frm::FPc_Base);
    // No edge: the content is as wide as the panel, and the combo boxes placed on the window over
    // their frames count from the panel's outer corner.
    base.BorderStyle(0);
    auto& six = Add<PictureBox>(L"FPc_SysIx", 0, 0, 1200, 330, &base);
    Add<Label>(L"FLb_SysIx", 0, 0, 900, 210, &six).Caption(L"システム名");
    auto& snm = Add<PictureBox>(L"FPc_SysNm", 1200, 0, 4800, 330, &base);
    Add<TextBox>(L"FTx_SysNm", 0, 0, 4740, 300, &snm);

    auto& tpl = Add<Frame>(L"FFr_TplDc", 0, 360, 6000, 780, &base);
    tpl.Caption(L" 書式定義ドキュメント ");
    Add<Label>(L"FLb_TplDn", 120, 240, 4600, 240, &tpl);
    Add<Label>(L"FLb_TplDc", 120, 500, 4600, 210, &tpl);
    Add<CommandButton>(L"FBt_TplRf", 4860, 260, 1020, 360, &tpl).Caption(L"設定");

    // The height of 1000 is a starting value that Fit_Object_List raises when the header, three
    // rows and the scroll bar need more.
    FLv_Object = &Add<ListView>(L"FLv_Object", 0, 1170, 6000, 1000, &base);

    auto& fr = Add<Frame>(L"FFr_RepKb", 0, 2200, 6000, 1560, &base);
    fr.Caption(L" 生成書式および様式設定 ");
    Add<CheckBox>(L"FCk_CmHed", 120, 660, 2400, 240, &fr).Caption(L"共通ヘッダを付加");
    Add<CheckBox>(L"FCk_CmFot", 120, 930, 2400, 240, &fr).Caption(L"共通フッタを付加");
    Add<CheckBox>(L"FCk_CPage", 120, 1200, 2040, 240, &fr).Caption(L"次の行数で改ページ");
    Add<TextBox>(L"FTx_CPage", 2200, 1170, 480, 300, &fr);
    auto& up = Add<UpDown>(L"FUp_CPage", 2680, 1170, 240, 300, &fr);
    // The range agrees with the limits in Get_CPg_Num and with the byte in which Sav_Opt_Prm
    // stores the row count; the three have to change together.
    up.Min(1);
    up.Max(255);
    Add<Label>(L"Label3", 3240, 660, 1200, 240, &fr).Caption(L"出力位置");
    // The element index is also the stored value: Sav_Opt_Prm writes 0 when this button is set and
    // 1 otherwise, and FCx_RepKb_Click selects the button by that number.
    Add_Element<OptionButton>(L"FOp_Posit", 0, 3240, 930, 2640, 240, &fr).Caption(L"カーソル位置直後");
    Add_Element<OptionButton>(L"FOp_Posit", 1, 3240, 1200, 2640, 240, &fr).Caption(L"文書の最終位置");

    auto& spc = Add<PictureBox>(L"FPc_SpcIf", 0, 3800, 6000, 960, &base);
    auto& sfr = Add<Frame>(L"FFr_SpcIf", 0, 0, 6000, 960, &spc);
    sfr.Caption(L" 生成対象 ");
    Add<CheckBox>(L"FCk_ArgLs", 120, 270, 1800, 240, &sfr).Caption(L"引数一覧");
    Add<CheckBox>(L"FCk_RtVLs", 2040, 270, 1800, 240, &sfr).Caption(L"戻値説明");
    Add<CheckBox>(L"FCk_ValLs", 120, 570, 1800, 240, &sfr).Caption(L"変数一覧");
    Add<CheckBox>(L"FCk_CnsLs", 2040, 570, 1800, 240, &sfr).Caption(L"定数一覧");
    Add<CheckBox>(L"FCk_RefLs", 3840, 270, 2100, 240, &sfr).Caption(L"参照プロシージャ一覧");

    // The indexes run against the order on screen: element 1, captioned for a new document, stands
    // to the left of element 0, captioned for an existing one.
    Add_Element<CommandButton>(L"FBt_OpenDc", 1, 0, 4860, 1500, 420, &base).Caption(L"新規文書を開く");
    Add_Element<CommandButton>(L"FBt_OpenDc", 0, 1560, 4860, 1500, 420, &base).Caption(L"既存文書を開く");
    Add<CommandButton>(L"FBt_Report", 3960, 4860, 2040, 420, &base).Caption(L"ドキュメント生成(&R)");

    // On the window itself, over their frames (placed by the layout).
    auto& typ = Add<PictureBox>(L"FPc_TypDf", 0, 0, 6000, 960);
    Add<Frame>(L"FFr_Type", 0, 0, 6000, 960, &typ).Caption(L" 対象構造体 ");
    // As children of the window, the two combo boxes do not disappear with the frames they lie
    // over. Code that hides or shows FPc_TypDf or FFr_RepKb therefore has to do the same for
    // FCx_TypNm or FCx_RepKb.
    FCx_TypNm = &Add<ComboBox>(L"FCx_TypNm", 0, 0, 4200, 300);
    FCx_RepKb = &Add<ComboBox>(L"FCx_RepKb", 0, 0, 5700, 300);
    auto& res = Add<ListBox>(L"FLs_Result", 0, 0, 1200, 600);
    res.Visible(false);
    res.Sorted(true);  // the work list of the module and member lists
    FSb_Info = &Ctl<StatusBar>(Mod_FormS::Frm::FSb_Info);
}

// The object list shows its three rows whole under its header and above the horizontal bar its
// comment column brings, in the list's font: what it lacks of that, it and the window grow by,
// pushing the content under it down.
void Frm_Report::Fit_Object_List() {
    forms::ListView& lv = *FLv_Object;
    lv.View(forms::lvwReport);
    // Counted in pixels and turned into twips on the next line. Say the header takes 20, a row 17
    // and the bar 17: need is 4 + 20 + 51 + 17 = 92, at 15 twips per pixel 1380, so a list 1000
    // high grows by 380.
    const int need = 4 + lv.Header_Height_Px() + 3 * lv.Row_Height_Px() + forms::ListView::Scroll_Bar_Px;
    const float grow = std::ceil(static_cast<float>(need) * Mod_Main::MMn_TPPX - lv.Height());
    // A list that is already tall enough stays as designed; nothing is ever shrunk here.
    if (grow <= 0) return;
    // The old bottom edge, taken before the list grows, decides which controls have to move. With
    // the new edge, those directly under the list would be passed over.
    const float below = lv.Top() + lv.Height();
    auto& base = Controls(Mod_FormS::Frm::FPc_Base);
    // Only direct children of the base panel are shifted. Controls inside a frame or picture box
    // move along with their container and would otherwise be moved twice.
    for (const auto& c : All_Controls())
        if (c->Container() == &base && c.get() != &lv && c->Top() >= below) c->Top(c->Top() + grow);
    lv.Height(lv.Height() + grow);
    base.Height(base.Height() + grow);
    Height(Height() + grow);
}

void Frm_Report::Load_Own() {
    using namespace Mod_Main;
    auto& s = Mod_SysInf::SysInfA;
    // Has to come before the size is recorded, because it can change the window's height.
    Fit_Object_List();
    // Fixed size: the designed height, the width that just shows the content area.
    s.RepHgt = Height();
    long extra = 0;
    const long major = static_cast<long>(vb::Val(MMn_OSVer.Major)), minor = static_cast<long>(vb::Val(MMn_OSVer.Minor));
    // Metric 92 is SM_CXPADDEDBORDER, border padding that comes on top of the sizing frame. It is
    // added from Windows 6.1 on; for 6.0 or 5.1 extra stays 0.
    if (major > 6 || (major == 6 && minor >= 1)) extra = win32::GetSystemMetrics(92);
    auto& base = Controls(Mod_FormS::Frm::FPc_Base);
    // Content plus the frame on both sides, in twips. With a left edge of 30, a width of 6000, a
    // frame of 4 pixels, a padding of 4 and 15 twips per pixel this is 30 + 6000 + 2 × 8 × 15 =
    // 6270.
    s.RepWid = base.Left() + base.Width() + 2.0f * static_cast<float>(win32::GetSystemMetrics(32) + extra) * MMn_TPPX;
    MMn_RepTtl = L"ドキュメント生成";
    Set_Tpl_Pth(L"");
    Ctl<forms::Label>(L"FLb_TplDn").Caption(L"");
    auto& six = Controls(L"FPc_SysIx");
    auto& lsx = Controls(L"FLb_SysIx");
    Mod_Entry::Fit_Row(*this, {&lsx});  // the caption whole in the window's font
    // Centring uses the width Fit_Row has just given the label, so the two steps cannot change
    // places.
    lsx.Move((six.ScaleWidth() - lsx.Width()) / 2, (six.ScaleHeight() - lsx.Height()) / 2);
    auto& snm = Controls(L"FPc_SysNm");
    auto& tsn = Ctl<forms::TextBox>(L"FTx_SysNm");
    tsn.Width(snm.Width() - 60);
    tsn.Move((snm.ScaleWidth() - tsn.Width()) / 2, (snm.ScaleHeight() - tsn.Height()) / 2);
    tsn.Text(L"");
    tsn.BackColor(0xFFFFFF);
    Controls(L"FTx_CPage").BackColor(0xFFFFFF);
    forms::ListView& lv = *FLv_Object;
    // Hidden while the columns and colours are set, so that the half-built list is not painted.
    lv.Visible(false);
    lv.View(forms::lvwReport);
    lv.GridLines(true);
    lv.SmallIcons(&Ctl<forms::ImageList>(Mod_FormS::Frm::FIm_Menu1));
    lv.ColumnHeaders().Clear();
    lv.Add_Column(0, {}, L"生成対象", 2000);
    lv.Add_Column(0, {}, L"コメント", 7777);
    lv.ForeColor(static_cast<forms::Color>(s.ClrLst));
    lv.BackColor(static_cast<forms::Color>(s.LstBC1));
    lv.Visible(true);
    for (const wchar_t* n : {L"FCx_RepKb", L"FFr_RepKb", L"FPc_TypDf", L"FCx_TypNm", L"FPc_SpcIf"})
        Controls(n).Visible(false);
    Controls(L"FPc_TypDf").BackColor(static_cast<forms::Color>(0x8000000F));
    Controls(L"FPc_SpcIf").BackColor(static_cast<forms::Color>(0x8000000F));
    Controls(Mod_FormS::Frm::FPc_CmdBt).Visible(false);
    // 0 means that no kind has been picked yet. Set_Prj_Inf tests for it, so that the first
    // refresh does not store the unfilled option boxes through Sav_Opt_Prm.
    MRp_KndNo = 0;
    MRp_MdlNm.clear();
    MRp_MemNm.clear();
    MRp_TplRdy = 0;
    Kep_Ans = false;
    Controls(Mod_FormS::Frm::FMn_Func).Visible(s.WinDs[1] == 1);
    Controls(Mod_FormS::Frm::FMn_Help).Visible(s.WinDs[1] == 1);
    Controls(Mod_FormS::Frm::FMn_Window).Visible(false);
    Controls(Mod_FormS::Frm::FPc_FncBt).Width(ScaleWidth());
    // The user cannot resize the window: no sizing border, no minimise and maximise boxes.
    const long h = hWnd();
    // 0x70000 joins WS_THICKFRAME (0x40000), WS_MINIMIZEBOX (0x20000) and WS_MAXIMIZEBOX
    // (0x10000). The other style bits are written back as they were read.
    win32::SetWindowLongA(h, win32::GWL_STYLE, win32::GetWindowLongA(h, win32::GWL_STYLE) & ~0x70000L);
    Set_Tpl_Ctl();
}

void Frm_Report::Layout_Own() {
    const float px = Mod_Main::MMn_TPPX;
    Controls(Mod_FormS::Frm::FPc_FncBt).Width(ScaleWidth());
    auto& base = Controls(Mod_FormS::Frm::FPc_Base);
    // The base panel is placed first, because the positions below are worked out from its left and
    // top edge.
    base.Move(30, Controls(Mod_FormS::Frm::FTb_FncBt).Height());
    auto& fr = Controls(L"FFr_RepKb");
    // The frame counts from the panel but the box from the window, so both offsets are added. With
    // the panel at 30, the frame at 0 and 15 twips per pixel, the left edge is 30 + 0 + 14 × 15 =
    // 240.
    FCx_RepKb->Move(base.Left() + fr.Left() + 14 * px, base.Top() + fr.Top() + 19 * px);
    // ZOrder(0) brings the box to the front; behind the base panel it would be covered.
    FCx_RepKb->ZOrder(0);
    auto& spc = Controls(L"FPc_SpcIf");
    auto& typ = Controls(L"FPc_TypDf");
    // The two panels share one place, and FCx_RepKb_Click decides between them: FPc_TypDf for kind
    // 5, FPc_SpcIf for the others.
    typ.Move(base.Left() + spc.Left(), base.Top() + spc.Top());
    FCx_TypNm->Move(base.Left() + typ.Left() + 14 * px, base.Top() + spc.Top() + 19 * px);
    FCx_TypNm->ZOrder(0);
    Mod_Form::Sav_Frm_Inf(*this, Mod_SysInf::SysInfA.RepTop, Mod_SysInf::SysInfA.RepLft,
                          Mod_SysInf::SysInfA.RepWid, Mod_SysInf::SysInfA.RepHgt);
}

void Frm_Report::Unload_Own() {
    // Lets Refresh_Own show its request for a format-definition document again, which it does once
    // for as long as this flag stays set.
    MRp_MsgFlg = false;
    MRp_DefCol.Clear();
    MRp_TypMbr.Clear();
    MRp_ArgCol.Clear();
    MRp_RefCol.Clear();
}

// ---- Life cycle ------------------------------------------------------------------------------------

void Frm_Report::Form_DblClick() try {
    WindowState(forms::vbMinimized);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Report -> Form_DblClick");
}

void Frm_Report::FSb_Info_DblClick() try {
    WindowState(forms::vbMinimized);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Report -> FSb_Info_DblClick");
}

// Ctrl+R and Alt+R start the generation, as the button does.
void Frm_Report::Form_KeyUp(int& KeyCode, int Shift) try {
    // Shift holds the whole modifier mask: 2 (Ctrl) or 4 (Alt) alone passes, while 3 (Ctrl with
    // Shift) or 6 (Ctrl with Alt) does not.
    if (KeyCode != 'R' || (Shift != 2 && Shift != 4)) return;
    FBt_Report_Click();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Report -> Form_KeyUp");
}

// Closes the format-definition document, and the word processor when no document is left in it
// (never in the edition whose host it is). The base's QueryUnload asks it, and traps its errors.
void Frm_Report::Query_Unload_Own(int& Cancel, int UnloadMode) {
    using namespace Mod_Main;
    // Only a close from the window's own menu is refused during a refresh or while MRf_BsyFlg is
    // set. An unload from code, such as the one in Refresh_Own when Word cannot be reached, has
    // another mode and goes through.
    if (UnloadMode == forms::vbFormControlMenu && (Refreshing() || Mod_Ref::MRf_BsyFlg)) {
        Cancel = 1;
        return;
    }
    const Fcs_Tmr_Grd tmr;
    vb::On_Error_Resume([&] {
        // The document may already have been closed in Word, so an error from Close is ignored and
        // the reference is dropped all the same.
        if (MMn_TplDoc) MMn_TplDoc.Close();
    });
    MMn_TplDoc = {};
    // These go together with the document: without MMn_FmtCol, Set_Rep_Cmb adds no kinds, and with
    // empty ranges FCx_RepKb_Click disables the header and footer boxes.
    MMn_FmtCol.reset();
    MMn_CmHRng = {};
    MMn_CmFRng = {};
    vb::On_Error_Resume([&] {
        // The count is taken after the Close above, so the format document itself does not keep
        // Word running. One other open document makes the count 1, and Word stays.
        if (MMn_PrdId != L"ZunWrd" && MMn_WrdApp && MMn_WrdApp.Documents().Count() == 0) MMn_WrdApp.Quit();
    });
}

// ---- The refresh -------------------------------------------------------------------------------------

// Only the window in front refreshes.
bool Frm_Report::Refresh_Ready() const { return static_cast<long>(win32::GetForegroundWindow()) == hWnd(); }

// Word reached (the window closes without it), the format-definition document reopened when it went,
// the object list and the kinds rebuilt.
bool Frm_Report::Refresh_Own(const vb::Variant&) {
    using namespace Mod_Main;
    if (!Ref_Wrd_App()) {
        // The return follows directly, so the rest of the refresh does not touch the controls of a
        // window that has been unloaded.
        forms::Unload(*this);
        return false;
    }
    bool usable = false;
    // Reading Name is a probe. The reference can still be set after the document was closed in
    // Word; the read then fails, On_Error_Resume gives a number other than 0, and the document is
    // opened anew.
    if (MMn_TplDoc) usable = vb::On_Error_Resume([&] { (void)MMn_TplDoc.Name(); }) == 0;
    if (!usable) {
        MMn_TplDoc = {};
        Mod_SysInf::SysInfB.TplFL = Rpt_Fix(vb::Trim(Mod_SysInf::SysInfB.TplFL.Str()), 256);
        Opn_Tpl_Doc(vb::Trim(Mod_SysInf::SysInfB.TplFL.Str()), false);
        if (MRp_TplRdy == 0) {
            if (!MRp_MsgFlg) {
                // Raised before the message is shown, so a refresh that comes in while the message
                // is open does not bring up a second one.
                MRp_MsgFlg = true;
                Mod_Service::Srv_Dsp_Msg(L"最初に書式定義ドキュメントを指定してください。    ", 3, 0, 1, this);
            }
            // SetFocus fails on a control that is hidden or disabled at the moment, which is no
            // reason to break off the refresh.
            vb::On_Error_Resume([&] { Controls(L"FBt_TplRf").SetFocus(); });
        }
    }
    Set_Prj_Inf();
    return true;
}

// ---- The object list and the kinds -------------------------------------------------------------------

void Frm_Report::Set_Prj_Inf() try {
    using namespace Mod_Ref;
    using namespace Mod_Main;
    auto& s = Mod_SysInf::SysInfA;
    Mod_Sub::Get_ACp_Inf();
    MRp_MdlNm = MRf_MdlNam;
    MRp_MemNm = MRf_MemNam;
    const std::wstring path = vb::Trim(Mod_SysInf::SysInfB.TplFL.Str());
    Mod_SysInf::SysInfB.TplFL = Rpt_Fix(path, 256);
    Set_Tpl_Pth(path);
    const size_t bs = path.rfind(L'\\');
    // For "C:\Fmt\Std.doc" the label reads "Std": the part after the last backslash without its
    // extension, whichever case that is written in. A path with no backslash is used whole.
    Ctl<forms::Label>(L"FLb_TplDn").Caption(vb::Replace(bs == std::wstring::npos ? path : path.substr(bs + 1), L".DOC", L"", 1, -1, vb::vbTextCompare));
    s.SysNm = Rpt_Fix(s.SysNm.Str(), 48);
    {
        // The guard covers just this assignment. The Change handlers return while MMn_EvtFlg is
        // set, so that text put in by the program does not count as typed.
        const Mod_Main::Evt_Grd evt;
        Ctl<forms::TextBox>(L"FTx_SysNm").Text(vb::Trim(s.SysNm.Str()));
    }
    const std::wstring mdl = MRp_MdlNm, mem = MRp_MemNm;
    Set_Mdl_Fld(mdl);
    const std::wstring mdl_img = Mod_Ref::Set_Mdl_Img(), mdl_dsc = MRf_MdlDsc;
    std::wstring mem_img, mem_dsc;
    if (Set_Mem_Fld(mdl, mem)) {
        mem_img = Mod_Ref::Set_Mem_Img();
        // "%Declare" is the pseudo member for the declaration section, shown as 【宣言部】 in the list,
        // and gets no description. When Set_Mem_Fld returns false, both the icon and the
        // description stay empty.
        if (mem != L"%Declare") mem_dsc = MRf_MemDsc;
    }
    forms::ListView& lv = *FLv_Object;
    auto& rows = lv.ListItems();
    // Each row keyed by its path from the project, so that a module or member named like the project
    // or the module has a key of its own.
    const std::wstring prj_key = MRf_PrjNam, mdl_key = prj_key + L"." + mdl, mem_key = mdl_key + L"." + mem;
    // Rows 1 to 3 are project, module and member. While all three keys match, the rows are left
    // alone, so a refresh at the same place neither flickers nor loses the list's selection.
    const bool same = rows.Count() == 3 && rows.Item(1).Key() == prj_key && rows.Item(2).Key() == mdl_key &&
                      rows.Item(3).Key() == mem_key;
    if (!same) {
        lv.Visible(false);
        lv.Clear_Items();
        std::wstring prj_dsc;
        // A description that cannot be read leaves the text empty, and the project row appears
        // without a comment.
        vb::On_Error_Resume([&] { prj_dsc = MMn_VBE->ActiveVBProject()->Description(); });
        struct Row {
            std::wstring text, key, icon, dsc, tip;
            long color;
            bool bold;
        };
        const Row list[] = {
            {L" " + MRf_PrjNam, prj_key, L"C_Prj", prj_dsc,
             (MMn_HstNm == L"VB6" ? L"｜VB" : L"｜VBA") + std::wstring(L"プロジェクト"), s.ClrLst, s.BldMdl == 1},
            {L" " + mdl, mdl_key, mdl_img, mdl_dsc, Set_Icn_NmJ(mdl_img), s.ClrMdl, s.BldMdl == 1},
            {L" " + (mem == L"%Declare" ? std::wstring(L"【宣言部】") : mem), mem_key, mem_img, mem_dsc, Set_Icn_NmJ(mem_img),
             s.ClrPrc, s.BldPrc == 1},
        };
        for (const Row& r : list) {
            forms::ListItem& it = lv.Add_Item(0, r.key, r.text, {}, r.icon);
            it.ForeColor = static_cast<forms::Color>(r.color);
            it.Bold = r.bold;
            forms::ListSubItem& sub = it.Add_Sub({}, r.dsc);
            sub.ForeColor = static_cast<forms::Color>(s.ClrCmt);
            sub.Bold = s.BldCmt == 1;
            if (s.TlTip == 1) {
                // Trim removes the blank that row texts carry in front. For a project P in a host
                // other than VB6 the tip reads "P｜VBAプロジェクト".
                it.ToolTipText = vb::Trim(r.text) + r.tip;
                sub.ToolTipText = vb::Trim(r.dsc);
            }
        }
        lv.Visible(true);
    }
    // The kinds need the format document, but the object list above does not and has been filled
    // by now.
    if (!MMn_TplDoc) return;
    Get_Fmt_Nam();
    // Saved before the list is cleared, because the FCx_RepKb_Click call further down loads the
    // boxes again from the stored slot and would overwrite changes made on screen.
    if (FCx_RepKb->ListCount() > 0 && MRp_KndNo != 0) Sav_Opt_Prm();
    FCx_RepKb->Visible(false);
    {
        const Mod_Main::Evt_Grd evt;
        FCx_RepKb->Clear();
    }
    Src_Object(1);
    Set_Rep_Cmb(1);
    if (MRp_VarCnt > 0) Set_Rep_Cmb(2);
    if (MRp_CnsCnt > 0) Set_Rep_Cmb(3);
    // The comma puts both calls under the one condition, so kinds 4 and 5 appear together or not
    // at all.
    if (MRp_TypCnt > 0) Set_Rep_Cmb(4), Set_Rep_Cmb(5);
    if (MRf_MdlTbl.Exists(mdl)) {
        const auto& mems = MRf_MdlTbl.Item(mdl).Mem;
        for (long i = 1; i <= mems.Count(); ++i) {
            Set_Mem_Inf(mems.Item(i));
            // Compared as text: "1", "2" and "3" pass, "4" does not. One such member is enough,
            // and the break keeps kind 11 from being added twice.
            if (MRf_MemKnd.compare(L"3") <= 0) {
                Set_Rep_Cmb(11);
                break;
            }
        }
    }
    if (mem != L"%Declare") Set_Rep_Cmb(21);
    // Kinds 70 to 77 are tried whatever the module contains; those without a name in MMn_FmtCol
    // are dropped inside Set_Rep_Cmb.
    for (long k = 70; k <= 77; ++k) Set_Rep_Cmb(k);
    // The kind stored in the settings is picked again. When the present module or member does not
    // offer it, the first entry is taken.
    long pick = 0;
    for (long i = 0; i < FCx_RepKb->ListCount(); ++i)
        if (FCx_RepKb->ItemData(i) == s.RepKb) {
            pick = i;
            break;
        }
    if (FCx_RepKb->ListCount() > 0) Mod_ApiDf::MAp_CbLix_Set(*FCx_RepKb, pick);
    Mod_ApiDf::MAp_CbLst_Set(*FCx_RepKb, *this);
    Controls(L"FFr_RepKb").Visible(true);
    Mod_Entry::Drw_Frame(*FCx_RepKb, 0, false);
    // Loads the options for the picked kind and shows its panels. With an empty list there is no
    // kind to load.
    if (FCx_RepKb->ListCount() > 0) FCx_RepKb_Click();
    FCx_RepKb->Visible(true);
    Controls(L"FPc_SpcIf").BackColor(BackColor());
    vb::On_Error_Resume([&] { FCx_RepKb->SetFocus(); });
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Report -> Set_Prj_Inf");
}

// Adds one kind to the box under its name from MMn_FmtCol, keyed "R" and two digits: kind 1 is
// looked up as "R01", kind 21 as "R21". A kind without an entry is left out without raising an
// error, and MMn_LstErr tells the two outcomes apart.
void Frm_Report::Set_Rep_Cmb(long kind) try {
    using namespace Mod_Main;
    if (!MMn_FmtCol) return;
    const std::wstring key = L"R" + vb::Format(kind, L"00");
    if (!MMn_FmtCol->Exists(key)) {
        MMn_LstErr = 5;
        return;
    }
    MMn_LstErr = 0;
    FCx_RepKb->AddItem(MMn_FmtCol->Item(key));
    // The number goes into ItemData because left-out kinds make the list index useless for telling
    // which kind an entry is.
    FCx_RepKb->ItemData(FCx_RepKb->ListCount() - 1, kind);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Report -> Set_Rep_Cmb");
}

// Makes the kind picked in the box the current one: finds its option slot, fills the option boxes
// from it and shows the panels that belong to it. Sav_Opt_Prm later writes back through the
// MRp_KndNo and MRp_KndIx set here.
void Frm_Report::FCx_RepKb_Click() try {
    using namespace Mod_Main;
    auto& s = Mod_SysInf::SysInfA;
    if (FCx_RepKb->ListIndex() < 0) return;
    MRp_KndNo = FCx_RepKb->ItemData(FCx_RepKb->ListIndex());
    const std::wstring key = L"R" + vb::Format(MRp_KndNo, L"00");
    MRp_KndNm = MMn_FmtCol && MMn_FmtCol->Exists(key) ? MMn_FmtCol->Item(key) : L"";
    // The kinds Set_Prj_Inf offers go no higher than 77, so the cast to a byte loses nothing.
    s.RepKb = static_cast<Mod_SysInf::Byte>(MRp_KndNo);
    if (MRp_KndNo == 5) {
        Src_Object(1);
        FCx_TypNm->Visible(false);
        const Mod_Main::Evt_Grd evt;
        FCx_TypNm->Clear();
        std::vector<std::wstring> f(1);
        for (long i = 1; i <= MRp_DefCol.Count(); ++i) {
            // Cut back to one empty string before each call, so f[0] exists and holds nothing from
            // the entry before.
            f.assign(1, std::wstring());
            Mod_Service::Srv_Sep_Txt(MRp_DefCol.Item(i), f);
            FCx_TypNm->AddItem(f[0]);
        }
        // The remembered index may stem from a module with more structures. With index 4 and three
        // names, 4 > 2 holds and the first name is taken.
        if (MRp_TypIdx > FCx_TypNm->ListCount() - 1) MRp_TypIdx = 0;
        if (FCx_TypNm->ListCount() > 0) Mod_ApiDf::MAp_CbLix_Set(*FCx_TypNm, MRp_TypIdx);
        Mod_ApiDf::MAp_CbLst_Set(*FCx_TypNm, *this);
        FCx_TypNm->Visible(true);
    }
    Controls(L"FPc_TypDf").Visible(MRp_KndNo == 5);
    FCx_TypNm->Visible(MRp_KndNo == 5);
    Controls(L"FPc_SpcIf").Visible(MRp_KndNo != 5);
    // This frame lies inside FPc_SpcIf. For kinds other than 5 and 21 the panel is visible but its
    // frame is not, which leaves an empty area.
    Controls(L"FFr_SpcIf").Visible(MRp_KndNo == 21);
    if (MRp_KndNo == 5) Mod_Entry::Drw_Frame(*FCx_TypNm, 0, false);
    // The slot: the first free or own one, else the last.
    MRp_KndIx = 23;
    for (long i = 0; i < 24; ++i)
        if (s.RepFm[static_cast<size_t>(i)] == 0 || s.RepFm[static_cast<size_t>(i)] == MRp_KndNo) {
            MRp_KndIx = i;
            break;
        }
    const size_t slot = static_cast<size_t>(MRp_KndIx);
    // Claims the slot. With RepFm starting 1, 21, 0, kind 21 finds its own slot 1 and kind 5 takes
    // the free slot 2. When other kinds hold all 24, slot 23 changes hands, and the new kind
    // starts with the options left in it.
    s.RepFm[slot] = static_cast<Mod_SysInf::Byte>(MRp_KndNo);
    {
        const Mod_Main::Evt_Grd evt;
        Ctl<forms::CheckBox>(L"FCk_CPage").Value(s.CPage[slot]);
        Ctl<forms::TextBox>(L"FTx_CPage").Text(std::to_wstring(s.CPgLn[slot]));
        // The up-down accepts 1 to 255, so a stored 0 is raised to 1 here, while the text box
        // shows the stored number itself.
        Ctl<forms::UpDown>(L"FUp_CPage").Value(std::clamp<long>(s.CPgLn[slot], 1, 255));
        Ctl<forms::OptionButton>(L"FOp_Posit", s.Posit[slot] == 0 ? 0 : 1).Value(true);
        Ctl<forms::CheckBox>(L"FCk_CmHed").Value(s.CmHed[slot]);
        Ctl<forms::CheckBox>(L"FCk_CmFot").Value(s.CmFot[slot]);
        // These five settings have no slot, as their boxes stand in the frame that is shown for
        // kind 21 alone.
        Ctl<forms::CheckBox>(L"FCk_ValLs").Value(s.ValLs);
        Ctl<forms::CheckBox>(L"FCk_CnsLs").Value(s.CnsLs);
        Ctl<forms::CheckBox>(L"FCk_ArgLs").Value(s.ArgLs);
        Ctl<forms::CheckBox>(L"FCk_RtVLs").Value(s.RtVLs);
        Ctl<forms::CheckBox>(L"FCk_RefLs").Value(s.RefLs);
    }
    if (MRp_KndNo == 21) {
        Src_Object(2);
        Get_Arg_Inf();
        Get_Ref_Inf();
        // A list that would be empty cannot be chosen: without arguments, for instance, the
        // argument box is greyed. Its tick is not changed by that.
        Controls(L"FCk_ArgLs").Enabled(MRp_ArgCol.Count() > 0);
        Controls(L"FCk_RtVLs").Enabled(!MRp_RetTyp.empty());
        Controls(L"FCk_ValLs").Enabled(MRp_VarCnt >= 1);
        Controls(L"FCk_CnsLs").Enabled(MRp_CnsCnt >= 1);
        Controls(L"FCk_RefLs").Enabled(MRp_RefCol.Count() > 0);
    }
    Controls(L"FCk_CmHed").Enabled(static_cast<bool>(MMn_CmHRng));
    Controls(L"FCk_CmFot").Enabled(static_cast<bool>(MMn_CmFRng));
    Controls(L"FCk_CPage").Enabled(MRp_KndNo < 70 && MRp_KndNo != 21);
    // Comes last because it reads the Enabled state set on the line before.
    FCk_CPage_Click();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Report -> FCx_RepKb_Click");
}

void Frm_Report::FCk_CPage_Click() try {
    auto& ck = Controls(L"FCk_CPage");
    // A ticked but disabled box counts as off, so the row count cannot be edited for kinds that
    // take no page break by rows.
    const bool on = Ctl<forms::CheckBox>(L"FCk_CPage").Value() == 1 && ck.Enabled();
    Controls(L"FTx_CPage").Enabled(on);
    Controls(L"FUp_CPage").Enabled(on);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Report -> FCk_CPage_Click");
}

// ---- Options -----------------------------------------------------------------------------------------

long Frm_Report::Get_CPg_Num() const {
    const std::wstring t = vb::Trim(Ctl<forms::TextBox>(L"FTx_CPage").Text());
    if (t.empty()) return -1;
    size_t used = 0;
    double v = 0;
    try {
        // std::stod throws for text without a number and for values out of range, and both end as
        // -1. It also accepts a number followed by other text: "12ab" gives 12 with used = 2,
        // which the length test below turns down.
        v = std::stod(t, &used);
    } catch (...) {
        return -1;
    }
    // The finite test is needed because std::stod reads "inf" and "nan" as numbers.
    if (used != t.size() || !std::isfinite(v)) return -1;
    const double r = std::nearbyint(v);  // to the nearest, a half to the even neighbour
    // The range is tested after rounding: 2.5 gives 2 and 254.6 gives 255, but 0.5 becomes 0 and
    // 255.5 becomes 256, and those two are refused.
    return r >= 1 && r <= 255 ? static_cast<long>(r) : -1;
}

// Stores the options of the kind shown into its slot. Rows per page only when the box holds a whole
// number from 1 to 255; otherwise the stored value stays and the box shows it again.
void Frm_Report::Sav_Opt_Prm() try {
    auto& s = Mod_SysInf::SysInfA;
    // Keeps the index within the 24 slots whatever MRp_KndIx holds.
    const size_t slot = static_cast<size_t>(std::clamp<long>(MRp_KndIx, 0, 23));
    s.RepKb = static_cast<Mod_SysInf::Byte>(MRp_KndNo);
    s.SysNm = Rpt_Fix(Ctl<forms::TextBox>(L"FTx_SysNm").Text(), 48);
    s.CmHed[slot] = static_cast<Mod_SysInf::Byte>(Ctl<forms::CheckBox>(L"FCk_CmHed").Value());
    s.CmFot[slot] = static_cast<Mod_SysInf::Byte>(Ctl<forms::CheckBox>(L"FCk_CmFot").Value());
    s.CPage[slot] = static_cast<Mod_SysInf::Byte>(Ctl<forms::CheckBox>(L"FCk_CPage").Value());
    if (const long n = Get_CPg_Num(); n > 0) {
        s.CPgLn[slot] = static_cast<Mod_SysInf::Byte>(n);
    } else {
        const Mod_Main::Evt_Grd evt;
        Ctl<forms::TextBox>(L"FTx_CPage").Text(std::to_wstring(s.CPgLn[slot]));
    }
    s.Posit[slot] = Ctl<forms::OptionButton>(L"FOp_Posit", 0).Value() ? 0 : 1;
    s.ValLs = static_cast<Mod_SysInf::Byte>(Ctl<forms::CheckBox>(L"FCk_ValLs").Value());
    s.CnsLs = static_cast<Mod_SysInf::Byte>(Ctl<forms::CheckBox>(L"FCk_CnsLs").Value());
    s.ArgLs = static_cast<Mod_SysInf::Byte>(Ctl<forms::CheckBox>(L"FCk_ArgLs").Value());
    s.RtVLs = static_cast<Mod_SysInf::Byte>(Ctl<forms::CheckBox>(L"FCk_RtVLs").Value());
    s.RefLs = static_cast<Mod_SysInf::Byte>(Ctl<forms::CheckBox>(L"FCk_RefLs").Value());
    // Only kind 5 has a structure to remember. For the other kinds, or with nothing selected, the
    // index returns to 0, the first structure.
    MRp_TypIdx = MRp_KndNo == 5 && FCx_TypNm->ListIndex() >= 0 ? FCx_TypNm->ListIndex() : 0;
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Report -> Sav_Opt_Prm");
}

void Frm_Report::FTx_SysNm_Change() try {
    if (Mod_Main::MMn_EvtFlg) return;
    // Stored with every change, because Set_Prj_Inf writes the setting back into the box on a
    // refresh and would otherwise undo what was typed.
    Mod_SysInf::SysInfA.SysNm = Rpt_Fix(Ctl<forms::TextBox>(L"FTx_SysNm").Text(), 48);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Report -> FTx_SysNm_Change");
}

// The up-down follows a number typed into the box, the box the up-down's arrows.
void Frm_Report::FTx_CPage_Change() try {
    if (Mod_Main::MMn_EvtFlg) return;
    if (const long n = Get_CPg_Num(); n > 0) {
        // Without the guard the up-down's Change handler would write its number back into the box
        // during typing, turning "12.0" into "12". Text that Get_CPg_Num refuses, such as an empty
        // box, leaves the up-down where it was.
        const Mod_Main::Evt_Grd evt;
        Ctl<forms::UpDown>(L"FUp_CPage").Value(n);
    }
} catch (...) {
    Mod_Main::Err_End(L"Frm_Report -> FTx_CPage_Change");
}

void Frm_Report::FUp_CPage_Change() try {
    if (Mod_Main::MMn_EvtFlg) return;
    // The same guard in the other direction keeps the new text from setting the up-down again.
    const Mod_Main::Evt_Grd evt;
    Ctl<forms::TextBox>(L"FTx_CPage").Text(std::to_wstring(Ctl<forms::UpDown>(L"FUp_CPage").Value()));
} catch (...) {
    Mod_Main::Err_End(L"Frm_Report -> FUp_CPage_Change");
}

void Frm_Report::Set_Pgl_Bar(const std::wstring& caption) try {
    const float px = Mod_Main::MMn_TPPX, py = Mod_Main::MMn_TPPY;
    forms::StatusBar& sb = *FSb_Info;
    sb.Panels().Item(1).Text(L"");
    auto& lst = Ctl<forms::Label>(Mod_FormS::Frm::FLb_Status);
    lst.Caption(caption);
    lst.ForeColor(static_cast<forms::Color>(0x80000012));
    auto& pst = Ctl<forms::PictureBox>(Mod_FormS::Frm::FPc_Status);
    pst.Move(sb.Left() + 6 * px, sb.Top() + 6 * py, sb.Panels().Item(1).Width() - 8 * px, sb.Height() - 10 * py);
    lst.Move(0, 0);
    auto& prg = Ctl<forms::PictureBox>(Mod_FormS::Frm::FPc_Prog);
    // The bar gets what the caption leaves. With 300 pixels inside and a caption of 100, it starts
    // at 106 and is 194 wide, so the caption has to be set before this line.
    prg.Move(lst.Width() + 6 * px, 0, pst.ScaleWidth() - lst.Width() - 6 * px, pst.ScaleHeight());
    auto& lpg = Ctl<forms::Label>(Mod_FormS::Frm::FLb_Prog);
    lpg.Move(0, 0, 4 * px, prg.ScaleHeight());
    lpg.BackColor(0x00FF00);
    // Replaces the width of 4 pixels from the Move above, so the green strip starts at a single
    // pixel.
    lpg.Width(1 * px);
    pst.Visible(true);
    Refresh();
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Report -> Set_Pgl_Bar");
}

void Frm_Report::Sts_Txt(const std::wstring& text) {
    Mod_Form::Set_SBr_Fmt(*FSb_Info, 1);
    FSb_Info->Panels().Item(1).Text(text);
    // Repaints at once, so the text is seen even if the caller goes on working without returning
    // to the message loop.
    Refresh();
}

// Brings the controls that depend on the format document in line with whether one is open. Call it
// after MMn_TplDoc changes; Load_Own does so once at the start.
void Frm_Report::Set_Tpl_Ctl() {
    const bool on = static_cast<bool>(Mod_Main::MMn_TplDoc);
    Controls(L"FBt_Report").Enabled(on);
    Controls(L"FBt_OpenDc", 0).Enabled(on);
    Controls(L"FBt_OpenDc", 1).Enabled(on);
    Controls(L"FTx_SysNm").Enabled(on);
    // Works in one direction only: without a document the kind controls are hidden, but with one
    // they are not shown here. That is left to Set_Prj_Inf and FCx_RepKb_Click, which know the
    // kinds on offer.
    if (!on)
        for (const wchar_t* n : {L"FCx_RepKb", L"FFr_RepKb", L"FPc_TypDf", L"FCx_TypNm", L"FPc_SpcIf"})
            Controls(n).Visible(false);
}
