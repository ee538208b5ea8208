// Frame captions and edge strips: the flat look over the toolkit's 3-D borders.
#include "core/Mod_Entry.h"

#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_SysInf.h"
#include "platform/win32/Win_Gdi.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Vb_Err.h"

namespace Mod_Entry {

namespace {
// The control's name, with its index when it is a member of a control array.
std::wstring Ctl_Nam(const forms::Control& c) {
    std::wstring n = c.Name();
    // Reading Index raises an error for a control outside an array, and the trap then leaves the
    // bare name. Element 2 of an array named Fra gives "Fra2".
    vb::On_Error_Resume([&] { n += std::to_wstring(c.Index()); });
    vb::Err().Clear();
    return n;
}
}  // namespace

// The outline and the caption box are children of the frame, and the label is a child of the box.
// Wdn_Frame finds the first two again by these names.
void Set_Frame(forms::Frame& frm) try {
    const std::wstring n = Ctl_Nam(frm);
    forms::Form& f = frm.Parent();
    auto& sp = static_cast<forms::Shape&>(f.Controls_Add(L"VB.Shape", L"SP" + n, &frm));
    auto& pb = static_cast<forms::PictureBox&>(f.Controls_Add(L"VB.PictureBox", L"PB" + n, &frm));
    auto& lb = static_cast<forms::Label&>(f.Controls_Add(L"VB.Label", L"LB" + n, &pb));
    // The label sizes itself to its caption, so font, text and border are set before its width and
    // height are used to place the box below.
    lb.AutoSize(true);
    lb.Font().Name = frm.Font().Name;
    lb.Font().Size = 9;
    lb.Font().Bold = frm.Font().Bold;
    lb.Caption(frm.Caption());
    lb.ForeColor(forms::vbWindowText);
    lb.BackColor(frm.BackColor());
    lb.Appearance(0);
    lb.BorderStyle(1);
    lb.Visible(true);
    pb.Appearance(0);
    pb.BorderStyle(0);
    // Leaves 90 twips free at the right: in a frame 3000 wide, a label 900 wide starts at 2010 and
    // ends at 2910.
    pb.Move(frm.Width() - lb.Width() - 90, 0, lb.Width(), lb.Height());
    pb.TabStop(false);
    pb.Visible(true);
    sp.Shape_Kind = 0;
    sp.BorderColor = forms::RGB(0, 128, 192);
    // The outline's top edge runs through the middle of the caption: a label 195 high gives 90,
    // and the height loses the same 90 so that the bottom edge stays on the frame's.
    const float mid = (lb.Height() - 15) / 2;
    sp.Move(0, mid, frm.Width(), frm.Height() - mid);
    sp.Visible(true);
    frm.BorderStyle(0);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Entry -> Set_Frame");
}

// Moving the box by the growth keeps its gap to the right edge. A frame that Set_Frame has not
// styled just gets wider.
void Wdn_Frame(forms::Frame& frm, float grow) {
    frm.Width(frm.Width() + grow);
    const std::wstring n = Ctl_Nam(frm);
    forms::Form& f = frm.Parent();
    if (forms::Control* sp = f.Find_Control(L"SP" + n)) sp->Width(frm.Width());
    if (forms::Control* pb = f.Find_Control(L"PB" + n)) pb->Left(pb->Left() + grow);
}

void Drw_Frame(forms::Control& ctl, long mode, bool order) try {
    const float t = Mod_Main::MMn_TPPX;
    forms::Form& f = ctl.Parent();
    const int k = ctl.Kind_Of() == forms::Kind::ComboBox ? 1 : 0;
    const std::wstring n = Ctl_Nam(ctl);
    Mod_Main::MMn_FrmClr = f.Name() == L"Frm_Option" ? win32::GetSysColor(15)
                                                      : static_cast<forms::Color>(Mod_SysInf::SysInfA.WinBC);
    const forms::Color cc = ctl.BackColor(), fc = Mod_Main::MMn_FrmClr;
    // Colours go by strip number, not by edge: mode 2 gives the form's colour to left and right
    // when `order` is true, but to top and bottom when it is false.
    forms::Color col[4] = {cc, cc, cc, cc};
    if (mode == 1) col[1] = col[2] = col[3] = fc;
    else if (mode == 2) col[2] = col[3] = fc;
    else if (mode == 8) col[0] = col[1] = col[2] = col[3] = fc;

    // Screen rectangles are used because Left and Top count from the control's container, while
    // the strips are placed on the form itself.
    win32::RECT rf{}, rcc{};
    win32::GetWindowRect(f.hWnd(), &rf);
    win32::GetWindowRect(ctl.hWnd(), &rcc);
    const int w = static_cast<int>(ctl.Width() / t), h = static_cast<int>(ctl.Height() / t);
    for (int i = 0; i < 4; ++i) {
        const std::wstring sn = n + std::to_wstring(i);
        forms::Control* s = nullptr;
        // A failed lookup means the strip does not exist yet; later calls find it and only restyle
        // it.
        Mod_Main::MMn_LstErr = vb::On_Error_Resume([&] { s = &f.Controls(sn); });
        vb::Err().Clear();
        if (Mod_Main::MMn_LstErr != 0) {
            s = &f.Controls_Add(L"VB.PictureBox", sn);
            s->Move(0, 0, 15, 15);
        }
        // The first strip, put at the form's origin, measures how far that origin lies from the
        // window's outer corner. With the window at 100, the strip at 108 and the control at 148,
        // x0 is 40.
        if (i == 0) {
            s->Move(0, 0);
            win32::RECT rp{};
            win32::GetWindowRect(s->hWnd(), &rp);
            Mod_Main::MMn_FrmOfsX = static_cast<float>(rp.left - rf.left);
            Mod_Main::MMn_FrmOfsY = static_cast<float>(rp.top - rf.top);
        }
        const int x0 = rcc.left - rf.left - static_cast<int>(Mod_Main::MMn_FrmOfsX);
        const int y0 = rcc.top - rf.top - static_cast<int>(Mod_Main::MMn_FrmOfsY);
        struct R { int x, y, w, h; };
        // In pixels; a combo box's right strip starts one pixel further left and is 3 wide instead
        // of 2.
        const R top{x0, y0, w, 2}, bottom{x0, y0 + h - 2, w, 2}, left{x0, y0, 2, h}, right{x0 + w - 2 - k, y0, 2 + k, h};
        const R order_t[4] = {top, bottom, left, right}, order_f[4] = {left, right, top, bottom};
        const R r = order ? order_t[i] : order_f[i];
        s->Move(r.x * t, r.y * t, r.w * t, r.h * t);
        s->BackColor(col[i]);
        s->BorderStyle(0);
        vb::On_Error_Resume([&] {
            s->TabStop(false);
            s->ZOrder(0);
        });
        s->Visible(mode != -1);
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Entry -> Drw_Frame");
}

}  // namespace Mod_Entry
