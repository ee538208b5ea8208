// The chart's copy: the expanded part of the tree as an outline drawn with box characters, the kind
// icons (rich text only), the names in the colours and emphasis of the settings, the marks of the
// nodes and each procedure's comment on a line of its own. Built as a rich-text document; the
// clipboard gets the document or its plain text by the copy format.
#include <string>
#include <vector>

#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Kind.h"
#include "chart/Frm_Chart.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_SysInf.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Mod_Form_RTx.h"

namespace Mod_Chart {

using namespace Mod_Main;
using Mod_SysInf::SysInfA;

namespace {

constexpr int32_t Cpy_White = 0xFFFFFF;

long Cpy_Clr(int32_t c) { return Mod_Form::Set_RTx_CIx(c); }

void Cpy_Txt(const std::wstring& text, long colour, long underline = 0, long bold = 0, long italic = 0,
             long spacing = 0) {
    Mod_Form::Set_RTx_Txt(text, spacing, colour, underline, bold, italic, 0);
}

// A kind icon on white and a blank before the name, in rich text only.
void Cpy_Img(forms::Form& form, bool rtf, const std::wstring& img, long colour) {
    if (!rtf) return;
    int32_t white = Cpy_White;
    if (!img.empty()) Mod_Form::Set_RTx_Img(form, img, white);
    Cpy_Txt(L" ", colour);
}

// The suffix of a node's mark: repeated, recursive, cut at the depth limit.
const wchar_t* Cpy_Mrk_Sfx(const std::wstring& text) {
    const std::wstring t = vb::Trim(text);
    if (t.empty()) return nullptr;
    switch (t.back()) {
        case L'▲': return L" *1";
        case L'▼': return L" *2";
        case L'＋': return L" ＋";
        default: return nullptr;
    }
}

}  // namespace

// Index 0 copies to the clipboard, 1 also pastes into a started word processor.
void Frm_Chart::FMn_Copy_Click(int Index) try {
    Fcs_Tmr_Grd tmr;
    Crt_Cur_Grd cur;
    Cpy_Crt_Fmt(Index);
} catch (...) {
    Err_End(L"Frm_Chart -> FMn_Copy_Click");
}

// One line of the walk for a node at `depth`; `later` tells, for each depth above, whether the node
// written there has later siblings.
void Frm_Chart::Cpy_Crt_Nod(forms::Node& node, const std::vector<bool>& later, const std::wstring& root_mdl,
                            bool rtf) {
    using namespace Mod_Ref;
    const size_t depth = later.size();
    const bool next = node.Next() != nullptr, kids = node.Children() > 0;
    std::wstring prefix = SysInfA.ChtMod == 3 ? L"" : L"   ";
    for (bool l : later) prefix += l ? L"│  " : L"    ";
    const long text = Cpy_Clr(SysInfA.ClrTxt), ref = Cpy_Clr(SysInfA.ClrRef);
    const std::wstring module = node.Tag.empty() ? std::wstring() : node.Tag.substr(1);
    const std::wstring name = Ext_Obj_Nam(node.Text);
    Set_Mem_Fld(module, name);
    const std::wstring comment = MRf_MemDsc;
    Cpy_Txt(prefix + (next ? L"├" : L"└") + (kids && !node.Expanded() ? L"+" : L" "), text);
    Cpy_Img(*this, rtf, Set_Mem_Img(), text);
    if (SysInfA.ChtMod == 3 && depth == 0)
        Cpy_Txt(name, Cpy_Clr(SysInfA.ClrPrc), SysInfA.UndRef, SysInfA.BldPrc, SysInfA.ItlPrc);
    else
        Cpy_Txt(name, ref, SysInfA.UndRef, SysInfA.BldRef, SysInfA.ItlRef);
    if (const wchar_t* sfx = Cpy_Mrk_Sfx(node.Text)) Cpy_Txt(sfx, ref, SysInfA.UndRef, SysInfA.BldRef, SysInfA.ItlRef);
    if (!vb::Eq_Txt(module, root_mdl))
        Cpy_Txt(L" (" + module + L")", Cpy_Clr(SysInfA.ClrMdl), 0, SysInfA.BldRef != 0 && SysInfA.BldMdl != 0,
                SysInfA.ItlMdl);
    Cpy_Txt(L"\r\n", 0);
    if (!comment.empty()) {
        Cpy_Txt(prefix + (next ? L"│" : L"  "), text);
        Cpy_Txt(std::wstring(L"  ") + (kids ? L"│" : L"  ") + L"  ", text);
        Cpy_Txt(comment + L"\r\n", Cpy_Clr(SysInfA.ClrCmt), 0, SysInfA.BldCmt, SysInfA.ItlCmt);
    }
}

// The expanded part of the tree below `top` (its children at depth 0), every depth the tree holds.
void Frm_Chart::Cpy_Crt_Wlk(forms::Node& top, const std::wstring& root_mdl, bool rtf) {
    std::vector<forms::Node*> at{top.Child()};  // the node to write next at each depth
    std::vector<bool> later;                    // whether the node written at each depth above has later siblings
    while (!at.empty()) {
        forms::Node* n = at.back();
        if (!n) {
            at.pop_back();
            if (!later.empty()) later.pop_back();
            continue;
        }
        Cpy_Crt_Nod(*n, later, root_mdl, rtf);
        at.back() = n->Next();
        if (n->Children() > 0 && n->Expanded()) {
            later.push_back(n->Next() != nullptr);
            at.push_back(n->Child());
        }
    }
}

void Frm_Chart::Cpy_Crt_Fmt(int index) try {
    using namespace Mod_Ref;
    using namespace Mod_Form;
    auto& nodes = FTv_Chart->Nodes();
    if (nodes.Count() == 0) return;
    Crt_Cur_Grd cur;
    const bool rtf = SysInfA.CCpSc == 1;
    const int mode = SysInfA.ChtMod;
    Int_RTx_Inf();
    forms::Node& root = nodes.Item(1);
    Set_Mdl_Fld(root.Key());
    const std::wstring root_mdl = root.Key();
    const long text = Cpy_Clr(SysInfA.ClrTxt), cmt = Cpy_Clr(SysInfA.ClrCmt);
    Cpy_Txt(L"", text, 0, 0, 0, MMn_TxtLinHt);
    Cpy_Img(*this, rtf, Set_Mdl_Img(), text);
    Cpy_Txt(root_mdl, Cpy_Clr(SysInfA.ClrMdl), SysInfA.UndMdl, SysInfA.BldMdl, SysInfA.ItlMdl);
    Cpy_Txt(L" " + MRf_MdlDsc + L"\r\n", cmt, 0, SysInfA.BldCmt, SysInfA.ItlMdl);
    Cpy_Txt(L"｜   \r\n", text, 0, SysInfA.BldRef, SysInfA.ItlRef);
    if (mode == 3) {
        Cpy_Crt_Wlk(root, root_mdl, rtf);
    } else if (nodes.Count() >= 2) {
        forms::Node& top = nodes.Item(2);
        const std::wstring module = top.Tag.size() > 1 ? top.Tag.substr(1) : std::wstring();
        const std::wstring name = Ext_Obj_Nam(top.Text);
        Set_Mem_Fld(module, name);
        const std::wstring comment = MRf_MemDsc;
        const bool kids = top.Children() > 0;
        Cpy_Txt(std::wstring(L"└") + (kids && !top.Expanded() ? L"+" : L" "), text);
        Cpy_Img(*this, rtf, Set_Mem_Img(), text);
        Cpy_Txt(name, Cpy_Clr(SysInfA.ClrPrc), SysInfA.UndPrc, SysInfA.BldPrc, SysInfA.ItlPrc);
        if (kids) {
            const wchar_t* title = mode == 1 ? L" が呼出しているプロシージャ" : L" を参照しているプロシージャ";
            Cpy_Txt(std::wstring(title) + L"\r\n", Cpy_Clr(SysInfA.ClrRef), 0, SysInfA.BldPrc, SysInfA.ItlPrc);
            if (!comment.empty()) {
                Cpy_Txt(L"   ｜   ", text);
                Cpy_Txt(comment + L"\r\n", cmt, 0, SysInfA.BldCmt, SysInfA.ItlCmt);
            }
            if (top.Expanded()) Cpy_Crt_Wlk(top, root_mdl, rtf);
        }
    }
    RTx_Inf.Buf = Get_RTx_Txt();
    RTx_Inf.Pos = static_cast<long>(RTx_Inf.Buf.size()) + 1;
    Add_RTx_Hed();
    FRt_Edit->TextRTF(RTx_Inf.Buf);
    Put_Crt_Clp(rtf ? RTx_Inf.Buf : FRt_Edit->Text(), rtf, index);
    FRt_Edit->Text(L"");
    Rls_RTx_Inf();
} catch (...) {
    Mod_Form::Rls_RTx_Inf();
    Err_Pass(L"Frm_Chart -> Cpy_Crt_Fmt");
}

}  // namespace Mod_Chart
