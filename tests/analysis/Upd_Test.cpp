// The per-project file: written and read back, a hand-written file, damaged files, the dirty flag,
// caps, the network work copy, refused folders and the shared folder.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "analysis/Mod_SysInf_Upd.h"
#include "core/Mod_Main_Sta.h"
#include "platform/win32/Win_Dlg.h"
#include "platform/win32/Win_Proc.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Clock.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_State.h"
#include "runtime/Vb_Str.h"
#include "tests/analysis/Anl_Fixture.h"
#include "toolwin/Mod_Form_Prj.h"

namespace {

using namespace Mod_Ref;
using V = std::vector<std::wstring>;

class Upd_Test : public qa::Anl_Fixture {
protected:
    void SetUp() override {
        qa::Anl_Fixture::SetUp();
        for (const wchar_t* f : {L"C:\\Work", L"C:\\Data", L"C:\\Team"}) vb::Fso::CreateFolder(f);
        Put_Settings();
    }
    static void Put_Settings() {
        Mod_Main::MMn_DatFdr = L"C:\\Data";
        for (const wchar_t* kw : {L"Call", L"Dim", L"As", L"Long", L"End", L"Sub", L"Set", L"New"})
            Mod_Main::MMn_KWdDic[1].Add(kw, L"+");
    }

    // A workbook with a module, a class, a form whose control caption holds a line break, a sheet
    // with a shape; opened with no project held yet, so the first run takes it up.
    qa::Prj_Bld& Book(qa::Prj_Bld& p) {
        p.Module(L"Module1", LR"(
Private mWork As Class1
Public Sub Main()
    Call Helper
    mWork.Run
End Sub
Private Sub Helper()
End Sub)")
            .Class(L"Class1", L"Public Sub Run()\nEnd Sub")
            .Form(L"UserForm1", L"Private Sub CommandButton1_Click()\n    Module1.Main\nEnd Sub",
                  {{L"CommandButton", L"CommandButton1", L"OK\r\nnow\tgo"}})
            .Sheet(L"Sheet1", L"Sales", L"")
            .Shape(L"Sales", L"Book1.xlsm!Module1.Main")
            .Open();
        MRf_PrjNam.clear();
        MRf_HstFil.clear();
        return p;
    }

    static V Items(const vb::Collection<std::wstring>& c) { return qa::Anl_Fixture::Items(c); }

    // The store, the reference state and the histories as one comparable list.
    static V Snapshot() {
        V out;
        for (const Mdl_Ent& e : MRf_MdlTbl) {
            out.push_back(L"Mdl " + e.Mdl);
            for (auto* c : {&e.Mem, &e.InV, &e.Def, &e.Ctl})
                for (long i = 1; i <= c->Count(); ++i) out.push_back(L"  " + c->Key(i) + L"=" + c->Item(i));
            out.push_back(L"  CCd " + e.CCd);
        }
        for (long i = 1; i <= MRf_RefTbl.Count(); ++i) out.push_back(L"Ref " + MRf_RefTbl.Key(i) + L"=" + std::wstring(MRf_RefTbl.Item(i).View()));
        MRf_RIfDic.For_Each([&](std::wstring_view k, const std::wstring& v) { out.push_back(L"RIf " + std::wstring(k) + L"=" + v); });
        out.push_back(L"RefTxt " + MRf_RefTxt());
        out.push_back(L"Len " + std::to_wstring(MRf_MemMinLen) + L" " + std::to_wstring(MRf_MemMaxLen));
        return out;
    }
    static V Histories() {
        using namespace Mod_Main;
        V out{L"F" + MMn_ExpCmd, L"G" + MMn_DifFdr};
        auto add = [&](const wchar_t* tag, const vb::Collection<std::wstring>& c) {
            for (long i = 1; i <= c.Count(); ++i) out.push_back(tag + c.Key(i) + L"=" + c.Item(i));
        };
        add(L"M", Mdl_Upd_Col);
        add(L"P", Prc_Upd_Col);
        add(L"S", Prc_His_Col);
        add(L"E", ExpCol);
        add(L"T0", Src_Wrd_His[0]);
        add(L"T1", Src_Wrd_His[1]);
        add(L"T2", Src_Wrd_His[2]);
        add(L"H", Crt_His_Col);
        add(L"V", Ctl_His_Col);
        return out;
    }
    static void Fill_Histories() {
        using namespace Mod_Main;
        MMn_ExpCmd = L"notepad.exe\t%F\t1";
        MMn_DifFdr = L"C:\\Snap\\01";
        Mdl_Upd_Col.Add(L"26010509000000003Module1", L"Module1");
        Prc_Upd_Col.Add(L"26010509000000002Module1.Main", L"Module1.Main");
        Prc_His_Col.Add(L"00002Module1.Main", L"Module1.Main");
        ExpCol.Add(L"'#### disabled 2026/01/05");
        ExpCol.Add(L"    Debug.Print x");
        Src_Wrd_His[0].Add(L"Helper\t1\t0\t2\tModule1\tMain\tModule1\tMain\t3");
        Src_Wrd_His[2].Add(L"mWork");
        Crt_His_Col.Add(L"Module1\tMain\t0", L"Module1\tMain\t0");
        Ctl_His_Col.Add(L"Module1.Main", L"Module1.Main");
    }
    static std::string Bytes(const wchar_t* path) { return vb::Read_All_Bytes(path); }
    static void Write(const wchar_t* path, std::wstring_view text) { vb::Write_All_Bytes(path, vb::To_Cp932(text)); }
};

TEST_F(Upd_Test, Written_File_Reads_Back_To_The_Same_Store_And_Histories) {
    qa::Prj_Bld p;
    Book(p);
    ASSERT_TRUE(Get_Pgm_Inf(false));  // takes the project up: nothing to load, everything analysed
    EXPECT_EQ(Mod_SysInf::MSI_UpdPrj, L"Book1");
    EXPECT_TRUE(Mod_SysInf::MSI_UpdFlg);
    ASSERT_EQ(MRf_RefTbl.Item(L"Module1"), L"%Module1.Main#Module1.Helper|00002N%Module1.Main#Class1.Run|00003N");
    Fill_Histories();
    const V store = Snapshot(), his = Histories();

    Mod_SysInf::Sav_UpdInf();
    ASSERT_TRUE(vb::Fso::FileExists(L"C:\\Work\\Book1.PMH"));
    EXPECT_FALSE(Mod_SysInf::MSI_HisFlg);
    EXPECT_EQ(Mod_Main::ExpCol.Count(), 0);  // the histories are released
    const std::wstring text = vb::From_Cp932(Bytes(L"C:\\Work\\Book1.PMH"));
    EXPECT_EQ(text.substr(0, 6), L"Ver7\r\n");
    EXPECT_EQ(text.substr(text.size() - 2), L"\r\n");
    // The control's caption keeps its record on one line and its five fields, its line break escaped.
    EXPECT_NE(text.find(L"#CtlCommandButton1\tCommandButton\t\tOK\x10r\x10nnow go\t\r\n"), std::wstring::npos);

    Int_Anl_Res(true);
    Mod_SysInf::Lod_UpdInf();
    EXPECT_EQ(Histories(), his);
    EXPECT_EQ(Snapshot(), store) << "the caption comes back with its line break";
    EXPECT_FALSE(MRf_MdlTbl.Item(L"Module1").RCd);  // statement texts are not kept in the file
    EXPECT_EQ(Mod_SysInf::MSI_LodStm, L"260105090000");
    EXPECT_FALSE(Mod_SysInf::MSI_UpdFlg);
}

TEST_F(Upd_Test, Saved_Bytes_Are_The_Files_Text_In_Cp932_With_Every_Line_Break_A_Blank) {
    qa::Prj_Bld p;
    Book(p);
    ASSERT_TRUE(Get_Pgm_Inf(false));
    Fill_Histories();
    Mod_Main::ExpCol.Add(L"集計\r\nｶﾅ\rA\nB\r\r\n");
    Mod_Main::ExpCol.Add(std::wstring(40, L'x') + L"\u8868\n" + std::wstring(9, L'y'));
    const std::wstring text = Mod_SysInf::Put_UpdInf_Txt();
    EXPECT_NE(text.find(L"E集計 ｶﾅ A B  \r\nE" + std::wstring(40, L'x') + L"\u8868 " + std::wstring(9, L'y') + L"\r\n"),
              std::wstring::npos);
    Mod_SysInf::Sav_UpdInf();
    EXPECT_EQ(Bytes(L"C:\\Work\\Book1.PMH"), vb::To_Cp932(text));
}

TEST_F(Upd_Test, Next_Open_Loads_The_File_And_Reanalyses_Only_Changed_Modules) {
    qa::Prj_Bld p;
    Book(p);
    ASSERT_TRUE(Get_Pgm_Inf(false));
    Mod_SysInf::Sav_UpdInf();
    Int_Anl_Res(true);
    MRf_PrjNam.clear();  // as after the editor restarted

    EXPECT_FALSE(Get_Pgm_Inf(false));  // loaded; every module equals its snapshot
    EXPECT_EQ(MRf_MdlTbl.Count(), 4);
    EXPECT_FALSE(MRf_MdlTbl.Item(L"Module1").RCd);

    p.Set_Code(L"Class1", L"Public Sub Run()\n    Module1.Main\nEnd Sub");
    MRf_PrjNam.clear();
    Mod_SysInf::MSI_UpdPrj.clear();
    Int_Anl_Res(true);
    ASSERT_TRUE(Get_Pgm_Inf(false));
    EXPECT_TRUE(MRf_MdlTbl.Item(L"Class1").RCd);  // re-read
    EXPECT_FALSE(MRf_MdlTbl.Item(L"Module1").RCd);  // kept from the file
    EXPECT_EQ(MRf_RefTbl.Item(L"Class1"), L"%Class1.Run#Module1.Main|00002N");
    EXPECT_NE(MRf_RefTxt().find(L"%Module1.Main#Module1.Helper|00002N"), std::wstring::npos);
}

// In the session after the file was loaded, a module not edited and not read since (no statement
// text) is read and scanned again when a procedure it calls is renamed, made Private or removed with
// its module: none of its texts keeps the call, and the chart lists no caller of what is gone.
TEST_F(Upd_Test, Modules_Loaded_From_The_File_Lose_Calls_Of_Names_That_Go_In_The_Session) {
    struct Case {
        const char* name;
        std::function<void(qa::Prj_Bld&)> edit;
    };
    const Case cases[] = {
        {"renamed", [](qa::Prj_Bld& p) { p.Set_Code(L"Lib", L"Public Function TrimBoth() As String\nEnd Function"); }},
        {"made Private", [](qa::Prj_Bld& p) { p.Set_Code(L"Lib", L"Private Function TrimAll() As String\nEnd Function"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Int_Anl_Res(true);
        qa::Prj_Bld p;
        p.Module(L"Lib", L"Public Function TrimAll() As String\nEnd Function")
            .Module(L"User", L"Public Sub Main()\n    Debug.Print TrimAll()\nEnd Sub")
            .Open();
        MRf_PrjNam.clear();
        MRf_HstFil.clear();
        ASSERT_TRUE(Get_Pgm_Inf(false));
        ASSERT_EQ(MRf_RefTbl.Item(L"User"), L"%User.Main#Lib.TrimAll|00002N");
        Mod_SysInf::Sav_UpdInf();
        Int_Anl_Res(true);
        MRf_PrjNam.clear();
        EXPECT_FALSE(Get_Pgm_Inf(false));  // loaded
        ASSERT_FALSE(MRf_MdlTbl.Item(L"User").RCd);

        c.edit(p);
        MRf_ChgMdl.Add(L"Lib", L"Lib");
        ASSERT_TRUE(Get_Pgm_Inf(false));
        EXPECT_EQ(MRf_RefTbl.Item(L"User"), L"");
        EXPECT_EQ(MRf_RefTxt().find(L"#Lib.TrimAll|"), std::wstring::npos);
        EXPECT_FALSE(MRf_RIfDic.Exists(L"User.Main")) << "Main calls nothing of the project now";
    }
}

// The file loaded by the project-change check a tool window's focus makes, before any analysis: the
// next analysis still compares every module with its code, so a callee renamed outside is seen.
TEST_F(Upd_Test, A_File_Loaded_Before_The_Analysis_Is_Compared_With_The_Code) {
    qa::Prj_Bld p;
    p.Module(L"Lib", L"Public Function TrimAll() As String\nEnd Function")
        .Module(L"User", L"Public Sub Main()\n    Debug.Print TrimAll()\nEnd Sub")
        .Open();
    MRf_PrjNam.clear();
    MRf_HstFil.clear();
    ASSERT_TRUE(Get_Pgm_Inf(false));
    Mod_SysInf::Sav_UpdInf();
    Int_Anl_Res(true);
    MRf_PrjNam.clear();
    p.Set_Code(L"Lib", L"Public Function TrimBoth() As String\nEnd Function");  // outside, between sessions

    ASSERT_TRUE(Mod_Form::Chk_Prj_Chg(false));  // the focus check takes the project up
    ASSERT_EQ(MRf_MdlTbl.Count(), 2);
    ASSERT_TRUE(Get_Pgm_Inf(false));
    EXPECT_TRUE(MRf_MdlTbl.Item(L"Lib").Mem.Exists(L"TrimBoth"));
    EXPECT_EQ(MRf_RefTbl.Item(L"User"), L"") << "no call of the old name";
}

// A module whose reference text the file gave, not read again, keeps that text when a class its
// generic object's call names is read again and moves behind the others; once the module is read
// again its calls follow the store's order, and it keeps that text in turn when the other class moves.
TEST_F(Upd_Test, A_Text_Read_From_The_File_Stands_When_A_Callee_Moves_Until_Its_Module_Is_Read_Again) {
    qa::Prj_Bld p;
    p.Class(L"Class1", L"Public Sub Run()\nEnd Sub")
        .Class(L"Class2", L"Public Sub Run()\nEnd Sub")
        .Module(L"Module2", L"Public Sub Gen()\n    Dim handle As Object\n    handle.Run\nEnd Sub")
        .Open();
    MRf_PrjNam.clear();
    MRf_HstFil.clear();
    ASSERT_TRUE(Get_Pgm_Inf(false));
    const std::wstring first = L"%Module2.Gen#Class1.Run|00003N%Module2.Gen#Class2.Run|00003N";
    ASSERT_EQ(MRf_RefTbl.Item(L"Module2"), first);
    Mod_SysInf::Sav_UpdInf();
    Int_Anl_Res(true);
    MRf_PrjNam.clear();
    EXPECT_FALSE(Get_Pgm_Inf(false));  // loaded
    ASSERT_FALSE(MRf_MdlTbl.Item(L"Module2").RCd);

    // Class1 read again goes behind Class2; Module2, not read again, keeps the file's text.
    p.Set_Code(L"Class1", L"Public Sub Run()\n    Dim k As Long\nEnd Sub");
    MRf_ChgMdl.Add(L"Class1", L"Class1");
    ASSERT_TRUE(Get_Pgm_Inf(false));
    EXPECT_FALSE(MRf_MdlTbl.Item(L"Module2").RCd);
    EXPECT_EQ(MRf_RefTbl.Item(L"Module2"), first);
    EXPECT_NE(MRf_RefTxt().find(first), std::wstring::npos);
    // Read again, Module2's generic call names Class2's Run first.
    p.Set_Code(L"Module2", L"Public Sub Gen()\n    Dim handle As Object\n    handle.Run\n    handle.Run\nEnd Sub");
    MRf_ChgMdl.Add(L"Module2", L"Module2");
    ASSERT_TRUE(Get_Pgm_Inf(false));
    const std::wstring read = L"%Module2.Gen#Class2.Run|00003 00004N%Module2.Gen#Class1.Run|00003 00004N";
    EXPECT_EQ(MRf_RefTbl.Item(L"Module2"), read);
    p.Set_Code(L"Class2", L"Public Sub Run()\n    Dim k As Long\nEnd Sub");
    MRf_ChgMdl.Add(L"Class2", L"Class2");
    ASSERT_TRUE(Get_Pgm_Inf(false));
    EXPECT_EQ(MRf_RefTbl.Item(L"Module2"), read);
}

TEST_F(Upd_Test, Hand_Written_File_Loads_In_Its_Format) {
    qa::Prj_Bld p;
    p.Module(L"Module1", L"Public Sub Main()\nEnd Sub").Open();
    Write(L"C:\\Work\\Book1.PMH",
          L"written by hand\r\n"
          L"Ver7\r\n"
          L"Fcalc.exe\t/x\t0\r\n"
          L"GC:\\Snap\r\n"
          L"M26010412000000042Module1\r\n"
          L"P26010412000000003Module1.Main\r\n"
          L"S00012Module1.Main\r\n"
          L"E'--- disabled\r\n"
          L"T0first\r\n"
          L"T2third\r\n"
          L"Tx counts as list 0\r\n"
          L"HModule1\tMain\t1\r\n"
          L"VModule1.Main\r\n"
          L"VModule1.Gone\r\n"
          L"#MdlModule1\t1\t\t\r\n"
          L"#MemMain\tModule1\t1\t1\t\t\t1\t2\t0\t0\t0\t0\r\n"
          L"#MLL4\r\n"
          L"#MHL8\r\n"
          L"#CCdPublic Sub Main()End Sub\r\n"
          L"#Ref%Module1.Main#Module1.Main|00001N\r\n"
          L"#End\r\n"
          L"#XyzIgnored\r\n"
          L"#RIfModule1.Main1-\r\n");
    Mod_SysInf::Lod_UpdInf();
    EXPECT_EQ(Mod_Main::MMn_ExpCmd, L"calc.exe\t/x\t0");
    EXPECT_TRUE(win32::sim::Processes().empty());  // the external command is data only
    EXPECT_EQ(Mod_Main::MMn_DifFdr, L"C:\\Snap");
    EXPECT_EQ(Mod_Main::Mdl_Upd_Col.Item(L"Module1"), L"26010412000000042Module1");
    EXPECT_EQ(Mod_Main::Prc_Upd_Col.Item(L"Module1.Main"), L"26010412000000003Module1.Main");
    EXPECT_EQ(Mod_Main::Prc_His_Col.Item(L"Module1.Main"), L"00012Module1.Main");
    EXPECT_EQ(Items(Mod_Main::ExpCol), V{L"'--- disabled"});
    EXPECT_EQ(Items(Mod_Main::Src_Wrd_His[0]), (V{L"first", L" counts as list 0"}));
    EXPECT_EQ(Items(Mod_Main::Src_Wrd_His[2]), V{L"third"});
    EXPECT_EQ(Items(Mod_Main::Crt_His_Col), V{L"Module1\tMain\t1"});
    EXPECT_EQ(Items(Mod_Main::Ctl_His_Col), V{L"Module1.Main"});  // a vanished procedure is dropped
    ASSERT_EQ(MRf_MdlTbl.Count(), 1);
    EXPECT_EQ(MRf_MdlTbl.Item(L"Module1").Mem.Item(L"Main").substr(0, 12), L"Main\tModule1");
    EXPECT_EQ(MRf_MemMinLen, 4);
    EXPECT_EQ(MRf_MemMaxLen, 8);
    EXPECT_EQ(MRf_RefTxt(), L"%Module1.Main#Module1.Main|00001N");
    EXPECT_EQ(MRf_RIfDic.Item(L"Module1.Main"), L"Module1.Main1-");
    EXPECT_EQ(Mod_SysInf::MSI_LodStm, L"260105090000");
}

TEST_F(Upd_Test, Damaged_File_Loads_What_It_Can_Names_The_First_Bad_Line_And_Keeps_The_Original) {
    qa::Prj_Bld p;
    p.Module(L"A", L"Public Sub BC()\nEnd Sub").Module(L"AB", L"Public Sub C()\nEnd Sub").Open();
    const std::wstring damaged =
        L"Ver7\r\n"
        L"SA.BC\r\n"  // too short to hold a key: skipped
        L"S00001A.BC\r\n"
        L"S00002AB.C\r\n"  // another procedure than A.BC: the key keeps the "."
        L"T5nine\r\n"      // no such list: skipped
        L"#MemOrphan\tA\r\n"  // outside a module block: skipped
        L"E'kept after the bad lines\r\n"
        L"#MdlA\t1\t\t\r\n"
        L"#MemBC\tA\t1\t1\t\t\t1\t2\t0\t0\t0\t0\r\n"
        L"#CCdPublic Sub BC()End Sub\r\n"
        L"#End\r\n"
        L"#RIfA.BC1-\r\n"
        L"#MdlAB\t1\t\t\r\n"
        L"#MemC\tAB\t1\t1\t\t\t1\t2\t0\t0\t0\t0\r\n"
        L"#CCdPublic Sub C()En";  // the write stopped here
    Write(L"C:\\Work\\Book1.PMH", damaged);
    const std::string original = Bytes(L"C:\\Work\\Book1.PMH");

    try {
        Mod_SysInf::Lod_UpdInf();
        FAIL() << "no message";
    } catch (const vb::Vb_Error& e) {
        EXPECT_EQ(e.Number, vb::vbErrUserMessage);
        EXPECT_NE(e.Description.find(L"C:\\Work\\Book1.PMH"), std::wstring::npos) << e.Description;
        EXPECT_NE(e.Description.find(L"5行：最初は2行目"), std::wstring::npos) << e.Description;
        EXPECT_NE(e.Description.find(Mod_SysInf::Bak_Fil_Nam()), std::wstring::npos) << e.Description;
    }
    EXPECT_EQ(Mod_SysInf::MSI_UpdPrj, L"Book1");  // not loaded again for this project
    EXPECT_EQ(Items(Mod_Main::Prc_His_Col), (V{L"00001A.BC", L"00002AB.C"}));
    EXPECT_EQ(Items(Mod_Main::ExpCol), V{L"'kept after the bad lines"});
    EXPECT_EQ(Items(Mod_Main::Src_Wrd_His[0]).size(), 0u);
    ASSERT_EQ(MRf_MdlTbl.Count(), 1);  // the block cut short is not taken
    EXPECT_TRUE(MRf_MdlTbl.Exists(L"A"));
    EXPECT_EQ(MRf_RIfDic.Item(L"A.BC"), L"A.BC1-");

    // The next save keeps the file that was read only in part beside the new one.
    Mod_SysInf::MSI_UpdFlg = true;
    Mod_SysInf::Sav_UpdInf();
    EXPECT_EQ(Bytes(Mod_SysInf::Bak_Fil_Nam().c_str()), original);
    EXPECT_NE(Bytes(L"C:\\Work\\Book1.PMH"), original);
}

// The load decodes each line on its own: stray lead bytes, half-width kana and lines cut short give
// what the decoded whole text gives.
TEST_F(Upd_Test, File_Read_Line_By_Line_Takes_What_Its_Decoded_Text_Gives) {
    const std::string body = vb::To_Cp932(L"#MdlModule1\t1\t\t\r\n#CCdコード\r\n#End\r\n");
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"a lead byte before CR LF and one before a blank", "Ver7\r\nE\x82\r\nE\x82 \x82\xA0\r\n" + body},
        {"half-width kana and an unmapped byte", "Ver7\r\nE\xB6\xC5\xA0\x80\r\n" + body},
        {"a lead byte at the very end", "Ver7\r\n" + body + "E\x82"},
        {"a lone CR and LF inside lines", "Ver7\r\nEa\rb\nc\r\n" + body + "\r"},
        {"no version line", "E\x82\xA0\r\n" + body},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Int_Anl_Res(true);
        Mod_Main::ExpCol.Clear();
        const long bad_txt = Mod_SysInf::Rea_UpdInf_Txt(vb::From_Cp932_Bulk(c.bytes));
        const std::wstring from_txt = Mod_SysInf::Put_UpdInf_Txt();
        Int_Anl_Res(true);
        Mod_Main::ExpCol.Clear();
        EXPECT_EQ(Mod_SysInf::Rea_UpdInf_Byt(c.bytes), bad_txt);
        EXPECT_EQ(Mod_SysInf::Put_UpdInf_Txt(), from_txt);
    }
    ASSERT_EQ(Mod_Main::ExpCol.Count(), 0);
    Mod_SysInf::Rea_UpdInf_Byt(cases[0].bytes);
    ASSERT_EQ(Mod_Main::ExpCol.Count(), 2);
    EXPECT_EQ(Mod_Main::ExpCol.Item(1), vb::From_Cp932("\x82"));
    EXPECT_EQ(Mod_Main::ExpCol.Item(2), vb::From_Cp932("\x82") + L" あ");
    EXPECT_EQ(MRf_MdlTbl.Item(L"Module1").CCd, L"コード");
}

// A file whose version line cannot be read is read as nothing, the user is told, and the next save
// keeps it beside the new file; an empty file has nothing to keep.
TEST_F(Upd_Test, File_Without_A_Readable_Version_Line_Is_Kept_And_Reported) {
    const std::string body = vb::To_Cp932(L"E'disabled code\r\n#MdlModule1\t1\t\t\r\n#End\r\n");
    struct Case {
        const char* name;
        std::string bytes;
        bool told;
    } cases[] = {
        {"damaged first line", "Vxr7\r\n" + body, true},
        {"byte-order mark", "\xEF\xBB\xBFVer7\r\n" + body, true},
        {"another version", "Ver6\r\n" + body, true},
        {"line ends without CR", "Ver7\n" + body, true},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Int_Anl_Res(true);
        Mod_SysInf::MSI_UpdPrj.clear();
        qa::Prj_Bld p;
        p.Module(L"Module1", L"Public Sub Main()\nEnd Sub").Open();
        for (const std::wstring& f : vb::Fso::Files(L"C:\\Work")) vb::Fso::DeleteFile(L"C:\\Work\\" + f);
        vb::Write_All_Bytes(L"C:\\Work\\Book1.PMH", c.bytes);
        const long err = qt::Err_Of([] { Mod_SysInf::Lod_UpdInf(); });
        EXPECT_EQ(err, c.told ? static_cast<long>(vb::vbErrUserMessage) : 0);
        if (c.told) { EXPECT_NE(vb::Err().Description.find(L"Ver7"), std::wstring::npos) << vb::To_Utf8(vb::Err().Description); }
        EXPECT_EQ(MRf_MdlTbl.Count(), 0);
        EXPECT_EQ(Mod_Main::ExpCol.Count(), 0);
        Mod_Main::ExpCol.Add(L"'new");
        Mod_SysInf::MSI_UpdFlg = true;
        Mod_SysInf::Sav_UpdInf();
        EXPECT_EQ(vb::Fso::FileExists(Mod_SysInf::Bak_Fil_Nam()), c.told);
        if (c.told) {
            EXPECT_EQ(Bytes(Mod_SysInf::Bak_Fil_Nam().c_str()), c.bytes);
        }
        EXPECT_NE(Bytes(L"C:\\Work\\Book1.PMH").find("Ver7\r\n"), std::string::npos);
    }
}

// Numbers of the records are checked as they are read: a line with one out of range is a damaged
// line, and no reader of the store meets it later.
TEST_F(Upd_Test, Numbers_Out_Of_Range_Are_Damaged_Lines) {
    qa::Prj_Bld p;
    p.Module(L"A", L"Public Sub Main()\nEnd Sub").Open();
    Write(L"C:\\Work\\Book1.PMH",
          L"Ver7\r\n"
          L"#MdlA\t1\t\t\r\n"
          L"#MemMain\tA\t1\t1\t\t\t1\t2\t0\t0\t0\t0\r\n"
          L"#MemBig\tA\t1\t1\t\t\t12345678901234567890\t2\t0\t0\t0\t0\r\n"
          L"#MemHuge\tA\t1\t1\t\t\t1\t1e300\t0\t0\t0\t0\r\n"
          L"#MemNeg\tA\t1\t1\t\t\t1\t2\t-\t0\t0\t0\r\n"
          L"#MemShort\tA\t1\t1\r\n"
          L"#DefX\t1\t1\tLong\t\t\t\tA\t99999999999\r\n"
          L"#DefY\t1\t1\tLong\t\t\t\tA\t-3\r\n"
          L"#MLL-1\r\n"
          L"#MHL99999999999999999999\r\n"
          L"#CCdPublic Sub Main()End Sub\r\n"
          L"#End\r\n");
    try {
        Mod_SysInf::Lod_UpdInf();
        FAIL() << "no message";
    } catch (const vb::Vb_Error& e) {
        EXPECT_NE(e.Description.find(L"6行：最初は4行目"), std::wstring::npos) << vb::To_Utf8(e.Description);
    }
    const Mdl_Ent& a = MRf_MdlTbl.Item(L"A");
    EXPECT_EQ(Items(a.Mem).size(), 2u);
    EXPECT_TRUE(a.Mem.Exists(L"Main"));
    EXPECT_TRUE(a.Mem.Exists(L"Short"));
    EXPECT_EQ(Items(a.Def), V{L"Y\t1\t1\tLong\t\t\t\tA\t-3"});
    EXPECT_EQ(MRf_MemMinLen, 9999);
    EXPECT_EQ(MRf_MemMaxLen, 0);
    for (const std::wstring& r : a.Mem) EXPECT_EQ(qt::Err_Of([&] { Set_Mem_Inf(r); }), 0) << vb::To_Utf8(r);
    for (const std::wstring& r : a.Def) EXPECT_EQ(qt::Err_Of([&] { Set_VCs_Inf(r); }), 0) << vb::To_Utf8(r);
}

// After a load in part the modules are compared with their code, as after any project change, so
// records of procedures that are gone do not stay.
TEST_F(Upd_Test, Load_In_Part_Still_Compares_Every_Module_With_Its_Code) {
    qa::Prj_Bld p;
    p.Module(L"A", L"Public Sub Kept()\nEnd Sub").Module(L"B", L"Public Sub Same()\nEnd Sub").Open();
    MRf_PrjNam.clear();
    MRf_HstFil.clear();
    Write(L"C:\\Work\\Book1.PMH",
          L"Ver7\r\n"
          L"T5no such list\r\n"
          L"#MdlA\t1\t\t\r\n"
          L"#MemGone\tA\t1\t1\t\t\t1\t2\t0\t0\t0\t0\r\n"
          L"#CCdPublic Sub Gone()End Sub\r\n"
          L"#End\r\n"
          L"#MdlB\t1\t\t\r\n"
          L"#MemSame\tB\t1\t1\t\t\t1\t2\t0\t0\t0\t0\r\n"
          L"#CCdPublic Sub Same()End Sub\r\n"
          L"#End\r\n");
    EXPECT_EQ(qt::Err_Of([] { Get_Pgm_Inf(false); }), vb::vbErrUserMessage);
    EXPECT_TRUE(MRf_ChgMdl.Exists(L"A")) << "A's code differs from its record";
    EXPECT_FALSE(MRf_ChgMdl.Exists(L"B"));
    Mod_Main::MMn_ErrInf = Mod_Main::Err_Inf{};  // the message was shown
    ASSERT_TRUE(Get_Pgm_Inf(false));
    EXPECT_FALSE(MRf_MdlTbl.Item(L"A").Mem.Exists(L"Gone"));
    EXPECT_TRUE(MRf_MdlTbl.Item(L"A").Mem.Exists(L"Kept"));
}

// The display names of the records the file gives are watched as those the passes write: a sheet's
// tab renamed after the file was read queues its module, whether the record after it has all its
// fields or fewer (then every record is read, and one of fewer fields keeps the display name of
// the one before); the module fields are left as reading every record in turn leaves them.
TEST_F(Upd_Test, Display_Names_Read_From_The_File_Are_Watched) {
    struct Case {
        const char* what;
        const wchar_t* record;  // Module1's, after Sheet1's
        V queued;               // by the check after the file was read
        V fields;               // the module fields it leaves
    };
    const Case cases[] = {
        {"every field", L"Module1\t1\t\t", {}, {L"Module1", L"1", L"", L""}},
        {"fewer fields", L"Module1\t1", {L"Module1"}, {L"Module1", L"1", L"Sales", L""}},
    };
    for (const Case& c : cases) {
        SetUp();
        qa::Prj_Bld p;
        p.Sheet(L"Sheet1", L"Sales", L"").Module(L"Module1", L"Public Sub Main()\nEnd Sub").Open();
        MRf_PrjNam.clear();
        MRf_HstFil.clear();
        Write(L"C:\\Work\\Book1.PMH", std::wstring(L"Ver7\r\n#MdlSheet1\t72\tSales\tSales\r\n#CCd\r\n#End\r\n#Mdl") +
                                           c.record + L"\r\n#CCdPublic Sub Main()End Sub\r\n#End\r\n");
        EXPECT_EQ(Chk_Pgm_Inf(), !c.queued.empty()) << c.what;
        ASSERT_EQ(MRf_MdlTbl.Count(), 2) << c.what << ": loaded";
        EXPECT_EQ(Items(MRf_ChgMdl), c.queued) << c.what;
        EXPECT_EQ((V{MRf_MdlNam, MRf_MdlKnd, MRf_MdlDsc, MRf_DspNam}), c.fields) << c.what;

        MRf_ChgMdl.Clear();
        p.wb->Sheets()->Item(L"Sales")->Set_Name(L"Costs");
        EXPECT_TRUE(Chk_Pgm_Inf()) << c.what;
        EXPECT_TRUE(MRf_ChgMdl.Exists(L"Sheet1")) << c.what;
    }
}

TEST_F(Upd_Test, Full_Check_Pending_Loads_The_Histories_Only) {
    qa::Prj_Bld p;
    p.Module(L"Module1", L"Public Sub Main()\nEnd Sub").Open();
    Write(L"C:\\Work\\Book1.PMH", L"Ver7\r\nE'one\r\n#MdlModule1\t1\t\t\r\n#End\r\n#RIfModule1.Main1-\r\n");
    MRf_FulChk = true;
    Mod_SysInf::Lod_UpdInf();
    EXPECT_EQ(Items(Mod_Main::ExpCol), V{L"'one"});
    EXPECT_EQ(MRf_MdlTbl.Count(), 0);
    EXPECT_EQ(MRf_RIfDic.Count(), 0);
}

TEST_F(Upd_Test, History_Change_Without_The_Dirty_Flag_Is_Saved_And_Lists_Are_Capped) {
    qa::Prj_Bld p;
    p.Module(L"Module1", L"Public Sub Main()\nEnd Sub").Open();
    Mod_SysInf::Lod_UpdInf();  // no file yet
    ASSERT_TRUE(Mod_SysInf::MSI_HisFlg);
    ASSERT_FALSE(Mod_SysInf::MSI_UpdFlg);
    for (int i = 0; i < 800; ++i) Mod_Main::Src_Wrd_His[1].Add(L"w" + std::to_wstring(i));
    for (int i = 0; i < 100; ++i) Mod_Main::Crt_His_Col.Add(L"M\tP" + std::to_wstring(i), L"M\tP" + std::to_wstring(i));
    Mod_Main::ExpCol.Add(L"'parked code");
    Mod_SysInf::Sav_UpdInf();

    MRf_PrjNam = L"Book1";
    Mod_SysInf::Lod_UpdInf();
    EXPECT_EQ(Mod_Main::Src_Wrd_His[1].Count(), 777);
    EXPECT_EQ(Mod_Main::Src_Wrd_His[1].Item(777), L"w776");  // the newest entries stay
    EXPECT_EQ(Mod_Main::Crt_His_Col.Count(), 77);
    EXPECT_EQ(Items(Mod_Main::ExpCol), V{L"'parked code"});

    // Nothing changed: nothing is written, the lists are still released.
    const auto before = vb::Fso::DateLastModified(L"C:\\Work\\Book1.PMH");
    vb::Clock::Advance(5000);
    Mod_SysInf::Sav_UpdInf();
    EXPECT_EQ(vb::Fso::DateLastModified(L"C:\\Work\\Book1.PMH"), before);
    EXPECT_FALSE(Mod_SysInf::MSI_HisFlg);
    EXPECT_TRUE(Mod_SysInf::MSI_UpdPrj.empty());
}

TEST_F(Upd_Test, Network_Workbook_Goes_Through_A_Work_Copy) {
    std::filesystem::create_directories(Drive() + "/net/srv/share");
    vb::Set_Network_Root(Drive() + "/net");
    qa::Prj_Bld p;
    p.Module(L"Module1", L"Public Sub Main()\nEnd Sub").Open();
    vbe::sim::Set_FileName(*p.prj, L"\\\\srv\\share\\Book1.xlsm");
    Write(L"\\\\srv\\share\\Book1.PMH", L"Ver7\r\nE'from the share\r\n");
    Mod_SysInf::Lod_UpdInf();
    EXPECT_EQ(Mod_SysInf::MSI_UpdFP, L"\\\\srv\\share\\Book1.PMH");
    EXPECT_EQ(Items(Mod_Main::ExpCol), V{L"'from the share"});
    EXPECT_FALSE(vb::Fso::FileExists(L"C:\\Data\\Book1.PMH"));  // the work copy is gone after reading

    Mod_Main::ExpCol.Add(L"'added");
    Mod_SysInf::MSI_UpdFlg = true;
    Mod_SysInf::Sav_UpdInf();
    EXPECT_FALSE(vb::Fso::FileExists(L"C:\\Data\\Book1.PMH"));
    EXPECT_NE(vb::From_Cp932(Bytes(L"\\\\srv\\share\\Book1.PMH")).find(L"E'added\r\n"), std::wstring::npos);
}

TEST_F(Upd_Test, Refused_Folders_And_Unsaved_Workbooks_Get_No_File) {
    vb::Fso::CreateFolder(L"C:\\Users\\XLSTART");
    for (const wchar_t* path : {L"C:\\Users\\XLSTART\\Book1.xlsm", L"C:\\Program Files\\Book1.xlsm"}) {
        Int_Anl_Res(true);
        qa::Prj_Bld p;
        p.Module(L"Module1", L"Public Sub Main()\nEnd Sub").Open();
        vbe::sim::Set_FileName(*p.prj, path);
        Mod_SysInf::Lod_UpdInf();
        Mod_SysInf::MSI_UpdFlg = true;
        Mod_SysInf::Sav_UpdInf();
        std::wstring pmh = vb::Replace(path, L".xlsm", L".PMH");
        EXPECT_FALSE(vb::Fso::FileExists(pmh)) << pmh;
        EXPECT_FALSE(Mod_SysInf::MSI_HisFlg);
    }
    EXPECT_TRUE(win32::sim::Shown_Boxes().empty());  // silent without tracing

    // With tracing on and a history that holds entries, the refusal is shown.
    Mod_Main::MMn_TrcFlg = true;
    {
        qa::Prj_Bld p;
        p.Module(L"Module1", L"Public Sub Main()\nEnd Sub").Open();
        vbe::sim::Set_FileName(*p.prj, L"C:\\Program Files\\Book1.xlsm");
        Mod_SysInf::MSI_UpdPrj.clear();
        Mod_SysInf::Lod_UpdInf();
        Mod_Main::ExpCol.Add(L"'x");
        win32::sim::Answer_Message_Box(win32::IDOK);
        Mod_SysInf::Sav_UpdInf();
        ASSERT_EQ(win32::sim::Shown_Boxes().size(), 1u);
        EXPECT_EQ(win32::sim::Shown_Boxes()[0].text,
                  L"システム関連フォルダに保存するプロジェクトの解析情報は保存されません。    \r\nプロジェクト名：Book1.xlsm");
    }
    Mod_Main::MMn_TrcFlg = false;

    qa::Prj_Bld p;
    p.Module(L"Module1", L"Public Sub Main()\nEnd Sub").Open();
    vbe::sim::Set_FileName(*p.prj, L"");
    Mod_SysInf::Lod_UpdInf();
    EXPECT_TRUE(Mod_SysInf::MSI_HisFlg);  // empty lists, nothing read
    Mod_SysInf::MSI_UpdFlg = true;
    Mod_SysInf::Sav_UpdInf();
    EXPECT_TRUE(vb::Fso::Files(L"C:\\Work").empty());
}

TEST_F(Upd_Test, Failed_Write_Keeps_The_Previous_File_And_Mirrors_Nothing) {
    Write(L"C:\\Data\\CommonAFL.txt", L"C:\\Team\r\n");
    qa::Prj_Bld p;
    p.Module(L"Module1", L"Public Sub Main()\nEnd Sub").Open();
    Write(L"C:\\Work\\Book1.PMH", L"Ver7\r\nE'old\r\n");
    vb::Fso::SetAttributes(L"C:\\Work\\Book1.PMH", vb::Fso::ReadOnly);
    Mod_SysInf::Lod_UpdInf();
    Mod_Main::ExpCol.Add(L"'new");
    Mod_SysInf::MSI_UpdFlg = true;
    Mod_SysInf::Sav_UpdInf();
    EXPECT_EQ(vb::From_Cp932(Bytes(L"C:\\Work\\Book1.PMH")), L"Ver7\r\nE'old\r\n");
    EXPECT_FALSE(vb::Fso::FileExists(L"C:\\Team\\Book1.PMH"));
    EXPECT_FALSE(Mod_SysInf::MSI_HisFlg);
}

TEST_F(Upd_Test, Shared_Folder_Supplies_A_Newer_Copy_And_Receives_The_Saved_File) {
    Write(L"C:\\Data\\CommonAFL.txt", L"C:\\Team\r\nignored\r\n");
    qa::Prj_Bld p;
    p.Module(L"Module1", L"Public Sub Main()\nEnd Sub").Open();
    Write(L"C:\\Work\\Book1.PMH", L"Ver7\r\nE'local\r\n");
    vb::Clock::Advance(60000);
    Write(L"C:\\Team\\Book1.PMH", L"Ver7\r\nE'shared\r\n");
    Mod_SysInf::Lod_UpdInf();
    EXPECT_EQ(Items(Mod_Main::ExpCol), V{L"'shared"});

    vb::Clock::Advance(60000);
    Mod_Main::ExpCol.Add(L"'mine");
    Mod_SysInf::MSI_UpdFlg = true;
    Mod_SysInf::Sav_UpdInf();
    EXPECT_EQ(Bytes(L"C:\\Team\\Book1.PMH"), Bytes(L"C:\\Work\\Book1.PMH"));

    // Equal stamps copy nothing either way.
    Write(L"C:\\Team\\Book1.PMH", L"Ver7\r\nE'other\r\n");
    vb::Fso::Set_DateLastModified(L"C:\\Team\\Book1.PMH", vb::Fso::DateLastModified(L"C:\\Work\\Book1.PMH"));
    MRf_PrjNam = L"Book1";
    Mod_SysInf::Lod_UpdInf();
    EXPECT_EQ(Items(Mod_Main::ExpCol), (V{L"'shared", L"'mine"}));
}

}  // namespace

namespace {

class Prj_Chg_Test : public Upd_Test {};

TEST_F(Prj_Chg_Test, Switching_Projects_Saves_The_Old_File_And_Loads_The_New_One) {
    qa::Prj_Bld a(L"Alpha.xlsm");
    a.Module(L"ModA", L"Public Sub RunA()\nEnd Sub").Open();
    MRf_PrjNam.clear();
    ASSERT_TRUE(Get_Pgm_Inf(false));
    Mod_Main::ExpCol.Add(L"'alpha only");
    Mod_Main::MMn_DifFdr = L"C:\\Snap\\Alpha";
    Mod_Main::MMn_ExpCmd = L"C:\\A\tC:\\B\tcmp %1 %2";

    qa::Prj_Bld b(L"Beta.xlsm");  // another workbook's project becomes active
    b.Module(L"ModB", L"Public Sub RunB()\nEnd Sub");
    Mod_Main::MMn_VBE = b.vbe;
    Write(L"C:\\Work\\Beta.PMH", L"Ver7\r\nE'beta\r\n");
    EXPECT_TRUE(Mod_Form::Chk_Prj_Chg(false));
    EXPECT_EQ(MRf_PrjNam, L"Beta");
    EXPECT_EQ(MRf_HstFil, L"Beta.xlsm");
    EXPECT_NE(vb::From_Cp932(Bytes(L"C:\\Work\\Alpha.PMH")).find(L"E'alpha only\r\n#PrjAlpha\r\n#MdlModA\t"), std::wstring::npos);
    EXPECT_EQ(Items(Mod_Main::ExpCol), V{L"'beta"});
    EXPECT_EQ(Mod_Main::MMn_DifFdr, L"") << "a file without a snapshot folder leaves none of the other project's";
    EXPECT_EQ(Mod_Main::MMn_ExpCmd, L"") << "nor its external command line, which would be saved with Beta";
    EXPECT_NE(vb::From_Cp932(Bytes(L"C:\\Work\\Alpha.PMH")).find(L"\r\nGC:\\Snap\\Alpha\r\n"), std::wstring::npos);
    EXPECT_EQ(MRf_MdlTbl.Count(), 0);  // Beta's analysis starts empty
    EXPECT_FALSE(Mod_Form::Chk_Prj_Chg(false));  // the same project: nothing happens

    // While a full check is pending the old project's file is not written.
    MRf_FulChk = true;
    Mod_Main::MMn_VBE = a.vbe;
    const std::string beta = Bytes(L"C:\\Work\\Beta.PMH");
    Mod_Main::ExpCol.Add(L"'lost");
    EXPECT_TRUE(Mod_Form::Chk_Prj_Chg(false));
    EXPECT_EQ(Bytes(L"C:\\Work\\Beta.PMH"), beta);
    EXPECT_EQ(MRf_PrjNam, L"Alpha");
}

}  // namespace

namespace {

// Two sessions of one workbook: the first analyses it and saves its file at quit; between them the
// code changes outside the add-in (a pull, another editor) or the file is damaged; the second opens
// the workbook again. Every answer the analysis gives (each module's records, its reference text, the
// joined text's records, the marks) and the callers the chart lists for each procedure must be those
// of a first open of the same code.
class Ses_Test : public Upd_Test {
protected:
    struct Mdl {
        std::wstring name;
        wchar_t kind;  // 'M' standard module, 'C' class, 'F' form
        std::wstring code;
    };
    using Code = std::vector<Mdl>;

    static Code Start() {
        return {
            {L"Lib", 'M', LR"(
'文字列の前後の空白を除く
Public Function TrimAll(s As String) As String
    TrimAll = Trim(s)
End Function
'ログを書く
Public Sub WriteLog(msg As String)
End Sub)"},
            {L"Log", 'M', L"Public Sub Note()\nEnd Sub"},
            {L"Caller", 'M', LR"(
Public Sub Main()
    Dim t As String
    t = TrimAll(" a ")
    WriteLog t
    Log.Note
    Lost
End Sub)"},
            {L"Class1", 'C', L"Public Sub Run()\n    Note\n    Lib.WriteLog \"x\"\nEnd Sub"},
            {L"Form1", 'F', L"Private Sub Cmd_Click()\n    Main\n    TrimAll \"x\"\nEnd Sub"},
        };
    }

    // The editor started again: nothing of the last session is held but the files.
    void Restart() {
        vb::Reset_All_State();
        vb::Set_System_Drive(Drive());
        win32::sim::Set_Unanswered_Handler(
            [](const std::wstring& what) { ADD_FAILURE() << "unanswered: " << vb::To_Utf8(what); });
        Mod_SysInf::Int_SysInf(0);
        Int_Anl_Res(true);
        Put_Settings();
    }
    // The workbook of `code` opened in the editor started again (Restart).
    static void Open_Again(qa::Prj_Bld& p, const Code& code) {
        for (const Mdl& m : code) {
            if (m.kind == 'M') p.Module(m.name, m.code);
            else if (m.kind == 'C') p.Class(m.name, m.code);
            else p.Form(m.name, m.code, {{L"CommandButton", L"Cmd", L"OK\r\nnow"}});
        }
        p.Open();
        MRf_PrjNam.clear();
        MRf_HstFil.clear();
    }

    // The analysis's answers, whatever order the store holds the modules in: the records, each
    // module's reference text, the joined text's records and the marks (qa::Anl_Records, but for the
    // statement texts, which the file does not keep), and each callee's callers as the chart's
    // backward walk meets them in the joined text.
    static std::map<std::wstring, std::wstring> Answers() {
        std::map<std::wstring, std::wstring> out = qa::Anl_Records(false);
        const std::wstring& t = MRf_RefTxt();
        for (size_t at = t.find(L'%'); at != std::wstring::npos;) {
            const size_t next = t.find(L'%', at + 1), hash = t.find(L'#', at), bar = t.find(L'|', hash);
            out[L"callers of " + t.substr(hash + 1, bar - hash - 1)] += t.substr(at + 1, hash - at - 1) + L" ";
            at = next;
        }
        return out;
    }

    // The first session: the workbook of `code` analysed, its file saved as at quit.
    void First_Session(const Code& code) {
        Restart();
        qa::Prj_Bld p;
        Open_Again(p, code);
        ASSERT_TRUE(Get_Pgm_Inf(false));
        Mod_SysInf::Sav_UpdInf();  // as at quit
        ASSERT_TRUE(vb::Fso::FileExists(L"C:\\Work\\Book1.PMH"));
    }

    // The analysis of the workbook opened with its file; the message about the file shown, when one is.
    long Reopen() {
        const long err = qt::Err_Of([] { Get_Pgm_Inf(false); });
        if (err == vb::vbErrUserMessage) {
            Mod_Main::MMn_ErrInf = Mod_Main::Err_Inf{};  // the message was shown
            Get_Pgm_Inf(false);
        }
        return err;
    }
};

// Replaces the first `from` in the file's text by `to`; false when the file holds no `from`.
bool Change_File(const std::wstring& from, const std::wstring& to) {
    std::wstring text = vb::From_Cp932(vb::Read_All_Bytes(L"C:\\Work\\Book1.PMH"));
    const size_t at = text.find(from);
    if (at == std::wstring::npos) return false;
    text.replace(at, from.size(), to);
    vb::Write_All_Bytes(L"C:\\Work\\Book1.PMH", vb::To_Cp932(text));
    return true;
}

TEST_F(Ses_Test, Every_Answer_After_A_Reopen_Is_A_First_Opens) {
    using Edit = std::function<void(Code&)>;
    auto code_of = [](Code& c, const wchar_t* name) -> Mdl& {
        return *std::find_if(c.begin(), c.end(), [&](const Mdl& m) { return m.name == name; });
    };
    auto file = [](const wchar_t* from, const wchar_t* to) {
        return [=] { ASSERT_TRUE(Change_File(from, to)) << vb::To_Utf8(from); };
    };
    struct Case {
        const char* name;
        Edit code;                      // the code changed outside between the sessions
        std::function<void()> damage;   // the file changed between them
        bool told;                      // the reopen names the file in a message
    };
    const Case cases[] = {
        {"nothing changed (a caption holds a line break)", nullptr, nullptr, false},
        {"a called function renamed in place",
         [&](Code& c) { code_of(c, L"Lib").code = vb::Replace(code_of(c, L"Lib").code, L"TrimAll", L"TrimBoth"); }, nullptr,
         false},
        {"a calling module changed",
         [&](Code& c) { code_of(c, L"Caller").code = vb::Replace(code_of(c, L"Caller").code, L"    Lost", L"    Lost ' later"); },
         nullptr, false},
        {"a called module removed", [](Code& c) { std::erase_if(c, [](const Mdl& m) { return m.name == L"Log"; }); },
         nullptr, false},
        {"a called module renamed", [&](Code& c) { code_of(c, L"Log").name = L"Log2"; }, nullptr, false},
        {"a called module added", [](Code& c) { c.push_back({L"NewMod", 'M', L"Public Sub Lost()\nEnd Sub"}); },
         nullptr, false},
        {"a called procedure made Private",
         [&](Code& c) { code_of(c, L"Lib").code = vb::Replace(code_of(c, L"Lib").code, L"Public Sub WriteLog", L"Private Sub WriteLog"); },
         nullptr, false},
        {"a byte changed in a member record", nullptr, file(L"#MemWriteLog\t", L"#MemWriteLoh\t"), true},
        {"a byte changed in a description", nullptr, file(L"ログを書く", L"ログを書か"), true},
        {"a byte changed in a reference line", nullptr, file(L"#Lib.TrimAll|", L"#Lib.TrimAlm|"), true},
        {"a called module removed and its block taken apart (its first line damaged)",
         [](Code& c) { std::erase_if(c, [](const Mdl& m) { return m.name == L"Log"; }); }, file(L"#MdlLog\t", L"#MdxLog\t"),
         true},
        {"the file cut", nullptr,
         [] {
             const std::string bytes = vb::Read_All_Bytes(L"C:\\Work\\Book1.PMH");
             vb::Write_All_Bytes(L"C:\\Work\\Book1.PMH", bytes.substr(0, bytes.find("#MdlClass1")));
         },
         true},
        {"another project's file", nullptr,
         [] {
             // Another workbook's project whose modules bear the same names and hold other code.
             qa::Prj_Bld o(L"Other.xlsm");
             o.Module(L"Lib", L"Public Sub Main()\nEnd Sub\nPublic Sub Lost()\nEnd Sub")
                 .Module(L"Caller", L"Public Sub TrimAll()\n    Main\nEnd Sub")
                 .Open();
             Mod_Main::MMn_VBE = o.vbe;
             MRf_PrjNam.clear();
             MRf_HstFil.clear();
             Get_Pgm_Inf(false);
             Mod_SysInf::Sav_UpdInf();
             vb::Fso::CopyFile(L"C:\\Work\\Other.PMH", L"C:\\Work\\Book1.PMH", true);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Code code = Start();
        First_Session(code);
        if (HasFatalFailure()) return;
        if (c.code) c.code(code);
        if (c.damage) {
            Restart();
            c.damage();
        }
        std::map<std::wstring, std::wstring> again, first;
        {
            Restart();
            qa::Prj_Bld p;
            Open_Again(p, code);
            const long err = Reopen();
            EXPECT_EQ(err == vb::vbErrUserMessage, c.told) << "error " << err;
            ASSERT_GT(MRf_MdlTbl.Count(), 0);
            again = Answers();
            Mod_SysInf::Sav_UpdInf();
        }
        vb::Fso::DeleteFile(L"C:\\Work\\Book1.PMH");
        {
            Restart();
            qa::Prj_Bld p;
            Open_Again(p, code);
            ASSERT_TRUE(Get_Pgm_Inf(false));
            first = Answers();
        }
        for (const auto& [key, val] : first) {
            const auto it = again.find(key);
            if (it == again.end()) ADD_FAILURE() << "missing after the reopen: " << vb::To_Utf8(key);
            else if (it->second != val)
                ADD_FAILURE() << vb::To_Utf8(key) << "\n  reopen: " << vb::To_Utf8(it->second) << "\n  first:  " << vb::To_Utf8(val);
        }
        for (const auto& [key, val] : again)
            if (!first.count(key)) ADD_FAILURE() << "only after the reopen: " << vb::To_Utf8(key) << " = " << vb::To_Utf8(val);
    }
}

// A name that came, went or changed its scope outside the add-in has the reopen read, of the modules
// the file holds, those whose code changed and those that write the name, in any letter case, and no
// other: a module not read has no statement text.
TEST_F(Ses_Test, A_Reopen_Reads_The_Modules_That_Write_A_Name_Changed_Outside) {
    auto code_of = [](Code& c, const wchar_t* name) -> Mdl& {
        return *std::find_if(c.begin(), c.end(), [&](const Mdl& m) { return m.name == name; });
    };
    struct Case {
        const char* name;
        std::function<void(Code&)> code;
        std::set<std::wstring> read;
    } cases[] = {
        {"nothing changed", [](Code&) {}, {}},
        {"a function renamed in place (written by two modules)",
         [&](Code& c) { code_of(c, L"Lib").code = vb::Replace(code_of(c, L"Lib").code, L"TrimAll", L"TrimBoth"); },
         {L"Lib", L"Caller", L"Form1"}},
        {"a procedure made Private (one writes it qualified)",
         [&](Code& c) { code_of(c, L"Lib").code = vb::Replace(code_of(c, L"Lib").code, L"Public Sub WriteLog", L"Private Sub WriteLog"); },
         {L"Lib", L"Caller", L"Class1"}},
        {"a module removed (its name and its member written)",
         [](Code& c) { std::erase_if(c, [](const Mdl& m) { return m.name == L"Log"; }); }, {L"Caller", L"Class1"}},
        {"a module added whose procedure one module writes in other letters",
         [](Code& c) { c.push_back({L"NewMod", 'M', L"Public Sub LOST()\nEnd Sub"}); }, {L"NewMod", L"Caller"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Code code = Start();
        First_Session(code);
        if (HasFatalFailure()) return;
        c.code(code);
        Restart();
        qa::Prj_Bld p;
        Open_Again(p, code);
        EXPECT_EQ(Reopen(), 0);
        std::set<std::wstring> read;
        for (const Mdl_Ent& e : MRf_MdlTbl)
            if (e.RCd) read.insert(e.Mdl.substr(0, e.Mdl.find(L'\t')));
        EXPECT_EQ(read, c.read);
        vb::Fso::DeleteFile(L"C:\\Work\\Book1.PMH");
    }
}

}  // namespace
