// The shared services: record strings, typed splitting, the text buffer, keyed look-ups, whole-file
// text, the report files and the trace.
#include <string>
#include <vector>

#include "analysis/Mod_Ref.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Service.h"
#include "platform/win32/Win_Dlg.h"
#include "platform/win32/Win_Proc.h"
#include "runtime/Vb_Clock.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_File.h"
#include "tests/support/Test_Env.h"

namespace {

// Gives each test an existing data folder, C:\Data, where the report files are expected, and a way
// to check errors together with their trail.
class Service_Test : public qt::Test_Env {
protected:
    void SetUp() override {
        qt::Test_Env::SetUp();
        vb::Fso::CreateFolder(L"C:\\Data");
        Mod_Main::MMn_DatFdr = L"C:\\Data";
    }
    // Runs f as a new chain (the record and trail emptied, as after a report) and gives the number of
    // the error it passed on (0 when none).
    template <class F>
    static long Err_Of(F&& f) {
        // Without this reset, entries from an earlier failure would stay in the trail, and checks
        // on its count or first item would see the wrong call.
        Mod_Main::MMn_ErrInf = {};
        Mod_Main::MMn_ErrCol.Clear();
        return qt::Err_Of(f);
    }
};

// The size of the vector sets the limit: surplus fields are dropped, and slots without a field
// keep their old content, unlike in the typed split below. An empty field between two tabs still
// counts and overwrites its slot.
TEST_F(Service_Test, Record_Strings_Split_And_Join_At_Tab) {
    std::vector<std::wstring> five(5, L"keep");
    Mod_Service::Srv_Sep_Txt(L"a\tb\tc", five);
    EXPECT_EQ(five, (std::vector<std::wstring>{L"a", L"b", L"c", L"keep", L"keep"}));
    std::vector<std::wstring> three(3);
    Mod_Service::Srv_Sep_Txt(L"1\t2\t3\t4\t5", three);
    EXPECT_EQ(three, (std::vector<std::wstring>{L"1", L"2", L"3"}));
    Mod_Service::Srv_Sep_Txt(L"x\t\ty", three);
    EXPECT_EQ(three, (std::vector<std::wstring>{L"x", L"", L"y"}));

    EXPECT_EQ(Mod_Service::Srv_Str_Txt({L"only"}), L"only");
    // Values are written as text, a Boolean as True, and the empty last item still gets its
    // separator, so the string ends in a tab.
    EXPECT_EQ(Mod_Service::Srv_Str_Txt({L"Mdl", 5L, true, 1.5, L""}), L"Mdl\t5\tTrue\t1.5\t");
    EXPECT_EQ(Mod_Service::Srv_Str_Txt({}), L"");
}

TEST_F(Service_Test, Typed_Split_Converts_And_Clears_What_Is_Missing) {
    // Both targets start non-empty, which makes it visible that a target without a field is
    // cleared rather than left alone. A surplus third field is ignored.
    std::wstring mdl = L"x", prc = L"x";
    Mod_Service::Srv_Sep_TSp(L"Module1", L".", {mdl, prc});
    EXPECT_EQ(mdl, L"Module1");
    EXPECT_EQ(prc, L"");
    Mod_Service::Srv_Sep_TSp(L"Module1.Prc_A.extra", L".", {mdl, prc});
    EXPECT_EQ(prc, L"Prc_A");

    // The start values differ from the expected ones, so a target that is not written fails its
    // check.
    long n = 9;
    short i = 9;
    uint8_t b = 9;
    bool f = true, t = false;
    double d = 9;
    float s = 9;
    vb::Date_T when = 0, none = 0;
    // Seven fields meet nine targets. The last two, f and none, get the defaults for their types:
    // False and 1 January 2000. Dates go through Sep_Tgt::Date, which sets them apart from the
    // plain double d.
    Mod_Service::Srv_Sep_TSp(
        L"42|-7|200|True|2.5|0.25|2024/03/04", L"|",
        {n, i, b, t, d, s, Mod_Service::Sep_Tgt::Date(when), f, Mod_Service::Sep_Tgt::Date(none)});
    EXPECT_EQ(n, 42);
    EXPECT_EQ(i, -7);
    EXPECT_EQ(b, 200);
    EXPECT_TRUE(t);
    EXPECT_DOUBLE_EQ(d, 2.5);
    EXPECT_FLOAT_EQ(s, 0.25f);
    EXPECT_DOUBLE_EQ(when, vb::DateSerial(2024, 3, 4));
    EXPECT_FALSE(f);
    EXPECT_DOUBLE_EQ(none, vb::DateSerial(2000, 1, 1));

    // A field that does not convert passes the error on, with this service in the trail.
    EXPECT_EQ(Err_Of([&] { Mod_Service::Srv_Sep_TSp(L"abc", L".", {n}); }), vb::vbErrTypeMismatch);
    // 300 does not fit a byte, whose largest value is 255, and must raise an overflow instead of
    // wrapping to 44.
    EXPECT_EQ(Err_Of([&] { Mod_Service::Srv_Sep_TSp(L"300", L".", {b}); }), vb::vbErrOverflow);
    // One entry, not two, because Err_Of emptied the trail before the second call.
    ASSERT_EQ(Mod_Main::MMn_ErrCol.Count(), 1);
    EXPECT_EQ(Mod_Main::MMn_ErrCol.Item(1), L"Mod_Service -> Srv_Sep_TSp");
}

TEST_F(Service_Test, Text_Buffer_Grows_By_Steps) {
    std::wstring buf;
    // The position is 1-based and names the next free character: ten characters written at 1 move
    // it to 11. The rest of the buffer is filled with blanks.
    long pos = 1;
    Mod_Service::Srv_Set_Txt(buf, L"0123456789", pos, 16384);
    EXPECT_EQ(buf.size(), 16384u);
    EXPECT_EQ(pos, 11);
    EXPECT_EQ(buf.substr(0, 11), L"0123456789 ");
    Mod_Service::Srv_Set_Txt(buf, L"", pos, 16384);
    EXPECT_EQ(pos, 11);
    // A text that reaches exactly the buffer's end grows it by another step.
    pos = 16384 - 9;
    // Ten characters from position 16375 end exactly at 16384. The next free position would lie
    // outside the buffer, so it grows to 32768 already now.
    Mod_Service::Srv_Set_Txt(buf, L"abcdefghij", pos, 16384);
    EXPECT_EQ(buf.size(), 32768u);
    EXPECT_EQ(buf.substr(16374, 11), L"abcdefghij ");
    // Small steps grow as often as needed.
    std::wstring small;
    pos = 1;
    // Steps of 3 give 3, 6, then 9, the first size that leaves room after seven characters; two
    // blanks remain.
    Mod_Service::Srv_Set_Txt(small, L"abcdefg", pos, 3);
    EXPECT_EQ(small, L"abcdefg  ");
    // A step of 0 is refused even though the text would still fit at position 8. Position 0 is
    // refused below, since positions start at 1.
    EXPECT_EQ(Err_Of([&] { Mod_Service::Srv_Set_Txt(small, L"x", pos, 0); }), vb::vbErrInvalidCall);
    pos = 0;
    EXPECT_EQ(Err_Of([&] { Mod_Service::Srv_Set_Txt(small, L"x", pos, 3); }), vb::vbErrInvalidCall);
}

// An add looks the key up first and leaves that look-up's error in MMn_LstErr. A successful add
// therefore leaves vbErrInvalidCall, the key not being found, while a refused duplicate leaves 0.
// MMn_LstErr does not tell whether the add worked; the return value does.
TEST_F(Service_Test, Keyed_Adds_Skip_Empty_And_Present_Keys_And_Leave_The_Look_Up_Error) {
    vb::Collection<std::wstring> col;
    EXPECT_TRUE(Mod_Service::Add_Col_Itm(col, L"Key", std::wstring()));
    EXPECT_EQ(Mod_Main::MMn_LstErr, vb::vbErrInvalidCall);
    EXPECT_EQ(col.Item(L"key"), L"Key") << "an empty item stores the key text";
    // Collection keys ignore case, so "KEY" meets the existing "Key" and the first item stays.
    EXPECT_FALSE(Mod_Service::Add_Col_Itm(col, L"KEY", std::wstring(L"other")));
    EXPECT_EQ(Mod_Main::MMn_LstErr, 0);
    EXPECT_EQ(col.Item(1), L"Key");
    EXPECT_FALSE(Mod_Service::Add_Col_Itm(col, L"", std::wstring(L"x")));
    EXPECT_EQ(col.Count(), 1);

    std::wstring item;
    Mod_Main::MMn_LstErr = 77;
    // The item type is spelled out because it cannot be deduced from nullptr.
    EXPECT_FALSE(Mod_Service::Chk_Col_Key<std::wstring>(nullptr, L"Key", &item));
    EXPECT_EQ(Mod_Main::MMn_LstErr, 77) << "nothing to look in leaves the last error alone";
    EXPECT_TRUE(Mod_Service::Chk_Col_Key(&col, L"kEy", &item));
    EXPECT_EQ(item, L"Key");
    EXPECT_EQ(Mod_Main::MMn_LstErr, 0);
    EXPECT_FALSE(Mod_Service::Chk_Col_Key(&col, L"none"));
    EXPECT_EQ(Mod_Main::MMn_LstErr, vb::vbErrInvalidCall);

    vb::Dictionary<long> dic;
    EXPECT_FALSE(Mod_Service::Add_Dic_Itm(dic, L"", 1L));
    EXPECT_TRUE(Mod_Service::Add_Dic_Itm(dic, L"a", 1L));
    // A duplicate key is refused without replacing the value, so the entry keeps 1.
    EXPECT_FALSE(Mod_Service::Add_Dic_Itm(dic, L"a", 2L));
    EXPECT_EQ(dic.Count(), 1);
    EXPECT_EQ(dic.Item(L"a"), 1);

    EXPECT_FALSE(Mod_Service::Srv_Chk_Fdr(L""));
    // The folder was created as C:\Data; the check has to find it whatever the case of the path.
    EXPECT_TRUE(Mod_Service::Srv_Chk_Fdr(L"C:\\data"));
    EXPECT_FALSE(Mod_Service::Srv_Chk_Fdr(L"C:\\Data\\none"));
}

TEST_F(Service_Test, Lists_Compare_Texts_Exactly_And_Ranges_Numbers_By_Value) {
    EXPECT_TRUE(Mod_Service::Eq(L"Sub", {L"Function", L"Sub"}));
    EXPECT_FALSE(Mod_Service::Eq(L"sub", {L"Function", L"Sub"})) << "texts compare exactly";
    EXPECT_TRUE(Mod_Service::Eq(2L, {1L, 2.0}));
    // The index is 1-based and gives the first match, 2 here although "b" is also third; 0 means
    // not in the list.
    EXPECT_EQ(Mod_Service::Ix(L"b", {L"a", L"b", L"b"}), 2);
    EXPECT_EQ(Mod_Service::Ix(L"z", {L"a"}), 0);
    // Both ends belong to the range, and the value may be of another numeric type than the bounds.
    EXPECT_TRUE(Mod_Service::Rn(5L, 5L, 10L));
    EXPECT_TRUE(Mod_Service::Rn(10L, 5L, 10L));
    EXPECT_FALSE(Mod_Service::Rn(11L, 5L, 10L));
    EXPECT_TRUE(Mod_Service::Rn(7.5, 5L, 10L));
    EXPECT_TRUE(Mod_Service::Rn(L"b", L"a", L"c"));
    // In binary order "B" (66) comes before "a" (97) and so falls outside; an order that ignores
    // case would put it inside.
    EXPECT_FALSE(Mod_Service::Rn(L"B", L"a", L"c")) << "binary text order";
}

TEST_F(Service_Test, Whole_File_Text_Is_Cp932_And_Raises_The_File_Errors) {
    const std::wstring text = L"～①\r\nSub A()\r\n";
    EXPECT_TRUE(Mod_Service::Srv_WAl_TFl(L"C:\\Data\\m.txt", text));
    // Comparing raw bytes shows the encoding itself, which a round trip alone would not: each of
    // the two special characters takes two bytes, and no mark or line end is added.
    EXPECT_EQ(vb::Read_All_Bytes(L"C:\\Data\\m.txt"), "\x81\x60\x87\x40\r\nSub A()\r\n");
    std::wstring back = L"junk";
    EXPECT_TRUE(Mod_Service::Srv_RAl_TFl(L"C:\\Data\\M.TXT", back));
    EXPECT_EQ(back, text);
    EXPECT_TRUE(Mod_Service::Srv_WAl_TFl(L"C:\\Data\\empty.txt", L""));
    EXPECT_TRUE(Mod_Service::Srv_RAl_TFl(L"C:\\Data\\empty.txt", back));
    EXPECT_EQ(back, L"");

    // The text is refilled so the check after the failed read can tell that the output is emptied
    // even when the error is passed on.
    back = L"junk";
    EXPECT_EQ(Err_Of([&] { Mod_Service::Srv_RAl_TFl(L"C:\\Data\\none.txt", back); }), vb::vbErrFileNotFound);
    EXPECT_EQ(back, L"");
    EXPECT_EQ(Err_Of([&] { Mod_Service::Srv_WAl_TFl(L"C:\\None\\x.txt", L"x"); }), vb::vbErrPathNotFound);
    EXPECT_EQ(Mod_Main::MMn_ErrCol.Item(1), L"Mod_Service -> Srv_WAl_TFl");
}

TEST_F(Service_Test, Related_File_Opens_Through_The_Shell_Quoted) {
    vb::Write_Ansi(L"C:\\Data\\My Log.txt", L"x");
    Mod_Service::Opn_Rel_Fil(L"C:\\Data\\My Log.txt");
    ASSERT_EQ(win32::sim::Processes().size(), 1u);
    const auto& p = win32::sim::Processes()[0];
    EXPECT_EQ(p.how, L"Run");
    // The path contains a blank, so without the quotes the shell would take only the part up to it
    // as the command.
    EXPECT_EQ(p.command, L"\"C:\\Data\\My Log.txt\"");
    EXPECT_EQ(p.show, 1);
    // A missing file starts nothing and tells the user that there is no report.
    EXPECT_TRUE(win32::sim::Shown_Boxes().empty());
    win32::sim::Answer_Message_Box(win32::IDOK);
    Mod_Service::Opn_Rel_Fil(L"C:\\Data\\none.txt");
    EXPECT_EQ(win32::sim::Processes().size(), 1u);
    ASSERT_EQ(win32::sim::Shown_Boxes().size(), 1u);
    EXPECT_EQ(win32::sim::Shown_Boxes()[0].text, L"障害レポートは作成されていません。    ");
    EXPECT_EQ(win32::sim::Shown_Boxes()[0].style, win32::MB_OK | win32::MB_ICONINFORMATION);
}

TEST_F(Service_Test, Report_Files_Stay_Open_Until_End) {
    const std::wstring err_rep = L"C:\\Data\\解析エラーレポート.txt";
    Mod_Ref::MRf_PrjNam = L"Book1";
    // The second argument picks the report: 1 for analysis errors, 0 for statistics. The first
    // line of a run creates the file with its heading, and later lines are added below.
    Mod_Service::Srv_Put_Log(L"first", 1);
    Mod_Service::Srv_Put_Log(L"second", 1);
    // The report is read before "#End", so lines must reach the file as they are put, not only on
    // closing.
    std::wstring text = vb::Read_Ansi(err_rep);
    const std::wstring rule(77, L'-');
    EXPECT_EQ(text.substr(0, 79), rule + L"\r\n");
    EXPECT_NE(text.find(L"- 解析エラーレポート\r\n   プロジェクト名：Book1\r\n"), std::wstring::npos);
    const std::wstring tail = L"\r\n" + rule + L"\r\nfirst\r\nsecond\r\n";
    // Stops here if the text is too short, because the unsigned subtraction below would wrap
    // around.
    ASSERT_GT(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);

    // Statistics are written only when "measure.txt" was there at start-up; once off, off until "#End".
    Mod_Service::Srv_Put_Log(L"stat", 0);
    // Raising the flag now comes too late: the line before has already switched statistics off for
    // this run.
    Mod_Main::MMn_MsrFlg = true;
    Mod_Service::Srv_Put_Log(L"stat", 0);
    EXPECT_FALSE(vb::Fso::FileExists(L"C:\\Data\\実行統計レポート.txt"));

    // Although given with kind 0, "#End" also ends the error report, as the fresh file below
    // shows, and lets the next statistics line look at the flag again.
    Mod_Service::Srv_Put_Log(L"#End", 0);
    Mod_Service::Srv_Put_Log(L"stat", 0);
    EXPECT_NE(vb::Read_Ansi(L"C:\\Data\\実行統計レポート.txt").find(L"- 実行統計レポート"), std::wstring::npos);
    // The next run starts the file afresh.
    Mod_Service::Srv_Put_Log(L"third", 1);
    text = vb::Read_Ansi(err_rep);
    EXPECT_EQ(text.find(L"first"), std::wstring::npos);
    EXPECT_NE(text.find(L"third\r\n"), std::wstring::npos);
    Mod_Service::Srv_Put_Log(L"#End", 0);

    // A report file that cannot be created switches its kind off, silently.
    Mod_Main::MMn_DatFdr = L"C:\\Missing";
    Mod_Service::Srv_Put_Log(L"lost", 1);
    vb::Fso::CreateFolder(L"C:\\Missing");
    // The folder exists by now, yet still no file appears: the failed first attempt keeps this
    // kind off until the next "#End".
    Mod_Service::Srv_Put_Log(L"lost", 1);
    EXPECT_FALSE(vb::Fso::FileExists(L"C:\\Missing\\解析エラーレポート.txt"));
    EXPECT_EQ(vb::Err().Number, 0);
    // Unlike a file that cannot be created, an unknown report kind is passed on to the caller as
    // an error.
    EXPECT_EQ(Err_Of([] { Mod_Service::Srv_Put_Log(L"x", 8); }), vb::vbErrSubscript);
}

TEST_F(Service_Test, Trace_Writes_Only_While_Switched_On) {
    Mod_Service::Srv_Put_Trc(L"off");
    // The existing folder alone does not switch the trace on; the flag is needed as well.
    vb::Fso::CreateFolder(L"C:\\Log");
    Mod_Service::Srv_Put_Trc(L"still off");
    EXPECT_FALSE(vb::Fso::FileExists(L"C:\\Log\\Trcfile.TXT"));
    Mod_Main::MMn_TrcFlg = true;
    vb::Clock::Advance(3'723'000);  // 10:02:03
    Mod_Service::Srv_Put_Trc(L"first~~second");
    Mod_Service::Srv_Put_Trc(L"third");
    // The stamp is year, month, day, then the time: 3,723 seconds are 1 h 2 min 3 s. "~~" becomes
    // a line break, and the stamp appears once per call, so "second" has none.
    EXPECT_EQ(vb::Read_Ansi(L"C:\\Log\\Trcfile.TXT"), L"260105-100203 first\r\nsecond\r\n260105-100203 third\r\n");
    // The trace follows the Windows folder's drive, and a missing folder is no error.
    vb::Set_Environ(L"windir", L"Q:\\Windows");
    Mod_Service::Srv_Put_Trc(L"lost");
    EXPECT_EQ(vb::Err().Number, 0);
}

}  // namespace
