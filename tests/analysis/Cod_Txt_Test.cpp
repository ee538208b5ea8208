// The compact code text of the module table: every character reads back as it was written.
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/Mod_Ref.h"
#include "platform/vbe/Code_Lines.h"
#include "runtime/Code_Page.h"
#include "tests/support/Test_Env.h"

namespace {

class Cod_Txt_Test : public qt::Test_Env {};

TEST_F(Cod_Txt_Test, Every_Character_Reads_Back) {
    // ASCII runs of every length up to past thirty-two between runs of other characters of every
    // width, so that each run begins and ends at every place in a block of sixteen bytes and of
    // thirty-two (the text is read back thirty-two bytes at a time where the processor can).
    std::wstring mixed;
    const wchar_t others[] = {L'\u00e9', L'\u58f2', L'\uff71', static_cast<wchar_t>(0x1F600)};
    for (size_t run = 0; run <= 34; ++run) {
        mixed.append(run, static_cast<wchar_t>(L'a' + run));
        mixed.append(run % 3 + 1, others[run % 4]);
    }
    // The same with runs of different characters, which a character read from the wrong place of
    // its block does not match.
    std::wstring varied;
    for (size_t run = 0; run <= 40; ++run) {
        for (size_t i = 0; i < run; ++i) varied.push_back(static_cast<wchar_t>(L'!' + (run + i) % 90));
        varied.append(run % 2 + 1, others[run % 4]);
    }
    // Blocks of thirty-two characters (packed thirty-two at a time where the processor can), each
    // with one other character at the next place: every kind of character whose sixteen-bit or byte
    // saturation could pass for ASCII (U+0100 to U+7FFF, U+8000 and more, past the basic plane, past
    // U+10FFFF, negative).
    std::wstring blocks;
    size_t blocksBytes = 0;
    const wchar_t kinds[] = {static_cast<wchar_t>(0x100), L'\u00e9', L'\uff71', static_cast<wchar_t>(0x1F600),
                             static_cast<wchar_t>(0x110000), static_cast<wchar_t>(-2), static_cast<wchar_t>(0xDC80)};
    const size_t kindBytes[] = {2, 2, 3, 4, 5, 5, 3};
    for (size_t place = 0; place < 32; ++place) {
        for (size_t i = 0; i < 32; ++i) blocks.push_back(i == place ? kinds[place % 7] : static_cast<wchar_t>(L'!' + (place + i) % 90));
        blocksBytes += 31 + kindBytes[place % 7];
    }
    blocks += L"tail";
    blocksBytes += 4;
    size_t mixedBytes = 0, variedBytes = 0;
    for (wchar_t c : mixed) mixedBytes += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    for (wchar_t c : varied) variedBytes += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    struct Case {
        const char* Name;
        std::wstring Text;
        size_t Bytes;  // what the store keeps
    };
    const Case cases[] = {
        {"empty", L"", 0},
        {"ASCII", L"Option ExplicitDim i As Long", 28},
        {"two-byte characters", L"caf\u00e9 \u00a9", 8},
        {"Japanese", L"' 概要：売上", 17},
        {"half-width kana", L"ｱｲｳ", 9},
        {"kept byte (a lone low surrogate)", std::wstring(L"a") + static_cast<wchar_t>(0xDC92) + L"b", 5},
        {"lone high surrogate", std::wstring(1, static_cast<wchar_t>(0xD800)), 3},
        {"beyond the basic plane", std::wstring(1, static_cast<wchar_t>(0x1F600)), 4},
        {"past U+10FFFF", std::wstring(1, static_cast<wchar_t>(0x110000)) + L"x", 6},
        {"a negative value", std::wstring(1, static_cast<wchar_t>(-1)), 5},
        {"NUL", std::wstring(2, L'\0'), 2},
        // Runs of eight and more characters below U+0080 are read and written eight at a time.
        {"sixteen ASCII", L"0123456789abcdef", 16},
        {"ASCII runs of every length around others", mixed, mixedBytes},
        {"runs of different ASCII characters around others", varied, variedBytes},
        // A run of others inside sixteen characters goes on past them; one past U+10FFFF among ASCII.
        {"others across sixteen", std::wstring(14, L'a') + L"日本語テキストです" + std::wstring(20, L'b'), 61},
        {"past U+10FFFF among sixteen", L"0123456" + std::wstring(1, static_cast<wchar_t>(0x110000)) + L"89abcdefghijklmnop", 30},
        {"a negative value among the last eight", L"abc" + std::wstring(1, static_cast<wchar_t>(-3)) + L"defgh", 13},
        {"a negative value among the last four", L"abcdefghij" + std::wstring(1, static_cast<wchar_t>(-3)) + L"k", 16},
        {"a negative value in the last sixteen", L"0123456789abcdefgh" + std::wstring(1, static_cast<wchar_t>(-4)) + L"j", 24},
        {"a negative value among sixteen", L"0123456" + std::wstring(1, static_cast<wchar_t>(-2)) + L"89abcdefghijklmnop", 30},
        {"one other character at every place of thirty-two", blocks, blocksBytes},
        {"ASCII runs around others", L"Private mCount_As_Long 件数 ' 1234567" + std::wstring(1, static_cast<wchar_t>(0xDC80)) + L"End Sub!", 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Mod_Ref::Cod_Txt t(c.Text);
        EXPECT_EQ(t.Text(), c.Text);
        EXPECT_EQ(t.size(), c.Text.size());
        EXPECT_TRUE(t == c.Text);
        EXPECT_GE(t.Bytes(), c.Bytes);
        EXPECT_LE(t.Bytes(), c.Bytes + 15) << "a byte a character below U+0080, at most five for any other";
        if (!c.Text.empty()) {
            std::wstring other = c.Text;
            other.back() = other.back() == L'z' ? L'y' : L'z';
            EXPECT_FALSE(t == other) << "a text of the same length that differs in its last character";
            EXPECT_FALSE(t == c.Text.substr(1));
        }
    }
}

TEST_F(Cod_Txt_Test, Pieces_Join_In_Storage_Of_Their_Size) {
    const std::wstring_view pieces[] = {L"Sub 集計()", L"", L"    x = 1", L"End Sub"};
    Mod_Ref::Cod_Txt t(L"a much longer text that was there before: 0123456789");
    t.Assign_Pieces(pieces, 4);
    EXPECT_EQ(t.Text(), L"Sub 集計()    x = 1End Sub");
    EXPECT_EQ(t.Spare(), 0u) << "a shorter text does not keep the longer one's storage";
    EXPECT_EQ(L"CCd\t" + t, L"CCd\tSub 集計()    x = 1End Sub");
    std::wstring out = L"left from before, longer than the text";
    t.Text_Into(out);
    EXPECT_EQ(out, L"Sub 集計()    x = 1End Sub");
    t = std::wstring_view(L"short");
    EXPECT_EQ(t.Spare(), 0u) << "a text that fits inside the string gives the storage back";
    t = std::wstring_view();
    EXPECT_TRUE(t.empty());
    EXPECT_EQ(t.Text(), L"");
}

// Runs of characters of three bytes (written four and eight at a time and read back four at a time
// where the processor can) of every length up to past twelve, after ASCII of lengths either side of a
// block, each run broken at every place by a character of another width or by one at the edges of the
// three-byte range, read back as they were in the bytes each character takes, whether packed whole or
// as lines (a line between two others is packed from where it lies in the buffer, read on past its end).
TEST(Cod_Txt_Lines_Test, Runs_Of_Three_Byte_Characters_Broken_Anywhere_Read_Back) {
    const wchar_t threes[] = {static_cast<wchar_t>(0x800), L'\u58f2', static_cast<wchar_t>(0xD800), static_cast<wchar_t>(0xFFFF), L'\uff71'};
    const wchar_t breaks[] = {L'x', static_cast<wchar_t>(0x7FF), static_cast<wchar_t>(0x800), static_cast<wchar_t>(0xFFFF),
                              static_cast<wchar_t>(0x10000), static_cast<wchar_t>(0x110000), static_cast<wchar_t>(-1), L'\0'};
    const auto bytes_of = [](wchar_t c) -> size_t {
        const uint32_t u = static_cast<uint32_t>(c);
        return u < 0x80 ? 1 : u < 0x800 ? 2 : u < 0x10000 ? 3 : u < 0x110000 ? 4 : 5;
    };
    std::wstring buf;
    std::vector<vbe::Code_Lines::Span> spans;
    std::vector<std::wstring> texts;
    for (size_t lead : {0, 2, 29, 33})
        for (size_t run = 1; run <= 13; ++run)
            for (size_t at = 0; at <= run; ++at)
                for (wchar_t brk : breaks) {
                    std::wstring line;
                    for (size_t k = 0; k < lead; ++k) line += static_cast<wchar_t>(L'a' + k % 26);
                    for (size_t k = 0; k < run; ++k) line += k == at ? brk : threes[(run + k) % 5];
                    if (at == run) line += brk;
                    line += L"cd";
                    size_t bytes = 0;
                    for (wchar_t c : line) bytes += bytes_of(c);
                    SCOPED_TRACE(testing::Message() << lead << " ASCII, a run of " << run << " broken at " << at << " by U+"
                                                    << std::hex << static_cast<uint32_t>(brk));
                    const Mod_Ref::Cod_Txt t(line);
                    ASSERT_TRUE(t == line);
                    ASSERT_EQ(t.Text(), line);
                    ASSERT_EQ(t.Bytes(), bytes);
                    buf += L"\r\n";
                    spans.push_back({static_cast<uint32_t>(buf.size()), static_cast<uint32_t>(line.size())});
                    buf += line;
                    texts.push_back(line);
                }
    // A last line of one character: the lines before it are written with the room the text's own
    // size gives.
    buf += L"\r\nx";
    spans.push_back({static_cast<uint32_t>(buf.size() - 1), 1});
    texts.push_back(L"x");
    const vbe::Code_Lines lines(buf, spans);
    for (size_t i = 1; i + 1 < texts.size(); ++i) {
        Mod_Ref::Cod_Txt t;
        t.Assign_Lines(lines, i - 1, 0, i + 1, texts[i + 1].size());
        const std::wstring joined = texts[i - 1] + texts[i] + texts[i + 1];
        ASSERT_EQ(t.Text(), joined) << "line " << i;
        ASSERT_EQ(t.Bytes(), Mod_Ref::Cod_Txt(joined).Bytes()) << "line " << i;
    }
    std::wstring joined;
    for (const std::wstring& l : texts) joined += l;
    Mod_Ref::Cod_Txt t;
    t.Assign_Lines(lines, 0, 1, texts.size() - 1, 1);
    EXPECT_TRUE(t == std::wstring_view(joined).substr(1));
    EXPECT_EQ(t.Bytes(), Mod_Ref::Cod_Txt(std::wstring_view(joined).substr(1)).Bytes());
}

TEST(Cod_Txt_Lines_Test, Lines_Packed_Where_They_Lie_Are_Their_Text) {
    // Lines of every length up to past thirty-two, some with other characters at every place of a
    // block, each followed in the buffer by a line break or by other characters (read with its last
    // block and dropped); the last line ends the buffer.
    std::wstring buf;
    std::vector<vbe::Code_Lines::Span> spans;
    std::vector<std::wstring> texts;
    for (size_t n = 0; n <= 40; ++n) {
        std::wstring line;
        for (size_t k = 0; k < n; ++k)
            line += n % 3 == 0 && k % 7 == n % 7 ? (k % 2 ? L'\u58f2' : static_cast<wchar_t>(0x1F600)) : static_cast<wchar_t>(L'a' + k % 26);
        if (n > 0) buf += n % 2 ? L"\r\n" : L"日本語テキストです";
        spans.push_back({static_cast<uint32_t>(buf.size()), static_cast<uint32_t>(n)});
        buf += line;
        texts.push_back(line);
    }
    const vbe::Code_Lines lines(buf, spans);
    struct Case {
        size_t First, Head, Last, Tail;
    };
    const size_t end = texts.size() - 1;
    const Case cases[] = {{0, 0, end, texts[end].size()}, {3, 1, 37, 30}, {17, 16, 17, 17}, {30, 2, end, 40}, {5, 0, 5, 5}, {33, 4, end, 39}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lines " << c.First << " to " << c.Last);
        std::wstring joined;
        for (size_t i = c.First; i <= c.Last; ++i)
            joined += std::wstring_view(texts[i]).substr(0, i == c.Last ? c.Tail : std::wstring::npos).substr(i == c.First ? c.Head : 0);
        size_t bytes = 0;
        for (wchar_t ch : joined) bytes += ch < 0x80 ? 1 : ch < 0x800 ? 2 : ch < 0x10000 ? 3 : 4;
        Mod_Ref::Cod_Txt t;
        t.Assign_Lines(lines, c.First, c.Head, c.Last, c.Tail);
        EXPECT_EQ(t.Text(), joined);
        EXPECT_EQ(t.size(), joined.size());
        EXPECT_EQ(t.Bytes(), bytes);
    }
}

TEST(Cod_Txt_Lines_Test, Lines_Lent_From_Their_Packed_Buffer_Are_Their_Text) {
    // A module's lines read while its buffer is packed (a byte or two a character) and lent out
    // wide: lines of every length past two blocks, ASCII or with another character at every place
    // of a block (U+8000 and more among them, negative as sixteen-bit numbers), each followed in the
    // buffer by a line break or by other characters its last block reads and drops.
    struct Case {
        const char* Name;
        std::wstring Others;
        unsigned Width;
    };
    const Case cases[] = {
        {"a byte a character", {L'\u00e9', static_cast<wchar_t>(0x80), static_cast<wchar_t>(0xFF)}, 1},
        {"two bytes a character",
         {static_cast<wchar_t>(0x100), L'\u58f2', static_cast<wchar_t>(0x8000), L'\uff71', static_cast<wchar_t>(0xFFFF), L'\u00e9'},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::wstring buf;
        std::vector<vbe::Code_Lines::Span> spans;
        std::vector<std::wstring> texts;
        for (size_t n = 0; n <= 70; ++n) {
            std::wstring line;
            for (size_t k = 0; k < n; ++k)
                line += n % 3 == 0 && k == n * 7 % (n + 1) ? c.Others[(n + k) % c.Others.size()] : static_cast<wchar_t>(L'a' + k % 26);
            if (n > 0) buf += n % 2 ? std::wstring(L"\r\n") : std::wstring(3, c.Others[n % c.Others.size()]);
            spans.push_back({static_cast<uint32_t>(buf.size()), static_cast<uint32_t>(n)});
            buf += line;
            texts.push_back(line);
        }
        buf += L"\r\nx";  // a last line of one character ends the buffer
        spans.push_back({static_cast<uint32_t>(buf.size() - 1), 1});
        texts.push_back(L"x");
        vbe::Code_Lines lines(buf, spans);
        lines.Pack();
        ASSERT_EQ(lines.Packed_Width(), c.Width);
        std::wstring room;
        lines.Lend(room);
        const size_t end = texts.size() - 1;
        for (size_t first : {size_t{0}, size_t{1}, size_t{33}})
            for (size_t last : {first + 2, end - 1, end}) {
                SCOPED_TRACE(testing::Message() << "lines " << first << " to " << last);
                std::wstring joined;
                for (size_t i = first; i <= last; ++i) joined += texts[i];
                Mod_Ref::Cod_Txt t;
                t.Assign_Lines(lines, first, 0, last, texts[last].size());
                EXPECT_EQ(t.Text(), joined);
                EXPECT_EQ(t.Bytes(), Mod_Ref::Cod_Txt(joined).Bytes());
            }
        lines.Take_Back(room);
        EXPECT_TRUE(lines.Packed()) << "read so, the lines stay packed";
    }
}

}  // namespace

namespace {

// `lines` statements of 17 characters, with `typed` after the first half of them.
std::wstring Long_Code(int lines, std::wstring_view typed) {
    std::wstring out;
    for (int i = 0; i < lines; ++i) {
        if (i == lines / 2) out += typed;
        out += L"    k = k + " + std::to_wstring(10000 + i);
    }
    return out;
}

// The characters two texts have in common at their beginnings and their ends, counted on their
// bytes: a character that differs in its last byte alone is not in common.
TEST(Cod_Txt_Ends_Test, Common_Ends_Count_Whole_Characters) {
    struct Case {
        const char* Name;
        std::wstring A, B;
        size_t Head, Tail;
    };
    const Case cases[] = {
        {"equal", L"Sub A()End Sub", L"Sub A()End Sub", 14, 0},
        {"a line typed between", L"Sub A()End Sub", L"Sub A()x = 1End Sub", 7, 7},
        {"one ASCII character changed", L"abcXdef", L"abcYdef", 3, 3},
        {"a Japanese character changed in its last byte", L"売上あ件数", L"売上い件数", 2, 2},
        {"a shorter text inside a longer one", L"aaa", L"aaaaa", 3, 0},
        {"empty", L"", L"abc", 0, 0},
        {"past U+10FFFF", std::wstring(L"ab") + static_cast<wchar_t>(0x110000), std::wstring(L"ab") + static_cast<wchar_t>(0x110000), 0, 0},
        // Long enough to be compared and counted a block at a time, the difference inside a block,
        // and more bytes continuing characters than a byte counter holds.
        {"a line typed into a long module", Long_Code(40, L""), Long_Code(40, L"n = n + 7"), 20 * 17, 20 * 17},
        {"a Japanese character changed in a long text", std::wstring(2500, L'売') + L"あ" + std::wstring(2700, L'件'),
         std::wstring(2500, L'売') + L"い" + std::wstring(2700, L'件'), 2500, 2700},
        {"long texts differing in their first and last bytes alone", L"x" + std::wstring(100, L'集') + L"y",
         L"z" + std::wstring(100, L'集') + L"w", 0, 0},
    };
    for (const Case& c : cases) {
        const Mod_Ref::Cod_Txt a(c.A), b(c.B);
        EXPECT_EQ(a.Same_Ends(b), std::make_pair(c.Head, c.Tail)) << c.Name;
        EXPECT_EQ(b.Same_Ends(a), std::make_pair(c.Head, c.Tail)) << c.Name << " (the other way)";
    }
}

// The ends two texts have in common are compared sixty-four and sixteen bytes at a time where the
// processor can: they are those a comparison character by character finds, wherever the one
// difference falls in those blocks, whether a character is changed (in its last byte only, where it
// has more) or inserted.
TEST(Cod_Txt_Ends_Test, Common_Ends_Are_Those_Of_A_Character_By_Character_Comparison_Wherever_They_Differ) {
    std::wstring ascii, mixed;
    for (size_t i = 0; i < 150; ++i) ascii.push_back(static_cast<wchar_t>(L'!' + i % 90));
    for (int i = 0; i < 12; ++i) mixed += L"売上 x" + std::to_wstring(i) + L" = é" + static_cast<wchar_t>(0x1F600 + i) + L"	";
    const wchar_t inserted = L'Ω';  // in neither text
    for (const std::wstring& a : {ascii, mixed}) {
        const Mod_Ref::Cod_Txt packed(a);
        for (size_t d = 0; d < a.size(); ++d) {
            std::wstring changed = a, longer = a;
            changed[d] = static_cast<wchar_t>(a[d] + 1);  // as wide as it was
            longer.insert(d, 1, inserted);
            const Mod_Ref::Cod_Txt c(changed), l(longer);
            EXPECT_EQ(packed.Same_Ends(c), std::make_pair(d, a.size() - d - 1)) << "changed at " << d;
            EXPECT_EQ(c.Same_Ends(packed), std::make_pair(d, a.size() - d - 1)) << "changed at " << d;
            EXPECT_EQ(packed.Same_Ends(l), std::make_pair(d, a.size() - d)) << "inserted at " << d;
            EXPECT_EQ(l.Same_Ends(packed), std::make_pair(d, a.size() - d)) << "inserted at " << d;
        }
    }
}

}  // namespace

namespace {

// A text cut anywhere into a part of characters, a part read out of the packed text where it
// stands, and a part of characters again reads back as itself, in the bytes packing it whole gives.
TEST(Cod_Txt_Parts_Test, A_Text_Rebuilt_From_Its_Own_Bytes_Is_The_Text) {
    std::wstring mixed;
    for (int i = 0; i < 12; ++i) mixed += L"    MsgBox \"売上と件数\" & x" + std::to_wstring(i) + L"\r\n";
    mixed += std::wstring(70, L'a') + L"é" + std::wstring(3, static_cast<wchar_t>(0x1F600)) + L"終";
    const std::wstring texts[] = {std::wstring(150, L'k'), mixed};
    for (const std::wstring& text : texts) {
        const Mod_Ref::Cod_Txt packed(text);
        EXPECT_FALSE(packed.Has_Wide());
        for (size_t a = 0; a < text.size(); a += 7)
            for (size_t b = a; b <= text.size(); b += 13) {
                const size_t from = packed.Bytes_Of(0, a), to = from + packed.Bytes_Of(from, b - a);
                std::wstring out = L"before:";
                out.resize(7 + b - a + 16, L'?');
                ASSERT_EQ(packed.Put_Chars(from, b - a, out.data() + 7), to) << a << ".." << b;
                out.resize(7 + b - a);
                ASSERT_EQ(out, L"before:" + text.substr(a, b - a)) << a << ".." << b;
                const std::wstring_view v(text);
                const Mod_Ref::Cod_Txt::Part parts[] = {{v.substr(0, a)}, {{}, &packed, from, to, b - a}, {v.substr(b)}};
                Mod_Ref::Cod_Txt rebuilt;
                rebuilt.Assign_Parts(parts, 3);
                ASSERT_TRUE(rebuilt == text) << a << ".." << b;
                ASSERT_EQ(rebuilt.Bytes(), packed.Bytes()) << a << ".." << b;
            }
    }
    EXPECT_TRUE(Mod_Ref::Cod_Txt(std::wstring(L"x") + static_cast<wchar_t>(0x110000)).Has_Wide());
}

}  // namespace
