// The result view of a slot, built from its hidden list: a rule between modules, a header line per
// module and (with procedure names) per member, one numbered and coloured line per "R" record, so
// that line n of the view shows record n + 1. A search without hits shows its conditions instead.
#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Kind.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Globals.h"
#include "platform/forms/Rich_Text_Box.h"
#include "platform/win32/Win_Msg.h"
#include "runtime/Save_Restore.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"
#include "search/Frm_Search.h"
#include "toolwin/Mod_Form_Chk.h"
#include "toolwin/Mod_Form_KWd.h"
#include "toolwin/Mod_Form_RTx.h"

using namespace Srch;

namespace {

constexpr long Res_Max_Idx = 20000;  // at most records 0 .. 20000 are written
constexpr long Res_Prg_Min = 300;    // more records than this show the progress display

long Res_CIx(int32_t colour) { return Mod_Form::Set_RTx_CIx(colour); }

// A record's line number: the digits Set_Hit_Lst wrote read directly, anything else as CLng reads it.
long Res_Lin_No(std::wstring_view f) {
    long n = 0;
    return vb::Plain_Digits(f, n) ? n : vb::CLng(f);
}

// The kind's name in the no-hit message.
std::wstring Res_Knd_Nam(const Slt_Rec& s) {
    switch (s.KndCd) {
        case 0: return L"文字列";
        case 1: return s.SrcOp == 1 ? L"完全一致文字列" : L"代入文";
        case -1: return L"パターン文字列";
        case 2: return L"修飾対象文";
        case 5: return L"コメント文";
        case 13: return L"プロシージャ呼出文";
        case 18: return L"プロシージャ参照文";
        case 6: return std::wstring(L"フォーム") + (Mod_Main::MMn_HstNm == L"Access" ? L"・レポート" : L"") + L"制御文";
        case 14: return L"グローバル変数使用文";
        case 15: return L"モジュール変数使用文";
        case 16: return L"ローカル変数使用文";
        case 3: return L"変数定義文";
        case 4: return L"定数定義文";
        case 7: return L"未使用変数定義文";
        case 10: return L"未使用定数定義文";
        case 19: return L"代入のみの変数定義文";
        case 21: return L"未使用引数";
        case 20: return L"参照渡し引数への代入文";
        case 11: return L"複数変数定義文";
        case 12: return L"複数定数定義文";
        case 9: return L"構造体定義文";
        case 17: return L"列挙型定義文";
        case 22: return L"未使用構造体定義文";
        case 23: return L"未使用列挙型定義文";
        case 24: return L"API定義文";
        case 25: return L"未使用API定義文";
        case 8: return L"ディレクティブ";
        case 71: return L"不整合の例外処理呼出文";
        default: return L"";
    }
}

// A header after its picture: a blank, its name and, when shown, its description, in the given
// colour and attributes, and its line break, written at once.
void Res_Hdr(std::wstring_view name, std::wstring_view desc, int32_t colour, long und, long bld, long itl) {
    const long c = Res_CIx(colour);
    Mod_Form::RTx_Pce p[5] = {{L" "}, {name, 0, c, und, bld, itl}};
    size_t n = 2;
    if (!desc.empty() && Mod_SysInf::SysInfA.DspCm1 == 1) {
        p[n++] = {L" "};
        p[n++] = {desc, 0, Res_CIx(Mod_SysInf::SysInfA.ClrCmt), und, bld, itl};
    }
    p[n++] = {L"\r\n"};
    Mod_Form::Set_RTx_Pcs(p, n);
}

}  // namespace

// The view shows a guide message alone.
void Frm_Search::Stp_Viw(const std::wstring& text) {
    forms::RichTextBox& v = FRt_Result(Src_Slt_Inf.Cur);
    v.Text(text);
    Mod_Sub::Edt_RTx_Msg(v, L"");
}

void Frm_Search::Set_Res_Lin() try {
    const long slot = Src_Slt_Inf.Cur;
    Slt_Rec& s = Src_Slt_Inf[slot];
    forms::ListBox& list = FLs_Result(slot);
    forms::RichTextBox& view = FRt_Result(slot);
    const long n = list.ListCount();
    long last = n - 1;
    if (!Rerun_Flg && n > Res_Max_Idx) {
        last = Res_Max_Idx;
        const long ans = Dsp_Src_Msg(
            std::wstring(L"検索結果の表示可能行数は最大９９９９行です。    |") + L"処理を続行しますか。", 2, 4, 2);
        if (ans != 6) {
            Mod_Form::Can_Sel_Chr(nullptr);
            s.HitCnt = 0;
            list.Clear();
            Stp_Viw(L"●検索処理を中止しました。");
            Fcs_Start();
            Refresh();
            return;
        }
        win32::DoEvents();
        forms::Screen::MousePointer(11);
        Refresh();
    }
    long step = 0;
    if (n > Res_Prg_Min) {
        step = n / 10;
        Prg_Shw(L"検索結果を編集しています", 0x00FF00);
    }
    // The builder starts empty, its colour table holding the text colour alone.
    // A picture's group written once, not once per row, and the rest packed; grown once, not
    // doubled line by line.
    Mod_Form::Clr_RTx_Inf(static_cast<size_t>(last + 2) * 128, true);
    // The view's text, made once: a row shows about its record (its line and a number for the
    // fields it leaves out), so that the text is not doubled, a copy beside it, as it grows.
    size_t chars = 0;
    for (long i = 0; i <= last; ++i) chars += list.List(i).size() + 8;
    Mod_Form::RTx_Inf.Doc.Text.reserve(chars);
    if (s.KndCd == 13) MMn_RepTrg = vb::Split(MMn_CalNms, L" ");
    if (s.KndCd == 0 || s.KndCd == 1) MMn_RepFlg.assign(MMn_SrcWrd.size(), 0);
    view.Visible(false);
    // The colourer marks the slot's hits while the view is built.
    Mod_Form::Src_Hit_Inf& h = s.Hit;
    h.Knd = s.KndCd;
    h.Cmp = s.CCmp;
    h.CmtInc = s.ComSc == 1;
    h.Bnd = MMn_WrdSep;
    h.Wrd = MMn_HltWrd;
    h.Fnd = MMn_RepFlg;
    h.Ptn = s.KndCd == -1 && !MMn_SrcWrd.empty() ? MMn_SrcWrd[0] : L"";
    h.Rgx = Src_RegExp();
    h.HitCol = &s.HitCol;
    h.MchCol = &MMn_MchCol;
    const vb::Save_Restore hit(Mod_Form::MFm_SrcHit, &h);
    run_.ResMdl.clear();
    run_.ResMm.clear();
    const vb::Save_Restore res_lst(run_.ResLst, nullptr);
    for (long i = 0, done = 0; i <= last; ++i) {
        Set_Res_Lop(i);
        if (step > 0 && ++done % step == 0) Prg_Set(done, n);
    }
    Mod_Form::Set_RTx_Txt(L" \r\n", 0, 0, 0, 0, 0, 0);
    Mod_Form::Add_RTx_Hed();
    s.ResTxt = Mod_Form::Put_RTx_Doc(view);
    view.SelStart(0);
    view.Visible(true);
    Mod_Form::MFm_SrcHit = nullptr;
    if (s.KndCd == 0 || s.KndCd == 1) MMn_RepFlg = h.Fnd;
    if (s.KndCd == -1) {
        MMn_RepWrd.clear();
        for (long i = 1; i <= MMn_MchCol.Count(); ++i) MMn_RepWrd.push_back(MMn_MchCol.Item(i));
    }
    Prg_Hid();
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Search -> Set_Res_Lin");
}

void Frm_Search::Set_Res_Lop(long index) try {
    using namespace Mod_Ref;
    const auto& A = Mod_SysInf::SysInfA;
    // The slot's list and view are looked up once per view, not once per record.
    if (!run_.ResLst) {
        run_.ResLst = &FLs_Result(Src_Slt_Inf.Cur);
        run_.ResBack = static_cast<int32_t>(FRt_Result(Src_Slt_Inf.Cur).BackColor());
    }
    const std::wstring& rec = run_.ResLst->List(index);
    // The record's fields, seen in place rather than copied, into storage kept from record to record.
    static std::vector<std::wstring_view> f;
    f.clear();
    for (size_t at = 0;;) {
        const size_t tab = rec.find(L'\t', at);
        f.push_back(std::wstring_view(rec).substr(at, tab == std::wstring::npos ? std::wstring::npos : tab - at));
        if (tab == std::wstring::npos) break;
        at = tab + 1;
    }
    const wchar_t type = rec.empty() ? L' ' : rec.back();
    int32_t back = run_.ResBack;
    if (type == L'L') {
        if (index == 0) return;
        // The rule between modules, made again only when its length or character changes.
        static std::wstring rule;
        static long rule_len = -1;
        static wchar_t rule_chr = 0;
        const std::wstring chr = A.SLChr.Str();
        const wchar_t ch = chr.empty() ? L' ' : chr[0];
        if (rule_len != A.SLLen || rule_chr != ch) {
            rule = vb::Trim(std::wstring(static_cast<size_t>(std::max<long>(A.SLLen, 0)), ch)) + L"\r\n";
            rule_len = A.SLLen;
            rule_chr = ch;
        }
        Mod_Form::Set_RTx_Txt(rule, Mod_Main::MMn_TxtLinHt, Res_CIx(A.ClrSLn), 0, 0, 0, 0);
    } else if (type == L'M') {
        Set_Mdl_Fld(std::wstring(f[1]));
        Mod_Form::Set_RTx_Txt(L" ", Mod_Main::MMn_TxtRowHt, 0, 0, 0, 0, 0);
        Mod_Form::Set_RTx_Img(*this, Set_Mdl_Img(), back);
        Res_Hdr(MRf_MdlNam, MRf_MdlDsc, A.ClrMdl, A.UndMdl, A.BldMdl, A.ItlMdl);
    } else if (type == L'P') {
        std::wstring name, desc, img;
        // The member's start line, which its records' numbers take, noted as their records would.
        run_.ResMdl = f[1];
        run_.ResMm = f[3];
        if (f[3] == L"%Declare") {
            name = L"【宣言部】";
            img = Set_Mem_Img(L"-", L"", L"");
            run_.ResMem = 1;
        } else {
            Set_Mem_Fld(run_.ResMdl, run_.ResMm);
            run_.ResMem = MRf_MemLin;  // 1 when the member has no record
            name = MRf_MemNam;
            desc = MRf_MemDsc;
            img = Set_Mem_Img();
        }
        if (Src_Slt_Inf.Current().KndCd == 5) desc.clear();
        Mod_Form::Set_RTx_Txt(L"    ", Mod_Main::MMn_TxtRowHt, 0, 0, 0, 0, 0);
        Mod_Form::Set_RTx_Img(*this, img, back);
        Res_Hdr(name, desc, A.ClrPrc, A.UndPrc, A.BldPrc, A.ItlPrc);
    } else if (type == L'R' && f.size() >= 9) {
        // The start line of the record's own member, taken when the member changes.
        if (f[1] != run_.ResMdl || f[3] != run_.ResMm) {
            run_.ResMdl = f[1];
            run_.ResMm = f[3];
            run_.ResMem = f[3] == L"%Declare" || !Set_Mem_Fld(run_.ResMdl, run_.ResMm) ? 1 : MRf_MemLin;
        }
        const long mode = A.DspLN;
        long num = Res_Lin_No(f[6]);
        if (mode == 0 && f[3] != L"%Declare") num += run_.ResMem - 1;
        static std::wstring col, words;  // kept from record to record
        col.clear();
        if (mode == 2) {
            col.assign(8, L' ');
        } else {  // the number right-aligned in twelve places (its last twelve digits when longer)
            static std::wstring digits;
            digits.clear();
            Mod_Form::Dec_Into(digits, num);
            col.assign(digits.size() < 12 ? 12 - digits.size() : 0, L' ');
            col.append(digits, digits.size() > 12 ? digits.size() - 12 : 0);
            col += L'|';
        }
        const Mod_Form::RTx_Pce head{col, Mod_Main::MMn_TxtLinHt, Res_CIx(A.ClrLNo)};
        words.clear();
        for (size_t i = 7; i + 1 < f.size(); ++i) {
            if (i > 7) words += L'\t';
            words += f[i];
        }
        static const std::wstring form = L"Frm_Search";
        Mod_Form::Set_KWd_Lin(form, f[5], words, &head);
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Search -> Set_Res_Lop");
}

void Frm_Search::Set_Not_Msg() try {
    const Slt_Rec& s = Src_Slt_Inf.Current();
    if (s.Scope > 2 || s.Cond > 1 || s.CCmp > 1) vb::Raise(vb::vbErrInvalidCall);
    static const wchar_t* const scope[] = {L"プロジェクト", L"モジュール", L"プロシージャ"};
    std::wstring t = L"●検索条件に該当する文はありません。指定した条件が正しいか確認してください。\\n";
    t += L"　　［検索対象］ " + Res_Knd_Nam(s) + L"\\n";
    std::wstring word;
    if (s.KndCd <= 2) {
        word = Ctl<forms::TextBox>(L"FTx_SrcWd").Text();
        t += L"　　［検索文字］ " + word + L"\\n";
    }
    t += std::wstring(L"　　［検索範囲］ ") + scope[2 - s.Scope] + L"\\n";
    if (s.KndCd <= 1 && s.KndCd != -1 && MMn_SrcWrd.size() > 1)
        t += std::wstring(L"　　［合致条件］ ") + (s.Cond == 0 ? L"すべてを含む" : L"いずれかをを含む") + L"\\n";
    if (s.KndCd <= 1)
        t += std::wstring(L"　　［文字比較］ ") + L"大文字・小文字、全角・半角を区別" + (s.CCmp == 0 ? L"する" : L"しない") + L"\\n";
    forms::RichTextBox& v = FRt_Result(Src_Slt_Inf.Cur);
    v.Text(t);
    Mod_Sub::Edt_RTx_Msg(v, word);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Search -> Set_Not_Msg");
}
