// Custom buttons: the face picture "IB_<suffix>" and caption label "LB_<suffix>" laid over every
// command button, and their refresh Set_Cmd_Img.
#include "core/Mod_Entry.h"

#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Ui.h"
#include "platform/forms/Globals.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Num.h"

namespace Mod_Entry {

namespace {

// The number at the start of a tag; 0 for an empty tag or one that does not begin with a number.
long Tag_Num(const std::wstring& tag) { return static_cast<long>(vb::Val(tag)); }

void Cen_Lbl(forms::Label& l, const forms::PictureBox& p) {
    l.Move((p.Width() - l.Width()) / 2, (p.Height() - l.Height()) / 2);
}

// The form the refresh works on, when none was given.
forms::Form* Fnd_Frm(win32::POINT pt, win32::HWND& w) {
    if (Mod_Main::MMn_MsgFlg && Mod_Main::MMn_RdyFlg)
        if (forms::Form* f = forms::Find_Instance(L"Frm_MsgBox"); f && f->Loaded()) return f;
    for (forms::Form* f : forms::Forms())
        if (w && win32::GetAncestor(w, win32::GA_ROOT) == f->hWnd()) return f;
    for (forms::Form* f : forms::Forms()) {
        win32::RECT rc{};
        win32::GetWindowRect(f->hWnd(), &rc);
        // Measured from the window's outer corner, not from its client area.
        w = win32::ChildWindowFromPoint(f->hWnd(), win32::POINT{pt.x - rc.left, pt.y - rc.top});
        if (w) return f;
    }
    return nullptr;
}

// One face: its button and caption follow the button, its face the pointer.
void Rfr_Fac(forms::Form& f, forms::PictureBox& p, win32::HWND w) {
    const std::wstring sfx = p.Name().substr(3);
    forms::Control* b = nullptr;
    if (const size_t u = sfx.rfind(L'_'); u != std::wstring::npos && vb::IsNumeric(sfx.substr(u + 1)))
        b = &f.Controls(sfx.substr(0, u), static_cast<int>(vb::CLng(sfx.substr(u + 1))));
    else
        b = &f.Controls(sfx);
    auto& btn = dynamic_cast<forms::CommandButton&>(*b);
    auto& l = f.Ctl<forms::Label>(L"LB_" + sfx);

    if (btn.Left() != p.Left() || btn.Top() != p.Top()) {
        p.Move(btn.Left(), btn.Top());
        p.ZOrder(0);
    }
    if (p.Visible() != btn.Visible()) p.Visible(btn.Visible());
    if (p.Enabled() != btn.Enabled()) p.Enabled(btn.Enabled());
    if (p.ToolTipText() != btn.ToolTipText()) p.ToolTipText(btn.ToolTipText());

    long face = 0;
    if (!Mod_Main::MPs_LBtDwn) {
        if (w == p.hWnd()) face = win32::GetKeyState(win32::VK_LBUTTON) < 0 ? 702 : 701;
        else face = p.Enabled() ? 703 : 704;
    }
    if (face != 0 && face != Tag_Num(p.Tag()))
        p.PaintPicture(Mod_Main::Lod_Res_Pic(face), 0, 0, p.Width(), p.Height());

    const bool fixed = Tag_Num(l.Tag()) != 0;
    if (!fixed || l.Caption() != btn.Caption()) {
        l.Font().Size = btn.Font().Size;
        l.Caption(btn.Caption());
        l.ToolTipText(btn.ToolTipText());
        if (const long left = Tag_Num(btn.Tag()); left != 0) l.Move(static_cast<float>(left), (p.Height() - l.Height()) / 2);
        else Cen_Lbl(l, p);
    }
    if (!fixed || l.Enabled() != btn.Enabled()) {
        l.Enabled(btn.Enabled());
        const auto bc = static_cast<int32_t>(btn.BackColor());
        l.ForeColor(!btn.Enabled() ? forms::RGB(242, 242, 242) : bc >= 0 ? btn.BackColor() : forms::vbWindowText);
    }
    if (p.Tag() != std::to_wstring(face)) p.Tag(std::to_wstring(face));
}

}  // namespace

void Add_Cus_Btn(forms::Form& frm) {
    std::vector<forms::CommandButton*> btns;
    for (const auto& c : frm.All_Controls())
        if (auto* b = dynamic_cast<forms::CommandButton*>(c.get()); b && b->Name() != L"FBt_Erase") btns.push_back(b);
    for (forms::CommandButton* b : btns) {
        std::wstring sfx = b->Name();
        vb::On_Error_Resume([&] { sfx += L"_" + std::to_wstring(b->Index()); });
        vb::Err().Clear();
        auto& p = static_cast<forms::PictureBox&>(frm.Controls_Add(L"VB.PictureBox", L"IB_" + sfx, b->Container()));
        p.Move(b->Left(), b->Top(), b->Width(), b->Height());
        p.BorderStyle(0);
        p.AutoRedraw(true);
        p.TabStop(false);
        p.ZOrder(0);
        auto& l = static_cast<forms::Label&>(frm.Controls_Add(L"VB.Label", L"LB_" + sfx, &p));
        l.Visible(true);
        l.AutoSize(true);
        l.BackStyle(0);
        l.Font().Size = 10;
        l.Caption(b->Caption());
        Cen_Lbl(l, p);
    }
}

void Set_Cmd_Img(forms::Form* frm) try {
    if (!frm && forms::Forms_Count() == 0) return;
    win32::POINT pt{};
    win32::GetCursorPos(&pt);
    win32::HWND w = win32::WindowFromPoint(pt);
    forms::Form* f = frm ? frm : Fnd_Frm(pt, w);
    if (!f) return;
    if (f->Name() != L"Frm_MsgBox" && f->hWnd() != win32::GetForegroundWindow()) return;
    std::vector<forms::Control*> ctls;
    for (const auto& c : f->All_Controls()) ctls.push_back(c.get());
    for (forms::Control* c : ctls) {
        if (c->Kind_Of() == forms::Kind::OptionButton) c->TabStop(false);
        if (c->Kind_Of() == forms::Kind::PictureBox && c->Name().starts_with(L"IB_"))
            Rfr_Fac(*f, static_cast<forms::PictureBox&>(*c), w);
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Entry -> Set_Cmd_Img");
}

}  // namespace Mod_Entry
