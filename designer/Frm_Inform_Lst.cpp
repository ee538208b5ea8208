// The control list of the control information window: the rows built from the designer, the
// tab-order key, the nine property kinds, the type filter and the header sorts.
#include <algorithm>
#include <unordered_set>

#include "analysis/Mod_Ref.h"
#include "core/Mod_ApiDf.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_SysInf.h"
#include "designer/Frm_Inform.h"
#include "designer/Mod_Designer.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/forms/List_Box.h"
#include "platform/vbe/Code_Scan.h"
#include "platform/vbe/Vb_Project.h"
#include "platform/vbe/Vbe.h"
#include "runtime/Save_Restore.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Mod_Form_Obj.h"
#include "toolwin/Mod_Form_Pos.h"

namespace Frm_Inform_Lst {

// The property kinds of the chooser, in list order, with their codes.
struct Pro_Knd {
    const wchar_t* text;
    long code;
};
// Position and code differ: position 5 holds code 7 and position 6 holds code 6. MMn_ProSel stores
// a position, while Get_Pro_Fld expects a code, so Pro_Cod has to translate between them.
constexpr Pro_Knd Pro_Knd_Tbl[] = {
    {L" Caption", 1}, {L" Type", 2},          {L" Enabled | Visible", 3}, {L" Font", 4},
    {L" ToolTipText", 5}, {L" HelpContextID", 7}, {L" Tag", 6},           {L" Container", 8},
    {L" Position/Size(Point)", 9},
};
constexpr const wchar_t* Pos_Hdr = L" Left   | Top    | Width  | Height";
constexpr forms::Color Flt_Clr = 0xFFFFE0;  // RGB(224, 255, 255)

// The type name as the object model reports it, without a library prefix.
std::wstring Typ_Nam(const vbe::Control& c) {
    std::wstring t = c.TypeName();
    // "MSForms.TextBox" becomes "TextBox"; a name without a dot stays whole.
    const size_t p = t.find(L'.');
    return p == std::wstring::npos ? t : t.substr(p + 1);
}

// The text padded with trailing blanks to `n` characters.
std::wstring Pad(std::wstring s, size_t n) {
    // A longer text is not cut, so a wide value pushes the fields behind it to the right.
    if (s.size() < n) s.append(n - s.size(), L' ');
    return s;
}

// A value's text as the object model gives it: Booleans as True/False, Singles in their own form.
std::wstring Val_Txt(const vb::Variant& v) {
    // Numbers other than Booleans go through the Single format, so that a Single widened to Double
    // does not show digits it never had.
    if (v.Is_Number() && !v.Is_String()) {
        const std::wstring s = v.Str();
        if (s == L"True" || s == L"False") return s;
        return vb::CStr_Sng(v.Dbl());
    }
    return v.Str();
}

}  // namespace Frm_Inform_Lst

namespace {

std::shared_ptr<vbe::VBComponent> Inf_Cmp(const std::wstring& name) {
    // A missing IDE object or project gives null instead of an error, because Set_Cntrl uses this
    // only to count the controls.
    auto prj = Mod_Main::MMn_VBE ? Mod_Main::MMn_VBE->ActiveVBProject() : nullptr;
    return prj ? prj->VBComponents()->Find(name) : nullptr;
}

}  // namespace

long Frm_Inform::Pro_Cod() const {
    const long i = FCx_ProSb->ListIndex();
    // With nothing chosen, kind 1, the caption, applies.
    return i >= 0 ? FCx_ProSb->ItemData(i) : 1;
}

void Frm_Inform::Set_Pro_CBx() try {
    FCx_ProSb->Clear();
    for (const Frm_Inform_Lst::Pro_Knd& k : Frm_Inform_Lst::Pro_Knd_Tbl) {
        FCx_ProSb->AddItem(k.text);
        FCx_ProSb->ItemData(FCx_ProSb->ListCount() - 1, k.code);
    }
    // The stored position can be selected only after the entries exist.
    Mod_ApiDf::MAp_CbLix_Set(*FCx_ProSb, Mod_Designer::MMn_ProSel);
    Mod_ApiDf::MAp_CbLst_Set(*FCx_ProSb, *this);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Inform -> Set_Pro_CBx");
}

std::wstring Frm_Inform::Get_Pro_Fld(const std::shared_ptr<vbe::Control>& control, long kind) try {
    std::wstring text;
    if (!control) return text;
    const vbe::Control& c = *control;
    // Reads one property and tells whether that worked. A property the control does not have
    // raises an error, which is swallowed here, and out keeps its earlier value.
    auto rd = [&](const wchar_t* name, std::wstring& out) {
        return vb::On_Error_Resume([&] { out = Frm_Inform_Lst::Val_Txt(c.Get(name)); }) == 0;
    };
    switch (kind) {
    case 1:
        // ControlSource stands in only when Caption cannot be read; a caption that is readable but
        // empty stays empty.
        if (!rd(L"Caption", text)) rd(L"ControlSource", text);
        break;
    case 2:
        text = Frm_Inform_Lst::Typ_Nam(c);
        break;
    case 3: {
        std::wstring e, v;
        rd(L"Enabled", e);
        rd(L"Visible", v);
        // One readable value is enough for a text. True and False give "True    | False", and the
        // bar is what Mul_Fld later splits at.
        if (!e.empty() || !v.empty()) text = Frm_Inform_Lst::Pad(e, 7) + L" | " + v;
        break;
    }
    case 4: {
        std::wstring name;
        rd(L"Font.Name", name);
        if (!name.empty()) {
            double size = 0;
            vb::On_Error_Resume([&] { size = c.Get(L"Font.Size").Dbl(); });
            // The size is rounded to whole points with halves going to the even number: 8.25 shows
            // as 8pt and 10.5 as 10pt. An unreadable size shows as 0pt.
            text = name + L" (" + vb::CStr(static_cast<long>(vb::Round_Bank(size))) + L"pt)";
        }
        break;
    }
    case 5:
        rd(L"ControlTipText", text);
        break;
    case 6:
        rd(L"Tag", text);
        break;
    case 7: {
        long id = 0;
        // The "#" places print no digit for zero, so a control without a help number shows an
        // empty field.
        if (vb::On_Error_Resume([&] { id = c.Get(L"HelpContextID").Lng(); }) == 0) text = vb::Format(id, L"######");
        break;
    }
    case 8: {
        const auto p = c.Parent();
        // A control placed directly on the form shows nothing; only a container in between is
        // named.
        if (p && p->Name() != FVl_MdlNm) text = p->Name();
        break;
    }
    case 9: {
        std::wstring l, t, w, h;
        // Without Left there is no position at all and the field stays empty. Past this point the
        // text has three bars whatever else fails, so it always splits into four fields.
        if (!rd(L"Left", l)) break;
        bool ok = rd(L"Top", t);
        text = L" " + Frm_Inform_Lst::Pad(l, 7) + L"| " + Frm_Inform_Lst::Pad(t, 7) + L"| ";
        // Width is read even if Top failed, because the call stands left of the "&&"; Height is
        // read only if both succeeded. An unread value leaves its place blank.
        ok = rd(L"Width", w) && ok;
        if (ok) rd(L"Height", h);
        text += Frm_Inform_Lst::Pad(w, 7) + L"| " + Frm_Inform_Lst::Pad(h, 7);
        break;
    }
    default:
        break;
    }
    return text;
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Inform -> Get_Pro_Fld");
}

void Frm_Inform::Set_Tab_Seq(const std::shared_ptr<vbe::Control>& ag_Cntrl, forms::ListItem& ag_LstIt, long ag_TabIx) try {
    if (!ag_Cntrl) return;
    // One level of the key in three digits, so that text order equals number order: 5 gives "005"
    // and sorts before "012". A Page without a tab index uses its Index instead; anything else
    // without one gives an empty text.
    const auto part = [](const vbe::Control& c, long tab) {
        if (tab >= 0) return vb::Format(tab, L"000");
        if (Frm_Inform_Lst::Typ_Nam(c) == L"Page") {
            std::wstring s;
            if (vb::On_Error_Resume([&] { s = vb::Format(c.Get(L"Index").Lng(), L"000"); }) == 0) return s;
        }
        return std::wstring();
    };
    std::wstring key = part(*ag_Cntrl, ag_TabIx);
    // A control with no place in the tab order sorts behind its neighbours on the same level.
    if (key.empty()) key = L"999";
    std::wstring prev;
    // Climbs from the control outwards and puts each container's part in front: tab 2 inside a
    // frame with tab 1 gives "001002". The climb ends at the form, and also when a parent reports
    // the same name as the one before it, which would otherwise loop for ever.
    for (auto p = ag_Cntrl->Parent(); p; p = p->Parent()) {
        const std::wstring n = p->Name();
        if (n == FVl_MdlNm || n == prev) break;
        prev = n;
        long tab = -1;
        vb::On_Error_Resume([&] { tab = p->Get(L"TabIndex").Lng(); });
        std::wstring lvl = part(*p, tab);
        // The three dots hold the place of a container without an index, so every level keeps its
        // width of three characters.
        key = (lvl.empty() ? L"・・・" : lvl) + key;
    }
    ag_LstIt.SubItems(3, key);
    // Only ever grows here; Set_Cntrl sets it back to 0 before a rebuild, and
    // FLv_Cntrl_ColumnClick pads the sort keys to this length.
    Inf_Key_Len = std::max(Inf_Key_Len, static_cast<long>(key.size()));
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Inform -> Set_Tab_Seq");
}

void Frm_Inform::Set_Lst_Itm(const std::shared_ptr<vbe::Control>& ag_Cntrl, forms::ListItem& ag_LstIt) try {
    if (!ag_Cntrl) return;
    const vbe::Control& c = *ag_Cntrl;
    long tab = -1;
    bool stop = false;
    // An error in the name, the type or the key ends this block but not the method. The two inner
    // reads fail on their own: without TabIndex tab stays -1 and the Tab column empty, and without
    // TabStop the control counts as having none.
    vb::On_Error_Resume([&] {
        ag_LstIt.Text = L" " + c.Name();
        ag_LstIt.SubItems(6, c.TypeName());
        vb::On_Error_Resume([&] { tab = c.Get(L"TabIndex").Lng(); });
        vb::On_Error_Resume([&] { stop = c.Get(L"TabStop").Str() == L"True"; });
        // The key is the name without the leading blank, so Set_Ctl_Lst can look up a row by the
        // control's own name.
        ag_LstIt.Key(ag_LstIt.Text.substr(1));
        if (Chk_Event(vb::Trim(ag_LstIt.Text))) ag_LstIt.SmallIcon = L"C_Event";
        // Right-aligned to three places: 5 becomes "  5" and 12 becomes " 12". A "*" follows when
        // Tab does not stop at the control.
        if (tab >= 0) ag_LstIt.SubItems(1, vb::Right(L"  " + vb::CStr(tab), 3) + (stop ? L"" : L"*"));
    });
    Set_Tab_Seq(ag_Cntrl, ag_LstIt, tab);
    const long code = Pro_Cod();
    ag_LstIt.SubItems(2, Get_Pro_Fld(ag_Cntrl, code));
    if (Mod_SysInf::SysInfA.TlTip == 1) {
        std::wstring tip = vb::Trim(ag_LstIt.Text);
        // The type goes into the tooltip unless the property column already shows it.
        if (code != 2) tip += L"｜" + Get_Pro_Fld(ag_Cntrl, 2);
        if (!ag_LstIt.SmallIcon.empty()) tip += L"（イベント定義あり）";
        ag_LstIt.ToolTipText = tip;
        if (code == 1 || code == 5) ag_LstIt.ListSubItems().Item(2).ToolTipText = ag_LstIt.SubItems(2);
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Inform -> Set_Lst_Itm");
}

void Frm_Inform::Set_Ctl_CBx() try {
    std::wstring keep;
    // Entry 0 is the default anyway, so only a real filter is remembered. The text keeps its
    // leading blank, as the comparison with the new entries below expects.
    if (FCx_Cntrl->ListIndex() > 0) keep = FCx_Cntrl->List(FCx_Cntrl->ListIndex());
    FLs_Cntrl->Clear();
    // The digit in front is the filter category: 0 all, 1 controls with events, 2 a type. On the
    // way into the combo box it moves to ItemData, so "2 TextBox" ends up as " TextBox" with 2.
    FLs_Cntrl->AddItem(L"0 すべてのコントロール");
    // Blanks on both sides of each name let the search match whole names only, so a type whose
    // name is part of another is still added.
    std::wstring seen = L" ";
    bool any_event = false;
    Mod_Main::MMn_LstErr = 0;
    const std::wstring msg =
        L"プロジェクト情報を正しく参照できません。    |次の操作で回避できないときは開発元にお問い合せください。   |"
        L"(1)ＩＤＥを一旦閉じて再起動します。    |(2)ＩＤＥの「ツール(T)」＞「" +
        Mod_Main::MMn_PrdNm + L" 機能メニュー(F)」から「プロジェクト情報取得」を実行します。    ";
    // On_Error_Resume only returns a code, so this turns a failure of the previous step into a
    // raised error with the message. It therefore runs before each control and once more after the
    // loop.
    const auto chk = [&] {
        if (Mod_Main::MMn_LstErr != 0)
            vb::Raise(9999, msg + L"|(Code=" + vb::CStr(Mod_Main::MMn_LstErr) + L"-0)");
    };
    std::shared_ptr<vbe::VBComponent> comp;
    Mod_Main::MMn_LstErr = vb::On_Error_Resume([&] {
        comp = Mod_Main::MMn_VBE->ActiveVBProject()->VBComponents()->Item(FVl_MdlNm);
        // Asking for the designer window makes the IDE load the designer. If there is still none,
        // an error is raised on purpose, because the loop below reads its controls.
        if (!comp->HasOpenDesigner()) (void)comp->DesignerWindow();
        if (!comp->Designer()) vb::Raise(vb::vbErrObjectMissing);
    });
    chk();
    for (const auto& c : comp->Designer()->Controls()) {
        chk();
        Mod_Main::MMn_LstErr = vb::On_Error_Resume([&] {
            const std::wstring t = Frm_Inform_Lst::Typ_Nam(*c);
            if (vb::InStr(1, seen, L" " + t + L" ", vb::vbTextCompare) == 0) {
                FLs_Cntrl->AddItem(L"2 " + t);
                seen += t + L" ";
            }
            if (Chk_Event(c->Name())) any_event = true;
        });
    }
    chk();
    if (any_event) FLs_Cntrl->AddItem(L"1 イベントコントロール");
    FCx_Cntrl->Enabled(false);
    FCx_Cntrl->Clear();
    // A remembered type that no longer occurs on the form falls back to entry 0, all controls.
    long pick = 0;
    for (long i = 0; i < FLs_Cntrl->ListCount(); ++i) {
        const std::wstring e = FLs_Cntrl->List(i);
        FCx_Cntrl->AddItem(e.substr(1));
        FCx_Cntrl->ItemData(i, e[0] - L'0');
        if (!keep.empty() && e.substr(1) == keep) pick = i;
    }
    Mod_ApiDf::MAp_CbLix_Set(*FCx_Cntrl, pick);
    Mod_ApiDf::MAp_CbLst_Set(*FCx_Cntrl, *this);
    FCx_Cntrl->Enabled(true);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Inform -> Set_Ctl_CBx");
}

void Frm_Inform::Set_Cntrl(bool force) try {
    forms::ListView& lv = *FLv_Cntrl;
    long count = 0;
    const auto found = Inf_Cmp(FVl_MdlNm);
    if (found && found->Designer()) count = found->Designer()->Count();
    // Without force the rows are kept if the number of controls is unchanged and the list is not
    // empty. The count alone would miss a renamed control, or one deleted and another added, so
    // the names are compared too.
    if (!force && count == Inf_Ctl_Cnt && lv.ListItems().Count() > 0) {
        // Every row still names a designer control (as Ref_Control finds it): one walk over each.
        std::unordered_set<std::wstring> names;
        for (const auto& c : found->Designer()->Controls()) names.insert(vbe::Name_Key(c->Name()));
        bool current = true;
        for (const forms::ListItem& it : lv.ListItems()) {
            std::wstring n = vb::Trim(it.Text);
            if (const size_t p = n.find(L'('); p != std::wstring::npos) n.resize(p);
            if (!names.count(vbe::Name_Key(n))) {
                current = false;
                break;
            }
        }
        if (current) return;
    }
    Inf_Ctl_Cnt = count;
    // The destructor drops the held event names on any exit, including an error, so later calls of
    // Chk_Event read the module table again and not names from this build.
    struct Evt_Hld {
        Frm_Inform& f;
        ~Evt_Hld() { f.Hld_Evt_Nms(false); }
    } hld{*this};
    Hld_Evt_Nms(true);
    // Refills the type chooser and may move its selection back to 0, so the filter below has to be
    // read after this call. It also asks Chk_Event about each control and profits from the names
    // just held.
    Set_Ctl_CBx();
    Inf_Key_Len = 0;
    lv.Visible(false);
    lv.Sorted(false);
    lv.Clear_Items();
    const auto comp = Mod_Main::MMn_VBE->ActiveVBProject()->VBComponents()->Item(FVl_MdlNm);
    const long li = FCx_Cntrl->ListIndex();
    const long cat = li >= 0 ? FCx_Cntrl->ItemData(li) : 0;
    const std::wstring flt = li >= 0 ? vb::Trim(FCx_Cntrl->List(li)) : std::wstring();
    const long columns = lv.ColumnHeaders().Count();
    for (const auto& c : comp->Designer()->Controls()) {
        const std::wstring t = Frm_Inform_Lst::Typ_Nam(*c), n = c->Name();
        // Category 0 shows every control, 1 those with an event procedure, and from 2 on those
        // whose type equals the chosen text.
        const bool shown = cat == 0 || (cat == 1 && Chk_Event(n)) || (cat >= 2 && t == flt);
        if (!shown) continue;
        forms::ListItem& it = lv.Add_Item(0, {}, L" " + n);
        it.ForeColor = static_cast<forms::Color>(Mod_SysInf::SysInfA.ClrCtl);
        it.Bold = Mod_SysInf::SysInfA.BldCtl == 1;
        // Set_Lst_Itm writes into sub-items by number, so they are created first.
        for (long i = 1; i < columns; ++i)
            it.Add_Sub().ForeColor = static_cast<forms::Color>(Mod_SysInf::SysInfA.ClrLst);
        Set_Lst_Itm(c, it);
    }
    // InfSq is the remembered sort column counted from 0, while headers count from 1. Running the
    // header click sorts the new rows and sets the property header in the same way as a click by
    // the user.
    if (lv.ColumnHeaders().Count() > Mod_SysInf::SysInfA.InfSq)
        FLv_Cntrl_ColumnClick(lv.ColumnHeaders().Item(Mod_SysInf::SysInfA.InfSq + 1));
    lv.Visible(true);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Inform -> Set_Cntrl");
}

void Frm_Inform::FCx_ProSb_Click() try {
    // While the window fills its own controls the flag is raised and the change is ignored;
    // FLv_Cntrl_ColumnClick lowers it for its own call.
    if (Mod_Main::MMn_EvtFlg) return;
    Mod_Designer::MMn_ProSel = FCx_ProSb->ListIndex();
    forms::ListView& lv = *FLv_Cntrl;
    lv.Visible(false);
    const long code = Pro_Cod();
    if (lv.ColumnHeaders().Count() >= 3)
        lv.ColumnHeaders().Item(3).Text = code == 9 ? std::wstring(Frm_Inform_Lst::Pos_Hdr)
                                                    : vb::Trim(FCx_ProSb->List(Mod_Designer::MMn_ProSel));
    for (forms::ListItem& it : lv.ListItems()) {
        const auto c = Mod_Form::Ref_Control(it.Text, FVl_MdlNm);
        it.SubItems(2, Get_Pro_Fld(c, code));
        std::wstring tip = vb::Trim(it.Text);
        if (code != 2) tip += L"｜" + Get_Pro_Fld(c, 2);
        if (!it.SmallIcon.empty()) tip += L"（イベント定義あり）";
        it.ToolTipText = tip;
        // Kinds other than 1 and 5 clear the cell tooltip, or the text of the kind shown before
        // would stay.
        it.ListSubItems().Item(2).ToolTipText = code == 1 || code == 5 ? it.SubItems(2) : std::wstring();
    }
    lv.Visible(true);
    // The focus cannot always be set, for example while the window is hidden, and that must not
    // count as an error of the click.
    vb::On_Error_Resume([&] { lv.SetFocus(); });
} catch (...) {
    Mod_Main::Err_End(L"Frm_Inform -> FCx_ProSb_Click");
}

void Frm_Inform::FCx_Cntrl_Click() try {
    if (Mod_Main::MMn_EvtFlg) return;
    // Forced, because a new filter leaves the number of controls unchanged and the list would
    // otherwise be taken as current.
    Set_Cntrl(true);
    FCx_Cntrl->BackColor(FCx_Cntrl->ListIndex() > 0 ? Frm_Inform_Lst::Flt_Clr
                                                    : static_cast<forms::Color>(Mod_SysInf::SysInfA.InfBC0));
    if (forms::ListItem* it = FLv_Cntrl->SelectedItem()) FLv_Cntrl_ItemClick(*it);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Inform -> FCx_Cntrl_Click");
}

void Frm_Inform::FLv_Cntrl_ColumnClick(forms::ColumnHeader& ColumnHeader) try {
    forms::ListView& lv = *FLv_Cntrl;
    const long c = ColumnHeader.Index() - 1;
    lv.Visible(false);
    // The name and Tab columns sort the list; any other column moves on to the next property kind.
    if (c == 0 || c == 1) {
        Mod_SysInf::SysInfA.InfSq = static_cast<Mod_SysInf::Byte>(c);
        lv.Sorted(false);
        // The sort text is written while sorting is off. Tab-order keys are padded to the longest
        // one, and a blank sorts before a digit, so a frame "001" stands directly above its
        // content "001002".
        for (forms::ListItem& it : lv.ListItems())
            it.SubItems(
                5, c == 0 ? it.Text : Frm_Inform_Lst::Pad(it.SubItems(3), static_cast<size_t>(Inf_Key_Len)));
        lv.SortKey(5);
        lv.SortOrder(forms::lvwAscending);
        lv.Sorted(true);
    } else {
        const long n = FCx_ProSb->ListCount();
        // Wraps round: with nine kinds, position 8 is followed by 0. An empty chooser gives 0 and
        // avoids a division by zero.
        Mod_Designer::MMn_ProSel = n > 0 ? (Mod_Designer::MMn_ProSel + 1) % n : 0;
    }
    Mod_ApiDf::MAp_CbLix_Set(*FCx_ProSb, Mod_Designer::MMn_ProSel);
    {
        // The click runs as the user's own, even while the window fills its controls.
        const vb::Save_Restore evt(Mod_Main::MMn_EvtFlg, false);
        // This runs after a sort as well, so the property column, its header and the tooltips are
        // read anew with every header click.
        FCx_ProSb_Click();
    }
    Mod_Form::Set_Lst_Pos(lv);
    lv.Visible(true);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Inform -> FLv_Cntrl_ColumnClick");
}
