// Whole-text colouring of a rich-text box: the control-statement outline, the disabled-code store,
// the statement templates and the definition pop-up.
#include <cmath>

#include "analysis/Mod_Ref.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Rich_Text_Box.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Mod_FormS_Frm.h"
#include "toolwin/Mod_Form_KWd.h"
#include "toolwin/Mod_Form_RTx.h"
#include "toolwin/Mod_Form_Sbr.h"

namespace Mod_Form {

namespace {

bool Ends(const std::wstring& s, std::wstring_view e) {
    return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
}

// The progress overlay over the window's status bar, for long texts.
struct Progress {
    forms::Form& f;
    long n = 0, step = 0;
    bool shown = false;
    Progress(forms::Form& frm, long lines) : f(frm), n(lines) {
        if (n < 101) return;
        step = n / 10;
        vb::On_Error_Resume([&] {
            auto& bar = f.Ctl<forms::StatusBar>(Mod_FormS::Frm::FSb_Info);
            Set_SBr_Fmt(bar, 1);
            bar.Panels().Item(1).Text(L"");
            auto& pic = f.Ctl<forms::PictureBox>(Mod_FormS::Frm::FPc_Status);
            auto& lbl = f.Ctl<forms::Label>(Mod_FormS::Frm::FLb_Status);
            auto& prg = f.Ctl<forms::PictureBox>(Mod_FormS::Frm::FPc_Prog);
            auto& bx = f.Ctl<forms::Label>(Mod_FormS::Frm::FLb_Prog);
            const float px = Mod_Main::MMn_TPPX, py = Mod_Main::MMn_TPPY;
            lbl.Caption(L"表示情報を編集しています");
            pic.Move(bar.Left() + 6 * px, bar.Top() + 6 * py, bar.Panels().Item(1).Width() - 8 * px,
                     bar.Height() - 10 * py);
            lbl.Move(0, 0);
            prg.Move(lbl.Width() + 6 * px, 0, std::max(0.0f, pic.Width() - lbl.Width() - 6 * px), pic.Height());
            bx.Move(0, 0, 4 * px, prg.Height());
            pic.Visible(true);
            shown = pic.Visible();
            if (shown) bx.BackColor(0x00FF00);
        });
    }
    void Tick(long i) {
        if (!shown || step == 0 || (i + 1) % step != 0) return;
        vb::On_Error_Resume([&] {
            auto& prg = f.Ctl<forms::PictureBox>(Mod_FormS::Frm::FPc_Prog);
            f.Ctl<forms::Label>(Mod_FormS::Frm::FLb_Prog).Width(static_cast<float>(i + 1) * prg.ScaleWidth() / n);
        });
    }
    ~Progress() {
        if (shown) vb::On_Error_Resume([&] { f.Ctl<forms::PictureBox>(Mod_FormS::Frm::FPc_Status).Visible(false); });
    }
};

}  // namespace

void Set_KWd_Txt(forms::RichTextBox& box, const vb::Collection<std::wstring>* called, const std::wstring& words,
                 const std::vector<std::wstring>* line_keys) try {
    const auto& A = Mod_SysInf::SysInfA;
    forms::Form& frm = box.Parent();
    const std::wstring form = frm.Name();
    const std::vector<std::wstring> lines = vb::Split(box.Text(), L"\r\n");
    const long n = static_cast<long>(lines.size());
    const long caret = box.SelStart();
    Progress prog(frm, n);

    Set_RTx_Txt(L"\r\n", form == L"Frm_PopUp" && PUp_Knd != L"C" ? 240 : 120, 0, 0, 0, 0, 0);
    Set_RTx_Txt(L"", Mod_Main::MMn_TxtLinHt, 0, 0, 0, 0, 0);

    const long s = form == L"Frm_Control" && A.DspLN < 2 ? 8 : 2;
    int32_t txt = A.ClrTxt;
    const RTx_Chr_Atr d = static_cast<RTx_Chr_Atr>(Set_RTx_CIx(txt));
    const RTx_Chr_Atr cls_sty[5] = {
        0, KWd::Sty(A.ClrCmt, 0, A.BldCmt, A.ItlCmt), KWd::Sty(A.ClrEm1, A.UndEm1, A.BldEm1, A.ItlEm1),
        KWd::Sty(A.ClrEm2, A.UndEm2, A.BldEm2, A.ItlEm2), KWd::Sty(A.RfCClr, 0, A.RefBd[4], A.RefBd[3])};
    const RTx_Chr_Atr lno = KWd::Sty(A.ClrLNo, 0, 0, 0), guide = KWd::Sty(A.ClrIdt, 0, 0, 0),
                      tree = KWd::Sty(A.ClrMdl, 0, 1, 1),
                      cal = KWd::Sty(A.RefClr, A.RefBd[0], A.RefBd[1], A.RefBd[2]),
                      sel = KWd::Sty(A.CtlClr, A.CtlBd[0], A.CtlBd[1], A.CtlBd[2]),
                      tag = KWd::Sty(A.ClrKwd, 0, 1, A.ItlKwd),
                      kwd = KWd::Sty(A.ClrKwd, 0, A.BldKwd, A.ItlKwd), cmt = cls_sty[1];
    std::vector<uint8_t> cls(static_cast<size_t>(n), 0);
    const std::vector<std::wstring> sel_words = words == L"\t" ? std::vector<std::wstring>{} : vb::Split(words, L"\t");
    const std::wstring before = L" ()[]!.:,'\"", after = L"%&!#$@ ()[]!.:,'\"";

    for (long i = 0; i < n; ++i) {
        prog.Tick(i);
        const std::wstring line = vb::RTrim(lines[static_cast<size_t>(i)]);
        const long len = static_cast<long>(line.size());
        if (len == 0) {
            Set_RTx_Txt(L"\r\n", 0, 0, 0, 0, 0, 0);
            continue;
        }
        const std::wstring t = vb::Trim(vb::Replace(vb::Mid(line, s), L"|", L" "));
        if (t != L"_" && t.rfind(L"'", 0) == 0) {
            long k = i;
            while (k < n - 1 && Ends(vb::RTrim(lines[static_cast<size_t>(k)]), L"_")) ++k;
            const std::wstring last = vb::RTrim(lines[static_cast<size_t>(k)]);
            const uint8_t c = t.rfind(L"'→", 0) == 0 ? 4 : Ends(last, L"②") ? 3 : Ends(last, L"①") ? 2 : 1;
            for (long j = i; j <= k; ++j) cls[static_cast<size_t>(j)] = c;
        }
        std::vector<RTx_Chr_Atr> a(static_cast<size_t>(len + 2), d);
        if (s == 8) {
            if (len >= 7) KWd::Fil(a, 1, 7, lno);
            for (long p = s; p <= len; ++p) {
                const wchar_t ch = line[static_cast<size_t>(p - 1)];
                if (ch == L'|') a[static_cast<size_t>(p)] = guide;
                else if (ch != L' ') break;
            }
        }
        std::wstring w = vb::Mid(line, s);
        const size_t nb = w.find_first_not_of(L' ');
        const long o = s - 1 + static_cast<long>(nb == std::wstring::npos ? w.size() : nb);
        w = vb::LTrim(w);
        const uint8_t c = cls[static_cast<size_t>(i)];
        if (c) KWd::Fil(a, o + 1, o + static_cast<long>(w.size()), cls_sty[c]);
        if (w.rfind(L"│", 0) == 0 || w.rfind(L"└", 0) == 0)
            KWd::Fil(a, o + 1, o + static_cast<long>(w.size()), tree);
        {
            std::wstring ct;
            if (KWd::Get_Cmt(w, ct)) {
                const long p = vb::InStr(w, ct);
                KWd::Fil(a, o + p, len, cmt);
                w = vb::RTrim(w.substr(0, static_cast<size_t>(p - 1)));
            }
        }
        std::wstring key;
        if (form == L"Frm_PopUp") key = vb::Right(L"0000" + std::to_wstring(i + 1), 5);
        else if (line_keys && static_cast<size_t>(i) < line_keys->size()) key = (*line_keys)[static_cast<size_t>(i)];
        std::wstring split = w;
        for (wchar_t& ch : split)
            if (std::wstring_view(L"(),.:=%&!#$@").find(ch) != std::wstring_view::npos) ch = L' ';
        const auto ws = split.empty() ? std::vector<std::wstring>{} : vb::Split(split, L" ");
        long q = 1;
        for (size_t j = 0; j < ws.size(); ++j) {
            const std::wstring& wd = ws[j];
            const long L = static_cast<long>(wd.size());
            if (L > 0) {
                RTx_Chr_Atr st = 0;
                if (c == 0) st = Set_Eff_Cwd(wd, static_cast<long>(j), ws[0], j + 1 < ws.size() ? ws[j + 1] : L"");
                if (!st && called)
                    for (const std::wstring& rec : *called) {
                        // "name TAB keys", read in place: a long key list is not copied per word.
                        const size_t tab = rec.find(L'\t');
                        if (tab == std::wstring::npos || tab + 1 >= rec.size()) continue;
                        if (std::wstring_view(rec).substr(0, tab) == wd && rec.find(key, tab + 1) != std::wstring::npos) {
                            st = cal;
                            break;
                        }
                    }
                if (!st && c == 0 && Mod_Main::MMn_KWdDic[1].Exists(wd)) st = kwd;
                if (st) KWd::Fil(a, o + q, o + q + L - 1, st);
            }
            q += L + 1;
        }
        for (const std::wstring& sw : sel_words) {
            if (sw.empty()) continue;
            const long sl = static_cast<long>(sw.size());
            for (long p = vb::InStr(1, w, sw); p != 0; p = p + sl > static_cast<long>(w.size()) ? 0 : vb::InStr(p + sl, w, sw)) {
                const bool b_ok = p == 1 || before.find(w[static_cast<size_t>(p - 2)]) != std::wstring::npos;
                const bool a_ok = p + sl > static_cast<long>(w.size()) || after.find(w[static_cast<size_t>(p + sl - 1)]) != std::wstring::npos;
                if (b_ok && a_ok && !(called && called->Exists(sw))) KWd::Fil(a, o + p, o + p + sl - 1, sel);
            }
        }
        if (form == L"Frm_Insert") {
            for (const wchar_t* ph : {L"%MN", L"%PN", L"%PT", L"%Date", L"%Time", L"%Exit", L"%ANT", L"%ANS", L"%RV",
                                      L"%UN", L"%CN"}) {
                const long p = vb::InStr(1, w, ph, vb::vbTextCompare);
                if (p) KWd::Fil(a, o + p, o + p + static_cast<long>(std::wcslen(ph)) - 1, tag);
            }
            if (Ends(w, L"|"))
                KWd::Fil(a, o + static_cast<long>(w.size()), o + static_cast<long>(w.size()), tag);
        }
        long start = 1;
        for (long p = 1; p <= len; ++p) {
            if (p < len && a[static_cast<size_t>(p + 1)] == a[static_cast<size_t>(p)]) continue;
            const RTx_Chr_Atr b = a[static_cast<size_t>(p)];
            std::wstring run = line.substr(static_cast<size_t>(start - 1), static_cast<size_t>(p - start + 1));
            if (p == len) run += L"\r\n";
            Set_RTx_Txt(run, 0, b & 15, b & 16, b & 32, b & 64, 0);
            start = p + 1;
        }
    }
    RTx_Inf.Buf = Get_RTx_Txt();
    Add_RTx_Hed();
    box.TextRTF(RTx_Inf.Buf);
    box.SelStart(0);
    box.SelLength(0);
    if (box.Name() != L"FRt_Result") {
        RTx_Inf.Buf.clear();
        RTx_Inf.Pos = 1;
    }
    RTx_Inf.Img = vb::Collection<std::wstring>{};
    box.SelStart(caret);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Set_KWd_Txt");
}

}  // namespace Mod_Form
