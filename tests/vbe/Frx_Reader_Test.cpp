// The controls of user forms, read from their .frx: forms made here, damaged files, and real forms
// exported by the editor (tests/fixtures/forms), checked against their own code and raw bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/office/Workbook_Folder.h"
#include "platform/vbe/Frx_Reader.h"
#include "platform/vbe/Vbe.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_Str.h"
#include "tests/support/Rx.h"
#include "tests/support/Test_Env.h"
#include "tests/vbe/Frx_Builder.h"
#include "tests/vbe/Frx_Fixtures.h"

namespace {

namespace fs = std::filesystem;

// The sample keeps the frame's position in the form's own stream but its size, caption and
// children in the storage i02, so a right answer here needs both levels read and joined. The list
// is expected depth first: the frame, its two children, then the form's remaining controls.
TEST(Frx_Reader, A_Form_Made_Here_Gives_Its_Controls_Inside_Their_Frames) {
    std::vector<vbe::Frx_Control> got;
    std::wstring why;
    ASSERT_TRUE(vbe::Read_Frx(qt::Sample_Frx(), got, why)) << vb::To_Utf8(why);
    struct Want {
        const wchar_t *name, *type;
        double left, top, width, height;
        long tab;
        bool tab_stop, visible;
        const wchar_t *caption, *text, *tag;  // nullptr: the control has no such property
        // An index into the result list, not a control id; -1 stands for the form itself.
        int parent;
    };
    // Positions and sizes are written in HIMETRIC and expected in points, at 72 / 2540 each: the
    // frame's width of 7620 gives 216. Its left of 212 gives 6.009 yet must equal 6, so the reader
    // is expected to round. The site flags show in the two booleans: 0x32 on the label gives no
    // tab stop but visible, 0x31 on the check box gives a tab stop but hidden, 0x23 on the frame
    // gives both.
    const Want want[] = {
        {L"Fra_明細", L"Frame", 6, 6, 216, 120, 0, true, true, L"明細", nullptr, L"", -1},
        {L"Lbl_商品", L"Label", 12, 18, 60, 12, 0, false, true, L"商品コード", nullptr, L"", 0},
        {L"Txt_商品", L"TextBox", 80, 16, 120, 18, 1, true, true, nullptr, L"A-01", L"", 0},
        {L"Cmd_登録", L"CommandButton", 60, 140, 72, 24, 1, true, true, L"登録(&S)", nullptr, L"save", -1},
        {L"Chk_返品", L"CheckBox", 144, 140, 72, 18, 2, true, false, L"返品", nullptr, L"", -1},
    };
    // Stops the test on a wrong count, because the loop below uses an index into the result to
    // pick from the expected list.
    ASSERT_EQ(got.size(), std::size(want));
    for (size_t i = 0; i < got.size(); ++i) {
        const auto& g = got[i];
        const Want& w = want[i];
        SCOPED_TRACE(vb::To_Utf8(w.name));
        EXPECT_EQ(g.name, w.name);
        EXPECT_EQ(g.type_name, w.type);
        EXPECT_EQ(g.left, w.left);
        EXPECT_EQ(g.top, w.top);
        EXPECT_EQ(g.width, w.width);
        EXPECT_EQ(g.height, w.height);
        EXPECT_EQ(g.tab_index, w.tab);
        EXPECT_EQ(g.tab_stop, w.tab_stop);
        EXPECT_EQ(g.visible, w.visible);
        // A missing property and an empty one are told apart by the flag, so the flag is checked
        // for each control and the text just where the property exists.
        EXPECT_EQ(g.has_caption, w.caption != nullptr);
        if (w.caption) {
            EXPECT_EQ(g.caption, w.caption);
        }
        EXPECT_EQ(g.has_text, w.text != nullptr);
        if (w.text) {
            EXPECT_EQ(g.text, w.text);
        }
        EXPECT_EQ(g.tag, w.tag);
        EXPECT_EQ(g.parent, w.parent);
    }
}

// The site order differs between the layouts (strip first, strip last, or no strip at all), yet
// the result must be the same list. With the strip last, the pages' sites come before their
// captions, so a caption has to find its page whichever of the two is read first.
TEST(Frx_Reader, A_Multi_Page_Gives_Its_Pages_Captions_Wherever_The_File_Keeps_Them) {
    using qt::Tabs_At;
    for (const Tabs_At at : {Tabs_At::Before_Pages, Tabs_At::After_Pages, Tabs_At::In_Pages, Tabs_At::Counted_In_Chars}) {
        SCOPED_TRACE(static_cast<int>(at));
        std::vector<vbe::Frx_Control> got;
        std::wstring why;
        ASSERT_TRUE(vbe::Read_Frx(qt::Multi_Page_Frx(at), got, why)) << vb::To_Utf8(why);
        std::vector<std::wstring> names;
        for (const auto& c : got) names.push_back(c.name);
        // Each page is followed by what it holds, so the button of pgeBook stands between the two
        // pages. The fixed indexes below (1 and 3 for the pages) rest on this order, hence the
        // assertion that ends the test.
        ASSERT_EQ(names, (std::vector<std::wstring>{L"Mpg_比較", L"pgeBook", L"Cmd_実行", L"pgeSheet", L"Cmd_閉じる"}))
            << "the tab strip is no control of its own";
        EXPECT_EQ(got[1].caption, L"ブック比較");
        EXPECT_EQ(got[3].caption, L"シート比較");
        EXPECT_TRUE(got[1].has_caption && got[3].has_caption);
        EXPECT_EQ(got[1].parent, 0);
        EXPECT_EQ(got[2].parent, 1);
        // The multi-page's site gives just its position; the 5700 comes from the stream i03/f, one
        // level down.
        EXPECT_DOUBLE_EQ(got[0].width, vbe::Himetric_To_Points(5700)) << "its own form stream's size";
    }
}

TEST(Frx_Reader, Tab_Captions_Counted_By_Bytes_Or_By_Characters_Read_Alike) {
    // A wide caption of one or two characters takes four bytes either way: the count's oddness and
    // the padding tell the two apart.
    using qt::Tabs_At;
    // A count of 2 is the hard case: it is either one wide character counted in bytes (設, two
    // bytes of padding behind it) or two counted in characters (設定, four bytes filled). A count of
    // 1 on a wide caption can only be characters. The other pairs put a plain, an empty or a
    // longer caption beside a wide one, so a wrong guess on the first also shows as a shifted
    // second.
    const std::vector<std::vector<std::wstring>> sets = {
        {L"設定", L"一覧"}, {L"設", L"一覧表"}, {L"A", L"設定"}, {L"Setup", L"List"}, {L"", L"シート比較"}, {L"ブック比較", L"比較"},
    };
    for (const auto& captions : sets)
        for (const Tabs_At at : {Tabs_At::Before_Pages, Tabs_At::Counted_In_Chars}) {
            // The same captions run through both ways of counting, so the trace must name the pair
            // and the way to tell which of the twelve runs failed.
            SCOPED_TRACE(vb::To_Utf8(captions[0] + L"," + captions[1]) + (at == Tabs_At::Counted_In_Chars ? " (characters)" : " (bytes)"));
            std::vector<vbe::Frx_Control> got;
            std::wstring why;
            ASSERT_TRUE(vbe::Read_Frx(qt::Multi_Page_Frx(at, captions), got, why)) << vb::To_Utf8(why);
            // The two pages sit at 1 and 3 only in the full list of five; a lost control would
            // make the checks below look at the wrong entry.
            ASSERT_EQ(got.size(), 5u);
            EXPECT_EQ(got[1].caption, captions[0]);
            EXPECT_EQ(got[3].caption, captions[1]);
        }
}

// Two font records are covered: the standard font a frame keeps in its own stream, and the text
// properties that follow a label's or button's data in its container's object stream.
TEST(Frx_Reader, Each_Control_Gives_The_Font_Its_File_Holds) {
    const std::string bytes = qt::Fonts_Frx();
    std::vector<vbe::Frx_Control> got;
    std::wstring why;
    ASSERT_TRUE(vbe::Read_Frx(bytes, got, why)) << vb::To_Utf8(why);
    struct Want {
        const wchar_t* name;
        const wchar_t* face;  // nullptr: no font in the file
        double size;
        bool bold, italic, underline;
    };
    // The two records scale size differently: the standard font's 105000 is 10.5 points
    // (ten-thousandths), the text properties' 210 is also 10.5 (twentieths). Bold comes from the
    // weight 700 in the one and from the effect bits in the other, where 3 gives bold with italic
    // and 4 gives underline.
    const Want want[] = {
        {L"Fra_枠", L"ＭＳ ゴシック", 10.5, true, false, false},  // a standard font in the frame's own stream
        {L"Lbl_名", L"ＭＳ 明朝", 9, false, false, true},
        {L"Cmd_実行", L"ＭＳ Ｐゴシック", 10.5, true, true, false},
        {L"Cmd_素", nullptr, 0, false, false, false},
        {L"Fra_西", L"Arial", 9, false, false, false},  // the Western character set
    };
    ASSERT_EQ(got.size(), std::size(want));
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(vb::To_Utf8(want[i].name));
        EXPECT_EQ(got[i].name, want[i].name);
        EXPECT_EQ(got[i].has_font, want[i].face != nullptr);
        // Without a font there is nothing promised about the font fields, so they are left
        // unchecked.
        if (!want[i].face) continue;
        EXPECT_EQ(got[i].font.name, want[i].face);
        EXPECT_DOUBLE_EQ(got[i].font.size, want[i].size);
        EXPECT_EQ(got[i].font.bold, want[i].bold);
        EXPECT_EQ(got[i].font.italic, want[i].italic);
        EXPECT_EQ(got[i].font.underline, want[i].underline);
    }
}

// The class id is stored as a GUID: the first three groups are little-endian, so 78 56 34 12 reads
// as 12345678 and BC 9A as 9ABC, while the last eight bytes are printed in the order they stand.
// The site's type 0x8000 must lead to this class, the first the form lists, instead of a built-in
// control type.
TEST(Frx_Reader, A_Control_Of_Another_Library_Is_Named_By_Its_Class_Id) {
    qt::Frx_Form form;
    form.Class(std::string("\x78\x56\x34\x12\xBC\x9A\xF0\xDE\x01\x23\x45\x67\x89\xAB\xCD\xEF", 16));
    form.Add(qt::Frx_Site{L"Lst_一覧", 2, 0x8000, 635, 0, 0, L"", 0x23});
    form.Add(qt::Frx_Site{L"Cmd_OK", 3, qt::k_Cls_Button, 0, 0, 1}.With(qt::Button_Data(L"OK", 100, 100)));
    std::vector<vbe::Frx_Control> got;
    std::wstring why;
    ASSERT_TRUE(vbe::Read_Frx(qt::Make_Frx({{L"f", form.Stream()}, {L"o", form.Objects()}}), got, why)) << vb::To_Utf8(why);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].name, L"Lst_一覧");
    EXPECT_EQ(got[0].type_name, L"{12345678-9ABC-DEF0-0123-456789ABCDEF}");
    EXPECT_EQ(got[0].left, 18.0);
    // The foreign control brought no object data, so this caption comes out right only if the
    // reader takes no bytes for that control from the object stream before reaching the button's.
    EXPECT_EQ(got[1].caption, L"OK");
}

// Offsets inside the sample's compound file (behind the 24-byte header), 512-byte sectors:
// sector 0 (file offset 24 + 512) is the allocation table, sector 1 the directory.
constexpr size_t k_Cfb = 24, k_Fat = k_Cfb + 512, k_Dir = k_Cfb + 1024;

// Returns a copy of the file with v written over four bytes, lowest byte first, as the compound
// file stores its numbers: 1 becomes 01 00 00 00. The string is taken by value, so the sound
// sample can be patched again for the next case. There is no bounds check: at + 4 must not pass
// the end of the string.
std::string Patched(std::string s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i) & 0xFF);
    return s;
}

TEST(Frx_Reader, Damaged_Files_Are_Refused_With_A_Reason) {
    const std::string good = qt::Sample_Frx();
    // The two names differ only in case, and the file must still be refused: control names are
    // compared without regard to case.
    qt::Frx_Form twice;
    twice.Add(qt::Frx_Site{L"Cmd", 1}.With(qt::Button_Data(L"a", 100, 100)));
    twice.Add(qt::Frx_Site{L"CMD", 2}.With(qt::Button_Data(L"b", 100, 100)));
    struct Case {
        const char* what;
        std::string bytes;
        const wchar_t* why;
    };
    // The patched offsets follow the compound file layout. Table entry 1, at k_Fat + 4, belongs to
    // the directory's sector: set to 1 it points at itself, set to 0x7FFFFFF0 it points past the
    // table. Directory entries take 128 bytes with the stream size at 120, so k_Dir + 128 + 120 is
    // the size of entry 1, the form stream. Offset 44 of the header counts the allocation sectors.
    // The cut at k_Dir + 100 ends inside the first directory entry.
    const Case cases[] = {
        {"empty", "", L"the file is too short"},
        {"the header alone", good.substr(0, 24), L"no compound file"},
        {"no compound file", std::string(24, '\0') + std::string(600, 'x'), L"no compound file"},
        {"cut inside the directory", good.substr(0, k_Dir + 100), L"the directory cannot be followed"},
        {"the directory's chain loops", Patched(good, k_Fat + 4, 1), L"the directory cannot be followed"},
        {"the directory's chain leaves the table", Patched(good, k_Fat + 4, 0x7FFFFFF0), L"the directory cannot be followed"},
        {"a form stream longer than the file", Patched(good, k_Dir + 128 + 120, 0x7FFFFFF0), L"no form stream"},
        {"an allocation table larger than the file", Patched(good, k_Cfb + 44, 0x00FFFFFF),
         L"more allocation sectors than the file holds"},
        {"a form stream of another version", qt::Make_Frx({{L"f", std::string("\x00\x05\x04\x00\x00\x00\x00\x00", 8)}}),
         L"the form stream has an unknown version"},
        {"two controls of one name", qt::Make_Frx({{L"f", twice.Stream()}, {L"o", twice.Objects()}}), L"two controls of one name"},
        {"a frame without its storage", qt::Make_Frx({{L"f", qt::Frx_Form().Add(qt::Frx_Site{L"Fra", 9, qt::k_Cls_Frame, 0, 0, 0, L"", 0x23}).Stream()}}),
         L"the storage of \"Fra\" is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The list starts with one entry, so the last check proves that a refusal clears what the
        // caller passed in.
        std::vector<vbe::Frx_Control> got{vbe::Frx_Control{}};
        std::wstring why;
        EXPECT_FALSE(vbe::Read_Frx(c.bytes, got, why));
        // The exact reason is compared, so a file refused by some earlier check than the one its
        // case aims at fails the test.
        EXPECT_EQ(why, c.why);
        EXPECT_TRUE(got.empty());
    }
}

// Crafted files whose sites make the reader read the same bytes over and over: the work (bytes
// copied out of the compound file) stays within twice the file, and the file is refused.
TEST(Frx_Reader, A_Crafted_File_Costs_Work_In_Proportion_To_Its_Size) {
    // The padding makes a repeated read expensive enough to notice: 3000 reads of this stream
    // would copy about 196 MB out of a file that holds it once.
    const std::string big = qt::Frx_Form().Stream() + std::string(64 * 1024, '\0');  // a frame's form, padded
    // Thousands of frames naming one storage.
    qt::Frx_Form one;
    // All the frames have id 1 and so lead to the storage i01. Their names differ, so the check
    // for two controls of one name cannot refuse the file first.
    for (int i = 0; i < 3000; ++i) one.Add(qt::Frx_Site{L"F" + std::to_wstring(i), 1, qt::k_Cls_Frame, 0, 0, 0, L"", 0x23});
    // A thousand storages whose form streams all take the same sectors.
    qt::Frx_Form many;
    std::vector<std::pair<std::wstring, std::wstring>> overlap;
    // Each pair makes the form stream of one more storage take the sectors of i01/f. The ids
    // differ, so the check for a shared storage does not catch this; only the running total of
    // stream sizes does. Storage names carry at least two digits, so 2 becomes i02 while 10 and
    // 999 need no zero.
    for (int i = 2; i < 1000; ++i) {
        many.Add(qt::Frx_Site{L"F" + std::to_wstring(i), i, qt::k_Cls_Frame, 0, 0, 0, L"", 0x23});
        overlap.push_back({(i < 10 ? L"i0" : L"i") + std::to_wstring(i) + L"/f", L"i01/f"});
    }
    // The storage that truly owns the sectors comes last in the form, behind 998 frames that
    // borrow them.
    many.Add(qt::Frx_Site{L"F1", 1, qt::k_Cls_Frame, 0, 0, 0, L"", 0x23});
    struct Case {
        const char* what;
        std::string bytes;
        const wchar_t* why;
    };
    const Case cases[] = {
        {"frames sharing one storage", qt::Make_Frx({{L"f", one.Stream()}, {L"i01/f", big}}),
         L"two containers share the storage \"i01\""},
        {"storages sharing one stream's sectors", qt::Make_Frx({{L"f", many.Stream()}, {L"i01/f", big}}, overlap),
         L"the form's streams add up to more than the file holds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<vbe::Frx_Control> got;
        std::wstring why;
        uint64_t work = 0;
        EXPECT_FALSE(vbe::Read_Frx(c.bytes, got, why, &work));
        EXPECT_EQ(why, c.why);
        // The reader reports its work even when it refuses the file. The bound is twice the file
        // plus 131072 bytes, far below what reading the shared stream for each frame would cost.
        EXPECT_LE(work, 2 * c.bytes.size() + 2 * 65536) << "each storage is read once: the work stays within the file";
    }
    // The same shapes, sound (each frame its own storage and stream), read whole.
    qt::Frx_Form two;
    // The counterpart to the refusals: two frames with equal contents but separate storages and
    // sectors must not be taken for sharing.
    two.Add(qt::Frx_Site{L"F1", 1, qt::k_Cls_Frame, 0, 0, 0, L"", 0x23});
    two.Add(qt::Frx_Site{L"F2", 2, qt::k_Cls_Frame, 0, 0, 0, L"", 0x23});
    const std::string sound = qt::Make_Frx({{L"f", two.Stream()}, {L"i01/f", big}, {L"i02/f", big}});
    std::vector<vbe::Frx_Control> got;
    std::wstring why;
    uint64_t work = 0;
    ASSERT_TRUE(vbe::Read_Frx(sound, got, why, &work)) << vb::To_Utf8(why);
    EXPECT_EQ(got.size(), 2u);
    // The bound is tighter here than for the crafted files, with no factor or allowance: no byte
    // of a sound file may be copied twice on average.
    EXPECT_LE(work, sound.size()) << "a sound file's streams are read once each";
}

// Every byte of the sample changed in turn, and the file cut at every length: each reads or is
// refused, and what reads is a designer's list (names unique, containers before what they hold).
TEST(Frx_Reader, Any_Change_Of_The_Bytes_Reads_Or_Is_Refused) {
    const std::string good = qt::Sample_Frx();
    size_t read = 0, refused = 0;
    // Runs one damaged file and sorts it into read or refused. A refusal must give a reason; a
    // list that reads must keep the rules a designer relies on.
    auto check = [&](const std::string& bytes) {
        std::vector<vbe::Frx_Control> got;
        std::wstring why;
        if (!vbe::Read_Frx(bytes, got, why)) {
            ++refused;
            EXPECT_FALSE(why.empty());
            return;
        }
        ++read;
        std::set<std::wstring> names;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_FALSE(got[i].name.empty());
            // Lower-cased before the insert, since two names that differ only in case count as the
            // same; insert reports false for a repeat.
            EXPECT_TRUE(names.insert(vb::LCase(got[i].name)).second);
            // A parent index below the control's own puts containers first and also rules out
            // cycles: following parents strictly decreases the index until it leaves the list at
            // -1.
            EXPECT_LT(got[i].parent, static_cast<int>(i));
        }
    };
    // The three values push a field to zero, to a large positive number when they hit its top
    // byte, and to all bits set, which is where counts, sizes and sector numbers tend to go wrong.
    // The copy is made afresh for each, so just one byte differs at a time.
    for (size_t at = 0; at < good.size(); ++at) {
        for (unsigned char v : {0x00, 0x7F, 0xFF}) {
            std::string b = good;
            b[at] = static_cast<char>(v);
            check(b);
        }
    }
    for (size_t n = 0; n < good.size(); n += 7) check(good.substr(0, n));
    // Both outcomes must occur; otherwise a reader that refuses, or accepts, everything would pass
    // the checks above.
    EXPECT_GT(read, 0u);
    EXPECT_GT(refused, 0u);
}

// ---- real forms -----------------------------------------------------------------------------

// Events and members of the controls the fixtures use, by type ("*": every type).
const std::map<std::wstring, std::set<std::wstring>>& Type_Members() {
    // Member names must be entered in lower case, because Has_Member lowers what it looks up. Type
    // names are matched as they stand and so must be spelled as TypeName gives them.
    static const std::map<std::wstring, std::set<std::wstring>> m = {
        {L"*", {L"left", L"top", L"width", L"height", L"visible", L"enabled", L"tag", L"name", L"backcolor",
                L"forecolor", L"mousedown", L"mousemove", L"mouseup", L"setfocus", L"object", L"parent"}},
        {L"CommandButton", {L"click", L"dblclick", L"caption", L"keydown", L"enter", L"exit"}},
        {L"Label", {L"click", L"dblclick", L"caption"}},
        {L"Frame", {L"click", L"dblclick", L"caption", L"controls", L"scroll", L"layout"}},
        {L"CheckBox", {L"click", L"change", L"value", L"caption"}},
        {L"OptionButton", {L"click", L"change", L"value", L"caption"}},
        {L"TextBox", {L"change", L"value", L"text", L"keydown", L"keypress", L"enter", L"exit"}},
        {L"ComboBox", {L"click", L"change", L"value", L"text", L"additem", L"clear", L"listindex"}},
        {L"ListBox", {L"click", L"change", L"value", L"text", L"additem", L"clear", L"listindex"}},
        {L"MultiPage", {L"click", L"change", L"value", L"pages"}},
    };
    return m;
}

// The shared "*" set is tried first, so a type without an entry of its own still has the common
// members: Page has Left but not Click. The lookup of "*" throws if that entry is ever removed
// from the table.
bool Has_Member(const std::wstring& type, const std::wstring& member) {
    std::wstring m = vb::LCase(member);
    const auto& all = Type_Members();
    auto it = all.find(type);
    return all.at(L"*").count(m) || (it != all.end() && it->second.count(m));
}

// Members of the form itself that its code reaches through Me.
const std::set<std::wstring> k_Form_Members = {L"top", L"left", L"width", L"height", L"show", L"hide", L"repaint",
                                               L"controls", L"backcolor", L"startupposition", L"caption"};

class Real_Forms : public qt::Test_Env {};

// The check below finds the controls that code reaches as "Me.", "me." or "ME." alike: the test
// helper's case-insensitive flag reaches its engine, and only when it is asked for.
TEST_F(Real_Forms, The_Pattern_For_Me_Matches_Either_Case_Only_When_Asked) {
    struct Case {
        qt::Rx::Flags flags;
        const wchar_t* text;
        const wchar_t* name;  // nullptr: no match
    };
    // The last case has an underscore where the pattern wants a period, which shows that the dot
    // is escaped and does not match just any character.
    const Case cases[] = {
        {qt::Rx::None, L"Me.FBt_Ok.Enabled", L"FBt_Ok"}, {qt::Rx::None, L"ME.FBt_Ok", nullptr},
        {qt::Rx::None, L"x = me.Top", nullptr},          {qt::Rx::Icase, L"ME.FBt_Ok", L"FBt_Ok"},
        {qt::Rx::Icase, L"x = me.fbt_ok", L"fbt_ok"},    {qt::Rx::Icase, L"Me_FBt", nullptr},
    };
    for (const auto& c : cases) {
        const auto m = qt::Rx(LR"(Me\.(\w+))", c.flags).First(c.text);
        // Comparing presence first, and leaving the test on a mismatch, means that c.name is not
        // null once a match is looked into.
        ASSERT_EQ(m.has_value(), c.name != nullptr) << vb::To_Utf8(c.text);
        if (m) {
            EXPECT_EQ((*m)[1], c.name) << vb::To_Utf8(c.text);
        }
    }
}

// Each form is checked from two independent sides: the code behind it must find a control for
// every handler and every use through Me, and the positions and captions must agree with bytes
// searched in the raw file without the reader's help.
TEST_F(Real_Forms, Each_Form_Holds_The_Controls_Its_Code_Uses_Where_The_File_Puts_Them) {
    const std::string fixtures = qt::Fixture_Forms();
    size_t forms = 0;
    for (const auto& e : fs::recursive_directory_iterator(fixtures)) {
        if (e.path().extension() != ".frm") continue;
        const fs::path frx = fs::path(e.path()).replace_extension(".frx");
        const std::string stem = e.path().stem().string();
        SCOPED_TRACE(stem);
        ++forms;
        // The form alone in a workbook folder, as a repository holds it.
        const std::string book = Drive() + "/Books/" + stem;
        // Each form gets a folder of its own, so a warning or a component can only come from the
        // form under test.
        fs::create_directories(book);
        fs::copy_file(e.path(), book + "/" + stem + ".frm");
        fs::copy_file(frx, book + "/" + stem + ".frx");
        auto app = office::Application::Create(vbe::VBE::Create());
        std::vector<std::wstring> warnings;
        auto wb = office::Open_Workbook_Folder(app, vb::Win_Path(book), &warnings);
        EXPECT_TRUE(warnings.empty()) << vb::To_Utf8(warnings.empty() ? L"" : warnings[0]);
        auto comp = wb->VBProject()->VBComponents()->Item(vb::From_Utf8(stem));
        auto designer = comp->Designer();
        ASSERT_GT(designer->Count(), 0);
        // Finds a control by name regardless of case, as Basic code may spell it either way; null
        // when there is none, which the callers assert on.
        auto control = [&](const std::wstring& name) -> std::shared_ptr<vbe::Control> {
            for (const auto& c : designer->Controls())
                if (vb::LCase(c->Name()) == vb::LCase(name)) return c;
            return nullptr;
        };
        auto cm = comp->CodeModule();
        std::wstring code;
        // Module lines count from 1. The line breaks put back here are what the handler pattern
        // uses to find the start of a line.
        for (long l = 1; l <= cm->CountOfLines(); ++l) (code += cm->Line(l)) += L"\n";
        // Names that look like events but belong to the code: WithEvents variables, interfaces.
        std::set<std::wstring> own;
        const qt::Rx decl(LR"((?:WithEvents|Implements)\s+(\w+))");
        for (const qt::Rx_Match& m : decl.All(code)) own.insert(vb::LCase(m[1]));
        size_t events = 0, uses = 0;
        // The first group is greedy, so the name splits at its last underscore: btn_Close_Click(
        // gives the owner btn_Close and the event Click. A helper with an underscore in its name
        // is taken for a handler too, so a new fixture with one would fail the lookup below.
        const qt::Rx sub(LR"((?:^|\n)\s*(?:Private |Public )?Sub (\w+)_(\w+)\()");
        for (const qt::Rx_Match& m : sub.All(code)) {
            const std::wstring owner = m[1], event = m[2];
            if (vb::LCase(owner) == L"userform" || own.count(vb::LCase(owner))) continue;
            auto c = control(owner);
            ASSERT_NE(c, nullptr) << vb::To_Utf8(owner + L"_" + event) << ": no control " << vb::To_Utf8(owner);
            EXPECT_TRUE(Has_Member(c->TypeName(), event)) << vb::To_Utf8(c->TypeName() + L" has no event " + event);
            ++events;
        }
        // The member is optional: Me.TextBox1.Value gives the name TextBox1 and the member Value,
        // while Me.Hide leaves the member empty and is passed over below as a member of the form.
        const qt::Rx me(LR"(Me\.(\w+)(?:\.(\w+))?)", qt::Rx::Icase);
        for (const qt::Rx_Match& m : me.All(code)) {
            const std::wstring name = m[1], member = m[2];
            if (k_Form_Members.count(vb::LCase(name))) continue;
            auto c = control(name);
            ASSERT_NE(c, nullptr) << "Me." << vb::To_Utf8(name) << ": no control";
            if (!member.empty()) {
                EXPECT_TRUE(Has_Member(c->TypeName(), member)) << vb::To_Utf8(c->TypeName() + L"." + member);
            }
            ++uses;
        }
        // A form whose code matched neither pattern would have proved nothing.
        EXPECT_GT(events + uses, 0u);

        // Positions from the raw bytes: each control's name, as its site stores it (one byte a
        // character, padded to 4), is followed by its left and top in HIMETRIC.
        const std::string raw = qt::Read_File(frx);
        size_t placed = 0;
        for (const auto& c : designer->Controls()) {
            const std::string name = vb::To_Utf8(c->Name());
            std::string key = name;
            // Rounds the length up to a multiple of four: Frame2 has 6 characters and gets two
            // zero bytes, btnClose has 8 and gets none.
            key.resize((name.size() + 3) / 4 * 4, '\0');
            size_t at = raw.find(key);
            // A name that fills its padding exactly can also match the start of a longer one,
            // TextBox1 inside TextBox10 for instance; two hits leave the position in doubt, so the
            // control is skipped. The room for eight more bytes is checked because i32 reads
            // without a check of its own.
            if (at == std::string::npos || at + key.size() + 8 > raw.size() || raw.find(key, at + 1) != std::string::npos)
                continue;  // not found once: a name the file splits or repeats
            auto i32 = [&](size_t p) {
                uint32_t v = 0;
                // The step through unsigned char keeps bytes of 0x80 and above from being
                // sign-extended over the higher ones; only the finished value is turned signed, so
                // a negative position survives.
                for (int k = 0; k < 4; ++k) v |= static_cast<uint32_t>(static_cast<unsigned char>(raw[p + static_cast<size_t>(k)])) << (8 * k);
                return static_cast<int32_t>(v);
            };
            // A tag would stand between name and position; these forms set none.
            EXPECT_NEAR(c->Property(L"Left").Dbl(), i32(at + key.size()) * 72.0 / 2540.0, 0.026) << name;
            // An inch is 2540 HIMETRIC units or 72 points. The tolerance leaves room for the
            // reader's rounding, as where 212 units, 6.009 points, are given as 6.
            EXPECT_NEAR(c->Property(L"Top").Dbl(), i32(at + key.size() + 4) * 72.0 / 2540.0, 0.026) << name;
            ++placed;
        }
        // Controls are skipped freely above, so at least one must have been compared.
        EXPECT_GT(placed, 0u);
        // Captions are the file's own text: each non-empty one stands in the raw bytes (its first
        // 16 characters: a long one may cross from one sector of the file into another).
        for (const auto& c : designer->Controls()) {
            std::wstring cap = c->Caption();
            if (cap.empty()) continue;
            std::string narrow;
            // Keeps the low byte of each character, which matches captions the file stores one
            // byte a character; a caption with characters above U+00FF would not be found this
            // way.
            for (wchar_t ch : cap) narrow.push_back(static_cast<char>(ch));
            const size_t n = std::min<size_t>(16, narrow.size());
            EXPECT_NE(raw.find(narrow.substr(0, n)), std::string::npos) << vb::To_Utf8(c->Name() + L": " + cap);
        }
    }
    // The exact count catches a fixture folder that is missing or only partly there; it must be
    // raised when a form is added.
    EXPECT_EQ(forms, 6u);
}

// The real forms, each byte changed in turn (every 3rd) and cut short: each reads or is refused.
TEST_F(Real_Forms, Any_Change_Of_A_Real_Form_Reads_Or_Is_Refused) {
    const std::string fixtures = qt::Fixture_Forms();
    for (const char* file : {"mousescroll/DemoForm.frx", "bouncy/CFormPhysicsController.frx"}) {
        SCOPED_TRACE(file);
        const std::string good = qt::Read_File(fixtures + "/" + file);
        size_t read = 0;
        auto check = [&](const std::string& bytes) {
            std::vector<vbe::Frx_Control> got;
            std::wstring why;
            if (!vbe::Read_Frx(bytes, got, why)) {
                EXPECT_FALSE(why.empty());
                return;
            }
            ++read;
            for (size_t i = 0; i < got.size(); ++i) EXPECT_LT(got[i].parent, static_cast<int>(i));
        };
        // A fixed seed makes each run change the same bytes to the same values, so a failure can
        // be repeated.
        uint32_t seed = 12345;
        for (size_t at = 0; at < good.size(); at += 3) {
            seed = seed * 1103515245u + 12345u;
            std::string b = good;
            // Takes bits 16 to 23 of the generator, since the lowest bits of such a generator
            // repeat after very few steps.
            b[at] = static_cast<char>(seed >> 16);
            check(b);
        }
        for (size_t n = 0; n < good.size(); n += 97) check(good.substr(0, n));
        EXPECT_GT(read, 0u);
    }
}

TEST_F(Real_Forms, Real_Forms_Give_Each_Control_Its_Font) {
    const std::string fixtures = qt::Fixture_Forms();
    struct Case {
        const char* file;
        const wchar_t *name, *face;  // face nullptr: the file holds none for it
        double size;
        bool bold;
    };
    // The sizes are fractions a double holds exactly, such as 8.25 and 14.25. The leading @ of one
    // face belongs to the name and must come through unchanged.
    const Case cases[] = {
        {"mousescroll/DemoForm.frx", L"Frame2", L"Tahoma", 9, false},  // a standard font in its own stream
        {"mousescroll/DemoForm.frx", L"CommandButton1", L"Tahoma", 8.25, false},
        {"mousescroll/DemoForm.frx", L"CheckBox1", L"Tahoma", 8.25, true},
        {"mousescroll/DemoForm.frx", L"MultiPage1", L"Tahoma", 8.25, false},  // its tab strip's
        {"mousescroll/DemoForm.frx", L"Page1", nullptr, 0, false},
        {"bouncy/CalculatorEx.frx", L"TextBox1", L"Meiryo UI", 14.25, false},
        {"bouncy/CFormPhysicsGLEffector.frx", L"Label1", L"@Meiryo UI", 12, true},
        {"bouncy/CFormPhysicsController.frx", L"Frame1", nullptr, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + vb::To_Utf8(c.name));
        std::vector<vbe::Frx_Control> got;
        std::wstring why;
        ASSERT_TRUE(vbe::Read_Frx(qt::Read_File(fixtures + "/" + c.file), got, why)) << vb::To_Utf8(why);
        auto it = std::find_if(got.begin(), got.end(), [&](const vbe::Frx_Control& x) { return x.name == c.name; });
        // Ends the test when the name is missing, since the iterator is followed right after.
        ASSERT_NE(it, got.end());
        EXPECT_EQ(it->has_font, c.face != nullptr);
        if (!c.face) continue;
        EXPECT_EQ(it->font.name, c.face);
        EXPECT_DOUBLE_EQ(it->font.size, c.size);
        EXPECT_EQ(it->font.bold, c.bold);
    }
}

TEST_F(Real_Forms, Real_Forms_Keep_Their_Containers_Captions_And_Pages) {
    const std::string fixtures = qt::Fixture_Forms();
    struct Case {
        const char* file;
        const wchar_t *name, *type, *caption, *parent;
        bool visible, tab_stop;
    };
    // A null caption means that the type has none, as with the list box; the empty one of LabelA
    // is a caption that exists and holds no text. Page2 is a hidden page, which must still be
    // listed, under its multi-page. The parent is given by name, empty for the form itself.
    const Case cases[] = {
        {"mousescroll/DemoForm.frx", L"Frame2", L"Frame", L"Frame2", L"", true, true},
        {"mousescroll/DemoForm.frx", L"ListBox1", L"ListBox", nullptr, L"Frame2", true, true},
        {"mousescroll/DemoForm.frx", L"Page2", L"Page", L"Page2", L"MultiPage1", false, true},
        {"mousescroll/DemoForm.frx", L"btnClose", L"CommandButton", L"Close", L"", true, false},
        {"mousescroll/DemoForm.frx", L"CheckBox3", L"CheckBox", L"USE CTRL key to zoom while scrolling", L"", true, true},
        {"bouncy/CalculatorEx.frx", L"CommandButton13", L"CommandButton", L"\u00D7", L"", true, true},
        {"bouncy/CFormPhysicsController.frx", L"LabelA", L"Label", L"", L"Frame2", true, false},
        {"bouncy/CFormPhysicsGLEffector.frx", L"Label1", L"Label", L"OpenGL Enabled", L"", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + vb::To_Utf8(c.name));
        std::vector<vbe::Frx_Control> got;
        std::wstring why;
        ASSERT_TRUE(vbe::Read_Frx(qt::Read_File(fixtures + "/" + c.file), got, why)) << vb::To_Utf8(why);
        auto it = std::find_if(got.begin(), got.end(), [&](const vbe::Frx_Control& x) { return x.name == c.name; });
        ASSERT_NE(it, got.end());
        EXPECT_EQ(it->type_name, c.type);
        EXPECT_EQ(it->has_caption, c.caption != nullptr);
        if (c.caption) {
            EXPECT_EQ(it->caption, c.caption);
        }
        // Turns the parent index back into a name, so the cases need not know where in the list a
        // container stands.
        EXPECT_EQ(it->parent < 0 ? std::wstring() : got[static_cast<size_t>(it->parent)].name, c.parent);
        EXPECT_EQ(it->visible, c.visible);
        EXPECT_EQ(it->tab_stop, c.tab_stop);
    }
}

}  // namespace
