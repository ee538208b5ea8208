// The chart's copy as data: the outline text of the expanded tree in each mode, the colours and
// emphasis of the rich text, the word processor's paste and a clipboard that refuses.
#include "platform/forms/Form_Driver.h"
#include "platform/forms/Rich_Text.h"
#include "platform/forms/Timer_Menu.h"
#include "platform/office/Word_Sim.h"
#include "platform/win32/Win_Clip.h"
#include "platform/win32/Win_Proc.h"
#include "tests/chart/Crt_Fixture.h"

namespace {

namespace clp = win32::Clipboard;
using V = std::vector<std::wstring>;

// Top calls A and X (another module); A and B call each other.
constexpr const wchar_t* kMain = LR"(Sub Top()
    A
    X
End Sub
' a comment
Sub A()
    B
End Sub
' b comment
Sub B()
    A
End Sub
Sub Lone()
End Sub)";

constexpr const wchar_t* kOther = LR"(Sub X()
    B
End Sub)";

class Crt_Copy : public ct::Crt_Fixture {
protected:
    void SetUp() override {
        Crt_Fixture::SetUp();
        p.Module(L"Module1", kMain).Module(L"Other", kOther);
        Open_Prj();
        auto& a = Mod_SysInf::SysInfA;
        a.CClMs = 0;
        a.ClrPrc = 0x0000AA, a.ClrRef = 0x00BB00, a.ClrMdl = 0xCC0000, a.ClrCmt = 0x00DDDD;
        a.BldPrc = 1, a.BldRef = 0, a.BldMdl = 1, a.ItlRef = 1, a.ItlPrc = 0, a.UndRef = 0, a.UndPrc = 0;
    }
    // Every node opened, as "下位のプロシージャをすべて表示する" on the charted procedure does.
    static void Open_All() {
        auto& nodes = Chart_Tree().Nodes();
        for (long i = 1; i <= nodes.Count(); ++i) nodes.Item(i).Expanded(true);
    }
    // The tree's context menu, its copy item chosen.
    static void Copy(int index) {
        forms::Choose_Popup_Item(L"FMn_Copy", index);
        Chart().Dsp_PUp_Mnu(L"C");
    }
    static V Lines(const std::wstring& text) { return vb::Split(text, L"\r\n"); }
};

// The plain text of the copy in each mode, compared line by line: the branches and continuations,
// the fold marks, the mark suffixes, "(module)" only for another module, the comment lines.
TEST_F(Crt_Copy, The_Plain_Text_Draws_The_Expanded_Tree_In_Each_Mode) {
    Mod_SysInf::SysInfA.CCpSc = 0;
    Open_At(L"Module1", 2);  // Top: its callees
    Open_All();
    Copy(0);
    const std::wstring head = L"Module1 " + [] {
        Mod_Ref::Set_Mdl_Fld(L"Module1");
        return Mod_Ref::MRf_MdlDsc;
    }();
    EXPECT_EQ(Lines(clp::GetText()), (V{head, L"｜   ", L"└ Top が呼出しているプロシージャ",
                                         L"   ├ A",
                                         L"   │  │  a comment",  // A has a later sibling and a child
                                         L"   │  └ B",
                                         L"   │      │  b comment",
                                         L"   │      └ A *2",  // on its own path
                                         L"   │              a comment",
                                         L"   └ X (Other)",
                                         L"       └ B *1",  // charted above (compact display)
                                         L"               b comment", L""}));
    EXPECT_EQ(clp::GetText(clp::vbCFRTF), L"") << "copy format 0 puts plain text only";

    Chart().Ctl<forms::ComboBox>(L"FCx_DspLv").ListIndex(1);  // one level: deeper callees are marked
    Copy(0);
    EXPECT_EQ(Lines(clp::GetText()),
              (V{head, L"｜   ", L"└ Top が呼出しているプロシージャ", L"   ├ A ＋", L"   │      a comment", L"   └ X ＋ (Other)", L""}));
    Chart().Ctl<forms::ComboBox>(L"FCx_DspLv").ListIndex(0);

    Caret(p, L"Module1", 11);  // in B: its callers
    Call(L"FBt_Reverce_Click");
    Open_All();
    Chart_Tree().Nodes().Item(L"Module1.B").Expanded(true);
    Copy(0);
    EXPECT_EQ(Lines(clp::GetText()), (V{head, L"｜   ", L"└ B を参照しているプロシージャ", L"   ｜   b comment",
                                         L"   ├ A", L"   │  │  a comment", L"   │  ├ Top", L"   │  └ B *2",
                                         L"   │          b comment", L"   └ X (Other)", L"       └ Top", L""}));

    Caret(p, L"Module1", 13);  // in Lone: the unreferenced procedures of the module
    Call(L"FBt_NoRef_Click");
    Copy(0);
    EXPECT_EQ(Lines(clp::GetText()), (V{head, L"｜   ", L"├ Lone", L"└+Top", L""}))
        << "at the left margin, no title; Top's callees folded";
}

// A charted procedure folded copies the header, the rule and its own line with the fold mark.
TEST_F(Crt_Copy, A_Folded_Charted_Procedure_Copies_One_Line_With_The_Fold_Mark) {
    Mod_SysInf::SysInfA.CCpSc = 0;
    Open_At(L"Module1", 2);
    Chart_Tree().Nodes().Item(2).Expanded(false);
    Copy(0);
    const V lines = Lines(clp::GetText());
    ASSERT_EQ(lines.size(), 4u) << vb::To_Utf8(clp::GetText());
    EXPECT_EQ(lines[1], L"｜   ");
    EXPECT_EQ(lines[2], L"└+Top が呼出しているプロシージャ");
    EXPECT_EQ(lines[3], L"");
}

// The rich text: an icon per line, the names in their colours and emphasis, the message after it;
// the word processor gets the same document pasted.
TEST_F(Crt_Copy, The_Rich_Text_Carries_Icons_Colours_And_Emphasis_And_Is_Pasted_Into_The_Word_Processor) {
    auto& a = Mod_SysInf::SysInfA;
    a.CCpSc = 1;
    a.CClMs = 1;
    Open_At(L"Module1", 2);
    Open_All();
    win32::sim::Answer_Message_Box(win32::IDOK);
    Copy(0);
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes().back(), L"コピーしました。    ");
    const std::wstring rtf = clp::GetText(clp::vbCFRTF);
    const forms::Rich_Doc doc = forms::Read_Rtf(rtf);
    EXPECT_EQ(doc.Pictures.size(), 7u) << "the module and six procedure lines";
    const auto fmt_of = [&](const std::wstring& text) {
        const size_t at = doc.Text.find(text);
        EXPECT_NE(at, std::wstring::npos) << vb::To_Utf8(text);
        return at == std::wstring::npos ? forms::Char_Fmt{} : doc.Fmt[at];
    };
    const forms::Char_Fmt top = fmt_of(L"Top"), callee = fmt_of(L"A\r\n"), mdl = fmt_of(L"(Other)"),
                          cmt = fmt_of(L"a comment");
    EXPECT_EQ(top.Color_, 0x0000AAu);
    EXPECT_TRUE(top.Bold && !top.Italic) << "the charted procedure: the procedure emphasis";
    EXPECT_EQ(callee.Color_, 0x00BB00u);
    EXPECT_TRUE(!callee.Bold && callee.Italic) << "a callee: the referenced-procedure emphasis";
    EXPECT_EQ(mdl.Color_, 0xCC0000u);
    EXPECT_FALSE(mdl.Bold) << "bold only when both the module and the referenced procedures are";
    EXPECT_EQ(cmt.Color_, 0x00DDDDu);

    // The word processor: found in its folder, started and given the document.
    const std::wstring folder = L"C:\\Office\\";
    vb::Fso::CreateFolder(L"C:\\Office");
    vb::Write_Ansi(folder + L"WINWORD.EXE", L"program");
    Mod_SysInf::SysInfB.OffPt = folder;
    office::word::sim::Install();
    const size_t boxes = Boxes().size();
    Copy(1);
    EXPECT_EQ(Boxes().size(), boxes) << "no message after a paste";
    auto running = office::word::sim::Running();
    ASSERT_EQ(running.size(), 1u);
    const office::word::Range r = running[0].ActiveDocument().Range();
    const std::wstring pasted = r.Text();
    const size_t at = pasted.find(L"Top が呼出しているプロシージャ");
    ASSERT_NE(at, std::wstring::npos) << vb::To_Utf8(pasted);
    EXPECT_EQ(r.Font_At(static_cast<long>(at)).Color, 0x0000AA) << "pasted with its colours";

    // A clipboard that refuses: the failure is told and nothing is pasted.
    win32::sim::Fail_Clipboard(1);
    win32::sim::Answer_Message_Box(win32::IDOK);
    Copy(1);
    EXPECT_EQ(Boxes().back(), L"コピーに失敗しました。    ");
    EXPECT_EQ(office::word::sim::Running().size(), 1u) << "no word processor started";
    office::word::sim::End_Instance(running[0]);
}

// A chain of 41 procedures: the tree holds 40 levels below the charted procedure.
class Crt_Copy_Deep : public ct::Crt_Fixture {
protected:
    void SetUp() override {
        Crt_Fixture::SetUp();
        std::wstring code;
        for (int i = 1; i <= 41; ++i) {
            code += L"Sub P" + std::to_wstring(i) + L"()\n";
            if (i < 41) code += L"    P" + std::to_wstring(i + 1) + L"\n";
            code += L"End Sub\n";
        }
        p.Module(L"Deep", code);
        Open_Prj();
    }
};

// A tree as deep as the walks build it copies every level.
TEST_F(Crt_Copy_Deep, A_Tree_Deeper_Than_Thirty_Eight_Levels_Copies_Every_Level) {
    Open_At(L"Deep", 1);
    Mod_SysInf::SysInfA.CCpSc = 0;
    Mod_SysInf::SysInfA.CClMs = 0;
    ASSERT_EQ(Chart_Tree().Nodes().Count(), 42) << "the module, P1 and 40 callees";
    auto& nodes = Chart_Tree().Nodes();
    for (long i = 1; i <= nodes.Count(); ++i) nodes.Item(i).Expanded(true);
    forms::Choose_Popup_Item(L"FMn_Copy", 0);
    Chart().Dsp_PUp_Mnu(L"C");
    const V lines = vb::Split(clp::GetText(), L"\r\n");
    ASSERT_EQ(lines.size(), 44u) << "header, rule, P1, 40 callees and the end";
    EXPECT_EQ(lines[42], L"   " + std::wstring(39 * 4, L' ') + L"└ P41");
}

}  // namespace
