// What the control information window hands on: the property dialog, the code search and the
// tab-order correction for the selected control, the pop-up menu of both lists and the copy of the
// control list.
#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Srq.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "designer/Frm_Inform.h"
#include "designer/Mod_Designer.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/forms/Globals.h"
#include "platform/forms/Timer_Menu.h"
#include "platform/vbe/Vb_Project.h"
#include "platform/win32/Win_Input.h"
#include "runtime/Text_Cmp.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Mod_FormS.h"
#include "toolwin/Mod_FormS_Btn.h"
#include "toolwin/Mod_Form_Fcs.h"
#include "toolwin/Mod_Form_Obj.h"
#include "toolwin/Mod_Form_SFn.h"
#include "toolwin/Mod_Form_Tol.h"

namespace Frm_Inform_Cpy {

// The control name of a row text: trimmed, cut before its first "(".
std::wstring Ctl_Nam(const std::wstring& text) {
    // " Text1(0)" becomes "Text1(0)" and then "Text1"; the second trim drops a blank left in front
    // of the bracket.
    std::wstring s = vb::Trim(text);
    const size_t p = s.find(L'(');
    if (p != std::wstring::npos) s.resize(p);
    return vb::Trim(s);
}

// The event names of the form module's event procedures that begin with `prefix`, in member order.
std::vector<std::wstring> Evt_Nms(const std::wstring& module, const std::wstring& prefix) {
    std::vector<std::wstring> out;
    const Mod_Ref::Mdl_Ent* e = Mod_Ref::MRf_MdlTbl.Find(module);
    if (!e) return out;
    for (const std::wstring& rec : e->Mem) {
        // Set_Mem_Inf unpacks a record into the shared MRf_ fields, and n below only refers to one
        // of them, so its text has to be copied out before the next record is read.
        Mod_Ref::Set_Mem_Inf(rec);
        const std::wstring& n = Mod_Ref::MRf_MemNam;
        if (Mod_Ref::MRf_MemKnd == L"0" && n.size() >= prefix.size() &&
            vb::Eq_Txt(std::wstring_view(n).substr(0, prefix.size()), prefix))
            out.push_back(n.substr(prefix.size()));
    }
    return out;
}

std::wstring Join(const std::vector<std::wstring>& v, const wchar_t* sep) {
    std::wstring s;
    // The separator goes between entries only: "Click" and "Change" with "," give "Click,Change",
    // and an empty list gives an empty text.
    for (size_t i = 0; i < v.size(); ++i) s += (i ? sep : L"") + v[i];
    return s;
}

// A header or row as the copy writes it: CR LF removed; under the comma separator every "," a
// blank and then every TAB a ",".
std::wstring Cpy_Lin(std::wstring s) {
    // A CR LF inside a caption or tag would break one row into two lines, so the pairs go before
    // the row's own line end is added.
    s = vb::Replace(s, L"\r\n", L"");
    // The order matters: "a,b", TAB, "c" becomes "a b,c". With the TABs turned first, the new
    // separators would be blanked along with the commas of the data.
    if (Mod_SysInf::SysInfA.SepCh == 1) s = vb::Replace(vb::Replace(s, L",", L" "), L"\t", L",");
    return s + L"\r\n";
}

// The fields of a property kind that fills several (3: two, 9: four): "|" a TAB, blanks removed.
std::wstring Mul_Fld(const std::wstring& text, int fields) {
    // An empty text still has to fill its columns, or the fields after it would move left: four
    // fields give three TABs.
    if (text.find(L'|') == std::wstring::npos) return std::wstring(static_cast<size_t>(fields - 1), L'\t');
    // "True    | False" becomes "True", TAB, "False".
    return vb::Replace(vb::Replace(text, L"|", L"\t"), L" ", L"");
}

}  // namespace Frm_Inform_Cpy

void Frm_Inform::FBt_Propr_Click() try {
    if (!FLv_Cntrl->SelectedItem()) return;
    Mod_Form::Exc_SFn_Frm(L"Frm_CtlInfo", nullptr);
    Get_Inform(vb::Variant(false));
} catch (...) {
    Mod_Main::Err_End(L"Frm_Inform -> FBt_Propr_Click");
}

void Frm_Inform::FBt_Search_Click() try {
    forms::ListItem* it = FLv_Cntrl->SelectedItem();
    if (!it) {
        Mod_Service::Srv_Dsp_Msg(L"検索対象のコントロールを選択してください。    ", 3, 0, 0, nullptr);
        return;
    }
    // The name is also kept in MMn_SrcCtl, where Set_Sel_Lst picks it up once when no text is
    // selected in the code. An element such as "Text1(0)" is searched as "Text1".
    Mod_Designer::MMn_SrcCtl = Frm_Inform_Cpy::Ctl_Nam(it->Text);
    Mod_Main::ASR_Cnd.Words = Mod_Designer::MMn_SrcCtl;
    Mod_Main::ASR_Cnd.Option = 0;
    Mod_Main::ASR_Cnd.Scope = 1;
    Mod_Form::Set_Dva_Frm(L"Frm_Search", false);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Inform -> FBt_Search_Click");
}

void Frm_Inform::FBt_TabOdr_Click() try {
    Mod_Form::Exc_SFn_Frm(L"Frm_TabOdr", nullptr);
    Get_Inform(vb::Variant(true));
} catch (...) {
    Mod_Main::Err_End(L"Frm_Inform -> FBt_TabOdr_Click");
}

void Frm_Inform::Dsp_PUp_Mnu(forms::ListView* list) try {
    // GetKeyState is negative while the key is down, so no menu opens while the left button is
    // held.
    if (!list || win32::GetKeyState(win32::VK_LBUTTON) < 0) return;
    const bool edt = Mod_Sub::Chk_Edt_Mod(), des = Mod_Sub::Chk_Des_Mod();
    const bool cpy = list->Name() == L"FLv_Cntrl";
    // Entries 0 and 1 are alternatives for the same action: at most one of them shows, and
    // FMn_PopMn_Click treats both alike.
    Ctl<forms::Menu>(L"FMn_PopMn", 0).Visible(des && !edt);
    Ctl<forms::Menu>(L"FMn_PopMn", 1).Visible(des && edt);
    // The copy entries belong to the control list alone. Entry 4, the copy into the spreadsheet,
    // also needs SepCh 0, because with SepCh 1 Cpy_Lin replaces the TABs between the fields.
    Ctl<forms::Menu>(L"FMn_PopMn", 2).Visible(cpy);
    Ctl<forms::Menu>(L"FMn_PopMn", 3).Visible(cpy);
    Ctl<forms::Menu>(L"FMn_PopMn", 4).Visible(cpy && Mod_SysInf::SysInfA.SepCh == 0);
    Mod_Form::Pop_Frm_Mnu(*this, Ctl<forms::Menu>(L"FMn_PopUp"));
} catch (...) {
    Mod_Main::Err_End(L"Frm_Inform -> Dsp_PUp_Mnu");
}

void Frm_Inform::FMn_PopMn_Click(int Index) try {
    if (Index == 0 || Index == 1) {
        Mod_Form::Chg_Window(this, FVl_MdlNm);
        Mod_FormS::Set_Obj_Btn(true);
    } else if (Index == 3 || Index == 4) {
        Mod_Main::Fcs_Tmr_Grd tmr;
        Cpy_Ctl_Inf(Index == 3 ? 0 : 1);
    }
} catch (...) {
    Mod_Main::Err_End(L"Frm_Inform -> FMn_PopMn_Click");
}

void Frm_Inform::Cpy_Ctl_Inf(int mode) try {
    // The destructor resets the pointer on every way out, and on an error it runs before the
    // handler below, so the pointer is back before the error is passed on.
    struct Hourglass {
        Hourglass() { forms::Screen::MousePointer(11); }
        ~Hourglass() { forms::Screen::MousePointer(0); }
    } hourglass;
    // Cleared first so that the description of a module read earlier cannot stand in the title if
    // the call fills in none.
    Mod_Ref::MRf_MdlDsc.clear();
    Mod_Ref::Set_Mdl_Fld(FVl_MdlNm);
    const std::wstring dsc = Mod_Ref::MRf_MdlDsc;
    std::wstring text = L"(" + FVl_MdlNm + (dsc.empty() ? L"" : L"：" + dsc) + L")のコントロール情報\r\n";
    // The form's own events carry the fixed prefix "UserForm_", whatever the module is called;
    // without such events the line is left out.
    const auto frm = Frm_Inform_Cpy::Evt_Nms(FVl_MdlNm, L"UserForm_");
    if (!frm.empty())
        text += L"　★フォームイベント＝" +
                Frm_Inform_Cpy::Join(frm, Mod_Main::MMn_SepChr == L"\t" ? L"," : L" ") + L"\r\n\r\n";
    const auto& cols = FLv_Cntrl->ColumnHeaders();
    std::wstring hdr = cols.Item(1).Text + L"\t" + cols.Item(2).Text + L"\t";
    // Indexed by property code, with slot 0 unused. The chooser lists code 7 before code 6, so its
    // order cannot serve as column order; header and rows both run through codes 1 to 9 and so
    // stay aligned.
    std::vector<std::wstring> by_code(10);
    for (long i = 0; i < FCx_ProSb->ListCount(); ++i) {
        const long code = FCx_ProSb->ItemData(i);
        if (code >= 1 && code <= 9) by_code[static_cast<size_t>(code)] = vb::Trim(FCx_ProSb->List(i));
    }
    // These two kinds fill several columns, matching the 2 and 4 fields that Mul_Fld gives the
    // rows. With name, tab, seven single kinds and events, a line has 2 + 7 + 2 + 4 + 1 = 16
    // fields.
    by_code[3] = L"Enabled\tVisible";
    by_code[9] = L"Left\tTop\tWidth\tHeight";
    for (long code = 1; code <= 9; ++code) hdr += by_code[static_cast<size_t>(code)] + L"\t";
    hdr += L"Event";
    text += Frm_Inform_Cpy::Cpy_Lin(hdr);
    // Only rows in the list are copied, so the type filter limits the copy as well.
    for (const forms::ListItem& it : FLv_Cntrl->ListItems()) {
        const std::wstring name = vb::Trim(it.Text);
        // Set_Lst_Itm appends "*" to the tab number of a control without a tab stop; the copy
        // keeps the bare number.
        std::wstring row = name + L"\t" + vb::Replace(vb::Trim(it.SubItems(1)), L"*", L"") + L"\t";
        // The list holds a single property kind, so all nine are read again from the control. If
        // it is not found, Get_Pro_Fld returns empty texts and the row keeps its columns.
        const auto c = Mod_Form::Ref_Control(name, FVl_MdlNm);
        for (long code = 1; code <= 9; ++code) {
            const std::wstring f = Get_Pro_Fld(c, code);
            row += (code == 3   ? Frm_Inform_Cpy::Mul_Fld(f, 2)
                    : code == 9 ? Frm_Inform_Cpy::Mul_Fld(f, 4)
                                : f) +
                   L"\t";
        }
        // With the comma separator Cpy_Lin turns these commas into blanks, so several events still
        // take up one field.
        row += Frm_Inform_Cpy::Join(Frm_Inform_Cpy::Evt_Nms(FVl_MdlNm, Frm_Inform_Cpy::Ctl_Nam(name) + L"_"),
                                    L",");
        text += Frm_Inform_Cpy::Cpy_Lin(row);
    }
    Mod_FormS::Put_Cpy_Txt(text, mode != 0);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Inform -> Cpy_Ctl_Inf");
}
