// Property generation: the procedures put on the clipboard for the selected declarations, the names
// and descriptions taken from the comments, and what the user hears when the clipboard is busy.
#include "core/Mod_Main_Sta.h"
#include "platform/win32/Win_Clip.h"
#include "runtime/Vb_State.h"
#include "tests/hooks/Typ_Fixture.h"

namespace {

// Runs the property generator on a class module and compares the clipboard with the text that
// Block spells out. Generate writes the declarations above a small Sub, opens the module, selects
// the lines, queues the answer to the message box and only then starts the generator. The table
// test rebuilds the fixture by hand for each row, and the busy-clipboard test makes the calls
// itself so that it can arm the failure between them.
class Prp_Test : public qh::Typ_Fixture {
protected:
    // The clipboard text after Ctrl+Shift+P with lines first to last selected (last at column 1 when
    // end_col1, so that line does not count).
    std::wstring Generate(const std::wstring& decl, long first, long last, bool end_col1 = false) {
        p.Class(L"Class1", decl + L"\n\nSub A()\nEnd Sub");
        Caret(L"Class1", first);
        const long len = static_cast<long>(p.Code(L"Class1")->Line(last).size());
        // Column len + 1 lies just after the last character, so the last line is selected to its
        // end. Caret has to run first, because it sets pane.
        pane->Set_Char_Selection({first, 1, last, end_col1 ? 1 : len + 1});
        win32::sim::Answer_Message_Box(win32::IDOK);
        Mod_Hook::Gen_Pro_Prc();
        return win32::sim::Clipboard_Text();
    }
};

// Expected text for one declaration, a Get followed by its setter. With object true the setter is
// a Property Set and both assignments start with Set. For m_Name As String under the name Name,
// the Get holds Name = m_Name and the Let holds m_Name = NewValue.
std::wstring Block(const std::wstring& desc, const std::wstring& name, const std::wstring& type, const std::wstring& var,
                   bool object) {
    const std::wstring pre = object ? L"Set " : L"";
    return L"\r\n' " + desc + L"通知\r\nPublic Property Get " + name + L"() As " + type + L"\r\n    " + pre + name +
           L" = " + var + L"\r\nEnd Property\r\n\r\n' " + desc + L"設定\r\nPublic Property " + (object ? L"Set " : L"Let ") +
           name + L"(NewValue As " + type + L")\r\n    " + pre + var + L" = NewValue\r\nEnd Property\r\n";
}

struct Prp_Case {
    const char* name;
    std::wstring decl;
    // Empty when nothing may be generated; the table test then also expects no message box.
    std::wstring text;
};

TEST_F(Prp_Test, Each_Declaration_Gives_Its_Pair_Of_Procedures) {
    // Without a comment the variable's own name serves as the description. The property name is
    // what follows the underscore, or else the variable with p in front, so mName gives pmName.
    const Prp_Case cases[] = {
        {"underscore_and_comment", L"Private m_Name As String ' 顧客名", Block(L"顧客名を", L"Name", L"String", L"m_Name", false)},
        {"no_underscore_no_comment", L"Private mName As String", Block(L"mNameを", L"pmName", L"String", L"mName", false)},
        {"object_type_uses_set", L"Private colItems As Collection",
         Block(L"colItemsを", L"pcolItems", L"Collection", L"colItems", true)},
        {"name_before_lt", L"Private m_Count As Long ' 件数<数", Block(L"数を", L"件数", L"Long", L"m_Count", false)},
        {"name_after_gt", L"Private m_Count As Long ' 数>Total", Block(L"数を", L"Total", L"Long", L"m_Count", false)},
        {"only_last_name_of_several", L"Private a As Long, b As String", Block(L"bを", L"pb", L"String", L"b", false)},
        {"short_value_type_name_lets", L"Public x As Int", Block(L"xを", L"px", L"Int", L"x", false)},
        {"longptr_is_an_object_type", L"Public h As LongPtr", Block(L"hを", L"ph", L"LongPtr", L"h", true)},
        {"dim_gives_nothing", L"Dim x As Long", L""},
        {"constant_gives_nothing", L"Private Const C = 1", L""},
    };
    for (const auto& c : cases) {
        // All rows share one test body, so state is reset and SetUp repeated here. Clearing opened
        // makes Caret start the new project instead of keeping the old pane.
        vb::Reset_All_State();
        SetUp();
        p = qa::Prj_Bld();
        opened = false;
        EXPECT_EQ(Generate(c.decl, 1, 1), c.text) << c.name;
        EXPECT_EQ(Boxes().size(), c.text.empty() ? 0u : 1u) << c.name;
    }
}

TEST_F(Prp_Test, A_Continued_Declaration_Is_Read_Whole_And_A_Line_At_Column_One_Is_Left_Out) {
    const std::wstring text = Generate(L"Private m_A As _\n    Long\nPrivate m_B As Date", 1, 3, true);
    EXPECT_EQ(text, Block(L"m_Aを", L"A", L"Long", L"m_A", false));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find(L"クリップボードに生成しました"), std::wstring::npos) << Boxes()[0];
}

TEST_F(Prp_Test, A_Busy_Clipboard_Is_Reported_And_Keeps_Its_Text) {
    win32::Clipboard::SetText(L"before");
    p.Class(L"Class1", L"Private m_A As Long");
    Caret(L"Class1", 1);
    // Armed after the clipboard was given its first text, so that text is in place to be compared
    // when the generator's own write fails.
    win32::sim::Fail_Clipboard(1);
    win32::sim::Answer_Message_Box(win32::IDOK);
    Mod_Hook::Gen_Pro_Prc();
    EXPECT_EQ(win32::sim::Clipboard_Text(), L"before");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find(L"クリップボードが使用できない"), std::wstring::npos) << Boxes()[0];
    EXPECT_NE(Mod_Main::MMn_LstErr, 0);
}

}  // namespace
