// The event procedure list of the control information window and the selection that the control
// list shares with the form designer and the code pane.
#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_ApiDf.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_SysInf.h"
#include "designer/Frm_Inform.h"
#include "designer/Mod_Designer.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/forms/Picture_Box.h"
#include "platform/vbe/Vb_Project.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Text_Cmp.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Mod_FormS_Btn.h"
#include "toolwin/Mod_Form_Acp.h"
#include "toolwin/Mod_Form_Chk.h"
#include "toolwin/Mod_Form_Obj.h"
#include "toolwin/Mod_Form_Pos.h"

namespace Frm_Inform_Evt {

// The control prefix of a row text: trimmed, cut before its first "(", then "_".
std::wstring Ctl_Pfx(const std::wstring& text) {
    // "Text1(0)" gives "Text1_". The closing underscore keeps Text1 from claiming the procedures
    // of Text10.
    std::wstring s = vb::Trim(text);
    const size_t p = s.find(L'(');
    if (p != std::wstring::npos) s.resize(p);
    return s + L"_";
}

// Whether `name` begins with `prefix`, letter case and width ignored.
bool Has_Pfx(const std::wstring& name, const std::wstring& prefix) {
    return name.size() >= prefix.size() && vb::Eq_Txt(std::wstring_view(name).substr(0, prefix.size()), prefix);
}

}  // namespace Frm_Inform_Evt

// ---- The event list -----------------------------------------------------------------------------

void Frm_Inform::Hld_Evt_Nms(bool on) {
    // The flag drops before the names are cleared and rises only after they are complete, so
    // Chk_Event does not rely on a half-filled list. A module that is not in the table is held as
    // an empty list, which gives the same answer as the direct search: no events.
    evt_held_ = false;
    evt_nms_.clear();
    if (!on) return;
    if (const Mod_Ref::Mdl_Ent* e = Mod_Ref::MRf_MdlTbl.Find(FVl_MdlNm))
        for (const std::wstring& rec : e->Mem) {
            Mod_Ref::Set_Mem_Inf(rec);
            if (Mod_Ref::MRf_MemKnd == L"0") evt_nms_.push_back(Mod_Ref::MRf_MemNam);
        }
    evt_held_ = true;
}

bool Frm_Inform::Chk_Event(const std::wstring& name) try {
    const std::wstring pfx = Frm_Inform_Evt::Ctl_Pfx(name);
    // While Set_Cntrl builds the list this question comes up for each control, in the type chooser
    // and again in the rows. The held names spare parsing all member records each time.
    if (evt_held_) {
        for (const std::wstring& n : evt_nms_)
            if (Frm_Inform_Evt::Has_Pfx(n, pfx)) return true;
        return false;
    }
    const Mod_Ref::Mdl_Ent* e = Mod_Ref::MRf_MdlTbl.Find(FVl_MdlNm);
    if (!e) return false;
    for (const std::wstring& rec : e->Mem) {
        // This path overwrites the shared MRf_ member fields and leaves them on the last record
        // read, so a caller must not count on their earlier values.
        Mod_Ref::Set_Mem_Inf(rec);
        if (Mod_Ref::MRf_MemKnd == L"0" && Frm_Inform_Evt::Has_Pfx(Mod_Ref::MRf_MemNam, pfx)) return true;
    }
    return false;
} catch (...) {
    // The handler has no result to give back, so Err_Pass has to leave by raising the error again.
    Mod_Main::Err_Pass(L"Frm_Inform -> Chk_Event");
}

void Frm_Inform::Set_Event() try {
    forms::ListItem* sel = FLv_Cntrl->SelectedItem();
    if (!sel) return;
    const std::wstring pfx = Frm_Inform_Evt::Ctl_Pfx(sel->Text);
    forms::ListView& lv = *FLv_Event;
    // Each row's Tag holds the control prefix the list was built for, so the selected row tells
    // whether the list already fits. An empty list, a list without a selected row or a raised
    // MRf_AnlFlg leads to a rebuild.
    const bool same = lv.ListItems().Count() > 0 && lv.SelectedItem() && lv.SelectedItem()->Tag == pfx &&
                      !Mod_Ref::MRf_AnlFlg;
    if (!same) {
        // Hidden and unsorted while it fills, so rows are not rearranged or redrawn one by one;
        // sorting is switched on again once every sort text is in place.
        lv.Visible(false);
        lv.Sorted(false);
        lv.Clear_Items();
        const long columns = lv.ColumnHeaders().Count();
        if (const Mod_Ref::Mdl_Ent* e = Mod_Ref::MRf_MdlTbl.Find(FVl_MdlNm)) {
            // Appends the event procedures whose names begin with p. It runs twice, for the
            // selected control and for the form itself, and grp is the letter that keeps the two
            // groups apart in the sort.
            const auto fill = [&](const std::wstring& p, const wchar_t* icon, const wchar_t* grp) {
                for (const std::wstring& rec : e->Mem) {
                    Mod_Ref::Set_Mem_Inf(rec);
                    if (Mod_Ref::MRf_MemKnd != L"0" || !Frm_Inform_Evt::Has_Pfx(Mod_Ref::MRf_MemNam, p))
                        continue;
                    const std::wstring text = L" " + Mod_Ref::MRf_MemNam.substr(p.size());
                    // "Text1_Change" under the prefix "Text1_" shows as " Change", while the key
                    // keeps module and full procedure name, which FLv_Event_ItemClick splits again
                    // at the dot.
                    forms::ListItem& it = lv.Add_Item(0, FVl_MdlNm + L"." + Mod_Ref::MRf_MemNam, text, {}, icon);
                    it.ForeColor = static_cast<forms::Color>(Mod_SysInf::SysInfA.ClrPrc);
                    it.Bold = Mod_SysInf::SysInfA.BldPrc == 1;
                    // The selected control's prefix is stored in the form's rows too, not p;
                    // otherwise a selected form event would make the list look as if it belonged
                    // to another control.
                    it.Tag = pfx;
                    // The sub-items have to exist before the description and the sort text are
                    // written into them.
                    for (long i = 1; i < columns; ++i)
                        it.Add_Sub().ForeColor = static_cast<forms::Color>(Mod_SysInf::SysInfA.ClrLst);
                    if (columns > 1) {
                        auto& d = it.ListSubItems().Item(1);
                        d.Text = Mod_Ref::MRf_MemDsc;
                        d.ForeColor = static_cast<forms::Color>(Mod_SysInf::SysInfA.ClrCmt);
                        d.Bold = Mod_SysInf::SysInfA.BldCmt == 1;
                    }
                    // The sort text: "C Change" comes before "F Initialize", so the control's
                    // events stand above the form's, each group in order of name.
                    if (columns > 2) it.SubItems(2, grp + text);
                }
            };
            fill(pfx, L"C_Event", L"C");
            fill(L"UserForm_", L"C_FrmEv", L"F");
        }
        lv.SortKey(2);
        lv.SortOrder(forms::lvwAscending);
        lv.Sorted(true);
        lv.Visible(true);
    }
    // Get_ACp_Inf has to come first, because filling the list leaves the last parsed record in
    // MRf_MemNam. If the key built from the two names is not in the list, the error is swallowed
    // and the selection stays as it is.
    vb::On_Error_Resume([&] {
        Mod_Sub::Get_ACp_Inf();
        lv.SelectedItem(&lv.ListItems().Item(Mod_Ref::MRf_MdlNam + L"." + Mod_Ref::MRf_MemNam));
    });
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Inform -> Set_Event");
}

void Frm_Inform::FCk_Event_Click() try {
    // State and tooltip are updated before the flag is tested, so setting the box while MMn_EvtFlg
    // is raised still records the choice and only skips the work on the panes.
    Mod_Designer::MMn_EvtViw = FCk_Event->Value();
    FCk_Event->ToolTipText(std::wstring(L"イベント情報リストを") +
                           (Mod_Designer::MMn_EvtViw == 1 ? L"非表示に" : L"表示") + L"します");
    if (Mod_Main::MMn_EvtFlg) return;
    if (Mod_Designer::MMn_EvtViw == 1) {
        // The list is filled before its pane is shown, and both branches then go through
        // FPc_Base_Resize to lay out the window again.
        Set_Event();
        FPc_Item2->Visible(true);
        FPc_Item2->ZOrder(0);
        FLv_Event->Visible(true);
        Mod_Form::Set_Lst_Pos(*FLv_Event);
    } else {
        FPc_Item2->Visible(false);
    }
    FPc_Base_Resize();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Inform -> FCk_Event_Click");
}

void Frm_Inform::FLv_Event_ItemClick(forms::ListItem& Item) try {
    const std::wstring key = Item.Key();
    // "Form1.Text1_Change" gives module "Form1" and member "Text1_Change". A key without a dot
    // counts as a module name with no member.
    const size_t dot = key.find(L'.');
    Mod_Ref::MRf_MdlNam = key.substr(0, dot);
    Mod_Ref::MRf_MemNam = dot == std::wstring::npos ? std::wstring() : key.substr(dot + 1);
    const auto comp = Mod_Main::MMn_VBE->ActiveVBProject()->VBComponents()->Item(Mod_Ref::MRf_MdlNam);
    Mod_Sub::Set_Window(comp, true);
    Mod_Sub::Set_Prc_Pos(0, L"");
    Mod_Form::Set_Acp_Inf(false);
    Mod_FormS::Set_Obj_Btn(true);
    // For a top-level window GWL_HWNDPARENT sets the owner, not a parent, and Windows keeps an
    // owned window above its owner.
    if (Mod_Main::MMn_ActTol)
        win32::SetWindowLongA(Mod_Main::MMn_ActTol->hWnd(), win32::GWL_HWNDPARENT, Mod_Main::MMn_VBIWHd);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Inform -> FLv_Event_ItemClick");
}

void Frm_Inform::FLv_Event_MouseDown(int Button, int Shift, float X, float Y) try {
    // A hit on an item is left to the list's own ItemClick. This handler serves a plain left click
    // beside one: Sel_Lst_Hit picks the row, and the click is then carried out by hand.
    if (Button != 1 || Shift != 0 || FLv_Event->HitTest(X, Y)) return;
    if (Mod_Form::Sel_Lst_Hit(*FLv_Event, X, Y))
        if (forms::ListItem* it = FLv_Event->SelectedItem()) FLv_Event_ItemClick(*it);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Inform -> FLv_Event_MouseDown");
}

void Frm_Inform::FLv_Event_MouseUp(int Button, int, float, float) try {
    if (Button == 2) Dsp_PUp_Mnu(FLv_Event);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Inform -> FLv_Event_MouseUp");
}

void Frm_Inform::FLv_Event_GotFocus() try {
    // Tab still held down means that the focus came by keyboard; a mouse click skips this call.
    if (win32::GetKeyState(win32::VK_TAB) < 0) Mod_Form::Set_Cursor(*this);
    Mod_Form::Set_Lst_Pos(*FLv_Event);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Inform -> FLv_Event_GotFocus");
}

// ---- Selection sync -----------------------------------------------------------------------------

void Frm_Inform::Set_Sel_Typ() try {
    // In edit mode the text selected in the code picks the row, otherwise the selection in the
    // designer does.
    if (Mod_Sub::Chk_Edt_Mod()) Set_Sel_Lst();
    else Set_Ctl_Lst();
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Inform -> Set_Sel_Typ");
}

void Frm_Inform::Set_Sel_Lst() try {
    std::wstring w = vb::Trim(Mod_Sub::Get_Sel_Chr(L"C"));
    // With nothing selected, the name left by the search button is used. It is cleared at once, so
    // it steers the selection one time only.
    if (w.empty()) {
        w = Mod_Designer::MMn_SrcCtl;
        Mod_Designer::MMn_SrcCtl.clear();
    }
    if (w.empty()) return;
    forms::ListView& lv = *FLv_Cntrl;
    forms::ListItem* hit = nullptr;
    // Exact names come first, so that "Text1" does not stop at a "Text10" standing higher in the
    // list.
    for (forms::ListItem& it : lv.ListItems())
        if (vb::Trim(it.Text) == w) {
            hit = &it;
            break;
        }
    if (!hit) {
        const size_t p = w.find(L'(');
        // The second pass takes the first row that begins with the word, so "Text1(0)" finds
        // "Text1". A word that starts with the bracket is not cut, since an empty word would match
        // the first row.
        if (p != std::wstring::npos && p > 0) w.resize(p);
        for (forms::ListItem& it : lv.ListItems())
            if (vb::Trim(it.Text).compare(0, w.size(), w) == 0) {
                hit = &it;
                break;
            }
    }
    // A row that is already selected is left alone, so its selection is not set a second time.
    if (hit && !hit->Selected()) lv.SelectedItem(hit);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Inform -> Set_Sel_Lst");
}

void Frm_Inform::Set_Ctl_Lst() try {
    std::vector<std::shared_ptr<vbe::Control>> sel;
    Mod_Form::Ref_Sel_Ctl(sel, FVl_MdlNm);
    if (sel.empty()) return;
    vb::On_Error_Resume([&] {
        for (const auto& c : sel) Mod_Form::Set_Con_Obj(c);
        // If several controls are selected, the last one returned decides the row.
        const std::wstring n = sel.back()->Name();
        forms::ListView& lv = *FLv_Cntrl;
        forms::ListItem* row = lv.ListItems().Find(n);
        // The control may be hidden by the type filter or missing from an outdated list. The
        // chooser goes back to its first entry, its background to the unfiltered colour, and the
        // list is rebuilt by force before the row is looked up again.
        if (!row) {
            Mod_ApiDf::MAp_CbLix_Set(*FCx_Cntrl, 0);
            FCx_Cntrl->BackColor(static_cast<forms::Color>(Mod_SysInf::SysInfA.InfBC0));
            Set_Cntrl(true);
        }
        // row is still null after a rebuild, so the selection is then always set. Otherwise it is
        // set only when another row, or none, is selected, which avoids refilling the event list
        // for nothing.
        if (!row || !lv.SelectedItem() || lv.SelectedItem()->Key() != n) {
            lv.SelectedItem(&lv.ListItems().Item(n));
            Mod_Form::Set_Lst_Pos(lv);
            if (Mod_Designer::MMn_EvtViw == 1) {
                Set_Event();
                Mod_Form::Set_Lst_Pos(*FLv_Event);
            }
        }
    });
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Inform -> Set_Ctl_Lst");
}

void Frm_Inform::FLv_Cntrl_ItemClick(forms::ListItem& Item) try {
    // A click with a modifier key held leaves the designer alone; Ctrl with the left button
    // inserts the name in FLv_Cntrl_MouseUp instead.
    if (Mod_Sub::Chk_CSA_Key() != 0) return;
    if (Mod_Designer::MMn_EvtViw == 1) {
        Set_Event();
        Mod_Form::Set_Lst_Pos(*FLv_Event);
    }
    vb::On_Error_Resume([&] {
        const auto comp = Mod_Main::MMn_VBE->ActiveVBProject()->VBComponents()->Item(FVl_MdlNm);
        // The designer allows several selected controls, so all are cleared before the one of this
        // row is set. Any failure here is ignored, and the list keeps its own selection.
        for (const auto& c : comp->Designer()->Controls()) c->Set_InSelection(false);
        if (const auto c = Mod_Form::Ref_Control(Item.Text, FVl_MdlNm)) c->Set_InSelection(true);
    });
} catch (...) {
    Mod_Main::Err_End(L"Frm_Inform -> FLv_Cntrl_ItemClick");
}

void Frm_Inform::FLv_Cntrl_DblClick() try {
    FBt_Propr_Click();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Inform -> FLv_Cntrl_DblClick");
}

void Frm_Inform::FLv_Cntrl_GotFocus() try {
    if (win32::GetKeyState(win32::VK_TAB) < 0) Mod_Form::Set_Cursor(*this);
    Mod_Form::Set_Lst_Pos(*FLv_Cntrl);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Inform -> FLv_Cntrl_GotFocus");
}

void Frm_Inform::FLv_Cntrl_KeyUp(int& KeyCode, int Shift) try {
    // The shift state is compared as a whole, so Ctrl together with Shift or Alt does not count.
    if (KeyCode == 73 && Shift == forms::vbCtrlMask) Mod_Form::Ins_Obj_Nam(*FLv_Cntrl, true);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Inform -> FLv_Cntrl_KeyUp");
}

void Frm_Inform::FLv_Cntrl_MouseDown(int Button, int Shift, float X, float Y) try {
    // Works like FLv_Event_MouseDown: only a plain left click that hits no item is turned into a
    // row click here.
    if (Button != 1 || Shift != 0 || FLv_Cntrl->HitTest(X, Y)) return;
    if (Mod_Form::Sel_Lst_Hit(*FLv_Cntrl, X, Y))
        if (forms::ListItem* it = FLv_Cntrl->SelectedItem()) FLv_Cntrl_ItemClick(*it);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Inform -> FLv_Cntrl_MouseDown");
}

void Frm_Inform::FLv_Cntrl_MouseUp(int Button, int Shift, float, float) try {
    if (Button == 2) Dsp_PUp_Mnu(FLv_Cntrl);
    else if (Button == 1 && Shift == forms::vbCtrlMask) Mod_Form::Ins_Obj_Nam(*FLv_Cntrl, false);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Inform -> FLv_Cntrl_MouseUp");
}
