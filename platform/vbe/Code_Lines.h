// The lines of one module, held back to back in one buffer.
//
// A module read from its file keeps the file's decoded text as the buffer and each line as a span
// of it (offset and length), so that loading a project allocates once per module instead of once
// per line. Reading gives views of the buffer: a view stays valid only until the next edit of the
// same lines (copy it to a std::wstring to keep it across one). An edit writes a line that fits
// over the old one and any other text at the buffer's end; when the text no line uses outgrows the
// text the lines use, the live lines are copied into a fresh buffer in order.
#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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
    std::wstring_view operator[](std::size_t i) const { return {text_.data() + spans_[i].at, spans_[i].len}; }
    std::wstring_view front() const { return (*this)[0]; }
    std::wstring_view back() const { return (*this)[size() - 1]; }
    // Line i's characters, to be rewritten in place (the same length).
    std::span<wchar_t> Chars(std::size_t i) { return {text_.data() + spans_[i].at, spans_[i].len}; }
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
    std::size_t Held() const { return text_.size(); }
    std::size_t Live() const { return text_.size() - dead_; }

private:
    // Adds `text` (no view of this buffer) at the buffer's end and gives its offset, compacting first
    // when needed.
    uint32_t Append(std::wstring_view text);
    void Compact(std::size_t room);
    void Dropped(std::size_t chars);

    std::wstring text_;
    std::vector<Span> spans_;
    std::size_t dead_ = 0;  // characters of text_ that no line uses
};

}  // namespace vbe
