// Find and replace. One set of settings per instance: every search starts from what the last one
// (or the user, in the search dialog) left, and leaves its own.
#include <algorithm>
#include <cwctype>

#include "platform/office/Word_Impl.h"
#include "platform/win32/Win_Dlg.h"
#include "runtime/Kana_Width.h"
#include "runtime/Vb_Err.h"

namespace office::word {

namespace {

constexpr size_t Max_Text = 255;

void Check_Length(const std::wstring& t) {
    if (t.size() > Max_Text) vb::Raise(Err_Too_Long, L"String parameter too long.");
}

[[noreturn]] void Bad_Special(wchar_t c) {
    vb::Raise(Err_Bad_Special, std::wstring(L"^") + c + L" is not a valid special character.");
}

struct Tok {
    enum Kind { Lit, Any, Star } k = Lit;
    wchar_t c = 0;
};

std::vector<Tok> Parse_Find(const std::wstring& t, bool wild) {
    std::vector<Tok> out;
    for (size_t i = 0; i < t.size(); ++i) {
        wchar_t c = t[i];
        if (c == L'^') {
            if (i + 1 >= t.size()) Bad_Special(L' ');
            wchar_t n = t[++i];
            if (n == L'p')
                out.push_back({Tok::Lit, L'\r'});
            else if (n == L't')
                out.push_back({Tok::Lit, L'\t'});
            else if (n == L'^')
                out.push_back({Tok::Lit, L'^'});
            else
                Bad_Special(n);
        } else if (wild && c == L'?') {
            out.push_back({Tok::Any, 0});
        } else if (wild && c == L'*') {
            out.push_back({Tok::Star, 0});
        } else if (wild && c == L'\\') {
            if (i + 1 >= t.size()) vb::Raise(Err_Bad_Pattern, L"The pattern is not valid.");
            out.push_back({Tok::Lit, t[++i]});
        } else if (wild && std::wstring_view(L"[]{}<>@!()").find(c) != std::wstring_view::npos) {
            vb::Raise(Err_Bad_Pattern, L"The Find What text contains a Pattern Match expression which is not valid.");
        } else {
            out.push_back({Tok::Lit, c});
        }
    }
    return out;
}

struct Piece {
    enum Kind { Text, Found, Clip } k = Text;
    std::wstring text;
};

std::vector<Piece> Parse_Replacement(const std::wstring& t) {
    std::vector<Piece> out;
    auto add = [&](wchar_t c) {
        if (out.empty() || out.back().k != Piece::Text) out.push_back({Piece::Text, {}});
        out.back().text += c;
    };
    for (size_t i = 0; i < t.size(); ++i) {
        wchar_t c = t[i];
        if (c != L'^') {
            add(c);
            continue;
        }
        if (i + 1 >= t.size()) Bad_Special(L' ');
        wchar_t n = t[++i];
        switch (n) {
            case L'p': add(L'\r'); break;
            case L't': add(L'\t'); break;
            case L'l': add(Chr_Line); break;
            case L'^': add(L'^'); break;
            case L'&': out.push_back({Piece::Found, {}}); break;
            case L'c': out.push_back({Piece::Clip, {}}); break;
            case L'0': {
                size_t j = i + 1;
                int code = 0;
                while (j < t.size() && j < i + 4 && std::iswdigit(t[j])) code = code * 10 + (t[j++] - L'0');
                if (j == i + 1 || code > 255) Bad_Special(n);
                add(static_cast<wchar_t>(code));
                i = j - 1;
                break;
            }
            default:
                Bad_Special(n);
        }
    }
    return out;
}

wchar_t Fold(wchar_t c, bool match_case, bool match_byte) {
    if (!match_byte) {
        if (vb::kana::Is_Wide_Ascii(c))
            c = vb::kana::Wide_Ascii_To_Ascii(c);
        else if (vb::kana::Is_Half_Kana(c))
            c = vb::kana::Half_Kana_To_Full(c);
    }
    return match_case ? c : vb::kana::To_Lower(c);
}

bool Is_Word_Chr(wchar_t c) {
    if (vb::kana::Is_Wide_Ascii(c)) c = vb::kana::Wide_Ascii_To_Ascii(c);
    return std::iswalnum(c) || c == L'_';
}

class Matcher {
public:
    Matcher(const Story& s, const Find_Settings& f) : s_(s), f_(f) {
        case_ = f.MatchCase || f.MatchWildcards;
        toks_ = Parse_Find(f.Text, f.MatchWildcards);
        for (Tok& t : toks_)
            if (t.k == Tok::Lit) t.c = Fold(t.c, case_, f.MatchByte);
    }
    bool Usable() const { return !toks_.empty() || Formatted(); }

    // The first (forward) or last (backward) match within [lo, hi); the final paragraph mark is
    // never part of one.
    bool Find(long lo, long hi, bool forward, long& a, long& b) {
        if (!folded_ready_) {  // the story's characters as the text is compared with them
            folded_.reserve(s_.Chars.size());
            for (const Pos& p : s_.Chars) folded_.push_back(Fold(p.Ch, case_, f_.MatchByte));
            folded_ready_ = true;
        }
        hi = std::min(hi, s_.Size() - 1);
        // A text that starts with a character matches nowhere else: the places are passed at a glance.
        const bool lit = !toks_.empty() && toks_[0].k == Tok::Lit;
        const wchar_t first = lit ? toks_[0].c : 0;
        auto may = [&](long i) { return !lit || folded_[static_cast<size_t>(i)] == first; };
        if (forward) {
            for (long i = lo; i < hi; ++i)
                if (may(i) && At(i, hi, b)) return a = i, true;
        } else {
            for (long i = hi - 1; i >= lo; --i)
                if (may(i) && At(i, hi, b)) return a = i, true;
        }
        return false;
    }

private:
    bool Formatted() const { return f_.Format && (f_.Bold != wdUndefined || f_.Italic != wdUndefined); }
    bool Ok(long i) const {
        if (!Formatted()) return true;
        const Char_Props& r = *s_.Chars[static_cast<size_t>(i)].Run;
        if (f_.Bold != wdUndefined && r.Bold != (f_.Bold != 0)) return false;
        if (f_.Italic != wdUndefined && r.Italic != (f_.Italic != 0)) return false;
        return true;
    }
    bool Mark_At(long i) const { return Is_Para_End(s_.Chars[static_cast<size_t>(i)].Ch); }

    bool Match(size_t k, long i, long hi, long& end) const {
        if (k == toks_.size()) return end = i, true;
        const Tok& t = toks_[k];
        switch (t.k) {
            case Tok::Lit:
                return i < hi && Ok(i) && folded_[static_cast<size_t>(i)] == t.c && Match(k + 1, i + 1, hi, end);
            case Tok::Any:
                return i < hi && Ok(i) && !Mark_At(i) && Match(k + 1, i + 1, hi, end);
            case Tok::Star:
                for (long j = i; j <= hi; ++j) {
                    if (Match(k + 1, j, hi, end)) return true;
                    if (j == hi || Mark_At(j) || !Ok(j)) break;
                }
                return false;
        }
        return false;
    }

    bool At(long i, long hi, long& end) const {
        if (toks_.empty()) {  // formatting alone: the run of text that has it
            long j = i;
            while (j < hi && Ok(j) && !Mark_At(j)) ++j;
            if (j == i || (i > 0 && Ok(i - 1) && !Mark_At(i - 1))) return false;
            return end = j, true;
        }
        if (!Match(0, i, hi, end) || end == i) return false;
        if (f_.MatchWholeWord) {
            auto ch = [&](long p) { return s_.Chars[static_cast<size_t>(p)].Ch; };
            if (i > 0 && Is_Word_Chr(ch(i - 1)) && Is_Word_Chr(ch(i))) return false;
            if (end < s_.Size() && Is_Word_Chr(ch(end)) && Is_Word_Chr(ch(end - 1))) return false;
        }
        return true;
    }

    const Story& s_;
    const Find_Settings& f_;
    bool case_ = false;
    std::vector<Tok> toks_;
    std::vector<wchar_t> folded_;
    bool folded_ready_ = false;
};

// Puts the replacement in place of [a, b); returns the position after it.
long Replace_At(Doc_Core& d, long a, long b, const std::vector<Piece>& pieces, const Find_Settings& f) {
    Story& s = d.Body;
    Char_Props run = a < b && !Is_Para_End(s.Chars[static_cast<size_t>(a)].Ch) ? *s.Chars[static_cast<size_t>(a)].Run
                                                                             : *s.Run_At(a);
    if (f.Repl_Bold != wdUndefined) run.Bold = f.Repl_Bold != 0;
    if (f.Repl_Italic != wdUndefined) run.Italic = f.Repl_Italic != 0;
    auto run_p = std::make_shared<const Char_Props>(run);
    Fragment found;
    std::optional<Fragment> clip;
    for (const Piece& p : pieces) {
        if (p.k == Piece::Found) found = Copy_Fragment(s, a, b);
        if (p.k == Piece::Clip && !clip) clip = Clipboard_Fragment(d, a);
    }
    Delete_Span(s, a, b);
    long at = a;
    for (const Piece& p : pieces) {
        if (p.k == Piece::Text) {
            auto items = Text_Items(s, at, p.text, run_p);
            long n = static_cast<long>(items.size());
            s.Insert(at, std::move(items));
            at += n;
        } else if (p.k == Piece::Found) {
            at = Insert_Fragment(s, at, found);
        } else if (clip) {
            at = Paste_Fragment(d, at, *clip);
        }
    }
    Changed(d);
    return at;
}

std::shared_ptr<Anchor> Segment(Story& s, long a, long b) {
    auto x = std::make_shared<Anchor>();
    x->Start = a;
    x->End = b;
    s.Track(x);
    return x;
}

}  // namespace

bool Run_Find(Range_Core& r, const Find_Args& args) {
    Doc_Core& d = Live_Doc(r);
    Find_Settings& f = App_Of(d).Last_Find;
    if (args.FindText) Check_Length(*args.FindText), f.Text = *args.FindText;
    if (args.ReplaceWith) Check_Length(*args.ReplaceWith), f.Repl = *args.ReplaceWith;
    if (args.MatchCase) f.MatchCase = *args.MatchCase;
    if (args.MatchWholeWord) f.MatchWholeWord = *args.MatchWholeWord;
    if (args.MatchWildcards) f.MatchWildcards = *args.MatchWildcards;
    if (args.MatchByte) f.MatchByte = *args.MatchByte;
    if (args.Forward) f.Forward = *args.Forward;
    if (args.Wrap) f.Wrap = *args.Wrap;
    if (args.Format) f.Format = *args.Format;
    long replace = args.Replace.value_or(wdReplaceNone);

    Story& s = d.Body;
    Matcher m(s, f);
    std::vector<Piece> pieces;
    if (replace != wdReplaceNone) pieces = Parse_Replacement(f.Repl);
    if (!m.Usable()) return false;

    // What is searched: a range that is not collapsed, within itself; otherwise from the place on
    // (backward: back to the start), then, on wrap-around, the rest of the story.
    bool within = r.Start != r.End && !r.Sel;
    long from = f.Forward ? (r.Sel ? r.End : r.Start) : r.Start;
    std::vector<std::shared_ptr<Anchor>> segs;
    if (within)
        segs.push_back(Segment(s, r.Start, r.End));
    else
        segs.push_back(f.Forward ? Segment(s, from, s.Size()) : Segment(s, 0, from));
    auto wrap_seg = [&] { return f.Forward ? Segment(s, 0, from) : Segment(s, from, s.Size()); };
    bool may_wrap = !within && (f.Forward ? from > 0 : from < s.Size());

    long count = 0, last_a = 0, last_b = 0;
    // Searches one part; replacing all goes on behind each replacement to the part's end.
    auto search = [&](Anchor& seg) {
        long pos = seg.Start;
        for (;;) {
            Matcher cur(s, f);
            long a = 0, b = 0;
            bool fwd = f.Forward || replace == wdReplaceAll;
            if (!cur.Find(fwd ? pos : seg.Start, seg.End, fwd, a, b)) return;
            ++count;
            if (replace == wdReplaceNone) {
                last_a = a, last_b = b;
                return;
            }
            long after = Replace_At(d, a, b, pieces, f);
            last_a = a, last_b = after;
            if (replace != wdReplaceAll || after >= seg.End) return;
            pos = after;
        }
    };
    search(*segs[0]);
    if (may_wrap && (count == 0 || replace == wdReplaceAll)) {
        bool go = f.Wrap == wdFindContinue;
        if (f.Wrap == wdFindAsk)
            go = win32::MessageBoxA(d.Hwnd, L"文書の最後まで検索しました。先頭から検索を続けますか?", L"Microsoft Word",
                                    win32::MB_YESNO | win32::MB_ICONQUESTION) == win32::IDYES;
        if (go) {
            segs.push_back(wrap_seg());
            search(*segs[1]);
        }
    }
    if (count == 0) return false;
    r.Start = last_a;
    r.End = last_b;
    if (r.Sel) Fix_Selection(d);
    return true;
}

// ---- the object model's side ----------------------------------------------------------------------------

std::wstring Find::Text() const { return Settings_Of(*r_).Text; }
void Find::Text(std::wstring_view t) {
    Check_Length(std::wstring(t));
    Settings_Of(*r_).Text = t;
}
bool Find::Forward() const { return Settings_Of(*r_).Forward; }
void Find::Forward(bool v) { Settings_Of(*r_).Forward = v; }
long Find::Wrap() const { return Settings_Of(*r_).Wrap; }
void Find::Wrap(long v) { Settings_Of(*r_).Wrap = v; }
bool Find::MatchCase() const { return Settings_Of(*r_).MatchCase; }
void Find::MatchCase(bool v) { Settings_Of(*r_).MatchCase = v; }
bool Find::MatchWholeWord() const { return Settings_Of(*r_).MatchWholeWord; }
void Find::MatchWholeWord(bool v) { Settings_Of(*r_).MatchWholeWord = v; }
bool Find::MatchByte() const { return Settings_Of(*r_).MatchByte; }
void Find::MatchByte(bool v) { Settings_Of(*r_).MatchByte = v; }
bool Find::MatchWildcards() const { return Settings_Of(*r_).MatchWildcards; }
void Find::MatchWildcards(bool v) { Settings_Of(*r_).MatchWildcards = v; }
bool Find::Format() const { return Settings_Of(*r_).Format; }
void Find::Format(bool v) { Settings_Of(*r_).Format = v; }
void Find::ClearFormatting() {
    Find_Settings& f = Settings_Of(*r_);
    f.Bold = f.Italic = wdUndefined;
    f.Format = false;
}
bool Find::Execute(const Find_Args& args) { return Run_Find(*r_, args); }

std::wstring Replacement::Text() const { return Settings_Of(*r_).Repl; }
void Replacement::Text(std::wstring_view t) {
    Check_Length(std::wstring(t));
    Settings_Of(*r_).Repl = t;
}
void Replacement::ClearFormatting() {
    Find_Settings& f = Settings_Of(*r_);
    f.Repl_Bold = f.Repl_Italic = wdUndefined;
}

long Find_Font::Bold() const {
    const Find_Settings& f = Settings_Of(*r_);
    return repl_ ? f.Repl_Bold : f.Bold;
}
void Find_Font::Bold(long v) {
    Find_Settings& f = Settings_Of(*r_);
    (repl_ ? f.Repl_Bold : f.Bold) = v == wdUndefined ? v : (v ? -1 : 0);
    f.Format = true;
}
long Find_Font::Italic() const {
    const Find_Settings& f = Settings_Of(*r_);
    return repl_ ? f.Repl_Italic : f.Italic;
}
void Find_Font::Italic(long v) {
    Find_Settings& f = Settings_Of(*r_);
    (repl_ ? f.Repl_Italic : f.Italic) = v == wdUndefined ? v : (v ? -1 : 0);
    f.Format = true;
}

}  // namespace office::word
