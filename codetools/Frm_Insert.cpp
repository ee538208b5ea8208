// The statement templates window.
#include "codetools/Frm_Insert.h"

#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Cls_Split.h"
#include "core/Mod_Entry.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Controls.h"
#include "platform/forms/List_View.h"
#include "platform/forms/Picture_Box.h"
#include "platform/forms/Rich_Text_Box.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Mod_FormS_Btn.h"
#include "toolwin/Mod_FormS_Frm.h"
#include "toolwin/Mod_Form_Acp.h"
#include "toolwin/Mod_Form_Chk.h"
#include "toolwin/Mod_Form_KWd.h"
#include "toolwin/Mod_Form_RTx.h"
#include "toolwin/Mod_Form_SFn.h"

using Mod_SysInf::SysInfA;
using Mod_SysInf::StaCol;

namespace Frm_Insert_Txt {

// Stored templates keep a line break as "#vbCrLf#". Each line is shown with one blank before it:
// "a#vbCrLf#b" becomes " a", a line break and " b". The trim makes an empty body show as "".
std::wstring Dsp_Sta_Txt(const std::wstring& body) {
    return vb::RTrim(L" " + vb::Replace(body, L"#vbCrLf#", L"\r\n "));
}

std::wstring Rev_Sta_Txt(const std::wstring& preview) {
    return vb::Replace(vb::Mid(preview, 4), L"\r\n ", L"\r\n");
}

// Pads to two places: 5 gives " 5", 12 stays "12".
std::wstring Row_No(long n) {
    const std::wstring s = std::to_wstring(n);
    return std::wstring(s.size() < 2 ? 2 - s.size() : 0, L' ') + s;
}

}  // namespace Frm_Insert_Txt

namespace {

// Parts title and body in a stored line. Code below that cuts the line relies on its length of six
// characters.
constexpr const wchar_t* Ins_Sep = L"#||||#";

// The position of the separator in a phrase line; a line is well formed when it is 2 or more.
long Ins_Sep_Pos(const std::wstring& line) { return vb::InStr(line, Ins_Sep); }

}  // namespace

// The base form receives pointers to the four settings fields, not copies of their values.
// Properties and handlers are registered by name, and the event names start with the control names
// given in Design_Own, so a control has to be renamed in both places.
Frm_Insert::Frm_Insert() : Tol_Frm(Form_Name, {&SysInfA.InsTop, &SysInfA.InsLft, &SysInfA.InsWid, &SysInfA.InsHgt}) {
    using Get = std::wstring (Frm_Insert::*)();
    using Let = void (Frm_Insert::*)(std::wstring);
    // Getter and setter share one name, so the casts are needed to pick the overload.
    Prop(L"Sta_Ttl", static_cast<Get>(&Frm_Insert::Sta_Ttl), static_cast<Let>(&Frm_Insert::Sta_Ttl));
    Prop(L"Sta_Txt", static_cast<Get>(&Frm_Insert::Sta_Txt), static_cast<Let>(&Frm_Insert::Sta_Txt));
    Def(L"FBt_Add_Click", &Frm_Insert::FBt_Add_Click);
    Def(L"FBt_Edit_Click", &Frm_Insert::FBt_Edit_Click);
    Def(L"FBt_Insert_Click", &Frm_Insert::FBt_Insert_Click);
    Def(L"FBt_Delete_Click", &Frm_Insert::FBt_Delete_Click);
    On(L"Form_KeyUp", &Frm_Insert::Form_KeyUp);
    On(L"FLv_Title_ItemClick", &Frm_Insert::FLv_Title_ItemClick);
    On(L"FLv_Title_DblClick", &Frm_Insert::FLv_Title_DblClick);
    On(L"FLv_Title_MouseDown", &Frm_Insert::FLv_Title_MouseDown);
    On(L"FTx_Title_GotFocus", &Frm_Insert::FTx_Title_GotFocus);
    On(L"FRt_State_GotFocus", &Frm_Insert::FRt_State_GotFocus);
}

// Defined here, where Cls_Split.h is included, because deleting the splitter through its
// unique_ptr needs the complete type.
Frm_Insert::~Frm_Insert() = default;

Mod_FormS::Standard_Frame_Options Frm_Insert::Frame_Options() const {
    Mod_FormS::Standard_Frame_Options o;
    o.Width = 7200;
    o.Base_Height = 4800;
    o.Status_Top = 5800;
    return o;
}

// Builds the controls with start sizes that fit together: the list takes 1800 and the split bar
// 45, so the lower pane starts at 1845. Later resizing replaces these sizes for the panes'
// contents.
void Frm_Insert::Design_Own() {
    using namespace forms;
    BorderStyle(2);
    auto& base = Controls(Mod_FormS::Frm::FPc_Base);
    auto& cmd = Controls(Mod_FormS::Frm::FPc_CmdBt);
    auto& bf = Add<PictureBox>(L"FPc_CmdBF", 0, 0, 6600, 360, &cmd);
    // Buttons are 1620 wide and set 1650 apart, which leaves gaps of 30; the last one ends at 6570
    // inside the 6600 wide box. The letters after "&" in the captions are the ones Form_KeyUp
    // handles.
    const auto button = [&](const wchar_t* name, float left, const wchar_t* caption, const wchar_t* tip) {
        auto& b = Add<CommandButton>(name, left, 0, 1620, 360, &bf);
        b.Caption(caption);
        b.ToolTipText(tip);
        return &b;
    };
    FBt_Insert = button(L"FBt_Insert", 0, L"定型文挿入(&I)", L"表示中の定型文をキャレット位置に挿入します");
    FBt_Add = button(L"FBt_Add", 1650, L"追加(&A)", L"定型文を追加します");
    FBt_Edit = button(L"FBt_Edit", 3300, L"編集(&E)", L"表示中の定型文を編集します");
    FBt_Delete = button(L"FBt_Delete", 4950, L"削除(&D)", L"表示中の定型文を削除します");
    auto& list = Add<PictureBox>(L"FPc_List", 0, 0, 7200, 1800, &base);
    // The tags "1", "S" and "2" tell the three panes apart. The splitter is given just the form
    // and FPc_Base, never the panes themselves.
    list.Tag(L"1");
    Add<PictureBox>(L"FPc_Split", 0, 1800, 7200, 45, &base).Tag(L"S");
    auto& state = Add<PictureBox>(L"FPc_State", 0, 1845, 7200, 2900, &base);
    state.Tag(L"2");
    FLv_Title = &Add<ListView>(L"FLv_Title", 0, 0, 7200, 1800, &list);
    Add<Label>(L"FLb_Title", 0, 0, 7200, 255, &state).Caption(L" タイトル");
    FTx_Title = &Add<TextBox>(L"FTx_Title", 0, 255, 7200, 315, &state);
    Add<Label>(L"FLb_State", 0, 570, 7200, 255, &state).Caption(L" 定型文 ");
    FRt_State = &Add<RichTextBox>(L"FRt_State", 0, 825, 7200, 2000, &state);
}

void Frm_Insert::Load_Own() {
    auto& s = SysInfA;
    // A stored split outside 10 to 90 falls back to 37, so neither pane starts out squeezed away.
    if (!(s.InsSpl >= 10 && s.InsSpl <= 90)) s.InsSpl = 37;
    FOb_Split = std::make_unique<Cls_Split>();
    // Set before SetItem, so that a resize raised during that call already reaches the handler.
    FOb_Split->Resize_Evt = [this](forms::Control& c) { FOb_Split_Resize(c); };
    long rc = 0;
    FOb_Split->SetItem(*this, Controls(Mod_FormS::Frm::FPc_Base), L"H", s.InsSpl, rc);
    forms::ListView& lv = *FLv_Title;
    // A blank font name or a size of 0 or less keeps the control's own font setting.
    const std::wstring lf = vb::Trim(s.FntNm0.Str()), cf = vb::Trim(s.FntNm2.Str());
    if (!lf.empty()) lv.Font().Name = lf;
    lv.Font().Charset = 128;
    if (s.FntSz0 > 0) lv.Font().Size = s.FntSz0;
    if (!cf.empty()) FRt_State->Font().Name = cf;
    FRt_State->Font().Charset = 128;
    if (s.FntSz2 > 0) FRt_State->Font().Size = s.FntSz2;
    FTx_Title->BackColor(static_cast<forms::Color>(s.InsBC1));
    FRt_State->BackColor(static_cast<forms::Color>(s.InsBC1));
    lv.View(forms::lvwReport);
    lv.ForeColor(static_cast<forms::Color>(s.ClrLst));
    lv.BackColor(static_cast<forms::Color>(s.InsBC0));
    lv.GridLines(s.TGLin == 1);
    // Rows and columns are cleared so that loading again does not double the columns; the empty
    // list also makes the next refresh fill it.
    lv.Clear_Items();
    lv.ColumnHeaders().Clear();
    lv.Add_Column(0, {}, L"No", 450);
    lv.Add_Column(0, {}, L"タイトル", 17000);
}

void Frm_Insert::Unload_Own() { FOb_Split.reset(); }

void Frm_Insert::Layout_Own() {
    // There is no splitter before Load_Own and after Unload_Own, and a layout call may come at
    // such a time.
    if (FOb_Split) FOb_Split->Resize(0);
}

void Frm_Insert::FOb_Split_Resize(forms::Control&) try {
    // Written back on each resize, so the next load starts with the user's last split.
    SysInfA.InsSpl = FOb_Split->SpPar();
    auto& list = Ctl<forms::PictureBox>(L"FPc_List");
    FLv_Title->Move(0, 0, list.ScaleWidth(), std::max(0.0f, list.ScaleHeight() - 30));
    FPc_State_Resize();
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Insert -> FOb_Split_Resize");
}

void Frm_Insert::FPc_State_Resize() try {
    auto& pane = Ctl<forms::PictureBox>(L"FPc_State");
    auto& lt = Ctl<forms::Label>(L"FLb_Title");
    auto& ls = Ctl<forms::Label>(L"FLb_State");
    const float w = pane.ScaleWidth();
    lt.Move(0, 0, w, lt.Height());
    FTx_Title->Move(0, lt.Height(), w, FTx_Title->Height());
    ls.Move(0, lt.Height() + FTx_Title->Height(), w, ls.Height());
    const float top = lt.Height() + FTx_Title->Height() + ls.Height();
    // The template box takes the height left under both labels and the title box, and 0 when the
    // pane is too low for them.
    FRt_State->Move(0, top, w, std::max(0.0f, pane.ScaleHeight() - top));
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Insert -> FPc_State_Resize");
}

// The form kit's hidden move box under the pointer hands the focus to the list.
// Before the refresh of a tick: the move box under the cursor hands the focus to the list.
void Frm_Insert::Focus_First(long under) {
    vb::On_Error_Resume([&] {
        if (const forms::Control* mov = Find_Control(L"FTx_FMove"); mov && under == mov->hWnd()) FLv_Title->SetFocus();
    });
}

// ---- The refresh -----------------------------------------------------------------------------------

// The list does not follow the caret: it is filled once, by the first refresh.
bool Frm_Insert::Refresh_Own(const vb::Variant&) {
    // The test is on the rows, so while no template is well formed each refresh runs Set_Title
    // again.
    if (FLv_Title->ListItems().Count() == 0) Set_Title();
    return true;
}

// ---- The list ---------------------------------------------------------------------------------------

void Frm_Insert::Fil_Rows(long pos) {
    forms::ListView& lv = *FLv_Title;
    lv.Visible(false);
    lv.Clear_Items();
    const auto colour = static_cast<forms::Color>(SysInfA.ClrLst);
    forms::ListItem* sel = nullptr;
    for (long i = 1; i <= StaCol.Count(); ++i) {
        const std::wstring& line = StaCol.Item(i);
        const long p = Ins_Sep_Pos(line);
        // 0 means no separator and 1 an empty title; such lines stay in StaCol but get no row.
        if (p < 2) continue;
        forms::ListItem& it = lv.Add_Item(0, {}, Frm_Insert_Txt::Row_No(i));
        it.Tag = std::to_wstring(i);
        it.Add_Sub({}, line.substr(0, static_cast<size_t>(p - 1))).ForeColor = colour;
        // The pointer is kept while further rows are added, so it relies on the list leaving its
        // existing items in place.
        if (i == pos) sel = &it;
    }
    lv.SelectedItem(sel);
    lv.Visible(true);
}

// The selected template's position in StaCol, taken from the tag and not from the row index; 0
// without a selection.
long Frm_Insert::Sel_Pos() const {
    const forms::ListItem* it = FLv_Title->SelectedItem();
    return it ? static_cast<long>(vb::Val(it->Tag)) : 0;
}

// Fills the list anew and shows its first template. With no rows there is nothing to delete, so
// that button is disabled.
void Frm_Insert::Set_Title() try {
    FRt_State->Text(L"");
    FRt_State->Refresh();
    Fil_Rows(0);
    forms::ListView& lv = *FLv_Title;
    if (lv.ListItems().Count() > 0) {
        lv.SelectedItem(&lv.ListItems().Item(1));
        Set_State();
    } else {
        FBt_Delete->Enabled(false);
        Mod_Entry::Set_Cmd_Img(this);
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Insert -> Set_Title");
}

// The box is hidden while the text is put in and coloured. Int_RTx_Inf comes first and Set_KWd_Txt
// last, as the colouring works on text already in the box.
void Frm_Insert::Shw_Sta(const std::wstring& body) {
    FRt_State->Visible(false);
    Mod_Form::Int_RTx_Inf();
    FRt_State->Text(Frm_Insert_Txt::Dsp_Sta_Txt(body));
    Mod_Form::Set_KWd_Txt(*FRt_State, nullptr, L"");
    FRt_State->Visible(true);
}

void Frm_Insert::Set_State() try {
    const long pos = Sel_Pos();
    if (pos < 1 || pos > StaCol.Count()) return;
    const std::wstring line = StaCol.Item(pos);
    const long p = Ins_Sep_Pos(line);
    if (p < 2) {
        Mod_Service::Srv_Dsp_Msg(L"定型文の構成が不正です。    |" + line, 3, 0, 0, nullptr);
        return;
    }
    FTx_Title->Text(line.substr(0, static_cast<size_t>(p - 1)));
    // The separator starts at index p - 1 and is six long, so the body starts at p + 5. In
    // "If#||||#x" p is 3: the title is the first 2 characters and the body starts at index 8.
    Shw_Sta(line.substr(static_cast<size_t>(p + 5)));
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Insert -> Set_State");
}

void Frm_Insert::No_Row() {
    FTx_Title->Text(L"");
    FRt_State->Text(L"");
    FBt_Delete->Enabled(false);
    Mod_Entry::Set_Cmd_Img(this);
}

// ---- The buttons -----------------------------------------------------------------------------------

void Frm_Insert::FBt_Add_Click() try {
    if (StaCol.Count() >= Mod_SysInf::StaCol_Max) {
        Mod_Service::Srv_Dsp_Msg(L"登録できる定型文は99個までです。  　", 4, 0, 0, this);
        return;
    }
    // Emptied before the dialog runs, so that leaving it without a text is seen below as an empty
    // sta_txt_ and adds nothing.
    sta_ttl_.clear();
    sta_txt_.clear();
    Mod_Form::Exc_SFn_Frm(L"Frm_State", nullptr);
    if (sta_txt_.empty()) return;
    const std::wstring line = sta_ttl_ + Ins_Sep + sta_txt_;
    const long p = Sel_Pos();
    long at = 0;
    // The new template goes behind the selected one: with 5 templates and the second selected it
    // becomes the third. With the last or none selected it is appended.
    if (p >= 1 && p < StaCol.Count()) {
        StaCol.Add_Before(line, {}, p + 1);
        at = p + 1;
    } else {
        StaCol.Add(line);
        at = StaCol.Count();
    }
    Fil_Rows(at);
    Set_State();
    vb::On_Error_Resume([&] { FTx_Title->SetFocus(); });
    // The button may still be disabled from the time the list was empty.
    FBt_Delete->Enabled(true);
    Mod_Entry::Set_Cmd_Img(this);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Insert -> FBt_Add_Click");
}

void Frm_Insert::FBt_Edit_Click() try {
    // Without a selected row there is no template to replace.
    const long p = Sel_Pos();
    if (p < 1 || p > StaCol.Count()) return;
    // The dialog starts from what is on show. An empty text after it means that nothing is to be
    // replaced.
    sta_ttl_ = FTx_Title->Text();
    sta_txt_ = Frm_Insert_Txt::Rev_Sta_Txt(FRt_State->Text());
    Mod_Form::Exc_SFn_Frm(L"Frm_State", this);
    if (sta_txt_.empty()) return;
    StaCol.Remove(p);
    // The count has already dropped by one. Replacing the last of 5 leaves 4, and as 5 > 4 the
    // line is appended; any other position is filled by inserting before p.
    if (p > StaCol.Count()) StaCol.Add(sta_ttl_ + Ins_Sep + sta_txt_);
    else StaCol.Add_Before(sta_ttl_ + Ins_Sep + sta_txt_, {}, p);
    Fil_Rows(p);
    FTx_Title->Text(sta_ttl_);
    Shw_Sta(sta_txt_);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Insert -> FBt_Edit_Click");
}

void Frm_Insert::FBt_Delete_Click() try {
    if (Mod_Service::Srv_Dsp_Msg(L"表示中の定型文を削除しますか。    ", 2, 4, 1, this) != 6) return;
    forms::ListView& lv = *FLv_Title;
    const forms::ListItem* row = lv.SelectedItem();
    if (lv.ListItems().Count() == 0 || !row) return;
    // Both values are read before Fil_Rows clears the list, after which row no longer points to a
    // live item.
    const long idx = row->Index(), p = Sel_Pos();
    if (p >= 1 && p <= StaCol.Count()) StaCol.Remove(p);
    Fil_Rows(0);
    const long n = lv.ListItems().Count();
    if (n == 0) {
        No_Row();
        return;
    }
    // Selects the row that moved up into the deleted one's place, or the new last row: deleting
    // row 2 of 5 selects row 2, deleting row 5 selects row 4.
    lv.SelectedItem(&lv.ListItems().Item(std::min(idx, n)));
    Set_State();
    vb::On_Error_Resume([&] { lv.SetFocus(); });
} catch (...) {
    Mod_Main::Err_End(L"Frm_Insert -> FBt_Delete_Click");
}

void Frm_Insert::FBt_Insert_Click() try {
    const long p = Sel_Pos();
    if (FLv_Title->ListItems().Count() == 0 || p < 1) return;
    // Passes the position in StaCol, not the row index; Ins_State does the insertion.
    Mod_Sub::Ins_State(p);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Insert -> FBt_Insert_Click");
}

// ---- Mouse, keys and focus -------------------------------------------------------------------------

void Frm_Insert::FLv_Title_ItemClick(forms::ListItem&) try {
    if (Mod_Sub::Chk_CSA_Key() != 0) return;
    if (Mod_Main::MPs_LstRBt) {
        vb::On_Error_Resume([&] {
            // While MPs_LstRBt is set, a click loads no template and the selection is put back to
            // row MPs_LstRIx; rows count from 1, so 0 means there is none to restore.
            if (Mod_Main::MPs_LstRIx > 0) FLv_Title->SelectedItem(&FLv_Title->ListItems().Item(Mod_Main::MPs_LstRIx));
        });
        return;
    }
    Itm_Clk();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Insert -> FLv_Title_ItemClick");
}

void Frm_Insert::Itm_Clk() {
    if (FLv_Title->ListItems().Count() == 0) return;
    Set_State();
    vb::On_Error_Resume([&] { FLv_Title->SetFocus(); });
}

void Frm_Insert::FLv_Title_DblClick() try {
    if (!Mod_Main::MPs_LstRBt) FBt_Insert_Click();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Insert -> FLv_Title_DblClick");
}

void Frm_Insert::FLv_Title_MouseDown(int Button, int Shift, float X, float Y) try {
    if (Button != forms::vbLeftButton || Shift != 0) return;
    // Loads the template on the press already, when the pointer is over a row. ItemClick ends in
    // the same Itm_Clk, so that has to stay harmless when run twice for one click.
    if (Mod_Form::Sel_Lst_Hit(*FLv_Title, X, Y)) Itm_Clk();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Insert -> FLv_Title_MouseDown");
}

void Frm_Insert::Form_KeyUp(int& KeyCode, int Shift) try {
    // Exactly Ctrl or exactly Alt: with Shift held as well, the keys do nothing.
    if (Shift != forms::vbCtrlMask && Shift != forms::vbAltMask) return;
    switch (KeyCode) {
        // Key codes of letters equal their capitals, whatever case is typed.
        case 'I': FBt_Insert_Click(); break;
        case 'A': FBt_Add_Click(); break;
        case 'E': FBt_Edit_Click(); break;
        case 'D': FBt_Delete_Click(); break;
        default: break;
    }
} catch (...) {
    Mod_Main::Err_End(L"Frm_Insert -> Form_KeyUp");
}

void Frm_Insert::FTx_Title_GotFocus() try {
    // With no template there is nothing to show here, so the focus moves on to the add button; the
    // template box does the same.
    if (FLv_Title->ListItems().Count() == 0) FBt_Add->SetFocus();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Insert -> FTx_Title_GotFocus");
}

void Frm_Insert::FRt_State_GotFocus() try {
    if (FLv_Title->ListItems().Count() == 0) FBt_Add->SetFocus();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Insert -> FRt_State_GotFocus");
}

