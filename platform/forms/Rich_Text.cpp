/*
 * Keeps rich text as one string, with character looks in runs, paragraph starts and pictures
 * beside it, and turns it from and into RTF. These parts share the string's positions, so an edit
 * or a read has to move them together. Reading is one pass over the source with a stack of group
 * states, appending text and looks as they come and decoding pictures from the hex of a metafile.
 * Writing builds colour table and body first and then puts the header in front, in a form the
 * reader takes back. Separately, RTF strings are held as shared pieces, packed or not, and joined
 * when the whole is asked for.
 */
#include "platform/forms/Rich_Text.h"

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <unordered_map>

#include "runtime/Code_Page.h"

namespace forms {

// ---- Rich_Doc -----------------------------------------------------------------------------------

long Rich_Doc::Para_Index(long pos) const {
    // Finds the last paragraph that starts at or before pos, which needs Paras in rising order of
    // Start. With starts 0, 3 and 8, a pos of 3 or 7 gives index 1; a pos before the first start
    // gives 0.
    auto it = std::upper_bound(Paras.begin(), Paras.end(), pos,
                               [](long p, const Rich_Para& para) { return p < para.Start; });
    return it == Paras.begin() ? 0 : static_cast<long>(it - Paras.begin()) - 1;
}

// Paras must hold at least one entry, since an empty list gives index 0 too.
const Rich_Para& Rich_Doc::Para_At(long pos) const { return Paras[static_cast<size_t>(Para_Index(pos))]; }

// One default paragraph stays, because lookups index Paras without a test. The document's font and
// colour fields keep their values.
void Rich_Doc::Clear() {
    Text.clear();
    Fmt.clear();
    Paras.assign(1, Rich_Para{});
    Pictures.clear();
}

// Swaps a range for new text of one look. A start or length outside the text is clamped, so a
// start past the end appends. No picture is added: a Picture_Char in the new text has no entry in
// Pictures until a caller puts one there.
void Rich_Doc::Replace(long start, long length, std::wstring_view text, const Char_Fmt& fmt) {
    const long n = static_cast<long>(Text.size());
    start = std::clamp(start, 0L, n);
    length = std::clamp(length, 0L, n - start);
    if (Paras.empty()) Paras.push_back(Rich_Para{});
    // Pictures inside the replaced range go; those after it move.
    std::map<long, Rich_Pic> pics;
    // Positions after the range shift by this much: two characters replaced by five give 3, so a
    // picture at 10 moves to 13.
    const long delta = static_cast<long>(text.size()) - length;
    for (auto& [p, b] : Pictures) {
        if (p < start) pics.emplace(p, std::move(b));
        else if (p >= start + length) pics.emplace(p + delta, std::move(b));
    }
    Pictures = std::move(pics);
    // Paragraph starts: drop those inside the range, move those after it, add the new ones.
    const Rich_Para base = Para_At(start);
    std::vector<Rich_Para> paras;
    // A start inside the range or exactly at its end goes, as the break before it is replaced.
    // Deleting two characters at 1 from "a\r\nb" (starts 0 and 3) drops the 3 and leaves one
    // paragraph, "ab", with the first one's spacing.
    for (const auto& p : Paras) {
        if (p.Start <= start) paras.push_back(p);
        else if (p.Start > start + length) paras.push_back({p.Start + delta, p.Space, p.Mult});
    }
    // A paragraph starts after an LF, or after a CR with no LF behind it, so a CR LF pair counts
    // once. New ones take the spacing of the paragraph they are put into.
    for (size_t i = 0; i + 1 < text.size() + 1; ++i) {
        if (text[i] == L'\n' || (text[i] == L'\r' && (i + 1 >= text.size() || text[i + 1] != L'\n')))
            paras.push_back({start + static_cast<long>(i) + 1, base.Space, base.Mult});
    }
    // The new starts were added behind the moved ones, but Para_Index searches by halves and needs
    // them in order.
    std::sort(paras.begin(), paras.end(), [](const Rich_Para& a, const Rich_Para& b) { return a.Start < b.Start; });
    paras.erase(std::unique(paras.begin(), paras.end(),
                            [](const Rich_Para& a, const Rich_Para& b) { return a.Start == b.Start; }),
                paras.end());
    Paras = std::move(paras);
    // Text and looks change by the same range and count, so that positions in both still agree.
    Text.replace(static_cast<size_t>(start), static_cast<size_t>(length), text);
    Fmt.Replace(static_cast<size_t>(start), static_cast<size_t>(length), text.size(), fmt);
}

// ---- Fmt_Runs -----------------------------------------------------------------------------------

Char_Fmt Fmt_Runs::operator[](size_t i) const {
    // A run reaches from its Start to the next run's Start, so the one before the first later run
    // covers i. This needs a run starting at 0; without runs there is nothing to step back to.
    const auto it = std::upper_bound(runs_.begin(), runs_.end(), i, [](size_t p, const Run& r) { return p < r.Start; });
    return std::prev(it)->Fmt;
}

void Fmt_Runs::Join() {
    // Merges neighbours of equal look in place. A run stores no length, so dropping the later of
    // two lets the earlier one reach on to the next start.
    size_t k = 0;
    for (size_t i = 0; i < runs_.size(); ++i)
        if (k == 0 || !(runs_[k - 1].Fmt == runs_[i].Fmt)) runs_[k++] = runs_[i];
    runs_.resize(k);
}

namespace {
// The runs as (length, look) pieces, cut where [from, to) begins and ends; each piece's part inside
// it changed by `inside` (which may leave it out by returning false).
template <class Runs, class Inside>
std::vector<std::pair<size_t, Char_Fmt>> Fmt_Pieces(const Runs& runs, size_t n, size_t from, size_t to, Inside inside) {
    // A run crossing both cuts yields three pieces: a run of 10 cut by [3, 5) gives lengths 3, 2
    // and 5, the middle one passed through `inside`. When from equals to there is no middle, but
    // the run is still cut there, which an insertion needs.
    std::vector<std::pair<size_t, Char_Fmt>> out;
    out.reserve(runs.size() + 3);
    for (size_t r = 0; r < runs.size(); ++r) {
        const size_t a = runs[r].Start, b = r + 1 < runs.size() ? runs[r + 1].Start : n;
        if (a < std::min(b, from)) out.emplace_back(std::min(b, from) - a, runs[r].Fmt);
        const size_t ia = std::max(a, from), ib = std::min(b, to);
        if (ia < ib) {
            Char_Fmt f = runs[r].Fmt;
            if (inside(f)) out.emplace_back(ib - ia, f);
        }
        if (std::max(a, to) < b) out.emplace_back(b - std::max(a, to), runs[r].Fmt);
    }
    return out;
}
}  // namespace

void Fmt_Runs::Replace(size_t start, size_t length, size_t count, const Char_Fmt& f) {
    start = std::min(start, n_);
    length = std::min(length, n_ - start);
    // Leaves out the replaced range. What remains is cut at start, so adding up lengths below
    // lands exactly on it.
    auto pieces = Fmt_Pieces(runs_, n_, start, start + length, [](Char_Fmt&) { return false; });
    // The new characters go where the replaced ones stood: after the pieces that end by start.
    size_t at = 0, before = 0;
    while (at < pieces.size() && before < start) before += pieces[at++].first;
    if (count > 0) pieces.insert(pieces.begin() + static_cast<long>(at), {count, f});
    // The runs are rebuilt from lengths, so no Start has to be shifted by hand. A count of 0 only
    // deletes.
    clear();
    for (const auto& [len, fmt] : pieces) Append(len, fmt);
}

void Fmt_Runs::Change(size_t start, size_t length, const std::function<void(Char_Fmt&)>& f) {
    start = std::min(start, n_);
    length = std::min(length, n_ - start);
    if (length == 0) return;
    // f runs once for a piece of equal look, not once per character, and works on a copy.
    const auto pieces = Fmt_Pieces(runs_, n_, start, start + length, [&](Char_Fmt& x) {
        f(x);
        return true;
    });
    clear();
    for (const auto& [len, fmt] : pieces) Append(len, fmt);
}

Rtf_Text::Rtf_Text(std::wstring whole) : Rtf_Text(std::move(whole), {}, {}) {}

Rtf_Text::Rtf_Text(std::wstring text, std::vector<std::wstring> groups, std::vector<std::pair<size_t, size_t>> at) {
    auto p = std::make_shared<Parts>();
    // Sizes are counted before the strings are moved away. An entry of `at` holds a position in
    // text and the index of the group to insert there; an index outside the groups throws. A group
    // inserted at several places counts each time.
    p->Size = text.size();
    for (const auto& [pos, g] : at) p->Size += groups.at(g).size();
    p->Text = std::move(text);
    p->Groups = std::move(groups);
    p->At = std::move(at);
    p_ = std::move(p);
}

namespace {

// A packed character of 0x80 or more: its low seven bits with the high bit set, then four bytes of
// seven bits each, so that only a character's first byte has its high bit set.
constexpr size_t Rtf_Wide_Len = 5;

// Reverses Pack_Into. U+3042 is packed as C2 60 00 00 00: the first byte gives 42, and 60 shifted
// by 7 gives 3000, together 3042. Input cut short inside a character ends with the bits read so
// far.
void Rtf_Unpack_Into(std::wstring& out, std::string_view packed) {
    for (size_t i = 0; i < packed.size(); ++i) {
        const auto b = static_cast<unsigned char>(packed[i]);
        if (b < 0x80) {
            out += static_cast<wchar_t>(b);
            continue;
        }
        uint32_t c = b & 0x7Fu;
        for (int k = 0; k < 4 && i + 1 < packed.size(); ++k)
            c |= static_cast<uint32_t>(static_cast<unsigned char>(packed[++i])) << (7 + 7 * k);
        out += static_cast<wchar_t>(c);
    }
}

}  // namespace

// Here the positions in `at` count bytes of the packed text, not characters. They have to lie
// between characters, as Str unpacks the stretches between them separately.
Rtf_Text Rtf_Text::Packed(std::string text, std::vector<std::wstring> groups, std::vector<std::pair<size_t, size_t>> at) {
    auto p = std::make_shared<Parts>();
    // A character's length: its first byte alone has the high bit set, eight bytes counted at a time.
    size_t firsts = 0, i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t w;
        std::memcpy(&w, text.data() + i, 8);
        // The mask and shift leave a 1 in each byte that had its high bit set; the multiplication
        // adds the eight up in the top byte. Byte order makes no difference to the sum.
        firsts += static_cast<size_t>((((w & 0x8080808080808080ull) >> 7) * 0x0101010101010101ull) >> 56);
    }
    for (; i < text.size(); ++i) firsts += static_cast<unsigned char>(text[i]) >> 7;
    // A wide character takes five bytes but counts as one: six bytes with one first byte among
    // them are 6 - 4 = 2 characters.
    p->Size = text.size() - firsts * (Rtf_Wide_Len - 1);
    for (const auto& [pos, g] : at) p->Size += groups.at(g).size();
    p->Pack = std::move(text);
    p->Is_Packed = true;
    p->Groups = std::move(groups);
    p->At = std::move(at);
    Rtf_Text r;
    r.p_ = std::move(p);
    return r;
}

// Writes text in packed form from end on and returns the new end. The size of room may run ahead
// of its content, so what lies past the returned end is not text. end must not exceed room.size(),
// or the unsigned difference wraps.
size_t Rtf_Text::Pack_Into(std::string& room, size_t end, std::wstring_view text) {
    // Room for the worst case, five bytes a character, is made before the loop, which writes
    // without testing. The data pointer is taken only afterwards, since resize may move the
    // buffer.
    if (room.size() - end < text.size() * Rtf_Wide_Len)
        room.resize(std::max(room.size() * 2, end + text.size() * Rtf_Wide_Len));
    const wchar_t* s = text.data();
    const size_t n = text.size();
    char* o = room.data() + end;
    for (size_t i = 0;;) {
        for (; i + 8 <= n && vb::Narrow_Ascii_8(s + i, o); i += 8) o += 8;
        // Then one by one up to the next character beyond ASCII, at most eight.
        const size_t stop = std::min(n, i + 8);
        for (; i < stop && static_cast<uint32_t>(s[i]) < 0x80; ++i) *o++ = static_cast<char>(s[i]);
        // The test for the end comes first, so that s[i] exists below. Stopping at `stop` means
        // only ASCII was met, and the loop tries eight at a time again.
        if (i == n) break;
        if (i == stop) continue;
        const auto c = static_cast<uint32_t>(s[i++]);
        *o++ = static_cast<char>(0x80 | (c & 0x7F));
        for (int k = 0; k < 4; ++k) *o++ = static_cast<char>((c >> (7 + 7 * k)) & 0x7F);
    }
    return static_cast<size_t>(o - room.data());
}

std::wstring Rtf_Text::Unpack(std::string_view packed) {
    std::wstring s;
    s.reserve(packed.size());
    Rtf_Unpack_Into(s, packed);
    return s;
}

size_t Rtf_Text::size() const { return p_ ? p_->Size : 0; }

std::wstring Rtf_Text::Str() const {
    if (!p_) return {};
    if (p_->At.empty() && !p_->Is_Packed) return p_->Text;
    std::wstring s;
    s.reserve(p_->Size);
    auto piece = [&](size_t from, size_t to) {
        if (p_->Is_Packed) Rtf_Unpack_Into(s, std::string_view(p_->Pack).substr(from, to - from));
        else s.append(p_->Text, from, to - from);
    };
    // Stretches of text alternate with the inserted groups, so At has to rise in position; groups
    // at the same position follow each other in At's order. The last stretch asks for more than is
    // left and is cut at the string's end.
    size_t from = 0;
    for (const auto& [pos, g] : p_->At) {
        piece(from, pos);
        s += p_->Groups[g];
        from = pos;
    }
    piece(from, std::wstring::npos);
    return s;
}

bool Rtf_Text::Starts_With(std::wstring_view head) const {
    if (!p_) return head.empty();
    if (p_->Is_Packed) {
        const size_t bytes = head.size() * Rtf_Wide_Len;  // enough for the head's characters, however packed
        // A group inserted within those bytes could belong to the head, so the whole string is
        // built then. Otherwise a character cut at the end of the bytes lies beyond the part
        // compared.
        if (!p_->At.empty() && p_->At.front().first < bytes) return std::wstring_view(Str()).substr(0, head.size()) == head;
        return std::wstring_view(Unpack(std::string_view(p_->Pack).substr(0, bytes))).substr(0, head.size()) == head;
    }
    // An insertion at or after the head's length cannot change the head, so the text alone
    // decides.
    if (p_->At.empty() || p_->At.front().first >= head.size()) return std::wstring_view(p_->Text).substr(0, head.size()) == head;
    return std::wstring_view(Str()).substr(0, head.size()) == head;
}

Rich_Doc Plain_Doc(std::wstring_view text, const Char_Fmt& fmt) {
    Rich_Doc d;
    d.Paras.push_back(Rich_Para{});
    d.Default_Color = fmt.Color_;
    d.Base_Color = fmt.Color_;
    // Normalise lone CR and lone LF to CR LF, as the box shows them.
    std::wstring t;
    t.reserve(text.size());
    // A CR takes a following LF with it, so "a\rb\nc\r\nd" gets three CR LF pairs and, through
    // Replace, four paragraphs.
    for (size_t i = 0; i < text.size(); ++i) {
        wchar_t c = text[i];
        if (c == L'\r') {
            t += L"\r\n";
            if (i + 1 < text.size() && text[i + 1] == L'\n') ++i;
        } else if (c == L'\n') {
            t += L"\r\n";
        } else {
            t += c;
        }
    }
    d.Replace(0, 0, t, fmt);
    return d;
}

// ---- Metafile pictures --------------------------------------------------------------------------

namespace {

int Hex_Val(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

// Reads n bytes as a little-endian number. It tests no bounds: callers compare with the size
// first.
uint32_t Rd(const std::string& b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
    return v;
}

// Reads an uncompressed bitmap of 24 or 32 bits whose info header lies at `at`. Other formats, a
// side over 4096 or pixels that would run past the data give an empty Bitmap.
Bitmap Decode_Dib(const std::string& b, size_t at) {
    if (at + 40 > b.size()) return {};
    const uint32_t hdr = Rd(b, at, 4);
    const int w = static_cast<int32_t>(Rd(b, at + 4, 4));
    const int h_raw = static_cast<int32_t>(Rd(b, at + 8, 4));
    const int bits = static_cast<int>(Rd(b, at + 14, 2));
    const uint32_t compression = Rd(b, at + 16, 4);
    if (w <= 0 || w > 4096 || h_raw == 0 || std::abs(h_raw) > 4096 || compression != 0) return {};
    if (bits != 24 && bits != 32) return {};
    const int h = std::abs(h_raw);
    // Rows are padded to four bytes: 5 pixels of 24 bits are 15 bytes, stored as 16.
    const size_t stride = ((static_cast<size_t>(w) * bits / 8) + 3) & ~size_t{3};
    size_t px = at + hdr;
    if (px + stride * h > b.size()) return {};
    Bitmap bmp(w, h);
    for (int row = 0; row < h; ++row) {
        const int y = h_raw > 0 ? h - 1 - row : row;  // bottom row first unless top-down
        for (int x = 0; x < w; ++x) {
            const size_t o = px + row * stride + static_cast<size_t>(x) * (bits / 8);
            // The data holds blue, green, red, while a Color has red in its low byte. With 32 bits
            // the fourth byte is passed over.
            const Color blue = static_cast<uint8_t>(b[o]), green = static_cast<uint8_t>(b[o + 1]),
                        red = static_cast<uint8_t>(b[o + 2]);
            bmp.Set(x, y, red | (green << 8) | (blue << 16));
        }
    }
    return bmp;
}

// Walks the records up to the first one that carries a bitmap and returns that bitmap at its own
// size; other drawing records are passed over.
Bitmap Decode_Wmf(const std::string& b) {
    size_t at = 0;
    if (b.size() >= 22 && Rd(b, 0, 4) == 0x9AC6CDD7u) at = 22;  // placeable header
    if (at + 18 > b.size()) return {};
    at += Rd(b, at + 2, 2) * 2;  // header size in words
    while (at + 6 <= b.size()) {
        const size_t words = Rd(b, at, 4);
        const uint32_t fn = Rd(b, at + 4, 2);
        // A record's size counts its own three words for size and function, so a smaller one is
        // damage; with 0 the loop would never move on.
        if (fn == 0 || words < 3) break;
        // The bitmap follows the record's 6 leading bytes and its parameters, which take 22 bytes
        // here and 20 in DIBStretchBlt, where the 2-byte colour usage is absent.
        if (fn == 0x0F43) return Decode_Dib(b, at + 6 + 22);  // StretchDIB
        if (fn == 0x0B41) return Decode_Dib(b, at + 6 + 20);  // DIBStretchBlt
        at += words * 2;
    }
    return {};
}

}  // namespace

Bitmap Decode_Wmf_Hex(std::string_view hex) {
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    // Half a byte waits in hi for its second digit, so line ends or blanks may stand between the
    // two. An odd last digit is dropped.
    int hi = -1;
    for (char c : hex) {
        int v = Hex_Val(static_cast<wchar_t>(c));
        if (v < 0) continue;
        if (hi < 0) {
            hi = v;
        } else {
            bytes += static_cast<char>(hi * 16 + v);
            hi = -1;
        }
    }
    return Decode_Wmf(bytes);
}

namespace {

// A 24-bit picture as the metafile the builder writes: window extent, one StretchDIB record.
std::string Encode_Wmf(const Bitmap& bmp) {
    std::string b;
    auto w16 = [&](uint32_t v) { b += static_cast<char>(v & 0xFF); b += static_cast<char>((v >> 8) & 0xFF); };
    auto w32 = [&](uint32_t v) { w16(v & 0xFFFF); w16(v >> 16); };
    const size_t stride = ((static_cast<size_t>(bmp.Width) * 3) + 3) & ~size_t{3};
    const uint32_t img = static_cast<uint32_t>(stride * bmp.Height);
    // Sizes are in 16-bit words and have to match what is written below. For 16 by 16 pixels the
    // stride is 48 and img 768, so the record has (68 + 768) / 2 = 418 words and the file 9 + 5 +
    // 5 + 418 + 3 = 440.
    const uint32_t rec_words = (6 + 22 + 40 + img) / 2;
    const uint32_t total_words = 9 + 5 + 5 + rec_words + 3;
    w16(1); w16(9); w16(0x0300); w32(total_words); w16(0); w32(rec_words); w16(0);
    w32(5); w16(0x020B); w16(0); w16(0);
    // The extent is 423 whatever the bitmap's size, the same number Write_Rtf gives in \picw and
    // \pich.
    w32(5); w16(0x020C); w16(423); w16(423);
    w32(rec_words); w16(0x0F43); w32(0x00CC0020); w16(0);
    w16(bmp.Height); w16(bmp.Width); w16(0); w16(0); w16(423); w16(423); w16(0); w16(0);
    w32(40); w32(bmp.Width); w32(bmp.Height); w16(1); w16(24); w32(0); w32(img); w32(3780); w32(3780); w32(0); w32(0);
    // Bottom row first and blue before red, as Decode_Dib expects for a positive height.
    for (int y = bmp.Height - 1; y >= 0; --y) {
        size_t row = 0;
        for (int x = 0; x < bmp.Width; ++x, row += 3) {
            Color c = bmp.Get(x, y);
            b += static_cast<char>((c >> 16) & 0xFF);
            b += static_cast<char>((c >> 8) & 0xFF);
            b += static_cast<char>(c & 0xFF);
        }
        for (; row < stride; ++row) b += '\0';
    }
    w32(3); w16(0);
    return b;
}

// ---- Reader ---------------------------------------------------------------------------------------

enum class Dest { Text, Skip, Font_Tbl, Color_Tbl, Pict };

// What a closing brace brings back. The skip count and the paragraph spacing are kept outside it,
// so they run on past a group's end.
struct Group_State {
    Dest dest = Dest::Text;
    Char_Fmt fmt;
    int uc = 1;
    bool pict_owner = false;  // this group opened the picture
};

// Run splits the source, Control reads what follows a backslash, and Word acts on a control word.
// Bytes from \'hh wait in bytes_ until Flush decodes them, which has to happen before the look or
// destination changes. Run moves the document out, so a reader serves one source.
class Rtf_Reader {
public:
    Rtf_Reader(std::wstring_view src, Color def) : s_(src) {
        doc_.Default_Color = def;
        doc_.Base_Color = def;
        doc_.Paras.push_back(Rich_Para{});
        st_.fmt.Color_ = def;
    }

    Rich_Doc Run() {
        size_t i = 0;
        while (i < s_.size()) {
            wchar_t c = s_[i];
            if (c == L'{') {
                Flush();
                stack_.push_back(st_);
                // A group inside a picture must not count as its owner, or its end would decode
                // digits that are still incomplete.
                st_.pict_owner = false;
                ++i;
            } else if (c == L'}') {
                Flush();
                End_Group();
                ++i;
            } else if (c == L'\\') {
                // No Flush here: the two bytes of a double-byte character come as two \'hh in a
                // row and have to be decoded together, as \'82\'a0 is U+3042.
                i = Control(i + 1);
            } else if (c == L'\r' || c == L'\n') {
                ++i;
            } else {
                Flush();
                i = Put_Run(i);
            }
        }
        // Where the source stops early, groups still open are closed as if their braces were
        // there, so a picture or font name in them still counts.
        Flush();
        while (!stack_.empty()) End_Group();
        if (doc_.Font_Name.empty()) doc_.Font_Name = font_name_;
        return std::move(doc_);
    }

private:
    // The plain characters from i up to the next brace, backslash or line end, taken at once where
    // nothing waits to be skipped; returns the index after them.
    size_t Put_Run(size_t i) {
        if (st_.dest == Dest::Pict && skip_ == 0) return Put_Hex(i);
        size_t j = i;
        while (j < s_.size() && s_[j] != L'{' && s_[j] != L'}' && s_[j] != L'\\' && s_[j] != L'\r' && s_[j] != L'\n') ++j;
        // Skipped characters and table entries need Put_Char's handling one at a time; plain text
        // goes in as one stretch of one look.
        if (skip_ > 0 || (st_.dest != Dest::Text && st_.dest != Dest::Pict)) {
            for (; i < j; ++i) Put_Char(s_[i]);
            return j;
        }
        if (st_.dest == Dest::Text) {
            doc_.Text.append(s_.substr(i, j - i));
            doc_.Fmt.Append(j - i, st_.fmt);
        } else {
            for (; i < j; ++i)
                if (s_[i] < 128) pict_hex_ += static_cast<char>(s_[i]);
        }
        return j;
    }

    // A picture's digits from i: up to the group's end when no control word or group comes first
    // (line ends skipped), found by searches over the whole stretch rather than character by
    // character; returns the index after them.
    size_t Put_Hex(size_t i) {
        size_t j = s_.find(L'}', i);
        if (j == std::wstring_view::npos) j = s_.size();
        const std::wstring_view part = s_.substr(i, j - i);
        // npos is the largest value, so min gives the nearer of the two, or npos when neither
        // occurs.
        const size_t stop = std::min(part.find(L'\\'), part.find(L'{'));
        if (stop != std::wstring_view::npos) j = i + stop;
        const size_t at = pict_hex_.size();
        pict_hex_.resize(at + (j - i));
        char* out = pict_hex_.data() + at;
        // Each character is written, but out moves on only past a kept one, so the next overwrites
        // a dropped one. The resize after the loop cuts what is left over.
        for (size_t k = i; k < j; ++k) {
            const wchar_t c = s_[k];
            *out = static_cast<char>(c);
            out += c < 128 && c != L'\r' && c != L'\n';
        }
        pict_hex_.resize(static_cast<size_t>(out - pict_hex_.data()));
        return j;
    }

    void End_Group() {
        if (st_.pict_owner) {
            // A picture met again (a list's icons) is decoded once.
            auto known = pictures_.find(pict_hex_);
            // Digits that do not decode are remembered as an empty picture and are not tried again
            // either.
            if (known == pictures_.end()) known = pictures_.emplace(pict_hex_, Decode_Wmf_Hex(pict_hex_)).first;
            const Rich_Pic bmp = known->second;
            pict_hex_.clear();
            if (stack_.empty()) return;
            // The outer state has to be back first: its destination decides whether the picture
            // goes into the text, and its look goes with the character.
            st_ = stack_.back();
            stack_.pop_back();
            if (st_.dest == Dest::Text && !bmp.Get().Empty()) {
                long pos = static_cast<long>(doc_.Text.size());
                doc_.Text += Picture_Char;
                doc_.Fmt.push_back(st_.fmt);
                doc_.Pictures.emplace(pos, bmp);
            }
            return;
        }
        // A name in the font table may end with its group instead of a semicolon.
        if (st_.dest == Dest::Font_Tbl && font_index_ == 0 && doc_.Font_Name.empty() && !font_name_.empty())
            doc_.Font_Name = font_name_;
        if (stack_.empty()) return;
        st_ = stack_.back();
        stack_.pop_back();
    }

    // After the backslash at i; returns the index after the control.
    size_t Control(size_t i) {
        if (i >= s_.size()) return i;
        wchar_t c = s_[i];
        if (c == L'\'') {
            int hi = i + 1 < s_.size() ? Hex_Val(s_[i + 1]) : -1;
            int lo = i + 2 < s_.size() ? Hex_Val(s_[i + 2]) : -1;
            // With damaged digits only the quote is passed over, and reading goes on right behind
            // it.
            if (hi < 0 || lo < 0) return i + 1;
            if (skip_ > 0) {
                --skip_;
            } else if (st_.dest == Dest::Text || st_.dest == Dest::Font_Tbl) {
                bytes_ += static_cast<char>(hi * 16 + lo);
            }
            return i + 3;
        }
        Flush();
        if (!std::iswalpha(c) || c > 127) {
            switch (c) {
                case L'\\': case L'{': case L'}': Put_Char(c); break;
                case L'~': Put_Char(0xA0); break;
                case L'_': Put_Char(L'-'); break;
                case L'*': st_.dest = Dest::Skip; break;  // only known destinations are read
                case L'\r': case L'\n': Put_Break(); break;
                default: break;  // \- and other symbols: nothing to show
            }
            return i + 1;
        }
        size_t j = i;
        while (j < s_.size() && s_[j] < 128 && std::iswalpha(s_[j])) ++j;
        std::wstring word(s_.substr(i, j - i));
        bool has_num = false;
        bool neg = false;
        long num = 0;
        // A minus belongs to the word only with a digit behind it; otherwise it is left for the
        // text.
        if (j < s_.size() && s_[j] == L'-' && j + 1 < s_.size() && std::iswdigit(s_[j + 1])) {
            neg = true;
            ++j;
        }
        while (j < s_.size() && s_[j] < 128 && std::iswdigit(s_[j])) {
            has_num = true;
            num = num * 10 + (s_[j] - L'0');
            // Capped at each digit, so that a long row of them cannot overflow a 32-bit long.
            if (num > 100000000) num = 100000000;
            ++j;
        }
        if (neg) num = -num;
        // Only one blank goes: in "\b  x" the second is text.
        if (j < s_.size() && s_[j] == L' ') ++j;  // the delimiter blank belongs to the word
        Word(word, has_num, num);
        return j;
    }

    // A view: each comparison with a literal tests the length first.
    void Word(std::wstring_view w, bool has_num, long n) {
        // \b and \b1 switch on, \b0 switches off.
        auto on = [&] { return !has_num || n != 0; };
        // Lasts until the group's end restores the outer state; inner groups start with a copy of
        // it.
        if (st_.dest == Dest::Skip) return;
        if (w == L"fonttbl") { st_.dest = Dest::Font_Tbl; return; }
        if (w == L"colortbl") { st_.dest = Dest::Color_Tbl; return; }
        if (w == L"pict") { st_.dest = Dest::Pict; st_.pict_owner = true; pict_hex_.clear(); return; }
        if (w == L"stylesheet" || w == L"info" || w == L"fldinst" || w == L"header" || w == L"footer" ||
            w == L"listtable" || w == L"listoverridetable" || w == L"generator" || w == L"themedata" ||
            w == L"colorschememapping" || w == L"latentstyles" || w == L"datastore" || w == L"xmlnstbl" ||
            w == L"rsidtbl" || w == L"pntext" || w == L"nonshppict" || w == L"object") {
            st_.dest = Dest::Skip;
            return;
        }
        if (st_.dest == Dest::Color_Tbl) {
            // A component replaces its own byte: \red255\green128\blue0 makes 0x0080FF. The entry
            // is stored at its semicolon, in Put_Char.
            if (w == L"red") cur_color_ = (cur_color_ & ~0xFFu) | (static_cast<Color>(n) & 0xFF);
            else if (w == L"green") cur_color_ = (cur_color_ & ~0xFF00u) | ((static_cast<Color>(n) & 0xFF) << 8);
            else if (w == L"blue") cur_color_ = (cur_color_ & ~0xFF0000u) | ((static_cast<Color>(n) & 0xFF) << 16);
            if (w == L"red" || w == L"green" || w == L"blue") color_set_ = true;
            return;
        }
        if (st_.dest == Dest::Font_Tbl) {
            if (w == L"f") { font_index_ = n; font_name_.clear(); }
            return;
        }
        if (st_.dest == Dest::Pict) return;  // \wmetafile8 \picw ... describe the hex that follows
        // Spacing words act on the current paragraph at once, and Put_Break hands the spacing on
        // until it is changed. \cf gives Default_Color for 0, for an index past the table and for
        // an entry without components. \fs counts half points, and the first positive one stays:
        // \fs21 gives 10.5.
        if (w == L"par") Put_Break();
        else if (w == L"pard") { para_space_ = 0; para_mult_ = false; Set_Para(); }
        else if (w == L"sl") { para_space_ = has_num ? n : 0; Set_Para(); }
        else if (w == L"slmult") { para_mult_ = has_num && n == 1; Set_Para(); }
        else if (w == L"plain") { st_.fmt = Char_Fmt{}; st_.fmt.Color_ = doc_.Default_Color; }
        else if (w == L"cf") st_.fmt.Color_ = n > 0 && static_cast<size_t>(n) < colors_.size() && colors_[n].second
                                                   ? colors_[n].first : doc_.Default_Color;
        else if (w == L"b") st_.fmt.Bold = on();
        else if (w == L"i") st_.fmt.Italic = on();
        else if (w == L"ul") st_.fmt.Underline = on();
        else if (w == L"ulnone") st_.fmt.Underline = false;
        else if (w == L"strike") st_.fmt.Strike = on();
        else if (w == L"fs") { if (doc_.Font_Size == 0 && n > 0) doc_.Font_Size = n / 2.0; }
        else if (w == L"tab") Put_Char(L'\t');
        else if (w == L"line") Put_Char(L'\v');
        else if (w == L"uc") st_.uc = has_num ? static_cast<int>(std::max(0L, n)) : 1;
        else if (w == L"u") {
            // A UTF-16 unit, signed; a character above U+FFFF comes as a surrogate pair. A number
            // outside the unit's range is damage: the word is skipped and its fallback shows.
            const long u = n < 0 ? n + 65536 : n;
            if (!has_num || u < 0 || u > 0xFFFF) return;
            if (u >= 0xDC00 && u <= 0xDFFF && st_.dest == Dest::Text && skip_ == 0 && hi_at_ != 0 &&
                hi_at_ == doc_.Text.size()) {
                const long hi = doc_.Text.back();
                doc_.Text.back() = static_cast<wchar_t>(0x10000 + ((hi - 0xD800) << 10) + (u - 0xDC00));
                hi_at_ = 0;
            } else {
                // A high surrogate waits for its pair only where it was put: one skipped as the
                // fallback of the unit before it is not in the text.
                const size_t before = doc_.Text.size();
                Put_Char(static_cast<wchar_t>(u));
                if (u >= 0xD800 && u <= 0xDBFF && st_.dest == Dest::Text && doc_.Text.size() > before)
                    hi_at_ = doc_.Text.size();
            }
            skip_ = st_.uc;
        }
        // every other word: skipped
    }

    void Set_Para() {
        auto& p = doc_.Paras.back();
        p.Space = para_space_;
        p.Mult = para_mult_;
    }

    void Put_Break() {
        if (st_.dest != Dest::Text) return;
        doc_.Text += L"\r\n";
        // Two characters need two looks. The new paragraph starts behind them with the current
        // spacing.
        doc_.Fmt.push_back(st_.fmt);
        doc_.Fmt.push_back(st_.fmt);
        doc_.Paras.push_back({static_cast<long>(doc_.Text.size()), para_space_, para_mult_});
    }

    void Put_Char(wchar_t c) {
        // Comes before the destination is looked at, so a fallback inside a table is dropped as
        // well.
        if (skip_ > 0) {
            --skip_;
            return;
        }
        switch (st_.dest) {
            case Dest::Text:
                doc_.Text += c;
                doc_.Fmt.push_back(st_.fmt);
                break;
            case Dest::Font_Tbl:
                if (c == L';') {
                    if (font_index_ == 0 && doc_.Font_Name.empty()) doc_.Font_Name = font_name_;
                } else {
                    font_name_ += c;
                }
                break;
            case Dest::Color_Tbl:
                if (c == L';') {
                    // One entry is stored already, so this is index 1, where Write_Rtf puts a
                    // Base_Color that differs from Default_Color.
                    if (colors_.size() == 1 && color_set_) doc_.Base_Color = cur_color_;
                    colors_.emplace_back(cur_color_, color_set_);
                    cur_color_ = 0;
                    color_set_ = false;
                }
                break;
            case Dest::Pict:
                if (c < 128) pict_hex_ += static_cast<char>(c);
                break;
            case Dest::Skip:
                break;
        }
    }

    void Flush() {
        if (bytes_.empty()) return;
        // Decoded as code page 932, whatever the source declares. Control collects bytes for the
        // font table and text alone, so the else branch below is text.
        std::wstring t = vb::From_Cp932(bytes_);
        bytes_.clear();
        for (wchar_t c : t) {
            if (st_.dest == Dest::Font_Tbl) {
                font_name_ += c;
            } else {
                doc_.Text += c;
                doc_.Fmt.push_back(st_.fmt);
            }
        }
    }

    std::wstring_view s_;
    Rich_Doc doc_;
    Group_State st_;
    std::vector<Group_State> stack_;
    std::string bytes_;
    int skip_ = 0;
    long para_space_ = 0;
    bool para_mult_ = false;
    std::vector<std::pair<Color, bool>> colors_;  // index 0 is the automatic colour
    Color cur_color_ = 0;
    bool color_set_ = false;
    long font_index_ = -1;
    std::wstring font_name_;
    std::string pict_hex_;
    std::unordered_map<std::string, Rich_Pic> pictures_;  // decoded pictures by their hex digits, shared
    size_t hi_at_ = 0;  // text length just after a high surrogate read from \u, 0 when none waits
};

// One UTF-16 unit as \uN, signed as the format wants it, with "?" for readers that do not know it.
void Put_Unit(std::wstring& out, long u) {
    out += L"\\u" + std::to_wstring(u > 32767 ? u - 65536 : u) + L"?";
}

void Put_Escaped(std::wstring& out, wchar_t c) {
    const long v = static_cast<long>(c);
    if (c == L'\\' || c == L'{' || c == L'}') {
        out += L'\\';
        out += c;
    } else if (c == L'\t') {
        out += L"\\tab ";
    } else if (c == L'\v') {
        out += L"\\line ";
    } else if (c == L'\r' || c == L'\n') {
        Put_Unit(out, v);  // a line break inside a paragraph: a raw one would be read as layout
    } else if (v >= 0 && v < 128) {
        out += c;
    } else if (v > 0xFFFF && v <= 0x10FFFF) {
        // The reverse of the join in Word: 1F600 less 10000 is F600, whose upper bits 3D and lower
        // ten bits 200 give D83D and DE00.
        Put_Unit(out, 0xD800 + ((v - 0x10000) >> 10));
        Put_Unit(out, 0xDC00 + ((v - 0x10000) & 0x3FF));
    } else if (v >= 0 && v <= 0xFFFF) {
        Put_Unit(out, v);
    } else {
        out += L'?';  // not a character at all
    }
}

}  // namespace

Rich_Doc Read_Rtf(std::wstring_view rtf, Color default_color) {
    // Source without this opening, empty text included, is taken as plain text in the default
    // colour.
    if (rtf.substr(0, 5) != L"{\\rtf") {
        Char_Fmt f;
        f.Color_ = default_color;
        return Plain_Doc(rtf, f);
    }
    return Rtf_Reader(rtf, default_color).Run();
}

// Writes length characters from start, or up to the end of the text for a negative length.
std::wstring Write_Rtf(const Rich_Doc& doc, long start, long length) {
    const long n = static_cast<long>(doc.Text.size());
    start = std::clamp(start, 0L, n);
    const long end = length < 0 ? n : std::min(n, start + length);
    std::vector<Color> table;
    auto index_of = [&](Color c) -> long {
        // Index 0 is the empty first entry of the written table, so Default_Color is not listed
        // and the other colours count from 1.
        if (c == doc.Default_Color) return 0;
        auto it = std::find(table.begin(), table.end(), c);
        if (it != table.end()) return static_cast<long>(it - table.begin()) + 1;
        table.push_back(c);
        return static_cast<long>(table.size());
    };
    index_of(doc.Base_Color);  // the text colour keeps the first entry
    for (long i = start; i < end; ++i) index_of(doc.Fmt[static_cast<size_t>(i)].Color_);

    std::wstring body;
    // The look a reader starts with. Words are written only where a look differs from the one
    // before, so going from bold to plain gives just \b0.
    Char_Fmt cur;
    cur.Color_ = doc.Default_Color;
    // A paragraph's words open it: at the start and after each paragraph end, also when the last
    // paragraph is empty.
    auto put_pard = [&](long pos) {
        const auto& p = doc.Para_At(pos);
        body += L"\\pard";
        if (p.Space != 0) body += L"\\sl" + std::to_wstring(p.Space) + (p.Mult ? L"\\slmult1" : L"\\slmult0");
        body += L' ';
    };
    // Whether a paragraph starts at pos: a CR LF pair ends a paragraph only where one does.
    auto para_at = [&](long pos) {
        const long pi = doc.Para_Index(pos);
        return doc.Paras[static_cast<size_t>(pi)].Start == pos;
    };
    bool open = true;
    for (long i = start; i < end; ++i) {
        if (open) {
            put_pard(i);
            open = false;
        }
        const Char_Fmt& f = doc.Fmt[static_cast<size_t>(i)];
        std::wstring w;
        if (f.Color_ != cur.Color_) w += L"\\cf" + std::to_wstring(index_of(f.Color_));
        if (f.Bold != cur.Bold) w += f.Bold ? L"\\b" : L"\\b0";
        if (f.Italic != cur.Italic) w += f.Italic ? L"\\i" : L"\\i0";
        if (f.Underline != cur.Underline) w += f.Underline ? L"\\ul" : L"\\ulnone";
        if (f.Strike != cur.Strike) w += f.Strike ? L"\\strike" : L"\\strike0";
        // One blank closes the words and is eaten by the reader; without it a letter or digit
        // after them would join the last word.
        if (!w.empty()) body += w + L' ';
        cur = f;
        const wchar_t c = doc.Text[static_cast<size_t>(i)];
        if (c == L'\r' && i + 1 < end && doc.Text[static_cast<size_t>(i) + 1] == L'\n' && para_at(i + 2)) {
            body += L"\\par\r\n";
            ++i;
            open = true;
        } else if (c == Picture_Char && doc.Pictures.count(i)) {
            // A Picture_Char without an entry in Pictures does not come here but is written as a
            // character.
            std::string wmf = Encode_Wmf(doc.Pictures.at(i));
            body += L"{\\pict\\wmetafile8\\picw423\\pich423\\picwgoal240\\pichgoal240\r\n";
            static const char* hex = "0123456789abcdef";
            for (size_t k = 0; k < wmf.size(); ++k) {
                uint8_t b = static_cast<uint8_t>(wmf[k]);
                body += static_cast<wchar_t>(hex[b >> 4]);
                body += static_cast<wchar_t>(hex[b & 15]);
                // Breaks the line after 39 bytes, which is 78 digits; the reader leaves line ends
                // out of the hex.
                if (k % 39 == 38) body += L"\r\n";
            }
            body += L"}";
        } else {
            Put_Escaped(body, c);
        }
    }
    // Gives an empty last paragraph its words, and an empty range too. A range that stops after a
    // break further up gets none, as the next paragraph is not part of it.
    if (open && (end == n || end == start)) put_pard(end);
    std::wstring out = L"{\\rtf1\\ansi\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset128 ";
    for (wchar_t c : doc.Font_Name) Put_Escaped(out, c);
    out += L";}}{\\colortbl ;";
    for (Color c : table)
        out += L"\\red" + std::to_wstring(c & 0xFF) + L"\\green" + std::to_wstring((c >> 8) & 0xFF) + L"\\blue" +
               std::to_wstring((c >> 16) & 0xFF) + L";";
    out += L"}\\f0";
    // Half points, rounded: 10.5 gives 21. The blank added next closes the last word and does not
    // show as text.
    if (doc.Font_Size > 0) out += L"\\fs" + std::to_wstring(static_cast<long>(doc.Font_Size * 2 + 0.5));
    out += L' ';
    out += body;
    out += L"}";
    return out;
}

}  // namespace forms
