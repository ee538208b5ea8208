// The snippet assistant's insertion: the prompt check, and the chosen snippet expanded and put
// around, above, below or at the end of the selected code, its clipboard part copied and its line
// put first in the use history.
#include "assist/Frm_Snippet.h"

#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Service.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Picture_Box.h"
#include "platform/forms/Tree_View.h"
#include "platform/vbe/Vb_Project.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Clip.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Mod_Form_Chk.h"

namespace {

const std::wstring Tag_Out = L"<@INSERT OUTSIDE>", Tag_Upr = L"<@INSERT UPPERSIDE>", Tag_Cmt = L"<@COMMENT OUT>",
                   Tag_NNl = L"<@NOT NEWLINE>";

// Lines of a text as the editor takes them: CR LF, a lone CR and a lone LF each end a line.
std::vector<std::wstring> Spl_Lin(const std::wstring& text) {
    // The result has at least one element: an empty text gives one empty line. Cal_Snp_Ins relies
    // on this when it takes front().
    std::vector<std::wstring> out;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'\r' && text[i] != L'\n') continue;
        out.emplace_back(text, start, i - start);
        // The LF of a CR LF pair is stepped over, so "a", CR LF, "b" gives two lines and not
        // three.
        if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
        start = i + 1;
    }
    out.emplace_back(text, start);
    return out;
}

// CR LF stands between the lines and not after the last one. An empty range gives an empty text.
std::wstring Jon_Lin(std::vector<std::wstring>::const_iterator a, std::vector<std::wstring>::const_iterator b) {
    std::wstring s;
    for (auto i = a; i != b; ++i) {
        if (i != a) s += L"\r\n";
        s += *i;
    }
    return s;
}

// Counts blanks only; a tab ends the count.
long Lft_Bln(const std::wstring& s) {
    size_t i = 0;
    while (i < s.size() && s[i] == L' ') ++i;
    return static_cast<long>(i);
}

// Takes off one closing CR LF, which Spl_Lin would otherwise turn into an extra empty line in the
// module. A text that is nothing but CR LF stays as it is.
void Cut_Brk(std::wstring& t) {
    if (t.size() > 2 && t.compare(t.size() - 2, 2, L"\r\n") == 0) t.resize(t.size() - 2);
}

}  // namespace

// Measures the selection's indentation, finds the placement tag, builds the new text around it and
// splices that between the untouched lines. Since nothing is written to a module here, the caller
// can still turn back on the result.
Snp_Ins Frm_Snippet::Cal_Snp_Ins(const std::vector<std::wstring>& lines, long sl, long el, std::wstring text,
                                 bool indent) {
    Snp_Ins r;
    const long cnt = static_cast<long>(lines.size());
    if (cnt == 0) {
        sl = el = 1;
    } else {
        // sl is brought into range first because it is the lower bound for el.
        sl = std::clamp(sl, 1L, cnt);
        el = std::clamp(el, sl, cnt);
    }
    const auto from = lines.begin() + std::min(sl - 1, cnt), to = lines.begin() + std::min(el, cnt);
    const std::wstring sel = Jon_Lin(from, to);
    const std::vector<std::wstring> sel_lines(from, to);
    // The smallest indentation among the non-empty lines, so lines with 4 and 8 blanks give 4. The
    // value 9999 means that no such line was seen and becomes 0.
    long m = 9999;
    for (const std::wstring& l : sel_lines)
        if (!l.empty()) m = std::min(m, Lft_Bln(l));
    if (m == 9999) m = 0;

    std::wstring tag, tag_line;
    // The first tag found in this order decides the placement. tag_line holds the whole line
    // around it, with its CR LF if it has one.
    for (const std::wstring* t : {&Tag_Out, &Tag_Upr, &Tag_Cmt, &Tag_NNl}) {
        tag_line = Get_Val_Lin(text, *t);
        if (!tag_line.empty()) {
            tag = *t;
            break;
        }
    }
    // The line with the tag is left alone here, because the replacement further down looks for
    // tag_line exactly as it was found above.
    if (indent && (tag == Tag_Out || tag == Tag_Cmt)) {
        std::vector<std::wstring> parts = vb::Split(text, L"\r\n");
        for (std::wstring& p : parts)
            if (!p.empty() && p.find(tag) == std::wstring::npos) p = std::wstring(static_cast<size_t>(m), L' ') + p.substr(static_cast<size_t>(Lft_Bln(p)));
        text = vb::Join(parts, L"\r\n");
    }

    // The new lines take the place of the old ones from `at` (0-based), `drop` of them.
    size_t at = static_cast<size_t>(sl - 1), drop = 0;
    if (tag == Tag_Out || tag == Tag_Cmt) {
        std::wstring put = sel;
        if (tag == Tag_Cmt) {
            put.clear();
            // The apostrophe goes in at the common indentation, which keeps the deeper indentation
            // behind it. With m = 4, a line with 8 blanks becomes 4 blanks, the apostrophe, 4
            // blanks and its text. A line no longer than m becomes the bare apostrophe after m
            // blanks.
            for (size_t i = 0; i < sel_lines.size(); ++i) {
                const std::wstring& l = sel_lines[i];
                if (i) put += L"\r\n";
                put += std::wstring(static_cast<size_t>(m), L' ') + L"'" +
                       (static_cast<long>(l.size()) > m ? l.substr(static_cast<size_t>(m)) : std::wstring());
            }
            // In an empty module there is no line to comment out, so a single empty comment line
            // stands in for the selection.
            if (sel_lines.empty()) put = std::wstring(static_cast<size_t>(m), L' ') + L"'";
        }
        // The CR LF that went away with the tag's line is put back. If that line was the snippet's
        // last and had none, the surplus break is cut on the next line.
        text = vb::Replace(text, tag_line, put + L"\r\n");
        Cut_Brk(text);
        drop = cnt ? static_cast<size_t>(el - sl + 1) : 0;
    } else if (tag == Tag_Upr) {
        // The position stays at the first selected line and nothing is dropped, so the text lands
        // above the selection.
        text = vb::Replace(text, tag_line, L"");
        Cut_Brk(text);
    } else if (tag == Tag_NNl) {
        // The text is to continue one line, so a selection of several is refused. The lines go
        // back unchanged and the caller shows the message.
        if (sl != el) {
            r.Sts = Snp_Ins::Res::Multi_Line;
            r.Lines = lines;
            return r;
        }
        text = sel + vb::Replace(text, Tag_NNl, L"", 1, -1, vb::vbTextCompare);
        drop = cnt ? 1 : 0;
        r.Crt_Lin = sl;
        // The caret goes behind the first inserted line. The column counts CP932 bytes, so a
        // full-width character counts as two: a line of 5 bytes gives column 6.
        r.Crt_Col = vb::Len_Cp932(Spl_Lin(text).front()) + 1;
    } else {
        Cut_Brk(text);
        at = cnt ? static_cast<size_t>(el) : 0;  // below the last selected line
    }
    r.Lines.reserve(lines.size() + 16);
    r.Lines.assign(lines.begin(), lines.begin() + static_cast<long>(at));
    for (std::wstring& l : Spl_Lin(text)) r.Lines.push_back(std::move(l));
    // The old lines go on after the dropped ones. With drop at 0 none is lost.
    r.Lines.insert(r.Lines.end(), lines.begin() + static_cast<long>(at + drop), lines.end());
    return r;
}

// Boxes the snippet does not use were disabled by FTv_List_NodeClick and are passed over. A box
// with nothing but blanks counts as empty.
bool Frm_Snippet::Chk_Kwd_Inp() try {
    if (!FPc_KeyWd->Visible()) return true;
    for (forms::TextBox* b : FTx_KeyWd)
        if (b->Enabled() && vb::Trim(b->Text()).empty()) return false;
    return true;
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Snippet -> Chk_Kwd_Inp");
}

// Expands the snippet first, then changes the module, then fills the clipboard, and last updates
// the history and closes the window. An error before the module step therefore leaves the code as
// it was.
void Frm_Snippet::Ins_Code() try {
    using namespace Mod_Main;
    forms::Node* nd = Sel_Nod();
    if (!nd) return;
    // Snippet nodes have keys such as "K3", where 3 is the item's position in the list shown.
    const long n = static_cast<long>(vb::Val(nd->Key().substr(1)));
    const std::wstring line = Snp_Mod() ? SNP_LstCol.Item(n) : SNP_HstCol.Item(n);
    const Snp_Dtl rec = Set_Snp_Dtl(line);
    if (rec.Cod.empty()) return;
    const std::vector<std::wstring> prompts = rec.Prm.empty() ? std::vector<std::wstring>{} : vb::Split(rec.Prm, L" ");
    std::vector<std::wstring> boxes;
    // Prompts beyond the last box get no entry here, which tells Rep_Snp_Tag to use the default
    // from the tag.
    for (size_t i = 0; i < prompts.size() && i < Max_Prm; ++i) boxes.push_back(FTx_KeyWd[i]->Text());
    const Snp_Out out = Rep_Snp_Tag(rec.Cod, prompts, boxes, Set_Snp_Val(rec.Cod));
    Mod_Sub::Get_ACp_Inf();
    if (!out.Ins.empty()) {
        const std::wstring module = Mod_Ref::MRf_MdlNam;
        auto cm = MMn_VBE->ActiveVBProject()->VBComponents()->Item(module)->CodeModule();
        auto pane = cm->CodePane();
        long sl = 0, sc = 0, el = 0, ec = 0;
        pane->GetSelection(sl, sc, el, ec);
        if (el > sl && ec == 1) --el;
        const std::vector<std::wstring> old = cm->All_Lines();
        const Snp_Ins r = Cal_Snp_Ins(old, sl, el, out.Ins, MMn_SnpIdt == L"1");
        // Nothing has been changed yet, and the window stays open with the focus back in the list.
        if (r.Sts == Snp_Ins::Res::Multi_Line) {
            Mod_Service::Srv_Dsp_Msg(L"このスニペットは行の末尾に挿入します。|選択を解除して、１行の中にカーソルを置いてください。", 3, 0, 0, this);
            Tre_Fcs();
            return;
        }
        Mod_Form::Can_Sel_Chr(nullptr);
        // Only the lines that differ are replaced; a failing step puts the old ones back.
        const std::vector<std::wstring>& nw = r.Lines;
        size_t p = 0, s = 0;
        while (p < old.size() && p < nw.size() && old[p] == nw[p]) ++p;
        while (s < old.size() - p && s < nw.size() - p && old[old.size() - 1 - s] == nw[nw.size() - 1 - s]) ++s;
        const long del = static_cast<long>(old.size() - p - s), at = static_cast<long>(p) + 1;
        const bool ins = nw.size() - p - s > 0;
        if (del > 0) cm->DeleteLines(at, del);
        try {
            if (ins) cm->InsertLines(at, Jon_Lin(nw.begin() + static_cast<long>(p), nw.end() - static_cast<long>(s)));
        } catch (...) {
            if (del > 0) cm->InsertLines(at, Jon_Lin(old.begin() + static_cast<long>(p), old.end() - static_cast<long>(s)));
            throw;
        }
        // Crt_Lin is set only for text appended to a line; in the other cases the selection is not
        // set here.
        if (r.Crt_Lin > 0) pane->SetSelection(r.Crt_Lin, r.Crt_Col, r.Crt_Lin, r.Crt_Col);
        if (del > 0 || ins) Mod_Sub::Set_Chg_Mdl(module);
    }
    Mod_Sub::Get_ACp_Inf();
    Visible(false);
    Refresh();
    if (!out.Clp.empty()) {
        // A clipboard failure does not stop the rest: the message is left out, but the history is
        // still updated and the window closed.
        MMn_LstErr = vb::On_Error_Resume([&] {
            win32::Clipboard::Clear();
            win32::Clipboard::SetText(out.Clp);
        });
        if (MMn_LstErr == 0) Mod_Service::Srv_Dsp_Msg(L"クリップボードにコードをコピーしました。", 4, 0, 0, this);
    }
    const std::wstring key = Snp_Hst::Hst_Key(rec);
    // Removing the old entry before adding the new one moves a snippet used again to the top and
    // keeps its key unique.
    if (SNP_HstCol.Exists(key)) SNP_HstCol.Remove(key);
    // An empty history has no first entry to insert before, so it takes the plain Add.
    if (SNP_HstCol.Count() == 0) SNP_HstCol.Add(line, key);
    else SNP_HstCol.Insert(1, line, key);
    forms::Unload(*this);
    if (MMn_VBE && MMn_VBE->MainWindow()) MMn_VBE->MainWindow()->SetFocus();
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Snippet -> Ins_Code");
}
