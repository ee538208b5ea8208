// Owner drawing of the reference chart's tree.
#include "toolwin/Mod_TvWndProc.h"

#include <cmath>
#include <memory>

#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Form.h"
#include "platform/forms/Tree_View.h"
#include "platform/win32/Win_Gdi.h"
#include "platform/win32/Win_Msg.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Save_Restore.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_State.h"
#include "runtime/Vb_Str.h"

namespace Mod_TvWndProc {

using namespace win32;

namespace {

struct State {
    LONG Prv_Prc = 0;          // the container's previous window procedure
    std::wstring Root_Mdl;     // module of the module root node drawn last
    LOGFONTA Fnt;              // the tree's font, read at each item post-paint
};
State g;
vb::State_Reset reg_(L"Mod_TvWndProc", &Rst_Mod_Sta);

forms::TreeView* Chart_Tree() {
    forms::Form* f = forms::Find_Instance(L"Frm_Chart");
    if (!f) return nullptr;
    return dynamic_cast<forms::TreeView*>(f->Find_Control(L"FTv_Chart"));
}

// The shared records the drawing loads (the current records of the analysis and the caret record),
// kept aside while it draws, so that the code it interrupts finds them unchanged.
struct Sav_Rec {
    template <class T>
    using Keep = vb::Save_Restore<T>;
    Keep<std::shared_ptr<vbe::VBComponent>> VBComp{Mod_Ref::MRf_VBComp};
    Keep<std::wstring> MdlNam{Mod_Ref::MRf_MdlNam}, MdlKnd{Mod_Ref::MRf_MdlKnd}, MdlDsc{Mod_Ref::MRf_MdlDsc},
        DspNam{Mod_Ref::MRf_DspNam}, MemNam{Mod_Ref::MRf_MemNam}, MemKnd{Mod_Ref::MRf_MemKnd},
        MemScp{Mod_Ref::MRf_MemScp}, MemSub{Mod_Ref::MRf_MemSub}, MemDsc{Mod_Ref::MRf_MemDsc},
        StmTxt{Mod_Ref::MRf_StmTxt}, CmtTxt{Mod_Ref::MRf_CmtTxt};
    Keep<long> MemLin{Mod_Ref::MRf_MemLin}, CodCnt{Mod_Ref::MRf_CodCnt}, CmtCnt{Mod_Ref::MRf_CmtCnt},
        BlkCnt{Mod_Ref::MRf_BlkCnt}, DecCnt{Mod_Ref::MRf_DecCnt}, MaxNst{Mod_Ref::MRf_MaxNst},
        StmLin{Mod_Ref::MRf_StmLin};
    Keep<Mod_Sub::ACp_Inf_Rec> ACp{Mod_Sub::ACp_Inf};
};

// The procedure name of a node text, as the chart window reads it (its public Ext_Obj_Nam).
std::wstring Ext_Obj_Nam(const std::wstring& text) {
    forms::Form* f = forms::Find_Instance(L"Frm_Chart");
    if (!f) return {};
    return forms::CallByName(*f, L"Ext_Obj_Nam", forms::VbMethod, {forms::Arg(text)}).Str();
}

struct Seg {
    std::wstring Txt;
    COLORREF Clr;
    unsigned char Und, Bld, Itl;
};

void Drw_Lin(HDC dc, const RECT& label, long top, const std::vector<Seg>& segs) {
    RECT rc{label.left, top, label.right, label.bottom};
    for (const Seg& s : segs)
        if (!s.Txt.empty()) FTv_DrawText_L(dc, rc, s.Txt, s.Clr, s.Und, s.Bld, s.Itl);
}

void Drw_Itm(NMTVCUSTOMDRAW& cd, forms::Node& n, HWND tree) {
    const auto& A = Mod_SysInf::SysInfA;
    const HDC dc = cd.nmcd.hdc;
    SetBkMode(dc, TRANSPARENT);
    if (forms::TreeView* t = Chart_Tree()) {
        g.Fnt = LOGFONTA{};
        g.Fnt.lfFaceName = t->Font().Name;
        g.Fnt.lfHeight = -static_cast<LONG>(std::lround(t->Font().Size * 96 / 72));
        g.Fnt.lfCharSet = static_cast<BYTE>(t->Font().Charset);
    }
    long item = forms::TreeView::Handle_Of(n);
    RECT label{};
    FTv_GetItemRect(tree, item, label, 1);
    const Sav_Rec saved;
    const COLORREF bk = cd.clrTextBk;
    const COLORREF red = RGB(255, 0, 0);
    const long th = Mod_Main::MMn_TreLinHt;
    const long mid = label.top + static_cast<long>(std::nearbyint((label.bottom - label.top - th) / 2.0));
    const auto c = [](int32_t v) { return static_cast<COLORREF>(v); };
    const wchar_t kind = n.Tag.empty() ? L'\0' : n.Tag[0];
    if (kind == L'M') {
        Mod_Ref::MRf_MdlNam = n.Key();
        g.Root_Mdl = n.Key();
        Mod_Ref::Set_Mdl_Fld(n.Key());
        std::vector<Seg> s = {{L"→", bk, 0, 0, 0}, {n.Key(), c(A.ClrMdl), A.UndMdl, A.BldMdl, A.ItlMdl}};
        if (!Mod_Ref::MRf_MdlDsc.empty())
            s.push_back({L" " + Mod_Ref::MRf_MdlDsc, c(A.ClrCmt), 0, A.BldCmt, A.ItlMdl});
        Drw_Lin(dc, label, mid, s);
        return;
    }
    if (kind != L'P' && kind != L'R') return;
    const std::wstring mdl = n.Tag.substr(1), mem = Ext_Obj_Nam(n.Text);
    if (!Mod_Sub::Chk_Prc_Exs(mdl + L"." + mem, 0)) return;
    Mod_Ref::Set_Mem_Fld(mdl, mem);
    const std::wstring dsc = Mod_Ref::MRf_MemDsc;
    const COLORREF arrow = n.Selected() ? red : bk;
    std::vector<Seg> first, second;
    if (kind == L'P') {
        const std::wstring mode = A.ChtMod == 1   ? L" が呼出しているプロシージャ"
                                  : A.ChtMod == 2 ? L" を参照しているプロシージャ"
                                                  : L"";
        first = {{L"→", arrow, 0, 0, 0},
                 {vb::Trim(n.Text.substr(n.Text.empty() ? 0 : 1)), c(A.ClrPrc), A.UndPrc, A.BldPrc, A.ItlPrc},
                 {mode, c(A.ClrRef), 0, A.BldCmt, A.ItlPrc}};
        second = {{L"---", bk, 0, A.BldRef, A.ItlRef}, {dsc, c(A.ClrCmt), 0, A.BldCmt, A.ItlCmt}};
    } else {
        const std::wstring trimmed = vb::Trim(n.Text);
        const wchar_t last = trimmed.empty() ? L'\0' : trimmed.back();
        const std::wstring mark = last == L'▲' ? L" *1" : last == L'▼' ? L" *2" : last == L'＋' ? L" ＋" : L"";
        first = {{L"→", arrow, 0, 0, 0},
                 {mem, c(A.ClrRef), A.UndRef, A.BldRef, A.ItlRef},
                 {mark, c(A.ClrRef), A.UndRef, A.BldRef, 0}};
        if (mdl != g.Root_Mdl) first.push_back({L"  (" + mdl + L")", c(A.ClrMdl), 0, A.BldMdl, A.ItlMdl});
        second = {{L"---", bk, 0, A.BldRef, 0}, {dsc, c(A.ClrCmt), 0, A.BldCmt, A.ItlCmt}};
    }
    if (dsc.empty()) {
        Drw_Lin(dc, label, mid, first);
    } else {
        Drw_Lin(dc, label, label.top, first);
        Drw_Lin(dc, label, label.top + th, second);
    }
}

}  // namespace

void TVw_SubClass(long hwnd) try {
    g.Prv_Prc = SetWindowLongA(hwnd, GWL_WNDPROC, &FTv_Chart_Draw);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_TvWndProc -> TVw_SubClass");
}

void TVw_UnSubClass(long hwnd) try {
    if (g.Prv_Prc) SetWindowLongA(hwnd, GWL_WNDPROC, g.Prv_Prc);
    g.Prv_Prc = 0;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_TvWndProc -> TVw_UnSubClass");
}

LRESULT FTv_Chart_Draw(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    bool passed = false;
    try {
        forms::TreeView* tree = msg == WM_NOTIFY ? Chart_Tree() : nullptr;
        auto* hdr = reinterpret_cast<NMHDR*>(lp);
        if (!tree || !hdr || hdr->hwndFrom != tree->hWnd() || hdr->code != NM_CUSTOMDRAW)
            return CallWindowProcA(g.Prv_Prc, h, msg, wp, lp);
        auto& cd = *reinterpret_cast<NMTVCUSTOMDRAW*>(lp);
        const auto& A = Mod_SysInf::SysInfA;
        switch (cd.nmcd.dwDrawStage) {
            case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW;
            case CDDS_ITEMPREPAINT: {
                forms::Node* n = FTv_GetNodeFromlParam(static_cast<long>(cd.nmcd.lItemlParam));
                if (!n) return CallWindowProcA(g.Prv_Prc, h, msg, wp, lp);
                COLORREF bk = RGB(255, 255, 255);
                const wchar_t first = n->Text.empty() ? L'\0' : n->Text[0];
                if (first == L'↓' || first == L'↑')
                    bk = static_cast<COLORREF>(A.BakClr);
                else if (first == L'→')
                    bk = static_cast<COLORREF>(A.BakCle);
                else if (n->Index() != 1 && n->Selected())
                    bk = static_cast<COLORREF>(A.BakSel);
                cd.clrTextBk = bk;
                cd.clrText = n->Tag.empty() ? RGB(255, 0, 0) : bk;
                return CDRF_NOTIFYPOSTPAINT;
            }
            case CDDS_ITEMPOSTPAINT: {
                if (forms::Node* n = FTv_GetNodeFromlParam(static_cast<long>(cd.nmcd.lItemlParam)))
                    Drw_Itm(cd, *n, tree->hWnd());
                passed = true;
                return CallWindowProcA(g.Prv_Prc, h, msg, wp, lp);
            }
            default: return CallWindowProcA(g.Prv_Prc, h, msg, wp, lp);
        }
    } catch (...) {
        LRESULT r = 0;
        if (!passed) vb::On_Error_Resume([&] { r = CallWindowProcA(g.Prv_Prc, h, msg, wp, lp); });
        Mod_Main::Err_End(L"Mod_TvWndProc -> FTv_Chart_Draw");
        return r;
    }
}

long FTv_GetItemRect(HWND tree, long& item, RECT& rc, long text_only) try {
    rc = RECT{};
    rc.left = item;
    return static_cast<long>(SendMessageA(tree, TVM_GETITEMRECT, static_cast<WPARAM>(text_only),
                                          reinterpret_cast<LPARAM>(&rc)));
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_TvWndProc -> FTv_GetItemRect");
}

void FTv_DrawText_L(HDC dc, RECT& rc, const std::wstring& text, COLORREF colour, unsigned char underline,
                    unsigned char bold, unsigned char italic) try {
    LOGFONTA lf = g.Fnt;
    lf.lfFaceName = vb::Trim(Mod_SysInf::SysInfA.FntNm1.Str());
    lf.lfWeight = bold == 1 ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    const HFONT font = CreateFontIndirectA(&lf);
    const HGDIOBJ old = SelectObject(dc, font);
    RECT calc{0, 0, 0, 0};
    DrawTextA(dc, text, -1, &calc, DT_CALCRECT);
    rc.right = rc.left + (calc.right - calc.left);
    rc.bottom = rc.top + (calc.bottom - calc.top);
    SetTextColor(dc, colour);
    DrawTextA(dc, text, -1, &rc, DT_SINGLELINE | DT_NOCLIP);
    rc.left += calc.right - calc.left;
    SelectObject(dc, old);
    DeleteObject(font);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_TvWndProc -> FTv_DrawText_L");
}

forms::Node* FTv_GetNodeFromlParam(long lparam) try {
    if (lparam == 0) return nullptr;
    forms::TreeView* t = Chart_Tree();
    return t ? t->Node_From_Handle(lparam) : nullptr;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_TvWndProc -> FTv_GetNodeFromlParam");
}

void Rst_Mod_Sta() { g = State{}; }

}  // namespace Mod_TvWndProc
