// The options dialog: its pages fill from the settings image and store back into it byte for byte,
// its keys, and 規定値 and キャンセル.
#include "core/Mod_Main_Sta.h"
#include "tests/options/Opt_Fixture.h"

namespace {

using Mod_SysInf::SysInfA;
using Mod_SysInf::SysInfB;
using Opt_Tbl::Knd;
using Opt_Tbl::Row;
using namespace opt_t;
using Opt = Opt_Env;

// Guards the table that drives the dialog: a wrong offset or width in a row would make a control
// read or write bytes of another setting. It works on records of its own and opens no dialog.
TEST_F(Opt, Every_Row_Names_A_Whole_Field_Of_The_Settings_Image) {
    // A value written at a row's offset survives a read and a write of the records with their
    // reserved bytes cleared only when the offset and width are those of a field of the layout.
    for (const Row& r : Opt_Tbl::Rows()) {
        // A font row covers two fields, the name at its own offset and the four-byte size at Ofs2,
        // which are checked one after the other.
        std::vector<std::pair<int, int>> flds = {{Opt_Tbl::Img_Ofs(r), Opt_Tbl::Fld_Len(r)}};
        if (r.Kind == Knd::Fnt) flds.push_back({r.Ofs2, 4});
        for (auto [ofs, len] : flds) {
            std::string img(Mod_SysInf::SysInf_Len, '\0');
            // The bytes run from 0x41 to 0x47 and start over. None is zero and neighbours differ,
            // so a byte that is lost or displaced shows up against the zeros around it.
            for (int i = 0; i < len; ++i) img[ofs + i] = static_cast<char>(0x41 + i % 7);
            Mod_SysInf::Sys_Inf_A a;
            Mod_SysInf::Sys_Inf_B b;
            Mod_SysInf::Get_SysInf_Img(img, a, b);
            // Without this a row that points into reserved space could pass, since bytes kept
            // there might come back unchanged too.
            a.Rsv.fill(0);
            b.Rsv.fill(0);
            EXPECT_EQ(Mod_SysInf::Put_SysInf_Img(a, b), img)
                << vb::To_Utf8(Opt_Tbl::Ctl_Nam(r)) << " at " << ofs;
        }
    }
}

// Builds an image that differs from the defaults in the fields the dialog shows, loads it, and
// applies the dialog untouched. The values have to be ones the controls can show exactly and the
// checks accept; a fraction of a point or a number over its maximum would come back altered for
// reasons that are no fault of the row.
TEST_F(Opt, Opening_And_Applying_Without_An_Edit_Keeps_Every_Byte_Of_A_Settings_Image) {
    // A value other than the default in every field the dialog shows, of the kind its control can show.
    vb::Fso::CreateFolder(L"C:\\Phr");
    // Applying checks that the phrase folder exists and holds its file, so the new folder needs
    // both, or a message would come up.
    vb::Write_Ansi(L"C:\\Phr\\VQ-Sta.PMR", L"定型文\r\n");
    const std::string dft = Img();
    std::string img = dft;
    const auto fonts = win32::Installed_Fonts();
    for (const Row& r : Opt_Tbl::Rows()) {
        const int ofs = Opt_Tbl::Img_Ofs(r), len = Opt_Tbl::Fld_Len(r);
        // Text fields are not read as a number; the branches for text and fonts make no use of
        // this value.
        const long cur = r.Type == Opt_Tbl::Typ::Str ? 0 : Get_Int(img, ofs, len);
        switch (r.Kind) {
            case Knd::Chk:
                // Swaps 0 and 1.
                Put_Int(img, ofs, len, 1 - cur);
                break;
            case Knd::WinBC:
                break;  // the window colour of FLb_FntCl(0)
            case Knd::Opt: {
                const auto& codes = Opt_Codes.at(r.Ctl);
                const auto at = std::find(codes.begin(), codes.end(), cur) - codes.begin();
                // Takes the code of the next button and wraps round after the last. FOp_ScrBr
                // holds 1, 2, 0 from its first button to its last, so 1 becomes 2 and 0 becomes 1.
                Put_Int(img, ofs, len, codes[(at + 1) % codes.size()]);
                break;
            }
            case Knd::Clr:
                // Adding the offset gives every swatch a colour of its own, so that two swatches
                // exchanged by the dialog would be noticed.
                Put_Int(img, ofs, len, 0x00102030 + ofs);
                break;
            case Knd::Txt:
                // The folders are written with their final backslash, which applying would
                // otherwise add. The other longer texts carry their offset, for the same reason as
                // the colours; Put_Str cuts them to the field or fills it with blanks.
                Put_Str(img, ofs, r.Len,
                        r.Len == 1                                 ? L"#"
                        : r.Ctl == std::wstring_view(L"FTx_StaFL") ? L"C:\\Phr\\"
                        : r.Ctl == std::wstring_view(L"FTx_OffPt") ? L"C:\\Office\\"
                                                                   : L"Kw" + std::to_wstring(ofs));
                break;
            case Knd::Num:
                // The maximum, or one step less where the field already stands there, which keeps
                // the value different and within its limits.
                Put_Int(img, ofs, len, cur == r.Max ? r.Max - r.Stp : r.Max);
                break;
            case Knd::Scr:
                // The scroll bar shows whole positions, so the value has to be a multiple of the
                // scale: with a scale of 200, 600 becomes 2000 and 2000 becomes 1800.
                Put_Int(img, ofs, len, (cur / r.Scale == 10 ? 9 : 10) * r.Scale);
                break;
            case Knd::Fnt:
                Put_Str(img, ofs, r.Len, fonts[r.Idx + 9]);
                // Whole points, because applying rounds the size.
                Put_Sng(img, r.Ofs2, 11.0f + r.Idx);
                break;
        }
    }
    for (const Row& r : Opt_Tbl::Rows()) {
        if (r.Kind == Knd::WinBC) continue;
        // Proves that the image above really differs field by field; a row left at its default
        // would pass the comparison after applying without having tested anything. For fonts this
        // covers the name, not the size.
        EXPECT_NE(First_Dif(img.substr(Opt_Tbl::Img_Ofs(r), Opt_Tbl::Fld_Len(r)),
                            dft.substr(Opt_Tbl::Img_Ofs(r), Opt_Tbl::Fld_Len(r))),
                  -1)
            << vb::To_Utf8(Opt_Tbl::Ctl_Nam(r)) << " is given a value of its own";
    }
    Set_Img(img);
    auto& f = Open();
    f.FBt_Update_Click();
    EXPECT_FALSE(f.Loaded());
    EXPECT_TRUE(Boxes().empty());
    // Offsets in a failure here are those of the image, so they can be looked up in the rows of
    // the table.
    EXPECT_EQ(First_Dif(Img(), img), -1);
    const std::string file = vb::Read_All_Bytes(Mod_SysInf::MSI_SysFP);
    EXPECT_EQ(file.size(), 7168u);
    // The comparison covers the length too, so applying has to write the records to disk complete
    // and with nothing after them.
    EXPECT_EQ(First_Dif(file, img), -1) << "the settings file holds the records";
}

// For each row, one control is operated in an open dialog and the whole image after applying is
// compared with the one from before plus the expected bytes. This catches a control stored in the
// wrong place as well as one that disturbs another field.
TEST_F(Opt, Each_Control_Changed_Through_The_Window_Changes_Exactly_Its_Own_Field) {
    vb::Fso::CreateFolder(L"C:\\Alt");
    // The phrase folder row moves here, and the file has to exist so that applying does not stop
    // to ask for its creation.
    vb::Write_All_Bytes(L"C:\\Alt\\VQ-Sta.PMR", "");
    const forms::Color face = win32::GetSysColor(15);
    for (const Row& r : Opt_Tbl::Rows())
        // An option group once for every button but the one selected.
        for (size_t v = 0; v < (r.Kind == Knd::Opt ? Opt_Codes.at(r.Ctl).size() - 1 : 1); ++v) {
            const std::string name = vb::To_Utf8(Opt_Tbl::Ctl_Nam(r)) + " " + std::to_string(v);
            if (r.Kind == Knd::WinBC)
                SysInfA.WinBC = 0x010203;  // not the system colour, so ticking changes it
            // Taken after the window colour is set, so that this preparation counts neither as a
            // change nor as a difference.
            const std::string before = Img();
            std::string want = before;
            const int ofs = Opt_Tbl::Img_Ofs(r), len = Opt_Tbl::Fld_Len(r);
            auto& f = Open();
            // The row's page is brought to the front first, since its controls are pressed through
            // the window.
            Page(f, r.Page);
            switch (r.Kind) {
                case Knd::Chk:
                    forms::sim::Press(Ctl(f, r));
                    Put_Int(want, ofs, len, 1 - Get_Int(before, ofs, len));
                    break;
                case Knd::WinBC:
                    // Ticking the box changes the window colour, which raises the notice about the
                    // background.
                    win32::sim::Answer_Message_Box(win32::IDOK);
                    forms::sim::Press(Ctl(f, r));
                    Put_Int(want, ofs, len, static_cast<long>(face));
                    break;
                case Knd::Opt: {
                    const auto& codes = Opt_Codes.at(r.Ctl);
                    const auto at =
                        std::find(codes.begin(), codes.end(), Get_Int(before, ofs, len)) - codes.begin();
                    // Steps past the selected button and wraps round. With three buttons and the
                    // last one selected, the two rounds pick 0 and 1, never the selected one.
                    const int pick = static_cast<int>((at + 1 + v) % codes.size());
                    forms::sim::Press(
                        forms::sim::Find(f, std::wstring(r.Ctl) + L"(" + std::to_wstring(pick) + L")"));
                    Put_Int(want, ofs, len, codes[pick]);
                    break;
                }
                case Knd::Clr:
                    win32::sim::Answer_Color(0x0A0B0C);
                    // This swatch is the window colour, the one swatch in this loop whose change
                    // brings the notice; for the others a queued answer would be left over and
                    // fail the check further down.
                    if (r.Idx == 0 && r.Ctl == std::wstring_view(L"FLb_FntCl"))
                        win32::sim::Answer_Message_Box(win32::IDOK);
                    forms::sim::Press(Ctl(f, r));
                    Put_Int(want, ofs, len, 0x0A0B0C);
                    break;
                case Knd::Txt: {
                    const std::wstring text = r.Len == 1                                 ? L"#"
                                              : r.Ctl == std::wstring_view(L"FTx_StaFL") ? L"C:\\Alt\\"
                                                                                         : L"Zq";
                    static_cast<forms::TextBox&>(Ctl(f, r)).Text(text);
                    Put_Str(want, ofs, r.Len, text);
                    break;
                }
                case Knd::Num: {
                    // The arrows of the up-down control, whose buddy box follows them.
                    auto& up = static_cast<forms::UpDown&>(forms::sim::Find(f, r.Upd));
                    const long cur = Get_Int(before, ofs, len);
                    // One step up, or one step down when that would pass the maximum, so the value
                    // is sure to move. The expected number below repeats the same test on the
                    // value read from the image.
                    if (cur + up.Increment() <= up.Max())
                        up.Up();
                    else
                        up.Down();
                    Put_Int(want, ofs, len,
                            cur + (cur + up.Increment() <= up.Max() ? 1 : -1) * up.Increment());
                    break;
                }
                case Knd::Scr: {
                    auto& sl = static_cast<forms::FlatScrollBar&>(Ctl(f, r));
                    const long pos = sl.Value() == 10 ? 9 : sl.Value() + 1;
                    sl.Scroll_To(pos, false);
                    // The delay is stored in milliseconds, 200 for a position; the other scroll
                    // bars store the position itself.
                    Put_Int(want, ofs, len, pos * (r.Ctl == std::wstring_view(L"FSl_DTime") ? 200 : 1));
                    break;
                }
                case Knd::Fnt: {
                    win32::LOGFONTA lf;
                    lf.lfFaceName = L"Arial";
                    lf.lfHeight = -16;  // 12 points
                    win32::sim::Answer_Font(lf);
                    forms::sim::Press(Ctl(f, r));
                    // One choice in the font dialog fills both fields of the row.
                    Put_Str(want, ofs, r.Len, L"Arial");
                    Put_Sng(want, r.Ofs2, 12.0f);
                    break;
                }
            }
            f.FBt_Update_Click();
            EXPECT_FALSE(f.Loaded()) << name;
            const std::string got = Img();
            // Failures name the first byte that differs, which points to the field concerned.
            EXPECT_EQ(First_Dif(got, want), -1) << name << " changed byte " << First_Dif(got, want);
            // Without this a control that does nothing could pass, if the expected image happened
            // to equal the one before.
            EXPECT_NE(First_Dif(got, before), -1) << name << " changed its field";
            // A leftover answer would mean that a dialog or message the row should have opened did
            // not appear, and it would be taken by the next row.
            EXPECT_EQ(win32::sim::Answers_Left(), 0u) << name;
            Set_Img(before);
            SysInfB.StaFL = std::wstring(Dat) + L"\\";
        }
}

// The copy format's buttons: リッチテキスト stands left of テキスト, each keeping its own value.
TEST_F(Opt, The_Copy_Format_Shows_Rich_Text_Left_Of_Text) {
    auto& f = Open();
    // The index decides the stored code, not the place on the page: button 0 stands for 0 and is
    // the right-hand one.
    auto& text = f.Ctl<forms::OptionButton>(L"FOp_CCpSc", 0);
    auto& rich = f.Ctl<forms::OptionButton>(L"FOp_CCpSc", 1);
    EXPECT_EQ(text.Caption(), L"テキスト");
    EXPECT_EQ(rich.Caption(), L"リッチテキスト");
    // Adding 1 lets the buttons touch: the right edge of one may equal the left edge of the other.
    EXPECT_LT(rich.Left() + rich.Width(), text.Left() + 1) << "リッチテキスト comes first, and the two do not overlap";
    // Left is measured within the container, so the comparison above means something only if both
    // share it.
    EXPECT_EQ(rich.Container(), text.Container());
}

// The first half follows the list as it switches between the 16 pages, exactly one of them
// visible; the second half sends key chords to the open dialog. S applies and closes, D asks
// whether to restore the defaults, with either Ctrl or Alt, and adding Shift to Ctrl+S turns it
// into nothing.
TEST_F(Opt, Pages_Follow_The_List_And_Ctrl_Or_Alt_Keys_Apply_Or_Reset) {
    auto& f = Open();
    EXPECT_EQ(f.Caption(), L" Zun/Excel - オプション設定");
    EXPECT_EQ(f.FLx_Menu->ListCount(), 16);
    EXPECT_EQ(f.FLx_Menu->List(3), L"  共通の表示色 ");
    EXPECT_EQ(f.FLx_Menu->ListIndex(), 0);
    // Raised while the dialog is open; the test of the defaults checks that cancelling lowers it
    // again.
    EXPECT_TRUE(Mod_Main::MMn_BsyFlg);
    for (int k = 1; k <= 16; ++k) EXPECT_EQ(f.FFr_Option(k).Visible(), k == 1) << k;
    // Chosen by its caption without the blanks around it, where Page in the fixture goes by the
    // number.
    forms::sim::Press(*f.FLx_Menu, L"共通の表示色");
    for (int k = 1; k <= 16; ++k) EXPECT_EQ(f.FFr_Option(k).Visible(), k == 4) << k;
    // Every page on page 1's place at the size of the largest page (page 7), and the window around it.
    for (int k = 1; k <= 16; ++k) {
        EXPECT_EQ(f.FFr_Option(k).Left(), f.FFr_Option(1).Left());
        EXPECT_EQ(f.FFr_Option(k).Height(), 8265) << k;
    }
    // 80 pixels, turned into form units by MMn_TPPY, and 240 units more are added below the
    // largest page.
    EXPECT_FLOAT_EQ(f.Height(), f.FFr_Option(1).Top() + 8265 + 80 * Mod_Main::MMn_TPPY + 240);
    EXPECT_EQ(f.FFr_Option(4).Caption(), L" 共通の表示色 ");

    struct Case {
        const char* name;
        const wchar_t* chord;
        bool applied;
        bool asked;
    } cases[] = {
        {"Ctrl+Shift+S does nothing", L"Ctrl+Shift+S", false, false},
        {"Ctrl+D asks", L"Ctrl+D", false, true},
        {"Alt+D asks", L"Alt+D", false, true},
        {"Ctrl+S applies", L"Ctrl+S", true, false},
        {"Alt+S applies", L"Alt+S", true, false},
    };
    for (const auto& c : cases) {
        win32::sim::Clear_Shown();
        auto& g = Open();
        // The chord goes to the control with the focus, which has to lie inside the dialog for its
        // keys to work.
        g.FLx_Menu->SetFocus();
        // No keeps the values, so the dialog stays open and unchanged for the checks.
        if (c.asked) win32::sim::Answer_Message_Box(win32::IDNO);
        win32::sim::Press_Chord(c.chord);
        win32::sim::Pump();
        EXPECT_EQ(!g.Loaded(), c.applied) << c.name;
        EXPECT_EQ(Boxes().size(), c.asked ? 1u : 0u) << c.name;
        if (g.Loaded()) g.FBt_Cancel_Click();
        // The modifier's release went with the closed dialog's window.
        for (win32::BYTE vk : {win32::VK_CONTROL, win32::VK_MENU, win32::VK_SHIFT})
            if (win32::GetKeyState(vk) < 0) win32::sim::Key_Up(vk);
    }
}

// Restoring the defaults changes only what the dialog shows, and a cancel then throws it away. The
// exception is the table of custom colours: once a colour has been added in the colour dialog, the
// table is kept in the settings even though the options dialog is cancelled.
TEST_F(Opt, Defaults_Refill_The_Dialog_And_A_Cancel_Keeps_The_Settings) {
    // The three values differ from the defaults so that a refill can be seen: the keyword colour
    // in swatch 7, the delay as position 5 and one entry of the custom colours.
    SysInfA.ClrKwd = 0x000080;
    SysInfA.DTime = 1000;
    SysInfA.CusClr[3] = 0x111111;
    const std::string org = Img();
    struct Case {
        const char* name;
        bool yes;   // 規定値 answered Yes
        bool pick;  // then a colour chosen and added to the custom colours
    } cases[] = {
        {"No, a colour picked", false, true}, {"Yes, a colour picked", true, true}, {"Yes", true, false}};
    for (const auto& c : cases) {
        win32::sim::Clear_Shown();
        auto& f = Open();
        auto& box = f.Ctl<forms::TextBox>(L"FTx_StaFL");
        box.Text(L"C:\\Typed\\");
        f.Ctl<forms::TextBox>(L"FTx_OffPt").Text(L"C:\\Edited\\");
        win32::sim::Answer_Message_Box(c.yes ? win32::IDYES : win32::IDNO);
        f.FBt_Default_Click();
        ASSERT_EQ(Boxes().size(), 1u) << c.name;
        EXPECT_EQ(Boxes()[0], Msg(L"オプション設定値を規定値に戻します。    |実行しますか。")) << c.name;
        EXPECT_EQ(win32::sim::Shown_Boxes()[0].style & 0xF0u, 0x20u) << "a question";
        EXPECT_EQ(f.Ctl<forms::Label>(L"FLb_FntCl", 7).BackColor(), c.yes ? 0xFF0000u : 0x000080u) << c.name;
        // 1000 milliseconds are position 5; the default shows as 3.
        EXPECT_EQ(f.Ctl<forms::FlatScrollBar>(L"FSl_DTime").Value(), c.yes ? 3 : 5) << c.name;
        EXPECT_EQ(box.Text(), L"C:\\Typed\\") << c.name << ": the phrase folder keeps what the box held";
        EXPECT_EQ(f.Ctl<forms::TextBox>(L"FTx_OffPt").Text(), c.yes ? L"" : L"C:\\Edited\\")
            << c.name << ": the install folder is refilled from the records";
        // Starts from the settings before the dialog. When no colour is picked this stays the
        // expectation even after a Yes, as the refilled table is then not stored.
        std::string want = org;
        if (c.pick) {
            // Added in the colour dialog of a background swatch, to the table the dialog showed.
            Page(f, 5);
            // Puts the colour into entry 5 of the table, counted from 0. The table starts at
            // offset 0x170 with four bytes an entry, so this one lies at 0x184.
            win32::sim::Answer_Color_Custom(0x333333, 5);
            forms::sim::Press(forms::sim::Find(f, L"FLb_FBClr(0)"));
            // After a Yes the colour dialog was given the default table, 16 times white, and that
            // table is what gets kept, so the 0x111111 in entry 3 is gone. After a No the entry
            // survives.
            if (c.yes)
                for (int i = 0; i < 16; ++i) Put_Int(want, 0x170 + 4 * i, 4, 0xFFFFFF);
            Put_Int(want, 0x170 + 4 * 5, 4, 0x333333);
        }
        f.FBt_Cancel_Click();
        EXPECT_FALSE(f.Loaded()) << c.name;
        EXPECT_EQ(First_Dif(Img(), want), -1)
            << c.name << ": a cancelled dialog leaves the settings as they were";
        EXPECT_FALSE(Mod_Main::MMn_BsyFlg) << c.name;
        // Undoes the stored custom colours, which would otherwise show up in the next case.
        Set_Img(org);
    }
}

}  // namespace
