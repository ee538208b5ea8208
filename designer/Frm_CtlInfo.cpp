// The property dialog of one designer control.
#include "designer/Frm_CtlInfo.h"

#include <cmath>

#include "core/Mod_ApiDf.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Lnk.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "designer/Frm_Inform.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/forms/List_View.h"
#include "platform/vbe/Vb_Project.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Mod_Form_Obj.h"
#include "toolwin/Mod_Form_Pos.h"

namespace Frm_CtlInfo_Prp {

// Shows the properties of the control selected in Frm_Inform's list and writes the edited values
// back. Form_Load finds the control by the name of the selected row, keeps it in ctl_ and fills
// the fields through Get_Pro, which disables a field whose read fails. The labels and the font
// sample change only inside the dialog until FBt_Update_Click writes to the control, going field
// by field and testing that same Enabled state. An accepted update refreshes the rows of
// Frm_Inform and unloads the dialog; a refused value leaves it open with the focus on the field.
// ctl_ and pos_ are set at load and link the two halves.
constexpr const wchar_t* Pos_Nms[] = {L"Left", L"Top", L"Width", L"Height"};

// A field of a property the control may lack: its text when the read worked, else empty and disabled.
template <class Box, class Set>
void Get_Pro(Box& box, const std::shared_ptr<vbe::Control>& c, const wchar_t* name, Set set) {
    std::wstring text;
    // The read and the conversion by set run in one guarded call, so a value that exists but does
    // not convert also ends as an empty, disabled field.
    const long err = vb::On_Error_Resume([&] { text = set(c->Get(name)); });
    if (err == 0) {
        if constexpr (std::is_same_v<Box, forms::TextBox>) box.Text(text);
        else box.Caption(text);
    } else {
        if constexpr (std::is_same_v<Box, forms::TextBox>) box.Text(L"");
        else box.Caption(L"");
    }
    // FBt_Update_Click tests this flag before it writes; a field enabled by other means would be
    // written to a property that could not be read.
    box.Enabled(err == 0);
}

// Compares with the exact text that the bol lambda in Form_Load and Upd_Pro_Bol produce; another
// spelling, such as "true", counts as false.
bool Cnv_Pro_Bol(const std::wstring& text) { return text == L"True"; }

// The caption itself holds the state: "True" turns to "False", and anything else turns to "True".
void Upd_Pro_Bol(forms::Label& label) { label.Caption(label.Caption() == L"True" ? L"False" : L"True"); }

// A whole-number text as the write-back takes it; false when it would not convert.
bool Chk_Lng_Txt(const std::wstring& text) {
    // The converted number is thrown away, as only the error code matters here; FBt_Update_Click
    // converts the same text again when it writes.
    return vb::On_Error_Resume([&] { (void)vb::CLng(std::wstring_view(text)); }) == 0;
}

}  // namespace Frm_CtlInfo_Prp

// Ties handlers to names made of the control's name and the event, so a control renamed in Design
// needs its string changed here too. The three button handlers are registered with Def because the
// image buttons call them by name.
Frm_CtlInfo::Frm_CtlInfo() : Form(Form_Name) {
    On(L"Form_Load", &Frm_CtlInfo::Form_Load);
    On(L"Form_Activate", &Frm_CtlInfo::Form_Activate);
    On(L"Form_KeyUp", &Frm_CtlInfo::Form_KeyUp);
    On(L"Form_Resize", &Frm_CtlInfo::Form_Resize);
    On(L"Form_Unload", &Frm_CtlInfo::Form_Unload);
    On(L"FTx_CtlNm_LostFocus", &Frm_CtlInfo::FTx_CtlNm_LostFocus);
    On(L"FLb_TabStB_Click", &Frm_CtlInfo::FLb_TabStB_Click);
    On(L"FLb_EnablB_Click", &Frm_CtlInfo::FLb_EnablB_Click);
    On(L"FLb_VsiblB_Click", &Frm_CtlInfo::FLb_VsiblB_Click);
    Def(L"FBt_Update_Click", &Frm_CtlInfo::FBt_Update_Click);
    Def(L"FBt_Cancel_Click", &Frm_CtlInfo::FBt_Cancel_Click);
    Def(L"FBt_FontS_Click", &Frm_CtlInfo::FBt_FontS_Click);
}

void Frm_CtlInfo::Design() {
    BorderStyle(3);
    Move(0, 0, 8900, 6600);
    // Lets the form see the keys while a field has the focus, which the shortcut in Form_KeyUp
    // depends on.
    KeyPreview(true);
    FLb_Title = &Add<forms::Label>(L"FLb_Title", 120, 60, 8560, 300);
    const struct {
        const wchar_t* caption;
        const wchar_t* name;
        bool label;
    } rows[] = {
        {L" (オブジェクト名)", L"FTx_CtlNm", false}, {L"  TabIndex", L"FTx_TabIx", false},
        {L"  Caption", L"FTx_CapTx", false},       {L"  ToolTipText", L"FTx_TolTp", false},
        {L"  Tag", L"FTx_Tag", false},             {L"  HelpContextID", L"FTx_HlpId", false},
        {L"  TabStop", L"FLb_TabStB", true},       {L"  Enabled", L"FLb_EnablB", true},
        {L" Visible", L"FLb_VsiblB", true},        {L"  Left", L"FTx_Left", false},
        {L"  Top", L"FTx_Top", false},             {L"  Width", L"FTx_Width", false},
        {L"  Height", L"FTx_Height", false},
    };
    // The values end where the title ends; the position values are short, with their unit beside
    // them. A label's text stands as low as a box's text (three pixels inside its border).
    const float right = 8680, lift = 45;
    // Thirteen rows at a pitch of 330 start at 420, so after the loop y is 420 + 13 * 330 = 4710,
    // where the font frame begins. Adding a row moves the frame and the two bottom buttons down,
    // but not the form's height.
    float y = 420;
    int n = 0;
    for (const auto& r : rows) {
        Add<forms::Label>(L"FLb_Cap" + std::to_wstring(n++), 120, y + lift, 1700, 300 - lift).Caption(r.caption);
        // n was already raised by the caption line, so it counts from 1 here: the tenth row, Left,
        // is the first to get the short box. A row inserted above the position rows shifts this
        // limit.
        const bool pos = n >= 10;
        if (r.label) Add<forms::Label>(r.name, 1860, y + lift, 1400, 300 - lift);
        else Add<forms::TextBox>(r.name, 1860, y, pos ? 1400 : right - 1860, 300);
        y += 330;
    }
    // The loop created the fields by name only; these pointers are what the handlers use, without
    // a null test, so the names must match the table.
    FTx_CtlNm = &Ctl<forms::TextBox>(L"FTx_CtlNm");
    FTx_TabIx = &Ctl<forms::TextBox>(L"FTx_TabIx");
    FTx_CapTx = &Ctl<forms::TextBox>(L"FTx_CapTx");
    FTx_TolTp = &Ctl<forms::TextBox>(L"FTx_TolTp");
    FTx_Tag = &Ctl<forms::TextBox>(L"FTx_Tag");
    FTx_HlpId = &Ctl<forms::TextBox>(L"FTx_HlpId");
    FTx_Left = &Ctl<forms::TextBox>(L"FTx_Left");
    FTx_Top = &Ctl<forms::TextBox>(L"FTx_Top");
    FTx_Width = &Ctl<forms::TextBox>(L"FTx_Width");
    FTx_Height = &Ctl<forms::TextBox>(L"FTx_Height");
    FLb_TabStB = &Ctl<forms::Label>(L"FLb_TabStB");
    FLb_EnablB = &Ctl<forms::Label>(L"FLb_EnablB");
    FLb_VsiblB = &Ctl<forms::Label>(L"FLb_VsiblB");
    // Beside the Left row, which has nine rows above it: 420 + 9 * 330 = 3390, plus the lift. The
    // 9 has to follow the table's order.
    Add<forms::Label>(L"FLb_PUnit", 3380, 420 + 9 * 330 + lift, 900, 300 - lift).Caption(L"(Point)");
    FFr_Font = &Add<forms::Frame>(L"FFr_Font", 120, y, right - 120, 700);
    FFr_Font->Caption(L" Font ");
    // Both the sample and the store of the font being edited: Form_Load fills its Font,
    // FBt_FontS_Click changes it and FBt_Update_Click writes from it.
    FLb_Font = &Add<forms::Label>(L"FLb_Font", 120, 240, 6000, 360, FFr_Font);
    // The position is relative to the frame: 8680 - 120 - 1320 = 7240, and with a width of 1200
    // the button ends 120 before the frame's right edge at 8560.
    Add<forms::CommandButton>(L"FBt_FontS", right - 120 - 1320, 240, 1200, 360, FFr_Font).Caption(L"変更");
    Add<forms::CommandButton>(L"FBt_Update", right - 2900, y + 780, 1400, 360).Caption(L"適用(&U)");
    Add<forms::CommandButton>(L"FBt_Cancel", right - 1400, y + 780, 1400, 360).Caption(L"キャンセル");
}

void Frm_CtlInfo::Form_Load() try {
    using namespace Mod_Main;
    // Stays set as long as the dialog is loaded; Form_Unload clears it.
    MMn_BsyFlg = true;
    // For a top-level window this index sets the owner, not a parent, so the dialog stays above
    // the window in MMn_VBIWHd.
    win32::SetWindowLongA(hWnd(), win32::GWL_HWNDPARENT, MMn_VBIWHd);
    // The centring goes through a function link that may not be set, hence the test before the
    // call.
    if (MMn_UprLnk.Mov_Frm_Ctr) MMn_UprLnk.Mov_Frm_Ctr(hWnd(), MMn_VBIWHd);
    Caption(L" プロパティ設定");
    Mod_Entry::Set_Chk_Col(*this, FCl_Wrp);
    // The row names stand two blanks in; a name given one blank (" Visible") stands one blank further
    // right, its text as it is, so that the names line up.
    for (int n = 0; const forms::Control* c = Find_Control(L"FLb_Cap" + std::to_wstring(n)); ++n) {
        // Looked up a second time by name, because the loop's pointer is const and the label has
        // to be moved.
        auto& l = Ctl<forms::Label>(c->Name());
        const std::wstring& cap = l.Caption();
        // Picks a caption with exactly one leading blank: " Visible" passes, "  Left" fails on its
        // second blank, and the object name's caption is left alone for its parenthesis.
        if (cap.size() > 2 && cap[0] == L' ' && cap[1] != L' ' && cap[1] != L'(') {
            // Its right end stays where the others' ends, before the value.
            const float in = static_cast<float>(forms::Text_Width_Px(L" ", l.Font())) * MMn_TPPX;
            // Left grows and the width shrinks by the same amount, a blank's pixels converted to
            // twips.
            l.Move(l.Left() + in, l.Top(), l.Width() - in, l.Height());
        }
    }
    auto& inf = forms::Instance<Frm_Inform>();
    // With no row selected the name is empty, and the lookup below is made with that.
    const std::wstring name = inf.FLv_Cntrl->SelectedItem() ? vb::Trim(inf.FLv_Cntrl->SelectedItem()->Text) : L"";
    // Asked for by name within the module that Frm_Inform shows. Without a result the dialog still
    // opens, but ctl_ stays null and FBt_Update_Click returns at once.
    ctl_ = Mod_Form::Ref_Control(name, inf.FVl_MdlNm);
    // Hidden until a font name has been read; its visibility later tells FBt_Update_Click whether
    // there is a font to write.
    FFr_Font->Visible(false);
    if (!ctl_) return;
    // From here on errors are ignored.
    const auto c = ctl_;
    FLb_Title->Caption(L" " + name + L" = " + c->TypeName());
    FTx_CtlNm->Text(c->Name());
    const auto lng = [](const vb::Variant& v) { return vb::CStr(v.Lng()); };
    const auto txt = [](const vb::Variant& v) { return v.Str(); };
    // Reduces the value to one of two texts, which keeps the toggle and Cnv_Pro_Bol consistent.
    const auto bol = [](const vb::Variant& v) { return std::wstring(v.Str() == L"True" ? L"True" : L"False"); };
    Frm_CtlInfo_Prp::Get_Pro(*FTx_TabIx, c, L"TabIndex", lng);
    Frm_CtlInfo_Prp::Get_Pro(*FTx_CapTx, c, L"Caption", txt);
    Frm_CtlInfo_Prp::Get_Pro(*FTx_TolTp, c, L"ControlTipText", txt);
    Frm_CtlInfo_Prp::Get_Pro(*FTx_Tag, c, L"Tag", txt);
    Frm_CtlInfo_Prp::Get_Pro(*FTx_HlpId, c, L"HelpContextID", lng);
    Frm_CtlInfo_Prp::Get_Pro(*FLb_TabStB, c, L"TabStop", bol);
    Frm_CtlInfo_Prp::Get_Pro(*FLb_EnablB, c, L"Enabled", bol);
    Frm_CtlInfo_Prp::Get_Pro(*FLb_VsiblB, c, L"Visible", bol);
    forms::TextBox* pos[] = {FTx_Left, FTx_Top, FTx_Width, FTx_Height};
    for (size_t i = 0; i < 4; ++i)
        Frm_CtlInfo_Prp::Get_Pro(*pos[i], c, Frm_CtlInfo_Prp::Pos_Nms[i], [&](const vb::Variant& v) {
            // The value is narrowed to Single before it is kept, so formatting pos_ again in
            // FBt_Update_Click gives the very text shown here, and an untouched field compares
            // equal.
            pos_[i] = static_cast<float>(v.Dbl());
            return vb::CStr_Sng(pos_[i]);
        });
    forms::Std_Font& f = FLb_Font->Font();
    // The name decides whether the control has a font: when this read fails, the rest is skipped
    // and the frame stays hidden.
    if (vb::On_Error_Resume([&] { f.Name = c->Get(L"Font.Name").Str(); }) == 0) {
        vb::On_Error_Resume([&] {
            f.Size = static_cast<float>(c->Get(L"Font.Size").Dbl());
            f.Italic = c->Get(L"Font.Italic").Str() == L"True";
            f.Bold = c->Get(L"Font.Bold").Str() == L"True";
            f.Underline = c->Get(L"Font.Underline").Str() == L"True";
        });
        Set_Fnt_Cap();
        FFr_Font->Visible(true);
    }
} catch (...) {
    Mod_Main::Err_End(L"Frm_CtlInfo -> Form_Load");
}

// The sample's caption: font name and its size as a whole number of points (the size a Currency,
// 10.5 shows 10, 10.75 shows 11).
void Frm_CtlInfo::Set_Fnt_Cap() {
    const forms::Std_Font& f = FLb_Font->Font();
    // Four decimals, as a Currency holds, remove the noise of the float: a Single 10.2 widens to
    // about 10.1999998 and becomes 10.2 again.
    const double cur = std::round(static_cast<double>(f.Size) * 10000) / 10000;
    // Adding 0.25 before the floor puts the step at three quarters: 10.5 gives 10.75 and so 10,
    // while 10.75 gives 11.0 and so 11.
    FLb_Font->Caption(f.Name + L"  (" + vb::CStr(static_cast<long>(std::floor(cur + 0.25))) + L"pt)");
}

void Frm_CtlInfo::Form_Activate() try {
    Mod_Entry::Set_Cmd_Img(this);
    vb::On_Error_Resume([&] {
        // InfSq counts the list's columns from 0, so 1 means the list is ordered by Tab, and the
        // focus starts in the TabIndex field. A SetFocus that fails is ignored.
        if (Mod_SysInf::SysInfA.InfSq == 1 && FTx_TabIx->Enabled()) FTx_TabIx->SetFocus();
        else FTx_CtlNm->SetFocus();
    });
} catch (...) {
    Mod_Main::Err_End(L"Frm_CtlInfo -> Form_Activate");
}

void Frm_CtlInfo::Form_KeyUp(int& KeyCode, int Shift) try {
    // 85 is the U key, the letter marked in the caption of the update button. Shift must equal one
    // mask exactly, so Ctrl and Alt held together do nothing.
    if ((Shift == forms::vbCtrlMask || Shift == forms::vbAltMask) && KeyCode == 85) FBt_Update_Click();
} catch (...) {
    Mod_Main::Err_End(L"Frm_CtlInfo -> Form_KeyUp");
}

void Frm_CtlInfo::FTx_CtlNm_LostFocus() try {
    // An emptied name is replaced by the control's present one; other unusable names are caught
    // only when FBt_Update_Click writes them.
    if (FTx_CtlNm->Text().empty() && ctl_) FTx_CtlNm->Text(ctl_->Name());
} catch (...) {
    Mod_Main::Err_End(L"Frm_CtlInfo -> FTx_CtlNm_LostFocus");
}

// Changes the caption alone; the control gets the value when FBt_Update_Click runs, so cancelling
// drops it.
void Frm_CtlInfo::FLb_TabStB_Click() try { Frm_CtlInfo_Prp::Upd_Pro_Bol(*FLb_TabStB); } catch (...) {
    Mod_Main::Err_End(L"Frm_CtlInfo -> FLb_TabStB_Click");
}

void Frm_CtlInfo::FLb_EnablB_Click() try { Frm_CtlInfo_Prp::Upd_Pro_Bol(*FLb_EnablB); } catch (...) {
    Mod_Main::Err_End(L"Frm_CtlInfo -> FLb_EnablB_Click");
}

void Frm_CtlInfo::FLb_VsiblB_Click() try { Frm_CtlInfo_Prp::Upd_Pro_Bol(*FLb_VsiblB); } catch (...) {
    Mod_Main::Err_End(L"Frm_CtlInfo -> FLb_VsiblB_Click");
}

void Frm_CtlInfo::FBt_FontS_Click() try {
    auto& bt = Ctl<forms::CommandButton>(L"FBt_FontS");
    // Keeps the button from being pressed again while the font dialog is open.
    bt.Enabled(false);
    forms::Std_Font& f = FLb_Font->Font();
    Mod_ApiDf::Fnt_Inf rec{f.Name, static_cast<long>(std::lround(f.Size)), f.Bold, f.Italic, f.Strikethrough, f.Underline};
    // The label's font is touched only on acceptance. The record carries a size in whole points,
    // so an accepted choice replaces a fractional size even when only the style was changed.
    if (Mod_ApiDf::Sel_Fnt_Inf(rec, true, 72)) {
        f.Name = rec.Name;
        f.Size = static_cast<float>(rec.Size);
        f.Bold = rec.Bold;
        f.Italic = rec.Italic;
        f.Underline = rec.Under;
        f.Strikethrough = rec.Strike;
        Set_Fnt_Cap();
    }
    bt.Enabled(true);
    Mod_Entry::Set_Cmd_Img(this);
} catch (...) {
    Mod_Main::Err_End(L"Frm_CtlInfo -> FBt_FontS_Click");
}

void Frm_CtlInfo::FBt_Update_Click() try {
    if (!ctl_) return;
    // A share of its own keeps the control alive through the whole update, even if ctl_ is reset
    // meanwhile.
    const auto c = ctl_;
    const auto refuse = [&](const std::wstring& text, forms::TextBox& box) {
        Mod_Service::Srv_Dsp_Msg(text, 3, 0, 0, nullptr);
        vb::On_Error_Resume([&] { box.SetFocus(); });
    };
    // The two whole numbers are checked before anything is written: a bad one is refused like a
    // bad position, and the dialog stays open.
    if (FTx_TabIx->Enabled() && !Frm_CtlInfo_Prp::Chk_Lng_Txt(FTx_TabIx->Text()))
        return refuse(L"TabIndexの値が不正です。    ", *FTx_TabIx);
    if (FTx_HlpId->Enabled() && !Frm_CtlInfo_Prp::Chk_Lng_Txt(FTx_HlpId->Text()))
        return refuse(L"HelpContextIDの値が不正です。    ", *FTx_HlpId);
    // Written first and without comparing, so a refused name stops the update before another
    // property has changed.
    if (vb::On_Error_Resume([&] { c->Let(L"Name", vb::Variant(FTx_CtlNm->Text())); }) != 0)
        return refuse(L"オブジェクト名が不正です。    ", *FTx_CtlNm);
    forms::TextBox* pos[] = {FTx_Left, FTx_Top, FTx_Width, FTx_Height};
    for (size_t i = 0; i < 4; ++i) {
        forms::TextBox& box = *pos[i];
        // An unchanged text is skipped, so a position is not rewritten from its displayed,
        // possibly shortened form.
        if (!box.Enabled() || box.Text() == vb::CStr_Sng(pos_[i])) continue;
        if (vb::On_Error_Resume([&] { c->Let(Frm_CtlInfo_Prp::Pos_Nms[i], vb::Variant(box.Text())); }) != 0) {
            // Puts the loaded value back into the control and the box before refusing; positions
            // accepted earlier in this loop stay written.
            vb::On_Error_Resume([&] { c->Let(Frm_CtlInfo_Prp::Pos_Nms[i], vb::Variant(pos_[i])); });
            box.Text(vb::CStr_Sng(pos_[i]));
            return refuse(std::wstring(Frm_CtlInfo_Prp::Pos_Nms[i]) + L"の値が不正です。    ", box);
        }
    }
    // A value the designer refuses (one its form's file cannot hold) is refused as a bad position
    // is: message with the designer's reason, focus, dialog open; what was written before stays.
    const auto put = [&](const wchar_t* prop, const vb::Variant& value, forms::Control& field) {
        const long err = vb::On_Error_Resume([&] { c->Let(prop, value); });
        if (err == 0) return true;
        // Copied at once, since the guarded SetFocus below or the message may replace the error's
        // description.
        const std::wstring reason = vb::Err().Description;
        // 380 is VB's invalid property value. Another error is not the user's entry and goes on to
        // the handler at the end of the method.
        if (err != 380) vb::Raise(err, reason);
        Mod_Service::Srv_Dsp_Msg(std::wstring(prop) + L"の値が不正です。    |" + reason, 3, 0, 0, nullptr);
        vb::On_Error_Resume([&] { field.SetFocus(); });
        return false;
    };
    // The conversion was already tried by Chk_Lng_Txt above, so a text that does not convert has
    // been refused before this point.
    if (FTx_TabIx->Enabled() && !put(L"TabIndex", vb::Variant(vb::CLng(std::wstring_view(FTx_TabIx->Text()))), *FTx_TabIx)) return;
    if (FLb_TabStB->Enabled() &&
        !put(L"TabStop", vb::Variant(Frm_CtlInfo_Prp::Cnv_Pro_Bol(FLb_TabStB->Caption())), *FLb_TabStB))
        return;
    if (FLb_EnablB->Enabled() &&
        !put(L"Enabled", vb::Variant(Frm_CtlInfo_Prp::Cnv_Pro_Bol(FLb_EnablB->Caption())), *FLb_EnablB))
        return;
    if (FLb_VsiblB->Enabled() &&
        !put(L"Visible", vb::Variant(Frm_CtlInfo_Prp::Cnv_Pro_Bol(FLb_VsiblB->Caption())), *FLb_VsiblB))
        return;
    if (FTx_CapTx->Enabled() && !put(L"Caption", vb::Variant(FTx_CapTx->Text()), *FTx_CapTx)) return;
    if (FTx_TolTp->Enabled() && !put(L"ControlTipText", vb::Variant(FTx_TolTp->Text()), *FTx_TolTp)) return;
    if (FTx_Tag->Enabled() && !put(L"Tag", vb::Variant(FTx_Tag->Text()), *FTx_Tag)) return;
    if (FTx_HlpId->Enabled() && !put(L"HelpContextID", vb::Variant(vb::CLng(std::wstring_view(FTx_HlpId->Text()))), *FTx_HlpId))
        return;
    if (FFr_Font->Visible()) {
        const forms::Std_Font& f = FLb_Font->Font();
        auto& bt = Ctl<forms::CommandButton>(L"FBt_FontS");
        // The terms stop at the first refusal, so one message appears and the later font
        // properties are not written. The button takes the focus, as the sample is only a label.
        if (!put(L"Font.Name", vb::Variant(f.Name), bt) || !put(L"Font.Size", vb::Variant(static_cast<double>(f.Size)), bt) ||
            !put(L"Font.Italic", vb::Variant(f.Italic), bt) || !put(L"Font.Bold", vb::Variant(f.Bold), bt) ||
            !put(L"Font.Underline", vb::Variant(f.Underline), bt))
            return;
    }
    auto& inf = forms::Instance<Frm_Inform>();
    forms::ListView& lv = *inf.FLv_Cntrl;
    // Handed the control itself, because the name may just have changed and the loop below finds
    // controls by their row text.
    if (forms::ListItem* sel = lv.SelectedItem()) inf.Set_Lst_Itm(c, *sel);
    if (FTx_TabIx->Enabled()) {
        // One TabIndex change renumbers the siblings: every row's Tab text and key again.
        lv.Visible(false);
        for (forms::ListItem& it : lv.ListItems()) {
            const auto rc = Mod_Form::Ref_Control(it.Text, inf.FVl_MdlNm);
            // -1 stands for a TabIndex that was not read; such a row keeps its Tab text, yet
            // Set_Tab_Seq still receives the -1.
            long tab = -1;
            bool stop = false;
            bool failed = false;
            if (rc) {
                vb::On_Error_Resume([&] { tab = rc->Get(L"TabIndex").Lng(); });
                failed = vb::On_Error_Resume([&] { stop = rc->Get(L"TabStop").Str() == L"True"; }) != 0;
            }
            // Pads to three places: 7 gives "  7" and 12 gives " 12". A star follows when TabStop
            // is False or could not be read, as in "  7*".
            if (tab >= 0) it.SubItems(1, vb::Right(L"  " + vb::CStr(tab), 3) + (!stop || failed ? L"*" : L""));
            inf.Set_Tab_Seq(rc, it, tab);
        }
        // Runs the header's click handler for the current order column, since the new numbers can
        // change the order. Headers count from 1, so InfSq 1 names the second one, Tab.
        inf.FLv_Cntrl_ColumnClick(lv.ColumnHeaders().Item(Mod_SysInf::SysInfA.InfSq + 1));
        lv.Visible(true);
        Mod_Form::Set_Lst_Pos(lv);
    }
    // Reached only when nothing was refused; each refusal above returns and leaves the dialog
    // open.
    forms::Unload(*this);
} catch (...) {
    Mod_Main::Err_End(L"Frm_CtlInfo -> FBt_Update_Click");
}

void Frm_CtlInfo::FBt_Cancel_Click() try {
    // Writes nothing, but does not take back what an earlier, partly refused update has already
    // written.
    forms::Unload(*this);
} catch (...) {
    Mod_Main::Err_End(L"Frm_CtlInfo -> FBt_Cancel_Click");
}

void Frm_CtlInfo::Form_Resize() try {
    Refresh();
} catch (...) {
    Mod_Main::Err_End(L"Frm_CtlInfo -> Form_Resize");
}

void Frm_CtlInfo::Form_Unload(int&) try {
    Mod_Main::MMn_BsyFlg = false;
    FCl_Wrp.clear();
    // Gives up the dialog's hold on the control, so that a closed form does not keep it alive.
    ctl_.reset();
} catch (...) {
    Mod_Main::Err_End(L"Frm_CtlInfo -> Form_Unload");
}
