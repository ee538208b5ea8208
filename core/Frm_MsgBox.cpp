// The message window.
#include "core/Frm_MsgBox.h"

#include <cmath>

#include "core/Mod_ApiDf.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Lnk.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Ui.h"
#include "platform/forms/Globals.h"
#include "platform/win32/Win_Dlg.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Text_Cmp.h"
#include "runtime/Vb_Str.h"

namespace {
struct Line_Ctl : forms::Shape {
    Line_Ctl(forms::Form& f, std::wstring name, int index) : Shape(f, forms::Kind::Line, std::move(name), index) {}
};
void Set_Fnt(forms::Control& c, float size, bool bold) {
    c.Font().Name = L"Meiryo UI";
    c.Font().Size = size;
    c.Font().Bold = bold;
}
}  // namespace

Frm_MsgBox::Frm_MsgBox() : Form(Form_Name) {
    On(L"Form_Load", &Frm_MsgBox::Form_Load);
    On(L"Form_Activate", &Frm_MsgBox::Form_Activate);
    On(L"Form_KeyUp", &Frm_MsgBox::Form_KeyUp);
    On(L"Form_QueryUnload", &Frm_MsgBox::Form_QueryUnload);
    On(L"Form_Unload", &Frm_MsgBox::Form_Unload);
    Def(L"FBt_Buttun_Click", &Frm_MsgBox::FBt_Buttun_Click);
}

long Frm_MsgBox::Nul_Rsl(long buttons) {
    switch (buttons) {
        case 1: case 3: return 2;
        case 4: return 7;
        default: return 1;
    }
}

void Frm_MsgBox::Design() {
    BorderStyle(0);
    ControlBox(false);
    Move(0, 0, 5880, 1950);
    BackColor(forms::RGB(248, 248, 255));
    FPc_Title = &Add<forms::PictureBox>(L"FPc_Title", 0, 0, 5880, 315);
    FPc_Title->BackColor(forms::RGB(128, 128, 255));
    FPc_Title->BorderStyle(0);
    FPc_Title->Tag(L"NR");
    FLb_ProNm = &Add<forms::Label>(L"FLb_ProNm", 120, 60, NAN, NAN, FPc_Title);
    FLb_ProNm->AutoSize(true);
    FLb_ProNm->BackStyle(0);
    FLb_ProNm->ForeColor(forms::RGB(255, 255, 255));
    FLb_ProNm->Tag(L"NR");
    Set_Fnt(*FLb_ProNm, 9, true);
    Add_Element<Line_Ctl>(L"FSp_Line1", 1).BorderColor = forms::RGB(255, 255, 255);
    Add_Element<Line_Ctl>(L"FSp_Line1", 0).BorderColor = forms::RGB(192, 192, 192);
    FPc_Icon = &Add<forms::PictureBox>(L"FPc_Icon", 270, 480, 720, 720);
    FPc_Icon->BorderStyle(0);
    auto& msg = Add_Element<forms::Label>(L"FLb_Msg", 0, 1200, 540, NAN, 255);
    msg.AutoSize(true);
    Set_Fnt(msg, 9.75f, false);
    const wchar_t* caps[] = {L"はい(&Y)", L"いいえ(&N)", L"キャンセル"};
    for (int i = 0; i < 3; ++i) {
        auto& b = Add_Element<forms::CommandButton>(L"FBt_Buttun", i, 0, 0, 1335, 435);
        b.Caption(caps[i]);
        Set_Fnt(b, 9.75f, false);
        b.Visible(i == 0);
    }
    FPc_Line = &Add<forms::PictureBox>(L"FPc_Line", 0, 1920, 5880, 30);
    FPc_Line->BackColor(forms::RGB(128, 128, 255));
    FPc_Line->BorderStyle(0);
    FPc_Line->Tag(L"NR");
}

void Frm_MsgBox::Form_Load() try {
    using Mod_Main::MMn_TPPX;
    using Mod_Main::MMn_TPPY;
    const Mod_Main::Msg_Prm& prm = Mod_Main::MMn_MsgPrm;
    Mod_Entry::Set_Chk_Col(*this, FCl_Wrp);
    Mod_ApiDf::Set_Win_Top(hWnd());

    const float w0 = Width(), h0 = Height();
    const float dx = Width() - ScaleWidth(), dy = Height() - ScaleHeight();
    const std::vector<std::wstring> lines = vb::Split(prm.Text, L"|");
    auto& first = Ctl<forms::Label>(L"FLb_Msg", 0);
    float top = first.Top(), widest = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        forms::Label* lbl = &first;
        if (i > 0) {
            lbl = &static_cast<forms::Label&>(Load_Element(L"FLb_Msg", static_cast<int>(i)));
            lbl->Visible(true);
            lbl->Top(top + 1.25f * first.Height());
            lbl->AutoSize(true);
        }
        std::wstring line = lines[i];
        while (line.size() > 1 && vb::Eq_Txt(std::wstring_view(line).substr(line.size() - 1), L" ")) line.pop_back();
        lbl->Caption(line);
        top = lbl->Top();
        widest = std::max(widest, lbl->Width());
    }
    const float wc = std::max(first.Left() + widest + 300, w0);
    const float hc = std::max(top + 1410, h0);
    float width = dx + wc;
    win32::RECT vbi{};
    if (Mod_Main::MMn_VBIWHd && win32::GetWindowRect(Mod_Main::MMn_VBIWHd, &vbi))
        width = std::min(width, static_cast<float>(vbi.right - vbi.left) * MMn_TPPX);
    Move(Left(), Top(), width, dy + hc);

    float x = wc - 1590;
    const float y = hc - 660;
    auto btn = [&](int i) -> forms::CommandButton& { return Ctl<forms::CommandButton>(L"FBt_Buttun", i); };
    if (prm.Buttons == 1 || prm.Buttons == 3) {
        btn(2).Visible(true);
        btn(2).Move(x, y);
        x -= 1470;
    }
    if (prm.Buttons == 3 || prm.Buttons == 4) {
        btn(1).Visible(true);
        btn(1).Move(x, y);
        x -= 1470;
    }
    btn(0).Visible(true);
    btn(0).Caption(prm.Buttons == 3 || prm.Buttons == 4 ? L"はい(&Y)" : L"Ｏｋ");
    btn(0).Move(x, y);

    win32::RECT own{}, work{};
    win32::GetWindowRect(prm.Owner ? prm.Owner->hWnd() : Mod_Main::MMn_VBIWHd, &own);
    win32::SystemParametersInfoA(win32::SPI_GETWORKAREA, 0, &work, 0);
    const long w = std::lround(Width() / MMn_TPPX), h = std::lround(Height() / MMn_TPPY);
    long px = std::lround((own.right - own.left - w) / 2.0 + own.left);
    if (px < 0) px = 0;
    if (px + w > work.right) px = work.right - w;
    long py = std::lround((own.bottom - own.top - h) / 2.0 + own.top);
    if (py < 0) py = 0;
    if (py + h > work.bottom) py = work.bottom - h;
    Move(static_cast<float>(px) * MMn_TPPX, static_cast<float>(py) * MMn_TPPY);

    FPc_Title->Move(0, 0, ScaleWidth());
    FLb_ProNm->Caption(vb::Trim(Mod_Main::MMn_UprLnk.Set_Pro_Nam ? Mod_Main::MMn_UprLnk.Set_Pro_Nam() : Mod_Main::MMn_PrdNm));
    FLb_ProNm->Left(FPc_Title->ScaleWidth() - FLb_ProNm->Width() - 150);
    FLb_ProNm->ForeColor(forms::RGB(255, 255, 255));
    auto& l1 = Ctl<forms::Shape>(L"FSp_Line1", 1);
    l1.X1 = 0, l1.X2 = ScaleWidth(), l1.Y1 = l1.Y2 = FPc_Title->Height();
    auto& l0 = Ctl<forms::Shape>(L"FSp_Line1", 0);
    l0.X1 = 0, l0.X2 = ScaleWidth(), l0.Y1 = l0.Y2 = FPc_Title->Height() + MMn_TPPY;
    if (prm.Icon >= 1 && prm.Icon <= 4)
        Mod_ApiDf::Rev_Image(10 + prm.Icon, *FPc_Icon, forms::RGB(255, 255, 255), static_cast<long>(BackColor()));
    FPc_Line->Move(0, Height() - 30, ScaleWidth());
} catch (...) {
    Mod_Main::Err_End(L"Frm_MsgBox -> Form_Load");
}

void Frm_MsgBox::Form_Activate() try {
    static constexpr const wchar_t* Snd[] = {L"SystemHand", L"SystemQuestion", L"SystemExclamation", L"SystemAsterisk"};
    const long icon = Mod_Main::MMn_MsgPrm.Icon;
    if (icon >= 1 && icon <= 4) win32::PlaySoundA(Snd[icon - 1], 0, win32::SND_ASYNC);
    forms::Screen::MousePointer(1);
    Mod_Entry::Set_Cmd_Img(this);
} catch (...) {
    Mod_Main::Err_End(L"Frm_MsgBox -> Form_Activate");
}

void Frm_MsgBox::Form_KeyUp(int& KeyCode, int Shift) try {
    if (Shift != forms::vbCtrlMask && Shift != forms::vbAltMask) return;
    if (KeyCode == 89) {
        FBt_Buttun_Click(0);
    } else if (KeyCode == 78) {
        // The box's own negative answer: No, else Cancel, else (an OK box) OK.
        const long set = Mod_Main::MMn_MsgPrm.Buttons;
        FBt_Buttun_Click(set == 3 || set == 4 ? 1 : set == 1 ? 2 : 0);
    }
} catch (...) {
    Mod_Main::Err_End(L"Frm_MsgBox -> Form_KeyUp");
}

void Frm_MsgBox::FBt_Buttun_Click(int Index) try {
    Mod_Main::Msg_Prm& prm = Mod_Main::MMn_MsgPrm;
    if (Index == 0) prm.Result = prm.Buttons == 3 || prm.Buttons == 4 ? 6 : 1;
    else if (Index == 1) prm.Result = 7;
    else if (Index == 2) prm.Result = 2;
    forms::Unload(*this);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_MsgBox -> FBt_Buttun_Click");
}

void Frm_MsgBox::Form_QueryUnload(int& Cancel, int UnloadMode) try {
    if (UnloadMode == forms::vbFormControlMenu) Cancel = 1;
} catch (...) {
    Mod_Main::Err_End(L"Frm_MsgBox -> Form_QueryUnload");
}

void Frm_MsgBox::Form_Unload(int&) try {
} catch (...) {
    Mod_Main::Err_End(L"Frm_MsgBox -> Form_Unload");
}
