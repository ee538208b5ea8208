// The control information window itself: its controls, load and unload, the refresh, the focus
// tick, the layout of the two panes and the saved geometry.
#include "designer/Frm_Inform.h"

#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Cls_Split.h"
#include "core/Mod_Entry.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_SysInf.h"
#include "designer/Mod_Designer.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/forms/Globals.h"
#include "platform/forms/Image_List.h"
#include "platform/forms/List_Box.h"
#include "platform/forms/Picture_Box.h"
#include "platform/forms/Timer_Menu.h"
#include "platform/win32/Win_Msg.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Mod_FormS_Btn.h"
#include "toolwin/Mod_FormS_Frm.h"
#include "toolwin/Mod_Form_Acp.h"
#include "toolwin/Mod_Form_Pos.h"
#include "toolwin/Mod_Form_Tol.h"

// Runs a two-pane window with a module's controls in the upper list and the events of the selected
// one in the lower. The constructor hands the frame the four geometry settings and binds handlers
// by name; Design_Own then builds the controls, and Load_Own applies the settings in SysInfA and
// creates the splitter that the layout code needs. Refresh_Own refills the lists and ends in
// FPc_Base_Resize, which drives the splitter, whose event comes back to FOb_Split_Resize to place
// the contents. MMn_EvtViw decides throughout whether the lower pane takes part. Sav_Frm_Inf
// carries geometry and column widths back to SysInfA.
Frm_Inform::Frm_Inform()
    : Tol_Frm(Form_Name, {&Mod_SysInf::SysInfA.InfTop, &Mod_SysInf::SysInfA.InfLft,
                          &Mod_SysInf::SysInfA.InfWid, &Mod_SysInf::SysInfA.InfHgt}) {
    Var(L"FVl_MdlNm", FVl_MdlNm);
    Def(L"FBt_Propr_Click", &Frm_Inform::FBt_Propr_Click);
    Def(L"FBt_Search_Click", &Frm_Inform::FBt_Search_Click);
    Def(L"FBt_TabOdr_Click", &Frm_Inform::FBt_TabOdr_Click);
    Def(L"FCx_Cntrl_Click", &Frm_Inform::FCx_Cntrl_Click);
    Def(L"FCx_ProSb_Click", &Frm_Inform::FCx_ProSb_Click);
    Def(L"FLv_Cntrl_ColumnClick", &Frm_Inform::FLv_Cntrl_ColumnClick);
    Def(L"Set_Ctl_Lst", &Frm_Inform::Set_Ctl_Lst);
    Def(L"Dsp_PUp_Mnu", &Frm_Inform::Dsp_PUp_Mnu);
    On(L"Form_KeyUp", &Frm_Inform::Form_KeyUp);
    On(L"FCk_Event_Click", &Frm_Inform::FCk_Event_Click);
    On(L"FLv_Cntrl_ItemClick", &Frm_Inform::FLv_Cntrl_ItemClick);
    On(L"FLv_Cntrl_DblClick", &Frm_Inform::FLv_Cntrl_DblClick);
    On(L"FLv_Cntrl_GotFocus", &Frm_Inform::FLv_Cntrl_GotFocus);
    On(L"FLv_Cntrl_KeyUp", &Frm_Inform::FLv_Cntrl_KeyUp);
    On(L"FLv_Cntrl_MouseDown", &Frm_Inform::FLv_Cntrl_MouseDown);
    On(L"FLv_Cntrl_MouseUp", &Frm_Inform::FLv_Cntrl_MouseUp);
    On(L"FLv_Event_ItemClick", &Frm_Inform::FLv_Event_ItemClick);
    On(L"FLv_Event_MouseDown", &Frm_Inform::FLv_Event_MouseDown);
    On(L"FLv_Event_MouseUp", &Frm_Inform::FLv_Event_MouseUp);
    On(L"FLv_Event_GotFocus", &Frm_Inform::FLv_Event_GotFocus);
    On(L"FMn_PopMn_Click", &Frm_Inform::FMn_PopMn_Click);
}

// Defined here, where Cls_Split is a complete type, as the owning pointer needs in order to delete
// it.
Frm_Inform::~Frm_Inform() = default;

Mod_FormS::Standard_Frame_Options Frm_Inform::Frame_Options() const {
    Mod_FormS::Standard_Frame_Options o;
    // The same 6000 that Design_Own uses for the button row and the panes; the two should be
    // changed together.
    o.Width = 6000;
    o.Base_Height = 5000;
    o.Status_Top = 6000;
    return o;
}

void Frm_Inform::Design_Own() {
    BorderStyle(2);
    auto& base = Controls(Mod_FormS::Frm::FPc_Base);
    auto& cmd = Controls(Mod_FormS::Frm::FPc_CmdBt);
    auto& bf = Add<forms::PictureBox>(L"FPc_CmdBF", 0, 0, 6000, 330, &cmd);
    // The check box and the buttons are as wide as their captions in the kit's font.
    FCk_Event = &Add<forms::CheckBox>(L"FCk_Event", 30, 30, 2190, 270, &bf);
    FCk_Event->Caption(L"イベントビュー表示(&E)");
    const struct {
        const wchar_t* name;
        const wchar_t* caption;
        const wchar_t* tip;
        float left, width;
    } buttons[] = {
        {L"FBt_TabOdr", L"タブ設定", L"タブオーダーを一括補正します", 2250, 900},
        {L"FBt_Search", L"コード検索(&S)", L"選択中のコントロールにアクセスしているコードを検索・表示します", 3180, 1320},
        {L"FBt_Propr", L"プロパティ(&P)", L"選択中のコントロールの標準的なプロパティ値を表示します", 4530, 1320},
    };
    for (const auto& b : buttons) {
        auto& bt = Add<forms::CommandButton>(b.name, b.left, 15, b.width, 300, &bf);
        bt.Caption(b.caption);
        bt.ToolTipText(b.tip);
    }
    // The close button: kept a real button out of sight, so that Esc closes the window.
    auto& erase = Add<forms::CommandButton>(L"FBt_Erase", 0, 0, 300, 300);
    erase.Cancel(true);
    FPc_Item1 = &Add<forms::PictureBox>(L"FPc_Item1", 0, 0, 6000, 3000, &base);
    // The tags 1, S and 2 mark the upper pane, the split bar and the lower pane, the three
    // children of the base picture that Load_Own passes to the splitter.
    FPc_Item1->Tag(L"1");
    auto& split = Add<forms::PictureBox>(L"FPc_Split", 0, 3015, 6000, 45, &base);
    split.Tag(L"S");
    FPc_Item2 = &Add<forms::PictureBox>(L"FPc_Item2", 0, 3060, 6000, 1900, &base);
    FPc_Item2->Tag(L"2");
    FCx_Cntrl = &Add<forms::ComboBox>(L"FCx_Cntrl", 0, 0, 3000, 330, FPc_Item1);
    // Style 2 is the drop-down list: an entry can be picked but no text typed.
    FCx_Cntrl->Style(2);
    FCx_Cntrl->ToolTipText(L"表示するコントロールを選択します");
    FPc_ProSb = &Add<forms::PictureBox>(L"FPc_ProSb", 3000, 0, 1050, 330, FPc_Item1);
    Add<forms::Label>(L"FLb_ProSb", 60, 45, 930, 240, FPc_ProSb).Caption(L"プロパティ");
    FCx_ProSb = &Add<forms::ComboBox>(L"FCx_ProSb", 4050, 0, 1950, 330, FPc_Item1);
    FCx_ProSb->Style(2);
    FCx_ProSb->ToolTipText(L"プロパティ欄の表示情報を変更します");
    FLs_Cntrl = &Add<forms::ListBox>(L"FLs_Cntrl", 0, 0, 1200, 300);
    // This list box stays hidden and is left out of the layout; Sorted keeps the texts added to it
    // in order.
    FLs_Cntrl->Sorted(true);
    FLs_Cntrl->Visible(false);
    FLv_Cntrl = &Add<forms::ListView>(L"FLv_Cntrl", 0, 360, 6000, 2600, FPc_Item1);
    FLv_Event = &Add<forms::ListView>(L"FLv_Event", 0, 0, 6000, 1900, FPc_Item2);
    auto& pop = Add<forms::Menu>(L"FMn_PopUp");
    pop.Caption(L"ポップアップメニュー");
    pop.Visible(false);
    const wchar_t* entries[] = {L"コードを表示", L"オブジェクト（フォーム）を表示", L"-", L"クリップボードにコピー",
                                L"Excelにエクスポート"};
    // The count must match the entries. The index is the element number of the menu array, and the
    // separator uses one too: copying is 3 and the Excel export 4.
    for (int i = 0; i < 5; ++i) {
        auto& m = Add_Element<forms::Menu>(L"FMn_PopMn", i);
        m.Caption(entries[i]);
        m.Parent_Menu(&pop);
    }
}

void Frm_Inform::Load_Own() {
    auto& s = Mod_SysInf::SysInfA;
    // InfSpl is the upper pane's share in percent. A stored value outside 10 to 90, such as 0 or
    // 95, would leave one pane nearly or wholly without room and is replaced by 37.
    if (!(s.InfSpl >= 10 && s.InfSpl <= 90)) s.InfSpl = 37;
    FOb_Split = std::make_unique<Cls_Split>();
    // Set before SetItem, so that a resize raised there already reaches the layout. The lambda
    // holds this, which is sound because the window owns the splitter and drops it in Unload_Own.
    FOb_Split->Resize_Evt = [this](forms::Control& c) { FOb_Split_Resize(c); };
    long rc = 0;
    FOb_Split->SetItem(*this, Controls(Mod_FormS::Frm::FPc_Base), L"H", s.InfSpl, rc);
    const std::wstring font = vb::Trim(s.FntNm1.Str());
    // The trimmed name goes back into the settings; an empty one leaves the lists with the font
    // they have.
    s.FntNm1 = font;
    for (forms::ListView* lv : {FLv_Cntrl, FLv_Event}) {
        if (!font.empty()) lv->Font().Name = font;
        // 128 is the Windows Shift-JIS character set, needed for Japanese text in a font that
        // covers several sets.
        lv->Font().Charset = 128;
        if (s.FntSz1 > 0) lv->Font().Size = s.FntSz1;
        lv->ForeColor(static_cast<forms::Color>(s.ClrLst));
        lv->BackColor(static_cast<forms::Color>(lv == FLv_Cntrl ? s.InfBC0 : s.InfBC1));
    }
    FCx_Cntrl->BackColor(static_cast<forms::Color>(s.InfBC0));
    FPc_ProSb->BackColor(static_cast<forms::Color>(s.InfBC0));
    FCx_ProSb->BackColor(static_cast<forms::Color>(s.InfBC0));
    auto& bf = Ctl<forms::PictureBox>(L"FPc_CmdBF");
    // The check box, the buttons and the property label take what their captions need in the
    // window's font, which the desktop's may make larger than the design's.
    bf.Width(bf.Width() + Mod_Entry::Fit_Row(*this, {FCk_Event, &Controls(L"FBt_TabOdr"), &Controls(L"FBt_Search"),
                                                     &Controls(L"FBt_Propr")}));
    FPc_ProSb->Width(FPc_ProSb->Width() + Mod_Entry::Fit_Row(*this, {&Controls(L"FLb_ProSb")}));
    // Centres the check box on the row: with the design's heights, (330 - 270) / 2 puts it 30
    // below the row's top.
    FCk_Event->Top(bf.Top() + (bf.Height() - FCk_Event->Height()) / 2);
    // Has to come before the columns are made, because the third heading is read from the selected
    // entry of FCx_ProSb.
    Set_Pro_CBx();
    // Set while the window fills its own controls (the frame sets it around Load): the check box
    // only records the value.
    FCk_Event->Value(Mod_Designer::MMn_EvtViw == 1 ? 1 : 0);
    // Gives null when the frame has no control of this name or it is not an image list.
    auto* images = dynamic_cast<forms::ImageList*>(Find_Control(Mod_FormS::Frm::FIm_Menu1));
    // Rows and headers are cleared before columns are added, so loading again does not append a
    // second set.
    const auto reset = [&](forms::ListView& lv) {
        lv.SmallIcons(images);
        lv.View(forms::lvwReport);
        lv.Clear_Items();
        lv.ColumnHeaders().Clear();
        lv.AllowColumnReorder(true);
    };
    reset(*FLv_Cntrl);
    FLv_Cntrl->Add_Column(0, {}, L"コントロール名", s.InfCW0[0]);
    FLv_Cntrl->Add_Column(0, {}, L"Tab", s.InfCW0[1]);
    FLv_Cntrl->Add_Column(0, {}, vb::Trim(FCx_ProSb->List(FCx_ProSb->ListIndex())), 17777);
    // Four columns of zero width bring the list to seven; they can carry text for a row without
    // showing it.
    for (int i = 0; i < 4; ++i) FLv_Cntrl->Add_Column(0, {}, L"", 0);
    FLv_Cntrl->GridLines(s.MGLin == 1);
    reset(*FLv_Event);
    FLv_Event->Add_Column(0, {}, L"イベント名", s.InfCW1[0]);
    FLv_Event->Add_Column(0, {}, L"コメント", s.InfCW1[1]);
    FLv_Event->Add_Column(0, {}, L"", 0);
    FLv_Event->GridLines(s.MGLin == 1);
    Mod_Sub::Set_Mdl_Nam();
    // The window keeps its own module name; Refresh_Own takes the module's type from it, and
    // Frm_CtlInfo looks controls up with it.
    FVl_MdlNm = Mod_Ref::MRf_MdlNam;
    Inf_Ctl_Cnt = 0;
}

void Frm_Inform::Unload_Own() {
    // Saved while the lists and their headers still exist, as the column widths are read from
    // them.
    Sav_Frm_Inf();
    // From here on FPc_Base_Resize returns at once, so a late resize does no harm.
    FOb_Split.reset();
}

// ---- Refresh and focus tick -----------------------------------------------------------------------

// The control list built for a form module, the editor's selection followed, the panes laid out.
bool Frm_Inform::Refresh_Own(const vb::Variant& arg) {
    // An empty argument or 0 means an ordinary refresh; another number is passed on to Set_Cntrl
    // as force.
    const bool force = !arg.Is_Empty() && arg.Dbl() != 0;
    forms::Screen::MousePointer(11);
    // The destructor restores the pointer on each way out, an exception included; otherwise the
    // hourglass would stay.
    struct Ptr {
        ~Ptr() { forms::Screen::MousePointer(0); }
    } ptr;
    // The first visible row is read before the list is rebuilt and given to Set_Lst_Pos
    // afterwards, so the list does not jump to its start.
    const long top = static_cast<long>(win32::SendMessageA(FLv_Cntrl->hWnd(), win32::LVM_GETTOPINDEX, 0, 0));
    Sav_Frm_Inf();
    const long kind = Mod_Sub::Rev_Mdl_Typ(FVl_MdlNm);
    // Only these module kinds have the control list rebuilt; for others the steps below work on
    // the list as it stands.
    if (kind == 3 || kind == 5 || kind == 81 || kind == 82) Set_Cntrl(force);
    Set_Sel_Typ();
    FLv_Cntrl->Refresh();
    Mod_Form::Set_Lst_Pos(*FLv_Cntrl, top);
    if (Mod_Designer::MMn_EvtViw == 1) {
        // Repeats the click on the selected row, so that the event list follows the refreshed
        // selection. With no selection nothing is replayed.
        if (forms::ListItem* it = FLv_Cntrl->SelectedItem()) FLv_Cntrl_ItemClick(*it);
    } else {
        FLv_Event->Visible(false);
    }
    // Comes last, so that the panes are laid out after the event list has been shown or hidden.
    FPc_Base_Resize();
    return true;
}

void Frm_Inform::Focus_Own(long under) {
    // Takes the handle of a window and focuses the list it belongs to; other handles change
    // nothing. A list that cannot take the focus is passed over silently.
    vb::On_Error_Resume([&] {
        if (under == FLv_Cntrl->hWnd()) FLv_Cntrl->SetFocus();
        else if (under == FLv_Event->hWnd()) FLv_Event->SetFocus();
    });
}

void Frm_Inform::Position_Own() {
    Mod_Form::Set_Lst_Pos(*FLv_Cntrl);
    if (Mod_Designer::MMn_EvtViw == 1) Mod_Form::Set_Lst_Pos(*FLv_Event);
}

// ---- Keys and layout ------------------------------------------------------------------------------

void Frm_Inform::Form_KeyUp(int& KeyCode, int Shift) try {
    // Goes on only for Ctrl alone or Alt alone, since the value is compared as a whole; adding
    // Shift stops it.
    if (Shift != forms::vbCtrlMask && Shift != forms::vbAltMask) return;
    // 80 is P and 83 is S, the letters marked in the captions of the two buttons.
    if (KeyCode == 80) FBt_Propr_Click();
    else if (KeyCode == 83) FBt_Search_Click();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Inform -> Form_KeyUp");
}

void Frm_Inform::Layout_Own() {
    FPc_Base_Resize();
    // Follows the layout, so the widths and the geometry stored are those after the resize.
    Sav_Frm_Inf();
}

void Frm_Inform::FPc_Base_Resize() {
    // The splitter exists only between Load_Own and Unload_Own, while a resize may arrive outside
    // that span.
    if (!FOb_Split) return;
    FPc_Item2->Visible(Mod_Designer::MMn_EvtViw == 1);
    // With the event view off, 100 gives the whole height to the control list. InfSpl is not
    // changed by this, so the user's division returns when the view is switched on.
    FOb_Split->SpPar(Mod_Designer::MMn_EvtViw == 1 ? Mod_SysInf::SysInfA.InfSpl : 100);
    FOb_Split->Resize(0);
}

void Frm_Inform::FOb_Split_Resize(forms::Control&) try {
    // Stored only while both panes show; otherwise the 100 set by FPc_Base_Resize would overwrite
    // the user's share.
    if (Mod_Designer::MMn_EvtViw == 1) Mod_SysInf::SysInfA.InfSpl = FOb_Split->SpPar();
    const float w = FPc_Item1->ScaleWidth();
    const float h = FCx_Cntrl->Height();
    // The left box takes half, the label keeps its fitted width and the right box the rest. For a
    // width of 6000 and a label of 1050, the label starts at 3015 and the right box at 4080 with
    // 1920 left.
    FCx_Cntrl->Move(0, 0, w / 2, h);
    FPc_ProSb->Move(w / 2 + 15, 0, FPc_ProSb->Width(), h);
    const float x = FPc_ProSb->Left() + FPc_ProSb->Width() + 15;
    // In a narrow window the remainder can fall to nothing or below, so the box keeps at least 300
    // and may run past the edge.
    FCx_ProSb->Move(x, 0, w - x > 300 ? w - x : 300, h);
    for (forms::Control* c : std::initializer_list<forms::Control*>{FCx_Cntrl, FPc_ProSb, FCx_ProSb}) {
        Mod_Entry::Drw_Frame(*c, 1, false);
        c->ZOrder(0);
    }
    // What is left under the row of boxes and a gap of 45: 3000 - 330 - 45 = 2625. The floor of 60
    // below keeps the height positive in a very low pane.
    const float lh = FPc_Item1->ScaleHeight() - h - 45;
    FLv_Cntrl->Move(0, h + 45, w, lh > 60 ? lh : 60);
    // The list starts 30 down, so 30 comes off the height, 1900 giving 1870; at 90 or less it is
    // held at 60.
    FLv_Event->Move(0, 30, FPc_Item2->ScaleWidth(), FPc_Item2->ScaleHeight() > 90 ? FPc_Item2->ScaleHeight() - 30 : 60);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Inform -> FOb_Split_Resize");
}

// The geometry while the window is normal and taller than a bare title bar; the column widths (the
// Tab width only while it is shown).
void Frm_Inform::Sav_Frm_Inf() try {
    auto& s = Mod_SysInf::SysInfA;
    Mod_Form::Sav_Frm_Inf(*this, s.InfTop, s.InfLft, s.InfWid, s.InfHgt);
    const auto& cols = FLv_Cntrl->ColumnHeaders();
    // Before Load_Own has added the columns there are no widths to read, and the stored ones stay.
    if (cols.Count() <= 1) return;
    // Headers count from 1 and the settings from 0, so header 1 goes to element 0.
    s.InfCW0[0] = cols.Item(1).Width;
    // A Tab column hidden by zero width keeps its last stored width, ready for when it is shown
    // again.
    if (cols.Count() >= 2 && cols.Item(2).Width > 0) s.InfCW0[1] = cols.Item(2).Width;
    if (cols.Count() >= 4) {
        s.InfCW0[2] = cols.Item(3).Width;
        s.InfCW0[3] = cols.Item(4).Width;
    }
    // Of the event list only the name column is stored; the comment column's setting is read in
    // Load_Own but not changed here.
    if (FLv_Event->ColumnHeaders().Count() > 1) s.InfCW1[0] = FLv_Event->ColumnHeaders().Item(1).Width;
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Inform -> Sav_Frm_Inf");
}
