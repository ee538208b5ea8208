// The statement template editor.
#include "codetools/Frm_State.h"

#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Lnk.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Picture_Box.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Str.h"

namespace Frm_State_Cln {

// Checks and cleans a statement template's title and body, and runs the dialog in which they are
// edited. Data travels through the two properties Sta_Ttl and Sta_Txt of the Frm_Insert instance:
// Form_Load copies them into the boxes, and Put_Hnd writes the result back. Confirming passes the
// boxes through Cln_Sta_Inp, and a refused input leaves both the dialog and the hand-over as they
// were. The body arrives with real line breaks but leaves with "#vbCrLf#" markers. Whichever way
// the dialog closes, the hand-over must be written before the unload finishes, because the opener
// reads it afterwards.
Sta_Cln Cln_Sta_Inp(const std::wstring& title, const std::wstring& body) {
    Sta_Cln out;
    // A lone CR or LF would break the phrase list's line: the title keeps none.
    std::wstring t = vb::Replace(vb::Replace(vb::Replace(vb::Replace(title, L"\r\n", L""), L"\t", L""), L"\r", L""), L"\n", L"");
    t = vb::Trim(t);
    if (t.empty()) {
        out.Err = Sta_Err::No_Title;
        return out;
    }
    // The search needs the cleaned title, since removing characters can create a separator: "#||",
    // a TAB and "||#" match only once the TAB is gone.
    if (t.find(L"#||||#") != std::wstring::npos) {
        out.Err = Sta_Err::Sep_Title;
        return out;
    }
    // This stripped copy only decides whether the body has content; the stored body is built from
    // the original below. A body of blanks and line breaks must stop here, because an empty body
    // in the hand-over means cancelled.
    const std::wstring test =
        vb::Trim(vb::Replace(vb::Replace(vb::Replace(vb::Replace(body, L"\r\n", L""), L"\t", L""), L"\r", L""), L"\n", L""));
    if (test.empty()) {
        out.Err = Sta_Err::No_Body;
        return out;
    }
    // The pair goes first so that it yields one marker: "a", CR LF, "b" becomes "a#vbCrLf#b". With
    // the single characters replaced first it would yield two.
    std::wstring b = vb::Replace(body, L"\r\n", L"#vbCrLf#");
    b = vb::Replace(vb::Replace(b, L"\r", L"#vbCrLf#"), L"\n", L"#vbCrLf#");
    // TABs go before the trim, so blanks standing in front of a trailing TAB are cut as well.
    b = vb::RTrim(vb::Replace(b, L"\t", L""));
    // The marker is 8 characters long. Just one is cut, so a body ending in two line breaks keeps
    // one of them.
    if (b.ends_with(L"#vbCrLf#")) b.resize(b.size() - 8);
    // 6 is the length of "#||||#". The body is measured after conversion, so each line break
    // counts as 8: a 5-character title with "ab", a break and "cd" makes 5 + 6 + 12 = 23. A line
    // of exactly Sta_Max_Len still passes.
    if (static_cast<long>(t.size() + 6 + b.size()) > Mod_SysInf::Sta_Max_Len) {
        out.Err = Sta_Err::Too_Long;
        return out;
    }
    out.Ttl = t;
    out.Txt = b;
    return out;
}

}  // namespace Frm_State_Cln

namespace {

// The owner is found by its form name and used through CallByName, so this source does not depend
// on the class Frm_Insert.
forms::Form& Fst_Own() { return forms::Instance(L"Frm_Insert"); }

}  // namespace

Frm_State::Frm_State() : Form(Form_Name) {
    On(L"Form_Load", &Frm_State::Form_Load);
    On(L"Form_Activate", &Frm_State::Form_Activate);
    On(L"Form_KeyUp", &Frm_State::Form_KeyUp);
    On(L"Form_QueryUnload", &Frm_State::Form_QueryUnload);
    On(L"Form_Unload", &Frm_State::Form_Unload);
    Def(L"FBt_Cancel_Click", &Frm_State::FBt_Cancel_Click);
    Def(L"FBt_OK_Click", &Frm_State::FBt_OK_Click);
}

void Frm_State::Design() {
    using namespace forms;
    BorderStyle(3);
    Move(0, 0, 7200, 5400);
    // Lets the form see keys while a text box has the focus; Form_KeyUp depends on it.
    KeyPreview(true);
    Add<Label>(L"FLb_Title", 0, 0, 7080, 255).Caption(L" タイトル");
    FTx_Title = &Add<TextBox>(L"FTx_Title", 0, 255, 7080, 315);
    Add<Label>(L"FLb_State", 0, 570, 7080, 255).Caption(L" 定型文 ");
    auto& frame = Add<PictureBox>(L"FPc_State", 0, 825, 7080, 3600);
    FTx_State = &Add<TextBox>(L"FTx_State", 60, 60, 6960, 3480, &frame);
    FTx_State->MultiLine(true);
    auto& bar = Add<PictureBox>(L"FPc_CmdBt", 3780, 4425, 3300, 420);
    Add<CommandButton>(L"FBt_OK", 30, 30, 1590, 360, &bar).Caption(L"登録(&C)");
    Add<CommandButton>(L"FBt_Cancel", 1650, 30, 1590, 360, &bar).Caption(L"キャンセル");
}

void Frm_State::Form_Load() try {
    using namespace forms;
    auto& s = Mod_SysInf::SysInfA;
    Mod_Main::MMn_BsyFlg = true;
    // Makes the window in MMn_VBIWHd the dialog's owner, which keeps the dialog in front of it.
    win32::SetWindowLongA(hWnd(), win32::GWL_HWNDPARENT, Mod_Main::MMn_VBIWHd);
    if (Mod_Main::MMn_UprLnk.Mov_Frm_Ctr) Mod_Main::MMn_UprLnk.Mov_Frm_Ctr(hWnd(), Mod_Main::MMn_VBIWHd);
    Caption(L" 定型文の編集");
    Mod_Entry::Set_Chk_Col(*this, FCl_Wrp);
    const std::wstring font = vb::Trim(s.FntNm2.Str());
    if (!font.empty()) FTx_State->Font().Name = font;
    FTx_State->Font().Charset = 128;
    // A size of 0 or less leaves the box's own font size in place, as an empty font name does
    // above.
    if (s.FntSz2 > 0) FTx_State->Font().Size = s.FntSz2;
    auto& frame = Ctl<PictureBox>(L"FPc_State");
    for (Control* c : {static_cast<Control*>(FTx_Title), static_cast<Control*>(&frame), static_cast<Control*>(FTx_State)})
        c->BackColor(static_cast<Color>(s.InsBC1));
    // The layout inside the dialog: labels and title across, the body frame filling what the button
    // bar leaves, the body inset by 60 twips, the bar at the right under the frame.
    auto& bar = Ctl<PictureBox>(L"FPc_CmdBt");
    auto& lt = Ctl<Label>(L"FLb_Title");
    auto& ls = Ctl<Label>(L"FLb_State");
    const float w = ScaleWidth(), h = ScaleHeight();
    lt.Move(0, 0, w, lt.Height());
    FTx_Title->Move(0, lt.Height(), w, FTx_Title->Height());
    ls.Move(0, FTx_Title->Top() + FTx_Title->Height(), w, ls.Height());
    const float top = ls.Top() + ls.Height();
    // With the design heights, top is 255 + 315 + 255 = 825 and the bar takes 420, so a client
    // height of 5000 gives the frame 3755. The floor of 240 keeps the height from turning
    // negative.
    frame.Move(0, top, w, std::max(240.0f, h - top - bar.Height()));
    // Must follow the frame's move, since it reads the frame's new inner size; 120 is the inset of
    // 60 on both sides.
    FTx_State->Move(60, 60, std::max(0.0f, frame.ScaleWidth() - 120), std::max(0.0f, frame.ScaleHeight() - 120));
    bar.Move(w - bar.Width(), frame.Top() + frame.Height());
    // Nothing is decoded here: the opener has to supply the body with real line breaks, as a
    // marker would show up as text.
    FTx_Title->Text(forms::CallByName(Fst_Own(), L"Sta_Ttl", forms::VbGet).Str());
    FTx_State->Text(forms::CallByName(Fst_Own(), L"Sta_Txt", forms::VbGet).Str());
} catch (...) {
    Mod_Main::Err_End(L"Frm_State -> Form_Load");
}

void Frm_State::Put_Hnd(const std::wstring& title, const std::wstring& body) {
    forms::CallByName(Fst_Own(), L"Sta_Ttl", forms::VbLet, {vb::Variant(title)});
    forms::CallByName(Fst_Own(), L"Sta_Txt", forms::VbLet, {vb::Variant(body)});
}

void Frm_State::Form_Activate() try {
    Mod_Entry::Set_Cmd_Img(this);
} catch (...) {
    Mod_Main::Err_End(L"Frm_State -> Form_Activate");
}

void Frm_State::FBt_OK_Click() try {
    using namespace Frm_State_Cln;
    const Sta_Cln c = Cln_Sta_Inp(FTx_Title->Text(), FTx_State->Text());
    // Shows the reason, then puts the caret in the box at fault. A failing SetFocus is ignored, so
    // it cannot replace the message with an error.
    const auto refuse = [](const wchar_t* text, forms::TextBox& box) {
        Mod_Service::Srv_Dsp_Msg(text, 3, 0, 0, nullptr);
        vb::On_Error_Resume([&] { box.SetFocus(); });
    };
    switch (c.Err) {
        case Sta_Err::No_Title: refuse(L"タイトルを入力してください。    ", *FTx_Title); return;
        // The phrase list splits its line at the first separator: a title holding one reads back wrong.
        case Sta_Err::Sep_Title: refuse(L"このタイトルは登録できません。(区切りの文字列を含んでいます)    ", *FTx_Title); return;
        case Sta_Err::No_Body: refuse(L"定型文を入力してください。    ", *FTx_State); return;
        case Sta_Err::Too_Long: {
            const std::wstring msg = L"定型文が長すぎるため登録できません。(上限" + std::to_wstring(Mod_SysInf::Sta_Max_Len) + L"文字)    ";
            refuse(msg.c_str(), *FTx_State);
            return;
        }
        case Sta_Err::None: break;
    }
    // Written before the unload. Form_QueryUnload then runs with a mode other than
    // vbFormControlMenu, so it does not empty these values again.
    Put_Hnd(c.Ttl, c.Txt);
    forms::Unload(*this);
} catch (...) {
    Mod_Main::Err_End(L"Frm_State -> FBt_OK_Click");
}

void Frm_State::FBt_Cancel_Click() try {
    Put_Hnd(L"", L"");
    forms::Unload(*this);
} catch (...) {
    Mod_Main::Err_End(L"Frm_State -> FBt_Cancel_Click");
}

void Frm_State::Form_KeyUp(int& KeyCode, int Shift) try {
    if ((Shift == forms::vbCtrlMask || Shift == forms::vbAltMask) && KeyCode == 'C') FBt_OK_Click();
} catch (...) {
    Mod_Main::Err_End(L"Frm_State -> Form_KeyUp");
}

void Frm_State::Form_QueryUnload(int&, int UnloadMode) try {
    // Closing from the title bar bypasses both buttons, so the cancel signal is written here;
    // otherwise the values handed in would remain and read as a confirmed edit.
    if (UnloadMode == forms::vbFormControlMenu) Put_Hnd(L"", L"");
} catch (...) {
    Mod_Main::Err_End(L"Frm_State -> Form_QueryUnload");
}

void Frm_State::Form_Unload(int&) try {
    // Ends the busy state that Form_Load began; it has to be released on every way out of the
    // dialog.
    Mod_Main::MMn_BsyFlg = false;
    FCl_Wrp.clear();
} catch (...) {
    Mod_Main::Err_End(L"Frm_State -> Form_Unload");
}
