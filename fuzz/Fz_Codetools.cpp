// What the code maintenance tools read of the per-project file and the phrase list: the disabled-code
// store's entries (the "E" lines), the templates' preview and the procedure statistics file. Input: one byte choosing the reader, then
// CP932 text whose lines are the items.
//   - the store: every header reads, a look-up gives exactly the items of its entry, a removal takes
//     exactly those and leaves every other item in its order, the next number is new, and the view's
//     re-indentation keeps every line's text;
//   - the templates: the body read back from the preview is the body as stored, its trailing blanks cut;
//   - the statistics (first byte 2): refused exactly when the first line is not the header, else one
//     row per member, each starting with its module, member and comment.
#include <algorithm>
#include <set>

#include "codetools/Frm_Export.h"
#include "codetools/Frm_Insert.h"
#include "codetools/Frm_Trace_Txt.h"
#include "core/Mod_Main_Sta.h"
#include "fuzz/Fuzz.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Str.h"

namespace qf {

namespace {

std::vector<std::wstring> Fzc_Lines(std::string_view bytes) {
    std::wstring text = vb::From_Cp932(bytes);
    text = vb::Replace(vb::Replace(text, L"\r\n", L"\n"), L"\r", L"\n");
    return vb::Split(text, L"\n");
}

bool Fzc_Well(const std::wstring& no) {
    return no.size() == 5 && no[0] == L'C' && std::all_of(no.begin() + 1, no.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

void Fzc_Store(std::string_view bytes) {
    auto& s = Mod_Main::ExpCol;
    s.Clear();
    const std::vector<std::wstring> items = Fzc_Lines(bytes);
    for (const std::wstring& i : items) s.Add(i);
    std::vector<std::wstring> numbers;
    for (const std::wstring& i : items)
        if (Frm_Export_Sto::Is_Hed(i)) numbers.push_back(vb::Mid(i, 6, 5));
    // Look-up: the items after the number's first header up to the next header.
    std::set<std::wstring> done;
    for (const std::wstring& no : numbers) {
        if (!done.insert(no).second) continue;
        std::wstring want;
        size_t at = 0;
        while (at < items.size() && !(Frm_Export_Sto::Is_Hed(items[at]) && vb::Mid(items[at], 6, 5) == no))
            ++at;
        size_t end = at + 1;
        for (; end < items.size() && !Frm_Export_Sto::Is_Hed(items[end]); ++end) want += items[end] + L"\r\n";
        const std::wstring got = Frm_Export_Sto::Get_Code(no);
        Check(got == want, "the look-up of " + Show(no) + " gave " + Show(got));
        const std::vector<std::wstring> shown = vb::Split(Frm_Export_Sto::Dsp_Idt_Txt(got), L"\r\n");
        const std::vector<std::wstring> lines = vb::Split(got, L"\r\n");
        // An entry without code lines shows none; otherwise the stored CR LF at the end gives one more.
        Check(shown.size() == (lines.empty() ? 0 : lines.size() + 1), "the view lost or added a line");
        for (size_t k = 0; k < lines.size(); ++k)
            Check(vb::Trim(shown[k]) == vb::Trim(lines[k]), "the view changed a line's text: " + Show(lines[k]));
    }
    // The next number is one no well-formed entry has.
    std::vector<std::wstring> sorted = numbers;
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    const std::wstring next = Frm_Export_Sto::Nxt_Exp_No(sorted);
    Check(next.empty() || (Fzc_Well(next) && std::find(numbers.begin(), numbers.end(), next) == numbers.end()),
          "the next number " + Show(next) + " is taken or malformed");
    // Removal of the first entry takes its items only.
    if (numbers.empty()) return;
    const std::wstring no = numbers.front();
    size_t at = 0;
    while (!(Frm_Export_Sto::Is_Hed(items[at]) && vb::Mid(items[at], 6, 5) == no)) ++at;
    size_t end = at + 1;
    while (end < items.size() && !Frm_Export_Sto::Is_Hed(items[end])) ++end;
    std::vector<std::wstring> want(items.begin(), items.begin() + static_cast<long>(at));
    want.insert(want.end(), items.begin() + static_cast<long>(end), items.end());
    Frm_Export_Sto::Del_Code(no);
    Check(std::vector<std::wstring>(s.begin(), s.end()) == want, "the removal of " + Show(no) + " touched other items");
    s.Clear();
}

void Fzc_Phrase(std::string_view bytes) {
    for (const std::wstring& line : Fzc_Lines(bytes)) {
        const long p = vb::InStr(line, L"#||||#");
        const std::wstring body = p >= 2 ? line.substr(static_cast<size_t>(p + 5)) : line;
        const std::wstring back = Frm_Insert_Txt::Rev_Sta_Txt(L"\r\n" + Frm_Insert_Txt::Dsp_Sta_Txt(body));
        const std::wstring want = vb::RTrim(vb::Replace(body, L"#vbCrLf#", L"\r\n"));
        Check(back == want, "the preview of " + Show(body) + " read back as " + Show(back));
    }
}

void Fzc_Stats(std::string_view bytes) {
    const std::vector<std::wstring> file = Frm_Trace_Txt::Sta_Lines(vb::From_Cp932(bytes));
    const std::vector<Frm_Trace_Txt::Sta_Mem> mems = {{L"a", L"bc", L"x"}, {L"ab", L"c", L""}, {L"M", L"%Declare", L""}};
    const auto out = Frm_Trace_Txt::Cpy_Sta_Txt(file, mems);
    const bool head = !file.empty() && file[0].starts_with(L"モジュール名,プロシージャ名,");
    Check(out.has_value() == (file.empty() || head), "the header check of " + Show(file.empty() ? L"" : file[0]));
    if (!out) return;
    std::vector<std::wstring> rows = vb::Split(*out, L"\r\n");
    Check(!rows.empty() && rows.back().empty(), "the copy ends with a line break");
    if (rows.empty()) return;
    rows.pop_back();
    Check(rows.size() == mems.size() + (head ? 1 : 0), "one row per member below the header");
    for (size_t i = 0; i < mems.size() && i + (head ? 1 : 0) < rows.size(); ++i) {
        const auto& m = mems[i];
        Check(rows[i + (head ? 1 : 0)].starts_with(m.Mdl + L"\t" + m.Mem + L"\t" + m.Dsc + L"\t"), "row of " + Show(m.Mem));
    }
}

}  // namespace

void Fz_Codetools(std::string_view data) {
    if (data.empty()) return;
    if (static_cast<unsigned char>(data[0]) == 2) Fzc_Stats(data.substr(1));
    else if (static_cast<unsigned char>(data[0]) % 2 == 0) Fzc_Store(data.substr(1));
    else Fzc_Phrase(data.substr(1));
}

}  // namespace qf
