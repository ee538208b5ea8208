// The form kit: Set_Chk_Col and the wrapper factories.
#include "core/Mod_Entry.h"

#include "core/Cls_CmbBX.h"
#include "core/Cls_CmdBt.h"
#include "core/Cls_FSBar.h"
#include "core/Cls_Form.h"
#include "core/Cls_Label.h"
#include "core/Cls_LstVw.h"
#include "core/Cls_Menu.h"
#include "core/Cls_PicBx.h"
#include "core/Cls_RTxBx.h"
#include "core/Cls_StsBr.h"
#include "core/Cls_TolBr.h"
#include "core/Cls_TreVw.h"
#include "core/Cls_TxTBx.h"
#include "core/Mod_ApiDf.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Globals.h"
#include "platform/forms/List_View.h"
#include "platform/forms/Rich_Text_Box.h"
#include "platform/forms/Tree_View.h"
#include "platform/win32/Win_Gdi.h"
#include "platform/win32/Win_Msg.h"
#include "runtime/Vb_Err.h"

namespace Mod_Entry {

std::unique_ptr<Cls_Form> En_GenForm() { return std::make_unique<Cls_Form>(); }
std::unique_ptr<Cls_TxTBx> En_GenTxtBx() { return std::make_unique<Cls_TxTBx>(); }
std::unique_ptr<Cls_CmdBt> En_GenCmdBt() { return std::make_unique<Cls_CmdBt>(); }
std::unique_ptr<Cls_Label> En_GenLabel() { return std::make_unique<Cls_Label>(); }
std::unique_ptr<Cls_PicBx> En_GenPicBx() { return std::make_unique<Cls_PicBx>(); }
std::unique_ptr<Cls_Menu> En_GenMenu() { return std::make_unique<Cls_Menu>(); }
std::unique_ptr<Cls_LstVw> En_GenLstVw() { return std::make_unique<Cls_LstVw>(); }
std::unique_ptr<Cls_StsBr> En_GenStsBr() { return std::make_unique<Cls_StsBr>(); }
std::unique_ptr<Cls_TreVw> En_GenTreVw() { return std::make_unique<Cls_TreVw>(); }
std::unique_ptr<Cls_TolBr> En_GenTolBr() { return std::make_unique<Cls_TolBr>(); }
std::unique_ptr<Cls_CmbBX> En_GenCmbBx() { return std::make_unique<Cls_CmbBX>(); }
std::unique_ptr<Cls_FSBar> En_GenFSBar() { return std::make_unique<Cls_FSBar>(); }
std::unique_ptr<Cls_RTxBx> En_GenRTxBx() { return std::make_unique<Cls_RTxBx>(); }

// Creates the custom buttons of the form (Mod_Entry_Btn.cpp).
void Add_Cus_Btn(forms::Form& frm);

namespace {

template <class C>
C& Add_Ctl(forms::Form& frm, const wchar_t* prog_id, const wchar_t* name, forms::Control* in = nullptr) {
    return static_cast<C&>(frm.Controls_Add(prog_id, name, in));
}

// A hidden-or-shown picture that keeps its drawing and sizes itself to its picture.
forms::PictureBox& Add_Img_Pic(forms::Form& frm, const wchar_t* name, bool visible) {
    auto& p = Add_Ctl<forms::PictureBox>(frm, L"VB.PictureBox", name);
    p.AutoRedraw(true);
    p.AutoSize(true);
    p.BorderStyle(0);
    p.TabStop(false);
    p.Visible(visible);
    return p;
}

void Add_Tol_Dec(forms::Form& frm) {
    const forms::Color bc = static_cast<forms::Color>(Mod_SysInf::SysInfA.WinBC);
    for (const wchar_t* m : {L"FMn_Func", L"FMn_Window", L"FMn_Help"})
        frm.Controls(m).Visible(Mod_SysInf::SysInfA.WinDs[1] == 1);
    auto& fight = Add_Img_Pic(frm, L"FPc_Fight", true);
    Mod_ApiDf::Rev_Image(7, fight, forms::RGB(255, 255, 255), static_cast<long>(bc));
    auto& coner = Add_Ctl<forms::PictureBox>(frm, L"VB.PictureBox", L"FPc_Coner");
    coner.Visible(true);
    coner.TabStop(false);
    coner.BorderStyle(0);
    coner.BackColor(bc);
    auto line = [&](const wchar_t* name, forms::Color c) {
        auto& p = Add_Ctl<forms::PictureBox>(frm, L"VB.PictureBox", name, &coner);
        p.Visible(true);
        p.TabStop(false);
        p.BorderStyle(0);
        p.BackColor(c);
        p.Tag(L"NR");
        p.Height(15);
    };
    line(L"FPc_Coner1", forms::RGB(160, 160, 160));
    line(L"FPc_Coner2", forms::RGB(255, 255, 255));
    auto& mov = Add_Ctl<forms::TextBox>(frm, L"VB.TextBox", L"FTx_FMove", &coner);
    mov.Visible(true);
    mov.BorderStyle(0);
    mov.TabStop(false);
    mov.Top(15);
    mov.BackColor(bc);
}

bool Is_Fix_Sz(forms::Kind k) {
    return k == forms::Kind::TextBox || k == forms::Kind::ComboBox || k == forms::Kind::ListBox;
}

// The styling steps of one control; each runs with errors ignored.
void Sty_Ctl(forms::Form& frm, forms::Control& c) {
    const forms::Kind k = c.Kind_Of();
    const bool nr = c.Tag() == L"NR";
    vb::On_Error_Resume([&] {
        if (c.Name() == L"FSb_Info" || c.Name() == L"FLb_Status") c.ForeColor(forms::vbButtonText);
    });
    vb::On_Error_Resume([&] {
        if (k != forms::Kind::TextBox && k != forms::Kind::RichTextBox && k != forms::Kind::ListView &&
            k != forms::Kind::TreeView)
            c.TabStop(false);
    });
    vb::On_Error_Resume([&] {
        if (k == forms::Kind::StatusBar && c.Name() == L"FSb_Info") c.Font().Bold = true;
    });
    vb::On_Error_Resume([&] {
        if (k == forms::Kind::Menu) return;
        c.Font().Name = Mod_Main::MMn_UIFntNm;
        c.Font().Charset = static_cast<int>(Mod_Main::MMn_UIChrSet);
        if (!nr) c.Font().Size = Is_Fix_Sz(k) ? Mod_Main::MMn_UIFntSzF : Mod_Main::MMn_UIFntSz;
        // An auto-sized label fits itself to its new font.
        if (auto* l = dynamic_cast<forms::Label*>(&c)) l->Caption(l->Caption());
    });
    vb::On_Error_Resume([&] {
        const forms::Color fc = frm.BackColor();
        switch (k) {
            case forms::Kind::PictureBox:
                if (!nr && c.BackColor() != forms::RGB(255, 255, 192) && c.Name() != L"FPc_Prog") c.BackColor(fc);
                if (c.Name() == L"FPc_Split") {
                    c.ZOrder(0);
                    c.Appearance(1);
                    c.BackColor(fc);
                } else if (c.Name() == L"FPc_Status") {
                    c.BackColor(win32::GetSysColor(15));
                } else if (c.Name() == L"FPc_Line") {
                    c.BackColor(forms::RGB(192, 192, 192));
                }
                break;
            case forms::Kind::Frame:
                if (!nr) c.BackColor(fc);
                break;
            case forms::Kind::OptionButton:
                if (!nr) {
                    c.Appearance(0);
                    c.BackColor(fc);
                }
                break;
            case forms::Kind::CheckBox:
                c.Appearance(0);
                c.BackColor(fc);
                break;
            case forms::Kind::StatusBar:
                win32::SendMessageA(c.hWnd(), 0x2001, 0, static_cast<win32::LPARAM>(fc));
                break;
            default: break;
        }
    });
}

template <class W, class C>
void Bnd(Wrp_Col& col, std::unique_ptr<W> w, forms::Control& c) {
    w->ISetup(static_cast<C&>(c));
    col.push_back(std::move(w));
}

// Binds one control to its wrapper.
void Bnd_Ctl(Wrp_Col& col, forms::Control& c) {
    // Members of a control array are bound by their own form (asking for the Index of any other
    // control would raise).
    const bool in_array = c.In_Array();
    vb::Err().Clear();
    if (in_array) return;
    switch (c.Kind_Of()) {
        case forms::Kind::TextBox:
            Bnd<Cls_TxTBx, forms::TextBox>(col, En_GenTxtBx(), c);
            break;
        case forms::Kind::CommandButton:
            Bnd<Cls_CmdBt, forms::CommandButton>(col, En_GenCmdBt(), c);
            if (c.Name() == L"FBt_Erase") {
                c.Move(-10000, 0);
                c.ZOrder(1);
            }
            break;
        case forms::Kind::Label:
            Bnd<Cls_Label, forms::Label>(col, En_GenLabel(), c);
            if (c.Tag() != L"NR" && c.Name() != L"FLb_Prog") static_cast<forms::Label&>(c).BackStyle(0);
            break;
        case forms::Kind::PictureBox:
            Bnd<Cls_PicBx, forms::PictureBox>(col, En_GenPicBx(), c);
            break;
        case forms::Kind::Menu:
            Bnd<Cls_Menu, forms::Menu>(col, En_GenMenu(), c);
            break;
        case forms::Kind::ListView:
            Bnd<Cls_LstVw, forms::ListView>(col, En_GenLstVw(), c);
            break;
        case forms::Kind::StatusBar:
            Bnd<Cls_StsBr, forms::StatusBar>(col, En_GenStsBr(), c);
            break;
        case forms::Kind::TreeView:
            Bnd<Cls_TreVw, forms::TreeView>(col, En_GenTreVw(), c);
            break;
        case forms::Kind::Toolbar:
            Bnd<Cls_TolBr, forms::Toolbar>(col, En_GenTolBr(), c);
            break;
        case forms::Kind::ComboBox:
            Bnd<Cls_CmbBX, forms::ComboBox>(col, En_GenCmbBx(), c);
            break;
        case forms::Kind::FlatScrollBar:
            Bnd<Cls_FSBar, forms::FlatScrollBar>(col, En_GenFSBar(), c);
            break;
        case forms::Kind::RichTextBox:
            Bnd<Cls_RTxBx, forms::RichTextBox>(col, En_GenRTxBx(), c);
            break;
        case forms::Kind::Frame:
            Set_Frame(static_cast<forms::Frame&>(c));
            break;
        default: break;
    }
}

}  // namespace

void Set_Chk_Col(forms::Form& frm, Wrp_Col& col) try {
    frm.KeyPreview(true);
    Mod_Main::MMn_FrmClr = static_cast<forms::Color>(Mod_SysInf::SysInfA.WinBC);
    if (frm.Name() != L"Frm_Snippet") frm.BackColor(Mod_Main::MMn_FrmClr);
    Add_Img_Pic(frm, L"FPc_BitMap", false);

    forms::Control* bar = nullptr;
    vb::On_Error_Resume([&] { bar = frm.Find_Control(L"FTb_FncBt"); });
    if (bar && frm.BorderStyle() == 2) Add_Tol_Dec(frm);
    forms::Control* sts = nullptr;
    vb::On_Error_Resume([&] { sts = frm.Find_Control(L"FSb_Info"); });
    vb::Err().Clear();
    if (sts && frm.BorderStyle() == 2) {
        Add_Img_Pic(frm, L"FPc_SbMdl", false);
        Add_Img_Pic(frm, L"FPc_SbMem", false);
    }

    col.clear();
    Bnd<Cls_Form, forms::Form>(col, En_GenForm(), frm);
    Add_Cus_Btn(frm);

    // The controls that exist now are styled and bound; those a frame adds meanwhile are not.
    std::vector<forms::Control*> ctls;
    for (const auto& c : frm.All_Controls()) ctls.push_back(c.get());
    for (forms::Control* c : ctls) {
        Sty_Ctl(frm, *c);
        Bnd_Ctl(col, *c);
    }
    Set_Cmd_Img(&frm);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Entry -> Set_Chk_Col");
}

}  // namespace Mod_Entry
