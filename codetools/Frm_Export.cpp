// The disabled-code manager: its controls, the entry list, the modes and buttons, the refresh.
#include "codetools/Frm_Export.h"

#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Kind.h"
#include "codewin/Mod_Sub.h"
#include "core/Cls_Split.h"
#include "core/Mod_Entry.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Controls.h"
#include "platform/forms/List_View.h"
#include "platform/forms/Picture_Box.h"
#include "platform/forms/Rich_Text_Box.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Mod_FormS_Btn.h"
#include "toolwin/Mod_FormS_Frm.h"
#include "toolwin/Mod_Form_Acp.h"
#include "toolwin/Mod_Form_Chk.h"
#include "toolwin/Mod_Form_Pos.h"
#include "toolwin/Mod_Form_Tol.h"

using Mod_SysInf::SysInfA;

namespace {

// The guide comes in pieces because the first sentence only makes sense when the list has rows:
// mode "S" shows all three, mode "N" (empty list) only the last two.
const wchar_t* const Exw_Gid1 = L"●リストをクリックするとエクスポートしたコードの位置を確認できます。\\n\\n";
const wchar_t* const Exw_Gid2 = L"●コードをエクスポートするには、コードウィンドウで対象行を選択しこの欄に\\n";
const wchar_t* const Exw_Gid3 = L"　フォーカスを移動したあとに「エクスポート(E)」をクリックしてください。";

}  // namespace

// The base receives the addresses of the four SysInfA fields, not their values, so it works on the
// settings for top, left, width and height themselves.
Frm_Export::Frm_Export() : Tol_Frm(Form_Name, {&SysInfA.ExpTop, &SysInfA.ExpLft, &SysInfA.ExpWid, &SysInfA.ExpHgt}) {
    On(L"Form_KeyUp", &Frm_Export::Form_KeyUp);
    On(L"FLv_Title_ItemClick", &Frm_Export::FLv_Title_ItemClick);
    On(L"FLv_Title_MouseDown", &Frm_Export::FLv_Title_MouseDown);
    Def(L"FBt_Export_Click", &Frm_Export::FBt_Export_Click);
    Def(L"FBt_Delete_Click", &Frm_Export::FBt_Delete_Click);
}

// Defined here because Cls_Split.h is included here: destroying the owned splitter needs the
// complete type.
Frm_Export::~Frm_Export() = default;

Mod_FormS::Standard_Frame_Options Frm_Export::Frame_Options() const {
    Mod_FormS::Standard_Frame_Options o;
    o.Width = 7200;
    o.Base_Height = 4800;
    o.Status_Top = 5800;
    return o;
}

// Builds the controls once, inside the standard frame's base and command pictures. Settings,
// fonts, columns and the splitter follow in Load_Own, which relies on the pointers stored here.
void Frm_Export::Design_Own() {
    using namespace forms;
    BorderStyle(2);
    auto& base = Controls(Mod_FormS::Frm::FPc_Base);
    auto& cmd = Controls(Mod_FormS::Frm::FPc_CmdBt);
    auto& bf = Add<PictureBox>(L"FPc_CmdBF", 0, 0, 3300, 360, &cmd);
    FBt_Export = &Add<CommandButton>(L"FBt_Export", 0, 0, 1620, 360, &bf);
    FBt_Delete = &Add<CommandButton>(L"FBt_Delete", 1650, 0, 1620, 360, &bf);
    // The three pictures tile the base from top to bottom: the list from 0 to 1800, the split bar
    // from 1800 to 1845, the code view from 1845 on. The tags "1", "S" and "2" tell them apart.
    auto& list = Add<PictureBox>(L"FPc_List", 0, 0, 7200, 1800, &base);
    list.Tag(L"1");
    Add<PictureBox>(L"FPc_SplitL", 0, 1800, 7200, 45, &base).Tag(L"S");
    auto& text = Add<PictureBox>(L"FPc_Text", 0, 1845, 7200, 2900, &base);
    text.Tag(L"2");
    FLv_Title = &Add<ListView>(L"FLv_Title", 0, 0, 7200, 1800, &list);
    FLv_Title->HideSelection(false);  // the caret's entry stays marked while the focus is in the code
    FRt_Code = &Add<RichTextBox>(L"FRt_Code", 0, 0, 7200, 2900, &text);
}

// Applies the stored settings to the controls and resets the mode state. The list is left without
// rows; Set_Title fills it on a refresh, and it needs the four columns added here.
void Frm_Export::Load_Own() {
    auto& s = SysInfA;
    // A stored split outside 10 to 90 is replaced, so neither pane starts almost closed: 0 or 95
    // becomes 37, while 10 and 90 themselves are kept.
    if (!(s.ExpSpl >= 10 && s.ExpSpl <= 90)) s.ExpSpl = 37;
    FOb_Split = std::make_unique<Cls_Split>();
    // The handler is attached before SetItem, so any resize the splitter raises from then on
    // already reaches the list and the code view. It captures this form, which owns the splitter.
    FOb_Split->Resize_Evt = [this](forms::Control& c) { FOb_Split_Resize(c); };
    long rc = 0;
    FOb_Split->SetItem(*this, Controls(Mod_FormS::Frm::FPc_Base), L"H", s.ExpSpl, rc);
    forms::ListView& lv = *FLv_Title;
    s.FntNm0 = vb::Trim(s.FntNm0.Str());
    // An empty font name or a size of 0 means nothing is stored, and the control then keeps the
    // font it has.
    if (!s.FntNm0.Str().empty()) lv.Font().Name = s.FntNm0.Str();
    lv.Font().Charset = 128;
    if (s.FntSz0 > 0) lv.Font().Size = s.FntSz0;
    s.FntNm2 = vb::Trim(s.FntNm2.Str());
    if (!s.FntNm2.Str().empty()) FRt_Code->Font().Name = s.FntNm2.Str();
    FRt_Code->Font().Charset = 128;
    if (s.FntSz2 > 0) FRt_Code->Font().Size = s.FntSz2;
    FRt_Code->BackColor(static_cast<forms::Color>(s.ExpBC1));
    lv.View(forms::lvwReport);
    lv.SmallIcons(&Ctl<forms::ImageList>(Mod_FormS::Frm::FIm_Menu1));
    lv.ForeColor(static_cast<forms::Color>(s.ClrLst));
    lv.BackColor(static_cast<forms::Color>(s.ExpBC0));
    lv.GridLines(s.IGLin == 1);
    lv.Clear_Items();
    lv.ColumnHeaders().Clear();
    lv.Add_Column(0, {}, L" 管理No ", s.ExpCW[0] > 0 ? s.ExpCW[0] : 900);
    lv.Add_Column(0, {}, L"エクスポート日時", s.ExpCW[1] > 0 ? s.ExpCW[1] : 1700);
    lv.Add_Column(0, {}, L"プロシージャ名", s.ExpCW[2] > 0 ? s.ExpCW[2] : 2000);
    lv.Add_Column(0, {}, L"モジュール名", 10000);
    // An empty mode and a cleared shw_ make the first refresh choose the mode from the code window
    // alone, with nothing carried over from an earlier load.
    Exp_Mod.clear();
    shw_ = false;
}

void Frm_Export::Unload_Own() {
    Sav_Frm_Inf();
    FOb_Split.reset();
}

// The null test covers a layout before Load_Own has made the splitter or after Unload_Own has
// released it.
void Frm_Export::Layout_Own() {
    if (FOb_Split) FOb_Split->Resize(0);
    Sav_Frm_Inf();
}

// Keeps the new split in the settings and stretches the list and the code view over their panes,
// since the splitter is given only the frame's base to work on.
void Frm_Export::FOb_Split_Resize(forms::Control&) try {
    SysInfA.ExpSpl = FOb_Split->SpPar();
    auto& list = Ctl<forms::PictureBox>(L"FPc_List");
    auto& text = Ctl<forms::PictureBox>(L"FPc_Text");
    FLv_Title->Move(0, 0, list.ScaleWidth(), list.ScaleHeight());
    FRt_Code->Move(0, 0, text.ScaleWidth(), text.ScaleHeight());
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Export -> FOb_Split_Resize");
}

void Frm_Export::Sav_Frm_Inf() try {
    // Without columns there are no widths to keep, so a layout that runs before Load_Own has added
    // them does not disturb the stored ones. Column i goes to ExpCW[i - 1].
    if (FLv_Title->ColumnHeaders().Count() < 2) return;
    for (long i = 1; i <= 4 && i <= FLv_Title->ColumnHeaders().Count(); ++i)
        SysInfA.ExpCW[static_cast<size_t>(i - 1)] = FLv_Title->ColumnHeaders().Item(i).Width;
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Export -> Sav_Frm_Inf");
}

void Frm_Export::Focus_Own(long under) {
    // Giving the focus can fail, and such a failure must not disturb the caller. The list is also
    // passed over while disabled, as it is in mode "E" or when empty.
    vb::On_Error_Resume([&] {
        if (under == FLv_Title->hWnd() && FLv_Title->Enabled()) FLv_Title->SetFocus();
        else if (under == FRt_Code->hWnd()) FRt_Code->SetFocus();
    });
}

// ---- The refresh -----------------------------------------------------------------------------------

// The list rebuilt, then the mode chosen from the code window's selection and the view filled for it.
bool Frm_Export::Refresh_Own(const vb::Variant&) {
    using namespace Frm_Export_Sto;
    // The list is rebuilt first because the row count and the search for a marker's number below
    // depend on current rows.
    Set_Title();
    const std::wstring sel = Mod_Sub::Get_Sel_Chr(L"L");
    const long count = Mod_Sub::ACp_Inf.Sel_Cnt;
    const long rows = FLv_Title->ListItems().Count();
    // The mode was "E" but just one line is selected now, so the code shown for export is out of
    // date. Clearing it also clears shw_, which lets the guide come back below.
    if (Exp_Mod == L"E" && count == 1) Clr_Code();
    bool handled = false;
    // More than one selected line wins over everything else, even over a marker inside the
    // selection: the text becomes the candidate for export.
    if (count > 1) {
        handled = true;
        Exp_Mod = L"E";
        Set_Exp_Cod(sel);
    } else {
        // With at most one line selected, a marker in it leads to its entry: the number found is
        // looked up among the row keys, and that row is selected and its code shown.
        if (rows > 0 && sel.find(Mrk_Txt) != std::wstring::npos) {
            const std::wstring no = Fnd_Mrk_No(sel);
            forms::ListItem* row = nullptr;
            for (forms::ListItem& it : FLv_Title->ListItems())
                if (it.Key() == no) {
                    row = &it;
                    break;
                }
            if (row) {
                handled = true;
                Exp_Mod = L"I";
                FLv_Title->SelectedItem(row);
                // The line is read before Set_Code and handed back afterwards, so the selection
                // returns to where the caret was whatever Set_Code does to it.
                const long line = Mod_Sub::ACp_Inf.Sel_SLn;
                Set_Code(no);
                Mod_Sub::Sel_Acp_AcL(line, L"");
            } else {
                // The marker names a number that has no row. The view is emptied, and handled
                // stays false, so the next step shows the guide in mode "S".
                Clr_Code();
            }
        }
        if (!handled && rows > 0) {
            handled = true;
            // shw_ tells whether the view holds an entry's code. If so, it stays in mode "I"
            // although the caret is on no marker; otherwise the guide takes its place.
            if (!shw_) {
                Exp_Mod = L"S";
                Set_Gid(std::wstring(Exw_Gid1) + Exw_Gid2 + Exw_Gid3);
            } else {
                Exp_Mod = L"I";
            }
        }
    }
    if (!handled) {
        Exp_Mod = L"N";
        Set_Gid(std::wstring(Exw_Gid2) + Exw_Gid3);
    }
    return true;
}

void Frm_Export::After_Tail(const vb::Variant&) { Set_Cmd_Btn(); }

void Frm_Export::Clr_Code() {
    FRt_Code->Text(L"");
    shw_ = false;
}

void Frm_Export::Set_Gid(const std::wstring& guide) {
    FRt_Code->Text(guide);
    Mod_Sub::Edt_RTx_Msg(*FRt_Code, L"");
    shw_ = false;
}

// ---- The list and the buttons ---------------------------------------------------------------------

void Frm_Export::Set_Title() try {
    using namespace Frm_Export_Sto;
    forms::ListView& lv = *FLv_Title;
    const forms::ListItem* was = lv.SelectedItem();
    // The position is taken now because Clear_Items destroys the row that was points to.
    const long idx = was ? was->Index() : 0;
    lv.Visible(false);
    lv.Sorted(false);
    lv.Clear_Items();
    const long cols = lv.ColumnHeaders().Count();
    const auto colour = static_cast<forms::Color>(SysInfA.ClrLst);
    for (const std::wstring& item : Mod_Main::ExpCol) {
        if (!Is_Hed(item)) continue;
        const Exp_Hed h = Get_Hed(item);
        // A number already listed or unfit for a key (a store edited by hand) keeps its items but gets
        // no row.
        if (h.No.empty() || lv.ListItems().Exists(h.No)) continue;
        forms::ListItem* row = nullptr;
        // An add that fails leaves row null, and the entry is skipped instead of ending the whole
        // rebuild.
        vb::On_Error_Resume([&] { row = &lv.Add_Item(0, h.No, h.No); });
        if (!row) continue;
        forms::ListItem& it = *row;
        it.ForeColor = colour;
        // Four columns give three sub-items, 1 to 3, for time, procedure and module. With fewer
        // columns the row keeps just its number, as items 2 and 3 would not exist.
        for (long i = 1; i < cols; ++i) it.Add_Sub().ForeColor = colour;
        if (cols < 4) continue;
        // The seconds are cut off: a time of "12:34:56" is listed as "12:34".
        it.SubItems(1, h.Dat + L" " + vb::Left(h.Tim, 5));
        std::wstring mdl_img, mem_img;
        // The procedure is looked up only once its module is found. When either is gone from the
        // project or the lookup fails, the row still appears, without that icon.
        vb::On_Error_Resume([&] {
            if (Mod_Ref::Set_Mdl_Fld(h.Mdl)) {
                mdl_img = Mod_Ref::Set_Mdl_Img();
                if (Mod_Ref::Set_Mem_Fld(h.Mdl, h.Mem)) mem_img = Mod_Ref::Set_Mem_Img();
            }
        });
        auto& mem = it.ListSubItems().Item(2);
        mem.Text = h.Mem == L"%Declare" ? L"【宣言部】" : h.Mem;
        mem.ReportIcon = mem_img;
        mem.ForeColor = static_cast<forms::Color>(SysInfA.ClrPrc);
        mem.Bold = SysInfA.BldPrc == 1;
        auto& mdl = it.ListSubItems().Item(3);
        mdl.Text = h.Mdl;
        mdl.ReportIcon = mdl_img;
        mdl.ForeColor = static_cast<forms::Color>(SysInfA.ClrMdl);
        mdl.Bold = SysInfA.BldMdl == 1;
    }
    lv.SortKey(0);
    lv.SortOrder(forms::lvwDescending);
    lv.Sorted(true);
    lv.Visible(true);
    lv.Refresh();
    // The position is restored, not the entry: after a change another entry may stand there. If
    // row 3 was selected and two rows remain, nothing is selected.
    if (idx > 0 && idx <= lv.ListItems().Count()) lv.SelectedItem(&lv.ListItems().Item(idx));
    else lv.SelectedItem(nullptr);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Export -> Set_Title");
}

// Turns Exp_Mod into the buttons' meaning: "I" gives import and delete, "E" export and cancel; in
// "S" and "N" both are disabled. A new mode has to be handled here and in both click handlers.
void Frm_Export::Set_Cmd_Btn() try {
    const bool imp = Exp_Mod == L"I";
    FBt_Export->Caption(imp ? L"インポート(&I)" : L"エクスポート(&E)");
    FBt_Export->ToolTipText(imp ? L"表示中のコードをキャレット位置に挿入します" : L"表示中のコードをエクスポートします");
    FBt_Delete->Caption(imp ? L"削除(&D)" : L"取消(&C)");
    FBt_Delete->ToolTipText(imp ? L"表示中のコードを削除します" : L"コードの選択を解除します");
    const bool on = imp || Exp_Mod == L"E";
    FBt_Export->Enabled(on);
    FBt_Delete->Enabled(on);
    // The list is locked in mode "E", so a click on a row cannot replace the code waiting for
    // export.
    FLv_Title->Enabled(FLv_Title->ListItems().Count() > 0 && Exp_Mod != L"E");
    Mod_Entry::Set_Cmd_Img(this);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Export -> Set_Cmd_Btn");
}

void Frm_Export::FBt_Export_Click() try {
    if (Exp_Mod == L"E") Exp_Code();
    else if (Exp_Mod == L"I") {
        if (const forms::ListItem* row = FLv_Title->SelectedItem()) Imp_Code(row->Key());
    } else {
        // Form_KeyUp calls this handler without looking at the button's enabled state, so the
        // modes with nothing to do must be turned away here.
        return;
    }
    Clr_Code();
    Get_Inform({});
} catch (...) {
    Mod_Main::Err_End(L"Frm_Export -> FBt_Export_Click");
}

// In mode "E" this only gives up the selection and changes no entry. Otherwise it removes the
// selected entry after a confirmation; any answer other than 6 leaves it in place.
void Frm_Export::FBt_Delete_Click() try {
    if (Exp_Mod == L"E") {
        Mod_Form::Can_Sel_Chr(nullptr);
        Clr_Code();
        Get_Inform({});
        return;
    }
    forms::ListItem* row = FLv_Title->SelectedItem();
    if (FLv_Title->ListItems().Count() == 0 || !row) return;
    if (Mod_Service::Srv_Dsp_Msg(L"選択されたエクスポートコードを管理情報から削除しますか。    |", 2, 4, 2, nullptr) != 6)
        return;
    // The number is copied because the row, and its key with it, is gone after Remove_Item.
    const std::wstring no = row->Key();
    Frm_Export_Sto::Del_Code(no);
    Del_Exp_Hed();
    FLv_Title->Remove_Item(row->Index());
    if (forms::ListItem* now = FLv_Title->SelectedItem()) now->Selected(false);
    // With no row selected, Set_Title finds no position to restore, so the entry that moves up
    // into the gap is not selected in its place.
    FLv_Title->SelectedItem(nullptr);
    Clr_Code();
    Get_Inform({});
} catch (...) {
    Mod_Main::Err_End(L"Frm_Export -> FBt_Delete_Click");
}

// ---- The list's events, keys and focus -----------------------------------------------------------

void Frm_Export::FLv_Title_ItemClick(forms::ListItem&) try {
    // While MPs_LstRBt is set, the click only puts the selection back on row MPs_LstRIx, if that
    // is above 0. The code shown and the mode stay as they are.
    if (Mod_Main::MPs_LstRBt) {
        vb::On_Error_Resume([&] {
            if (Mod_Main::MPs_LstRIx > 0) FLv_Title->SelectedItem(&FLv_Title->ListItems().Item(Mod_Main::MPs_LstRIx));
        });
        return;
    }
    Itm_Clk();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Export -> FLv_Title_ItemClick");
}

// Shared by the item click and the mouse press. It shows the entry and sets mode "I" and the
// buttons directly, without a refresh that would choose the mode from the code window again.
void Frm_Export::Itm_Clk() {
    const forms::ListItem* row = FLv_Title->SelectedItem();
    if (FLv_Title->ListItems().Count() == 0 || !row) return;
    Set_Code(row->Key());
    Exp_Mod = L"I";
    Set_Cmd_Btn();
    Mod_FormS::Set_Obj_Btn(true);
}

void Frm_Export::FLv_Title_MouseDown(int Button, int Shift, float X, float Y) try {
    if (Button != forms::vbLeftButton || Shift != 0) return;
    if (Mod_Form::Sel_Lst_Hit(*FLv_Title, X, Y)) Itm_Clk();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Export -> FLv_Title_MouseDown");
}

void Frm_Export::Form_KeyUp(int& KeyCode, int Shift) try {
    // The comparison is for equality, so Ctrl or Alt must be held alone; Ctrl+Alt or an added
    // Shift does nothing.
    if (Shift != forms::vbCtrlMask && Shift != forms::vbAltMask) return;
    if (KeyCode == 'E') FBt_Export_Click();
    else if (KeyCode == 'C') FBt_Delete_Click();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Export -> Form_KeyUp");
}

