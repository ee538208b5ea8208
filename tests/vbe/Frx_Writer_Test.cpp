// Writing forms back into their .frx: forms made here (each kind of change, what stays byte for
// byte, what is refused), the real forms exported by the editor, and a workbook saved and opened
// again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/office/Workbook_Folder.h"
#include "platform/office/Workbook_Forms.h"
#include "platform/vbe/Cfb_File.h"
#include "platform/vbe/Frx_Layout.h"
#include "platform/vbe/Frx_Reader.h"
#include "platform/vbe/Frx_Writer.h"
#include "platform/vbe/Vbe.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_Str.h"
#include "tests/support/Test_Env.h"
#include "tests/vbe/Frx_Builder.h"
#include "tests/vbe/Frx_Fixtures.h"

namespace {

namespace fs = std::filesystem;

// The sample form with a button that keeps no data.
std::string Sample_With_Bare() { return qt::Sample_Frx(true); }

std::vector<vbe::Frx_Control> Read(std::string_view bytes) {
    std::vector<vbe::Frx_Control> out;
    std::wstring why;
    EXPECT_TRUE(vbe::Read_Frx(bytes, out, why)) << vb::To_Utf8(why);
    return out;
}

vbe::Frx_Control& Named(std::vector<vbe::Frx_Control>& list, const std::wstring& name) {
    for (auto& c : list)
        if (c.name == name) return c;
    throw std::runtime_error("no control " + vb::To_Utf8(name));
}

// The streams of the compound file behind the header, by path.
std::map<std::wstring, std::string> Streams(std::string_view frx, const std::vector<std::wstring>& paths) {
    vbe::Cfb_File cfb;
    std::wstring why;
    EXPECT_TRUE(cfb.Open(frx.substr(24), why));
    std::map<std::wstring, std::string> out;
    for (const auto& p : paths) {
        std::vector<std::wstring> path;
        for (const auto& part : vb::Split(p, L"/")) path.push_back(part);
        out[p] = cfb.Stream(path).value_or("(missing)");
    }
    return out;
}

// A stream of a storage: "o" of the form's own, "i05/o" of a container's.
std::wstring In(const std::wstring& storage, const wchar_t* leaf) { return (storage.empty() ? L"" : storage + L"/") + leaf; }

// The storages of a form: "" its own, then each container's ("i05", "i07/i12").
std::vector<std::wstring> Storages(const std::vector<vbe::Frx_Control>& list) {
    std::vector<std::wstring> out = {L""};
    for (const auto& c : list)
        if (c.type_name == L"Frame" || c.type_name == L"MultiPage" || c.type_name == L"Page")
            out.push_back(In(c.storage, vbe::frx::Storage_Name(c.id).c_str()));
    return out;
}

// The real forms exported by the editor: each file's name, bytes and controls.
struct Real_Form {
    std::string file, bytes;
    std::vector<vbe::Frx_Control> controls;
};
std::vector<Real_Form> Real_Forms(const std::string& fixtures) {
    std::vector<Real_Form> out;
    for (const auto& e : fs::recursive_directory_iterator(fixtures))
        if (e.path().extension() == ".frx") {
            out.push_back({e.path().filename().string(), qt::Read_File(e.path()), {}});
            out.back().controls = Read(out.back().bytes);
        }
    return out;
}

size_t Bytes_Differing(const std::string& a, const std::string& b) {
    size_t n = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) n += a[i] != b[i];
    return n;
}

TEST(Frx_Writer, Each_Change_Reads_Back_And_Leaves_The_Other_Streams_As_They_Were) {
    const std::string old = Sample_With_Bare();
    const std::vector<std::wstring> paths = {L"f", L"o", L"i02/f", L"i02/o"};
    const auto before = Streams(old, paths);
    struct Case {
        const char* what;
        std::function<void(std::vector<vbe::Frx_Control>&)> change;
        std::vector<std::wstring> streams;  // the streams that change
        bool in_place;          // the file keeps its layout: only the stream's own bytes change
    };
    const Case cases[] = {
        {"TabIndex", [](auto& l) { Named(l, L"Cmd_登録").tab_index = 3; }, {L"f"}, true},
        {"TabStop and Visible", [](auto& l) { Named(l, L"Cmd_登録").tab_stop = Named(l, L"Cmd_登録").visible = false; }, {L"f"}, true},
        {"position", [](auto& l) { Named(l, L"Chk_返品").left += 12.5; }, {L"f"}, true},
        {"a longer tag", [](auto& l) { Named(l, L"Cmd_登録").tag = L"save and close"; }, {L"f"}, false},
        {"a tag removed", [](auto& l) { Named(l, L"Cmd_登録").tag.clear(); }, {L"f"}, false},
        {"a name inside the frame", [](auto& l) { Named(l, L"Txt_商品").name = L"Txt_Item_Code"; }, {L"i02/f"}, false},
        {"HelpContextID where the site had none", [](auto& l) { Named(l, L"Chk_返品").help_context_id = 70; }, {L"f"}, false},
        {"ControlTipText and ControlSource", [](auto& l) {
             Named(l, L"Txt_商品").tip_text = L"商品のコード";
             Named(l, L"Txt_商品").control_source = L"Sheet1!A1";
         }, {L"i02/f"}, false},
        {"a button's size", [](auto& l) { Named(l, L"Cmd_登録").width = 100; }, {L"o"}, true},
        {"a text box's size", [](auto& l) { Named(l, L"Txt_商品").height = 30; }, {L"i02/o"}, true},
        {"a frame's size", [](auto& l) { Named(l, L"Fra_明細").width = 300; }, {L"i02/f"}, true},
        {"a text of the same length", [](auto& l) { Named(l, L"Txt_商品").text = L"B-02"; }, {L"i02/o"}, true},
        {"a longer text: the site takes the new size of the data", [](auto& l) { Named(l, L"Txt_商品").text = L"B-0002-XYZ"; },
         {L"i02/f", L"i02/o"}, false},
        {"a button's caption and size", [](auto& l) {
             Named(l, L"Cmd_登録").caption = L"登録する(&S)";
             Named(l, L"Cmd_登録").height = 40;
         }, {L"f", L"o"}, false},
        {"a label's caption, shorter", [](auto& l) { Named(l, L"Lbl_商品").caption = L"商品"; }, {L"i02/f", L"i02/o"}, false},
        {"a check box's caption", [](auto& l) { Named(l, L"Chk_返品").caption = L"Returned"; }, {L"f", L"o"}, false},
        {"Enabled where the data has no flags", [](auto& l) { Named(l, L"Chk_返品").enabled = false; }, {L"f", L"o"}, false},
        {"a frame's Enabled", [](auto& l) { Named(l, L"Fra_明細").enabled = false; }, {L"i02/f"}, false},
        {"a frame's caption", [](auto& l) { Named(l, L"Fra_明細").caption = L"明細 (税込)"; }, {L"i02/f"}, false},
        {"a frame's caption with a change inside it", [](auto& l) {
             Named(l, L"Fra_明細").caption = L"一覧";
             Named(l, L"Txt_商品").tab_index = 0;
             Named(l, L"Lbl_商品").tab_index = 1;
         }, {L"i02/f"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<vbe::Frx_Control> want = Read(old);
        c.change(want);
        std::string out;
        std::wstring why;
        ASSERT_TRUE(vbe::Write_Frx(old, want, out, why)) << vb::To_Utf8(why);
        std::vector<vbe::Frx_Control> back = Read(out);
        EXPECT_TRUE(vbe::Same_Frx_Controls(want, back, why)) << vb::To_Utf8(why);
        const auto after = Streams(out, paths);
        for (const auto& p : paths)
            EXPECT_EQ(after.at(p) != before.at(p), std::count(c.streams.begin(), c.streams.end(), p) == 1) << vb::To_Utf8(p);
        // A form stream's count of site bytes is what its sites take.
        for (const wchar_t* f : {L"f", L"i02/f"}) {
            vbe::frx::Form_Stream form;
            ASSERT_TRUE(vbe::frx::Read_Form_Stream(after.at(f), form, why));
            const std::string& s = after.at(f);
            const size_t counted = static_cast<unsigned char>(s[form.sites_at + 4]) | static_cast<unsigned char>(s[form.sites_at + 5]) << 8;
            EXPECT_EQ(counted, form.sites_end - form.sites_at - 8) << vb::To_Utf8(f);
        }
        if (c.in_place) {
            EXPECT_EQ(out.size(), old.size());
            EXPECT_LE(Bytes_Differing(out, old), 8u) << "only the changed field's bytes";
        }
    }
}

TEST(Frx_Writer, A_Text_Property_Set_In_One_Session_And_Emptied_In_The_Next_Leaves_The_File) {
    // Each session writes what it changed into the file the last one saved; an emptied text is
    // left out of the site, as the designer writes a control that never had one.
    const std::string old = Sample_With_Bare();
    struct Case {
        const char* what;
        const wchar_t* control;
        const wchar_t* storage;
        std::wstring vbe::Frx_Control::*field;
    };
    const Case cases[] = {
        {"Tag", L"Chk_返品", L"f", &vbe::Frx_Control::tag},
        {"ControlTipText", L"Chk_返品", L"f", &vbe::Frx_Control::tip_text},
        {"ControlSource", L"Txt_商品", L"i02/f", &vbe::Frx_Control::control_source},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto first = Read(old);
        Named(first, c.control).*c.field = L"一時";
        std::string set, emptied;
        std::wstring why;
        ASSERT_TRUE(vbe::Write_Frx(old, first, set, why)) << vb::To_Utf8(why);
        auto second = Read(set);
        EXPECT_EQ(Named(second, c.control).*c.field, L"一時");
        Named(second, c.control).*c.field = L"";
        ASSERT_TRUE(vbe::Write_Frx(set, second, emptied, why)) << vb::To_Utf8(why);
        auto back = Read(emptied);
        EXPECT_EQ(Named(back, c.control).*c.field, L"");
        EXPECT_EQ(Streams(emptied, {c.storage}).at(c.storage), Streams(old, {c.storage}).at(c.storage))
            << "the site's mask and bytes as before the first session";
    }
    // Both at once, on one site: the two fields go.
    auto first = Read(old);
    Named(first, L"Chk_返品").tag = L"t";
    Named(first, L"Chk_返品").tip_text = L"tip";
    std::string set, emptied;
    std::wstring why;
    ASSERT_TRUE(vbe::Write_Frx(old, first, set, why)) << vb::To_Utf8(why);
    auto second = Read(set);
    Named(second, L"Chk_返品").tag.clear();
    Named(second, L"Chk_返品").tip_text.clear();
    ASSERT_TRUE(vbe::Write_Frx(set, second, emptied, why)) << vb::To_Utf8(why);
    EXPECT_EQ(Streams(emptied, {L"f"}).at(L"f"), Streams(old, {L"f"}).at(L"f"));
}

TEST(Frx_Writer, Unchanged_Controls_Give_The_File_As_It_Was) {
    const std::string old = Sample_With_Bare();
    std::string out;
    std::wstring why;
    ASSERT_TRUE(vbe::Write_Frx(old, Read(old), out, why)) << vb::To_Utf8(why);
    EXPECT_EQ(out, old);
    // A position given to more precision than the file holds is no change either.
    auto want = Read(old);
    Named(want, L"Cmd_登録").left += 0.004;
    ASSERT_TRUE(vbe::Write_Frx(old, want, out, why)) << vb::To_Utf8(why);
    EXPECT_EQ(out, old);
}

TEST(Frx_Writer, A_Page_Caption_And_The_Multi_Pages_Own_Properties_Are_Written_Where_They_Were_Read) {
    using qt::Tabs_At;
    for (const Tabs_At at : {Tabs_At::Before_Pages, Tabs_At::After_Pages, Tabs_At::In_Pages, Tabs_At::Counted_In_Chars}) {
        SCOPED_TRACE(static_cast<int>(at));
        const std::string old = qt::Multi_Page_Frx(at);
        std::vector<vbe::Frx_Control> want = Read(old);
        Named(want, L"pgeBook").caption = L"ブックの比較";
        Named(want, L"pgeSheet").enabled = false;
        Named(want, L"Mpg_比較").name = L"mpgCompare";
        Named(want, L"mpgCompare").width = 250;
        Named(want, L"mpgCompare").enabled = false;
        std::string out;
        std::wstring why;
        ASSERT_TRUE(vbe::Write_Frx(old, want, out, why)) << vb::To_Utf8(why);
        EXPECT_TRUE(vbe::Same_Frx_Controls(want, Read(out), why)) << vb::To_Utf8(why);
        std::vector<vbe::Frx_Control> back = Read(out);
        EXPECT_EQ(Named(back, L"pgeBook").caption, L"ブックの比較");
        EXPECT_EQ(Named(back, L"pgeSheet").caption, L"シート比較");
        EXPECT_FALSE(Named(back, L"mpgCompare").enabled);
        const auto streams = Streams(out, {L"i03/i05/f", L"i03/o"});
        const auto before = Streams(old, {L"i03/i05/f", L"i03/o"});
        EXPECT_EQ(streams.at(L"i03/o") != before.at(L"i03/o"), at != Tabs_At::In_Pages) << "the tab strip holds the caption";
        EXPECT_EQ(streams.at(L"i03/i05/f") != before.at(L"i03/i05/f"), at == Tabs_At::In_Pages) << "the page holds the caption";
        // The new caption is counted as the tabs it stands among count theirs.
        std::string counted("\x06\x00\x00\x00", 4);
        for (wchar_t c : std::wstring(L"ブックの比較")) counted += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
        EXPECT_EQ(streams.at(L"i03/o").find(counted) != std::string::npos, at == Tabs_At::Counted_In_Chars);
    }
}

TEST(Frx_Writer, What_It_Cannot_Write_Is_Refused_With_The_Reason) {
    const std::string old = Sample_With_Bare();
    struct Case {
        std::function<void(std::vector<vbe::Frx_Control>&)> change;
        const wchar_t* why;
    };
    const Case cases[] = {
        {[](auto& l) { Named(l, L"Cmd_空").enabled = false; }, L"the Enabled of \"Cmd_空\" cannot be written into the file"},
        {[](auto& l) {
             Named(l, L"Cmd_空").caption = L"空";
             Named(l, L"Cmd_空").has_caption = true;
         }, L"the Caption of \"Cmd_空\" cannot be written into the file"},
        {[](auto& l) { Named(l, L"Txt_商品").parent = -1; }, L"the place or type of \"Txt_商品\" cannot be written into the file"},
        {[](auto& l) { Named(l, L"Cmd_空").width = 50; }, L"the size of \"Cmd_空\" cannot be written into the file"},
        {[](auto& l) {
             Named(l, L"Cmd_登録").has_font = true;
             Named(l, L"Cmd_登録").font = {L"ＭＳ ゴシック", 9};
         }, L"the font of \"Cmd_登録\" cannot be written into the file"},
        {[](auto& l) { Named(l, L"Cmd_登録").tab_index = 40000; }, L"the TabIndex of \"Cmd_登録\" does not fit the file"},
        {[](auto& l) { Named(l, L"Chk_返品").name = L"cmd_登録"; }, L"two controls are named \"cmd_登録\""},
        // A character beyond 16 bits (no code page of the editor has one) does not survive the file:
        // the read-back check refuses it.
        {[](auto& l) { Named(l, L"Cmd_登録").name = L"Cmd_\U00020BB7"; },
         L"the form written would not read back as the designer holds it (the Name of \"Cmd_\U00020BB7\" differs)"},
        {[](auto& l) { l.push_back(l.back()); },
         L"the designer holds 7 controls, the file 6; controls added or removed cannot be written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vb::To_Utf8(c.why));
        auto want = Read(old);
        c.change(want);
        std::string out = "left";
        std::wstring why;
        EXPECT_FALSE(vbe::Write_Frx(old, want, out, why));
        EXPECT_EQ(why, c.why);
        EXPECT_TRUE(out.empty());
    }
}

// Fonts of each record the file keeps them in: a frame's standard font in the Japanese character set,
// a label's and a button's text properties; a face the character set cannot hold is refused.
TEST(Frx_Writer, Fonts_Are_Written_Into_The_Record_That_Holds_Them) {
    const std::string old = qt::Fonts_Frx();
    std::vector<vbe::Frx_Control> want = Read(old);
    ASSERT_TRUE(Named(want, L"Fra_西").has_font);
    Named(want, L"Fra_枠").font = {L"ＭＳ Ｐ明朝", 12, false, true};
    Named(want, L"Lbl_名").font = {L"メイリオ", 11.25, true, false, false};
    Named(want, L"Cmd_実行").font = {L"Arial", 9};
    Named(want, L"Fra_西").font = {L"Tahoma", 8.25, true};
    std::string out;
    std::wstring why;
    ASSERT_TRUE(vbe::Write_Frx(old, want, out, why)) << vb::To_Utf8(why);
    EXPECT_TRUE(vbe::Same_Frx_Controls(want, Read(out), why)) << vb::To_Utf8(why);
    Named(want, L"Fra_西").font.name = L"ＭＳ ゴシック";
    EXPECT_FALSE(vbe::Write_Frx(old, want, out, why));
    EXPECT_EQ(why, L"the font of \"Fra_西\" cannot be written into the file");
}

TEST(Frx_Writer, A_Caption_The_Data_Has_No_Field_For_Gets_One) {
    // A button whose data holds its size alone, inside a frame without a caption.
    std::string bare("\x00\x02\x0C\x00\x20\x00\x00\x00", 8);
    for (uint32_t v : {1905u, 635u})
        for (int i = 0; i < 4; ++i) bare.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
    qt::Frx_Form frame;
    frame.Add(qt::Frx_Site{L"CmdBare", 3}.With(bare));
    qt::Frx_Form form;
    form.Add(qt::Frx_Site{L"Fra_Bare", 2, qt::k_Cls_Frame, 0, 0, 0, L"", 0x23});
    const std::string old =
        qt::Make_Frx({{L"f", form.Stream()}, {L"o", form.Objects()}, {L"i02/f", frame.Stream()}, {L"i02/o", frame.Objects()}});
    auto want = Read(old);
    ASSERT_EQ(want.size(), 2u);
    EXPECT_EQ(want[0].caption, L"");
    EXPECT_EQ(want[1].caption, L"");
    want[0].caption = L"枠の見出し";
    want[1].caption = L"OK";
    want[1].width = 60;  // the size after the new caption
    std::string out;
    std::wstring why;
    ASSERT_TRUE(vbe::Write_Frx(old, want, out, why)) << vb::To_Utf8(why);
    EXPECT_TRUE(vbe::Same_Frx_Controls(want, Read(out), why)) << vb::To_Utf8(why);
}

TEST(Frx_Writer, Flags_Added_For_Enabled_Are_The_Defaults_With_Enabled_Cleared) {
    const std::string old = Sample_With_Bare();
    struct Case {
        const wchar_t* name;
        const wchar_t* storage;
        const wchar_t* type;
        uint32_t flags;
    };
    const Case cases[] = {
        {L"Cmd_登録", L"", L"CommandButton", 0x00000019},
        {L"Lbl_商品", L"i02/", L"Label", 0x00800019},
        {L"Txt_商品", L"i02/", L"TextBox", 0x2C800819},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vb::To_Utf8(c.name));
        auto want = Read(old);
        Named(want, c.name).enabled = false;
        std::string out;
        std::wstring why;
        ASSERT_TRUE(vbe::Write_Frx(old, want, out, why)) << vb::To_Utf8(why);
        EXPECT_TRUE(vbe::Same_Frx_Controls(want, Read(out), why)) << vb::To_Utf8(why);
        // The control's data in its storage's "o", after the data of the sites before it: its flags.
        const std::wstring f = c.storage + std::wstring(L"f"), o = c.storage + std::wstring(L"o");
        const auto streams = Streams(out, {f, o});
        vbe::frx::Form_Stream form;
        ASSERT_TRUE(vbe::frx::Read_Form_Stream(streams.at(f), form, why));
        size_t at = 0;
        std::string data;
        for (const auto& site : form.sites) {
            if (site.name == c.name) data = streams.at(o).substr(at, site.object_size);
            if (site.flags & 0x10) at += site.object_size;
        }
        uint32_t style = 0;
        const vbe::frx::Object_Data d = vbe::frx::Read_Object(data, c.type, style);
        ASSERT_NE(d.flags_at, vbe::frx::k_None_At);
        uint32_t flags = 0;
        for (int i = 0; i < 4; ++i) flags |= static_cast<uint32_t>(static_cast<unsigned char>(data[d.flags_at + i])) << (8 * i);
        EXPECT_EQ(flags, c.flags);
        EXPECT_FALSE(d.enabled);
    }
}

TEST(Frx_Writer, A_Form_Stream_Of_Large_Sectors_Is_Laid_Out_Again) {
    // Enough sites that the form stream leaves the small-stream container (4096 bytes and more).
    qt::Frx_Form form;
    for (int i = 0; i < 120; ++i)
        form.Add(qt::Frx_Site{L"Button" + std::to_wstring(i), i + 1, qt::k_Cls_Button, 100 * i, 50, static_cast<int16_t>(i)}
                     .With(qt::Button_Data(L"B" + std::to_wstring(i), 1000, 500)));
    const std::string old = qt::Make_Frx({{L"f", form.Stream()}, {L"o", form.Objects()}});
    ASSERT_GE(form.Stream().size(), 4096u);
    auto want = Read(old);
    ASSERT_EQ(want.size(), 120u);
    Named(want, L"Button7").name = L"Button7_Renamed_Longer";
    Named(want, L"Button119").tab_index = 0;
    std::string out;
    std::wstring why;
    ASSERT_TRUE(vbe::Write_Frx(old, want, out, why)) << vb::To_Utf8(why);
    EXPECT_TRUE(vbe::Same_Frx_Controls(want, Read(out), why)) << vb::To_Utf8(why);
    EXPECT_EQ(Streams(out, {L"o"}), Streams(old, {L"o"}));
    // Shrunk below the limit, it moves into the small-stream container and still reads.
    std::vector<vbe::Frx_Control> few = Read(out);
    for (auto& c : few) c.name = c.name.substr(0, 2) + std::to_wstring(c.id);
    ASSERT_TRUE(vbe::Write_Frx(out, few, out, why)) << vb::To_Utf8(why);
    EXPECT_TRUE(vbe::Same_Frx_Controls(few, Read(out), why)) << vb::To_Utf8(why);
}

// A damaged file whose form stream lies in the sectors of another stream: a form stream shortened
// still fits the sectors it has, but writing it there (its slack cleared) would change the other one,
// so the file is laid out anew and every other stream reads as it did.
TEST(Frx_Writer, A_Stream_Sharing_Its_Sectors_Is_Not_Written_In_Place) {
    struct Case {
        const char* what;
        size_t other, now;  // the other stream's size, the form stream's new one
    };
    const Case cases[] = {
        {"small streams in one mini sector", 40, 10},
        {"large streams in the same sectors", 5000, 4500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string other(c.other, 'o');
        for (size_t i = 0; i < other.size(); ++i) other[i] = static_cast<char>('a' + i % 26);
        const std::string frx = qt::Make_Frx({{L"o", other}}, {{L"f", L"o"}});
        const std::string_view cfb = std::string_view(frx).substr(24);
        ASSERT_EQ(Streams(frx, {L"f"}).at(L"f"), other) << "the form stream reads the other one's sectors";
        std::string out;
        std::wstring why;
        ASSERT_TRUE(vbe::Cfb_File::Rewrite(cfb, {{{L"f"}, std::string(c.now, 'f')}}, out, why)) << vb::To_Utf8(why);
        vbe::Cfb_File now;
        ASSERT_TRUE(now.Open(out, why)) << vb::To_Utf8(why);
        EXPECT_TRUE(now.Stream({L"f"}) == std::string(c.now, 'f')) << "the form stream as written";
        EXPECT_TRUE(now.Stream({L"o"}) == other) << "the stream that shared the sectors changed";
    }
}

class Real_Forms_Written : public qt::Test_Env {
protected:
    // A workbook folder on the drive holding a copy of the real DemoForm (.frm and .frx), writable.
    std::string Demo_Book(const std::string& name) {
        const std::string fixtures = qt::Fixture_Forms();
        const std::string book = Drive() + "/Books/" + name;
        fs::create_directories(book);
        for (const char* ext : {".frm", ".frx"}) {
            fs::copy_file(fixtures + "/mousescroll/DemoForm" + ext, book + "/DemoForm" + ext);
            fs::permissions(book + "/DemoForm" + ext, fs::perms::owner_write, fs::perm_options::add);
        }
        return book;
    }
};

// Every container's controls in reverse tab order, the first control renamed, the last moved, and
// the first caption that is there made longer.
void Shuffle(std::vector<vbe::Frx_Control>& list) {
    qt::Reverse_Tab_Orders(list);
    list.front().name += L"_Renamed";
    list.back().left += 6;
    list.back().top += 3;
    for (auto& c : list)
        if (c.has_caption && !c.caption.empty() && c.type_name != L"Page") {
            c.caption += L" (続き)";
            break;
        }
}

TEST_F(Real_Forms_Written, The_Real_Forms_Write_Back_Unchanged_And_Changed) {
    const std::string fixtures = qt::Fixture_Forms();
    const std::vector<Real_Form> forms = Real_Forms(fixtures);
    for (const Real_Form& form : forms) {
        SCOPED_TRACE(form.file);
        const std::string& old = form.bytes;
        const std::vector<vbe::Frx_Control>& had = form.controls;
        std::vector<vbe::Frx_Control> want = had;
        ASSERT_FALSE(want.empty());
        std::string out;
        std::wstring why;
        ASSERT_TRUE(vbe::Write_Frx(old, want, out, why)) << vb::To_Utf8(why);
        EXPECT_EQ(out, old) << "unchanged, the same bytes";
        Shuffle(want);
        ASSERT_TRUE(vbe::Write_Frx(old, want, out, why)) << vb::To_Utf8(why);
        std::vector<vbe::Frx_Control> back = Read(out);
        EXPECT_TRUE(vbe::Same_Frx_Controls(want, back, why)) << vb::To_Utf8(why);
        // Every storage's control data is kept byte for byte, but for the caption changed.
        std::wstring captioned;
        for (size_t i = 0; i < back.size(); ++i)
            if (back[i].caption != had[i].caption) captioned = In(back[i].storage, L"o");
        std::vector<std::wstring> objects;
        for (const auto& st : Storages(back)) objects.push_back(In(st, L"o"));
        std::erase(objects, captioned);
        EXPECT_EQ(Streams(out, objects), Streams(old, objects));
    }
    EXPECT_EQ(forms.size(), 6u);
}

// Every control's font changed (size, bold, italic; the face too, in a second pass) reads back so;
// changed back, every stream is again the one the editor wrote, byte for byte: the font records are
// written field by field. (A face written anew is padded with zeros where the editor left other bytes.)
TEST_F(Real_Forms_Written, Fonts_Changed_Read_Back_And_Changed_Back_Give_The_Streams_Again) {
    const std::string fixtures = qt::Fixture_Forms();
    size_t fonts = 0;
    for (const Real_Form& form : Real_Forms(fixtures)) {
        SCOPED_TRACE(form.file);
        const std::string& old = form.bytes;
        const std::vector<vbe::Frx_Control>& had = form.controls;
        std::vector<vbe::Frx_Control> want = had;
        for (auto& c : want) {
            if (!c.has_font) continue;
            ++fonts;
            c.font.size += 1.5;
            c.font.bold = !c.font.bold;
            c.font.italic = !c.font.italic;
        }
        std::string out, back;
        std::wstring why;
        ASSERT_TRUE(vbe::Write_Frx(old, want, out, why)) << vb::To_Utf8(why);
        EXPECT_TRUE(vbe::Same_Frx_Controls(want, Read(out), why)) << vb::To_Utf8(why);
        std::vector<vbe::Frx_Control> faces = want;
        for (auto& c : faces)
            if (c.has_font) c.font.name = c.font.name == L"Arial" ? L"Tahoma" : L"Arial";
        ASSERT_TRUE(vbe::Write_Frx(out, faces, back, why)) << vb::To_Utf8(why);
        EXPECT_TRUE(vbe::Same_Frx_Controls(faces, Read(back), why)) << vb::To_Utf8(why);
        ASSERT_TRUE(vbe::Write_Frx(out, had, back, why)) << vb::To_Utf8(why);
        std::vector<std::wstring> streams;
        for (const auto& st : Storages(had))
            for (const wchar_t* leaf : {L"f", L"o"}) streams.push_back(In(st, leaf));
        EXPECT_EQ(Streams(back, streams), Streams(old, streams));
    }
    EXPECT_GT(fonts, 20u);
}

TEST_F(Real_Forms_Written, A_Saved_Form_Opens_Again_With_The_Designer_Changes) {
    const std::string book = Demo_Book("Demo");
    const std::string frx = book + "/DemoForm.frx", original = qt::Read_File(frx);
    auto open = [&] {
        auto app = office::Application::Create(vbe::VBE::Create());
        auto wb = office::Open_Workbook_Folder(app, vb::Win_Path(book));
        return std::make_pair(app, wb);
    };
    auto designer_of = [](const std::shared_ptr<office::Workbook>& wb) {
        return wb->VBProject()->VBComponents()->Item(L"DemoForm")->Designer();
    };
    auto [app, wb] = open();
    auto d = designer_of(wb);
    EXPECT_EQ(office::Save_Workbook_Folder(wb), 0) << "nothing changed, nothing written";
    EXPECT_EQ(qt::Read_File(frx), original);
    d->Item(L"btnClose")->Let(L"TabIndex", vb::Variant(99L));
    d->Item(L"CommandButton1")->Let(L"Name", vb::Variant(L"cmdFirst"));
    d->Item(L"ComboBox1")->Let(L"Left", vb::Variant(L"30.5"));
    d->Item(L"cmdFirst")->Let(L"Tag", vb::Variant(L"first"));
    d->Item(L"Page1")->Let(L"Caption", vb::Variant(L"一般設定"));
    d->Item(L"cmdFirst")->Let(L"Caption", vb::Variant(L"最初"));
    d->Item(L"btnClose")->Let(L"Enabled", vb::Variant(false));
    const std::vector<vbe::Frx_Control> want = office::Frx_Controls_Of(*d);
    EXPECT_EQ(office::Save_Workbook_Folder(wb), 1);
    EXPECT_NE(qt::Read_File(frx), original);
    EXPECT_EQ(office::Save_Workbook_Folder(wb), 0) << "written once";
    {
        auto [app2, wb2] = open();
        std::wstring why;
        auto again = office::Frx_Controls_Of(*designer_of(wb2));
        EXPECT_TRUE(vbe::Same_Frx_Controls(want, again, why)) << vb::To_Utf8(why);
        EXPECT_EQ(designer_of(wb2)->Item(L"btnClose")->TabIndex(), 11);
        EXPECT_DOUBLE_EQ(designer_of(wb2)->Item(L"ComboBox1")->Get(L"Left").Dbl(), 30.5);
        EXPECT_EQ(designer_of(wb2)->Item(L"Page1")->Caption(), L"一般設定");
    }
    // A value the file cannot hold is refused by the designer with the reason, and leaves every
    // control as it was: the edits beside it are saved.
    const std::string saved = qt::Read_File(frx);
    d->Item(L"Page1")->Let(L"Enabled", vb::Variant(false));
    d->Item(L"MultiPage1")->Let(L"Width", vb::Variant(L"250"));
    try {
        d->Item(L"Page2")->Let(L"Caption", vb::Variant(L"\U00020BB7"));
        ADD_FAILURE() << "a character beyond 16 bits taken";
    } catch (const vb::Vb_Error& e) {
        EXPECT_EQ(e.Number, 380);
        EXPECT_NE(e.Description.find(L"the Caption of \"Page2\" differs"), std::wstring::npos) << vb::To_Utf8(e.Description);
    }
    EXPECT_EQ(d->Item(L"Page2")->Caption(), L"Page2");
    EXPECT_EQ(office::Save_Workbook_Folder(wb), 1);
    {
        auto [app2, wb2] = open();
        EXPECT_EQ(designer_of(wb2)->Item(L"Page1")->Get(L"Enabled").Str(), L"False");
        EXPECT_DOUBLE_EQ(designer_of(wb2)->Item(L"MultiPage1")->Get(L"Width").Dbl(), 250);
        EXPECT_EQ(designer_of(wb2)->Item(L"Page2")->Caption(), L"Page2");
    }
    EXPECT_NE(qt::Read_File(frx), saved);
    // A file another program changed since it was read is kept.
    d->Item(L"btnClose")->Let(L"TabIndex", vb::Variant(0L));
    std::ofstream(frx, std::ios::binary) << original;
    try {
        office::Save_Workbook_Folder(wb);
        ADD_FAILURE() << "saved";
    } catch (const vb::Vb_Error& e) {
        EXPECT_NE(e.Description.find(L"changed by another program since it was read"), std::wstring::npos) << vb::To_Utf8(e.Description);
    }
    EXPECT_EQ(qt::Read_File(frx), original);
}

// Saving compares the designer with the file as last written: a change put back after a save is
// written again (the controls kept from the loading are those of the first file, which the put-back
// designer matches).
TEST_F(Real_Forms_Written, A_Change_Put_Back_After_A_Save_Is_Written_Again) {
    const std::string book = Demo_Book("Back");
    const std::string frx = book + "/DemoForm.frx", original = qt::Read_File(frx);
    auto app = office::Application::Create(vbe::VBE::Create());
    auto wb = office::Open_Workbook_Folder(app, vb::Win_Path(book));
    auto d = wb->VBProject()->VBComponents()->Item(L"DemoForm")->Designer();
    ASSERT_EQ(office::Save_Workbook_Folder(wb), 0) << "nothing changed, nothing written";
    const std::wstring tag = d->Item(L"btnClose")->Tag();
    d->Item(L"btnClose")->Let(L"Tag", vb::Variant(L"changed"));
    EXPECT_EQ(office::Save_Workbook_Folder(wb), 1);
    EXPECT_NE(qt::Read_File(frx), original);
    d->Item(L"btnClose")->Let(L"Tag", vb::Variant(tag));
    EXPECT_EQ(office::Save_Workbook_Folder(wb), 1) << "the file holds the changed tag";
    EXPECT_EQ(office::Save_Workbook_Folder(wb), 0);
    auto app2 = office::Application::Create(vbe::VBE::Create());
    auto wb2 = office::Open_Workbook_Folder(app2, vb::Win_Path(book));
    EXPECT_EQ(wb2->VBProject()->VBComponents()->Item(L"DemoForm")->Designer()->Item(L"btnClose")->Tag(), tag);
}

// A change of tab order changes the sites' TabIndex and nothing else: whatever bytes the file has
// padding a site's strings stay, so that putting the old order back gives the file as it was.
TEST_F(Real_Forms_Written, A_Tab_Order_Change_Touches_Only_The_Tab_Indexes) {
    const std::string fixtures = qt::Fixture_Forms();
    for (const auto& e : fs::recursive_directory_iterator(fixtures)) {
        if (e.path().extension() != ".frx") continue;
        SCOPED_TRACE(e.path().filename().string());
        const std::string old = qt::Read_File(e.path());
        const std::vector<vbe::Frx_Control> had = Read(old);
        std::vector<vbe::Frx_Control> want = had;
        qt::Reverse_Tab_Orders(want);
        size_t moved = 0;
        for (size_t i = 0; i < had.size(); ++i) moved += want[i].tab_index != had[i].tab_index;
        std::string out, back;
        std::wstring why;
        ASSERT_TRUE(vbe::Write_Frx(old, want, out, why)) << vb::To_Utf8(why);
        ASSERT_TRUE(vbe::Write_Frx(out, had, back, why)) << vb::To_Utf8(why);
        EXPECT_TRUE(back == old) << Bytes_Differing(back, old) << " bytes differ with the old order back";
        EXPECT_LE(Bytes_Differing(out, old), 2 * moved) << "two bytes of each TabIndex changed at most";
    }
}

// A caption and a Tag set in one session and set back in the next give every stream back byte for
// byte: a text put anew keeps the bytes that padded the old one as far as its own padding reaches
// (the editor pads the caption of frmCallbackSample, tests/fixtures/padded-forms, with other bytes
// than zeros), so the added text is a multiple of four bytes here. Where every changed stream still
// fits the sectors it has, the file keeps its layout: a long addition lays the file out anew in the
// first session, and the second keeps that layout.
TEST_F(Real_Forms_Written, A_Caption_And_Tag_Set_And_Set_Back_Give_The_Streams_And_The_Layout_Again) {
    std::vector<Real_Form> all = Real_Forms(qt::Fixture_Forms());
    for (Real_Form& f : Real_Forms(qt::Fixture_Forms() + "/../padded-forms")) all.push_back(std::move(f));
    size_t forms = 0;
    for (const Real_Form& form : all) {
        SCOPED_TRACE(form.file);
        const std::string& old = form.bytes;
        const std::vector<vbe::Frx_Control>& had = form.controls;
        std::vector<std::wstring> streams;
        for (const auto& st : Storages(had))
            for (const wchar_t* leaf : {L"f", L"o"}) streams.push_back(In(st, leaf));
        auto captioned = std::find_if(had.begin(), had.end(),
                                      [](const auto& c) { return c.has_caption && !c.caption.empty() && c.type_name != L"Page"; });
        if (captioned == had.end()) continue;
        ++forms;
        const size_t at = static_cast<size_t>(captioned - had.begin());
        const bool narrow = std::all_of(captioned->caption.begin(), captioned->caption.end(), [](wchar_t c) { return c < 0x80; });
        for (const bool long_text : {false, true}) {
            SCOPED_TRACE(long_text ? "long" : "short");
            std::vector<vbe::Frx_Control> want = had;
            std::wstring added = narrow ? L"ABCD" : L"一時";
            if (long_text)
                for (int i = 0; i < 3; ++i) added += added + added;  // 27 times: past the next sector
            want[at].caption += added;
            want[at].tag = L"tag1";
            std::string set, back;
            std::wstring why;
            ASSERT_TRUE(vbe::Write_Frx(old, want, set, why)) << vb::To_Utf8(why);
            ASSERT_TRUE(vbe::Write_Frx(set, had, back, why)) << vb::To_Utf8(why);
            const auto now = Streams(back, streams), then = Streams(old, streams), before = Streams(set, streams);
            size_t in_streams = 0;
            for (const auto& p : streams) {
                EXPECT_TRUE(now.at(p) == then.at(p)) << vb::To_Utf8(p) << ": " << Bytes_Differing(now.at(p), then.at(p)) << " bytes differ";
                in_streams += Bytes_Differing(now.at(p), before.at(p));
            }
            // The second session's streams fit the sectors the first one gave them: the file is the
            // first one's but for those streams' bytes, two sizes and the ends of their chains.
            EXPECT_EQ(back.size(), set.size());
            EXPECT_LE(Bytes_Differing(back, set), in_streams + 2 * 4 + 2 * 8) << "bytes outside the streams changed";
        }
    }
    EXPECT_EQ(forms, 6u) << "the forms with a caption";
}

}  // namespace
