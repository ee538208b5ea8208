// The driver of a search: the run over the slot's scope (Src_Main), one module's declarations part
// and members (Src_Modul) and a range of lines read into statements (Src_Modul_Lop), each handed
// to the matcher of the slot's kind.
#include <cwctype>
#include <utility>

#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "hooks/Mod_Hook.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Globals.h"
#include "platform/forms/Picture_Box.h"
#include "platform/forms/Rich_Text_Box.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Msg.h"
#include "runtime/Simd.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"
#include "search/Frm_Search.h"
#include "toolwin/Mod_Form_Chk.h"
#include "toolwin/Mod_Form_Sbr.h"

using namespace Srch;

namespace {

constexpr forms::Color Drv_Red = 0x0000FF;  // RGB(255, 0, 0)

bool Drv_Use_Knd(long k) { return k == 7 || k == 10 || k == 19 || k == 14 || k == 15 || k == 16 || k == 22 || k == 23; }
// Whether the kind reads the statements of a module: the API searches (24, 25) report declarations
// the module's records name, and their statement matcher takes none.
bool Drv_Rds_Stm(long k) { return k != 24 && k != 25; }

// Of a declaration continued over lines ("\r\n" between them), the index of the line that holds
// `name` as a whole word and that line's text: the first line when none does.
std::pair<long, std::wstring_view> Drv_Nam_Lin(std::wstring_view stm, std::wstring_view name) {
    auto nam_chr = [](wchar_t c) { return c == L'_' || c > 0x7F || std::iswalnum(static_cast<wint_t>(c)); };
    long i = 0;
    for (size_t at = 0; at <= stm.size(); ++i) {
        const size_t end = std::min(stm.find(L"\r\n", at), stm.size());
        const std::wstring_view line = stm.substr(at, end - at);
        for (size_t p = line.find(name); !name.empty() && p != std::wstring_view::npos; p = line.find(name, p + 1))
            if ((p == 0 || !nam_chr(line[p - 1])) && (p + name.size() == line.size() || !nam_chr(line[p + name.size()])))
                return {i, line};
        at = end + 2;
    }
    return {0, stm.substr(0, std::min(stm.find(L"\r\n"), stm.size()))};
}

// The place of the first character of a line that is no blank (there is one): four characters a
// step while they are blanks, as an indent is.
size_t Drv_Lead(std::wstring_view t) {
    size_t i = 0;
#if VB_SIMD(SSE2)
    const __m128i blank = _mm_set1_epi32(L' ');
    for (; i + 4 <= t.size(); i += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t.data() + i));
        const unsigned m = static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(v, blank))));
        if (m != 0xF) return i + static_cast<size_t>(__builtin_ctz(~m));
    }
#endif
    while (t[i] == L' ') ++i;
    return i;
}

// The interfaces a module implements: the names after "Implements" in its declarations part.
void Drv_Imp_Nms(const vbe::CodeModule& cm, std::vector<std::wstring>& out) {
    out.clear();
    const long n = std::min(cm.CountOfDeclarationLines(), cm.CountOfLines());
    for (long l = 1; l <= n; ++l) {
        const std::wstring_view t = cm.Line(l);
        const size_t b = t.find_first_not_of(L' ');
        if (b == std::wstring_view::npos || t.compare(b, 11, L"Implements ") != 0) continue;
        const size_t from = t.find_first_not_of(L' ', b + 11);
        if (from == std::wstring_view::npos) continue;
        const size_t end = t.find_first_of(L" '", from);
        out.emplace_back(t.substr(from, end == std::wstring_view::npos ? std::wstring_view::npos : end - from));
    }
}

// Whether the member implements one of the interfaces: its name is the interface's, "_" and the
// interface's member ("IShape_Draw").
bool Drv_Imp_Mem(const std::vector<std::wstring>& imp, std::wstring_view mem) {
    for (const std::wstring& i : imp)
        if (mem.size() > i.size() + 1 && mem[i.size()] == L'_' && vb::Fold_Txt(mem.substr(0, i.size())) == vb::Fold_Txt(i))
            return true;
    return false;
}

long Drv_Cmp_Cnt() {
    long n = 0;
    vb::On_Error_Resume([&] { n = Mod_Main::MMn_VBE->ActiveVBProject()->VBComponents()->Count(); });
    return n < 1 ? 1 : n;
}

}  // namespace

// ---- the progress display over the status bar ----------------------------------------------------

void Frm_Search::Prg_Shw(const std::wstring& text, long color) {
    Mod_Form::Set_Sts_Bar(*this, text, static_cast<forms::Color>(color));
    auto& prog = Controls(L"FPc_Prog");
    prg_max_ = static_cast<long>(prog.Width()) - 4 * static_cast<long>(Mod_Main::MMn_TPPX);
    if (prg_max_ < 0) prg_max_ = 0;
    Refresh();
}

void Frm_Search::Prg_Set(long done, long total) {
    if (!prg_box_) prg_box_ = &Controls(L"FPc_Status"), prg_bar_ = &Controls(L"FLb_Prog");
    if (!prg_box_->Visible() || total < 1) return;
    long w = prg_max_ * done / total;
    if (w > prg_max_) w = prg_max_;
    prg_bar_->Width(static_cast<float>(w));
}

void Frm_Search::Prg_Hid() { Controls(L"FPc_Status").Visible(false); }

void Frm_Search::Fcs_Start() {
    const bool start = Src_Slt_Inf.Current().KndCd > 2;
    vb::On_Error_Resume([&] { Controls(start ? L"FBt_Start" : L"FTx_SrcWd").SetFocus(); });
}

// ---- the run -------------------------------------------------------------------------------------

void Frm_Search::Src_Main() try {
    // Every way out, an error included, hides the progress display, puts the pointers back and
    // releases the run's definitions.
    struct Run_End {
        Frm_Search& f;
        ~Run_End() {
            f.run_.DefIdx.reset();
            f.run_.DefRec.clear();
            f.run_.DefStm.clear();
            f.run_.DefMem.clear();
            f.run_.UseFlg.assign(1, 0);
            f.run_.MemRng.clear();
            f.run_.DefLst.clear();
            f.run_.ArgNms.Clear();
            f.run_.Cm.reset();
            if (auto* st = f.Find_Control(L"FPc_Status")) st->Visible(false);
            forms::Screen::MousePointer(0);
        }
    } end{*this};
    const long slot = Src_Slt_Inf.Cur;
    Slt_Rec& s = Src_Slt_Inf[slot];
    forms::ListBox& list = FLs_Result(slot);
    forms::Screen::MousePointer(11);
    list.Clear();
    FRt_Result(slot).Text(L"");
    for (int i = 0; i < 3; ++i) Ctl<forms::OptionButton>(L"FOp_Scope", i).ForeColor(forms::vbWindowText);
    if (Scp_Dft_Flg) {
        Scp_Dft_Flg = false;
        Ctl<forms::OptionButton>(L"FOp_Scope", s.Scope).ForeColor(Drv_Red);
    }
    // The reset.
    s.ResTxt = forms::Rtf_Text();
    s.HitCnt = 0;
    s.HitCol = vb::Collection<std::wstring>{};
    run_ = Run_Sta{};
    run_.DefIdx = std::make_unique<Src_Def_Idx>();
    Controls(L"FPc_ChgMM").Visible(false);
    for (long i = 1; i <= Src_Slt_Inf.Cnt; ++i) Src_Slt_Inf[i].RepAlw = Src_Slt_Inf[i].RdoAlw = false;
    Mod_Sub::Get_ACp_Inf();
    s.OrgMdl = Mod_Ref::MRf_MdlNam;
    s.OrgMem = Mod_Ref::MRf_MemNam;
    s.ScpMdl = s.Scope < 2 ? s.OrgMdl : L"";
    s.ScpMem = s.Scope == 0 ? s.OrgMem : L"";
    Run_Cnt = 0;
    const long kind = s.KndCd;
    if (s.Scope != 0) Prg_Shw(L"検索しています", 0xFFFF00);  // cyan
    const long cmps = Drv_Cmp_Cnt();

    // The search pass.
    for (long i = 1; i <= Mod_Ref::MRf_MdlTbl.Count(); ++i) {
        Mod_Ref::Set_Mdl_Fld(i);
        const std::wstring mdl = Mod_Ref::MRf_MdlNam;
        if ((s.Scope == 2 || kind == 14 || kind == 15 || mdl == s.ScpMdl) && Tes_CMd_Fnd(mdl)) {
            Cur.Mdl = mdl;
            Src_Modul(1);
        }
        Prg_Set(i, cmps);
        win32::DoEvents();
    }

    run_.DefLst.clear();  // the statements' readings serve the definition pass alone

    // The usage pass and the report of what was never used.
    if (Drv_Use_Knd(kind) && !run_.DefRec.empty()) {
        if (s.Scope == 2 || (s.Scope == 1 && (run_.PubFlg || kind == 14))) Prg_Shw(L"使用状況を調査しています", 0x00FF00);
        run_.UseFlg.assign(run_.DefRec.size() + 1, 0);
        for (long i = 1; i <= Mod_Ref::MRf_MdlTbl.Count(); ++i) {
            Mod_Ref::Set_Mdl_Fld(i);
            const std::wstring mdl = Mod_Ref::MRf_MdlNam;
            if (s.Scope == 2 || mdl == s.ScpMdl || ((kind == 7 || kind == 10) && run_.PubFlg)) {
                Cur.Mdl = mdl;
                Src_Modul(2);
            }
            if (s.Scope == 2 || run_.PubFlg) Prg_Set(i, cmps);
            win32::DoEvents();
        }
        if (kind == 7 || kind == 10 || kind == 19 || kind == 22 || kind == 23) {
            Cur = Cur_Rec{};
            for (size_t k = 1; k <= run_.DefRec.size(); ++k) {
                const uint8_t used = run_.UseFlg[k];
                if (kind == 19 ? used != 2 : used != 0) continue;
                const Run_Sta::Def_Rec& r = run_.DefRec[k - 1];
                const Run_Sta::Def_Stm& d = run_.DefStm[r.Stm];
                const Run_Sta::Def_Mem& m = run_.DefMem[d.Mbr];
                if (!Cur.Mdl.empty() && m.Mdl == Cur.Mdl && m.Mem == Cur.Mem && d.StmLin == Cur.StmLin) {
                    Cur.HitWrd += L"\t" + r.Nam;
                } else {
                    if (!Cur.Mdl.empty()) Set_Hit_Lst();
                    Cur.Mdl = m.Mdl;
                    Cur.Mem = m.Mem;
                    Cur.MemLin = d.MemLin;
                    Cur.StmLin = d.StmLin;
                    Cur.LinTxt = d.Txt;
                    Cur.HitWrd = r.Nam;
                }
                win32::DoEvents();
            }
            if (!Cur.Mdl.empty()) Set_Hit_Lst();
        }
    }
    Flu_Hit_Lst();
    run_.DefIdx.reset();
    run_.DefRec.clear();
    run_.DefStm.clear();
    run_.DefMem.clear();
    run_.UseFlg.assign(1, 0);
    run_.MemRng.clear();
    run_.DefLst.clear();
    Prg_Hid();

    if (list.ListCount() == 0) {
        Set_Not_Msg();
        Fcs_Start();
        return;
    }
    const long limit = Mod_SysInf::SysInfA.SCMax;
    if (s.HitCnt > limit) {
        const long ans = Dsp_Src_Msg(
            L"条件に該当する文の行数が、オプションで指定された制限行数を    |超えています。    |"
            L"該当文の行数 = " + std::to_wstring(s.HitCnt) + L" ＞ " + L"オプション設定行数 = " +
                std::to_wstring(limit) + L"    |" + L"処理を続行しますか。",
            2, 4, 2);
        if (ans != 6) {
            list.Clear();
            Stp_Viw(L"●検索処理を中止しました。");
            s.HitCnt = 0;
            Mod_Form::Can_Sel_Chr(nullptr);
            Fcs_Start();
            Refresh();
            return;
        }
        win32::DoEvents();
        forms::Screen::MousePointer(11);
        Refresh();
    }
    lst_md_ = Mod_SysInf::SysInfA.SrcRH;
    long rsz = 1;
    Mod_Hook::Ctl_RVw_Rsz(rsz);
    win32::DoEvents();
    Set_Res_Lin();
    s.Time = vb::Format_Date(vb::Now(), L"YYMMDDHHMMSS");
    s.RepAlw = s.SrcWd.find(L'|') == std::wstring::npos && (kind == 0 || kind == 1) && s.HitCnt >= 1;
    Controls(L"FCk_MemDs").Enabled(list.ListCount() > 0 && s.Scope != 0);
    vb::On_Error_Resume([&] { FRt_Result(slot).SetFocus(); });
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Search -> Src_Main");
}

void Frm_Search::Src_Modul(long mode) try {
    const Slt_Rec& s = Src_Slt_Inf.Current();
    const long kind = s.KndCd;
    const std::wstring mdl = Cur.Mdl;
    run_.MdlKnd = Mod_Ref::MRf_MdlKnd;
    run_.Cm = Mod_Main::MMn_VBE->ActiveVBProject()->VBComponents()->Item(mdl)->CodeModule();
    // The usage pass reads the declarations part too where a declaration can use a definition:
    // a constant in bounds, values and "String * N", a type or enumeration as a member's type.
    if ((mode == 1 || kind == 7 || kind == 10 || kind == 19 || kind == 22 || kind == 23) &&
        (s.Scope != 0 || kind == 14 || (kind == 15 && mdl == s.ScpMdl) || s.ScpMem == L"%Declare")) {
        Cur.Mem = L"%Declare";
        Cur.MemLin = 1;
        Cur.BdyLin = 1;
        Cur.MemKnd.clear();
        if (Drv_Rds_Stm(kind)) Src_Modul_Lop(1, run_.Cm->CountOfDeclarationLines(), mode);
        run_.MemRef.clear();
    }
    const Mod_Ref::Mdl_Ent* ent = Mod_Ref::MRf_MdlTbl.Find(mdl);
    if (!ent) return;
    if (kind == 21) Drv_Imp_Nms(*run_.Cm, run_.ImpNms);
    const long count = ent->Mem.Count();
    auto& a = Mod_Sub::ACp_Inf;
    using namespace Mod_Ref;
    // The member record at the counter and its lines (the module's entry found once: no member's
    // reading adds or removes a module).
    auto record = [&] {
        Set_Mem_Inf(ent->Mem.Item(run_.MemIx));
        MRf_MdlNam = mdl;
    };
    auto load = [&] {
        record();
        Mod_Sub::Get_CMm_Inf();
    };
    // The members' lines: the definition pass of a usage kind asks the module and keeps the answers,
    // the usage pass takes them back as the module gave them.
    std::vector<Run_Sta::Mem_Rng>* rngs = nullptr;
    const bool keep = Drv_Use_Knd(kind);
    if (keep && mode == 1) {
        rngs = &run_.MemRng[mdl];
        rngs->assign(static_cast<size_t>(count), Run_Sta::Mem_Rng{});
    } else if (const auto it = keep ? run_.MemRng.find(mdl) : run_.MemRng.end();
               it != run_.MemRng.end() && it->second.size() == static_cast<size_t>(count)) {
        rngs = &it->second;
    }
    Run_Sta::Mem_Rng* rng = nullptr;
    auto lines = [&] {
        rng = rngs && MRf_MemNam != L"%Declare" ? &(*rngs)[static_cast<size_t>(run_.MemIx - 1)] : nullptr;
        if (rng && rng->Got && mode == 2) {
            a.Prc_Knd = rng->Knd;
            a.Mem_SLn = rng->SLn;
            a.Mem_BLn = rng->BLn;
            a.Mem_Cnt = rng->Cnt;
            Mod_Main::MMn_LstErr = 0;
            return;
        }
        const bool got = Mod_Sub::Get_CMm_Inf();
        if (rng && mode == 1 && got) *rng = {a.Prc_Knd, a.Mem_SLn, a.Mem_BLn, a.Mem_Cnt, 0, true, false};
        if (rng && !rng->Got) rng = nullptr;
    };
    for (run_.MemIx = 0; run_.MemIx != count;) {
        ++run_.MemIx;
        record();
        rng = nullptr;
        // A declared API ("4") has no procedure lines to read (asking the module for them is an
        // error, which costs an exception): the kinds that report APIs load what they report below.
        if (MRf_MemKnd < L"4") lines();
        const std::wstring mem = MRf_MemNam;
        if (mem == L"%Declare") continue;
        if (MRf_MemKnd >= L"4") {
            if (kind == 24 || (kind == 25 && Set_Ref_Mrk(mdl, mem).empty())) {
                load();
                Cur.Mdl = mdl;
                Cur.Mem = mem;
                Cur.MemLin = MRf_MemLin;
                Cur.StmLin = MRf_MemLin;
                Cur.LinTxt = Get_Def_Lin(mdl, MRf_MemLin);
                if (kind == 25) {
                    // An unused API is listed on the line that names it, not on the lines its
                    // declaration goes on to.
                    const auto [at, line] = Drv_Nam_Lin(Cur.LinTxt, mem);
                    Cur.StmLin += at;
                    Cur.LinTxt = std::wstring(line);
                }
                Cur.HitWrd = mem;
                Set_Hit_Lst();
            }
            continue;
        }
        if (s.Scope == 0 && mem != s.ScpMem) continue;
        if (mode == 1 && (kind == 14 || kind == 15)) continue;
        Cur.Mdl = mdl;
        Cur.Mem = mem;
        Cur.MemKnd = MRf_MemKnd;
        Cur.MemLin = a.Mem_SLn;
        Cur.BdyLin = a.Mem_BLn;
        // The lines of every copy of the procedure are its own: two headers under "#If" share the body.
        const long start = a.Mem_SLn;
        if (rng && !rng->Stp) {
            rng->Stop = Mod_Sub::Get_Cpy_End(*run_.Cm);
            rng->Stp = true;
        }
        const long stop = rng ? rng->Stop : Mod_Sub::Get_Cpy_End(*run_.Cm);
        if (kind == 13 || kind == 18) {
            run_.MemRef.clear();
            const auto ref = MRf_RefTbl.Find(mdl);
            const std::wstring key = L"%" + mdl + L"." + mem + L"#";
            if (ref) {
                const size_t first = ref->find(key);
                if (first != std::wstring::npos) {
                    const size_t last = ref->rfind(key);
                    const size_t next = ref->find(L'%', last + 1);
                    run_.MemRef = ref->substr(first, next == std::wstring::npos ? std::wstring::npos : next - first);
                }
            }
        }
        if (kind == 18 && !run_.MemRef.empty()) {
            Ref_Fld cur;
            cur.CalMdl = mdl;
            cur.CalPrc = mem;
            cur.StrPos = 1;
            for (;;) {
                cur.CeeMdl = s.RefMdl;
                cur.CeeMem = s.RefMem;
                if (!Set_Ref_Fld(run_.MemRef, cur)) break;
                for (const std::wstring& off : vb::Split(cur.LinLst, L" ")) {
                    if (off.empty() || !vb::IsNumeric(off)) continue;
                    Cur.StmLin = start + vb::CLng(off) - 1;
                    Cur.LinTxt = Get_Def_Lin(mdl, Cur.StmLin);
                    Cur.HitWrd.clear();
                    Set_Hit_Lst();
                }
                cur.StrPos = cur.NxtPos;
            }
        }
        // The arguments' searches (20, 21) alone read the procedure's arguments.
        bool adr = false;
        if (kind == 21) vb::On_Error_Resume([&] { adr = MRf_AdrNms.Exists(mem); });
        if (kind == 20 || kind == 21) {
            run_.ArgAsg = L"\t";
            run_.ArgNms = vb::Collection<std::wstring>{};
        }
        // An event procedure, an AddressOf target and a member that implements an interface
        // ("IShape_Draw" under "Implements IShape") keep the arguments their caller fixes.
        if (kind == 20 || (kind == 21 && Cur.MemKnd != L"0" && !adr && !Drv_Imp_Mem(run_.ImpNms, mem))) {
            MRf_ArgTbl.Clear();
            Set_Arg_Inf(false);
            for (long i = 1; i <= MRf_ArgTbl.Count(); ++i) {
                Set_VCs_Inf(MRf_ArgTbl.Item(i));
                if (kind == 21 || MRf_DefScp.find(L"参照") != std::wstring::npos) {
                    const std::wstring name = MRf_DefNam;
                    vb::On_Error_Resume([&] { run_.ArgNms.Add(name, name); });
                }
            }
            run_.ArgFlg.assign(static_cast<size_t>(run_.ArgNms.Count()) + 1, 0);
            MRf_ArgTbl.Clear();
        }
        if (!(kind == 18 && (mdl != s.RefMdl || mem != s.RefMem)) && Drv_Rds_Stm(kind)) Src_Modul_Lop(start, stop, mode);
        if (kind == 21 || kind == 20) {
            load();
            Cur.Mdl = mdl;
            Cur.Mem = mem;
            Cur.MemLin = a.Mem_SLn;
            std::wstring hit;
            if (kind == 21) {
                for (long i = 1; i <= run_.ArgNms.Count(); ++i)
                    if (run_.ArgFlg[static_cast<size_t>(i)] == 0) hit += (hit.empty() ? L"" : L"\t") + run_.ArgNms.Item(i);
            } else if (run_.ArgAsg.size() > 1) {
                hit = run_.ArgAsg.substr(1, run_.ArgAsg.size() - 2);
            }
            if (!hit.empty()) {
                Cur.StmLin = a.Mem_BLn;
                Cur.LinTxt = Get_Def_Lin(mdl, a.Mem_BLn);
                Cur.HitWrd = hit;
                Set_Hit_Lst();
            }
        }
        if (s.Scope == 1 && ((mode == 1 && kind != 14) || (mode == 2 && !run_.PubFlg))) Prg_Set(run_.MemIx, count);
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Search -> Src_Modul");
}

void Frm_Search::Src_Modul_Lop(long start, long end, long mode) try {
    Cur.LinTxt.clear();
    run_.WthTrg.fill(L"");
    run_.WthPnd.fill(L"");
    run_.WthDep = 0;
    run_.BlkFlg = false;
    run_.BlkOrd = 0;
    const vbe::CodeModule& cm = *run_.Cm;
    const long last = cm.CountOfLines();
    if (end > last) end = last;
    const long kind = Src_Slt_Inf.Current().KndCd;
    const bool use = Drv_Use_Knd(kind);
    if (use && mode == 2) Chk_Use_Mem();
    // A text search passes over a statement none of whose lines holds a word, unread.
    const bool by_line = kind == 0 && Chr_Lin_Tst();
    const std::vector<vb::Txt_Finder> words = by_line ? Chr_Wrd_Fnd() : std::vector<vb::Txt_Finder>{};
    auto put_together = [&](long first, long to) {
        Cur.StmLin = first;
        Cur.LinTxt = cm.Line(first);
        for (long l = first + 1; l <= to; ++l) {
            Cur.LinTxt += L"\r\n";
            Cur.LinTxt += cm.Line(l);
        }
    };
    long first = 0;  // the first line of the statement being read
    bool held = false;  // whether a line of it holds a word
    // Whether the usage kinds pass over the statement unread, from its first line: one that begins
    // with a comment, and in the definition pass one that declares no name.
    bool pass = false;
    for (long line = start; line <= end; ++line) {
        const std::wstring_view text = cm.Line(line);
        // The line's last character other than a blank, and on a statement's first line of a usage
        // kind its first: each looked for once.
        const size_t e = text.find_last_not_of(L' ');
        size_t b = std::wstring_view::npos;
        if (first == 0) {
            first = line;
            if (use) {
                if (e != std::wstring_view::npos) b = Drv_Lead(text);
                const std::wstring_view t = b == std::wstring_view::npos ? std::wstring_view() : text.substr(b, e + 1 - b);
                // In the definition pass a line of a Type or Enum block is a member, whatever its name
                // ("    Type    As Long"), never a definition.
                if (mode == 1 && run_.BlkFlg) Chk_Blk_Mem(t, line);
                pass = mode == 1 ? run_.BlkFlg || !Chk_Dcl_Lin(t) : !t.empty() && t[0] == L'\'';
            }
        }
        if (!held) held = !by_line || Chr_Any_Wrd(text, words);
        // A line ending in " _" goes on in the next.
        if (e != std::wstring_view::npos && e >= 1 && text[e] == L'_' && text[e - 1] == L' ') continue;
        if (pass) {
            Cur.HitWrd.clear();
        } else if (use && mode == 2 && first == line &&
                   (b == std::wstring_view::npos || !Mod_Sub::May_Num_Label(text[b]) ||
                    text.substr(0, 32).find(L':') == std::wstring_view::npos)) {
            // A statement of one line that has no label to lose (a line label is a number: Del_Label,
            // and a number begins with one of the characters May_Num_Label tells; asked before the colon
            // is looked for) is checked where it lies, not copied.
            Cur.StmLin = first;
            if (b != std::wstring_view::npos) {  // read on this line: the statement begins here
                Cur.HitWrd.clear();
                Chk_Refer(text, true, text.substr(b, e + 1 - b));
            }
        } else if (held) {
            put_together(first, line);
            if (std::wstring_view(Cur.LinTxt).substr(0, 32).find(L':') != std::wstring_view::npos)
                Mod_Sub::Del_Label(Cur.LinTxt);
            if (Cur.LinTxt.find_first_not_of(L' ') != std::wstring::npos) {
                Cur.HitWrd.clear();
                if (use)
                    mode == 1 ? Chk_ValCs() : Chk_Refer(Cur.LinTxt);
                else
                    Chk_Stm();
            }
        }
        Cur.LinTxt.clear();
        Cur.StmLin = 0;
        first = 0;
        held = pass = false;
    }
    if (first != 0) put_together(first, end);  // a statement going on past the range is left unread
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Search -> Src_Modul_Lop");
}
