// The options dialog: its pages, page switching, keys, キャンセル, 規定値 and closing.
#include "options/Frm_Option.h"

#include <algorithm>

#include "codewin/Mod_Sub.h"
#include "core/Mod_Main.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_Service.h"
#include "options/Frm_Option_Tbl.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Mod_Form_Pos.h"

namespace {

// Builds the dialog's controls from the rows of Opt_Tbl and runs its life from load to unload.
// Design has Pag_Bld turn the rows of a page into controls on that page's frame; Form_Load then
// stacks the frames at one place and size, and a click in FLx_Menu shows one of them through
// Shw_Opt_Pag. Form_Load also copies the settings record SysInfA before 規定値 can overwrite it, and
// Form_Unload puts the copy back unless OPT_Applied is set. MMn_BsyFlg is set at load and cleared
// at unload, so the two handlers belong together.
const wchar_t* const Opt_Ttl = L"オプション設定";

// The designer's places, twips.
constexpr float Pag_Lft = 3450, Pag_Top = 420, Pag_Wid = 6375, Pag_Hgt_Max = 8265;
// Controls beside a row label start at 150 + Lbl_Wid = 2800, which leaves 3425 twips up to the
// right margin of 150.
constexpr float Lin_Hgt = 300, Lbl_Wid = 2650;

// Lays the controls of the rows out on their page frames, top to bottom, a line per row label.
class Pag_Bld {
public:
    explicit Pag_Bld(Frm_Option& f) : f_(f) {}

    // Places the rows in table order and returns the height the frame needs. Setting line_ to null
    // makes the first row start at y_ = 330 instead of one line further down.
    float Build(int page, forms::Frame& fr) {
        fr_ = &fr;
        y_ = 330;
        line_ = nullptr;
        for (const Opt_Tbl::Row& r : Opt_Tbl::Rows())
            if (r.Page == page) Add_Row(r);
        // y_ is still the top of the last line, so that line's own height and its second label
        // line are added before the bottom margin.
        return y_ + more_ + Lin_Hgt + 150;
    }

private:
    Frm_Option& f_;
    forms::Frame* fr_ = nullptr;
    float y_ = 0, x_ = 0;
    const wchar_t* line_ = nullptr;  // the row label of the line being filled
    float more_ = 0;                 // what the line's row label takes below the line (a second line)
    // The count runs on from page to page, because one Pag_Bld builds them all and an index may
    // occur just once on the form.
    int lbl_ = 0;                    // generated labels FLb_Text(n)

    forms::Label& Lbl(const std::wstring& cap, float x, float y, float w, const wchar_t* name = nullptr) {
        auto& l = name ? f_.Add<forms::Label>(name, x, y, w, 240, fr_)
                       : f_.Add_Element<forms::Label>(L"FLb_Text", lbl_++, x, y, w, 240, fr_);
        l.Caption(cap);
        return l;
    }
    // Labels from a text with a TAB between two of them.
    forms::Label& Lbls(const std::wstring& txt, float x, float y, float w1, float w2) {
        // Without a TAB, find gives npos and substr takes the whole text, so one label is made.
        const size_t tab = txt.find(L'\t');
        forms::Label& first = Lbl(txt.substr(0, tab), x, y, w1);
        if (tab != std::wstring::npos) Lbl(txt.substr(tab + 1), x + w1, y, w2);
        return first;
    }
    void New_Line(const wchar_t* line) {
        // Null means that no line is open and y_ is already free; an empty string is an open line
        // without a label, which has to be stepped over.
        if (line_) y_ += Lin_Hgt + more_;
        more_ = 0;
        line_ = line;
        x_ = 150;
        if (line && *line) {
            forms::Label& l = Lbls(line, 150, y_ + 30, Lbl_Wid - 400, 400);
            x_ = 150 + Lbl_Wid;
            // A row label too long for its room at the largest UI font takes two lines, the second
            // below the line's controls; the next line starts below it.
            forms::Std_Font big = l.Font();
            big.Size = std::max(big.Size, 10.f);
            // Pixels times 15 are twips at 96 dpi. The label is 2650 - 400 = 2250 twips wide, or
            // 150 pixels: a text of 151 pixels gives 2265 and takes the second line.
            if (forms::Text_Width_Px(l.Caption(), big) * 15 > l.Width()) {
                l.Height(480);
                more_ = 240;
            }
        }
    }
    template <class C>
    C& Ctl(const Opt_Tbl::Row& r, float x, float y, float w, float h, forms::Control* in = nullptr) {
        if (!in) in = fr_;
        // A negative Idx marks a single control; from 0 on, the row is an element of a control
        // array.
        return r.Idx < 0 ? f_.Add<C>(r.Ctl, x, y, w, h, in) : f_.Add_Element<C>(r.Ctl, r.Idx, x, y, w, h, in);
    }

    void Add_Row(const Opt_Tbl::Row& r) {
        using Opt_Tbl::Knd;
        if (*r.Head) {
            if (line_) y_ += Lin_Hgt + more_;
            more_ = 0;
            line_ = nullptr;
            std::wstring h = r.Head;
            // Each TAB part becomes a heading line of its own. After the last part, at is size +
            // 1, which ends the loop.
            for (size_t at = 0; at <= h.size();) {
                const size_t tab = std::min(h.find(L'\t', at), h.size());
                Lbl(h.substr(at, tab - at), 150, y_ + 30, Pag_Wid - 300);
                y_ += 270;
                at = tab + 1;
            }
            // Takes back the step that New_Line adds for the open empty line. With a one-line
            // heading at y_ = 330, y_ goes to 600, then 300, and the next row lands at 600, right
            // under the heading.
            y_ -= Lin_Hgt;
            line_ = L"";
        }
        // Only kinds that move x_ on may share a line; another kind would leave x_ where it is and
        // the next control would cover it. Rows with an empty label don't match either, so each
        // gets a new line.
        const bool same = line_ && *r.Line && std::wstring_view(line_) == r.Line &&
                          (r.Kind == Knd::Chk || r.Kind == Knd::WinBC || r.Kind == Knd::Clr);
        // A scroll bar's row lays out its own labels (its row label below its caption).
        if (!same) New_Line(r.Kind == Knd::Scr ? L"" : r.Line);
        switch (r.Kind) {
            case Knd::Chk:
            case Knd::WinBC: {
                // A short caption (太字, 取消線) takes its box and its characters at the largest UI font.
                const long len = vb::Len(r.Cap);
                // Without a caption there is room for the box alone. Two characters give max(700,
                // 300 + 400) = 700 and three give 900; a longer caption takes the rest of the
                // line, 3515 twips beside a row label.
                const float w = !*r.Cap ? 255 : len <= 3 ? std::max(700.f, 300.f + 200.f * static_cast<float>(len)) : Pag_Wid - 60 - x_;
                Ctl<forms::CheckBox>(r, x_, y_, w, 255).Caption(r.Cap);
                x_ += w + 60;
                break;
            }
            case Knd::Clr: {
                auto& sw = Ctl<forms::Label>(r, x_, y_ + 15, 600, 225);
                sw.BorderStyle(1);
                sw.BackStyle(1);
                sw.Tag(L"NR");
                x_ += 700;
                break;
            }
            case Knd::Opt: {
                const std::vector<std::wstring> caps = vb::Split(r.Cap, L"|");
                // Beside a row label the choices share the 3425 twips left, so four of them get
                // 856.25 each. At x_ = 150, without a label, each gets a fixed 1450.
                const float bw = x_ > 150 ? (Pag_Wid - 150 - x_) / caps.size() : 1450;
                auto& box = f_.Add<forms::PictureBox>(L"FPc_" + std::wstring(r.Ctl).substr(4), x_, y_,
                                                      bw * caps.size(), 270, fr_);
                box.BorderStyle(0);
                // Place gives the column of a choice inside the box while i stays its index, so
                // the order on screen can differ from the order of the indexes. A column has to be
                // below caps.size(), or the button falls outside the box.
                for (size_t i = 0; i < caps.size(); ++i)
                    f_.Add_Element<forms::OptionButton>(r.Ctl, static_cast<int>(i), bw * static_cast<float>(r.Place[i]), 0,
                                                        bw - 30, 255, &box)
                        .Caption(caps[i]);
                break;
            }
            case Knd::Txt: {
                // One character needs a narrow box; texts of 256 or more run to the right margin.
                const float w = r.Len == 1 ? 400 : r.Len >= 256 ? Pag_Wid - 150 - x_ : 2800;
                Ctl<forms::TextBox>(r, x_, y_, w, 285);
                // The two folder boxes get their buttons on an extra line. The comparison is by
                // wstring_view because == on the bare pointers would compare addresses.
                if (r.Ctl == std::wstring_view(L"FTx_StaFL") || r.Ctl == std::wstring_view(L"FTx_OffPt")) {
                    y_ += Lin_Hgt + 30;
                    const float bx = Pag_Wid - 150 - 1800;
                    if (r.Ctl == std::wstring_view(L"FTx_StaFL"))
                        f_.Add<forms::CommandButton>(L"FBt_StaDf", bx, y_, 870, 330, fr_).Caption(L"規定値");
                    // The index tells FBt_StaRf_Click which box to fill: 0 for FTx_StaFL, 1 for
                    // FTx_OffPt. The button ends at 4425 + 930 + 870 = 6225, the right margin.
                    f_.Add_Element<forms::CommandButton>(L"FBt_StaRf",
                                                         r.Ctl == std::wstring_view(L"FTx_StaFL") ? 0 : 1,
                                                         bx + 930, y_, 870, 330, fr_)
                        .Caption(L"参照");
                    // The buttons are 330 high, more than a line, so the next line is pushed down.
                    y_ += 60;
                }
                break;
            }
            case Knd::Num: {
                auto& tx = Ctl<forms::TextBox>(r, x_, y_, 600, 285);
                tx.Alignment(1);
                auto& up = f_.Add<forms::UpDown>(r.Upd, x_ + 600, y_, 240, 285, fr_);
                up.Min(r.Min);
                up.Max(r.Max);
                up.Increment(r.Stp);
                // The box is linked here, but the writing of the value into it is connected later,
                // by Set_Upd_Bdy in Form_Load.
                up.BuddyControl(&tx);
                Lbl(r.Rng, x_ + 960, y_ + 30, 1400, *r.Rng_Lbl ? r.Rng_Lbl : nullptr);
                break;
            }
            case Knd::Scr: {
                // The label names are derived from the bar's name, and Ena_Scr_Bar finds them by
                // the same rule: FSl_DTime gives FLb_DTime, FLb_DTimL and FLb_DTimR. Rng must hold
                // two texts split by "|", for the left and right ends.
                const std::wstring sfx = std::wstring(r.Ctl).substr(4);
                const std::vector<std::wstring> ends = vb::Split(r.Rng, L"|");
                float x = 150;
                if (*r.Line) {
                    // The scroll bar's own label stands above it; the row label beside it.
                    Lbl(r.Cap, 150, y_ + 30, Pag_Wid - 300, (L"FLb_" + sfx).c_str());
                    y_ += Lin_Hgt;
                    Lbl(r.Line, 150, y_ + 30, 1500);
                } else {
                    Lbl(r.Cap, 150, y_ + 30, 1500, (L"FLb_" + sfx).c_str());
                }
                x += 1550;
                Lbl(ends[0], x, y_ + 30, 300, (L"FLb_" + sfx.substr(0, 4) + L"L").c_str());
                auto& sl = f_.Add<forms::FlatScrollBar>(r.Ctl, x + 330, y_, 3000, 255, fr_);
                sl.Min(1);
                sl.Max(10);
                sl.SmallChange(1);
                sl.LargeChange(1);
                Lbl(ends[1], x + 3390, y_ + 30, 300, (L"FLb_" + sfx.substr(0, 4) + L"R").c_str());
                break;
            }
            case Knd::Fnt: {
                const std::wstring n = std::to_wstring(r.Idx);
                auto& box = f_.Add<forms::Frame>(L"FFr_Font" + n, 150, y_, Pag_Wid - 300, 705, fr_);
                box.Caption(r.Cap);
                f_.Add_Element<forms::CommandButton>(L"FBt_Font", r.Idx, Pag_Wid - 300 - 1000, 240, 870, 330,
                                                     &box)
                    .Caption(L"変更");
                auto& lb = f_.Add_Element<forms::Label>(L"FLb_Font", r.Idx, 150, 240, 4600, 300, &box);
                lb.Tag(L"NR");
                // New_Line adds Lin_Hgt again, so the next line starts 705 + 120 = 825 below the
                // top of this frame.
                y_ += 705 + 120 - Lin_Hgt;
                break;
            }
        }
    }
};

}  // namespace

// Handlers are bound by text, control name and event, so renaming a control in Design or in the
// table means renaming it here too. For control arrays the element's index arrives as Index. The
// six bound with Def are the ones the header keeps public for calls by name.
Frm_Option::Frm_Option() : Form(Form_Name) {
    On(L"Form_Load", &Frm_Option::Form_Load);
    On(L"Form_Activate", &Frm_Option::Form_Activate);
    On(L"Form_Resize", &Frm_Option::Form_Resize);
    On(L"Form_KeyUp", &Frm_Option::Form_KeyUp);
    On(L"Form_Unload", &Frm_Option::Form_Unload);
    On(L"FLx_Menu_Click", &Frm_Option::FLx_Menu_Click);
    On(L"FLb_Font_Click", &Frm_Option::FLb_Font_Click);
    On(L"FLb_FntCl_Click", &Frm_Option::FLb_FntCl_Click);
    On(L"FLb_FBClr_Click", &Frm_Option::FLb_FBClr_Click);
    On(L"FLb_FntCl_MouseDown", &Frm_Option::FLb_FntCl_MouseDown);
    On(L"FLb_FBClr_MouseDown", &Frm_Option::FLb_FBClr_MouseDown);
    On(L"FCk_WinBC_Click", &Frm_Option::FCk_WinBC_Click);
    On(L"FCk_DspGd_Click", &Frm_Option::FCk_DspGd_Click);
    On(L"FCk_WScrl_Click", &Frm_Option::FCk_WScrl_Click);
    On(L"FTx_SLlen_Change", &Frm_Option::FTx_SLlen_Change);
    On(L"FTx_SCMax_Change", &Frm_Option::FTx_SCMax_Change);
    On(L"FTx_ViwCn0_Change", &Frm_Option::FTx_ViwCn0_Change);
    On(L"FTx_IdtCn_Change", &Frm_Option::FTx_IdtCn_Change);
    On(L"FTx_ViwCn1_Change", &Frm_Option::FTx_ViwCn1_Change);
    On(L"FTx_AutSL0_Change", &Frm_Option::FTx_AutSL0_Change);
    On(L"FTx_AutSL1_Change", &Frm_Option::FTx_AutSL1_Change);
    On(L"FTx_DfMax_Change", &Frm_Option::FTx_DfMax_Change);
    On(L"FTx_DfOpt0_Change", &Frm_Option::FTx_DfOpt0_Change);
    On(L"FTx_DfOpt1_Change", &Frm_Option::FTx_DfOpt1_Change);
    On(L"FTx_DfOpt2_Change", &Frm_Option::FTx_DfOpt2_Change);
    On(L"FTx_DspAD_Change", &Frm_Option::FTx_DspAD_Change);
    Def(L"FBt_Update_Click", &Frm_Option::FBt_Update_Click);
    Def(L"FBt_Cancel_Click", &Frm_Option::FBt_Cancel_Click);
    Def(L"FBt_Default_Click", &Frm_Option::FBt_Default_Click);
    Def(L"FBt_Font_Click", &Frm_Option::FBt_Font_Click);
    Def(L"FBt_StaDf_Click", &Frm_Option::FBt_StaDf_Click);
    Def(L"FBt_StaRf_Click", &Frm_Option::FBt_StaRf_Click);
}

forms::Frame& Frm_Option::FFr_Option(int page) {
    return Ctl<forms::Frame>(L"FFr_Option", page);
}

void Frm_Option::Design() {
    BorderStyle(3);
    Move(0, 0, 10200, 9600);
    FLx_Menu = &Add<forms::ListBox>(L"FLx_Menu", 300, 300, 2925, 5490);
    FPc_Look = &Add<forms::PictureBox>(L"FPc_Look", 300, 6000, 1200, 1200);
    FPc_Look->BorderStyle(0);
    // One builder for all pages, so that its label numbering carries on.
    Pag_Bld bld(*this);
    for (int k = 1; k <= Opt_Tbl::Pag_Cnt; ++k) {
        auto& fr = Add_Element<forms::Frame>(L"FFr_Option", k, Pag_Lft + 60 * (k - 1), Pag_Top, Pag_Wid, 600);
        fr.Caption(Opt_Tbl::Pag_Cap(k));
        const float h = bld.Build(k, fr);
        // Page 7 is at least Pag_Hgt_Max high and the others at most that, so the largest height
        // found in Form_Load is page 7's.
        fr.Height(k == 7 ? std::max(h, Pag_Hgt_Max) : std::min(h, Pag_Hgt_Max));
    }
    FPc_CmdBt = &Add<forms::PictureBox>(L"FPc_CmdBt", 4440, 8800, 5385, 450);
    FPc_CmdBt->BorderStyle(0);
    FBt_Update = &Add<forms::CommandButton>(L"FBt_Update", 0, 45, 1695, 360, FPc_CmdBt);
    FBt_Update->Caption(L"設定(&S)");
    // Enter presses this button, and Esc presses FBt_Cancel below.
    FBt_Update->Default(true);
    FBt_Cancel = &Add<forms::CommandButton>(L"FBt_Cancel", 1845, 45, 1695, 360, FPc_CmdBt);
    FBt_Cancel->Caption(L"キャンセル");
    FBt_Cancel->Cancel(true);
    FBt_Default = &Add<forms::CommandButton>(L"FBt_Default", 3690, 45, 1695, 360, FPc_CmdBt);
    FBt_Default->Caption(L"規定値(&D)");
    FBt_Default->ToolTipText(L"全ての設定項目を規定値に戻します");
}

void Frm_Option::Form_Load() try {
    using namespace Mod_Main;
    MMn_BsyFlg = true;
    // Both copies have to be taken before the user can reach 規定値 or a colour dialog, as those
    // write straight into SysInfA.
    OPT_OrgInf = Mod_SysInf::SysInfA;
    OPT_CusClr = Mod_SysInf::SysInfA.CusClr;
    OPT_Applied = false;
    // Makes the window MMn_VBIWHd the owner, which keeps the dialog above it.
    win32::SetWindowLongA(hWnd(), win32::GWL_HWNDPARENT, MMn_VBIWHd);
    Caption(L" " + MMn_PrdNm + L" - " + Opt_Ttl);
    Mod_Entry::Set_Chk_Col(*this, OPT_CtlCol);
    OPT_UpdCnn.clear();
    for (const Opt_Tbl::Row& r : Opt_Tbl::Rows())
        if (r.Kind == Opt_Tbl::Knd::Num) Set_Upd_Bdy(Ctl<forms::UpDown>(r.Upd));
    // Line breaks in label captions; the largest frame gives every page its size.
    float maxW = 0, maxH = 0;
    // The frames inside the font rows are visited too, but they are smaller than a page and don't
    // change the maximum.
    for (const auto& c : All_Controls()) {
        if (auto* l = dynamic_cast<forms::Label*>(c.get())) {
            if (l->Caption().find(L'|') != std::wstring::npos)
                l->Caption(vb::Replace(l->Caption(), L"|", vb::vbCrLf));
        } else if (dynamic_cast<forms::Frame*>(c.get())) {
            maxW = std::max(maxW, c->Width());
            maxH = std::max(maxH, c->Height());
        }
    }
    forms::Frame& first = FFr_Option(1);
    // The frames leave their staggered design places and lie on top of each other, all hidden.
    // Page 1 gets the common size as well, so first.Width() is maxW from here on.
    for (int i = 1; i <= Opt_Tbl::Pag_Cnt; ++i) {
        forms::Frame& fr = FFr_Option(i);
        fr.Move(first.Left(), first.Top(), maxW, maxH);
        fr.Visible(false);
        fr.ForeColor(first.ForeColor());
        fr.Font().Bold = first.Font().Bold;
        // The part before "/" becomes the title of the page and, with a blank in front, its list
        // entry.
        fr.Caption(vb::Split(fr.Caption(), L"/")[0] + L" ");
        FLx_Menu->AddItem(L" " + fr.Caption());
        fr.ZOrder(0);
        Mod_Entry::Set_Frame(fr);
    }
    // Chosen after the list is full, because Shw_Opt_Pag takes the number of pages from ListCount.
    FLx_Menu->ListIndex(0);
    // Width() - ScaleWidth() is what the window borders take, added so that the client area keeps
    // its room.
    Width(first.Left() + first.Width() + 20 * MMn_TPPX + (Width() - ScaleWidth()));
    Height(first.Top() + maxH + 80 * MMn_TPPY + 240);
    FPc_CmdBt->Top(first.Top() + maxH + 14 * MMn_TPPX);
    // Lines the panel up with the right edge of the pages: 6375 - 5385 + 3450 = 4440.
    FPc_CmdBt->Left(maxW - FPc_CmdBt->Width() + first.Left());
    Mod_Form::Mov_Frm_Ctr(hWnd(), MMn_VBIWHd);
    Set_Opt_Val(0);
    Mod_Sub::Rev_Picture(*FPc_Look);
    const float bottom = FLx_Menu->Top() + FLx_Menu->Height();
    // Centres the picture under the list, between the list's bottom and the bottom of the pages.
    // Its size is read after Rev_Picture has run.
    FPc_Look->Move(FLx_Menu->Left() + (FLx_Menu->Width() - FPc_Look->Width()) / 2,
                   bottom + (first.Top() + maxH - bottom - FPc_Look->Height()) / 2);
    FPc_Look->Visible(false);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Option -> Form_Load");
}

void Frm_Option::Form_Activate() try {
    // Without the guard, a failing SetFocus would jump to the handler and skip Set_Cmd_Img.
    vb::On_Error_Resume([&] { FLx_Menu->SetFocus(); });  // a list that cannot take the focus
    Mod_Entry::Set_Cmd_Img(this);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Option -> Form_Activate");
}

void Frm_Option::Form_Resize() try { Refresh(); } catch (...) {
    Mod_Main::Err_End(L"Frm_Option -> Form_Resize");
}

void Frm_Option::Form_KeyUp(int& KeyCode, int Shift) try {
    // Ctrl or Alt must be held alone; Ctrl+Shift+S does nothing. 83 and 68 are the key codes of S
    // and D, the letters in the button captions.
    if (Shift != forms::vbCtrlMask && Shift != forms::vbAltMask) return;
    if (KeyCode == 83)
        FBt_Update_Click();
    else if (KeyCode == 68)
        FBt_Default_Click();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Option -> Form_KeyUp");
}

void Frm_Option::FLx_Menu_Click() try { Shw_Opt_Pag(FLx_Menu->ListIndex()); } catch (...) {
    Mod_Main::Err_End(L"Frm_Option -> FLx_Menu_Click");
}

// Index 2 shows page 3. With -1, no selection, i == 0 doesn't occur and all pages are hidden.
void Frm_Option::Shw_Opt_Pag(long index) {
    for (long i = 1; i <= FLx_Menu->ListCount(); ++i) FFr_Option(static_cast<int>(i)).Visible(i == index + 1);
    Mod_Entry::Set_Cmd_Img(this);
}

// Nothing is undone here; Form_Unload does that, so closing the window in another way has the same
// effect.
void Frm_Option::FBt_Cancel_Click() try { forms::Unload(*this); } catch (...) {
    Mod_Main::Err_End(L"Frm_Option -> FBt_Cancel_Click");
}

void Frm_Option::FBt_Default_Click() try {
    // Any answer but 6 leaves settings and controls as they are. Otherwise the defaults go into
    // SysInfA first, since Set_Opt_Val fills the controls from there; they last only if 設定
    // follows.
    if (Mod_Service::Srv_Dsp_Msg(L"オプション設定値を規定値に戻します。    |実行しますか。", 2, 4, 2, this) !=
        6)
        return;
    Mod_SysInf::Int_SysInf(0);
    Set_Opt_Val(1);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Option -> FBt_Default_Click");
}

void Frm_Option::Form_Unload(int&) try {
    using namespace Mod_Main;
    // Closed without 設定: what 規定値 put into the settings goes; the custom colours the colour
    // dialog edited stay.
    if (!OPT_Applied) {
        // The order matters: the whole record brings back the old custom colours, which the next
        // line then replaces with the latest ones.
        Mod_SysInf::SysInfA = OPT_OrgInf;
        Mod_SysInf::SysInfA.CusClr = OPT_CusClr;
    }
    MMn_FrmOfsX = 0;
    MMn_FrmOfsY = 0;
    MMn_BsyFlg = false;
    OPT_CtlCol.clear();
    OPT_UpdCnn.clear();
    Mod_Main::Set_Drw_Inf(*this);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Option -> Form_Unload");
}
