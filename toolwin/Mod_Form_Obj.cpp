// Designer controls, side windows and names written at the caret.
#include "toolwin/Mod_Form_Obj.h"

#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_ApiDf.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Form.h"
#include "platform/office/Excel.h"
#include "platform/forms/List_View.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Clip.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Mod_FormS_Btn.h"
#include "toolwin/Mod_Form_Fcs.h"

namespace Mod_Form {

namespace {

// The type name of a control's container; the form itself is the "UserForm".
std::wstring Typ_Nam(const std::shared_ptr<vbe::Control>& c) { return c ? c->TypeName() : L"UserForm"; }

std::shared_ptr<vbe::VBComponent> Fnd_Cmp(const std::wstring& name) {
    std::shared_ptr<vbe::VBComponent> comp;
    vb::On_Error_Resume([&] { comp = Mod_Main::MMn_VBE->ActiveVBProject()->VBComponents()->Item(name); });
    return comp;
}

}  // namespace

void Set_Con_Obj(const std::shared_ptr<vbe::Control>& ctl) try {
    if (!ctl) return;
    auto box = ctl->Parent();
    if (Typ_Nam(box) == L"UserForm") return;
    while (box) {
        const auto up = box->Parent();
        const std::wstring t = Typ_Nam(box);
        if (t.find(L"Page") != std::wstring::npos) {
            if (Typ_Nam(up).find(L"MultiPage") == std::wstring::npos) return;
            up->Set_Property(L"Value", box->Property(L"Index"));
            up->Set_InSelection(false);
            ctl->Set_InSelection(true);
            return;
        }
        if (Typ_Nam(up) == L"UserForm") return;
        box = up;
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Set_Con_Obj");
}

void Ref_Sel_Ctl(std::vector<std::shared_ptr<vbe::Control>>& out, const std::wstring& component) try {
    out.clear();
    const auto comp = Fnd_Cmp(component);
    if (!comp) return;
    vb::On_Error_Resume([&] {
        for (const auto& c : comp->Designer()->Controls())
            if (c->InSelection()) out.push_back(c);
    });
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Ref_Sel_Ctl");
}

std::shared_ptr<vbe::Control> Ref_Control(const std::wstring& text, const std::wstring& component) try {
    std::wstring name = vb::Trim(text);
    const size_t p = name.find(L'(');
    if (p != std::wstring::npos) name = name.substr(0, p);
    std::shared_ptr<vbe::Control> c;
    vb::On_Error_Resume([&] { c = Fnd_Cmp(component)->Designer()->Item(name); });
    return c;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Ref_Control");
}

void Chg_Opt_Win() try {
    for (const auto& w : *Mod_Main::MMn_VBE->Windows())
        if (w->Type() == vbe::vbext_wt_ProjectWindow) {
            Mod_Sub::Set_Opt_Win(w->Visible() ? 1 : 2);
            return;
        }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Chg_Opt_Win");
}

void Ins_Obj_Nam(forms::ListView& list, bool focus_code) try {
    forms::ListItem* item = list.SelectedItem();
    if (!item || vb::Trim(item->Text).empty()) return;
    std::wstring name = item->Text;
    if (list.Name() != L"FLv_Cntrl") {
        // The variables window's rows start with a blank: the name is the trimmed text.
        name = vb::Trim(name);
        const size_t p = name.rfind(L'(');
        if (p != std::wstring::npos && p > 0) name = name.substr(0, p);
    }
    Mod_Sub::Get_ACp_Inf();
    const auto pane = Mod_Main::MMn_VBE->ActiveCodePane();
    if (!pane) vb::Raise(vb::vbErrObjectMissing);
    const auto cm = pane->CodeModule();
    const long line = Mod_Sub::ACp_Inf.Crt_Lin, col = Mod_Sub::ACp_Inf.Crt_Col;
    const std::string bytes = vb::To_Cp932(cm->Lines(line, 1)), nb = vb::To_Cp932(name);
    std::string head, tail = bytes;
    if (col > 1) {
        head = bytes.substr(0, std::min(bytes.size(), static_cast<size_t>(col - 1)));
        tail = bytes.size() > head.size() ? bytes.substr(head.size()) : std::string();
    }
    cm->ReplaceLine(line, vb::From_Cp932(head + nb + tail));
    const long at = static_cast<long>(head.size() + nb.size()) + (!name.empty() && name.back() == L')' ? 2 : 1);
    pane->SetSelection(line, at, line, at);
    vb::On_Error_Resume([&] {
        win32::Clipboard::Clear();
        win32::Clipboard::SetText(name);
    });
    Mod_Sub::Set_Sif_Inf();
    if (focus_code && MFm_UprLnk.Chg_Focus) MFm_UprLnk.Chg_Focus();
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Ins_Obj_Nam");
}

namespace {

// The selected characters of one line, cut before a "(" that follows their first character.
std::wstring Sel_Nam() {
    std::wstring s = Mod_Sub::Get_Sel_Chr(L"C");
    const size_t p = s.find(L'(');
    if (p != std::wstring::npos && p > 0) s.resize(p);
    return s;
}

// The host's active workbook; raises 91 while no host or workbook is bound.
std::shared_ptr<office::Workbook> Hst_Bok() {
    auto wb = Mod_Main::MMn_HstApp ? Mod_Main::MMn_HstApp->ActiveWorkbook() : nullptr;
    if (!wb) vb::Raise(vb::vbErrObjectMissing);
    return wb;
}

// The active sheet of the host's workbook; raises 91 when there is none.
std::shared_ptr<office::Worksheet> Act_Sht() {
    auto sh = Hst_Bok()->ActiveSheet();
    if (!sh) vb::Raise(vb::vbErrObjectMissing);
    return sh;
}

// The control named by the event procedure at the caret: the member name before its last "_".
std::wstring Evt_Ctl() {
    const std::wstring& m = Mod_Ref::MRf_MemNam;
    const size_t p = m.rfind(L'_');
    return p == std::wstring::npos ? std::wstring() : m.substr(0, p);
}

}  // namespace

void Set_Frm_Ctl(std::vector<std::shared_ptr<vbe::Control>>& out, const std::wstring& name, long /*index*/) try {
    const auto comp = Fnd_Cmp(Mod_Ref::MRf_MdlNam);
    if (!comp || !comp->Designer()) return;
    for (const auto& c : comp->Designer()->Controls()) {
        if (c->Name() != name) continue;
        // A control whose tab index cannot be read is skipped (errors ignored).
        if (vb::On_Error_Resume([&] { (void)c->TabIndex(); }) == 0) out.push_back(c);
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Set_Frm_Ctl");
}

void Dsp_Obj_VB() try {
    const auto comp = Mod_Main::MMn_VBE->ActiveVBProject()->VBComponents()->Item(Mod_Ref::MRf_MdlNam);
    if (vb::On_Error_Resume([&] { comp->DesignerWindow()->Set_Visible(true); })) {
        Mod_Service::Srv_Dsp_Msg(L"オブジェクトを表示できません。   ", 3, 0, 0, nullptr);
        return;
    }
    if (Mod_Sub::Rev_Mdl_Typ(Mod_Ref::MRf_MdlNam) == 11 || Mod_SysInf::SysInfA.SelCt == 0) return;
    if (Mod_Main::MMn_ActTol && Mod_Main::MMn_ActTol->Name() == L"Frm_Inform") return;
    std::vector<std::shared_ptr<vbe::Control>> found;
    if (const std::wstring s = Sel_Nam(); !s.empty()) Set_Frm_Ctl(found, s, 0);
    if (found.empty()) {
        if (const std::wstring e = Evt_Ctl(); !e.empty()) Set_Frm_Ctl(found, e, 0);
    }
    if (found.empty()) return;
    for (const auto& c : comp->Designer()->Controls()) c->Set_InSelection(false);
    for (const auto& c : found) {
        c->Set_InSelection(true);
        Set_Con_Obj(c);
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Dsp_Obj_VB");
}

void DSp_Obj_Exl() try {
    const long kind = Mod_Sub::Rev_Mdl_Typ(Mod_Ref::MRf_MdlNam);
    if (kind == 71) {
        Mod_Sub::Exc_IDE_Cmd(L"Obj");
        return;
    }
    if (kind != 72) return;
    const std::wstring sheet_name = Mod_Ref::MRf_DspNam;
    const auto sheet = Hst_Bok()->Worksheets()->Item(sheet_name);
    if (sheet->Visible() == office::xlSheetHidden) {
        const long answer = Mod_Service::Srv_Dsp_Msg(L"指定されたシート " + sheet_name + L"(" + Mod_Ref::MRf_MdlNam +
                                                         L") は非表示に設定されています。    |" +
                                                         L"設定を解除して表示しますか。|",
                                                     2, 4, 0, nullptr);
        if (answer == 7) return;
        sheet->Set_Visible(office::xlSheetVisible);
    }
    Mod_Sub::Exc_IDE_Cmd(L"Obj");
    sheet->Activate();
    if (Mod_SysInf::SysInfA.SelCt != 1) return;
    // Selecting the embedded object named by the code: errors ignored.
    vb::On_Error_Resume([&] { Act_Sht()->Select_Cell(); });
    auto select = [](const std::wstring& name) {
        return vb::On_Error_Resume([&] { Act_Sht()->Select_Object(name, true); }) == 0;
    };
    bool found = false;
    if (const std::wstring s = Mod_Sub::Get_Sel_Chr(L"C"); !s.empty()) found = select(s);
    if (!found) {
        if (const std::wstring e = Evt_Ctl(); !e.empty()) select(e);
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> DSp_Obj_Exl");
}

void Dsp_Obj_Win() try {
    if (!Mod_Sub::Chk_Edt_Mod()) return;
    Mod_Sub::Get_ACp_Inf();
    if (Mod_Ref::MRf_MdlNam.empty()) return;
    // A module missing from the project raises here.
    (void)Mod_Main::MMn_VBE->ActiveVBProject()->VBComponents()->Item(Mod_Ref::MRf_MdlNam);
    switch (Mod_Sub::Rev_Mdl_Typ(Mod_Ref::MRf_MdlNam)) {
    case 3:
    case 5:
    case 8:
    case 11:
        Dsp_Obj_VB();
        break;
    case 71:
    case 72:
        DSp_Obj_Exl();
        break;
    default:
        break;
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Dsp_Obj_Win " + Mod_Ref::MRf_MdlNam);
}

void Chg_Window(forms::Form* /*caller*/, const std::wstring& module) try {
    const bool side = Mod_SysInf::SysInfA.OpWin == 1;
    if (Mod_Sub::Chk_Edt_Mod()) {
        Dsp_Obj_Win();
        for (forms::Form* f : forms::Forms())
            if (f->Name() != L"Frm_Inform" && f->WindowState() != forms::vbMinimized) f->WindowState(forms::vbMinimized);
        if (side) Mod_Sub::Set_Opt_Win(2);
    } else {
        if (!module.empty())
            Mod_Ref::MRf_MdlNam = module;
        else
            Mod_Sub::Set_Mdl_Nam();
        Mod_Sub::Set_Window(Mod_Main::MMn_VBE->ActiveVBProject()->VBComponents()->Item(Mod_Ref::MRf_MdlNam), true);
        Mod_ApiDf::Set_For_Grd(Mod_Main::MMn_VBIWHd, static_cast<long>(Mod_Main::MMn_HstTid));
        Mod_Main::MMn_VBE->MainWindow()->SetFocus();
        if (side) Mod_Sub::Set_Opt_Win(1);
    }
    Mod_FormS::Set_Obj_Btn(true);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Chg_Window");
}

}  // namespace Mod_Form
