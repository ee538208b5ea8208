/*
 * Finds where a name is declared by reading modules' text, keeping nothing between calls. Scan
 * joins physical lines into logical ones, Statements cuts each into tokens, and a forward pass
 * records declared names with the procedure that holds them, or -1 for the module. Find_Definition
 * then searches from the narrowest scope outwards: the procedure around the line, its module, then
 * the open names of the other modules. Offsets in a joined line are turned back into a physical
 * line and column only for the declaration that is found.
 */
#include "platform/vbe/Code_Define.h"

#include "platform/vbe/Code_Scan.h"
#include "platform/vbe/Vb_Project.h"
#include "platform/vbe/Vbe_Sim.h"

namespace vbe {

namespace {

namespace cdf {

// Every character past ASCII counts as part of a name, so an accented word stays one token without
// a table of letters.
bool Is_Name_Char(wchar_t c) {
    return c == L'_' || (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || c > 0x7F;
}

// One word or sign of a logical line; `pos` is its offset in the joined text.
struct Token {
    // A view into the Logical's text, which must neither change nor move while the token is used.
    std::wstring_view text;
    size_t pos = 0;
    bool name = false;  // an identifier (or keyword)
};

// A logical line: physical lines joined where they end in " _", each "_" made a blank so that an
// offset in the text still counts the physical lines' characters.
struct Logical {
    std::wstring text;
    long first = 0;              // its first physical line
    std::vector<size_t> starts;  // offset of each physical line in `text`
    // The physical line and 1-based character column of an offset.
    void Place(size_t pos, long& line, long& col) const {
        size_t i = starts.size() - 1;
        while (i > 0 && starts[i] > pos) --i;
        line = first + static_cast<long>(i);
        col = static_cast<long>(pos - starts[i]) + 1;
    }
};

// The statements of a logical line, split at ":", without strings' contents and comments.
std::vector<std::vector<Token>> Statements(const std::wstring& s) {
    using namespace std::literals;
    // Tokens go to the last statement, and a ":" opens another only when that one has tokens. With
    // the empty last one dropped at the end, every statement returned has a first token, which
    // Scan reads unchecked.
    std::vector<std::vector<Token>> out(1);
    size_t i = 0;
    while (i < s.size()) {
        const wchar_t c = s[i];
        if (c == L' ' || c == L'\t') {
            ++i;
        } else if (c == L'\'') {
            break;
        } else if (c == L'"') {
            size_t j = i + 1;
            // A doubled quote is stepped over as a pair, so "a"":b" is one string and its colon
            // splits nothing. An unclosed string runs to the end of the line.
            while (j < s.size()) {
                if (s[j] == L'"' && j + 1 < s.size() && s[j + 1] == L'"') j += 2;
                else if (s[j] == L'"') break;
                else ++j;
            }
            out.back().push_back(Token{std::wstring_view(s).substr(i, 1), i, false});
            i = j + 1;
        } else if (Is_Name_Char(c)) {
            size_t j = i;
            while (j < s.size() && Is_Name_Char(s[j])) ++j;
            const bool number = c >= L'0' && c <= L'9';
            std::wstring_view w = std::wstring_view(s).substr(i, j - i);
            // Rem starts a comment only as the first word of a statement; elsewhere it is kept as
            // a name.
            if (!number && out.back().empty() && Same_Name(w, L"Rem"sv)) break;
            out.back().push_back(Token{w, i, !number});
            i = j;
        } else if (c == L':') {
            if (!out.back().empty()) out.emplace_back();
            ++i;
        } else {
            out.back().push_back(Token{std::wstring_view(s).substr(i, 1), i, false});
            ++i;
        }
    }
    if (out.back().empty()) out.pop_back();
    return out;
}

bool Is(const Token& t, std::wstring_view w) { return t.name && Same_Name(t.text, w); }
bool Is_Sign(const Token& t, wchar_t c) { return !t.name && t.text.size() == 1 && t.text[0] == c; }

// A declared name: where it stands, which procedure declares it (-1: the module), and whether other
// modules see it.
struct Decl {
    std::wstring_view name;
    size_t logical = 0;  // index into the logical lines
    size_t pos = 0;
    long proc = -1;
    bool open = false;   // visible to the project's other modules
    bool is_enum = false;  // an Enum or one of its members
};

// The names in `decls` view the texts in `lines`. Moving the whole struct leaves those texts where
// they are, but a copy's names would still point into the original.
struct Module_Decls {
    std::vector<Logical> lines;
    std::vector<Decl> decls;
    struct Range {
        long header = 0, end = 0;
    };
    // Decl::proc is an index into this list, so entries are only added, never removed or
    // reordered.
    std::vector<Range> procs;
};

// The first name of each comma-separated item from `i` on, at the bracket depth of `i`, stopping at
// a ")" that closes that depth. The words in `skip` may stand before a name.
template <class Add>
void Each_Item(const std::vector<Token>& t, size_t i, std::initializer_list<std::wstring_view> skip, Add add) {
    // In "a(1 To 3) As Long, b" the name a is added and clears `want`, the bracketed part lies at
    // depth 1, "As Long" is passed over, and the comma sets `want` again for b.
    int depth = 0;
    bool want = true;
    for (; i < t.size(); ++i) {
        if (Is_Sign(t[i], L'(')) {
            ++depth;
        } else if (Is_Sign(t[i], L')')) {
            if (--depth < 0) return;
        } else if (depth == 0 && Is_Sign(t[i], L',')) {
            want = true;
        } else if (want && depth == 0 && t[i].name) {
            bool skipped = false;
            for (auto w : skip) skipped = skipped || Same_Name(t[i].text, w);
            // `want` stays set, so in "ByVal x" the name taken is x.
            if (skipped) continue;
            add(t[i]);
            want = false;
        }
    }
}

Module_Decls Scan(const CodeModule& cm) {
    using namespace std::literals;
    Module_Decls m;
    const auto& all = cm.All_Lines();
    for (size_t i = 0; i < all.size(); ++i) {
        Logical lg;
        lg.first = static_cast<long>(i) + 1;
        for (;;) {
            lg.starts.push_back(lg.text.size());
            lg.text += all[i];
            if (!Continues(all[i]) || i + 1 >= all.size()) break;
            // One character replaces another, so later offsets hold. Left in, the underscore would
            // be read as a name, since Is_Name_Char accepts it.
            lg.text[lg.text.find_last_of(L'_')] = L' ';
            ++i;
        }
        m.lines.push_back(std::move(lg));
    }
    // The statements are read only now that `lines` is complete: a growing vector moves its
    // elements, and a short string's characters move with it, which would break the views in
    // `decls`.
    long proc = -1;
    bool in_enum = false, enum_open = false;
    for (size_t li = 0; li < m.lines.size(); ++li) {
        for (const auto& t : Statements(m.lines[li].text)) {
            // An `in` of -2 means the procedure being read; -1 puts the name in the module even
            // while a procedure is open.
            auto add = [&](const Token& name, bool open, bool is_enum = false, long in = -2) {
                m.decls.push_back(Decl{name.text, li, name.pos, in == -2 ? proc : in, open, is_enum});
            };
            if (Is(t[0], L"End"sv) && t.size() > 1) {
                if (Is(t[1], L"Enum"sv)) in_enum = false;
                if (proc >= 0 && (Is(t[1], L"Sub"sv) || Is(t[1], L"Function"sv) || Is(t[1], L"Property"sv))) {
                    m.procs[static_cast<size_t>(proc)].end = m.lines[li].first;
                    proc = -1;
                }
                continue;
            }
            // Inside an Enum the first name of each statement is a member, with the Enum's own
            // visibility. An Enum is entered only outside procedures, so its members get proc -1.
            if (in_enum) {
                if (t[0].name) add(t[0], enum_open, true);
                continue;
            }
            // A line number before the statement is no part of it.
            size_t i = !t[0].name && t[0].text[0] >= L'0' && t[0].text[0] <= L'9' ? 1 : 0;
            // `open` starts true because a Sub without a modifier is visible to other modules.
            // `declares` tells a variable list from an ordinary statement, which has none of these
            // words before it.
            bool open = true, declares = false, private_ = false;
            while (i < t.size()) {
                if (Is(t[i], L"Public"sv) || Is(t[i], L"Global"sv) || Is(t[i], L"Friend"sv)) {
                    declares = true;
                } else if (Is(t[i], L"Private"sv)) {
                    declares = private_ = true;
                    open = false;
                } else if (Is(t[i], L"Dim"sv)) {
                    declares = true;
                    open = false;
                } else if (Is(t[i], L"Static"sv)) {
                    declares = true;
                } else {
                    break;
                }
                ++i;
            }
            if (i + 1 >= t.size()) continue;
            const Token& k = t[i];
            if (Is(k, L"Sub"sv) || Is(k, L"Function"sv) || Is(k, L"Property"sv)) {
                size_t n = i + 1;
                // Get, Let or Set stands between Property and the name: in "Property Get Size()"
                // the name is token 2.
                if (Is(k, L"Property"sv)) ++n;
                if (n >= t.size() || !t[n].name) continue;
                // The procedure's own name belongs to the module, while its parameters belong to
                // the procedure, so `proc` must be set before they are read.
                add(t[n], !private_, false, -1);
                // The end is first put at the module's last line, which stands if no End statement
                // is met.
                m.procs.push_back(Module_Decls::Range{m.lines[li].first, static_cast<long>(all.size())});
                proc = static_cast<long>(m.procs.size()) - 1;
                // Starting after the "(", the list ends at its matching ")", so a return type is
                // not taken for a parameter.
                if (n + 1 < t.size() && Is_Sign(t[n + 1], L'('))
                    Each_Item(t, n + 2, {L"Optional"sv, L"ByVal"sv, L"ByRef"sv, L"ParamArray"sv},
                              [&](const Token& p) { add(p, false); });
            } else if (Is(k, L"Declare"sv)) {
                size_t n = i + 1;
                if (n < t.size() && Is(t[n], L"PtrSafe"sv)) ++n;
                if (n + 1 < t.size() && t[n + 1].name) add(t[n + 1], !private_, false, -1);
            } else if (Is(k, L"Const"sv)) {
                // A constant without Public is the module's own.
                const bool shown = declares && open && !private_;
                Each_Item(t, i + 1, {}, [&](const Token& c) { add(c, shown && proc < 0); });
            } else if (Is(k, L"Type"sv) || Is(k, L"Enum"sv) || Is(k, L"Event"sv)) {
                // A word after the keyword is required, so an assignment such as "Type = 3"
                // declares nothing.
                if (proc >= 0 || !t[i + 1].name) continue;
                const bool shown = !private_ && !Is(k, L"Event"sv);
                add(t[i + 1], shown, Is(k, L"Enum"sv));
                if (Is(k, L"Enum"sv)) {
                    in_enum = true;
                    enum_open = shown;
                }
            } else if (declares) {
                // Static leaves `open` set, so the test of `proc` is what keeps a procedure's
                // Static names from other modules.
                Each_Item(t, i, {L"WithEvents"sv}, [&](const Token& v) { add(v, open && proc < 0); });
            }
        }
    }
    return m;
}

bool Place(const std::shared_ptr<CodeModule>& cm, const Module_Decls& m, const Decl& d, Def_Place& at) {
    at.module = cm;
    m.lines[d.logical].Place(d.pos, at.line, at.col);
    at.len = static_cast<long>(d.name.size());
    return true;
}

}  // namespace cdf

}  // namespace

// `at` is written only when a declaration is found; on false it keeps what it held.
bool Find_Definition(const VBProject& project, const std::shared_ptr<CodeModule>& here, long line, std::wstring_view word,
                     Def_Place& at) {
    using namespace cdf;
    if (word.empty() || !here) return false;
    const Module_Decls m = Scan(*here);
    long proc = -1;
    for (size_t p = 0; p < m.procs.size(); ++p)
        if (m.procs[p].header <= line && line <= m.procs[p].end) proc = static_cast<long>(p);
    if (proc >= 0)
        for (const auto& d : m.decls)
            if (d.proc == proc && Same_Name(d.name, word)) return Place(here, m, d, at);
    for (const auto& d : m.decls)
        if (d.proc < 0 && Same_Name(d.name, word)) return Place(here, m, d, at);
    for (const auto& c : *sim::Components(project)) {
        auto cm = c->CodeModule();
        if (cm == here) continue;
        const bool standard = c->Type() == vbext_ct_StdModule;
        const Module_Decls o = Scan(*cm);
        for (const auto& d : o.decls)
            if (d.proc < 0 && d.open && (standard || d.is_enum) && Same_Name(d.name, word)) return Place(cm, o, d, at);
    }
    return false;
}

}  // namespace vbe
