#include "platform/vbe/Module_Text.h"

#include <algorithm>
#include <bit>
#include <cwchar>
#include <limits>
#include <stdexcept>

#include "platform/vbe/Code_Scan.h"
#include "runtime/Contract.h"
#include "runtime/Simd.h"

#if VB_SIMD(AVX2)
#include <immintrin.h>
#endif

namespace vbe {

namespace {

bool Is_Blank(wchar_t c) { return c == L' ' || c == L'\t'; }

std::wstring_view Trim_Left(std::wstring_view s) {
    while (!s.empty() && Is_Blank(s.front())) s.remove_prefix(1);
    return s;
}

std::wstring_view First_Word(std::wstring_view s) {
    s = Trim_Left(s);
    size_t i = 0;
    while (i < s.size() && !Is_Blank(s[i])) ++i;
    return s.substr(0, i);
}

// "Attribute Name = value" at the start of the line; gives the name and the value text.
bool Is_Attribute(std::wstring_view line, std::wstring* name = nullptr, std::wstring* value = nullptr) {
    if (line.size() < 10 || (line[0] != L'A' && line[0] != L'a') || !Same_Name(line.substr(0, 9), L"Attribute") || !Is_Blank(line[9])) return false;
    std::wstring_view rest = Trim_Left(line.substr(10));
    size_t eq = rest.find(L'=');
    if (eq == std::wstring_view::npos || eq == 0) return false;
    std::wstring_view n = rest.substr(0, eq);
    while (!n.empty() && Is_Blank(n.back())) n.remove_suffix(1);
    if (n.empty()) return false;
    if (name) name->assign(n);
    if (value) {
        std::wstring_view v = Trim_Left(rest.substr(eq + 1));
        while (!v.empty() && Is_Blank(v.back())) v.remove_suffix(1);
        if (v.size() >= 2 && v.front() == L'"' && v.back() == L'"') v = v.substr(1, v.size() - 2);
        value->assign(v);
    }
    return true;
}

}  // namespace

namespace {

// The CRs and LFs of p[0, 16), one bit a character.
inline unsigned Break_Bits(const wchar_t* p) {
#if VB_SIMD(SSE2)
    static_assert(sizeof(wchar_t) == 4);
    const auto* q = reinterpret_cast<const __m128i*>(p);
    // To bytes with saturation: no character but CR and LF becomes 0x0D or 0x0A.
    const __m128i v = _mm_packus_epi16(_mm_packs_epi32(_mm_loadu_si128(q), _mm_loadu_si128(q + 1)),
                                       _mm_packs_epi32(_mm_loadu_si128(q + 2), _mm_loadu_si128(q + 3)));
    const __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\n')));
    return static_cast<unsigned>(_mm_movemask_epi8(hit));
#else
    unsigned bits = 0;
    for (unsigned j = 0; j < 16; ++j) bits |= unsigned{p[j] == L'\r' || p[j] == L'\n'} << j;
    return bits;
#endif
}

#if VB_SIMD(AVX2)
// The CRs and LFs of p[0, 32), one bit a character. The four loads are packed within each half of
// the register: the groups of four bytes stand in the order 0 2 4 6 1 3 5 7 of the characters'
// groups, put right by one permutation.
[[gnu::target("avx2"), gnu::always_inline]] inline uint32_t Break_Bits_32(const wchar_t* p) {
    const auto* q = reinterpret_cast<const __m256i*>(p);
    const __m256i ab = _mm256_packs_epi32(_mm256_loadu_si256(q), _mm256_loadu_si256(q + 1));
    const __m256i cd = _mm256_packs_epi32(_mm256_loadu_si256(q + 2), _mm256_loadu_si256(q + 3));
    const __m256i v = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(ab, cd), _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7));
    const __m256i hit = _mm256_or_si256(_mm256_cmpeq_epi8(v, _mm256_set1_epi8('\r')), _mm256_cmpeq_epi8(v, _mm256_set1_epi8('\n')));
    return static_cast<uint32_t>(_mm256_movemask_epi8(hit));
}
#endif

// Cuts a text into lines from the bits of its breaks, a block of at most 32 characters at a time,
// into found[0, count) and their ends into kinds[0, count) (when given). The lists are working room
// kept from text to text: they grow ahead as needed (a block holds at most 32 lines) and never
// shrink, so that the lines are written through pointers and no list is filled twice.
class Span_Cut {
public:
    Span_Cut(std::wstring_view text, std::vector<Code_Lines::Span>& found, std::vector<Line_Ends::Kind>* kinds)
        : p_(text.data()), n_(text.size()), found_(found), kinds_(kinds) {
        Room();
    }
    // The breaks of the block at i, a bit a character.
    [[gnu::always_inline]] void Take(uint64_t bits, size_t i) {
        if (bits == 0) return;
        if (sized_ < count_ + k_block + 1) Room();
        // In locals while the block's lines are cut: a line's end kind written is a byte, which may be
        // any object for all the compiler knows.
        Code_Lines::Span* const out = out_;
        Line_Ends::Kind* const kind_out = kind_out_;
        const wchar_t* const p = p_;
        size_t count = count_, start = start_;
        for (; bits != 0; bits &= bits - 1) {
            const size_t end = i + static_cast<size_t>(std::countr_zero(bits));
            if (end < start) continue;  // the LF of a CR LF
            size_t next = end + 1;
            Line_Ends::Kind kind = Line_Ends::Lf;
            if (p[end] == L'\r') {
                kind = next < n_ && p[next] == L'\n' ? Line_Ends::Crlf : Line_Ends::Cr;
                if (kind == Line_Ends::Crlf) {
                    ++next;
                    bits &= bits - 1;  // the LF's bit is next, when it is in this block
                }
            }
            out[count] = {static_cast<uint32_t>(start), static_cast<uint32_t>(end - start)};
            if (kind_out) kind_out[count] = kind;
            ++count;
            start = next;
        }
        count_ = count;
        start_ = start;
    }
    // The last line, when the text does not end with a break; gives the count of lines and whether it did.
    size_t Finish(bool& final_newline) {
        final_newline = start_ == n_;
        if (!final_newline) {
            out_[count_] = {static_cast<uint32_t>(start_), static_cast<uint32_t>(n_ - start_)};
            if (kind_out_) kind_out_[count_] = Line_Ends::Crlf;
            ++count_;
        }
        return count_;
    }

private:
    static constexpr size_t k_block = 32;
    void Room() {  // for the lines of one more block and the last line
        if (found_.size() < count_ + k_block + 1) found_.resize(std::max(2 * found_.size(), count_ + 1024));
        if (kinds_ && kinds_->size() < found_.size()) kinds_->resize(found_.size());
        out_ = found_.data();
        kind_out_ = kinds_ ? kinds_->data() : nullptr;
        sized_ = found_.size();
    }

    const wchar_t* p_;
    size_t n_;
    std::vector<Code_Lines::Span>& found_;
    std::vector<Line_Ends::Kind>* kinds_;
    Code_Lines::Span* out_ = nullptr;
    Line_Ends::Kind* kind_out_ = nullptr;
    size_t sized_ = 0;  // the lines the lists have room for
    size_t count_ = 0;  // lines cut
    size_t start_ = 0;  // where the line being cut starts
};

#if VB_SIMD(AVX2)
// The blocks of 32 characters from i on; gives where the rest begins.
[[gnu::target("avx2")]] size_t Cut_Blocks_32(Span_Cut& cut, const wchar_t* p, size_t n, size_t i) {
    for (; i + 32 <= n; i += 32) cut.Take(Break_Bits_32(p + i), i);
    return i;
}
#endif

// The lines of `text` (not empty) into found[0, count) and their ends into kinds[0, count) (when
// given); gives the count and whether the text ended with a line break. The breaks are found 32
// characters at a time where the processor has AVX2, else sixteen, over the whole text.
[[gnu::noinline]] size_t Cut_Spans(std::wstring_view text, std::vector<Code_Lines::Span>& found,
                                   std::vector<Line_Ends::Kind>* kinds, bool& final_newline) {
    const wchar_t* const p = text.data();
    const size_t n = text.size();
    Span_Cut cut(text, found, kinds);
    size_t i = 0;
#if VB_SIMD(AVX2)
    if (vb::Use_Avx2()) i = Cut_Blocks_32(cut, p, n, i);
#endif
    for (; i + 16 <= n; i += 16) cut.Take(Break_Bits(p + i), i);
    unsigned bits = 0;
    for (size_t j = i; j < n; ++j) bits |= unsigned{p[j] == L'\r' || p[j] == L'\n'} << (j - i);
    cut.Take(bits, i);
    return cut.Finish(final_newline);
}

}  // namespace

std::vector<Code_Lines::Span> Split_Text_Spans(std::wstring_view text, bool& final_newline, std::vector<Line_Ends::Kind>* ends) {
    final_newline = false;
    if (text.empty()) return {};
    if (text.size() > std::numeric_limits<uint32_t>::max()) throw std::length_error("module text too long");
    // Cut into lists kept for the next text, so that the result is sized once.
    thread_local std::vector<Code_Lines::Span> kept;
    thread_local std::vector<Line_Ends::Kind> kept_ends;
    const size_t count = Cut_Spans(text, kept, ends ? &kept_ends : nullptr, final_newline);
    if (ends) ends->insert(ends->end(), kept_ends.begin(), kept_ends.begin() + static_cast<std::ptrdiff_t>(count));
    return {kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(count)};
}

std::vector<std::wstring> Split_Text_Lines(std::wstring_view text, bool& final_newline, std::vector<Line_Ends::Kind>* ends) {
    std::vector<std::wstring> out;
    const auto spans = Split_Text_Spans(text, final_newline, ends);
    out.reserve(spans.size());
    for (const auto& s : spans) out.emplace_back(text.substr(s.at, s.len));
    return out;
}

namespace {

uint64_t Line_Digest(std::wstring_view line) {
    uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a
    for (wchar_t c : line) {
        h ^= static_cast<uint32_t>(c);
        h *= 0x100000001b3ull;
    }
    return h;
}

// The ends of the file's lines as kept with its module: the usual one, and each line's only when they differ.
Line_Ends Keep_Ends(std::wstring_view text, const std::vector<Code_Lines::Span>& lines, const std::vector<Line_Ends::Kind>& kinds,
                    bool final_newline) {
    Line_Ends out;
    const size_t with_end = final_newline ? kinds.size() : kinds.size() - (kinds.empty() ? 0 : 1);
    size_t count[3] = {0, 0, 0};
    for (size_t i = 0; i < with_end; ++i) ++count[kinds[i]];
    if (count[Line_Ends::Lf] > count[Line_Ends::Crlf] && count[Line_Ends::Lf] >= count[Line_Ends::Cr]) out.usual = Line_Ends::Lf;
    else if (count[Line_Ends::Cr] > count[Line_Ends::Crlf] && count[Line_Ends::Cr] > count[Line_Ends::Lf]) out.usual = Line_Ends::Cr;
    if (count[out.usual] == with_end) return out;
    out.each.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
        out.each.push_back({Line_Digest(text.substr(lines[i].at, lines[i].len)), i < with_end ? kinds[i] : out.usual});
    return out;
}

}  // namespace

namespace {

// Gives the lines of one part (their digests `now`, at places `at` of the text to write) the ends of
// the file's lines of that part they are found again as (`was`): the common start and end, then the
// longest common subsequence of what lies between, when that is small enough to compare line by line.
void Find_Again(const std::vector<const Line_Ends::Line*>& was, const std::vector<uint64_t>& now, const std::vector<size_t>& at,
                std::vector<Line_Ends::Kind>& kind) {
    const size_t n = was.size(), m = now.size();
    size_t head = 0;
    while (head < n && head < m && was[head]->digest == now[head]) kind[at[head]] = was[head]->end, ++head;
    size_t tail = 0;
    while (tail < n - head && tail < m - head && was[n - 1 - tail]->digest == now[m - 1 - tail])
        kind[at[m - 1 - tail]] = was[n - 1 - tail]->end, ++tail;
    const size_t on = n - head - tail, nn = m - head - tail;
    if (on == 0 || nn == 0 || on * nn > (size_t{1} << 22)) return;
    // len[i][j]: the longest common subsequence of was[head+i..] and now[head+j..].
    std::vector<uint32_t> len((on + 1) * (nn + 1), 0);
    auto cell = [&](size_t i, size_t j) -> uint32_t& { return len[i * (nn + 1) + j]; };
    for (size_t i = on; i-- > 0;)
        for (size_t j = nn; j-- > 0;)
            cell(i, j) = was[head + i]->digest == now[head + j] ? cell(i + 1, j + 1) + 1 : std::max(cell(i + 1, j), cell(i, j + 1));
    for (size_t i = 0, j = 0; i < on && j < nn;) {
        if (was[head + i]->digest == now[head + j]) kind[at[head + j++]] = was[head + i++]->end;
        else if (cell(i + 1, j) >= cell(i, j + 1)) ++i;
        else ++j;
    }
}

}  // namespace

std::wstring Join_Lines(const std::vector<std::wstring>& lines, const std::vector<Line_Part>& parts, const Line_Ends& ends,
                        bool final_newline) {
    const size_t m = lines.size();
    VB_CONTRACT(parts.size() == m, "Join_Lines is given a part for every line");
    std::vector<Line_Ends::Kind> kind(m, ends.usual);
    if (!ends.each.empty() && m > 0) {
        // Each part on its own: a hidden line placed again below its member may pass code lines, and
        // one found again in its new place must not leave those code lines unfound.
        std::vector<const Line_Ends::Line*> was;
        std::vector<uint64_t> now;
        std::vector<size_t> at;
        for (const Line_Part part : {Line_Part::Head, Line_Part::Code, Line_Part::Hidden}) {
            was.clear();
            now.clear();
            at.clear();
            for (const auto& l : ends.each)
                if (l.part == part) was.push_back(&l);
            for (size_t j = 0; j < m; ++j)
                if (parts[j] == part) now.push_back(Line_Digest(lines[j])), at.push_back(j);
            Find_Again(was, now, at, kind);
        }
    }
    // A lone CR, then an empty line ending in LF, would read back as one CR LF and lose the empty line.
    for (size_t j = 1; j < m; ++j)
        if (kind[j - 1] == Line_Ends::Cr && lines[j].empty() && kind[j] == Line_Ends::Lf) kind[j] = Line_Ends::Crlf;
    std::wstring out;
    size_t total = 0;
    for (const auto& l : lines) total += l.size() + 2;
    out.reserve(total);
    // An empty last line is only kept by a line end after it, whatever the file had.
    const bool last_end = final_newline || (m > 0 && lines[m - 1].empty());
    for (size_t j = 0; j < m; ++j) {
        out += lines[j];
        if (j + 1 == m && !last_end) break;
        out += kind[j] == Line_Ends::Crlf ? L"\r\n" : kind[j] == Line_Ends::Lf ? L"\n" : L"\r";
    }
    return out;
}

namespace {

// Where the module's own attribute lines start in its header: after a designer block (Begin ... End),
// whose lines are the designer's properties whatever they read like; 0 without a block.
size_t Head_Attr_From(const std::vector<std::wstring>& head) {
    size_t depth = 0;
    for (size_t k = 0; k < head.size(); ++k) {
        const std::wstring_view w = First_Word(head[k]);
        if (Same_Name(w, L"Begin") || Same_Name(w, L"BeginProperty")) {
            ++depth;
        } else if (depth > 0 && (Same_Name(w, L"End") || Same_Name(w, L"EndProperty"))) {
            if (--depth == 0) return k + 1;
        } else if (depth == 0 && !Trim_Left(head[k]).empty() && !Same_Name(w, L"VERSION")) {
            return 0;
        }
    }
    return 0;
}

}  // namespace

bool Parse_Module_Text(std::wstring text, Module_Text& out, Text_Error& err) {
    out = Module_Text{};
    thread_local std::vector<Line_Ends::Kind> kept;  // kept for the next text
    std::vector<Line_Ends::Kind>& kinds = kept;
    kinds.clear();
    std::vector<Code_Lines::Span> spans = Split_Text_Spans(text, out.final_newline, &kinds);
    out.ends = Keep_Ends(text, spans, kinds, out.final_newline);
    const std::wstring_view all = text;
    auto lines = [&](size_t k) { return all.substr(spans[k].at, spans[k].len); };
    size_t i = 0;
    const size_t n = spans.size();
    // Blank lines above the headers (hand-made files) are kept with them, so that saving writes them back.
    size_t first = 0;
    while (first < n && Trim_Left(lines(first)).empty()) ++first;
    if (first < n && first > 0 &&
        (Same_Name(First_Word(lines(first)), L"VERSION") || Same_Name(First_Word(lines(first)), L"Begin") ||
         Is_Attribute(lines(first))))
        for (; i < first; ++i) out.head.emplace_back(lines(i));
    if (i < n && Same_Name(First_Word(lines(i)), L"VERSION")) {
        std::wstring_view rest = Trim_Left(Trim_Left(lines(i)).substr(7));
        if (rest.empty() || !(rest.front() >= L'0' && rest.front() <= L'9')) {
            err = {1, L"VERSION without a version number"};
            return false;
        }
        out.head.emplace_back(lines(i++));
    }
    if (i < n && Same_Name(First_Word(lines(i)), L"Begin")) {
        // Nested blocks: Begin/End and BeginProperty/EndProperty, until the outer End.
        std::vector<size_t> open;
        for (; i < n; ++i) {
            std::wstring_view w = First_Word(lines(i));
            if (Same_Name(w, L"Begin") || Same_Name(w, L"BeginProperty")) {
                open.push_back(i);
            } else if (Same_Name(w, L"End") || Same_Name(w, L"EndProperty")) {
                if (open.empty()) break;
                open.pop_back();
            }
            out.head.emplace_back(lines(i));
            if (open.empty()) {
                ++i;
                break;
            }
        }
        if (!open.empty()) {
            err = {static_cast<long>(open.back() + 1), L"Begin without End"};
            return false;
        }
    }
    for (; i < n && Is_Attribute(lines(i)); ++i) out.head.emplace_back(lines(i));
    for (size_t h = Head_Attr_From(out.head); h < out.head.size(); ++h) {
        std::wstring an, av;
        if (!Is_Attribute(out.head[h], &an, &av)) continue;
        if (Same_Name(an, L"VB_Name")) {
            // Saving writes the module's one name into every name line, so a file that gives two
            // names could not be written back as it was: it is refused, naming both.
            if (out.name_line > 0 && av != out.name) {
                err = {static_cast<long>(h + 1), L"a second Attribute VB_Name line: \"" + av + L"\", after \"" + out.name +
                                                     L"\" on line " + std::to_wstring(out.name_line)};
                return false;
            }
            if (out.name_line == 0) out.name_line = static_cast<long>(h + 1);
            out.name = av;
        }
        if (Same_Name(an, L"VB_Base")) out.vb_base = av;
        if (Same_Name(an, L"VB_PredeclaredId")) out.predeclared = Same_Name(av, L"True");
        if (Same_Name(an, L"VB_TemplateDerived") || Same_Name(an, L"VB_Customizable")) out.document_head = true;
    }
    // A file that mixes line ends keeps each line's part beside its end (code where not marked).
    auto Mark = [&](size_t k, Line_Part part) {
        if (!out.ends.each.empty()) out.ends.each[k].part = part;
    };
    for (size_t k = 0; k < i; ++k) Mark(k, Line_Part::Head);
    // The code lines stay spans of the text: the spans of the header and hidden lines are dropped
    // from the list in place.
    size_t code = 0;
    Code_Lines::Span* const span = spans.data();
    for (; i < n; ++i) {
        const Code_Lines::Span s = span[i];
        // Is_Attribute's own first test, here so that a code line costs no call.
        if (s.len >= 10 && (all[s.at] == L'A' || all[s.at] == L'a') && Is_Attribute(lines(i))) {
            out.hidden.push_back(CodeModule::Hidden_Line{static_cast<long>(code), std::wstring(lines(i))});
            Mark(i, Line_Part::Hidden);
        } else {
            span[code++] = s;
        }
    }
    spans.resize(code);
    out.code = Code_Lines(std::move(text), std::move(spans));
    return true;
}

namespace {

// Gives every line of the export text in order to `put`, with its part.
template <class Put>
void For_Module_Lines(const std::vector<std::wstring>& head, const std::vector<std::wstring>& code,
                      const std::vector<CodeModule::Hidden_Line>& hidden, std::wstring_view name, Put put) {
    const size_t attrs = Head_Attr_From(head);
    for (size_t k = 0; k < head.size(); ++k) {
        const std::wstring& l = head[k];
        std::wstring an, av;
        if (k >= attrs && Is_Attribute(l, &an, &av) && Same_Name(an, L"VB_Name") && av != name)
            put(L"Attribute VB_Name = \"" + std::wstring(name) + L"\"", Line_Part::Head);
        else
            put(l, Line_Part::Head);
    }
    size_t h = 0;
    for (long k = 0; k <= static_cast<long>(code.size()); ++k) {
        while (h < hidden.size() && hidden[h].after <= k) put(hidden[h++].text, Line_Part::Hidden);
        if (k < static_cast<long>(code.size())) put(code[static_cast<size_t>(k)], Line_Part::Code);
    }
    while (h < hidden.size()) put(hidden[h++].text, Line_Part::Hidden);
}

}  // namespace

std::wstring Compose_Module_Text(const std::vector<std::wstring>& head, const std::vector<std::wstring>& code,
                                 const std::vector<CodeModule::Hidden_Line>& hidden, bool final_newline,
                                 std::wstring_view name) {
    std::wstring out;
    size_t total = 0;
    for (const auto& l : code) total += l.size() + 2;
    out.reserve(total + 512);
    bool first = true, last_empty = false;
    For_Module_Lines(head, code, hidden, name, [&](std::wstring_view line, Line_Part) {
        if (!first) out += L"\r\n";
        out += line;
        first = false;
        last_empty = line.empty();
    });
    // An empty last line is only kept by a line end after it.
    if ((final_newline || last_empty) && !first) out += L"\r\n";
    return out;
}

std::vector<std::wstring> Compose_Module_Lines(const std::vector<std::wstring>& head, const std::vector<std::wstring>& code,
                                               const std::vector<CodeModule::Hidden_Line>& hidden, std::wstring_view name,
                                               std::vector<Line_Part>* parts) {
    std::vector<std::wstring> out;
    out.reserve(head.size() + code.size() + hidden.size());
    if (parts) parts->clear();
    For_Module_Lines(head, code, hidden, name, [&](std::wstring_view line, Line_Part part) {
        out.emplace_back(line);
        if (parts) parts->push_back(part);
    });
    return out;
}

std::vector<std::wstring> Default_Head(vbext_ComponentType type, std::wstring_view name) {
    std::wstring n(name);
    std::wstring vb_name = L"Attribute VB_Name = \"" + n + L"\"";
    switch (type) {
        case vbext_ct_StdModule:
            return {vb_name};
        case vbext_ct_MSForm:
            return {L"VERSION 5.00",
                    L"Begin {C62A69F0-16DC-11CE-9E98-00AA00470846} " + n,
                    L"   Caption         =   \"" + n + L"\"",
                    L"   OleObjectBlob   =   \"" + n + L".frx\":0000",
                    L"End",
                    vb_name,
                    L"Attribute VB_GlobalNameSpace = False",
                    L"Attribute VB_Creatable = False",
                    L"Attribute VB_PredeclaredId = True",
                    L"Attribute VB_Exposed = False"};
        case vbext_ct_Document:
            return {L"VERSION 1.0 CLASS", L"BEGIN", L"  MultiUse = -1  'True", L"END", vb_name,
                    L"Attribute VB_Base = \"0{00020820-0000-0000-C000-000000000046}\"",
                    L"Attribute VB_GlobalNameSpace = False", L"Attribute VB_Creatable = False",
                    L"Attribute VB_PredeclaredId = True", L"Attribute VB_Exposed = True",
                    L"Attribute VB_TemplateDerived = False", L"Attribute VB_Customizable = True"};
        default:
            return {L"VERSION 1.0 CLASS", L"BEGIN", L"  MultiUse = -1  'True", L"END", vb_name,
                    L"Attribute VB_GlobalNameSpace = False", L"Attribute VB_Creatable = False",
                    L"Attribute VB_PredeclaredId = False", L"Attribute VB_Exposed = False"};
    }
}

std::wstring Export_Extension(vbext_ComponentType type) {
    switch (type) {
        case vbext_ct_StdModule: return L"bas";
        case vbext_ct_MSForm: return L"frm";
        default: return L"cls";
    }
}

}  // namespace vbe
