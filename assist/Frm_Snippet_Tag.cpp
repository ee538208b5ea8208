// The snippet assistant: the placeholders of a snippet's code expanded at insertion.
#include "assist/Frm_Snippet.h"

#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_ApiDf.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Clip.h"
#include "runtime/Vb_Clock.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Str.h"

#include <map>
#include <set>

namespace {

// Values are first put in as marks, each one character that neither the code nor a prompt tag holds,
// and only written out at the end, so that no later step reads inside them.
class Snp_Tag_Mrk {
public:
    // Notes each character of the code and the prompt tags, so that Put does not choose one of
    // them as a mark.
    Snp_Tag_Mrk(const std::wstring& code, const std::vector<std::wstring>& prompts) {
        used_.insert(code.begin(), code.end());
        for (const std::wstring& p : prompts) used_.insert(p.begin(), p.end());
    }
    std::wstring Put(const std::wstring& value) {
        while (next_ <= 0xF8FF && used_.count(next_)) ++next_;
        // Marks come from Unicode's private use area, U+E000 to U+F8FF. When no free character is
        // left, error 5 is raised rather than a mark used twice.
        if (next_ > 0xF8FF) vb::Raise(5);
        vals_[next_] = value;
        return std::wstring(1, next_++);
    }
    // One pass over the text. A written value is not looked at again, so a character inside it
    // that equals a mark stays as it is.
    std::wstring Out(const std::wstring& text) const {
        std::wstring w;
        for (wchar_t c : text) {
            const auto it = vals_.find(c);
            if (it == vals_.end()) w += c;
            else w += it->second;
        }
        return w;
    }

private:
    std::set<wchar_t> used_;
    std::map<wchar_t, std::wstring> vals_;
    // Moves forward only, so two calls of Put get different marks even for equal values.
    wchar_t next_ = 0xE000;
};

}  // namespace

std::wstring Frm_Snippet::Get_Val_Lin(const std::wstring& text, const std::wstring& key) try {
    const long p = vb::InStr(text, key, vb::vbTextCompare);
    if (p == 0) return L"";
    const size_t at = static_cast<size_t>(p - 1);
    // The line starts after the last CR LF that ends before the key.
    size_t s = 0;
    // A CR LF that ends before the key starts at least two characters ahead of it. With "ab", CR
    // LF and then the key, at is 4, the break is found at 2 and the line starts at 4. Below 2
    // there is no room for a break, and the subtraction would wrap around.
    if (at >= 2) {
        const size_t c = text.rfind(L"\r\n", at - 2);
        if (c != std::wstring::npos) s = c + 2;
    }
    const size_t c = text.find(L"\r\n", at);
    // The CR LF belongs to the result, so replacing the line by an empty text removes it without
    // leaving a blank line.
    const size_t e = c == std::wstring::npos ? text.size() : c + 2;
    if (e <= s) return L"";
    return text.substr(s, e - s);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Snippet -> Get_Val_Lin");
}

Snp_Val Frm_Snippet::Set_Snp_Val(const std::wstring& code) try {
    using namespace Mod_Ref;
    Snp_Val v;
    // The clipboard is left alone unless the code has the tag. If it cannot be read, the tag
    // becomes an empty text and the insertion goes on.
    if (code.find(L"<@CLIPBOARD TEXT>") != std::wstring::npos) {
        try {
            v.Clp = win32::Clipboard::GetText();
        } catch (...) {
            v.Clp.clear();
        }
    }
    Mod_Sub::Get_ACp_Inf();
    // Emptied first, because in the declarations part Set_Arg_Inf is not called and parameters of
    // an earlier member would remain.
    MRf_ArgTbl = vb::Collection<std::wstring>{};
    if (MRf_MemNam != L"%Declare") Set_Arg_Inf();
    for (long i = 1; i <= MRf_ArgTbl.Count(); ++i) {
        // The name is taken from MRf_DefNam right after each call, before the next call works on
        // the next parameter.
        Set_VCs_Inf(MRf_ArgTbl.Item(i));
        v.Args.push_back(MRf_DefNam);
    }
    v.MdlNm = MRf_MdlNam;
    v.PrcNm = MRf_MemNam == L"%Declare" ? L"(Declarations)" : MRf_MemNam;
    v.UsrNm = Mod_Main::MMn_UsrNm;
    v.CmpNm = Mod_Main::MMn_CmpNm;
    v.CptNm = Mod_ApiDf::Get_Cmp_Nam();
    // One reading of the clock serves both values, so date and time belong together even around
    // midnight.
    const vb::Date_T now = vb::Now();
    v.Dat = vb::Format_Date(now, L"YYYY/MM/DD");
    // NN stands for the minutes, as MM stands for the month in the date.
    v.Tim = vb::Format_Date(now, L"HH:NN:SS");
    // The line number is copied into the function now. Mod_Sub::ACp_Inf is shared and may describe
    // another place by the time the function is called.
    const long body = Mod_Sub::ACp_Inf.Mem_BLn;
    v.Bdy_Lin = [body] {
        auto pane = Mod_Main::MMn_VBE->ActiveCodePane();
        if (!pane) vb::Raise(91);  // no code pane: the caller's error handling reports it
        return std::wstring(pane->CodeModule()->Line(body));
    };
    return v;
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Snippet -> Set_Snp_Val");
}

// Fixed tags become marks first, then the argument and return value lines are worked out, then the
// prompts become marks. Only after the text is split at the clipboard marker are the marks written
// out, so tags inside a value have no effect.
Snp_Out Frm_Snippet::Rep_Snp_Tag(const std::wstring& code, const std::vector<std::wstring>& prompts,
                                 const std::vector<std::wstring>& boxes, const Snp_Val& v) try {
    Snp_Tag_Mrk mrk(code, prompts);
    std::wstring t = code;
    const std::pair<const wchar_t*, const std::wstring*> tags[] = {
        {L"<@GETDATE>", &v.Dat},        {L"<@GETTIME>", &v.Tim},         {L"<@USER NAME>", &v.UsrNm},
        {L"<@COMPANY NAME>", &v.CmpNm}, {L"<@COMPUTER NAME>", &v.CptNm}, {L"<@PROCEDURE NAME>", &v.PrcNm},
        {L"<@MODULE NAME>", &v.MdlNm},  {L"<@CLIPBOARD TEXT>", &v.Clp},
    };
    // A tag that does not occur uses up no mark; one that occurs several times shares a single
    // mark.
    for (const auto& [tag, val] : tags)
        if (t.find(tag) != std::wstring::npos) t = vb::Replace(t, tag, mrk.Put(*val));

    const std::wstring first = L"<@FIRST ARGUMENT>", none = L"<@FIRST ARGUMENT:なし>";
    std::wstring line = Get_Val_Lin(t, first);
    if (line.empty()) line = Get_Val_Lin(t, none);
    if (!line.empty()) {
        std::wstring form;
        // A parameter name fills either form of the tag. Without parameters, the form with "なし"
        // writes that word, while the plain form leaves form empty.
        if (!v.Args.empty()) {
            form = vb::Replace(line, first, v.Args[0], 1, -1, vb::vbTextCompare);
            form = vb::Replace(form, none, v.Args[0], 1, -1, vb::vbTextCompare);
        } else if (vb::InStr(line, none, vb::vbTextCompare) > 0) {
            form = vb::Replace(line, none, L"なし", 1, -1, vb::vbTextCompare);
        }
        t = vb::Replace(t, line, form);  // an empty form drops the line with its CR LF
    }

    const std::wstring after = L"<@AFTER ARGUMENT>";
    line = Get_Val_Lin(t, after);
    if (!line.empty()) {
        std::wstring form;
        // Starts at 1 because the first parameter has its own tag. The line is repeated per
        // further parameter: a, b, c gives two lines, for b and c. With one parameter or none the
        // line disappears.
        for (size_t i = 1; i < v.Args.size(); ++i) form += vb::Replace(line, after, v.Args[i], 1, -1, vb::vbTextCompare);
        t = vb::Replace(t, line, form);
    }

    const std::wstring ret = L"<@RETURN VALUE>";
    line = Get_Val_Lin(t, ret);
    if (!line.empty()) {
        // This is the one place that asks for the declaration line. An unset function counts as an
        // empty declaration, which drops the tag's line.
        const std::wstring body = v.Bdy_Lin ? v.Bdy_Lin() : std::wstring();
        std::wstring form;
        // For a member that returns a value just the tag is taken out and the rest of its line
        // stays. For other members the whole line goes.
        if (body.find(L"Function ") != std::wstring::npos || body.find(L"Property Get ") != std::wstring::npos)
            form = vb::Replace(line, ret, L"", 1, -1, vb::vbTextCompare);
        t = vb::Replace(t, line, form);
    }

    for (size_t i = 0; i < prompts.size(); ++i) {
        const std::wstring& p = prompts[i];
        if (p.empty() || t.find(p) == std::wstring::npos) continue;
        std::wstring val;
        if (i < boxes.size()) {
            val = vb::Trim(boxes[i]);
        } else {
            // No box: the default written in the tag.
            const size_t c = p.find(L':');
            if (c != std::wstring::npos) {
                // Leaves the closing ">" out of the default: for "<@?Name:abc>", c is 7, e is 11
                // and val is "abc". A tag that ends at the colon gives an empty default.
                const size_t e = p.size() > c + 1 && p.back() == L'>' ? p.size() - 1 : p.size();
                val = p.substr(c + 1, e - c - 1);
            }
        }
        // The value goes in as a mark, so a box text that looks like a later prompt's tag is not
        // replaced in a later round.
        t = vb::Replace(t, p, mrk.Put(val));
    }

    Snp_Out out;
    const std::wstring split = L"<@SET CLIPBOARD>\r\n";
    const size_t s = t.find(split);
    // Without the marker s is npos, and the whole text goes into the module.
    out.Ins = t.substr(0, s);
    if (s != std::wstring::npos) {
        const size_t from = s + split.size();
        const size_t next = t.find(split, from);
        // A second marker ends the clipboard part.
        out.Clp = t.substr(from, next == std::wstring::npos ? std::wstring::npos : next - from);
    }
    // Written out after the split, so a marker text inside a value, such as the clipboard's, does
    // not cut the snippet.
    out.Ins = mrk.Out(out.Ins);
    out.Clp = mrk.Out(out.Clp);
    return out;
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Snippet -> Rep_Snp_Tag");
}
