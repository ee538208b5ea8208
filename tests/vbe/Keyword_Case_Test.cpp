// Keyword casing as the editor shows a line it has read: the fast scan against a plain reading of the
// same rules, one character at a time, on real modules in every casing and on lines made to reach the
// scan's window edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/vbe/Code_Scan.h"
#include "platform/vbe/Module_Text.h"
#include "runtime/Code_Page.h"
#include "tests/support/Test_Env.h"

namespace {

namespace fs = std::filesystem;

struct Keyword_Case : qt::Test_Env {};

// Where a word counts as a keyword. Any holds throughout a statement, Option only right after the
// word Option, Compare only after the two words Option Compare, and Declare at any point after
// Declare in the same statement. So Text is cased in `option compare text` but stays as typed in
// `explicit = text + binary`.
enum class Where { Any, Option, Compare, Declare };
struct Spelled {
    std::wstring spelling;
    Where where;
};

// The words the editor writes in their own case, by their lower-case form.
const std::map<std::wstring, Spelled>& Keywords() {
    // Built on the first call and kept, so the references and iterators handed out stay valid for
    // the whole run.
    static const std::map<std::wstring, Spelled> m = [] {
        std::map<std::wstring, Spelled> k;
        auto add = [&k](std::initializer_list<const wchar_t*> words, Where where) {
            for (const wchar_t* w : words) {
                std::wstring low = w;
                for (wchar_t& c : low) c = static_cast<wchar_t>(std::towlower(c));
                // A word has one entry, so one added under two rules would keep only the later
                // rule. The lists below share no word.
                k[low] = {w, where};
            }
        };
        // The longest words here, such as ParamArray and WithEvents, have 10 letters, and the
        // plain reading looks up nothing longer. A longer keyword, or one with a digit or
        // underscore in it, needs that test changed too, or it will never be found.
        add({L"AddressOf", L"And", L"Any", L"As", L"Boolean", L"ByRef", L"Byte", L"ByVal", L"Call", L"Case", L"CDecl",
             L"Const", L"Currency", L"Date", L"Decimal", L"Declare", L"Dim", L"Do", L"Double", L"Each", L"Else",
             L"ElseIf", L"Empty", L"End", L"Enum", L"Eqv", L"Erase", L"Error", L"Event", L"Exit", L"False", L"For",
             L"Friend", L"Function", L"Get", L"Global", L"GoSub", L"GoTo", L"If", L"Imp", L"Implements", L"In",
             L"Integer", L"Is", L"Let", L"Like", L"Long", L"LongLong", L"LongPtr", L"Loop", L"LSet", L"Me", L"Mod",
             L"New", L"Next", L"Not", L"Nothing", L"Null", L"Object", L"On", L"Option", L"Optional", L"Or",
             L"ParamArray", L"Preserve", L"Private", L"Property", L"PtrSafe", L"Public", L"RaiseEvent", L"ReDim",
             L"Rem", L"Resume", L"Return", L"RSet", L"Select", L"Set", L"Single", L"Static", L"Step", L"Stop",
             L"String", L"Sub", L"Then", L"To", L"True", L"Type", L"TypeOf", L"Until", L"Variant", L"Wend", L"While",
             L"With", L"WithEvents", L"Xor"},
            Where::Any);
        add({L"Explicit", L"Compare", L"Base", L"Module"}, Where::Option);
        add({L"Binary", L"Text", L"Database"}, Where::Compare);
        add({L"Lib", L"Alias"}, Where::Declare);
        return k;
    }();
    return m;
}

bool Is_Blank(wchar_t c) { return c == L' ' || c == L'\t'; }
bool Is_Digit(wchar_t c) { return c >= L'0' && c <= L'9'; }
bool Is_Letter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }
// Every character above 0x7F counts as part of a name, so `if値` is one name and not the keyword
// If. Digits count as well, so the caller must rule out a digit as the first character.
bool Is_Name_Char(wchar_t c) { return Is_Letter(c) || Is_Digit(c) || c == L'_' || c > 0x7F; }

// The rules read one character at a time.
bool Plain_Keyword_Case(std::wstring& line, bool& comment) {
    const bool continued = comment;
    comment = false;
    if (continued) {
        // Nothing in a continued comment is cased; only the end of the line matters, as it decides
        // whether the comment goes on once more.
        comment = vbe::Continues(line);
        return false;
    }
    const size_t n = line.size();
    // `any_prev` is kept apart from `prev` because a name such as `x1` leaves `prev` empty though
    // a word has been read. Without it, Rem could not be told from the first word of a statement
    // by the words alone.
    bool changed = false, any_prev = false, declare = false;
    std::wstring prev, prev2;  // the words before in the statement, in lower case ("" for no keyword's)
    // Blanks do not touch it, so `x. end` is still read as a member.
    wchar_t before = 0;  // the last character other than a blank
    for (size_t i = 0; i < n;) {
        const wchar_t c = line[i];
        if (Is_Blank(c)) {
            ++i;
        } else if (Is_Name_Char(c) && !Is_Digit(c)) {
            size_t j = i;
            while (j < n && Is_Name_Char(line[j])) ++j;
            std::wstring low;
            // Only a run of at most 10 plain letters is looked up. For the rest, such as `x1`,
            // `_if` or `abcdefghijk` with its 11 letters, `low` stays empty, and the empty string
            // is not in the map.
            if (j - i <= 10 && std::all_of(line.begin() + static_cast<long>(i), line.begin() + static_cast<long>(j), Is_Letter))
                for (size_t k = i; k < j; ++k) low += static_cast<wchar_t>(std::towlower(line[k]));
            // After a dot or an exclamation mark the word is a member's name: in `me.date +
            // y!type` only Me is cased.
            const bool member = before == L'.' || before == L'!';
            const auto kw = Keywords().find(low);
            if (!member && kw != Keywords().end()) {
                const Spelled& s = kw->second;
                // `prev` and `prev2` hold words only; numbers, strings and signs other than a
                // statement's colon leave them alone. In `option compare text`, Compare is cased
                // because `prev` is option, then Text because `prev` is compare and `prev2` is
                // option.
                const bool here = s.where == Where::Any || (s.where == Where::Option && prev == L"option") ||
                                  (s.where == Where::Compare && prev == L"compare" && prev2 == L"option") ||
                                  (s.where == Where::Declare && declare);
                // Blanks may stand between an argument's name and its `:=`, so `step := 2` stays
                // as typed just as `if:=3` does.
                size_t k = j;
                while (k < n && Is_Blank(line[k])) ++k;
                const bool named = k + 1 < n && line[k] == L':' && line[k + 1] == L'=';
                if (here && !named && line.compare(i, j - i, s.spelling) != 0) {
                    // The spelling differs from the word only in case, so the length stays the
                    // same and `n`, `i` and `j` still hold after the replacement.
                    line.replace(i, j - i, s.spelling);
                    changed = true;
                }
                // Rem opens a comment only as the first thing in a statement: at the start of the
                // line or straight after a colon. In `x = 1: rem end if` the rest is left alone,
                // while in `foo rem, if` Rem is an ordinary word and the If after it is cased. Rem
                // itself is cased before this test, so it changes in both.
                if (low == L"rem" && !any_prev && (before == 0 || before == L':')) {
                    comment = vbe::Continues(line);
                    return changed;
                }
            }
            // Stays set until the statement ends, because Lib and Alias come some words later: in
            // `declare ptrsafe function f lib "k" alias "a"` two words and a name lie between
            // Declare and Lib.
            if (low == L"declare") declare = true;
            prev2 = prev;
            prev = low;
            any_prev = true;
            before = line[j - 1];
            i = j;
        } else if (c == L'\'') {
            // An apostrophe inside a string or a bracketed name never gets here, as those branches
            // step over their whole text at once.
            comment = vbe::Continues(line);
            return changed;
        } else if (c == L'"') {
            // A doubled quote is text within the string and is passed two characters at a time; a
            // single one closes it. In `"a "" b"` the pair at 3 and 4 is skipped, the quote at 7
            // closes the string and reading goes on at 8. With no closing quote `j` stops at `n`,
            // so `i` becomes `n + 1` and the loop ends.
            size_t j = i + 1;
            while (j < n && !(line[j] == L'"' && !(j + 1 < n && line[j + 1] == L'"'))) j += line[j] == L'"' ? 2 : 1;
            i = j + 1;
            before = L'"';
        } else if (c == L'[') {
            const size_t j = line.find(L']', i);
            // A bracket left open hides the rest of the line, as an open string does.
            i = j == std::wstring::npos ? n : j + 1;
            before = L']';
        } else {
            // A colon ends the statement, so the words before it no longer count: in `lib = alias:
            // x = 1: alias = 2` nothing carries over. The colon of `:=` belongs to an argument and
            // must not clear them.
            if (c == L':' && !(i + 1 < n && line[i + 1] == L'=')) {
                prev.clear();
                prev2.clear();
                any_prev = declare = false;
            }
            size_t j = i + 1;
            // A number takes the letters and digits joined to it, so `10mod` is one piece and its
            // `mod` is not cased. Other signs are taken singly: `&hff` is read as `&` and then the
            // word `hff`, which is no keyword.
            if (Is_Digit(c))
                while (j < n && Is_Name_Char(line[j])) ++j;
            before = line[j - 1];
            i = j;
        }
    }
    return changed;
}

// Both readings of the lines in order (a comment goes on across lines); the first line they differ on.
void Expect_Same(const std::vector<std::wstring>& lines, const std::string& what) {
    // Each reading carries its own flag, so a wrong one shows up on the line where it arises
    // instead of being put right by the other.
    bool comment = false, plain_comment = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::wstring fast = lines[i], plain = lines[i], read;
        const bool changed = vbe::Keyword_Case(fast, comment, &read);
        const bool plain_changed = Plain_Keyword_Case(plain, plain_comment);
        // The text handed back through `read` is compared only when the line changed; nothing is
        // asked of it otherwise.
        if (fast != plain || changed != plain_changed || comment != plain_comment || (changed && read != lines[i])) {
            ADD_FAILURE() << what << ", line " << i + 1 << ": \"" << vb::To_Utf8(lines[i]) << "\" reads as \""
                          << vb::To_Utf8(fast) << "\" (changed " << changed << ", comment goes on " << comment
                          << "), not \"" << vb::To_Utf8(plain) << "\" (" << plain_changed << ", " << plain_comment << ")";
            // Stops at the first difference, since a wrong comment flag would make the lines after
            // it differ as well.
            return;
        }
    }
}

// `how` is 0 for lower case, 1 for upper case and 2 for alternating case. The alternation counts
// letters only and runs on from line to line, so the same word can come out either way: `end if`
// at the start becomes `eNd If`. Letters in strings and comments change too, which does no harm
// because both readings get the same text.
std::vector<std::wstring> Cased(std::vector<std::wstring> lines, int how) {
    unsigned flip = 0;
    for (auto& l : lines)
        for (wchar_t& c : l) {
            if (!Is_Letter(c)) continue;
            const bool upper = how == 1 || (how == 2 && (flip++ & 1));
            // Upper and lower case of a plain letter differ only in bit 0x20, as in `A` 0x41 and
            // `a` 0x61. For other characters this would give a different character, hence the
            // letter test above.
            c = upper ? static_cast<wchar_t>(c & ~0x20) : static_cast<wchar_t>(c | 0x20);
        }
    return lines;
}

TEST_F(Keyword_Case, Real_Modules_In_Every_Casing_Read_As_The_Rules_Say) {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(Src_Path("examples/Sample"))) files.push_back(e.path());
    for (const auto& e : fs::recursive_directory_iterator(qt::Fixture_Forms()))
        if (e.path().extension() == ".frm") files.push_back(e.path());
    // A directory is listed in no fixed order; sorting makes failures come in the same order on
    // every run.
    std::sort(files.begin(), files.end());
    size_t modules = 0, changed = 0;
    for (const auto& f : files) {
        const auto ext = f.extension();
        if (ext != ".bas" && ext != ".cls" && ext != ".frm") continue;
        // Binary mode keeps the bytes as they lie on disk, with no line ends translated before the
        // encoding is detected and the text split.
        std::ifstream in(f, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string bytes = ss.str();
        bool final_newline = false;
        const auto lines = vbe::Split_Text_Lines(vb::Decode_Enc(bytes, vb::Detect_Text_Enc(bytes, vb::Text_Enc::Cp932)),
                                                 final_newline);
        ++modules;
        Expect_Same(lines, f.filename().string() + " as written");
        Expect_Same(Cased(lines, 0), f.filename().string() + " in lower case");
        Expect_Same(Cased(lines, 1), f.filename().string() + " in upper case");
        Expect_Same(Cased(lines, 2), f.filename().string() + " in alternating case");
        for (auto l : Cased(lines, 0)) {
            // Each line is cased on its own here, even one that goes on with a comment. That is
            // enough for a count; the exact results are compared above.
            bool comment = false;
            changed += vbe::Keyword_Case(l, comment);
        }
    }
    // Without these two floors the test would pass on an empty directory, or on files in which no
    // keyword was ever cased.
    EXPECT_GE(modules, 13u) << "the sample's modules";
    EXPECT_GT(changed, 500u) << "lower-case code has keywords to case";
}

// Lines of words, numbers, strings, bracketed names and signs, with runs of blanks and long names
// that put words, strings and comments across the 64-character windows the scan reads in.
TEST_F(Keyword_Case, Made_Lines_Across_Window_Edges_Read_As_The_Rules_Say) {
    // The pieces are often joined with no blank between them, so they also make new words: `if`
    // and `x1` become the name `ifx1`. `abcdefghijk` and `Implementsx` have 11 letters, one more
    // than the longest keyword. The open string and the open bracket hide whatever follows them,
    // and a `'c if` or Rem can open a comment in the middle of a line.
    const std::vector<std::wstring> pieces = {
        L"if", L"THEN", L"End", L"eLSE", L"rem", L"Rem", L"option", L"compare", L"text", L"Binary", L"explicit",
        L"declare", L"lib", L"alias", L"ptrsafe", L"withevents", L"PARAMARRAY", L"longlong", L"implements",
        L"dim", L"as", L"me", L"x", L"x1", L"_a", L"集計", L"値ab", L"abcdefghijk", L"Implementsx", L"10",
        L"1e5", L"&H1F", L"10mod", L"\"s\"", L"\"a \"\" if \"\" b\"", L"\"open", L"[if]", L"[a b", L".", L"!",
        L"(", L")", L",", L"=", L":", L":=", L"#", L"'c if", L" _", L"\t"};
    // The seed is fixed and the generator's sequence is set by the standard, so every run makes
    // the same lines and a failing line number can be found again. Adding or removing a draw
    // changes all the lines after it.
    std::mt19937 rng(1234);
    auto pick = [&rng](size_t n) { return static_cast<size_t>(rng() % n); };
    std::vector<std::wstring> lines;
    for (int l = 0; l < 4000; ++l) {
        // One line in three gets up to 69 blanks in front, which puts its first word on either
        // side of character 64.
        std::wstring line(pick(3) == 0 ? pick(70) : 0, L' ');
        const size_t parts = 1 + pick(24);
        for (size_t p = 0; p < parts; ++p) {
            if (pick(12) == 0) line += std::wstring(1 + pick(60), L'n');  // a long name
            else line += pieces[pick(pieces.size())];
            // One time in four nothing follows the piece, so it runs into the next one. Otherwise
            // one blank does, or now and then a run of up to 40.
            line.append(pick(4) == 0 ? 0 : 1 + (pick(6) == 0 ? pick(40) : 0), L' ');
        }
        // Makes some comments go on into the next line, so that the flag between lines is tested
        // as well.
        if (pick(8) == 0) line += L" _";
        lines.push_back(std::move(line));
    }
    Expect_Same(lines, "made lines");

    // A module's lines in one buffer, back to back with nothing between them: casing them all at once
    // reads past each line's end and must see nothing of the next line.
    std::wstring buffer;
    std::vector<vbe::Code_Lines::Span> spans;
    for (const auto& l : lines) {
        // The span is the line's start and length in the buffer, so it has to be taken before the
        // line is appended.
        spans.push_back({static_cast<uint32_t>(buffer.size()), static_cast<uint32_t>(l.size())});
        buffer += l;
    }
    vbe::Code_Lines module(buffer, spans);
    const auto changed = vbe::Keyword_Case_Lines(module);
    std::vector<std::pair<long, std::wstring>> expected;
    std::vector<std::wstring> cased = lines;
    bool comment = false;
    // The numbers are 1-based and the text is the line before casing. The single-line results used
    // here have just been compared with the plain reading, so a difference below points to the
    // casing of a whole module.
    for (size_t i = 0; i < cased.size(); ++i)
        if (vbe::Keyword_Case(cased[i], comment)) expected.emplace_back(static_cast<long>(i) + 1, lines[i]);
    EXPECT_TRUE(module == cased) << "the lines as cased one by one";
    EXPECT_EQ(changed, expected) << "the changed lines, with their text as it was";
    // The spans cut the buffer into `end if` and `then`. Read across the cut, `ifthen` would be a
    // name and neither If nor Then would be cased.
    vbe::Code_Lines joined(L"end ifthen", {{0, 6}, {6, 4}});
    EXPECT_EQ(vbe::Keyword_Case_Lines(joined).size(), 2u);
    EXPECT_EQ(joined[0], L"End If") << "the next line's letters are no part of the word";
    EXPECT_EQ(joined[1], L"Then");
    std::wstring edge = std::wstring(60, L' ') + L"end if";  // a keyword across the first window's end
    comment = false;
    // Counting from 0, `end` takes characters 60 to 62 and `if` takes 64 and 65, so the second
    // word opens the next window.
    EXPECT_TRUE(vbe::Keyword_Case(edge, comment));
    EXPECT_EQ(edge, std::wstring(60, L' ') + L"End If");
}


// Lines whose casing is easily got wrong, each with the lines as the editor shows them once read. A
// case's lines are read in order (a comment goes on across them), one by one and as a module's lines
// lying back to back in one buffer.
struct Subtle_Case {
    // Only used in failure messages, to tell which case went wrong.
    const char* name;
    // The two lists run in parallel: `shown[i]` is what `lines[i]` becomes, and equals it where
    // nothing should change.
    std::vector<std::wstring> lines, shown;
};
const Subtle_Case k_subtle_cases[] = {
    {"keywords in strings stay as typed",
     {LR"(dim s as string: s = "end if" & "for each":if s = "" then s = "a "" if "" b" else s = "x")"},
     {LR"(Dim s As String: s = "end if" & "for each":If s = "" Then s = "a "" if "" b" Else s = "x")"}},
    {"a string left open hides the rest of the line",
     {LR"(x = "open string then end if)", LR"(end if)"},
     {LR"(x = "open string then end if)", LR"(End If)"}},
    {"a comment after code and a comment line",
     {LR"(    dim a as long ' as long, if then)", LR"(' if a then exit sub)", LR"(        ' end if)"},
     {LR"(    Dim a As Long ' as long, if then)", LR"(' if a then exit sub)", LR"(        ' end if)"}},
    {"Rem starts a comment only as a statement",
     {LR"(rem if then else)", LR"(x = 1: rem end if)", LR"(remark = 1: if remark then stop)", LR"(x.rem if)",
      LR"(foo rem, if)"},
     {LR"(Rem if then else)", LR"(x = 1: Rem end if)", LR"(remark = 1: If remark Then Stop)", LR"(x.rem If)",
      LR"(foo Rem, If)"}},
    {"names that hold keywords",
     {LR"(dim endif_x as integer, forx, ifx, as1, _if, set_, nextto: forx = as1)"},
     {LR"(Dim endif_x As Integer, forx, ifx, as1, _if, set_, nextto: forx = as1)"}},
    {"a statement continued and a comment continued",
     {LR"(private function f(byval a as long, _)", LR"(    optional b as variant) as boolean)", LR"(' note _)",
      LR"(   if this then goes on in the comment _)", LR"(  end if)", LR"(x = 1 ' end _)", LR"(end if)"},
     {LR"(Private Function f(ByVal a As Long, _)", LR"(    Optional b As Variant) As Boolean)", LR"(' note _)",
      LR"(   if this then goes on in the comment _)", LR"(  end if)", LR"(x = 1 ' end _)", LR"(end if)"}},
    {"conditional compilation lines",
     {LR"(#if vba7 and win64 then)", LR"(#elseif not mac then)", LR"(#else)", LR"(#end if)", LR"(#const debugging = true)"},
     {LR"(#If vba7 And win64 Then)", LR"(#ElseIf Not mac Then)", LR"(#Else)", LR"(#End If)", LR"(#Const debugging = True)"}},
    {"type-declaration characters",
     {LR"(x = string$(3, "a") & date$ & left$(s, 1): n% = len(s): e$ = error$(5): l& = 1&)"},
     {LR"(x = String$(3, "a") & Date$ & left$(s, 1): n% = len(s): e$ = Error$(5): l& = 1&)"}},
    {"labels, line numbers and jumps",
     {LR"(errhandler:)", LR"(10 on error goto errhandler)", LR"(    resume next)", LR"(exit_sub: exit sub)"},
     {LR"(errhandler:)", LR"(10 On Error GoTo errhandler)", LR"(    Resume Next)", LR"(exit_sub: Exit Sub)"}},
    {"Japanese text in names, strings and comments",
     {L"dim \u5024 as long, \u5024if, if\u5024: msgbox \"\u65e5\u672c\u8a9e if then\" ' \u6ce8\u91c8 end if",
      L"if \u5024 > 0 then \u5024 = \uff76\uff85 else \u5024 = 1"},
     {L"Dim \u5024 As Long, \u5024if, if\u5024: msgbox \"\u65e5\u672c\u8a9e if then\" ' \u6ce8\u91c8 end if",
      L"If \u5024 > 0 Then \u5024 = \uff76\uff85 Else \u5024 = 1"}},
    {"bracketed names",
     {LR"(dim [end if] as long, [if] as string: [for] = [next] + 1: x = [a b)"},
     {LR"(Dim [end if] As Long, [if] As String: [for] = [next] + 1: x = [a b)"}},
    {"members and named arguments",
     {LR"(x.end = me.date + y!type: foo to:=1, step := 2, if:=3: me.set)"},
     {LR"(x.end = Me.date + y!type: foo to:=1, step := 2, if:=3: Me.set)"}},
    {"words that are keywords only where they stand",
     {LR"(option explicit)", LR"(option compare text)", LR"(option base 1: x = 1: option explicit)",
      LR"(explicit = text + binary: base = module)", LR"(declare ptrsafe function f lib "k" alias "a" () as longptr)",
      LR"(lib = alias: x = 1: alias = 2)"},
     {LR"(Option Explicit)", LR"(Option Compare Text)", LR"(Option Base 1: x = 1: Option Explicit)",
      LR"(explicit = text + binary: base = module)", LR"(Declare PtrSafe Function f Lib "k" Alias "a" () As LongPtr)",
      LR"(lib = alias: x = 1: alias = 2)"}},
    {"numbers with letters in them",
     {LR"(x = 1e5 + &hff + 10mod 3 + 2# + &o17 to 5)"},
     {LR"(x = 1e5 + &hff + 10mod 3 + 2# + &o17 To 5)"}},
    {"keywords across the scan's 32- and 64-character steps",
     {std::wstring(28, L' ') + L"end if: x = " + std::wstring(24, L'a') + L" and not " + std::wstring(50, L'b') + L"_if else",
      std::wstring(61, L' ') + L"byval \"" + std::wstring(70, L's') + L"\" then ' " + std::wstring(80, L'c') + L" if"},
     {std::wstring(28, L' ') + L"End If: x = " + std::wstring(24, L'a') + L" And Not " + std::wstring(50, L'b') + L"_if Else",
      std::wstring(61, L' ') + L"ByVal \"" + std::wstring(70, L's') + L"\" Then ' " + std::wstring(80, L'c') + L" if"}},
    {"keywords in their case already and lines without words",
     {LR"(If x Then Exit Sub Else End)", LR"()", LR"(    )", LR"(1 + 2 = (3))"},
     {LR"(If x Then Exit Sub Else End)", LR"()", LR"(    )", LR"(1 + 2 = (3))"}},
};

TEST_F(Keyword_Case, Subtle_Lines_Read_As_The_Editor_Shows_Them) {
    for (const Subtle_Case& c : k_subtle_cases) {
        // The loops below index `shown` by the position in `lines`, so a case with unequal lists
        // must end the test here.
        ASSERT_EQ(c.lines.size(), c.shown.size()) << c.name;
        // Starts afresh for each case, so a comment left going on by one case cannot hide the next
        // one's first line.
        bool comment = false;
        for (size_t i = 0; i < c.lines.size(); ++i) {
            std::wstring line = c.lines[i], read;
            const bool changed = vbe::Keyword_Case(line, comment, &read);
            EXPECT_EQ(vb::To_Utf8(line), vb::To_Utf8(c.shown[i])) << c.name << ", line " << i + 1;
            // A line already in its proper case must report no change, and so must one whose
            // keywords all lie in strings or comments.
            EXPECT_EQ(changed, c.lines[i] != c.shown[i]) << c.name << ", line " << i + 1 << ": whether it changed";
            if (changed) {
                EXPECT_EQ(read, c.lines[i]) << c.name << ", line " << i + 1 << ": the line as it was";
            }
        }
        // The same lines back to back in one buffer, as a loaded module holds them: the scan reads on past
        // a line's end into the next one's characters.
        std::wstring buffer;
        std::vector<vbe::Code_Lines::Span> spans;
        for (const auto& l : c.lines) {
            // An empty line gives a span of length 0 that starts where the next line does; the
            // case with lines without words has one.
            spans.push_back({static_cast<uint32_t>(buffer.size()), static_cast<uint32_t>(l.size())});
            buffer += l;
        }
        vbe::Code_Lines module(buffer, spans);
        const auto changed = vbe::Keyword_Case_Lines(module);
        // Taken from the table and not from the single-line results, so the module's list of
        // changes is checked by itself: the line number from 1 and the text before casing, in line
        // order.
        std::vector<std::pair<long, std::wstring>> expected;
        for (size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(vb::To_Utf8(module[i]), vb::To_Utf8(c.shown[i])) << c.name << ", line " << i + 1 << " in a module";
            if (c.lines[i] != c.shown[i]) expected.emplace_back(static_cast<long>(i) + 1, c.lines[i]);
        }
        EXPECT_EQ(changed, expected) << c.name << ": the lines that changed, with their text as it was";
    }
}

}  // namespace
