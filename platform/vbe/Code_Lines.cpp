#include "platform/vbe/Code_Lines.h"

#include <cwchar>
#include <limits>
#include <stdexcept>

namespace vbe {

namespace {

constexpr std::size_t k_Max_Held = std::numeric_limits<uint32_t>::max();

// The lines of `text` as (offset, length) within it: cut at CR LF, CR or LF; "" is one empty line.
template <class Put>
void Cut_Lines(std::wstring_view text, Put put) {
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

}  // namespace

Code_Lines::Code_Lines(std::wstring text, std::vector<Span> spans) : text_(std::move(text)), spans_(std::move(spans)) {
    if (text_.size() > k_Max_Held) throw std::length_error("module text too long");
    std::size_t live = 0;
    for (const Span& s : spans_) live += s.len;
    dead_ = text_.size() - live;
}

Code_Lines::Code_Lines(const std::vector<std::wstring>& lines) {
    std::size_t total = 0;
    for (const auto& l : lines) total += l.size();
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

void Code_Lines::Compact(std::size_t room) {
    std::wstring fresh;
    fresh.reserve(Live() + Live() / 4 + room);
    for (Span& s : spans_) {
        const uint32_t at = static_cast<uint32_t>(fresh.size());
        fresh.append(text_, s.at, s.len);
        s.at = at;
    }
    text_ = std::move(fresh);
    dead_ = 0;
}

uint32_t Code_Lines::Append(std::wstring_view text) {
    // Text no line uses is given back once it outweighs the text the lines use.
    if ((dead_ > Live() && dead_ >= 1024) || text_.size() + text.size() > k_Max_Held) Compact(text.size());
    if (text_.size() + text.size() > k_Max_Held) throw std::length_error("module text too long");
    const auto at = static_cast<uint32_t>(text_.size());
    text_.append(text);
    return at;
}

std::size_t Code_Lines::Splice(std::size_t first, std::size_t count, std::wstring_view text) {
    // One line put over one at least as long: written in place.
    if (count == 1 && text.find_first_of(L"\r\n") == std::wstring_view::npos && text.size() <= spans_[first].len) {
        Span& s = spans_[first];
        if (!text.empty()) std::wmemmove(text_.data() + s.at, text.data(), text.size());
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
    spans_.erase(spans_.begin() + static_cast<std::ptrdiff_t>(first), spans_.begin() + static_cast<std::ptrdiff_t>(first + count));
    Dropped(gone);
    const uint32_t base = Append(text);
    std::vector<Span> add;
    std::size_t used = 0;
    Cut_Lines(text, [&](std::size_t at, std::size_t len) {
        add.push_back(Span{static_cast<uint32_t>(base + at), static_cast<uint32_t>(len)});
        used += len;
    });
    Dropped(text.size() - used);
    spans_.insert(spans_.begin() + static_cast<std::ptrdiff_t>(first), add.begin(), add.end());
    return add.size();
}

void Code_Lines::Erase(std::size_t first, std::size_t count) {
    std::size_t gone = 0;
    for (std::size_t i = first; i < first + count; ++i) gone += spans_[i].len;
    spans_.erase(spans_.begin() + static_cast<std::ptrdiff_t>(first), spans_.begin() + static_cast<std::ptrdiff_t>(first + count));
    Dropped(gone);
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
