// A module edited as a person edits it and saved: every line the edits left as it was keeps its bytes
// and its line end, and every hidden attribute line stays while its member (a procedure, a variable or
// an event) does, with that member alone. Input: the module file (a class, "M.cls"), a NUL, then the
// edits, a few bytes each (at most 16): moving the caret, typing, Enter, Backspace, Delete, replacing a
// selection, re-indenting, and the commands of the command bars with the add-in connected.
#include <algorithm>
#include <cwctype>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "fuzz/Fuzz.h"
#include "platform/vbe/Module_Text.h"
#include "platform/vbe/Vbe.h"
#include "platform/vbe/Vbe_Sim.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_Str.h"
#include "tests/support/Rx.h"

namespace qf {

namespace {

// A line of a file: its bytes and the line end that closes it ("" for a last line without one).
struct Raw_Line {
    std::string text, end;
};

constexpr std::string_view Bom = "\xEF\xBB\xBF";

// The lines of a file, after its byte order mark: the mark is the file's, not its first line's.
std::vector<Raw_Line> Raw_Lines(std::string_view b) {
    if (b.starts_with(Bom)) b.remove_prefix(Bom.size());
    std::vector<Raw_Line> out;
    size_t from = 0;
    while (from < b.size()) {
        size_t at = b.find_first_of("\r\n", from);
        if (at == std::string_view::npos) {
            out.push_back({std::string(b.substr(from)), ""});
            break;
        }
        const size_t n = b.compare(at, 2, "\r\n") == 0 ? 2 : 1;
        out.push_back({std::string(b.substr(from, at - from)), std::string(b.substr(at, n))});
        from = at + n;
    }
    return out;
}

// For each code line, the file line that holds it: the file's lines after its headers, in order,
// passing over the hidden lines. Empty when the code is not all there.
std::vector<size_t> Code_Rows(const std::vector<Raw_Line>& raw, size_t head, const std::vector<std::wstring>& code,
                              vb::Text_Enc enc) {
    std::vector<size_t> rows;
    for (size_t r = head; r < raw.size() && rows.size() < code.size(); ++r)
        if (vb::Decode_Enc(raw[r].text, enc) == code[rows.size()]) rows.push_back(r);
    if (rows.size() != code.size()) rows.clear();
    return rows;
}

// Pairs (i, k) of a longest common run of equal lines of a and b: the lines the edits left alone.
std::vector<std::pair<size_t, size_t>> Kept(const std::vector<std::wstring>& a, const std::vector<std::wstring>& b) {
    std::vector<std::vector<unsigned>> n(a.size() + 1, std::vector<unsigned>(b.size() + 1, 0));
    for (size_t i = a.size(); i-- > 0;)
        for (size_t k = b.size(); k-- > 0;)
            n[i][k] = a[i] == b[k] ? n[i + 1][k + 1] + 1 : std::max(n[i + 1][k], n[i][k + 1]);
    std::vector<std::pair<size_t, size_t>> out;
    for (size_t i = 0, k = 0; i < a.size() && k < b.size();) {
        if (a[i] == b[k]) out.push_back({i++, k++});
        else if (n[i + 1][k] >= n[i][k + 1]) ++i;
        else ++k;
    }
    return out;
}

std::vector<std::wstring> Mdl_Lines(vbe::VBComponent& c) {
    std::vector<std::wstring> out;
    auto cm = c.CodeModule();
    for (long i = 1; i <= cm->CountOfLines(); ++i) out.emplace_back(cm->Line(i));
    return out;
}

// Whether a line goes on in the next (" _" at its end).
bool Continues(const std::wstring& t) {
    const size_t e = t.find_last_not_of(L" \t");
    return e != std::wstring::npos && e > 0 && t[e] == L'_' && (t[e - 1] == L' ' || t[e - 1] == L'\t');
}

// What the editor reads as a name: ASCII letters, digits and "_", and every character beyond ASCII.
bool Name_Char(wchar_t c) { return c > 0x7F || c == L'_' || (c < 0x80 && std::iswalnum(static_cast<wint_t>(c))); }
// Names compare with the case of ASCII letters folded.
wchar_t Fold(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c; }
std::wstring Fold_All(std::wstring_view name) {
    std::wstring out(name);
    for (wchar_t& c : out) c = Fold(c);
    return out;
}
bool Same(std::wstring_view a, std::wstring_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) { return Fold(x) == Fold(y); });
}

// The members the code declares, in order: each one's line index, name and kind. In the declarations part
// (above the first procedure header that gives a name, as the editor reads one), the variables of a
// Public, Private, Dim, Global or Static statement, WithEvents ones too, and the event of an Event
// statement, read from the statement's lines joined where they continue (" _"); then the procedure
// headers. A name runs to the first
// character that cannot stand in one, which must end the line or be a blank, "(", "'" or a type
// character (a variable's also "," or ":"), and the first name no other word than As; else the line
// declares nothing. The heads are compiled once.
struct Member {
    size_t line;
    std::wstring name;
    bool declared;  // a variable or event of the declarations part, not a procedure
};
std::vector<Member> Members(const std::vector<std::wstring>& code) {
    static const qt::Rx head(
        LR"(^[ \t]*((Public|Private|Friend)[ \t]+)?(Static[ \t]+)?(Sub|Function|Property[ \t]+(Get|Let|Set))[ \t]+)",
        qt::Rx::Icase);
    static const qt::Rx decl(
        LR"(^[ \t]*((Public|Private|Global)[ \t]+((Event)[ \t]+|WithEvents[ \t]+)?|(Dim|Static)[ \t]+|(Event)[ \t]+))",
        qt::Rx::Icase);
    static const qt::Rx with_events(LR"(^WithEvents[ \t]+)", qt::Rx::Icase);
    static const qt::Rx not_a_name(LR"(^(Const|Declare|Type|Enum|Sub|Function|Property|Event|WithEvents)$)",
                                   qt::Rx::Icase);
    std::vector<Member> out;
    auto name_at = [](const std::wstring& l, size_t at, std::wstring_view ends) {
        size_t end = at;
        while (end < l.size() && Name_Char(l[end])) ++end;
        if (end == at || (end < l.size() && ends.find(l[end]) == std::wstring_view::npos)) return std::wstring();
        return l.substr(at, end - at);
    };
    // A procedure header's name; none where the line is no header (a header without a name is none,
    // and does not end the declarations part).
    auto head_name = [&](const std::wstring& l) {
        // The head is anchored: its match starts the line.
        const std::optional<qt::Rx_Match> m = head.First(l);
        if (!m) return std::wstring();
        return name_at(l, (*m)[0].size(), L" \t('$%&!#@");
    };
    size_t i = 0;
    for (; i < code.size(); ++i) {
        if (!head_name(code[i]).empty()) break;
        std::wstring l = code[i];
        const size_t first = i;
        while (Continues(l) && i + 1 < code.size()) {
            l.erase(l.find_last_not_of(L" \t"));
            l += code[++i];
        }
        const std::optional<qt::Rx_Match> m = decl.First(l);
        if (!m) continue;
        const bool event = !(*m)[4].empty() || !(*m)[6].empty();  // a group that took part holds "Event"
        size_t at = (*m)[0].size();
        for (bool first_name = true;; first_name = false) {
            if (!event)
                if (const std::optional<qt::Rx_Match> w = with_events.First(std::wstring_view(l).substr(at)))
                    at += (*w)[0].size();
            const std::wstring name = name_at(l, at, event ? L" \t('" : L" \t('$%&!#@,:");
            // A statement whose name was typed away ("Public  As Long") declares no more from there.
            if (name.empty() || Same(name, L"As") || (first_name && not_a_name.Test(name))) break;
            // A first name followed by another word than As is no declaration ("Public Value Ase").
            if (first_name) {
                size_t w = at + name.size();
                while (w < l.size() && (l[w] == L' ' || l[w] == L'\t')) ++w;
                size_t e = w;
                while (e < l.size() && Name_Char(l[e])) ++e;
                if (e > w && !Same(std::wstring_view(l).substr(w, e - w), L"As")) break;
            }
            out.push_back({first, name, true});
            if (event) break;
            // On past the bounds, the type and any string to the comma of the next name.
            int depth = 0;
            bool quoted = false;
            for (at += name.size(); at < l.size(); ++at) {
                const wchar_t c = l[at];
                if (quoted || c == L'"') quoted = quoted != (c == L'"');
                else if (c == L'(') ++depth;
                else if (c == L')') --depth;
                else if ((c == L',' && depth == 0) || c == L'\'' || c == L':') break;
            }
            if (at >= l.size() || l[at] != L',') break;
            ++at;
            while (at < l.size() && (l[at] == L' ' || l[at] == L'\t')) ++at;
        }
    }
    for (; i < code.size(); ++i) {
        const std::wstring name = head_name(code[i]);
        if (!name.empty()) out.push_back({i, name, false});
    }
    return out;
}

bool Declares(const std::vector<Member>& heads, std::wstring_view name) {
    return std::any_of(heads.begin(), heads.end(), [&](const Member& h) { return Same(h.name, name); });
}

// Where each line of `a` went when one edit made it `b`, by the lines the edit left alone. Of a run of
// lines the edit changed, the editor replaced the first and deleted the others (a selection typed over,
// Delete or Backspace joining two lines), or replaced each in its place (indenting): where the new run
// is as long, a line of the run stands at its own place in it; where it is shorter, a line past its end
// was Deleted, but for the run's first, Unsure when no new run is left (its new text is that of a line
// that stood below it). Where the new run is longer (Enter inside the line, lines put in place of a
// selection), the run's first line went to one of its lines (Split, `run` gives them); the others are
// Unsure, deleted or replaced in place as the edit had it.
constexpr long Deleted = -1, Unsure = -2, Split = -3;
struct Move {
    long to = 0;
    std::pair<size_t, size_t> run;  // for a split line, the lines of the new run
};
std::vector<Move> Moved(const std::vector<std::wstring>& a, const std::vector<std::wstring>& b) {
    std::vector<Move> out(a.size());
    size_t i = 0, k = 0;
    auto run = [&](size_t i_end, size_t k_end) {
        for (size_t o = 0; i + o < i_end; ++o) {
            Move& m = out[i + o];
            if (k_end - k > i_end - i) m = o == 0 ? Move{Split, {k, k_end}} : Move{Unsure, {}};
            else m.to = k + o < k_end ? static_cast<long>(k + o) : o == 0 ? Unsure : Deleted;
        }
    };
    for (const auto& [ki, kk] : Kept(a, b)) {
        run(ki, kk);
        out[ki].to = static_cast<long>(kk);
        i = ki + 1, k = kk + 1;
    }
    run(a.size(), b.size());
    return out;
}

// A member of the code before the edits followed through them by the first line of its statement (its
// header or declaration, the lines it continues on with it). An edit that deletes every line of the
// statement takes the member with it: a member declared later in its place among the members is a new
// one, not the member renamed, unless a member of a name the deleted statement declared stands again (its
// attribute lines free, the member of their name takes them back). A line split in pieces goes on as the
// one piece that declares members; where none or several do, where the statement lost its first line but
// not all, or where the harness cannot tell where the line went, the member is `lost`: not followed.
struct Followed {
    long line = 0;
    bool deleted = false, lost = false;
    std::vector<std::wstring> names;  // those the statement declared as its lines were deleted
};

long Last_Of(const std::vector<std::wstring>& code, long line) {
    while (static_cast<size_t>(line) + 1 < code.size() && Continues(code[static_cast<size_t>(line)])) ++line;
    return line;
}

long First_Of(const std::vector<std::wstring>& code, long line) {
    while (line > 0 && Continues(code[static_cast<size_t>(line - 1)])) --line;
    return line;
}

// Follows the members through one edit of the code from `was` to `now`.
void Follow(std::vector<Followed>& members, const std::vector<std::wstring>& was, const std::vector<std::wstring>& now) {
    if (was == now) return;
    const std::vector<Move> moved = Moved(was, now);
    std::vector<Member> heads_was, heads_now;
    bool read_was = false, read_now = false;
    auto members_now = [&]() -> const std::vector<Member>& {
        if (!read_now) heads_now = Members(now), read_now = true;
        return heads_now;
    };
    for (Followed& f : members) {
        if (f.lost) continue;
        if (!f.deleted) {
            const Move& m = moved[static_cast<size_t>(f.line)];
            long to = m.to;
            if (to == Split) {
                to = Unsure;
                for (const Member& h : members_now()) {
                    if (h.line < m.run.first || h.line >= m.run.second || static_cast<long>(h.line) == to) continue;
                    to = to == Unsure ? static_cast<long>(h.line) : Split;
                    if (to == Split) break;
                }
            }
            if (to >= 0) {
                f.line = First_Of(now, to);
                continue;
            }
            const long last = Last_Of(was, f.line);
            for (long l = f.line; l <= last; ++l) f.lost = f.lost || moved[static_cast<size_t>(l)].to != Deleted;
            if (f.lost) continue;
            if (!read_was) heads_was = Members(was), read_was = true;
            for (const Member& h : heads_was)
                if (static_cast<long>(h.line) == f.line) f.names.push_back(h.name);
            f.deleted = true;
        }
        f.lost = std::any_of(f.names.begin(), f.names.end(), [&](const std::wstring& n) { return Declares(members_now(), n); });
    }
}

constexpr const wchar_t* Edit_Texts[] = {L"x", L"\" \"", L"'", L"_", L" = 1", L"\"a\"", L"あ", L"(", L"Dim", L"é"};
constexpr const wchar_t* Moves[] = {L"Home", L"End", L"Up", L"Down", L"Left", L"Right", L"Tab", L"Shift+Tab"};

}  // namespace

void Fz_Module_Edit(std::string_view data) {
    auto parts = Split_Nul(data, 2);
    const std::string file(parts[0]);
    std::unique_ptr<Play> p;
    // A file that does not open is the workbook harness's concern.
    if (Expect_Err([&] { p = std::make_unique<Play>(std::vector<Book_File>{{"M.cls", file}}, true); }, {1004}) != 0)
        return;
    // The file's module, whatever name its VB_Name line gives it.
    std::shared_ptr<vbe::VBComponent> comp;
    for (const auto& c : *p->s.workbook->VBProject()->VBComponents())
        if (vb::LCase(vbe::sim::Source(*c).path) == vb::LCase(std::wstring(Play::Folder) + L"\\M.cls")) comp = c;
    if (!comp) return;  // a document module of a sheet the loader keeps apart
    const std::wstring go = L"goto " + Quoted(comp->Name());
    const vb::Text_Enc enc = vbe::sim::Source(*comp).encoding;
    const std::vector<std::wstring> before = Mdl_Lines(*comp);
    std::wstring decoded = vb::Decode_Enc(file, enc);
    vbe::Module_Text parsed;
    vbe::Text_Error err;
    if (!vbe::Parse_Module_Text(decoded, parsed, err)) return;
    const std::vector<Raw_Line> raw0 = Raw_Lines(file);
    const std::vector<size_t> rows0 = Code_Rows(raw0, parsed.head.size(), before, enc);
    if (rows0.size() != before.size()) return;  // a file whose lines read otherwise one by one

    p->Run(L"wait 600");  // the add-in's start is over: its hooks are in place
    p->Run(go);
    const std::vector<std::wstring> bars = p->Bar_Paths();
    const auto heads0 = Members(before);
    std::vector<Followed> followed;
    for (const Member& h : heads0) followed.emplace_back().line = static_cast<long>(h.line);
    std::vector<std::wstring> now = before;
    Byte_Reader in{parts.size() > 1 ? parts[1] : std::string_view()};
    for (int step = 0; step < 16 && in.More(); ++step) {
        const unsigned op = in.Next();
        const long lines = comp->CodeModule()->CountOfLines();
        std::wstring line;
        switch (op % 9) {
            case 0: {
                const long l = static_cast<long>(in.Next()) % (lines + 1) + 1, c = in.Next() % 48 + 1;
                line = go + L" " + std::to_wstring(l) + L" " + std::to_wstring(c);
                break;
            }
            case 1: line = L"type " + std::wstring(Edit_Texts[in.Next() % std::size(Edit_Texts)]); break;
            case 2: line = L"key Enter"; break;
            case 3: line = L"key Backspace"; break;
            case 4: line = L"key Delete"; break;
            case 5: line = L"key " + std::wstring(Moves[in.Next() % std::size(Moves)]); break;
            case 6: {
                const unsigned lo = in.Next(), k = lo | in.Next() << 8;
                if (!bars.empty()) line = L"click " + Quoted(bars[k % bars.size()]);
                break;
            }
            case 7: {
                const long a = static_cast<long>(in.Next()) % (lines + 1) + 1, b = static_cast<long>(in.Next()) % (lines + 1) + 1;
                const unsigned ca = in.Next() % 24 + 1, cb = in.Next() % 24 + 1;
                p->Run(L"select " + std::to_wstring(std::min(a, b)) + L" " + std::to_wstring(ca) + L" " +
                       std::to_wstring(std::max(a, b)) + L" " + std::to_wstring(cb));
                line = L"type " + std::wstring(Edit_Texts[in.Next() % std::size(Edit_Texts)]);
                break;
            }
            default: line = L"indent"; break;
        }
        if (!line.empty()) p->Run(line);
        std::vector<std::wstring> next = Mdl_Lines(*comp);
        Follow(followed, now, next);
        now = std::move(next);
    }
    p->Check_Clean("editing");
    const std::vector<std::wstring> after = Mdl_Lines(*comp);
    const size_t said = p->out.str().size();
    p->Run(L"save");
    const std::string saved = vb::Read_All_Bytes(std::wstring(Play::Folder) + L"\\M.cls");
    if (p->out.str().find("error: ", said) != std::string::npos) {
        // A refused save (text the file's encoding cannot hold) leaves the file as it was.
        Check(saved == file, "a refused save changed the file\n" + p->out.str().substr(said));
        return;
    }
    Check(saved.starts_with(Bom) == file.starts_with(Bom), "the saved file gained or lost its byte order mark\n" + saved);
    const std::vector<Raw_Line> raw1 = Raw_Lines(saved);
    const std::string shown = "\nafter the edits\n" + vb::To_Utf8(p->script) + "of\n" + file + "\n---saved\n" + saved;

    // The code shown is what was saved, and each line left alone kept its bytes and its line end. A
    // line whose text stands more than once (blank lines above all) may be paired with a twin the
    // edits typed, which takes the module's usual line end: its own end is checked only when the
    // pairing is sure, the text standing once before and once after. An empty line ending in LF that
    // the edits brought right below a line ending in a lone CR (the lines between them deleted) cannot
    // keep its end: the two breaks would read back as one CR LF, and the line would be lost. It ends
    // in CR LF.
    vbe::Module_Text parsed1;
    Check(vbe::Parse_Module_Text(vb::Decode_Enc(saved, enc), parsed1, err), "the saved file does not read" + shown);
    const std::vector<size_t> rows1 = Code_Rows(raw1, parsed1.head.size(), after, enc);
    Check(rows1.size() == after.size(), "the saved file does not hold the code shown" + shown);
    auto once = [](const std::vector<std::wstring>& lines, const std::wstring& l) {
        return std::count(lines.begin(), lines.end(), l) == 1;
    };
    const auto kept = Kept(before, after);
    for (const auto& [i, k] : kept) {
        const Raw_Line &a = raw0[rows0[i]], &b = raw1[rows1[k]];
        Check(a.text == b.text, "line " + std::to_string(i + 1) + ", not edited, changed its bytes" + shown);
        const bool below_lone_cr = b.text.empty() && a.end == "\n" && rows1[k] > 0 && raw1[rows1[k] - 1].end == "\r";
        const std::string end = below_lone_cr ? "\r\n" : a.end;
        if (rows0[i] + 1 < raw0.size() && rows1[k] + 1 < raw1.size() && once(before, before[i]) && once(after, after[k]))
            Check(b.end == end, "line " + std::to_string(i + 1) + ", not edited, changed its line end" + shown);
    }
    // Every hidden attribute line stays while its member does, under the member's name. A member's line
    // the edits renamed keeps the member: when the members are as many as before and those that declare
    // another name stand at their places among the lines left alone, their attribute lines stand under
    // the new names, unless an edit deleted the member's line on the way (`Follow`). The pairing is sure
    // when no renamed member's old name is left to another member or was borne by two, and no new name
    // was another's: then the saved file holds exactly those lines, no member's lines given to another.
    const auto heads1 = Members(after);
    auto bear = [](const std::vector<Member>& heads, std::wstring_view name) {
        return std::count_if(heads.begin(), heads.end(), [&](const Member& h) { return Same(h.name, name); });
    };
    std::vector<std::pair<std::wstring, std::wstring>> renamed;  // old name, new name
    bool sure = heads0.size() == heads1.size();
    if (sure) {
        auto kept_above = [&](size_t line, bool in_after) {
            return std::count_if(kept.begin(), kept.end(), [&](const auto& p) { return (in_after ? p.second : p.first) < line; });
        };
        for (size_t k = 0; k < heads0.size(); ++k) {
            const auto &from = heads0[k], &to = heads1[k];
            if (Same(from.name, to.name)) continue;
            // A procedure's place taken by a variable (or the other way round) is no rename.
            if (from.declared != to.declared) {
                sure = false;
                continue;
            }
            // The member followed through the edits stands on the line of the new name, or went with its line.
            const Followed& f = followed[k];
            sure = sure && !f.lost && (f.deleted || f.line == static_cast<long>(to.line)) &&
                   kept_above(from.line, false) == kept_above(to.line, true) &&
                   bear(heads1, from.name) == 0 && bear(heads0, from.name) == 1 && bear(heads0, to.name) == 0;
            // A member whose line an edit deleted is gone with its lines: the one in its place is new, without any.
            if (!f.deleted) renamed.emplace_back(from.name, to.name);
        }
    }
    const bool same_members = heads0.size() == heads1.size() &&
                              std::equal(heads0.begin(), heads0.end(), heads1.begin(),
                                         [](const Member& a, const Member& b) { return Same(a.name, b.name); });
    std::vector<bool> left_alone(before.size(), false);
    for (const auto& [i, k] : kept) left_alone[i] = true;
    // Members of one name stand while every one of them does, on a line the edits left alone: of two of a
    // name, the one typed on may have taken the line along.
    auto standing = [&](std::wstring_view owner) {
        auto of_it = [&](const Member& h) { return Same(h.name, owner); };
        return std::any_of(heads0.begin(), heads0.end(), of_it) &&
               std::all_of(heads0.begin(), heads0.end(), [&](const Member& h) { return !of_it(h) || left_alone[h.line]; });
    };
    auto renamed_to = [&](std::wstring_view owner) -> const std::wstring* {
        for (const auto& [from, to] : renamed)
            if (Same(from, owner)) return &to;
        return nullptr;
    };
    // The member attribute lines of a file (after its headers, not code) whose member the code after the
    // edits declares, by their text.
    auto owner_of = [&](const std::string& t, std::wstring& owner) {
        if (t.rfind("Attribute ", 0) != 0) return false;
        const size_t dot = t.find('.');
        owner = dot == std::string::npos ? L"" : vb::Trim(vb::Decode_Enc(t.substr(10, dot - 10), enc));
        return owner.empty() || std::all_of(owner.begin(), owner.end(), Name_Char);
    };
    std::map<std::wstring, int> expected, written;
    std::map<std::wstring, std::wstring> expected_of;  // each expected line's member
    std::set<std::wstring> unsure;  // members (their names folded) whose attribute lines are not counted
    std::vector<bool> code_row(raw0.size(), false);
    for (size_t r : rows0) code_row[r] = true;
    for (size_t r = parsed.head.size(); r < raw0.size(); ++r) {
        const std::string& t = raw0[r].text;
        std::wstring owner;
        if (code_row[r] || !owner_of(t, owner)) continue;
        const std::wstring* to = owner.empty() ? nullptr : renamed_to(owner);
        bool found = false;
        if (!to && (owner.empty() || Declares(heads1, owner))) {
            // Kept byte for byte; where the edits changed the members, only while the members of that name
            // stand on lines they left alone (one typed on may have been renamed, the line with it).
            if (!owner.empty() && !same_members && !standing(owner)) {
                unsure.insert(Fold_All(owner));
                continue;
            }
            for (const auto& l : raw1) found = found || l.text == t;
            Check(found, "the hidden line \"" + t + "\" was lost" + shown);
            if (!owner.empty()) {
                const std::wstring l = vb::Decode_Enc(t, enc);
                ++expected[l];
                expected_of[l] = owner;
            }
            continue;
        }
        if (!to || !sure) continue;  // gone with its member, or renamed where the pairing is not sure
        std::wstring line = vb::Decode_Enc(t, enc);
        line.replace(line.find(owner, 10), owner.size(), *to);
        for (const auto& l : raw1) found = found || vb::Decode_Enc(l.text, enc) == line;
        Check(found, "the hidden line \"" + t + "\" was lost with the member's new name " + vb::To_Utf8(*to) + shown);
        ++expected[line];
        expected_of[line] = *to;
    }
    if (!sure) return;
    std::vector<bool> code_row1(raw1.size(), false);
    for (size_t r : rows1) code_row1[r] = true;
    for (size_t r = parsed1.head.size(); r < raw1.size(); ++r) {
        std::wstring owner;
        if (!code_row1[r] && owner_of(raw1[r].text, owner) && !owner.empty() && Declares(heads1, owner) &&
            !unsure.contains(Fold_All(owner)))
            ++written[vb::Decode_Enc(raw1[r].text, enc)];
    }
    for (const auto& [line, n] : written)
        Check(expected[line] == n, "the attribute line \"" + vb::To_Utf8(line) + "\" is written " + std::to_string(n) +
                                       " times, " + std::to_string(expected[line]) + " expected" + shown);
    // Nor are they expected: a member renamed to the name of a line no member bore shares it with that line.
    for (const auto& [line, n] : expected)
        Check(written[line] == n || unsure.contains(Fold_All(expected_of[line])),
              "the attribute line \"" + vb::To_Utf8(line) + "\" is written " + std::to_string(written[line]) + " times, " +
                  std::to_string(n) + " expected" + shown);
}

}  // namespace qf
