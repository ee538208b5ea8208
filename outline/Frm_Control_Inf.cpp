// The outline's refresh, caret sync and jump, and its header strips.
#include <algorithm>
#include <cmath>
#include <utility>

#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Kind.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Entry.h"
#include "core/Mod_Main_Ctl.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_SysInf.h"
#include "hooks/Mod_Hook.h"
#include "outline/Frm_Control.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Globals.h"
#include "platform/forms/List_Box.h"
#include "platform/forms/Picture_Box.h"
#include "platform/forms/Rich_Text_Box.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Msg.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Mod_FormS_Btn.h"
#include "toolwin/Mod_Form_Acp.h"
#include "toolwin/Mod_Form_Fcs.h"
#include "toolwin/Mod_Form_RTx.h"

namespace Outline {

namespace {

using Mod_Main::Ctl_Viw_Inf;

// The strip is yellow when the caret is in the declarations or outside the procedure of a filled
// view, and white otherwise.
constexpr forms::Color Inf_Ylw = forms::RGB(255, 255, 160);
constexpr forms::Color Inf_Wht = forms::RGB(255, 255, 255);

// Field n (1-based) of an outline line.
std::wstring Inf_Fld(const std::wstring& item, int n) {
    // A field past the end of the line gives an empty string: for "a<tab>b", field 2 is "b" and
    // field 3 is empty.
    const std::vector<std::wstring> f = vb::Split(item, L"\t");
    return static_cast<size_t>(n) <= f.size() ? f[static_cast<size_t>(n - 1)] : L"";
}

// The high bit says the key is down at this moment; the other bits are masked out.
bool Inf_Btn_Dwn(int vk) { return (win32::GetAsyncKeyState(vk) & 0x8000) != 0; }

}  // namespace

// The caret read first; a window rolled up to its caption does not refresh.
bool Frm_Control::Before_Pause(const vb::Variant&) {
    Mod_Sub::Get_ACp_Inf();
    return Height() > Mod_Main::MMn_MinFrmH;
}

// Exactly one of: a pending request, a new run after opening, a double click, a selected word, or the
// caret's line selected; then the header.
bool Frm_Control::Refresh_Own(const vb::Variant& arg) {
    using namespace Mod_Ref;
    // An empty argument counts as mode 0. Mode 1, the focus code that Tick_Refresh hands over, is
    // the one value that lets a plain selection become a marked word below.
    const long mode = arg.Is_Empty() ? 0 : arg.Lng();
    const std::wstring sel = vb::Trim(Mod_Sub::Get_Sel_Chr(L"C"));
    Mod_Sub::Get_ACp_Inf();
    auto& V = Ctl_Viw_Inf;
    auto& req = Mod_Main::Ctl_Dsp_Req;
    const auto shows_caret = [&] { return V.Now().Mdl == MRf_MdlNam && V.Now().Mem == MRf_MemNam; };
    // Words is a list with a tab before, between and after its entries, so a lone tab is the empty
    // list. With "foo" listed and "bar" selected, the list becomes foo and bar when Chk_CSA_Key
    // returns 1, otherwise just bar.
    const auto words_for = [&](const std::wstring& old) {
        return Mod_Sub::Chk_CSA_Key() == 1 ? old + sel + L"\t" : L"\t" + sel + L"\t";
    };
    // A pending request wins over every other trigger. Views count from 1, so found stays 0 when
    // no view holds the requested procedure.
    if (req.Req_Flg) {
        long found = 0;
        for (long n = 1; n <= V.Cnt && !found; ++n)
            if (V.Viw[static_cast<size_t>(n)].Mem == req.Req_Mem && V.Viw[static_cast<size_t>(n)].Mdl == req.Req_Mdl)
                found = n;
        if (!found) {
            Dsp_Start_Proc(0);
        } else {
            V.Cur = found;
            Chg_Res_Viw(1);
            if (req.Req_Act) {
                auto& v = V.Now();
                // An active request redoes the outline for the first reason that applies: the view
                // is stale, words are still marked, or its class differs from the DspSt setting.
                // When none applies, the view is only brought to the front.
                if (Viw_Stale(found)) {
                    Dsp_Start_Proc(1);
                } else if (v.Words != L"\t") {
                    v.Words = L"\t";
                    Dsp_Start_Proc(1);
                } else if (v.Cls != Mod_SysInf::SysInfA.DspSt) {
                    {
                        // The guard lives just for this block, while the option button is set from
                        // code, and is released before the outline runs.
                        const Mod_Main::Evt_Grd evt;
                        Ctl<forms::OptionButton>(L"FOp_State", Mod_SysInf::SysInfA.DspSt).Value(true);
                    }
                    Dsp_Start_Proc(1);
                }
            }
        }
        // Cleared last because Req_Act is still read above; left set, the same request would be
        // served again at the next refresh.
        req.Req_Flg = false;
        req.Req_Act = false;
    } else if (Mod_Main::MMn_CtlNew) {
        // Reset before the run so that this first outline happens once. A word already selected
        // replaces the view's word list, whatever keys are held.
        Mod_Main::MMn_CtlNew = false;
        if (!sel.empty()) V.Now().Words = L"\t" + sel + L"\t";
        Dsp_Start_Proc(0);
    } else if (Mod_Hook::MPs_DblClk) {
        // A double click without a selection does nothing, yet it still uses up this refresh, so
        // the caret's line is not synchronised. In another procedure the word list starts afresh;
        // in the same one words_for decides.
        if (!sel.empty()) {
            if (!shows_caret()) {
                V.Now().Words = L"\t" + sel + L"\t";
                Dsp_Start_Proc(0);
            } else {
                V.Now().Words = words_for(V.Now().Words);
                Dsp_Start_Proc(1);
            }
        }
    } else if (!sel.empty() && V.Now().Words.find(L"\t" + sel + L"\t") == std::wstring::npos && mode == 1 &&
               !Mod_Hook::MPs_SelFlg) {
        // The word was looked up with its tabs, so "row" is not mistaken for a listed "rows". A
        // word already listed falls through to the caret branch instead.
        if (shows_caret()) {
            V.Now().Words = words_for(V.Now().Words);
            Dsp_Start_Proc(1);
        }
    } else if (Mod_Sub::ACp_Inf.Crt_Lin != Lst_Syn) {
        // Lst_Syn keeps the caret line last handled, so an unmoved caret does not reselect and
        // scroll the outline at each refresh.
        Syn_Dsp_Pos(0);
        Lst_Syn = Mod_Sub::ACp_Inf.Crt_Lin;
    }
    Edt_Dsp_Btn();
    return true;
}

// The refresh is told the focus code; a tick that does not refresh still follows the caret in the
// header.
void Frm_Control::Tick_Refresh(long focus) {
    if (Rule_Refreshes(focus)) {
        Get_Inform(vb::Variant(focus));
        return;
    }
    Mod_Sub::Get_ACp_Inf();
    // The tags hold the raw names while the captions are decorated, so the comparison must use the
    // tags. Redrawing on a change alone spares the strips from being hidden and shown at each
    // tick.
    if (Controls(L"FLb_MdlNm", 1).Tag() != Mod_Ref::MRf_MdlNam || Controls(L"FLb_MemNm", 1).Tag() != Mod_Ref::MRf_MemNam)
        Edt_Dsp_Btn();
}

void Frm_Control::Syn_Dsp_Pos(int sel_only) try {
    using namespace Mod_Sub;
    Get_ACp_Inf();
    const auto& v = Ctl_Viw_Inf.Now();
    if (v.Mdl != Mod_Ref::MRf_MdlNam || v.Mem != Mod_Ref::MRf_MemNam || !v.Lod) return;
    forms::RichTextBox& box = Viw_Box(Ctl_Viw_Inf.Cur);
    const forms::ListBox& lst = Viw_Lst(Ctl_Viw_Inf.Cur);
    const std::wstring& text = box.Text();
    size_t p = text.find(L"\r\n");
    p = p == std::wstring::npos ? text.size() : p + 2;
    long best = 0, best_start = 0;
    for (long k = 1; k <= lst.ListCount(); ++k) {
        const long src = vb::CLng(Inf_Fld(lst.List(k - 1), 2)) + ACp_Inf.Mem_SLn - 1;
        // Stopping here relies on items being in ascending source order. For items at 41, 44 and
        // 50 and the caret at 46, best ends as 2.
        if (src > ACp_Inf.Crt_Lin) break;
        best = k;
        best_start = static_cast<long>(p);
        const size_t n = text.find(L"\r\n", p);
        p = n == std::wstring::npos ? text.size() : n + 2;
    }
    // A caret above the first outlined line leaves selection and scroll as they are.
    if (best == 0) return;
    const float tppy = Mod_Main::MMn_TPPY;
    // Twips become pixels, the unit of the scroll messages below.
    const long lh = std::lround(Mod_Main::MMn_TxtLinHt / tppy);
    win32::POINT sp{};
    // Read before the selection changes, so the visibility test starts from the position the user
    // was looking at.
    win32::SendMessageW(box.hWnd(), win32::EM_GETSCROLLPOS, 0, reinterpret_cast<intptr_t>(&sp));
    box.SelStart(best_start);
    box.SelLength(1);
    if (sel_only) return;
    // The height the text shows in: its formatting rectangle, which ends above the view-count button.
    win32::RECT fr{};
    win32::SendMessageW(box.hWnd(), win32::EM_GETRECT, 0, reinterpret_cast<intptr_t>(&fr));
    const long visible = fr.bottom - fr.top;
    const long y = lh * best;
    long sy = sp.y;
    // Scrolling up leaves one line of context: with 16-pixel lines, best 10 gives y 160 and a new
    // top of 144. As best is at least 1, the result cannot be negative.
    if (y < sy) {
        sy = y - lh;
    } else if (y > sy + visible) {
        // Scrolling down leaves room below and rounds up to a whole line. With y 320, 100 visible
        // pixels and 16-pixel lines, 252 becomes 256. The lh test also prevents a division by
        // zero.
        sy = y - visible + 2 * lh;
        if (lh > 0 && sy % lh != 0) sy = (sy / lh + 1) * lh;
    }
    // The horizontal position returns to the left edge whenever this point is reached.
    win32::POINT np{0, static_cast<int>(sy)};
    win32::SendMessageW(box.hWnd(), win32::EM_SETSCROLLPOS, 0, reinterpret_cast<intptr_t>(&np));
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Control -> Syn_Dsp_Pos");
}

// Turns a click into a jump: the text line gives the list item, the word under the click is sought
// among the procedure's references on that item's line, and the code window goes to the called
// member or, failing that, to the clicked line.
void Frm_Control::FRt_Result_Click(int) try {
    using namespace Mod_Sub;
    auto& v = Ctl_Viw_Inf.Now();
    if (Lst_Btn != 1 || Inf_Btn_Dwn(win32::VK_RBUTTON) || Inf_Btn_Dwn(win32::VK_MBUTTON)) {
        Lst_Btn = 0;
        return;
    }
    forms::RichTextBox& box = Viw_Box(Ctl_Viw_Inf.Cur);
    const forms::ListBox& lst = Viw_Lst(Ctl_Viw_Inf.Cur);
    // A held modifier, an empty list or a dragged selection is not a jump.
    if (Chk_CSA_Key() != 0 || lst.ListCount() == 0 || box.SelLength() >= 1) return;
    const long pos = box.SelStart();
    const std::wstring text = box.Text();
    // Starts at -1 so that the heading has no item. In "Head\r\nA\r\nB" a click at position 9 has
    // two breaks before it, giving idx 1, the item for B.
    long idx = -1;
    for (size_t q = text.find(L"\r\n"); q != std::wstring::npos && static_cast<long>(q) < pos; q = text.find(L"\r\n", q + 2))
        ++idx;
    Controls(L"FOp_Scope", 1).Enabled(true);
    if (forms::Control* m = Find_Control(L"FMn_Scope", 1)) m->Enabled(true);
    if (idx < 1 || idx >= lst.ListCount()) return;
    const std::wstring item = lst.List(idx);
    // Emptied first, so a click that matches no reference takes the line jump below.
    v.CeeMdl.clear();
    v.CeeMem.clear();
    long ws = 0, we = 0;
    if (static_cast<size_t>(pos) < text.size() && text[static_cast<size_t>(pos)] != L'\r') {
        long b = pos;
        while (b > 0 && std::wstring_view(L"( .|\n").find(text[static_cast<size_t>(b - 1)]) == std::wstring_view::npos) --b;
        // The word ends before a bracket, separator or type suffix: a click inside Bar in
        // "Foo.Bar(x)" gives "Bar", and one in "nm$" gives "nm".
        long e = pos;
        while (static_cast<size_t>(e) < text.size() &&
               std::wstring_view(L"( ),.%&!#$@\r").find(text[static_cast<size_t>(e)]) == std::wstring_view::npos)
            ++e;
        ws = b;
        we = e;
        const std::wstring word = text.substr(static_cast<size_t>(b), static_cast<size_t>(e - b));
        const std::wstring key = Inf_Fld(item, 3);
        Mod_Ref::Ref_Fld rf;
        rf.CalMdl = v.Mdl;
        rf.CalPrc = v.Mem;
        rf.CeeMem = word;
        rf.StrPos = 1;
        // Both sides are padded with spaces so that key 12 does not match 112 in the line list.
        while (!word.empty() && Mod_Ref::Set_Ref_Fld(Mod_Ref::MRf_RefTxt, rf)) {
            if ((L" " + rf.LinLst + L" ").find(L" " + key + L" ") != std::wstring::npos) {
                v.CeeMdl = rf.CeeMdl;
                v.CeeMem = rf.CeeMem;
                break;
            }
            // The record carries both criteria and result, so the module found is cleared and the
            // word restored before searching on from NxtPos.
            rf.CeeMdl.clear();
            rf.CeeMem = word;
            rf.StrPos = rf.NxtPos;
        }
    }
    Get_ACp_Inf();
    Chk_Api_Def();
    // A call to the procedure the caret is already in, such as a recursive one, goes to the
    // clicked line instead.
    if (!v.CeeMdl.empty() && (v.CeeMdl != Mod_Ref::MRf_MdlNam || v.CeeMem != Mod_Ref::MRf_MemNam)) {
        box.SelStart(ws);
        box.SelLength(we - ws);
        // Set_Prc_Pos receives no module, so the target's names are put in the shared fields
        // before the call.
        Mod_Ref::MRf_MdlNam = v.CeeMdl;
        Mod_Ref::MRf_MemNam = v.CeeMem;
        Set_Prc_Pos(0, v.CeeMem);
    } else {
        Mod_Ref::MRf_MdlNam = v.Mdl;
        Mod_Ref::MRf_MemNam = v.Mem;
        // Skips idx + 1 breaks to reach the clicked line's start; they exist because idx was
        // counted in this same text.
        const size_t ls = idx == 0 ? 0 : [&] {
            size_t q = 0;
            for (long n = 0; n <= idx; ++n) q = text.find(L"\r\n", q) + 2;
            return q;
        }();
        box.SelStart(static_cast<long>(ls));
        box.SelLength(1);
        Set_Prc_Pos(vb::CLng(Inf_Fld(item, 2)), L"");
    }
    forms::DoEvents();
    vb::On_Error_Resume([&] { box.SetFocus(); });
    Mod_FormS::Set_Obj_Btn(true);
    Edt_Dsp_Btn();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Control -> FRt_Result_Click");
}

void Frm_Control::FRt_Result_MouseDown(int, int Button, int, float, float) try {
    // The click event carries no button, so the one pressed is kept here for FRt_Result_Click.
    Lst_Btn = Button;
} catch (...) {
    Mod_Main::Err_End(L"Frm_Control -> FRt_Result_MouseDown");
}

void Frm_Control::FRt_Result_KeyUp(int Index, int& KeyCode, int) try {
    if (KeyCode != 13) return;
    FRt_Result_Click(Index);
    Lst_Btn = 1;
} catch (...) {
    Mod_Main::Err_End(L"Frm_Control -> FRt_Result_KeyUp");
}

// One header strip (1 the caret's, 0 the view's): icon on the strip's colour, the raw names in the
// labels' tags, name, module and description side by side.
void Frm_Control::Set_Strip(int k, const std::wstring& module, const std::wstring& member) {
    using namespace Mod_Ref;
    const auto& A = Mod_SysInf::SysInfA;
    auto& body = Ctl<forms::PictureBox>(L"FPc_SelMM", k);
    Set_Mem_Fld(module, member);
    const std::wstring dsc = MRf_MemDsc;
    int32_t bg = static_cast<int32_t>(body.BackColor());
    // The icon is prepared in the shared FPc_BitMap, so it must be copied from there before the
    // other strip is built.
    Mod_Form::Rev_Fil_Clr(*this, Set_Mem_Img(), bg);
    auto& icon = Ctl<forms::PictureBox>(L"FPc_MemIM", k);
    icon.Set_Picture(Ctl<forms::PictureBox>(L"FPc_BitMap").Picture_());
    auto& nm = Ctl<forms::Label>(L"FLb_MemNm", k);
    auto& md = Ctl<forms::Label>(L"FLb_MdlNm", k);
    auto& tx = Ctl<forms::Label>(L"FLb_MemTx", k);
    nm.Tag(member);
    md.Tag(module);
    nm.Caption(member == L"%Declare" ? L"【宣言部】" : member);
    // The view's strip is compared with the caret strip's tags, so strip 1 has to be set before
    // strip 0.
    if (k == 0 && Controls(L"FLb_MemNm", 1).Tag() == member && Controls(L"FLb_MdlNm", 1).Tag() == module) nm.Caption(L"↑");
    md.Caption(L"（" + module + L"）");
    tx.Caption(dsc);
    tx.ToolTipText(dsc);
    const float ih = body.ScaleHeight();
    icon.Top((ih - icon.Height()) / 2);
    // Placed after the captions are set, since each label begins at the right edge of the one
    // before it.
    nm.Move(icon.Left() + icon.Width() + 120, (ih - nm.Height()) / 2);
    md.Move(nm.Left() + nm.Width(), nm.Top());
    tx.Move(md.Left() + md.Width(), nm.Top());
    nm.ForeColor(static_cast<forms::Color>(A.ClrPrc));
    md.ForeColor(static_cast<forms::Color>(A.ClrMdl));
    tx.ForeColor(static_cast<forms::Color>(A.ClrCmt));
}

void Frm_Control::Edt_Dsp_Btn() try {
    using namespace Mod_Ref;
    const auto& v = Ctl_Viw_Inf.Now();
    auto& body1 = Ctl<forms::PictureBox>(L"FPc_SelMM", 1);
    auto& body0 = Ctl<forms::PictureBox>(L"FPc_SelMM", 0);
    // Both strips stay hidden until they are rebuilt, so no half-updated header shows.
    body0.Visible(false);
    body1.Visible(false);
    Mod_Sub::Get_ACp_Inf();
    // Local copies keep the caret's names steady while Set_Strip loads records through the shared
    // MRf_ fields.
    const std::wstring cm = MRf_MdlNam, cp = MRf_MemNam;
    const bool dcl = cp == L"%Declare";
    // An empty DspTim marks a view that holds no outline yet; most of the header depends on it.
    const bool has = !v.DspTim.empty();
    if (dcl) {
        body1.BackColor(Inf_Ylw);
    } else {
        // An empty view never counts as elsewhere, so the strip stays white and the scope choice
        // stays enabled.
        const bool elsewhere = (v.Mdl != cm || v.Mem != cp) && has;
        body1.BackColor(elsewhere ? Inf_Ylw : Inf_Wht);
        for (int k = 0; k < 2; ++k) {
            Controls(L"FOp_Scope", k).Enabled(!elsewhere);
            if (forms::Control* m = Find_Control(L"FMn_Scope", k)) m->Enabled(!elsewhere);
        }
    }
    Controls(L"FPc_CurPX", 1).BackColor(body1.BackColor());
    Set_Strip(1, cm, cp);
    Controls(L"FPc_ChgMM").Visible(Viw_Stale(Ctl_Viw_Inf.Cur));
    Controls(L"FBt_Start", 0).Enabled((v.Mdl != cm || v.Mem != cp) && !dcl);
    Controls(L"FBt_Start", 1).Enabled(has);
    Set_Btn_Ena(L"FBt_CanBd", v.Words != L"\t");
    Set_Btn_Ena(L"FBt_SLine", Mod_Sub::Chk_SLine(v.Org));
    Set_Btn_Ena(L"FBt_Align", true);
    for (const wchar_t* n : {L"FPc_MemIM", L"FLb_MemNm", L"FLb_MdlNm", L"FLb_MemTx"}) Controls(n, 0).Visible(has);
    Controls(L"FPc_GidMs").Visible(!has);
    Controls(L"FLb_GidMs").Visible(!has);
    for (const wchar_t* n : {L"FPc_State", L"FPc_Scope", L"FPc_DCom", L"FPc_Level", L"FPc_Disp"}) Controls(n).Enabled(has);
    body0.BackColor(Inf_Wht);
    if (!has) {
        auto& gl = Ctl<forms::Label>(L"FLb_GidMs");
        gl.Caption(dcl ? L"キャレットを表示対象プロシージャに移動し「制御文表示(&D)」ボタンをクリックしてください。"
                       : L"「制御文表示(&D)」ボタンをクリックすると、カレントプロシージャの制御文を表示します。");
        // The width test below clears Gid_Fit on its first pass even when the guide fits, so later
        // header updates do not widen the window again.
        gl.ForeColor(forms::RGB(255, 0, 0));
        // A guide longer than its strip (a larger UI font) widens the window once after loading.
        if (const float lack = gl.Left() + gl.Width() + 2 * Mod_Main::MMn_TPPX - body0.ScaleWidth();
            std::exchange(Gid_Fit, false) && lack > 0)
            Width(Width() + lack);
        auto& gi = Controls(L"FPc_GidMs");
        gi.Move(Controls(L"FPc_MemIM", 0).Left(), (body0.ScaleHeight() - gi.Height()) / 2);
        gl.Move(gi.Left() + gi.Width() + 45, (body0.ScaleHeight() - gl.Height()) / 2);
    } else {
        Set_Strip(0, v.Mdl, v.Mem);
    }
    body0.Visible(true);
    body1.Visible(true);
    if (has) {
        // When both strips name the same procedure, the lower one keeps just its arrow; icon,
        // module and description would repeat the strip for the caret.
        const bool other = Controls(L"FLb_MdlNm", 0).Tag() != Controls(L"FLb_MdlNm", 1).Tag() ||
                           Controls(L"FLb_MemNm", 0).Tag() != Controls(L"FLb_MemNm", 1).Tag();
        for (const wchar_t* n : {L"FPc_MemIM", L"FLb_MdlNm", L"FLb_MemTx"}) Controls(n, 0).Visible(other);
    }
    Mod_Entry::Set_Cmd_Img(this);
    FPc_Base_Resize();
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Control -> Edt_Dsp_Btn");
}

}  // namespace Outline
