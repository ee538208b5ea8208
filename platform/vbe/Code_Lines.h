// The lines of one module, held back to back in one buffer.
//
// A module read from its file keeps the file's decoded text as the buffer and each line as a span
// of it (offset and length), so that loading a project allocates once per module instead of once
// per line. Reading gives views of the buffer: a view stays valid only until the next edit of the
// same lines (copy it to a std::wstring to keep it across one). An edit writes a line that fits
// over the old one and any other text at the buffer's end; when the text no line uses outgrows the
// text the lines use, the live lines are copied into a fresh buffer in order.
//
// While no one reads a module, its buffer may be packed (Pack): a byte a character where every
// character is below U+0100, two where every one is below U+10000 (a module with a character past
// that stays as it is). The lines' places stay, so that size() still counts them; reading them needs
// the text back (Unpack, or Unpack_Into a copy that leaves this one packed).
#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Contract.h"

namespace vbe {

class Code_Lines {
public:
    struct Span {
        uint32_t at = 0, len = 0;  // offset into the buffer and length, in characters
    };

    Code_Lines() = default;
    // The buffer and the spans of its lines (every span inside `text`).
    Code_Lines(std::wstring text, std::vector<Span> spans);
    // A copy of separate lines (builders, tests).
    Code_Lines(const std::vector<std::wstring>& lines);  // NOLINT: converts as the old line list did
    Code_Lines(std::initializer_list<std::wstring_view> lines);

    std::size_t size() const { return spans_.size(); }
    bool empty() const { return spans_.empty(); }
    std::wstring_view operator[](std::size_t i) const {
        VB_CONTRACT(!Packed(), "the lines are read while their buffer is packed");
        return {text_.data() + spans_[i].at, spans_[i].len};
    }
    std::wstring_view front() const { return (*this)[0]; }
    std::wstring_view back() const { return (*this)[size() - 1]; }
    // Line i's characters, to be rewritten in place (the same length).
    std::span<wchar_t> Chars(std::size_t i) {
        VB_CONTRACT(packed_.width == 0, "the lines are rewritten while their buffer is packed");
        return {text_.data() + spans_[i].at, spans_[i].len};
    }
    // The end of the buffer the lines lie in: a scan may read on past a line's end up to it.
    const wchar_t* Held_End() const { return text_.data() + text_.size(); }

    class const_iterator {
    public:
        using iterator_concept = std::random_access_iterator_tag;
        using iterator_category = std::input_iterator_tag;
        using value_type = std::wstring_view;
        using difference_type = std::ptrdiff_t;
        using reference = std::wstring_view;
        using pointer = void;
        const_iterator() = default;
        const_iterator(const Code_Lines* lines, std::size_t i) : lines_(lines), i_(i) {}
        std::wstring_view operator*() const { return (*lines_)[i_]; }
        std::wstring_view operator[](difference_type n) const { return (*lines_)[i_ + static_cast<std::size_t>(n)]; }
        const_iterator& operator++() { return ++i_, *this; }
        const_iterator operator++(int) { auto t = *this; ++i_; return t; }
        const_iterator& operator--() { return --i_, *this; }
        const_iterator operator--(int) { auto t = *this; --i_; return t; }
        const_iterator& operator+=(difference_type n) { return i_ += static_cast<std::size_t>(n), *this; }
        const_iterator& operator-=(difference_type n) { return i_ -= static_cast<std::size_t>(n), *this; }
        friend const_iterator operator+(const_iterator a, difference_type n) { return a += n; }
        friend const_iterator operator+(difference_type n, const_iterator a) { return a += n; }
        friend const_iterator operator-(const_iterator a, difference_type n) { return a -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return static_cast<difference_type>(a.i_) - static_cast<difference_type>(b.i_);
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.i_ == b.i_; }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.i_ <=> b.i_; }

    private:
        const Code_Lines* lines_ = nullptr;
        std::size_t i_ = 0;
    };
    using iterator = const_iterator;
    using value_type = std::wstring_view;
    using size_type = std::size_t;
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    // Puts the lines of `text` (cut at CR LF, CR or LF; "" is one empty line) in place of `count`
    // lines from `first`; gives how many lines it put. `text` may be a view of these lines.
    std::size_t Splice(std::size_t first, std::size_t count, std::wstring_view text);
    void Erase(std::size_t first, std::size_t count);

    // Copies of the lines, for callers that keep them apart from the module.
    std::vector<std::wstring> To_Vector() const;
    operator std::vector<std::wstring>() const { return To_Vector(); }  // NOLINT
    friend bool operator==(const Code_Lines& a, const Code_Lines& b);
    friend bool operator==(const Code_Lines& a, const std::vector<std::wstring>& b);

    // Characters the buffer holds, and those of them the lines use (the tests' look inside).
    std::size_t Held() const { return Packed() ? packed_.chars : text_.size(); }
    std::size_t Live() const { return Held() - dead_; }

    // The buffer kept in a byte or two a character, its views ended; nothing where a character lies
    // past U+FFFF (or there are no lines). Only size() and empty() answer while it is packed.
    void Pack();
    bool Packed() const { return packed_.width != 0 && !lent_; }
    // The buffer as wide characters again (nothing where it is not packed); lines lent stay in the
    // storage lent, which is theirs from then on.
    void Unpack();
    // The packed lines read as wide characters from `room`'s storage (its buffer only grows: what it
    // holds past them counts as text no line uses) until Take_Back gives the storage back to `room`
    // and they are packed as they were. Lines are edited only after Unpack.
    void Lend(std::wstring& room);
    void Take_Back(std::wstring& room);
    // `out` made these lines, as wide characters, its storage reused (its buffer may hold more than
    // theirs, as text no line uses); these stay as they are held.
    void Unpack_Into(Code_Lines& out) const;
    std::size_t Length(std::size_t i) const { return spans_[i].len; }  // packed or not
    // Line i's text appended to `out`, packed or not.
    void Append_Line(std::size_t i, std::wstring& out) const;
    // The bytes the packed buffer takes (0 while not packed).
    std::size_t Packed_Bytes() const { return packed_.chars * packed_.width; }
    // The packed buffer while it holds the lines' text, packed or lent out (Packed_Width 0: none):
    // its characters of that many bytes, each line at its span's offset.
    const unsigned char* Packed_Data() const { return packed_.bytes.get(); }
    unsigned Packed_Width() const { return packed_.width; }
    std::size_t Packed_Chars() const { return packed_.chars; }
    const Span* Spans() const { return spans_.data(); }

private:
    // Adds `text` (no view of this buffer) at the buffer's end and gives its offset, compacting first
    // when needed.
    uint32_t Append(std::wstring_view text);
    void Compact(std::size_t room);
    void Dropped(std::size_t chars);

    // The packed buffer: `chars` characters of `width` bytes (0: not packed).
    struct Packed_Buf {
        std::unique_ptr<unsigned char[]> bytes;
        std::size_t chars = 0;
        unsigned width = 0;
        Packed_Buf() = default;
        Packed_Buf(const Packed_Buf& other);
        Packed_Buf(Packed_Buf&& other) noexcept = default;
        Packed_Buf& operator=(const Packed_Buf& other);
        Packed_Buf& operator=(Packed_Buf&& other) noexcept = default;
    };

    std::wstring text_;
    std::vector<Span> spans_;
    std::size_t dead_ = 0;  // characters of the buffer that no line uses
    Packed_Buf packed_;
    bool lent_ = false;           // text_ is storage lent while packed_ holds the lines
    std::size_t lent_extra_ = 0;  // the characters of that storage past them
};

}  // namespace vbe
