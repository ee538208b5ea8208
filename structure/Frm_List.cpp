// The project structure window itself: its controls, the two list modes, the three pane-size states,
// the pane layout, the refresh with its reuse rule, the focus tick, the columns and the saved state.
#include "structure/Frm_List.h"

#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Cls_Split.h"
#include "core/Mod_Entry.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/forms/Globals.h"
#include "platform/forms/List_Box.h"
#include "platform/forms/Picture_Box.h"
#include "platform/forms/Timer_Menu.h"
#include "platform/vbe/Vb_Project.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Msg.h"
#include "runtime/Vb_Err.h"
#include "toolwin/Mod_FormS_Btn.h"
#include "toolwin/Mod_FormS_Frm.h"
#include "toolwin/Mod_Form_Acp.h"
#include "toolwin/Mod_Form_Fcs.h"
#include "toolwin/Mod_Form_Pos.h"
#include "toolwin/Mod_Form_Tol.h"

using namespace Mod_Main;
using Mod_SysInf::SysInfA;

namespace {

// The list button names the mode a click leads to, not the one shown: Cap_All appears while LstMod
// is 1 (by module), Cap_Mdl in the all-procedures mode. The "&L" goes with the L key that
// Form_KeyUp handles.
constexpr const wchar_t* Cap_All = L"すべてのプロシージャ(&L)";
constexpr const wchar_t* Cap_Mdl = L"モジュール単位(&L)";

// The columns of one list in one mode: header text and width (a settings width where it has one).
struct Lst_Col {
    const wchar_t* text;
    float width;
};

void Add_Cols(forms::ListView& lv, std::initializer_list<Lst_Col> cols) {
    for (const Lst_Col& c : cols) lv.Add_Column(0, {}, c.text, c.width);
}

}  // namespace

// The settings fields go to the base by address. Each event name joins a control's name to its
// event, as FLv_Modul_ItemClick does for the FLv_Modul made in Design_Own, so a control renamed
// there must be renamed here too.
Frm_List::Frm_List()
    : Tol_Frm(Form_Name, {&SysInfA.LstTop, &SysInfA.LstLft, &SysInfA.LstWid, &SysInfA.LstHgt}) {
    Def(L"FBt_List_Click", &Frm_List::FBt_List_Click);
    Def(L"FBt_LSize_Click", &Frm_List::FBt_LSize_Click);
    Def(L"FCx_Membr_Click", &Frm_List::FCx_Membr_Click);
    Def(L"FCx_Modul_Click", &Frm_List::FCx_Modul_Click);
    Def(L"Set_Membr", &Frm_List::Set_Membr);
    Def(L"Rev_Control", &Frm_List::Rev_Control);
    Def(L"Dsp_PUp_Mnu", &Frm_List::Dsp_PUp_Mnu);
    On(L"Form_KeyUp", &Frm_List::Form_KeyUp);
    On(L"FLv_Modul_ItemClick", &Frm_List::FLv_Modul_ItemClick);
    On(L"FLv_Membr_ItemClick", &Frm_List::FLv_Membr_ItemClick);
    On(L"FLv_Modul_KeyUp", &Frm_List::FLv_Modul_KeyUp);
    On(L"FLv_Membr_KeyUp", &Frm_List::FLv_Membr_KeyUp);
    On(L"FLv_Modul_MouseDown", &Frm_List::FLv_Modul_MouseDown);
    On(L"FLv_Membr_MouseDown", &Frm_List::FLv_Membr_MouseDown);
    On(L"FLv_Modul_MouseUp", &Frm_List::FLv_Modul_MouseUp);
    On(L"FLv_Membr_MouseUp", &Frm_List::FLv_Membr_MouseUp);
    On(L"FLv_Modul_GotFocus", &Frm_List::FLv_Modul_GotFocus);
    On(L"FLv_Membr_GotFocus", &Frm_List::FLv_Membr_GotFocus);
    On(L"FLv_Modul_LostFocus", &Frm_List::FLv_Modul_LostFocus);
    On(L"FLv_Membr_LostFocus", &Frm_List::FLv_Membr_LostFocus);
    On(L"FLv_Modul_ColumnClick", &Frm_List::FLv_Modul_ColumnClick);
    On(L"FLv_Membr_ColumnClick", &Frm_List::FLv_Membr_ColumnClick);
    On(L"FMn_CCopy_Click", &Frm_List::FMn_CCopy_Click);
    On(L"FMn_PackF_Click", &Frm_List::FMn_PackF_Click);
}

Frm_List::~Frm_List() = default;

Mod_FormS::Standard_Frame_Options Frm_List::Frame_Options() const {
    Mod_FormS::Standard_Frame_Options o;
    o.Width = 6000;
    o.Base_Height = 5000;
    o.Status_Top = 6000;
    return o;
}

// Builds two panes with a bar between them inside the base picture box. The tags "1", "S" and "2"
// tell first pane, bar and second pane apart. Positions given here are only a start; Load_Own and
// the resize methods place things for real.
void Frm_List::Design_Own() {
    BorderStyle(2);
    auto& base = Controls(Mod_FormS::Frm::FPc_Base);
    auto& cmd = Controls(Mod_FormS::Frm::FPc_CmdBt);
    auto& bf = Add<forms::PictureBox>(L"FPc_CmdBF", 0, 0, 3000, 330, &cmd);
    FBt_List = &Add<forms::CommandButton>(L"FBt_List", 30, 15, 2400, 300, &bf);
    FBt_List->Caption(Cap_All);
    FPc_Item1 = &Add<forms::PictureBox>(L"FPc_Item1", 0, 0, 6000, 1500, &base);
    FPc_Item1->Tag(L"1");
    FPc_Split = &Add<forms::PictureBox>(L"FPc_Split", 0, 1515, 6000, 45, &base);
    FPc_Split->Tag(L"S");
    FPc_Item2 = &Add<forms::PictureBox>(L"FPc_Item2", 0, 1560, 6000, 3400, &base);
    FPc_Item2->Tag(L"2");
    FLv_Modul = &Add<forms::ListView>(L"FLv_Modul", 0, 330, 6000, 1100, FPc_Item1);
    FLv_Membr = &Add<forms::ListView>(L"FLv_Membr", 0, 330, 6000, 3000, FPc_Item2);
    // The caret's module and procedure stay marked while the focus is in the code window.
    FLv_Modul->HideSelection(false);
    FLv_Membr->HideSelection(false);
    auto& b0 = Add_Element<forms::CommandButton>(L"FBt_LSize", 0, 0, 30, 300, 270, FPc_Item1);
    b0.Caption(L"▼");
    auto& b1 = Add_Element<forms::CommandButton>(L"FBt_LSize", 1, 0, 30, 300, 270, FPc_Item2);
    b1.Caption(L"▲");
    // The two combo boxes get no parent pane, unlike the lists and size buttons. That is why
    // FOb_Split_Resize has to add the base's and the pane's offsets to place them, and bring them
    // to the front.
    FCx_Modul = &Add<forms::ComboBox>(L"FCx_Modul", 300, 0, 5700, 330);
    FCx_Modul->Style(2);
    FCx_Modul->ToolTipText(L"表示対象モジュールを選択します");
    FCx_Membr = &Add<forms::ComboBox>(L"FCx_Membr", 300, 1560, 5700, 330);
    FCx_Membr->Style(2);
    FCx_Membr->ToolTipText(L"表示対象プロシージャを選択します");
    auto& pack = Add<forms::Menu>(L"FMn_PackM");
    pack.Caption(L"パッケージ(P)");
    const wchar_t* packs[] = {L"システム管理情報の初期化", L"ステップ数の表示"};
    for (int i = 0; i < 2; ++i) {
        auto& m = Add_Element<forms::Menu>(L"FMn_PackF", i);
        m.Caption(packs[i]);
        m.Parent_Menu(&pack);
    }
    auto& pop = Add<forms::Menu>(L"FMn_PopUp");
    pop.Caption(L"ポップアップメニュー");
    pop.Visible(false);
    // Entries 0 and 1 serve the module list, 2 and 3 the procedure list; the even one copies and
    // the odd one exports. Dsp_PUp_Mnu shows a pair by these indexes.
    for (int i = 0; i < 4; ++i) {
        auto& m = Add_Element<forms::Menu>(L"FMn_CCopy", i);
        m.Caption(i % 2 ? L"Excelにエクスポート" : L"クリップボードにコピー");
        m.Parent_Menu(&pop);
    }
}

void Frm_List::Load_Own() {
    auto& s = SysInfA;
    // The divider's place is a percentage; a stored value outside 10 to 90 is replaced by 37
    // before the splitter receives it.
    if (!(s.LstSpl >= 10 && s.LstSpl <= 90)) s.LstSpl = 37;
    FOb_Split = std::make_unique<Cls_Split>();
    FOb_Split->Resize_Evt = [this](forms::Control& c) { FOb_Split_Resize(c); };
    long rc = 0;
    FOb_Split->SetItem(*this, Controls(Mod_FormS::Frm::FPc_Base), L"H", s.LstSpl, rc);
    Ctl<forms::Menu>(L"FMn_PackM").Visible(s.WinDs[1] == 1 && MMn_DbgFlg);
    const std::wstring font = vb::Trim(s.FntNm1.Str());
    for (forms::ListView* lv : {FLv_Modul, FLv_Membr}) {
        if (!font.empty()) lv->Font().Name = font;
        lv->Font().Charset = 128;
        if (s.FntSz1 > 0) lv->Font().Size = s.FntSz1;
        lv->ForeColor(static_cast<forms::Color>(s.ClrLst));
        lv->BackColor(static_cast<forms::Color>(lv == FLv_Modul ? s.LstBC0 : s.LstBC1));
        lv->GridLines(s.FMGLn == 1);
    }
    for (int i = 0; i < 2; ++i) {
        auto& b = Ctl<forms::CommandButton>(L"FBt_LSize", i);
        const forms::ComboBox& cb = i == 0 ? *FCx_Modul : *FCx_Membr;
        // The button sits 30 below the pane's top and is 60 lower than its combo box, leaving 30
        // above and below: a combo box 330 high gives a button of 270.
        b.Move(0, 30, b.Width(), cb.Height() - 60);
        if (auto* img = Find_Control(L"IB_FBt_LSize_" + std::to_wstring(i))) {
            img->Height(b.Height());
            img->Tag(L"");
        }
    }
    Mod_Entry::Set_Cmd_Img(this);
    Int_List();
    // While this flag is true Sav_Frm_Inf stores nothing; loading the window turns storing on
    // again.
    rst_ = false;
    Set_Lst_Cap(s.LstMod == 1 ? Cap_All : Cap_Mdl);
}

void Frm_List::Unload_Own() {
    // Saved first, while the window and its columns can still be read. Once the splitter is gone,
    // FPc_Base_Resize returns at once, and the callback that holds this window goes with it.
    Sav_Frm_Inf();
    FOb_Split.reset();
}

// ---- Pane sizes and layout -------------------------------------------------------------------------

std::wstring Frm_List::Lst_Siz() const {
    // The two button captions are themselves the pane state; there is no separate field. "▼▲"
    // shows both panes at the stored ratio, "▲▲" gives nearly all the height to the module pane,
    // and "▼▼" gives it to the procedure pane. Changing a caption's text therefore changes the
    // layout logic too.
    return Ctl<forms::CommandButton>(L"FBt_LSize", 0).Caption() + Ctl<forms::CommandButton>(L"FBt_LSize", 1).Caption();
}

bool Frm_List::Mod_One() const { return SysInfA.LstMod == 1; }

// The form kit's faces take their caption from their button when they are repainted.
void Frm_List::Set_Lst_Cap(const std::wstring& caption) {
    FBt_List->Caption(caption);
    Mod_Entry::Set_Cmd_Img(this);
}

void Frm_List::FBt_LSize_Click(int Index) try {
    auto& b0 = Ctl<forms::CommandButton>(L"FBt_LSize", 0);
    auto& b1 = Ctl<forms::CommandButton>(L"FBt_LSize", 1);
    const std::wstring s = Lst_Siz();
    // From the shared state the button clicked enlarges its own pane: button 0 leads to "▲▲",
    // button 1 to "▼▼". From either enlarged state both buttons lead back to "▼▲", so a click does
    // not produce "▲▼".
    if (s == L"▼▲") (Index == 0 ? b0 : b1).Caption(Index == 0 ? L"▲" : L"▼");
    else if (s == L"▲▲") b0.Caption(L"▼");
    else b1.Caption(L"▲");
    Mod_Entry::Set_Cmd_Img(this);
    FPc_Base_Resize();
} catch (...) {
    Err_End(L"Frm_List -> FBt_LSize_Click");
}

void Frm_List::FPc_Base_Resize() {
    if (!FOb_Split) return;
    const std::wstring s = Lst_Siz();
    // Set before the ratio changes, because FOb_Split_Resize stores the ratio only while the bar
    // is enabled. Otherwise the extreme ratios below would overwrite the user's own in LstSpl.
    FPc_Split->Enabled(s == L"▼▲");
    auto& base = Controls(Mod_FormS::Frm::FPc_Base);
    const float H = base.Height(), h = Ctl<forms::CommandButton>(L"FBt_LSize", 0).Height();
    // The smaller pane keeps just its header row, the button's height plus 30. With H 5000 and h
    // 270 the ratio is 4700 / 5000 = 94 percent here, and 300 / 5000 = 6 percent in the opposite
    // state.
    if (s == L"▲▲") FOb_Split->SpPar((H - h - 30) / H * 100);
    else if (s == L"▼▼") FOb_Split->SpPar((h + 30) / H * 100);
    else FOb_Split->SpPar(SysInfA.LstSpl);
    FOb_Split->Resize(0);
}

void Frm_List::FOb_Split_Resize(forms::Control&) try {
    if (FPc_Split->Enabled()) SysInfA.LstSpl = FOb_Split->SpPar();
    auto& base = Controls(Mod_FormS::Frm::FPc_Base);
    auto& b0 = Ctl<forms::CommandButton>(L"FBt_LSize", 0);
    auto& b1 = Ctl<forms::CommandButton>(L"FBt_LSize", 1);
    const auto place_list = [](forms::ListView& lv, forms::PictureBox& pane, float c) {
        // The list gets what the combo box above it leaves. A pane 300 high under a combo box of
        // 330 would give -30, so the list takes 60 instead.
        const float h = pane.ScaleHeight() - c;
        lv.Move(0, c, pane.ScaleWidth(), h > 0 ? h : 60);
    };
    if (Mod_One()) {
        FCx_Modul->Visible(true);
        FCx_Modul->Move(base.Left() + b0.Width(), base.Top() + FPc_Item1->Top(), FPc_Item1->ScaleWidth() - b0.Width() + 30,
                        FCx_Modul->Height());
        FCx_Modul->ZOrder(0);
        place_list(*FLv_Modul, *FPc_Item1, FCx_Modul->Height());
        Mod_Form::Set_Lst_Pos(*FLv_Modul);
        Mod_Entry::Drw_Frame(*FCx_Modul, 1, false);
    } else {
        FCx_Modul->Visible(false);
        Mod_Entry::Drw_Frame(*FCx_Modul, -1, false);
    }
    b1.Visible(Mod_One());
    // Depends on the visibility set above: with the module combo box shown, this one starts to the
    // right of the size button; in the all-procedures mode, where that button is hidden, it starts
    // at the left edge.
    const float x = FCx_Modul->Visible() ? b1.Width() : 0;
    FCx_Membr->Move(base.Left() + x, base.Top() + FPc_Item2->Top(), FPc_Item2->ScaleWidth() - x + 30, FCx_Membr->Height());
    FCx_Membr->ZOrder(0);
    place_list(*FLv_Membr, *FPc_Item2, FCx_Membr->Height());
    Mod_Form::Set_Lst_Pos(*FLv_Membr);
    Mod_Entry::Drw_Frame(*FCx_Membr, 1, false);
} catch (...) {
    Err_Pass(L"Frm_List -> FOb_Split_Resize");
}

void Frm_List::Layout_Own() {
    Rev_Control();
    Sav_Frm_Inf();
}

void Frm_List::Rev_Control() try {
    FPc_Item1->Visible(Mod_One());
    FPc_Base_Resize();
    Refresh();
} catch (...) {
    Err_Pass(L"Frm_List -> Rev_Control");
}

// ---- Keys, focus, the list-mode switch -----------------------------------------------------------

void Frm_List::Form_KeyUp(int& KeyCode, int Shift) try {
    // 76 is the L key. The comparison is exact, so Ctrl+L or Alt+L switches the mode but
    // Ctrl+Shift+L does not.
    if ((Shift == forms::vbCtrlMask || Shift == forms::vbAltMask) && KeyCode == 76) FBt_List_Click();
} catch (...) {
    Err_End(L"Frm_List -> Form_KeyUp");
}

void Frm_List::FBt_List_Click() try {
    const Mod_Main::Fcs_Tmr_Grd tmr;
    MMn_LstFcs = hWnd();
    // The widths must be saved before LstMod changes, since Sav_Frm_Inf picks the settings array
    // by the mode. Saved after the switch but before the columns are rebuilt, the old list's
    // widths would land in the other mode's settings.
    Sav_Frm_Inf();
    SysInfA.LstMod = SysInfA.LstMod == 1 ? 2 : 1;
    Mod_FormS::Dsp_Scr_Bar(*this);
    Mod_FormS::Set_Scr_Bar();
    Get_Inform(vb::Variant(true));
    // Failing to take the focus is ignored, so the mode switch still completes.
    vb::On_Error_Resume([&] { (Mod_One() ? FLv_Modul : FLv_Membr)->SetFocus(); });
    Sav_Frm_Inf();
} catch (...) {
    Err_End(L"Frm_List -> FBt_List_Click");
}

// ---- Refresh and focus tick ---------------------------------------------------------------------------

// The caret is read before the analysis as well as after it.
bool Frm_List::Before_Analysis(const vb::Variant&) {
    Mod_Sub::Get_ACp_Inf();
    return true;
}

// The lists reused when nothing changed and the caret's rows are there, else rebuilt. A procedure
// the filter hides leaves the lists as they are, without the tail.
bool Frm_List::Refresh_Own(const vb::Variant& arg) {
    const bool force = !arg.Is_Empty() && arg.Dbl() != 0;
    const std::wstring mdl = Mod_Ref::MRf_MdlNam, key = mdl + L"." + Mod_Ref::MRf_MemNam;
    forms::ListView& mb = *FLv_Membr;
    // The lists are reused only if they have rows, columns and a selected row, no rebuild was
    // asked for by a non-zero argument, and the analysis flag is clear. The selected row is needed
    // because its key is read below.
    const bool reuse = mb.ListItems().Count() > 0 && !force && !Mod_Ref::MRf_AnlFlg && Act_Flg() &&
                       mb.ColumnHeaders().Count() >= 2 && mb.SelectedItem();
    if (reuse) {
        MMn_LstErr = 0;
        // With entry 0 chosen, a missing row sets MMn_LstErr and leads on towards a rebuild. With
        // another entry chosen the row is not looked for here: the error stays 0, the lists are
        // kept, and a missing row only clears the selection below.
        if (FCx_Membr->ListIndex() == 0)
            MMn_LstErr = vb::On_Error_Resume([&] { (void)mb.ListItems().Item(key); });
        if (MMn_LstErr == 0) {
            if (Mod_One()) {
                forms::ListItem* ms = FLv_Modul->SelectedItem();
                if (!ms || ms->Key() != mdl)
                    vb::On_Error_Resume([&] { FLv_Modul->SelectedItem(&FLv_Modul->ListItems().Item(mdl)); });
            }
            if (mb.SelectedItem()->Key() != key)
                if (vb::On_Error_Resume([&] { mb.SelectedItem(&mb.ListItems().Item(key)); })) mb.SelectedItem(nullptr);
            if (Mod_One()) Mod_Form::Set_Lst_Pos(*FLv_Modul);
            Mod_Form::Set_Lst_Pos(mb);
            return true;
        }
        Mod_Ref::Set_Mem_Fld(mdl, Mod_Ref::MRf_MemNam);
        const bool pass = Chk_Mem_DOb();
        // Read again before the result is tested, so the caret's data is renewed even when the
        // method then returns false.
        Mod_Sub::Get_ACp_Inf();
        if (!pass) return false;
    }
    const auto top_of = [](forms::ListView& lv) {
        return static_cast<long>(win32::SendMessageA(lv.hWnd(), win32::LVM_GETTOPINDEX, 0, 0));
    };
    // The index of each list's first visible row has to be taken before Int_List clears the rows.
    // It is handed to Set_Lst_Pos once the lists are filled and laid out again.
    const long top1 = Mod_One() ? top_of(*FLv_Modul) : 0, top2 = top_of(mb);
    Int_List();
    forms::Screen::MousePointer(11);
    // The destructor puts the default pointer back on every way out, so an exception while the
    // lists are filled does not leave the hourglass showing.
    struct Ptr {
        ~Ptr() { forms::Screen::MousePointer(0); }
    } ptr;
    if (!Mod_One()) {
        Set_Lst_Cap(Cap_Mdl);
        Rev_Control();
        Set_MemAl();
        mb.Refresh();
    } else {
        Set_Lst_Cap(Cap_All);
        Rev_Control();
        Set_Modul();
        Set_Membr();
        FLv_Modul->Refresh();
        mb.Refresh();
    }
    FPc_Base_Resize();
    if (Mod_One()) Mod_Form::Set_Lst_Pos(*FLv_Modul, top1);
    Mod_Form::Set_Lst_Pos(mb, top2);
    return true;
}

void Frm_List::Tick_End() {
    if (Loaded()) Sav_Frm_Inf();
}

// Before the refresh of a tick: the list under the cursor takes the focus.
void Frm_List::Focus_First(long under) {
    // A list that refuses the focus is no reason to stop the tick, so the error is swallowed. The
    // module list is also checked for being visible, as it is hidden in the all-procedures mode.
    vb::On_Error_Resume([&] {
        if (under == FLv_Modul->hWnd() && FLv_Modul->Visible()) FLv_Modul->SetFocus();
        else if (under == FLv_Membr->hWnd()) FLv_Membr->SetFocus();
    });
}

void Frm_List::Position_Own() {
    if (Mod_One()) Mod_Form::Set_Lst_Pos(*FLv_Modul);
    Mod_Form::Set_Lst_Pos(*FLv_Membr);
}

// ---- Columns and saved state ----------------------------------------------------------------------

void Frm_List::Int_List() try {
    auto& s = SysInfA;
    auto* images = dynamic_cast<forms::ImageList*>(Find_Control(Mod_FormS::Frm::FIm_Menu1));
    const auto reset = [&](forms::ListView& lv, bool reorder) {
        lv.Clear_Items();
        lv.SmallIcons(images);
        lv.View(forms::lvwReport);
        lv.ColumnHeaders().Clear();
        lv.AllowColumnReorder(reorder);
    };
    if (s.LstMod == 1) {
        reset(*FLv_Modul, false);
        Add_Cols(*FLv_Modul, {{L"モジュール名", s.LstCW0[0]}, {L"Ｓ", 0}, {L"コメント", s.LstCW0[2]}, {L"Evt", 600},
                              {L"Sub", 600}, {L"Func", 600}, {L"Pro", 600}, {L"API", 600}, {L"定義行", 880},
                              {L"注釈行", 880}, {L"空白行", 880}, {L"更新日時", 10000}, {L"", 0}, {L"", 0}, {L"", 0}});
        FLv_Modul->Refresh();
        reset(*FLv_Membr, false);
        Add_Cols(*FLv_Membr, {{L"プロシージャ名", s.LstCW1[0]}, {L"Ｓ", 0}, {L"参照", s.LstCW1[2]}, {L"コメント", s.LstCW1[3]},
                              {L"定義行", 880}, {L"注釈行", 880}, {L"空白行", 880}, {L"条件数", 880}, {L"ネスト", 880},
                              {L"更新日時", 2000}, {L"", 0}, {L"", 0}});
    } else {
        reset(*FLv_Membr, true);
        // Width 4 belongs to the module name in column 4 and width 3 to the comment in column 5,
        // so the two are crossed. Sav_Frm_Inf stores column 5 into LstCW2[3] and column 4 into
        // LstCW2[4], which brings each width back to its own column.
        Add_Cols(*FLv_Membr, {{L"プロシージャ名", s.LstCW2[0]}, {L"Ｓ", 0}, {L"参照", s.LstCW2[2]},
                              {L"モジュール名", s.LstCW2[4]}, {L"コメント", s.LstCW2[3]}, {L"定義行", 880},
                              {L"注釈行", 880}, {L"空白行", 880}, {L"条件数", 880}, {L"ネスト", 880}, {L"更新日時", 2000},
                              {L"", 0}, {L"", 0}, {L"", 0}});
    }
    FLv_Membr->Refresh();
} catch (...) {
    Err_Pass(L"Frm_List -> Int_List");
}

// The geometry only while the window is normal and taller than a bare title bar; the widths of the
// current mode only (columns by index). After the settings reset the window stores nothing.
void Frm_List::Sav_Frm_Inf() try {
    if (rst_) return;
    auto& s = SysInfA;
    Mod_Form::Sav_Frm_Inf(*this, s.LstTop, s.LstLft, s.LstWid, s.LstHgt);
    const auto& mc = FLv_Membr->ColumnHeaders();
    // Without real columns there are no widths to read; leaving here keeps the stored ones, though
    // the geometry has already been passed on.
    if (mc.Count() <= 1) return;
    const auto w = [](const forms::ListView& lv, long i) { return lv.ColumnHeaders().Item(i).Width; };
    if (s.LstMod == 1) {
        if (FLv_Modul->ColumnHeaders().Count() >= 3)
            for (long i = 0; i < 3; ++i) s.LstCW0[static_cast<size_t>(i)] = w(*FLv_Modul, i + 1);
        for (long i = 0; i < 4 && i < mc.Count(); ++i) s.LstCW1[static_cast<size_t>(i)] = w(*FLv_Membr, i + 1);
    } else {
        // The settings hold the all-procedures widths as columns 1, 2, 3, 5, 4.
        const long col[] = {1, 2, 3, 5, 4};
        for (size_t i = 0; i < 5; ++i)
            if (col[i] <= mc.Count()) s.LstCW2[i] = w(*FLv_Membr, col[i]);
    }
} catch (...) {
    Err_Pass(L"Frm_List -> Sav_Frm_Inf");
}

void Frm_List::Dsp_PUp_Mnu(forms::ListView* list) try {
    // A negative key state means the button is held down, so no menu opens while the left button
    // is pressed.
    if (!list || win32::GetKeyState(win32::VK_LBUTTON) < 0) return;
    MMn_LstErr = vb::On_Error_Resume([&] {
        const bool mdl = list->Name() == L"FLv_Modul", mem = list->Name() == L"FLv_Membr";
        const bool tab = SysInfA.SepCh == 0;
        // The export entries also need SepCh to be 0. For the module list that shows entries 0 and
        // 1, with any other SepCh only entry 0. If a change of visibility fails, the menu is not
        // opened.
        Ctl<forms::Menu>(L"FMn_CCopy", 0).Visible(mdl);
        Ctl<forms::Menu>(L"FMn_CCopy", 1).Visible(mdl && tab);
        Ctl<forms::Menu>(L"FMn_CCopy", 2).Visible(mem);
        Ctl<forms::Menu>(L"FMn_CCopy", 3).Visible(mem && tab);
    });
    if (MMn_LstErr != 0) return;
    Mod_Form::Pop_Frm_Mnu(*this, Ctl<forms::Menu>(L"FMn_PopUp"));
} catch (...) {
    Err_End(L"Frm_List -> Dsp_PUp_Mnu");
}
