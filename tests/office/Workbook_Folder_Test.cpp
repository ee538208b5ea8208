// Workbook folders: loading hides the export headers, saving restores them byte for byte, bad
// files are reported by name and line and load nothing.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "platform/com/Com_Obj.h"
#include "platform/office/Workbook_Folder.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_Str.h"
#include "tests/support/Test_Env.h"
#include "tests/vbe/Frx_Builder.h"

namespace {

namespace fs = std::filesystem;

std::string Cp932_Crlf(std::wstring_view text) {
    std::wstring t;
    for (wchar_t c : text) {
        if (c == L'\n') t += L'\r';
        t += c;
    }
    return vb::To_Cp932(t);
}

class Workbook_Folder : public qt::Test_Env {
protected:
    void SetUp() override {
        qt::Test_Env::SetUp();
        vbe_ = vbe::VBE::Create();
        app_ = office::Application::Create(vbe_);
        root_ = Drive() + "/Books/Sales";
        fs::create_directories(root_);
    }
    void Write(const std::string& rel, const std::string& bytes) {
        fs::path p = fs::path(root_) / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& rel) {
        std::ifstream f(fs::path(root_) / rel, std::ios::binary);
        std::ostringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
    // An empty folder and a fresh editor, for the next case of a table.
    void Fresh() {
        fs::remove_all(root_);
        vbe_ = vbe::VBE::Create();
        app_ = office::Application::Create(vbe_);
    }
    std::shared_ptr<office::Workbook> Open() {
        return office::Open_Workbook_Folder(app_, vb::Win_Path(root_));
    }
    std::wstring Open_Error() {
        try {
            Open();
        } catch (const vb::Vb_Error& e) {
            return e.Description;
        }
        return L"(opened)";
    }

    std::shared_ptr<vbe::VBE> vbe_;
    std::shared_ptr<office::Application> app_;
    std::string root_;
};

const wchar_t k_Bas[] =
    L"Attribute VB_Name = \"集計\"\n"
    L"Option Explicit\n"
    L"' 売上を集計する\n"
    L"Public Function 合計(ByVal a As Long, _\n"
    L"                    ByVal b As Long) As Long\n"
    L"    合計 = a + b\n"
    L"End Function\n";

const wchar_t k_Cls[] =
    L"VERSION 1.0 CLASS\n"
    L"BEGIN\n"
    L"  MultiUse = -1  'True\n"
    L"END\n"
    L"Attribute VB_Name = \"Items\"\n"
    L"Attribute VB_GlobalNameSpace = False\n"
    L"Attribute VB_Creatable = False\n"
    L"Attribute VB_PredeclaredId = False\n"
    L"Attribute VB_Exposed = False\n"
    L"Option Explicit\n"
    L"Private m As Collection\n"
    L"Public Property Get Item(ByVal i As Long) As Variant\n"
    L"Attribute Item.VB_UserMemId = 0\n"
    L"    Item = m(i)\n"
    L"End Property\n";

const wchar_t k_Frm[] =
    L"VERSION 5.00\n"
    L"Begin {C62A69F0-16DC-11CE-9E98-00AA00470846} 入力画面 \n"
    L"   Caption         =   \"売上入力\"\n"
    L"   ClientHeight    =   3000\n"
    L"   BeginProperty Font \n"
    L"      Name            =   \"ＭＳ Ｐゴシック\"\n"
    L"   EndProperty\n"
    L"   OleObjectBlob   =   \"入力画面.frx\":0000\n"
    L"End\n"
    L"Attribute VB_Name = \"入力画面\"\n"
    L"Attribute VB_GlobalNameSpace = False\n"
    L"Attribute VB_Creatable = False\n"
    L"Attribute VB_PredeclaredId = True\n"
    L"Attribute VB_Exposed = False\n"
    L"Private Sub CmdOK_Click()\n"
    L"    Unload Me\n"
    L"End Sub\n";

std::wstring Doc(const wchar_t* name, const wchar_t* base) {
    return std::wstring(L"VERSION 1.0 CLASS\nBEGIN\n  MultiUse = -1  'True\nEND\nAttribute VB_Name = \"") + name +
           L"\"\nAttribute VB_Base = \"0{" + base +
           L"-0000-0000-C000-000000000046}\"\nAttribute VB_GlobalNameSpace = False\nAttribute VB_Creatable = False\n"
           L"Attribute VB_PredeclaredId = True\nAttribute VB_Exposed = True\nOption Explicit\n";
}

const char k_Manifest[] =
    "# sample\n"
    "workbook\tSales.xlsm\n"
    "project\tSalesProject\n"
    "sheet\tSheet1\t\xe5\xa3\xb2\xe4\xb8\x8a\n"  // 売上
    "sheet\tSheet2\tMaster\thidden\n"
    "shape\tSheet1\tButton 1\t\xe9\x9b\x86\xe8\xa8\x88.Run\n"
    "oleobject\tSheet1\tCmdGo\tForms.CommandButton.1\n"
    "reference\tScripting\t{420B2830-E718-11CF-893D-00A0C9054228}\t1.0\tC:\\Windows\\System32\\scrrun.dll\n"
    "reference\tOld\t{00000000-0000-0000-0000-000000000001}\t2.1\tC:\\gone.dll\tbroken\n"
    "control\t\xe5\x85\xa5\xe5\x8a\x9b\xe7\x94\xbb\xe9\x9d\xa2\tFraMain\tFrame\t6,6,200,120\t0\tMain\n"
    "control\t\xe5\x85\xa5\xe5\x8a\x9b\xe7\x94\xbb\xe9\x9d\xa2\tCmdOK\tCommandButton\t12,24,72,24\t1\tOK\tok\tFraMain\n";

TEST_F(Workbook_Folder, Loads_Without_Headers_And_Saves_Back_Byte_For_Byte) {
    Write("集計.bas", Cp932_Crlf(k_Bas));
    Write("src/Items.cls", Cp932_Crlf(k_Cls));
    Write("入力画面.frm", Cp932_Crlf(k_Frm));
    Write("入力画面.frx", std::string("\x00\x01\x02frx", 6));
    Write("ThisWorkbook.cls", Cp932_Crlf(Doc(L"ThisWorkbook", L"00020819")));
    Write("Sheet1.cls", Cp932_Crlf(Doc(L"Sheet1", L"00020820")));
    Write("workbook.txt", k_Manifest);
    std::map<std::string, std::string> before;
    for (const auto& e : fs::recursive_directory_iterator(root_))
        if (e.is_regular_file()) before[fs::relative(e.path(), root_).string()] = Read(fs::relative(e.path(), root_).string());

    auto wb = Open();
    EXPECT_EQ(wb->Name(), L"Sales.xlsm");
    EXPECT_EQ(wb->FullName(), vb::Win_Path(root_) + L"\\Sales.xlsm");
    auto proj = wb->VBProject();
    EXPECT_EQ(proj->Name(), L"SalesProject");
    EXPECT_EQ(vbe_->ActiveVBProject(), proj);
    auto comps = proj->VBComponents();
    auto bas = comps->Item(L"集計")->CodeModule();
    EXPECT_EQ(bas->Line(1), L"Option Explicit");  // line numbers as the code pane shows them
    EXPECT_EQ(bas->ProcBodyLine(L"合計", vbe::vbext_pk_Proc), 3);
    EXPECT_EQ(bas->ProcStartLine(L"合計", vbe::vbext_pk_Proc), 2);
    auto cls = comps->Item(L"Items")->CodeModule();
    EXPECT_EQ(cls->CountOfLines(), 5);  // the procedure attribute is hidden too
    EXPECT_EQ(cls->Line(4), L"    Item = m(i)");
    EXPECT_EQ(comps->Item(L"Items")->Type(), vbe::vbext_ct_ClassModule);
    auto form = comps->Item(L"入力画面");
    EXPECT_EQ(form->Type(), vbe::vbext_ct_MSForm);
    EXPECT_EQ(form->CodeModule()->Line(1), L"Private Sub CmdOK_Click()");
    ASSERT_EQ(form->Designer()->Count(), 2);
    auto ok = form->Designer()->Item(L"CmdOK");
    EXPECT_EQ(ok->TypeName(), L"CommandButton");
    EXPECT_EQ(ok->Caption(), L"OK");
    EXPECT_EQ(ok->Tag(), L"ok");
    EXPECT_EQ(ok->TabIndex(), 1);
    EXPECT_EQ(ok->Property(L"Width").Dbl(), 72.0);
    EXPECT_EQ(ok->Parent(), form->Designer()->Item(L"FraMain"));
    EXPECT_EQ(comps->Item(L"ThisWorkbook")->Type(), vbe::vbext_ct_Document);
    EXPECT_EQ(comps->Item(L"Sheet2")->Type(), vbe::vbext_ct_Document);  // listed, not on disk
    EXPECT_EQ(wb->CodeName(), L"ThisWorkbook");
    ASSERT_EQ(wb->Sheets()->Count(), 2);
    EXPECT_EQ(wb->Sheets()->Item(1)->Name(), L"売上");
    EXPECT_EQ(wb->Sheets()->Item(L"売上")->CodeName(), L"Sheet1");
    EXPECT_EQ(wb->Sheets()->Item(2)->Visible(), office::xlSheetHidden);
    EXPECT_EQ(wb->Sheets()->Item(1)->Shapes()->Item(L"Button 1")->OnAction(), L"集計.Run");
    EXPECT_EQ(wb->Sheets()->Item(1)->OLEObjects()->Item(1)->ProgId(), L"Forms.CommandButton.1");
    auto refs = proj->References();
    ASSERT_EQ(refs->Count(), 4);
    EXPECT_EQ(refs->Item(3)->Name, L"Scripting");
    EXPECT_FALSE(refs->Item(3)->IsBroken);
    EXPECT_TRUE(refs->Item(4)->IsBroken);
    EXPECT_EQ(com::GetObject(wb->FullName()).As<office::Workbook>(), wb);
    EXPECT_EQ(com::GetObject(L"", L"Excel.Application").As<office::Application>(), app_);
    EXPECT_THROW(com::GetObject(L"C:\\nope.xlsm"), vb::Vb_Error);
    // The host's main window, on the editor's own thread, as the add-in looks for it.
    std::wstring win_class(16, L'\0'), text(64, L'\0');
    win_class.resize(static_cast<size_t>(win32::GetClassNameA(app_->Hwnd(), win_class, 16)));
    text.resize(static_cast<size_t>(win32::GetWindowTextA(app_->Hwnd(), text, 64)));
    EXPECT_EQ(win_class, L"XLMAIN");
    EXPECT_EQ(text, L"Sales.xlsm - Excel");
    EXPECT_EQ(win32::GetWindowThreadProcessId(app_->Hwnd(), nullptr), win32::GetCurrentThreadId());

    EXPECT_EQ(office::Save_Workbook_Folder(wb), 0);  // nothing edited, nothing written
    EXPECT_EQ(office::Save_Workbook_Folder(wb, true), 5);
    for (const auto& [rel, bytes] : before) EXPECT_EQ(Read(rel), bytes) << rel;
    EXPECT_FALSE(fs::exists(fs::path(root_) / "Sheet2.cls"));
}

TEST_F(Workbook_Folder, Saves_Edited_Modules_In_Their_Own_Encoding_With_Headers_Restored) {
    std::string utf8_bom = "\xEF\xBB\xBF" + vb::To_Utf8(k_Cls);  // UTF-8 with BOM and LF
    Write("Items.cls", utf8_bom);
    Write("集計.bas", Cp932_Crlf(k_Bas));
    auto wb = Open();
    auto cls = wb->VBProject()->VBComponents()->Item(L"Items")->CodeModule();
    EXPECT_EQ(wb->Name(), L"Sales.xlsm");  // named after the folder
    EXPECT_EQ(wb->VBProject()->Name(), L"Sales");
    EXPECT_EQ(cls->Line(3), L"Public Property Get Item(ByVal i As Long) As Variant");
    cls->InsertLines(3, L"' 項目を返す 😀");
    EXPECT_FALSE(wb->Saved());
    EXPECT_EQ(office::Save_Workbook_Folder(wb), 1);
    EXPECT_TRUE(wb->Saved());
    std::wstring expect(k_Cls);
    expect.replace(expect.find(L"Public Property"), 0, L"' 項目を返す 😀\n");
    const std::string lf = "\xEF\xBB\xBF" + vb::To_Utf8(expect);
    EXPECT_EQ(Read("Items.cls"), lf);  // still UTF-8 with its mark, and its LF line ends
    EXPECT_EQ(Read("集計.bas"), Cp932_Crlf(k_Bas));                      // not edited, left alone

    // Text the code page cannot hold is refused before anything is written.
    cls->ReplaceLine(1, L"Option Explicit ' edited");
    auto bas = wb->VBProject()->VBComponents()->Item(L"集計")->CodeModule();
    bas->ReplaceLine(1, L"' 😀");
    try {
        office::Save_Workbook_Folder(wb);
        ADD_FAILURE() << "saved";
    } catch (const vb::Vb_Error& e) {
        EXPECT_EQ(e.Description, L"集計(1): characters that CP932 cannot hold");
    }
    EXPECT_EQ(Read("集計.bas"), Cp932_Crlf(k_Bas));
    EXPECT_EQ(Read("Items.cls"), lf);
}

// Half-width katakana in CP932 (ﾏｲﾅｽ: CF B2 C5 BD) are also valid UTF-8 ("ϲŽ", which CP932 cannot
// hold: so they are CP932); "あい" in UTF-8 (E3 81 82 E3 81 84) is also CP932 ("縺ゅ＞"): such a file
// follows the encoding of the project's other files, CP932 where none decides. Beside a file that is
// CP932 and no UTF-8 (the kanji), and none that is surely UTF-8, every file that reads both ways is
// CP932, Western text too.
TEST_F(Workbook_Folder, A_Module_Reads_In_The_Encoding_Its_Bytes_And_Its_Project_Decide) {
    const std::wstring kana = L"Attribute VB_Name = \"Kana\"\nConst S = \"ﾏｲﾅｽ\"\n";
    const std::wstring kanji = L"Attribute VB_Name = \"Kanji\"\nConst T = \"漢字\"\n";
    const std::wstring both = L"Attribute VB_Name = \"Kana\"\nConst S = \"あい\"\n";
    struct Case {
        const char* what;
        std::string kana_bytes, other_bytes;  // other_bytes "" = no other file
        std::wstring kana_line;
        vb::Text_Enc kana_enc;
    };
    const Case cases[] = {
        {"katakana alone", Cp932_Crlf(kana), "", L"Const S = \"ﾏｲﾅｽ\"", vb::Text_Enc::Cp932},
        {"katakana beside CP932", Cp932_Crlf(kana), Cp932_Crlf(kanji), L"Const S = \"ﾏｲﾅｽ\"", vb::Text_Enc::Cp932},
        {"katakana beside UTF-8", Cp932_Crlf(kana), vb::To_Utf8(kanji), L"Const S = \"ﾏｲﾅｽ\"", vb::Text_Enc::Cp932},
        {"hiragana both read, alone", vb::To_Utf8(both), "", L"Const S = \"縺ゅ＞\"", vb::Text_Enc::Cp932},
        {"hiragana both read, beside UTF-8", vb::To_Utf8(both), vb::To_Utf8(kanji), L"Const S = \"あい\"", vb::Text_Enc::Utf8},
        {"hiragana both read, beside CP932", vb::To_Utf8(both), Cp932_Crlf(kanji), L"Const S = \"縺ゅ＞\"", vb::Text_Enc::Cp932},
        {"katakana in UTF-8", vb::To_Utf8(kana), Cp932_Crlf(kanji), L"Const S = \"ﾏｲﾅｽ\"", vb::Text_Enc::Utf8},
        // UTF-8 whose letters CP932 lacks are Western text's (Latin-1, "–", "€") is UTF-8; half-width
        // katakana that read as other letters ("ﾃｽﾄｶ" as "½Ķ") stay CP932.
        {"Latin letters in UTF-8", vb::To_Utf8(L"Attribute VB_Name = \"Kana\"\nConst S = \"Café – 12 €\"\n"), "",
         L"Const S = \"Café – 12 €\"", vb::Text_Enc::Utf8},
        {"Latin letters in UTF-8 beside UTF-8", vb::To_Utf8(L"Attribute VB_Name = \"Kana\"\nConst S = \"Crème brûlée\" ' 品名\n"),
         vb::To_Utf8(kanji), L"Const S = \"Crème brûlée\" ' 品名", vb::Text_Enc::Utf8},
        {"Latin letters in UTF-8 beside CP932", vb::To_Utf8(L"Attribute VB_Name = \"Kana\"\nConst S = \"Crème brûlée\" ' 品名\n"),
         Cp932_Crlf(kanji), L"Const S = \"Crﾃｨme brﾃｻlﾃｩe\" ' 蜩∝錐", vb::Text_Enc::Cp932},
        // "ﾃｽ" in CP932 (C3 BD) is also the UTF-8 "ý".
        {"katakana that read as a Latin letter, alone", Cp932_Crlf(L"Attribute VB_Name = \"Kana\"\nConst S = \"ﾃｽ\"\n"), "",
         L"Const S = \"ý\"", vb::Text_Enc::Utf8},
        {"katakana that read as a Latin letter, beside CP932", Cp932_Crlf(L"Attribute VB_Name = \"Kana\"\nConst S = \"ﾃｽ\"\n"),
         Cp932_Crlf(kanji), L"Const S = \"ﾃｽ\"", vb::Text_Enc::Cp932},
        {"katakana that read as a Latin letter, beside UTF-8", Cp932_Crlf(L"Attribute VB_Name = \"Kana\"\nConst S = \"ﾃｽ\"\n"),
         vb::To_Utf8(kanji), L"Const S = \"ý\"", vb::Text_Enc::Utf8},
        {"katakana that read as Latin letters", Cp932_Crlf(L"Attribute VB_Name = \"Kana\"\nConst S = \"ﾃｽﾄｶ\"\n"),
         vb::To_Utf8(kanji), L"Const S = \"ﾃｽﾄｶ\"", vb::Text_Enc::Cp932},
        {"katakana behind a byte-order mark", "\xEF\xBB\xBF" + Cp932_Crlf(L"Attribute VB_Name = \"Kana\"\nConst S = \"ｱ\"\n"),
         "", L"Const S = \"\xDCB1\"", vb::Text_Enc::Utf8_Bom},  // 0xB1 is no UTF-8: kept as the byte it is
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Write("Kana.bas", c.kana_bytes);
        if (!c.other_bytes.empty()) Write("Kanji.bas", c.other_bytes);
        auto wb = Open();
        auto comp = wb->VBProject()->VBComponents()->Item(L"Kana");
        EXPECT_EQ(comp->CodeModule()->Line(1), c.kana_line);
        EXPECT_EQ(vbe::sim::Source(*comp).encoding, c.kana_enc);
        if (!c.other_bytes.empty()) {
            EXPECT_EQ(wb->VBProject()->VBComponents()->Item(L"Kanji")->CodeModule()->Line(1), L"Const T = \"漢字\"");
        }
        // Saved in the encoding it was read in, the module reads back unchanged.
        EXPECT_EQ(office::Save_Workbook_Folder(wb, true), c.other_bytes.empty() ? 1 : 2);
        auto again = office::Open_Workbook_Folder(office::Application::Create(vbe::VBE::Create()),
                                                  vb::Win_Path(root_));
        EXPECT_EQ(again->VBProject()->VBComponents()->Item(L"Kana")->CodeModule()->Line(1), c.kana_line);
    }
}

TEST_F(Workbook_Folder, A_Save_That_Would_Read_Back_Changed_Is_Refused_And_Keeps_The_File) {
    // A CP932 module in a project of UTF-8 files: once its kanji are gone, what is left ("縺ゅ＞",
    // E3 81 82 E3 81 84) would read back as the UTF-8 "あい".
    const std::string before = Cp932_Crlf(L"Attribute VB_Name = \"Kana\"\nConst S = \"縺ゅ＞\" ' 漢字\n");
    Write("Kana.bas", before);
    Write("A.bas", vb::To_Utf8(L"Attribute VB_Name = \"A\"\nConst T = \"漢字\"\n"));
    Write("B.bas", vb::To_Utf8(L"Attribute VB_Name = \"B\"\nConst T = \"仮名\"\n"));
    auto wb = Open();
    auto cm = wb->VBProject()->VBComponents()->Item(L"Kana")->CodeModule();
    ASSERT_EQ(cm->Line(1), L"Const S = \"縺ゅ＞\" ' 漢字");
    cm->ReplaceLine(1, L"Const S = \"縺ゅ＞\"");
    try {
        office::Save_Workbook_Folder(wb);
        ADD_FAILURE() << "saved";
    } catch (const vb::Vb_Error& e) {
        EXPECT_EQ(e.Description, L"Kana: written in CP932, the text would read back as UTF-8 and change; nothing was saved");
    }
    EXPECT_EQ(Read("Kana.bas"), before);
    EXPECT_FALSE(wb->Saved());
}

TEST_F(Workbook_Folder, A_Save_The_Disk_Refuses_Names_The_File_And_Keeps_The_Edit) {
    Write("A.bas", "Attribute VB_Name = \"A\"\r\nSub A()\r\nEnd Sub\r\n");
    auto wb = Open();
    auto cm = wb->VBProject()->VBComponents()->Item(L"A")->CodeModule();
    cm->InsertLines(1, L"' edited");
    fs::remove(fs::path(root_) / "A.bas");
    fs::create_directories(fs::path(root_) / "A.bas");  // the file's place is taken
    try {
        office::Save_Workbook_Folder(wb);
        ADD_FAILURE() << "saved";
    } catch (const vb::Vb_Error& e) {
        EXPECT_EQ(e.Number, 1004);
        EXPECT_EQ(e.Description.rfind(vb::Win_Path(root_) + L"\\A.bas: ", 0), 0u) << vb::To_Utf8(e.Description);
    }
    EXPECT_TRUE(vbe::sim::Dirty(*cm));
    EXPECT_EQ(cm->Line(1), L"' edited");
}

TEST_F(Workbook_Folder, Document_Modules_Exported_Without_A_Base_Load_As_Document_Modules) {
    const std::string cls_head = "VERSION 1.0 CLASS\nBEGIN\n  MultiUse = -1  'True\nEND\n";
    Write("ThisWorkbook.cls", cls_head + "Attribute VB_Name = \"ThisWorkbook\"\nPrivate Sub Workbook_Open()\nEnd Sub\n");
    Write("Sheet1.cls", cls_head + "Attribute VB_Name = \"Sheet1\"\nPrivate Sub Worksheet_Activate()\nEnd Sub\n");
    Write("Sheet集計.cls", cls_head +
                             "Attribute VB_Name = \"Sheet集計\"\nAttribute VB_PredeclaredId = True\n"
                             "Attribute VB_TemplateDerived = False\nAttribute VB_Customizable = True\n");
    Write("Helper.cls", cls_head + "Attribute VB_Name = \"Helper\"\nAttribute VB_PredeclaredId = True\n");
    auto wb = Open();
    auto comps = wb->VBProject()->VBComponents();
    EXPECT_EQ(comps->Count(), 4);  // no second ThisWorkbook or Sheet1 added
    EXPECT_EQ(comps->Item(L"ThisWorkbook")->Type(), vbe::vbext_ct_Document);
    EXPECT_EQ(comps->Item(L"ThisWorkbook")->CodeModule()->Line(1), L"Private Sub Workbook_Open()");
    EXPECT_EQ(comps->Item(L"Sheet1")->Type(), vbe::vbext_ct_Document);
    EXPECT_EQ(comps->Item(L"Sheet集計")->Type(), vbe::vbext_ct_Document);
    EXPECT_EQ(comps->Item(L"Helper")->Type(), vbe::vbext_ct_ClassModule);
    EXPECT_EQ(wb->CodeName(), L"ThisWorkbook");
    ASSERT_EQ(wb->Sheets()->Count(), 2);
    EXPECT_EQ(wb->Sheets()->Item(1)->CodeName(), L"Sheet1");
}

TEST_F(Workbook_Folder, A_File_Without_A_Name_Takes_Its_File_Name_With_A_Warning) {
    const std::string hand = "\n\nVERSION 1.0 CLASS\nBEGIN\n  MultiUse = -1  'True\nEND\nPublic Total As Long\n";
    Write("Counter.cls", hand);
    Write("Tools.bas", "\r\nAttribute VB_Name = \"Tools\"\r\nSub Run()\r\nEnd Sub\r\n");
    std::vector<std::wstring> warnings;
    auto wb = office::Open_Workbook_Folder(app_, vb::Win_Path(root_), &warnings);
    auto comps = wb->VBProject()->VBComponents();
    EXPECT_EQ(comps->Item(L"Counter")->Type(), vbe::vbext_ct_ClassModule);
    EXPECT_EQ(comps->Item(L"Counter")->CodeModule()->Line(1), L"Public Total As Long");
    EXPECT_EQ(comps->Item(L"Tools")->CodeModule()->Line(1), L"Sub Run()");  // the blank line above is no code
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], L"Counter.cls: no Attribute VB_Name line; loaded as module \"Counter\"");
    // Written back as it came: the blank lines and the missing name stay.
    EXPECT_EQ(office::Save_Workbook_Folder(wb, true), 2);
    EXPECT_EQ(Read("Counter.cls"), hand);
    EXPECT_EQ(Read("Tools.bas"), "\r\nAttribute VB_Name = \"Tools\"\r\nSub Run()\r\nEnd Sub\r\n");
}

// An empty VB_Name line is the file's own: the warning says it is empty, and an edit of the code
// writes the line back as it was while the module keeps the name the file gave it.
TEST_F(Workbook_Folder, An_Empty_Name_Line_Is_Told_As_Such_And_Kept_Until_The_Module_Is_Renamed) {
    const std::string old = "Attribute VB_Name = \r\nSub Run()\r\nEnd Sub\r\n";
    Write("Edited.bas", old);
    Write("Renamed.bas", old);
    std::vector<std::wstring> warnings;
    auto wb = office::Open_Workbook_Folder(app_, vb::Win_Path(root_), &warnings);
    EXPECT_EQ(warnings, (std::vector<std::wstring>{L"Edited.bas: an empty Attribute VB_Name line; loaded as module \"Edited\"",
                                                   L"Renamed.bas: an empty Attribute VB_Name line; loaded as module \"Renamed\""}));
    auto comps = wb->VBProject()->VBComponents();
    comps->Item(L"Edited")->CodeModule()->InsertLines(1, L"' x");
    comps->Item(L"Renamed")->CodeModule()->InsertLines(1, L"' x");
    comps->Item(L"Renamed")->Set_Name(L"Runner");
    EXPECT_EQ(office::Save_Workbook_Folder(wb), 2);
    EXPECT_EQ(Read("Edited.bas"), "Attribute VB_Name = \r\n' x\r\nSub Run()\r\nEnd Sub\r\n");
    EXPECT_EQ(Read("Renamed.bas"), "Attribute VB_Name = \"Runner\"\r\n' x\r\nSub Run()\r\nEnd Sub\r\n");
}

// Code that reads like the file's header (or an attribute line) would leave the code when the file is
// read again: such a save is refused and the file kept as it was.
TEST_F(Workbook_Folder, Code_That_Would_Read_Back_As_Header_Is_Not_Saved) {
    const struct {
        const char* name;
        const wchar_t* module;
        std::string file;
        const wchar_t* line;  // put above the code
    } cases[] = {
        {"an attribute line under the name", L"Named", "Attribute VB_Name = \"Named\"\r\nSub A()\r\nEnd Sub\r\n", L"Attribute X = 1"},
        {"a name line in a file without one", L"Hand1", "Sub A()\r\nEnd Sub\r\n", L"Attribute VB_Name = \"Other\""},
        {"a class header in a file without one", L"Hand2", "Sub A()\r\nEnd Sub\r\n", L"VERSION 1.0 CLASS"},
    };
    for (const auto& c : cases) Write(vb::To_Utf8(c.module) + ".bas", c.file);
    std::vector<std::wstring> warnings;
    auto wb = office::Open_Workbook_Folder(app_, vb::Win_Path(root_), &warnings);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto cm = wb->VBProject()->VBComponents()->Item(c.module)->CodeModule();
        cm->InsertLines(1, c.line);
        try {
            office::Save_Workbook_Folder(wb);
            ADD_FAILURE() << "saved";
        } catch (const vb::Vb_Error& e) {
            EXPECT_EQ(e.Description, std::wstring(c.module) + L": lines of its code read like the file's header or attribute "
                                     L"lines and would not read back as code; nothing was saved");
        }
        EXPECT_EQ(Read(vb::To_Utf8(c.module) + ".bas"), c.file);
        cm->ReplaceLine(1, L"' " + std::wstring(c.line));  // as a comment it is code
        EXPECT_EQ(office::Save_Workbook_Folder(wb), 1);
        EXPECT_EQ(Read(vb::To_Utf8(c.module) + ".bas").find("' "), c.file.find("Sub A()"));
    }
}

TEST_F(Workbook_Folder, Each_Workbook_Folder_Below_Opens_As_Its_Own_Project) {
    Write("src/Tools.xlam/Common.bas", "Attribute VB_Name = \"Common\"\nSub A()\nEnd Sub\n");
    Write("src/Tools.xlam/Only.bas", "Attribute VB_Name = \"Only\"\n");
    Write("src/Report.xlam/Common.bas", "Attribute VB_Name = \"Common\"\nSub B()\nEnd Sub\n");
    Write("src/Book/workbook.txt", "project\tBookProject\n");
    Write("src/Book/Main.bas", "Attribute VB_Name = \"Main\"\n");
    Write("tools/Build.bas", "Attribute VB_Name = \"Build\"\n");
    std::vector<std::wstring> warnings;
    auto books = office::Open_Workbook_Tree(app_, vb::Win_Path(root_), warnings);
    ASSERT_EQ(books.size(), 3u);
    EXPECT_EQ(books[0]->Name(), L"Book.xlsm");
    EXPECT_EQ(books[0]->VBProject()->Name(), L"BookProject");
    EXPECT_EQ(books[1]->Name(), L"Report.xlam");  // no ".xlsm" behind a workbook's own extension
    EXPECT_EQ(books[1]->VBProject()->Name(), L"Report");
    EXPECT_EQ(books[2]->Name(), L"Tools.xlam");
    EXPECT_EQ(books[2]->VBProject()->VBComponents()->Item(L"Common")->CodeModule()->Line(1), L"Sub A()");
    EXPECT_EQ(books[1]->VBProject()->VBComponents()->Item(L"Common")->CodeModule()->Line(1), L"Sub B()");
    EXPECT_EQ(vbe_->VBProjects()->Count(), 3);
    EXPECT_EQ(app_->Workbooks()->Count(), 3);
    EXPECT_EQ(vbe_->ActiveVBProject(), books[0]->VBProject());
    EXPECT_EQ(warnings, std::vector<std::wstring>{L"tools\\Build.bas: outside every workbook folder; not opened"});

    // One bad workbook folder opens none of them.
    auto vbe2 = vbe::VBE::Create();
    auto app2 = office::Application::Create(vbe2);
    Write("src/Report.xlam/Bad.frm", "VERSION 5.00\nBegin {C62A69F0} Bad\n");
    warnings.clear();
    try {
        office::Open_Workbook_Tree(app2, vb::Win_Path(root_), warnings);
        ADD_FAILURE() << "opened";
    } catch (const vb::Vb_Error& e) {
        EXPECT_EQ(e.Description, L"src\\Report.xlam\\Bad.frm(2): Begin without End");
    }
    EXPECT_EQ(vbe2->VBProjects()->Count(), 0);
}

TEST_F(Workbook_Folder, A_Form_Takes_Its_Controls_From_Its_Frx_And_One_That_Cannot_Be_Read_Leaves_It_Empty) {
    qt::Frx_Form form;
    form.Add(qt::Frx_Site{L"CmdOK", 3, qt::k_Cls_Button, 423, 212, 0, L"ok"}.With(qt::Button_Data(L"登録", 2540, 847)));
    const std::string frx = qt::Make_Frx({{L"f", form.Stream()}, {L"o", form.Objects()}});
    std::wstring broken(k_Frm);
    broken = vb::Replace(broken, L"入力画面", L"壊れた画面");
    Write("入力画面.frm", Cp932_Crlf(k_Frm));
    Write("入力画面.frx", frx);
    Write("forms/壊れた画面.frm", Cp932_Crlf(broken));
    Write("forms/壊れた画面.frx", "not a form");
    std::vector<std::wstring> warnings;
    auto wb = office::Open_Workbook_Folder(app_, vb::Win_Path(root_), &warnings);
    auto comps = wb->VBProject()->VBComponents();
    auto designer = comps->Item(L"入力画面")->Designer();
    ASSERT_EQ(designer->Count(), 1);
    auto ok = designer->Item(1);
    EXPECT_EQ(ok->Name(), L"CmdOK");
    EXPECT_EQ(ok->TypeName(), L"CommandButton");
    EXPECT_EQ(ok->Caption(), L"登録");
    EXPECT_EQ(ok->Tag(), L"ok");
    EXPECT_EQ(ok->Property(L"Left").Dbl(), 12.0);
    EXPECT_EQ(ok->Property(L"Width").Dbl(), 72.0);
    EXPECT_EQ(ok->Property(L"TabStop").Lng(), -1);  // True
    EXPECT_EQ(comps->Item(L"壊れた画面")->Designer()->Count(), 0);
    EXPECT_EQ(comps->Item(L"壊れた画面")->CodeModule()->Line(1), L"Private Sub CmdOK_Click()");
    EXPECT_EQ(warnings, std::vector<std::wstring>{L"forms\\壊れた画面.frx: the form's controls cannot be read (the file is too "
                                                  L"short); its designer is empty"});
    // Saving writes the code; a form's .frx is never touched.
    EXPECT_EQ(office::Save_Workbook_Folder(wb, true), 2);
    EXPECT_EQ(Read("入力画面.frx"), frx);
    EXPECT_EQ(Read("forms/壊れた画面.frx"), "not a form");
}

TEST_F(Workbook_Folder, A_Plain_Folder_Opens_With_Defaults) {
    Write("src/modules/Main.bas", "Attribute VB_Name = \"Main\"\nSub Main()\nEnd Sub\n");
    Write("src/Sheet1.doccls", vb::To_Utf8(Doc(L"Sheet1", L"00020820")));
    Write(".git/Other.bas", "garbage");  // hidden folders are not read
    Write("README.md", "# not a module");
    auto wb = Open();
    auto comps = wb->VBProject()->VBComponents();
    EXPECT_EQ(comps->Count(), 3);  // ThisWorkbook, Sheet1, Main
    EXPECT_EQ(comps->Item(1)->Name(), L"ThisWorkbook");
    EXPECT_EQ(wb->Sheets()->Count(), 1);
    EXPECT_EQ(wb->Sheets()->Item(1)->Name(), L"Sheet1");
    EXPECT_EQ(comps->Item(L"Main")->CodeModule()->CountOfLines(), 2);
    EXPECT_EQ(vbe::sim::Source(*comps->Item(L"Main")).path, vb::Win_Path(root_) + L"\\src\\modules\\Main.bas");
    EXPECT_EQ(Open_Error().find(L"open already") != std::wstring::npos, true);

    // Modules made in memory are written when edited, and read back as what they are.
    comps->Item(L"ThisWorkbook")->CodeModule()->InsertLines(1, L"Option Explicit");
    comps->Add(vbe::vbext_ct_ClassModule)->CodeModule()->InsertLines(1, L"Public Name As String");
    EXPECT_EQ(office::Save_Workbook_Folder(wb), 2);
    auto again =
        office::Open_Workbook_Folder(office::Application::Create(vbe::VBE::Create()), vb::Win_Path(root_));
    auto comps2 = again->VBProject()->VBComponents();
    EXPECT_EQ(comps2->Count(), 4);
    EXPECT_EQ(again->Sheets()->Count(), 1);  // ThisWorkbook came back as the workbook's module
    EXPECT_EQ(comps2->Item(L"ThisWorkbook")->CodeModule()->Line(1), L"Option Explicit");
    EXPECT_EQ(comps2->Item(L"Class1")->Type(), vbe::vbext_ct_ClassModule);
}

TEST_F(Workbook_Folder, A_Malformed_File_Is_Named_With_Its_Line_And_Nothing_Loads) {
    struct Case {
        const char* what;
        std::string file, bytes;
        std::wstring error;
    };
    const Case cases[] = {
        {"Begin without End", "Form1.frm", "VERSION 5.00\nBegin {C62A69F0} Form1\n   Caption = \"x\"\nAttribute VB_Name = \"Form1\"\n",
         L"Form1.frm(2): Begin without End"},
        {"no VB_Name and a file name no module can take", "A-1.bas", "Option Explicit\nSub A()\nEnd Sub\n",
         L"A-1.bas(1): no Attribute VB_Name line, and \"A-1\" is no name a module can take"},
        // Saving writes the module's one name into every name line: a file that gives two would not
        // be written back as it was.
        {"two Attribute VB_Name lines that give two names", "Two.bas",
         "Attribute VB_Name = \"TwoA\"\r\nAttribute VB_Name = \"TwoB\"\r\nSub Run()\r\nEnd Sub\r\n",
         L"Two.bas(2): a second Attribute VB_Name line: \"TwoB\", after \"TwoA\" on line 1"},
        // A name line broken off before its closing quote, a property line run into it.
        {"a name no module can take", "F.frm",
         "VERSION 5.00\r\nBegin {C62A69F0-16DC-11CE-9E98-00AA00574A4F} F\r\n   Caption = \"F\"\r\nEnd\r\n"
         "Attribute VB_Name = \"F   ClientHeight    =   9420\r\nSub Run()\r\nEnd Sub\r\n",
         L"F.frm(5): Attribute VB_Name gives \"\"F   ClientHeight    =   9420\", which is no name a module can take"},
        {"VERSION without a number", "C.cls", "VERSION CLASS\nBEGIN\nEND\nAttribute VB_Name = \"C\"\n",
         L"C.cls(1): VERSION without a version number"},
        {"a module with the name of the workbook's", "ThisWorkbook.bas", "Attribute VB_Name = \"ThisWorkbook\"\n",
         L"ThisWorkbook.bas(1): module \"ThisWorkbook\" has the name of the workbook's module; export it as that document "
         L"module (a .cls)"},
        {"a module with the name of the first sheet's", "Sheet1.bas", "Attribute VB_Name = \"Sheet1\"\n",
         L"Sheet1.bas(1): module \"Sheet1\" has the name of the first sheet's module; export it as that document module "
         L"(a .cls)"},
        {"a number out of range in the manifest", "workbook.txt",
         "reference\tX\t{00000000-0000-0000-0000-000000000001}\t99999999999999999999.0\tC:\\x.dll\n",
         L"workbook.txt(1): the major version lies outside 0 to 65535"},
        {"a position out of range in the manifest", "workbook.txt", "control\tGood\tCmd\tCommandButton\t0,1e300,1,1\t0\n",
         L"workbook.txt(1): top lies outside -32767 to 32767"},
        {"a position past what a number holds", "workbook.txt", "control\tGood\tCmd\tCommandButton\t0,1e400,1,1\t0\n",
         L"workbook.txt(1): top lies outside -32767 to 32767"},
        {"a sheet with the name of the workbook's module", "workbook.txt", "sheet\tSheet1\tA\nsheet\tThisWorkbook\tB\n",
         L"workbook.txt(2): sheet \"ThisWorkbook\" has the name of the workbook's module"},
        {"binary data", "D.bas", std::string("Attribute VB_Name = \"D\"\nx\0y\n", 29), L"D.bas(2): binary data"},
        {"binary data after a CP932 lead byte", "D.bas", std::string("Attribute VB_Name = \"D\"\n' \x82\xA0\nx\x82\0y\n", 34),
         L"D.bas(3): binary data"},
        {"binary data after a broken sequence in UTF-8 with a byte-order mark", "D.bas",
         std::string("\xEF\xBB\xBF" "Attribute VB_Name = \"D\"\n' caf\xC3\xA9\nx\xE3\x81\0y\n", 41), L"D.bas(3): binary data"},
        {"unknown manifest line", "workbook.txt", "workbook\tA.xlsm\ncolour\tred\n", L"workbook.txt(2): unknown line \"colour\""},
        {"manifest field count", "workbook.txt", "sheet\tSheet1\n",
         L"workbook.txt(1): \"sheet\" takes 2 to 3 TAB-separated fields, not 1"},
        {"shape on a sheet not listed", "workbook.txt", "shape\tSheet9\tButton\tGood.Run\n",
         L"workbook.txt(1): no sheet with the code name \"Sheet9\" above"},
        {"control on a module that is no form", "workbook.txt", "control\tGood\tCmd\tCommandButton\t0,0,1,1\t0\n",
         L"workbook.txt(1): no form \"Good\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root_);
        Write("Good.bas", "Attribute VB_Name = \"Good\"\nSub Run()\nEnd Sub\n");
        Write(c.file, c.bytes);
        EXPECT_EQ(Open_Error(), c.error);
        EXPECT_EQ(app_->Workbooks()->Count(), 0);
        EXPECT_EQ(vbe_->VBProjects()->Count(), 0);
    }
}

// A byte that is no character of the file's encoding (a stray Windows-1252 quote or letter in a
// CP932 comment, a broken sequence in UTF-8), and a CP932 file's own code for a character CP932
// has two codes for, are kept and written back as they were when another line is edited.
TEST_F(Workbook_Folder, A_Byte_No_Encoding_Holds_Survives_An_Edit_Elsewhere) {
    struct Case {
        const char* what;
        std::string bytes;  // line 1 of the code holds the odd byte, line 3 is edited
    };
    const std::string head = "Attribute VB_Name = \"Items\"\r\n";
    const std::string body = "Sub Add()\r\n    ' \x8D\x87\x8C\x76\r\nEnd Sub\r\n";  // ' 合計
    const Case cases[] = {
        {"a stray 0x92 quote in a CP932 comment", head + "' Customers\x92 totals are kept\r\n" + body},
        {"a lead byte at the end of a line", head + "' Total in \x81\r\n" + body},
        {"a Windows-1252 e-acute before a blank", head + "' caf\xE9 au lait\r\n" + body},
        {"a lead and trail byte pair CP932 does not map", head + "' \x85\x40 row\r\n" + body},
        {"the second codes CP932 has for a kanji and a sign (EE BB and 87 90, read as FB D7 and 81 E0)",
         head + "' \xEE\xBB \x87\x90 beside \xFB\xD7\r\n" + body},
        {"a broken sequence after a byte-order mark", "\xEF\xBB\xBF" + head + "' caf\xE9 au lait, \xE2\x82\xAC 12\r\n" + body},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Write("Items.bas", c.bytes);
        auto wb = Open();
        auto cm = wb->VBProject()->VBComponents()->Item(L"Items")->CodeModule();
        ASSERT_EQ(cm->Line(2), L"Sub Add()");
        cm->ReplaceLine(2, L"Public Sub Add()");
        EXPECT_EQ(office::Save_Workbook_Folder(wb), 1);
        std::string expect = c.bytes;
        expect.replace(expect.find("Sub Add()"), 9, "Public Sub Add()");
        EXPECT_EQ(Read("Items.bas"), expect) << "every byte not edited stays";
        EXPECT_EQ(office::Save_Workbook_Folder(
                      office::Open_Workbook_Folder(office::Application::Create(vbe::VBE::Create()),
                                                   vb::Win_Path(root_)),
                      true),
                  1);
        EXPECT_EQ(Read("Items.bas"), expect) << "read and written again, nothing changes";
    }
}

// A character CP932 has two codes for keeps the code it was read with, whatever is edited around it:
// a line not edited, hidden attribute lines included, keeps every byte.
TEST_F(Workbook_Folder, An_Edit_Changes_No_Byte_Of_A_Line_It_Did_Not_Touch) {
    // Ⅰ: 87 54 is its standard code, FA 4A its other; 項目: 8D 80 96 DA.
    const std::string head = "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\nAttribute VB_Name = \"Items\"\r\n";
    const std::string comment = "' \x8D\x80\x96\xDA\x87\x54 \xFA\x4A\r\n";
    const std::string file = head + comment + "Public Property Get Item() As Long\r\n"
                             "Attribute Item.VB_Description = \"\x8D\x80\x96\xDA\xFA\x4A\"\r\n"
                             "    Item = 1 ' \xFA\x4A\r\nEnd Property\r\n";
    struct Case {
        const char* what;
        long line;
        const wchar_t* text;        // line `line` of the code becomes this
        std::string was, becomes;   // the bytes of the edited line
    };
    const Case cases[] = {
        {"the comment's text deleted", 1, L"'", comment, "'\r\n"},
        {"a character typed in front of the comment", 1, L"' Ⅰ項目Ⅰ Ⅰ", comment,
         "' \x87\x54\x8D\x80\x96\xDA\x87\x54 \xFA\x4A\r\n"},
        {"a line below edited", 3, L"    Item = 2 ' Ⅰ", "    Item = 1 ' \xFA\x4A\r\n", "    Item = 2 ' \xFA\x4A\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Write("Items.cls", file);
        auto wb = Open();
        auto cm = wb->VBProject()->VBComponents()->Item(L"Items")->CodeModule();
        cm->ReplaceLine(c.line, c.text);
        EXPECT_EQ(office::Save_Workbook_Folder(wb), 1);
        std::string expect = file;
        expect.replace(expect.find(c.was), c.was.size(), c.becomes);
        EXPECT_EQ(Read("Items.cls"), expect) << "only the edited line changes";
    }
}

// Saving keeps each line's own end, so that version control shows only the lines edited.
TEST_F(Workbook_Folder, A_Saved_Module_Keeps_Its_Own_Line_Ends) {
    struct Case {
        const char* what;
        std::string before, after;  // "Sub Run()" is edited into "Sub Run(ByVal n As Long)"
    };
    const Case cases[] = {
        {"LF", "Attribute VB_Name = \"A\"\nOption Explicit\n\nSub Run()\n    Debug.Print 1\nEnd Sub\n",
         "Attribute VB_Name = \"A\"\nOption Explicit\n\nSub Run(ByVal n As Long)\n    Debug.Print 1\nEnd Sub\n"},
        {"CR LF with a lone CR at the end", "Attribute VB_Name = \"A\"\r\nSub Run()\r\n    Debug.Print 1\r\nEnd Sub\r",
         "Attribute VB_Name = \"A\"\r\nSub Run(ByVal n As Long)\r\n    Debug.Print 1\r\nEnd Sub\r"},
        {"CR LF with lines added in LF", "Attribute VB_Name = \"A\"\r\nSub Run()\r\n    Debug.Print 1\n    Debug.Print 2\nEnd Sub\r\n",
         "Attribute VB_Name = \"A\"\r\nSub Run(ByVal n As Long)\r\n    Debug.Print 1\n    Debug.Print 2\nEnd Sub\r\n"},
        {"LF without a final line end", "Attribute VB_Name = \"A\"\nSub Run()\nEnd Sub",
         "Attribute VB_Name = \"A\"\nSub Run(ByVal n As Long)\nEnd Sub"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Write("A.bas", c.before);
        auto wb = Open();
        auto cm = wb->VBProject()->VBComponents()->Item(L"A")->CodeModule();
        long at = 0;
        for (long l = 1; l <= cm->CountOfLines(); ++l)
            if (cm->Line(l) == L"Sub Run()") at = l;
        ASSERT_GT(at, 0);
        cm->ReplaceLine(at, L"Sub Run(ByVal n As Long)");
        EXPECT_EQ(office::Save_Workbook_Folder(wb), 1);
        EXPECT_EQ(Read("A.bas"), c.after);
    }
    // Lines added to a file of mixed ends take its usual end; the lines around keep theirs.
    Fresh();
    Write("A.bas", "Attribute VB_Name = \"A\"\nSub Run()\r\n    x = 1\nEnd Sub\n");
    auto wb = Open();
    auto cm = wb->VBProject()->VBComponents()->Item(L"A")->CodeModule();
    cm->InsertLines(2, L"    y = 2");
    EXPECT_EQ(office::Save_Workbook_Folder(wb), 1);
    EXPECT_EQ(Read("A.bas"), "Attribute VB_Name = \"A\"\nSub Run()\r\n    y = 2\n    x = 1\nEnd Sub\n");
    // An empty line added at the end of a file without a final line end is kept by a line end after it:
    // without one the file would read back a line short.
    Fresh();
    Write("A.bas", "Attribute VB_Name = \"A\"\nSub Run()\nEnd Sub");
    wb = Open();
    cm = wb->VBProject()->VBComponents()->Item(L"A")->CodeModule();
    cm->InsertLines(cm->CountOfLines() + 1, L"");
    const long lines = cm->CountOfLines();
    EXPECT_EQ(office::Save_Workbook_Folder(wb), 1);
    EXPECT_EQ(Read("A.bas"), "Attribute VB_Name = \"A\"\nSub Run()\nEnd Sub\n\n");
    auto again =
        office::Open_Workbook_Folder(office::Application::Create(vbe::VBE::Create()), vb::Win_Path(root_));
    EXPECT_EQ(again->VBProject()->VBComponents()->Item(L"A")->CodeModule()->CountOfLines(), lines) << "read back whole";
}

// A copy of a module kept beside the original (common in real repositories) opens under the name
// and the lowest free number, with one warning; neither file is written unless its module is edited,
// and each keeps its own name line.
TEST_F(Workbook_Folder, A_Second_File_Of_One_Module_Name_Is_Held_Under_The_Next_Free_Number) {
    const std::string original = "Attribute VB_Name = \"Tools\"\r\nSub Run()\r\nEnd Sub\r\n";
    const std::string copy = "Attribute VB_Name = \"Tools\"\r\nSub Run()\r\n    ' work in progress\r\nEnd Sub\r\n";
    struct Case {
        const char* what;
        std::string copy_file;
        bool tools1_taken;  // a module Tools1 exists already
        std::wstring held, warning;
    };
    const Case cases[] = {
        {"in one folder", "Tools_old.bas", false, L"Tools1",
         L"Tools_old.bas: module \"Tools\" is in Tools.bas too; this file's module is held as \"Tools1\", and neither file is "
         L"written unless its module is edited"},
        {"in a sub-folder, beside a Tools1", "wip/Tools.bas", true, L"Tools2",
         L"wip\\Tools.bas: module \"Tools\" is in Tools.bas too; this file's module is held as \"Tools2\", and neither file is "
         L"written unless its module is edited"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Write("Tools.bas", original);
        Write(c.copy_file, copy);
        if (c.tools1_taken) Write("Tools1.bas", "Attribute VB_Name = \"Tools1\"\r\n");
        std::vector<std::wstring> warnings;
        auto wb = office::Open_Workbook_Folder(app_, vb::Win_Path(root_), &warnings);
        EXPECT_EQ(warnings, std::vector<std::wstring>{c.warning});
        auto comps = wb->VBProject()->VBComponents();
        EXPECT_EQ(comps->Item(L"Tools")->CodeModule()->Line(2), L"End Sub");
        auto held = comps->Item(c.held)->CodeModule();
        EXPECT_EQ(held->Line(2), L"    ' work in progress");
        const auto stamp = fs::last_write_time(fs::path(root_) / c.copy_file);
        EXPECT_EQ(office::Save_Workbook_Folder(wb), 0);
        EXPECT_EQ(fs::last_write_time(fs::path(root_) / c.copy_file), stamp) << "not edited, not written";
        held->ReplaceLine(2, L"    ' finished");
        EXPECT_EQ(office::Save_Workbook_Folder(wb), 1);
        std::string done = copy;
        done.replace(done.find("work in progress"), 16, "finished");
        EXPECT_EQ(Read(c.copy_file), done) << "the copy keeps its own name line";
        EXPECT_EQ(Read("Tools.bas"), original);
    }
}

// A file changed by another program while its module is open is not overwritten: its version is
// kept, the edited module is written beside it, and the save says so; the other modules are saved.
TEST_F(Workbook_Folder, A_File_Changed_By_Another_Program_Is_Kept_And_The_Edit_Goes_Beside_It) {
    // Long enough for the digest's steps of sixty-four bytes.
    const std::string a = "Attribute VB_Name = \"A\"\r\n' " + std::string(150, 'c') + "\r\nSub A()\r\nEnd Sub\r\n";
    const std::string b = "Attribute VB_Name = \"B\"\r\nSub B()\r\nEnd Sub\r\n";
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> change;  // what the other program does to A.bas
    };
    const Case cases[] = {
        {"rewritten", [](const fs::path& p) { std::ofstream(p, std::ios::binary) << "Attribute VB_Name = \"A\"\r\n' theirs\r\n"; }},
        {"same size, new text", [&](const fs::path& p) {
             std::string t = a;
             t[t.find("Sub A")] = 'X';
             std::ofstream(p, std::ios::binary) << t;
         }},
        {"removed", [](const fs::path& p) { fs::remove(p); }},
        // Only the digest of the bytes tells: one byte in the second block of sixty-four, the time put back.
        {"same size and time, a byte changed", [&](const fs::path& p) {
             const auto time = fs::last_write_time(p);
             std::string t = a;
             t[100] = 'd';
             std::ofstream(p, std::ios::binary) << t;
             fs::last_write_time(p, time);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Write("A.bas", a);
        Write("B.bas", b);
        auto wb = Open();
        auto comps = wb->VBProject()->VBComponents();
        comps->Item(L"A")->CodeModule()->InsertLines(1, L"' mine");
        comps->Item(L"B")->CodeModule()->InsertLines(1, L"' mine too");
        const fs::path path = fs::path(root_) / "A.bas";
        c.change(path);
        const std::string theirs = fs::exists(path) ? Read("A.bas") : "(none)";
        try {
            office::Save_Workbook_Folder(wb);
            ADD_FAILURE() << "saved over the other program's version";
        } catch (const vb::Vb_Error& e) {
            EXPECT_EQ(e.Description, vb::Win_Path(path.string()) + L": changed by another program since it was read; that version "
                                     L"is kept, the edited module was written to " + vb::Win_Path(path.string()) + L".quillet");
        }
        EXPECT_EQ(fs::exists(path) ? Read("A.bas") : "(none)", theirs);
        EXPECT_EQ(Read("A.bas.quillet"), "Attribute VB_Name = \"A\"\r\n' mine\r\n" + a.substr(a.find("' c")));
        EXPECT_EQ(Read("B.bas"), "Attribute VB_Name = \"B\"\r\n' mine too\r\nSub B()\r\nEnd Sub\r\n") << "the others are saved";
        EXPECT_TRUE(vbe::sim::Dirty(*comps->Item(L"A")->CodeModule())) << "the edit is still only beside the file";
    }
    // A file another program made where a new module is to go is kept too.
    Fresh();
    Write("A.bas", a);
    auto wb = Open();
    auto added = wb->VBProject()->VBComponents()->Add(vbe::vbext_ct_StdModule);
    added->CodeModule()->InsertLines(1, L"Sub New_One()");
    Write(vb::To_Utf8(added->Name()) + ".bas", "' theirs\r\n");
    EXPECT_THROW(office::Save_Workbook_Folder(wb), vb::Vb_Error);
    EXPECT_EQ(Read(vb::To_Utf8(added->Name()) + ".bas"), "' theirs\r\n");
}

// Each file's encoding is decided once: a save must not make a file that reads either way read
// otherwise when the folder is opened again, because the other files now vote differently.
TEST_F(Workbook_Folder, A_Save_That_Would_Tip_Another_Files_Reading_Is_Refused) {
    const std::string kana = Cp932_Crlf(L"Attribute VB_Name = \"Kana\"\nConst S = \"縺ゅ＞\"\n");  // also the UTF-8 "あい"
    const std::string a = Cp932_Crlf(L"Attribute VB_Name = \"A\"\nConst T = \"漢字\"\n");         // CP932 only
    Write("Kana.bas", kana);
    Write("A.bas", a);
    Write("B.bas", "\xEF\xBB\xBF" + vb::To_Utf8(L"Attribute VB_Name = \"B\"\r\nConst U = \"仮名\"\r\n"));  // UTF-8
    auto wb = Open();
    ASSERT_EQ(wb->VBProject()->VBComponents()->Item(L"Kana")->CodeModule()->Line(1), L"Const S = \"縺ゅ＞\"");
    wb->VBProject()->VBComponents()->Item(L"A")->CodeModule()->ReplaceLine(1, L"Const T = \"kanji\"");
    try {
        office::Save_Workbook_Folder(wb);
        ADD_FAILURE() << "saved";
    } catch (const vb::Vb_Error& e) {
        EXPECT_EQ(e.Description, L"Kana: its file reads as CP932 or UTF-8 and follows the project's other files; saved, they would "
                                 L"make it read back as UTF-8 and change; nothing was saved");
    }
    EXPECT_EQ(Read("A.bas"), a);
    auto again =
        office::Open_Workbook_Folder(office::Application::Create(vbe::VBE::Create()), vb::Win_Path(root_));
    EXPECT_EQ(again->VBProject()->VBComponents()->Item(L"Kana")->CodeModule()->Line(1), L"Const S = \"縺ゅ＞\"");
}

// Half-width "ﾃｽ" typed into an ASCII module of a project of CP932 files is written as C3 BD, which is
// also the UTF-8 "ý": the file reads back as CP932 like the project's others. Once no file is CP932
// beyond doubt, it would read back as UTF-8, and a save that would bring that about is refused.
TEST_F(Workbook_Folder, Katakana_That_Read_As_Latin_Letters_Save_Beside_Cp932_Files) {
    const std::string kanji = Cp932_Crlf(L"Attribute VB_Name = \"Kanji\"\nConst T = \"漢字\"\n");
    Write("Items.cls", "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\nAttribute VB_Name = \"Items\"\r\n"
                       "Option Explicit\r\n");
    Write("Kanji.bas", kanji);
    auto wb = Open();
    auto items = wb->VBProject()->VBComponents()->Item(L"Items")->CodeModule();
    items->InsertLines(2, L"Const S = \"ﾃｽ\"");
    EXPECT_EQ(office::Save_Workbook_Folder(wb), 1);
    const std::string saved = Read("Items.cls");
    EXPECT_NE(saved.find("Const S = \"\xC3\xBD\"\r\n"), std::string::npos) << saved;
    EXPECT_FALSE(fs::exists(fs::path(root_) / "Items.cls.quillet"));
    auto again = office::Open_Workbook_Folder(office::Application::Create(vbe::VBE::Create()), vb::Win_Path(root_));
    EXPECT_EQ(again->VBProject()->VBComponents()->Item(L"Items")->CodeModule()->Line(2), L"Const S = \"ﾃｽ\"");

    // Without its kanji the other file is plain ASCII: "ﾃｽ" would read back as "ý".
    wb->VBProject()->VBComponents()->Item(L"Kanji")->CodeModule()->ReplaceLine(1, L"Const T = \"kanji\"");
    try {
        office::Save_Workbook_Folder(wb);
        ADD_FAILURE() << "saved";
    } catch (const vb::Vb_Error& e) {
        EXPECT_EQ(e.Description, L"Items: its file reads as CP932 or UTF-8 and follows the project's other files; saved, they would "
                                 L"make it read back as UTF-8 and change; nothing was saved");
    }
    EXPECT_EQ(Read("Kanji.bas"), kanji);
    EXPECT_EQ(Read("Items.cls"), saved);
}

// A save checks that every file can be written before it writes any: one that cannot leaves the
// others as they were.
TEST_F(Workbook_Folder, A_Save_That_Cannot_Write_One_File_Writes_None) {
    const std::string a = "Attribute VB_Name = \"A\"\r\nSub A()\r\nEnd Sub\r\n";
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> block;  // done to B.bas
        long error;
    };
    const Case cases[] = {
        {"a read-only file", [](const fs::path& p) { fs::permissions(p, fs::perms::owner_read | fs::perms::group_read); }, 70},
        {"a folder in the file's place", [](const fs::path& p) { fs::remove(p), fs::create_directory(p); }, 75},
        {"past the file-size limit", [](const fs::path&) {}, 57},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Write("A.bas", a);
        Write("B.bas", "Attribute VB_Name = \"B\"\r\n");
        auto wb = Open();
        auto comps = wb->VBProject()->VBComponents();
        comps->Item(L"A")->CodeModule()->InsertLines(1, L"' edited");
        comps->Item(L"B")->CodeModule()->InsertLines(1, std::wstring(c.error == 57 ? 3000 : 10, L'x'));
        c.block(fs::path(root_) / "B.bas");
        rlimit prev{};
        getrlimit(RLIMIT_FSIZE, &prev);
        auto sig = std::signal(SIGXFSZ, SIG_IGN);
        if (c.error == 57) {
            rlimit lim = prev;
            lim.rlim_cur = 2000;
            setrlimit(RLIMIT_FSIZE, &lim);
        }
        try {
            office::Save_Workbook_Folder(wb);
            ADD_FAILURE() << "saved";
        } catch (const vb::Vb_Error& e) {
            EXPECT_EQ(e.Description.rfind(vb::Win_Path(root_) + L"\\B.bas: ", 0), 0u) << vb::To_Utf8(e.Description);
            EXPECT_NE(e.Description.find(L"(error " + std::to_wstring(c.error) + L"); nothing was saved"), std::wstring::npos)
                << vb::To_Utf8(e.Description);
        }
        setrlimit(RLIMIT_FSIZE, &prev);
        std::signal(SIGXFSZ, sig);
        EXPECT_EQ(Read("A.bas"), a) << "nothing written before the failing file";
        for (const auto& e : fs::directory_iterator(root_))
            EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << "no temporary file is left";
    }
}

}  // namespace
