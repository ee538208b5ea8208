// What the layers below and the host reach of the search: the current slot's words for the caret
// placement, a request put into the current slot, and the host's search command.
#include "search/Mod_Search_Lnk.h"

#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Hst_Ent.h"
#include "core/Mod_Main.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Lnk.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Globals.h"
#include "platform/forms/Rich_Text_Box.h"
#include "platform/vbe/Vbe.h"
#include "core/Mod_Service.h"
#include "runtime/Code_Page.h"
#include "runtime/RegExp.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Str.h"
#include "search/Frm_Replace.h"
#include "search/Frm_Search.h"
#include "toolwin/Mod_Form_Chk.h"
#include "toolwin/Mod_Form_Tol.h"

using namespace Srch;

namespace Srch {

// Registers the two windows and sets Get_Src_Slt, through which lower code asks for the current
// slot's words, kind and option. The link answers only while the search window is the active tool
// window; otherwise it returns false and leaves the three arguments untouched. It looks up the
// slot at each call, so a change of slot needs no new registration.
void Lnk_Src_Svc() {
    Mod_Form::Reg_Tol_Frm<Frm_Search>();
    Mod_Form::Reg_Own_Frm<Frm_Replace>();
    Mod_Main::MMn_UprLnk.Get_Src_Slt = [](std::vector<std::wstring>& words, long& kind, long& option) {
        const forms::Form* f = Mod_Main::MMn_ActTol;
        if (!f || f->Name() != Frm_Search::Form_Name) return false;
        Slt_Rec& s = Src_Slt_Inf.Current();
        words.clear();
        for (const std::wstring& w : s.Hit.Wrd.empty() ? MMn_HltWrd : s.Hit.Wrd)
            if (!w.empty()) words.push_back(w);
        kind = s.KndCd;
        option = s.SrcOp;
        return true;
    };
}

}  // namespace Srch

// Puts one request into the current slot, sets the shared word lists to match and notes where the
// caret stands. Kinds below 3 work on the text given; kind 18 takes the procedure at the caret,
// and kind 6 the names of certain project components. The slot and the text box take the request
// before it is checked, so they stay changed after a false return.
bool Frm_Search::Set_Src_Req(long kind, long option, long scope, const std::wstring& text, std::wstring& why,
                             bool clear) try {
    using namespace Mod_Ref;
    const long slot = Src_Slt_Inf.Cur;
    if (clear) Clr_Res_Viw(slot, 1);
    Slt_Rec& s = Src_Slt_Inf[slot];
    s.SrcWd = text;
    // Kind 0 with an option is stored as kind 1: kind 0 with option 1 gives KndCd 1, with option 0
    // it stays 0.
    s.KndCd = kind == 0 && option != 0 ? 1 : kind;
    s.SrcOp = static_cast<uint8_t>(option);
    s.Scope = static_cast<uint8_t>(scope);
    Ctl<forms::TextBox>(L"FTx_SrcWd").Text(text);
    MMn_WrdSep = Src_Wrd_Sep(!(s.KndCd == 1 && s.CnsDs == 0));
    MMn_CalNms = L" ";
    if (s.KndCd < 3) {
        if (vb::Replace(vb::Replace(text, L" ", L""), L"|", L"").empty()) {
            why = std::wstring(s.KndCd == -1 ? L"パターン文字列" : s.KndCd == 2 ? L"With句の対象語" : L"検索文字列") +
                  L"を指定してください。    ";
            return false;
        }
        if (s.KndCd >= 0) {
            MMn_SrcWrd = Spl_Src_Wrd(text);
            if (MMn_SrcWrd.size() > 1 && s.KndCd == 2) {
                why = L"修飾語検索で複数の文字列を指定することはできません。    ";
                return false;
            }
            // False here means the user cancelled the question, and why is left as it came. The
            // check may also change the slot to kind 1, so KndCd can differ after this line.
            if (!clear && !Chk_One_Chr(s)) return false;
            MMn_RepFlg.assign(MMn_SrcWrd.size(), 0);
            MMn_RepWrd = MMn_RepTrg = MMn_HltWrd = MMn_SrcWrd;
        } else {
            MMn_SrcWrd = {text};
            vb::RegExp* rgx = Src_RegExp();
            bool bad = !rgx;
            if (rgx) {
                rgx->Pattern = text;
                // The pattern is run once on its own text only to learn whether the engine accepts
                // it; the matches are not kept. The error is then cleared so that it does not
                // linger.
                if (vb::On_Error_Resume([&] { rgx->Execute(text); }) != 0) bad = true;
                vb::Err().Clear();
            }
            if (bad) {
                why = L"パターン文字列に誤りがあります。    ";
                return false;
            }
            MMn_RepWrd = MMn_RepTrg = MMn_HltWrd = MMn_SrcWrd;
            MMn_MchCol = vb::Collection<std::wstring>{};
        }
    } else {
        Mod_Form::Can_Sel_Chr(nullptr);
        if (s.KndCd == 18) {
            Mod_Sub::Get_ACp_Inf();
            if (MRf_MemNam == L"%Declare") Mod_Sub::Chk_Api_Def();
            // The names are copied after Chk_Api_Def has run. A member name that is still %Declare
            // or empty by then gives nothing to look up, and the request is refused.
            const std::wstring mdl = MRf_MdlNam, mem = MRf_MemNam;
            if (mem == L"%Declare" || mem.empty()) {
                why = L"対象プロシージャかApi宣言文にキャレットを移動してから実行してください。    ";
                return false;
            }
            if (Set_Ref_Mrk(mdl, mem).find(L"↑") == std::wstring::npos) {
                why = L"このプロシージャは他から参照されていません。    |";
                return false;
            }
            Set_Mem_Fld(mdl, mem);
            s.SrcWd = mem;
            s.RefMdl = mdl;
            s.RefMem = mem;
            s.RefScp = MRf_MemScp;
            s.Scope = s.RefScp == L"2" ? 1 : 2;
            const Evt_Grd evt;
            Ctl<forms::OptionButton>(L"FOp_Scope", s.Scope).Value(true);
            Ctl<forms::TextBox>(L"FTx_SrcWd").Text(mem);
            MMn_SrcWrd = vb::Split(mem, L" ");
            MMn_HltWrd = MMn_SrcWrd;
        } else if (s.KndCd == 6) {
            MMn_SrcWrd.clear();
            auto comps = Mod_Main::MMn_VBE->ActiveVBProject()->VBComponents();
            for (long i = 1; i <= comps->Count(); ++i) {
                auto c = comps->Item(i);
                const long t = c->Type();
                if (t == 3 || t == 5 || t == 9) MMn_SrcWrd.push_back(c->Name());
            }
            MMn_HltWrd = MMn_SrcWrd;
        }
    }
    Mod_Sub::Get_ACp_Inf();
    if (MRf_MemNam == L"%Declare" && (s.KndCd == 7 || s.KndCd == 10) && s.Scope == 0) {
        s.Scope = 1;
        const Evt_Grd evt;
        Ctl<forms::OptionButton>(L"FOp_Scope", 1).Value(true);
    }
    s.RetPos = MRf_MdlNam + L"\t" + MRf_MemNam + L"\t" +
               std::to_wstring(Mod_Sub::ACp_Inf.Crt_Lin - Mod_Sub::ACp_Inf.Mem_SLn + 1);
    return true;
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Search -> Set_Src_Req");
}

// Lets a plain search for one half-width character become a whole-word search, and returns false
// only on cancel. Lengths are code page 932 bytes, one for a half-width character and two for a
// full-width one. The longest word decides: the words "a" and "bc" give 2, so nothing is asked.
bool Frm_Search::Chk_One_Chr(Slt_Rec& s) {
    long longest = 0;
    std::wstring one;
    for (const std::wstring& w : MMn_SrcWrd) {
        const long n = vb::Len_Cp932(w);
        if (n > longest) longest = n;
        if (n == 1) one = w;
    }
    if (s.KndCd != 0 || s.SrcOp != 0 || longest != 1) {
        One_Chr_Wrd.clear();
        return true;
    }
    // The word last settled is remembered, so the same search does not ask again. A cancel does
    // not record the word, and a request of another sort empties the memory.
    if (one == One_Chr_Wrd) return true;
    bool whole = true;
    if (Mod_SysInf::SysInfA.ParHt == 0) {
        const long ans = Dsp_Src_Msg(
            L"検索文字列が半角１桁です。|完全一致オプションを設定して検索しますか。    ", 2, 3, 1);
        if (ans == 2) {  // Cancel
            vb::On_Error_Resume([&] { Controls(L"FTx_SrcWd").SetFocus(); });
            Refresh();
            return false;
        }
        whole = ans == 6;
        // The answer given, what waited meanwhile runs; the search goes on under the hourglass.
        forms::DoEvents();
        forms::Screen::MousePointer(11);
        Refresh();
    }
    if (whole) {
        s.KndCd = 1;
        s.SrcOp = 1;
        MMn_WrdSep = Src_Wrd_Sep(s.CnsDs != 0);
        const Evt_Grd evt;
        Ctl<forms::OptionButton>(L"FOp_SrcOp", 1).Value(true);
    }
    One_Chr_Wrd = one;
    return true;
}

// The rows of the slot's list come first, then a line "--", then the result text with single line
// feeds. An empty list gives output that starts with "--".
std::wstring Frm_Search::Dmp_Src_Slt() {
    const long slot = Src_Slt_Inf.Cur;
    std::wstring out;
    forms::ListBox& list = FLs_Result(slot);
    for (long i = 0; i < list.ListCount(); ++i) out += vb::Replace(list.List(i), L"\t", L" | ") + L"\n";
    out += L"--\n";
    out += vb::Replace(FRt_Result(slot).Text(), L"\r\n", L"\n");
    return out;
}

// The host's search command: the request put into the current slot and the search run on the
// editor's active project, as the window's start would run it.
long Run_Src_Cmd(const std::shared_ptr<vbe::VBE>& editor, long kind, long scope, const std::wstring& words,
                 std::wstring& out) noexcept {
    return Hst_Ent::Run(out, [&]() -> long {
        using namespace Mod_Ref;
        if (!Mod_Main::MMn_VBE) {
            Mod_Main::Bnd_Edt(editor);
            Mod_SysInf::Int_SysInf(0);
            Int_Anl_Res(true);
        }
        if (MRf_PrjNam.empty()) {
            MRf_HstFil = Mod_Sub::Get_HFl_Nam();
            MRf_PrjNam = Mod_Sub::Get_Prj_Nam();
        }
        Get_Pgm_Inf(false);
        auto& f = forms::Instance<Frm_Search>();
        if (!f.Loaded()) forms::Load(f);
        std::wstring why;
        // Kind 1 travels as kind 0 with option 1, which Set_Src_Req turns back into KndCd 1 and
        // SrcOp 1. Other kinds go with option 0.
        const long option = kind == 1 ? 1 : 0;
        if (!f.Set_Src_Req(kind == 1 ? 0 : kind, option, scope, words, why)) {
            out = why;
            return vb::vbErrInvalidCall;
        }
        f.Src_Main();
        out = f.Dmp_Src_Slt();
        return 0;
    });
}
