/*
 * Holds a module's text in one wide buffer with a span of offset and length for each line, so that
 * an edit changes spans and adds text at the end instead of moving the rest. dead_ counts the
 * characters no span uses, and Append rebuilds the buffer when they outweigh the used ones. Pack
 * shrinks the buffer to one or two bytes a character where its text allows; Unpack brings the wide
 * form back for good, Lend and Take_Back for a while in a caller's buffer. Splice and Erase need
 * the text unpacked first.
 */
#include "platform/vbe/Code_Lines.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <limits>
#include <stdexcept>

#include "runtime/Simd.h"
#if VB_SIMD(AVX2)
#include <immintrin.h>
#endif

namespace vbe {

namespace {

// Spans store offsets and lengths cast to 32 bits, so a longer buffer could not be addressed.
constexpr std::size_t k_Max_Held = std::numeric_limits<uint32_t>::max();

// The lines of `text` as (offset, length) within it: cut at CR LF, CR or LF; "" is one empty line.
template <class Put>
void Cut_Lines(std::wstring_view text, Put put) {
    // "a", CR LF, "b", LF gives (0,1), (3,1) and (5,0): a break at the end leaves an empty last
    // line, so there is always one line more than there are breaks.
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\r' || text[i] == L'\n') {
            put(start, i - start);
            if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
            start = i + 1;
        }
    }
    put(start, text.size() - start);
}

// The vector loops load eight characters to a 256-bit register and would misread a two-byte
// wchar_t.
static_assert(sizeof(wchar_t) == 4);

// The packing's steps, each in a plain loop and, where the processor has AVX2, thirty-two
// characters a step with the plain loop finishing.

// All the characters' bits together: below 0x100 every one fits a byte, below 0x10000 two.
uint32_t Or_All_Plain(const wchar_t* p, std::size_t n, std::size_t i, uint32_t bits) {
    // `i` and `bits` carry on from where a vector loop stopped; a plain run starts both at 0.
    for (; i < n; ++i) bits |= static_cast<uint32_t>(p[i]);
    return bits;
}

// The cast drops high bits, so the characters must already be known to fit Unit. The vector
// versions saturate instead, and the two agree only under that condition.
template <class Unit>
void Narrow_Plain(const wchar_t* p, std::size_t n, std::size_t i, Unit* out) {
    for (; i < n; ++i) out[i] = static_cast<Unit>(p[i]);
}

template <class Unit>
void Widen_Plain(const Unit* p, std::size_t n, std::size_t i, wchar_t* out) {
    for (; i < n; ++i) out[i] = static_cast<wchar_t>(p[i]);
}

#if VB_SIMD(AVX2)
[[gnu::target("avx2")]] uint32_t Or_All_32(const wchar_t* p, std::size_t n) {
    // OR gives the same result in any order, so the eight registers of each 64-character step are
    // shared between two accumulators and joined at the end.
    __m256i a = _mm256_setzero_si256(), b = a;
    std::size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        const __m256i* q = reinterpret_cast<const __m256i*>(p + i);
        a = _mm256_or_si256(_mm256_or_si256(a, _mm256_loadu_si256(q)), _mm256_or_si256(_mm256_loadu_si256(q + 1), _mm256_loadu_si256(q + 2)));
        b = _mm256_or_si256(_mm256_or_si256(b, _mm256_loadu_si256(q + 3)), _mm256_or_si256(_mm256_loadu_si256(q + 4), _mm256_loadu_si256(q + 5)));
        a = _mm256_or_si256(a, _mm256_or_si256(_mm256_loadu_si256(q + 6), _mm256_loadu_si256(q + 7)));
    }
    const __m256i all = _mm256_or_si256(a, b);
    // The eight 32-bit lanes are folded to four, then two, then one, which holds every bit seen so
    // far.
    const __m128i half = _mm_or_si128(_mm256_castsi256_si128(all), _mm256_extracti128_si256(all, 1));
    const __m128i two = _mm_or_si128(half, _mm_unpackhi_epi64(half, half));
    const uint32_t bits = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_or_si128(two, _mm_srli_epi64(two, 32))));
    return Or_All_Plain(p, n, i, bits);
}

// Thirty-two characters below 0x100 to bytes: packing pairs of registers interleaves their halves,
// which the last step puts back in order.
[[gnu::target("avx2")]] void Narrow_8_32(const wchar_t* p, std::size_t n, unsigned char* out) {
    // After both packings the groups of four characters lie in the order 0, 8, 16, 24, 4, 12, 20,
    // 28 (first character of each). Taking groups 0, 4, 1, 5, 2, 6, 3, 7 makes that 0, 4, 8 and so
    // on up to 28.
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    std::size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        const __m256i* q = reinterpret_cast<const __m256i*>(p + i);
        const __m256i ab = _mm256_packus_epi32(_mm256_loadu_si256(q), _mm256_loadu_si256(q + 1));
        const __m256i cd = _mm256_packus_epi32(_mm256_loadu_si256(q + 2), _mm256_loadu_si256(q + 3));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_permutevar8x32_epi32(_mm256_packus_epi16(ab, cd), order));
    }
    Narrow_Plain(p, n, i, out);
}

[[gnu::target("avx2")]] void Narrow_16_32(const wchar_t* p, std::size_t n, uint16_t* out) {
    std::size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        const __m256i* q = reinterpret_cast<const __m256i*>(p + i);
        __m256i* o = reinterpret_cast<__m256i*>(out + i);
        const __m256i ab = _mm256_packus_epi32(_mm256_loadu_si256(q), _mm256_loadu_si256(q + 1));
        const __m256i cd = _mm256_packus_epi32(_mm256_loadu_si256(q + 2), _mm256_loadu_si256(q + 3));
        // Packing works within 128-bit halves, leaving characters 0-3, 8-11, 4-7, 12-15. 0xD8
        // picks quarters 0, 2, 1, 3 and so swaps the middle two.
        _mm256_storeu_si256(o, _mm256_permute4x64_epi64(ab, 0xD8));
        _mm256_storeu_si256(o + 1, _mm256_permute4x64_epi64(cd, 0xD8));
    }
    Narrow_Plain(p, n, i, out);
}

// Eight characters from the eight bytes or units at p, each read as the widening's own operand.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i Wide_8(const unsigned char* p) {
    // Loads exactly eight bytes, so a step that ends at the buffer's last character reads nothing
    // past it. The overload for units loads sixteen for the same reason.
    return _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
}
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i Wide_8(const uint16_t* p) {
    return _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}

template <class Unit>
[[gnu::target("avx2")]] void Widen_32(const Unit* p, std::size_t n, wchar_t* out) {
    std::size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        __m256i* o = reinterpret_cast<__m256i*>(out + i);
        _mm256_storeu_si256(o, Wide_8(p + i));
        _mm256_storeu_si256(o + 1, Wide_8(p + i + 8));
        _mm256_storeu_si256(o + 2, Wide_8(p + i + 16));
        _mm256_storeu_si256(o + 3, Wide_8(p + i + 24));
    }
    // A shorter step for what is left, so the plain loop gets at most seven characters: 45 are
    // done as 32, 8 and 5.
    for (; i + 8 <= n; i += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), Wide_8(p + i));
    Widen_Plain(p, n, i, out);
}
#endif

uint32_t Or_All(const wchar_t* p, std::size_t n) {
#if VB_SIMD(AVX2)
    // VB_SIMD settles whether the vector code is built at all; this test decides at run time
    // whether it is used.
    if (vb::Use_Avx2()) return Or_All_32(p, n);
#endif
    return Or_All_Plain(p, n, 0, 0);
}

// Any width but 1 is handled as 2, so a width of 0 must be kept out by the caller, as Pack does.
void Narrow(const wchar_t* p, std::size_t n, unsigned width, unsigned char* out) {
    uint16_t* const out16 = reinterpret_cast<uint16_t*>(out);
#if VB_SIMD(AVX2)
    if (vb::Use_Avx2()) return width == 1 ? Narrow_8_32(p, n, out) : Narrow_16_32(p, n, out16);
#endif
    if (width == 1) Narrow_Plain(p, n, 0, out);
    else Narrow_Plain(p, n, 0, out16);
}

void Widen(const unsigned char* p, std::size_t n, unsigned width, wchar_t* out) {
    // Used only at width 2, where Append_Line's byte offset is a multiple of two.
    const uint16_t* const p16 = reinterpret_cast<const uint16_t*>(p);
#if VB_SIMD(AVX2)
    if (vb::Use_Avx2()) return width == 1 ? Widen_32(p, n, out) : Widen_32(p16, n, out);
#endif
    if (width == 1) Widen_Plain(p, n, 0, out);
    else Widen_Plain(p16, n, 0, out);
}

}  // namespace

Code_Lines::Packed_Buf::Packed_Buf(const Packed_Buf& other) : chars(other.chars), width(other.width) {
    if (other.bytes) {
        bytes.reset(new unsigned char[chars * width]);
        std::memcpy(bytes.get(), other.bytes.get(), chars * width);
    }
}

Code_Lines::Packed_Buf& Code_Lines::Packed_Buf::operator=(const Packed_Buf& other) {
    // The copy is made in full before anything is replaced, so a failed allocation leaves this
    // buffer as it was. The temporary must reach a move assignment; otherwise this line would call
    // itself without end.
    if (this != &other) *this = Packed_Buf(other);
    return *this;
}

void Code_Lines::Pack() {
    if (packed_.width != 0 || spans_.empty() || text_.empty()) return;
    // The whole buffer is tested, text no line uses included, so a wide character from a deleted
    // line still counts until the buffer is rebuilt.
    const uint32_t bits = Or_All(text_.data(), text_.size());
    // One character decides for all: with nothing above U+00E9 the width is 1, a euro sign
    // (U+20AC) makes it 2, and a character past U+FFFF leaves the text unpacked.
    const unsigned width = bits < 0x100 ? 1 : bits < 0x10000 ? 2 : 0;
    if (width == 0) return;
    // The storage is written before it is read (a fill first would cost as much as the packing).
    packed_.bytes.reset(new unsigned char[text_.size() * width]);
    Narrow(text_.data(), text_.size(), width, packed_.bytes.get());
    // The count includes unused text, and spans count characters rather than bytes, so they hold
    // unchanged in the packed form.
    packed_.chars = text_.size();
    packed_.width = width;
    // Swapping with an empty string gives the storage back; clear() would normally keep it.
    std::wstring().swap(text_);
}

void Code_Lines::Unpack() {
    // The wide text is already in place, so the borrowed storage is simply kept and the packed
    // copy dropped. Its surplus stays in dead_, and a later Take_Back does nothing.
    if (lent_) {
        packed_ = Packed_Buf();
        lent_ = false;
        return;
    }
    if (!Packed()) return;
    text_.resize(packed_.chars);
    Widen(packed_.bytes.get(), packed_.chars, packed_.width, text_.data());
    packed_ = Packed_Buf();
}

void Code_Lines::Lend(std::wstring& room) {
    if (!Packed()) return;
    const std::size_t n = packed_.chars;
    // Written over whole: storage that grows is not copied from the old first.
    if (room.size() < n) room.clear(), room.resize(n);
    Widen(packed_.bytes.get(), n, packed_.width, room.data());
    // The caller's storage becomes text_, and `room` holds the former text_ until Take_Back swaps
    // them again, so the same `room` must be passed there.
    text_.swap(room);
    // A room of 5000 characters lent to a module of 1200 has 3800 that no line uses. They are
    // counted as dead for the loan, and Take_Back subtracts them.
    lent_extra_ = text_.size() - n;
    dead_ += lent_extra_;
    lent_ = true;
}

// The packed form was kept all along, and its width bars Splice and Erase by contract, so there is
// nothing to write back.
void Code_Lines::Take_Back(std::wstring& room) {
    if (!lent_) return;
    text_.swap(room);
    dead_ -= lent_extra_;
    lent_ = false;
}

void Code_Lines::Append_Line(std::size_t i, std::wstring& out) const {
    const Span s = spans_[i];
    if (!Packed()) {
        out.append(text_, s.at, s.len);
        return;
    }
    const std::size_t from = out.size();
    out.resize(from + s.len);
    // Only this line is widened. The offset is made size_t before the multiplication, as a large
    // 32-bit offset times 2 could wrap.
    Widen(packed_.bytes.get() + std::size_t{s.at} * packed_.width, s.len, packed_.width, out.data() + from);
}

void Code_Lines::Unpack_Into(Code_Lines& out) const {
    const std::size_t n = Held();
    // The copy's buffer only grows, so that it is filled once for the largest module, not for each:
    // what it holds past these lines counts as text no line uses.
    if (out.text_.size() < n) out.text_.resize(n);
    if (Packed()) Widen(packed_.bytes.get(), n, packed_.width, out.text_.data());
    else std::wmemcpy(out.text_.data(), text_.data(), n);
    out.spans_.assign(spans_.begin(), spans_.end());
    // If the target's buffer has 10000 characters, this module fills 4000 and 100 of those are
    // dead, the target has 6100 dead.
    out.dead_ = dead_ + (out.text_.size() - n);
    out.packed_ = Packed_Buf();
}

Code_Lines::Code_Lines(std::wstring text, std::vector<Span> spans) : text_(std::move(text)), spans_(std::move(spans)) {
    if (text_.size() > k_Max_Held) throw std::length_error("module text too long");
    std::size_t live = 0;
    // Spans must not overlap or reach past the text, or the subtraction below gives a wrong count.
    // Line breaks left in the text belong to no span and count as dead.
    for (const Span& s : spans_) live += s.len;
    dead_ = text_.size() - live;
}

Code_Lines::Code_Lines(const std::vector<std::wstring>& lines) {
    std::size_t total = 0;
    for (const auto& l : lines) total += l.size();
    // Tested before the loop below casts offsets to 32 bits.
    if (total > k_Max_Held) throw std::length_error("module text too long");
    text_.reserve(total);
    spans_.reserve(lines.size());
    for (const auto& l : lines) {
        spans_.push_back(Span{static_cast<uint32_t>(text_.size()), static_cast<uint32_t>(l.size())});
        text_ += l;
    }
}

Code_Lines::Code_Lines(std::initializer_list<std::wstring_view> lines) {
    for (std::wstring_view l : lines) {
        spans_.push_back(Span{static_cast<uint32_t>(text_.size()), static_cast<uint32_t>(l.size())});
        text_ += l;
    }
    if (text_.size() > k_Max_Held) throw std::length_error("module text too long");
}

void Code_Lines::Dropped(std::size_t chars) { dead_ += chars; }

// `room` is the number of characters about to be added. With 8000 in use and a room of 200, 10200
// are reserved, a quarter of the used text being spare for later edits.
void Code_Lines::Compact(std::size_t room) {
    std::wstring fresh;
    fresh.reserve(Live() + Live() / 4 + room);
    for (Span& s : spans_) {
        // The new offset is noted first but stored only after the append, which still needs the
        // old one. Views into the old buffer end here.
        const uint32_t at = static_cast<uint32_t>(fresh.size());
        fresh.append(text_, s.at, s.len);
        s.at = at;
    }
    text_ = std::move(fresh);
    dead_ = 0;
}

// `text` must not view this buffer, which may be rebuilt or grow. With 1500 dead and 1000 used
// characters it is rebuilt first; with 900 dead it is not, however few are used, unless the limit
// would be passed.
uint32_t Code_Lines::Append(std::wstring_view text) {
    // Text no line uses is given back once it outweighs the text the lines use.
    if ((dead_ > Live() && dead_ >= 1024) || text_.size() + text.size() > k_Max_Held) Compact(text.size());
    // Rebuilding may not have freed enough, so the limit is tested again.
    if (text_.size() + text.size() > k_Max_Held) throw std::length_error("module text too long");
    const auto at = static_cast<uint32_t>(text_.size());
    text_.append(text);
    return at;
}

std::size_t Code_Lines::Splice(std::size_t first, std::size_t count, std::wstring_view text) {
    VB_CONTRACT(packed_.width == 0, "the lines are edited while their buffer is packed");
    // One line put over one at least as long: written in place.
    if (count == 1 && text.find_first_of(L"\r\n") == std::wstring_view::npos && text.size() <= spans_[first].len) {
        Span& s = spans_[first];
        // The new text may be a view of this same buffer and overlap its target, hence a move
        // rather than a copy.
        if (!text.empty()) std::wmemmove(text_.data() + s.at, text.data(), text.size());
        // A line of 40 characters replaced by one of 25 leaves 15 dead.
        Dropped(s.len - text.size());
        s.len = static_cast<uint32_t>(text.size());
        return 1;
    }
    std::size_t gone = 0;
    for (std::size_t i = first; i < first + count; ++i) gone += spans_[i].len;
    // The text goes in whole (its line breaks unused), after the old lines are let go.
    std::wstring copy;
    if (!text.empty() && text.data() >= text_.data() && text.data() < text_.data() + text_.size()) {
        copy.assign(text);  // a view of this buffer, which may move
        text = copy;
    }
    // The old spans go before Append so that a rebuild there neither counts nor copies the
    // replaced lines.
    spans_.erase(spans_.begin() + static_cast<std::ptrdiff_t>(first), spans_.begin() + static_cast<std::ptrdiff_t>(first + count));
    Dropped(gone);
    const uint32_t base = Append(text);
    std::vector<Span> add;
    std::size_t used = 0;
    Cut_Lines(text, [&](std::size_t at, std::size_t len) {
        add.push_back(Span{static_cast<uint32_t>(base + at), static_cast<uint32_t>(len)});
        used += len;
    });
    // "a", CR LF, "b" adds four characters, of which two are in lines; the two of the break are
    // dead from the start.
    Dropped(text.size() - used);
    spans_.insert(spans_.begin() + static_cast<std::ptrdiff_t>(first), add.begin(), add.end());
    return add.size();
}

void Code_Lines::Erase(std::size_t first, std::size_t count) {
    VB_CONTRACT(packed_.width == 0, "the lines are edited while their buffer is packed");
    // The lengths are summed before the spans are erased, as nothing else records them.
    std::size_t gone = 0;
    for (std::size_t i = first; i < first + count; ++i) gone += spans_[i].len;
    spans_.erase(spans_.begin() + static_cast<std::ptrdiff_t>(first), spans_.begin() + static_cast<std::ptrdiff_t>(first + count));
    Dropped(gone);
    // dead_ must return to 0 with the buffer, or it would count characters that no longer exist.
    if (spans_.empty()) {  // nothing left to keep: the buffer goes
        std::wstring().swap(text_);
        dead_ = 0;
    }
}

std::vector<std::wstring> Code_Lines::To_Vector() const {
    std::vector<std::wstring> out;
    out.reserve(size());
    for (std::wstring_view l : *this) out.emplace_back(l);
    return out;
}

// Lines are compared by content, so two objects are equal even when their offsets or unused text
// differ.
bool operator==(const Code_Lines& a, const Code_Lines& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

bool operator==(const Code_Lines& a, const std::vector<std::wstring>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

}  // namespace vbe
