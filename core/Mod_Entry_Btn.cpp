// Custom buttons: the face picture "IB_<suffix>" and caption label "LB_<suffix>" laid over every
// command button, and their refresh Set_Cmd_Img.
#include "core/Mod_Entry.h"

#include <algorithm>
#include <cmath>

#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Ui.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/forms/Globals.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Num.h"

namespace Mod_Entry {

namespace {

// The box or circle of a check box or option button and the gap before its caption, in pixels.
constexpr int Chk_Lead_Px = 17;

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

// One face: its button and caption follow the button, its face the pointer. `w` is the window under
// the pointer, 0 for a window not in front (no hover or pressed face there). A disabled button is
// drawn disabled wherever the pointer is: the face lies under the pointer while the click that
// disabled it is handled.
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
        if (w && w == p.hWnd() && p.Enabled()) face = win32::GetKeyState(win32::VK_LBUTTON) < 0 ? 702 : 701;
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

float Cap_Need(const forms::Control& c) {
    using forms::Kind;
    std::wstring caption;
    int edge = 0;
    switch (c.Kind_Of()) {
        case Kind::Label:
            caption = static_cast<const forms::Label&>(c).Caption();
            edge = c.BorderStyle() == 1 ? 2 : 0;
            break;
        case Kind::CheckBox: caption = static_cast<const forms::CheckBox&>(c).Caption(); edge = Chk_Lead_Px; break;
        case Kind::OptionButton: caption = static_cast<const forms::OptionButton&>(c).Caption(); edge = Chk_Lead_Px; break;
        case Kind::CommandButton: caption = static_cast<const forms::CommandButton&>(c).Caption(); edge = 8; break;
        default: return 0;
    }
    if (caption.empty()) return 0;
    std::wstring shown;  // "&" marks the access key and is not drawn; "&&" draws one
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == L'&' && i + 1 < caption.size()) ++i;
        shown += caption[i];
    }
    // A pixel to spare: the control's width is rounded to pixels.
    return std::ceil(static_cast<float>(edge + forms::Text_Width_Px(shown, c.Font()) + 1) * Mod_Main::MMn_TPPX);
}

namespace {
// A command button's face and caption where the button now stands, drawn afresh at its width.
void Fol_Fac(forms::Form& frm, forms::Control& c) {
    if (c.Kind_Of() != forms::Kind::CommandButton) return;
    std::wstring sfx = c.Name();
    if (c.In_Array()) sfx += L"_" + std::to_wstring(c.Index());
    forms::Control* face = frm.Find_Control(L"IB_" + sfx);
    if (!face) return;
    face->Move(c.Left(), c.Top(), c.Width());
    face->Tag(L"");
    if (forms::Control* l = frm.Find_Control(L"LB_" + sfx); l && l->Container() == face)
        l->Left((face->Width() - l->Width()) / 2);
}
}  // namespace

float Fit_Row(forms::Form& frm, const std::vector<forms::Control*>& row, bool to_left) {
    float shift = 0;
    for (size_t k = 0; k < row.size(); ++k) {
        forms::Control* c = row[to_left ? row.size() - 1 - k : k];
        const float grow = std::max(0.0f, Cap_Need(*c) - c->Width());
        c->Move(to_left ? c->Left() - shift - grow : c->Left() + shift, c->Top(), c->Width() + grow);
        if (c->Kind_Of() == forms::Kind::Label) {  // a label as tall as its text, too
            const int edge = c->BorderStyle() == 1 ? 2 : 0;
            c->Height(std::max(c->Height(), static_cast<float>(forms::Text_Height_Px(c->Font()) + edge) * Mod_Main::MMn_TPPY));
        }
        Fol_Fac(frm, *c);
        shift += grow;
    }
    return shift;
}

float Fit_Column(forms::Form& frm, const std::vector<forms::Control*>& column) {
    float grow = 0;
    for (forms::Control* c : column) grow = std::max(grow, Fit_Row(frm, {c}));
    if (grow <= 0) return 0;
    float width = 0;
    for (forms::Control* c : column) width = std::max(width, c->Width());
    for (forms::Control* c : column) {
        c->Width(width);
        Fol_Fac(frm, *c);
    }
    return grow;
}

float Fit_Boxed(forms::Form& frm, const std::vector<forms::Control*>& labels) {
    Fit_Column(frm, labels);
    float grow = 0;
    for (forms::Control* l : labels)
        if (forms::Control* box = l->Container())
            grow = std::max(grow, l->Width() + 2 * Mod_Main::MMn_TPPX - box->ScaleWidth());
    if (grow <= 0) return 0;
    for (forms::Control* l : labels)
        if (forms::Control* box = l->Container()) box->Width(box->Width() + grow);
    return grow;
}

void Shift_Row(forms::Form& frm, const std::vector<forms::Control*>& row, float dx) {
    for (forms::Control* c : row) {
        c->Left(c->Left() + dx);
        Fol_Fac(frm, *c);
    }
}

void Set_Cmd_Img(forms::Form* frm) try {
    if (!frm && forms::Forms_Count() == 0) return;
    win32::POINT pt{};
    win32::GetCursorPos(&pt);
    win32::HWND w = win32::WindowFromPoint(pt);
    forms::Form* f = frm ? frm : Fnd_Frm(pt, w);
    if (!f) return;
    // Only the foreground window and the message box show hover and pressed faces; every other window's
    // faces still follow their buttons' state, position and caption.
    if (f->Name() != L"Frm_MsgBox" && f->hWnd() != win32::GetForegroundWindow()) w = 0;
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
