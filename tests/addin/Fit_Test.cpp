// Every window and dialog of the add-in reads whole, at the start-up's UI font of this desktop (9
// points) and at the largest one the start-up takes from a desktop with a larger menu font (10 points,
// with the lists' fonts at the largest the options offer): no caption is cut or left undrawn, no
// control lies outside its container, no two shown controls lie over one another unless the window
// stacks them on purpose.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "analysis/Frm_GetIf.h"
#include "assist/Frm_Snippet.h"
#include "codetools/Frm_Diff.h"
#include "core/Frm_BitMap.h"
#include "core/Frm_Start.h"
#include "core/Mod_Main.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "designer/Frm_Inform.h"
#include "hooks/Frm_PopUp.h"
#include "hooks/Mod_Hook.h"
#include "hooks/Mod_Hook_Typ.h"
#include "platform/forms/Form.h"
#include "platform/forms/Form_Driver.h"
#include "platform/forms/List_View.h"
#include "platform/forms/Tree_View.h"
#include "platform/office/Word_Sim.h"
#include "platform/win32/Win_Msg.h"
#include "platform/win32/Win_Sim.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_File.h"
#include "search/Frm_Search.h"
#include "tests/assist/Ast_Fixture.h"
#include "tests/support/addin/Fit_Check.h"
#include "tests/support/addin/Tol_Fixture.h"
#include "toolwin/Frm_SetHs.h"
#include "toolwin/Mod_Form_Prj.h"
#include "toolwin/Mod_Form_SFn.h"
#include "toolwin/Mod_Form_Tol.h"
#include "variables/Frm_Value.h"

namespace {

const wchar_t kMain[] =
    LR"(Option Explicit
Public Const TAX_RATE As Double = 0.1
Public Enum Kind
    kA = 1
    kB = 2
End Enum
Public Type Row
    Name As String
    Qty As Long
End Type
Private Declare PtrSafe Function GetTickCount Lib "kernel32" () As Long
Private mTotal As Currency

Public Sub Main()
    Dim r As Row
    Dim i As Long
    For i = 1 To 10
        If i > 5 Then
            mTotal = mTotal + Calc(i)
        End If
    Next i
    ' the total
    Debug.Print mTotal
End Sub

Public Function Calc(ByVal n As Long) As Currency
    Calc = n * TAX_RATE
End Function
)";

const wchar_t kForm[] =
    LR"(Private Sub UserForm_Initialize()
End Sub

Private Sub CmdOk_Click()
    Main
End Sub
)";

// What the windows' designs lay over one another: the pictures of a tool window's status bar lie on
// it; a kinds box stands on the window over the command area or the list panel; the search's hit
// count lies on its result view; the line-jump dialog's module box stands on its frame. The focus holder in
// the corner box and the inspector's Esc button are kept out of sight; the caret row's body of the chart and
// the outline runs past the command area's right edge, so that its own right border never shows. The
// definition pop-up's links lie over the first line of its text, which is left blank for them.
const qa::Design kDesign = {
    {{L"FPc_SbMdl", L"FSb_Info"},
     {L"FPc_SbMem", L"FSb_Info"},
     {L"FPc_Coner", L"FSb_Info"},
     {L"FCx_Object", L"FPc_CmdBt"},
     {L"FCx_Modul", L"FPc_Base"},
     {L"FCx_Membr", L"FPc_Base"},
     {L"FCx_RepKb", L"FPc_Base"},
     {L"FPc_HitCn", L"FRt_Result"},
     {L"FCx_MdlNm", L"FPc_MdlNm"},
     {L"FPc_SLine", L"FRt_Info"}},
    {L"FTx_FMove", L"FBt_Erase", L"FPc_SelMM"},
};

class Fit : public qt::Tol_Fixture {
protected:
    void SetUp() override {
        qt::Tol_Fixture::SetUp();
        p.Module(L"Mod_Main", kMain).Module(L"Mod_Sql", qs::kMakeSql).Class(L"Cls_Item", L"Public Name As String\n").Form(L"Frm_A", kForm);
        office::word::sim::Install();
        std::filesystem::copy_file(Bin_Path("標準書式.doc"), Drive() + "/std.doc");
        std::wstring doc = L"Z:" + vb::From_Utf8(Drive() + "/std.doc");
        std::replace(doc.begin(), doc.end(), L'/', L'\\');
        Mod_SysInf::SysInfB.TplFL = doc;
        Start(p);
        auto& des = *p.vbe->ActiveVBProject()->VBComponents()->Item(L"Frm_A")->Designer();
        des.Add(L"CommandButton", L"CmdOk")->Set_Property(L"Caption", std::wstring(L"OK"));
        des.Add(L"Label", L"Lbl1")->Set_Property(L"Caption", std::wstring(L"名前(&N)"));
        forms::Load(forms::Instance<Frm_BitMap>());
        qa::Use_Start_Font();
        // The snippet assistant's index, its options and a use history, in the data folder.
        Mod_Main::MMn_DatFdr = L"C:\\Data";
        for (const wchar_t* d : {L"C:\\Data", L"C:\\Snippets"})
            if (!vb::Fso::FolderExists(d)) vb::Fso::CreateFolder(d);
        const std::wstring index =
            L"Snippets|~f~f|k1|~f~f|範囲の選択|~f~f|範囲を選ぶ|~f~f|Set r = "
            L"Range(\"<@?範囲:A1>\")|~f~f|<@?範囲:A1>\r\n"
            L"Snippets|~f~f|k2|~f~f|繰り返し|~f~f|二つの値で回す|~f~f|For i = <@?開始:1> To "
            L"<@?終了:10>|~n~n|Next "
            L"i|~f~f|<@?開始:1> <@?終了:10>\r\n";
        vb::Write_Ansi(L"C:\\Snippets\\SnippetInfo.txt", index);
        vb::Write_Ansi(L"C:\\Data\\SnippetHist.txt", index);
        vb::Write_Ansi(L"C:\\Data\\VQ-Snp.txt", L"山田\t売上システム\tC:\\Snippets\t0\r\n");
        Mod_Hook::Ctl_MHk_Prc();
        win32::sim::Wait(500);
    }
    void TearDown() override {
        forms::Set_Modal_Answer(nullptr);
        for (office::word::Application& a : office::word::sim::Running())
            vb::On_Error_Resume([&] { office::word::sim::End_Instance(a); });
        qt::Tol_Fixture::TearDown();
    }

    // The findings of one window at the current fonts: `open` shows it; a modal one is read while it
    // is up and then closed. A window of pages is read on each page, each entry of the list `pages`
    // pressed in turn as a person turns to it.
    std::vector<std::string> Check(const std::wstring& name, const std::function<void()>& open, const wchar_t* pages = nullptr) {
        std::vector<std::string> found;
        bool seen = false;
        const auto read = [&](forms::Form& d) {
            if (!pages) return qa::Unreadable(d, kDesign);
            std::vector<std::string> all;
            auto& list = static_cast<forms::ListBox&>(forms::sim::Find(d, pages));
            for (long i = 1; i <= list.ListCount(); ++i) {
                forms::sim::Press(list, std::to_wstring(i));
                for (const std::string& s : qa::Unreadable(d, kDesign))
                    all.push_back("page " + std::to_string(i) + " " + vb::To_Utf8(list.List(i - 1)) + ": " + s);
            }
            if (list.ListCount() == 0) all.push_back("no pages in " + vb::To_Utf8(pages));
            return all;
        };
        const auto look = [&](forms::Form& d) {
            seen = true;
            found = read(d);
            d.Hide();
        };
        forms::Set_Modal_Answer([&](forms::Form& d) {
            if (d.Name() != name || seen) return false;
            look(d);
            return true;
        });
        // The add-in's own message window waits in a loop of its own.
        win32::sim::Set_Idle_Handler([&] {
            if (seen) return false;
            for (forms::Form* f : forms::Forms())
                if (f->Name() == name && f->Visible()) {
                    look(*f);
                    win32::PostMessageA(Mod_Main::MMn_VBIWHd, win32::WM_NULL, 0, 0);
                    return true;
                }
            return false;
        });
        open();
        forms::Set_Modal_Answer(nullptr);
        win32::sim::Set_Idle_Handler(nullptr);
        if (!seen)
            for (forms::Form* f : forms::Forms())
                if (f->Name() == name && f->Visible()) {
                    seen = true;
                    found = read(*f);
                }
        if (!seen) found.push_back("not shown");
        Mod_Form::All_Unl_Prc(false);
        for (forms::Form* f : forms::Forms())
            if (f->Name() == name) forms::Unload(*f);
        return found;
    }
    static void Caret_In(qa::Prj_Bld& b, const wchar_t* module, long line) { Caret(b, module, line, 5); }
    qa::Prj_Bld p;
};

struct Window {
    const char* what;
    const wchar_t* name;
    std::function<void()> open;
    const wchar_t* module = L"Mod_Main";  // where the caret stands, at line 2 of a form's code
    long line = 0;                        // or at this line
    const wchar_t* pages = nullptr;       // the list whose entries turn the window's pages
};

void Tool(const wchar_t* name) {
    Mod_Form::Set_Dva_Frm(name, false);
}
template <class F>
F& Tool() {
    Tool(F::Form_Name);
    return forms::Instance<F>();
}
void Dialog(const wchar_t* name) {
    Mod_Form::Exc_SFn_Frm(name, nullptr);
}
// The snippet assistant opened by its keys, once the message hook is back after the last window.
void Snippets(const wchar_t* chord) {
    win32::sim::Wait(500);
    win32::sim::Press_Chord(chord);
}

TEST_F(Fit, Every_Window_Reads_Whole_At_The_Smallest_And_Largest_Fonts) {
    const std::vector<Window> windows = {
        {"", L"Frm_List", [] { Tool(L"Frm_List"); }},
        {"", L"Frm_Chart", [] { Tool(L"Frm_Chart"); }},
        {"", L"Frm_Search", [] { Tool(L"Frm_Search"); }},
        {"with hits", L"Frm_Search",
         [] {
             auto& f = Tool<Frm_Search>();
             f.Ctl<forms::TextBox>(L"FTx_SrcWd").Text(L"mTotal");
             f.FBt_Start_Click();
         }},
        {"", L"Frm_Control", [] { Tool(L"Frm_Control"); }},
        {"", L"Frm_Value", [] { Tool(L"Frm_Value"); }},
        {"without the detail view", L"Frm_Value",
         [] { forms::sim::Press(Tool<Frm_Value>().Controls(L"FCk_Item")); }},
        {"", L"Frm_Diff", [] { Tool(L"Frm_Diff"); }},
        {"", L"Frm_Insert", [] { Tool(L"Frm_Insert"); }},
        {"", L"Frm_Export", [] { Tool(L"Frm_Export"); }},
        {"", L"Frm_Move", [] { Tool(L"Frm_Move"); }},
        {"", L"Frm_Report", [] { Tool(L"Frm_Report"); }},
        {"", L"Frm_Inform", [] { Tool(L"Frm_Inform"); }, L"Frm_A"},
        {"without the event view", L"Frm_Inform", [] { forms::sim::Press(*Tool<Frm_Inform>().FCk_Event); },
         L"Frm_A"},
        {"", L"Frm_CtlInfo",
         [] {
             auto& f = Tool<Frm_Inform>();
             f.FLv_Cntrl->SelectedItem(&f.FLv_Cntrl->ListItems().Item(1));
             f.FBt_Propr_Click();
         },
         L"Frm_A"},
        {"", L"Frm_TabOdr", [] { Tool<Frm_Inform>().FBt_TabOdr_Click(); }, L"Frm_A"},
        {"", L"Frm_Option", [] { Dialog(L"Frm_Option"); }, L"Mod_Main", 0, L"FLx_Menu"},
        {"", L"Frm_Jump", [] { Dialog(L"Frm_Jump"); }},
        {"", L"Frm_LinNo", [] { Dialog(L"Frm_LinNo"); }},
        {"", L"Frm_Trace", [] { Dialog(L"Frm_Trace"); }},
        {"", L"Frm_Replace", [] { Dialog(L"Frm_Replace"); }},
        {"", L"Frm_State",
         [] {
             Tool(L"Frm_Insert");
             Dialog(L"Frm_State");
         }},
        {"", L"Frm_ExpSrc",
         [] {
             Tool(L"Frm_Diff");
             Dialog(L"Frm_ExpSrc");
         }},
        {"", L"Frm_SniOpt", [] { Dialog(L"Frm_SniOpt"); }},
        {"", L"Frm_Mouse", [] { Dialog(L"Frm_Mouse"); }},
        {"", L"Frm_Snippet", [] { Snippets(L"Ctrl+K"); }},
        {"with two prompts", L"Frm_Snippet",
         [] {
             Snippets(L"Ctrl+K");
             auto& f = forms::Instance<Frm_Snippet>();
             auto& nodes = f.FTv_List->Nodes();
             for (long i = 1; i <= nodes.Count(); ++i)
                 if (nodes.Item(i).Text.find(L"繰り返し") != std::wstring::npos)
                     f.FTv_List->Click_Node(nodes.Item(i));
             EXPECT_TRUE(f.FTx_KeyWd[1]->Visible()) << "the second prompt is asked";
         }},
        {"in history mode", L"Frm_Snippet", [] { Snippets(L"Ctrl+Shift+K"); }},
        {"", L"Frm_SetHs", [] { forms::Instance<Frm_SetHs>().Show(forms::vbModal); }},
        {"", L"Frm_SQLCp", [] { Snippets(L"Ctrl+Shift+O"); }, L"Mod_Sql", 6},
        {"", L"Frm_PopUp",
         [this] {
             // The definition of the call under the caret, as holding the button still on it shows it.
             Caret(p, L"Mod_Main", 19, 32);
             if (Mod_Hook::Cal_Sel_Wrd()) forms::Instance<Frm_PopUp>().Show();
         }},
        {"", L"Frm_Start",
         [] {
             // The splash reads the settings afresh from the data folder: the test's stay.
             const auto a = Mod_SysInf::SysInfA;
             const auto b = Mod_SysInf::SysInfB;
             const std::wstring data = Mod_Main::MMn_DatFdr;
             forms::Instance<Frm_Start>().Show(forms::vbModeless);
             Mod_SysInf::SysInfA = a;
             Mod_SysInf::SysInfB = b;
             Mod_Main::MMn_DatFdr = data;
         }},
        {"", L"Frm_GetIf",
         [] {
             Mod_Ref::Unl_Prg_Frm();
             Mod_Ref::Dsp_Anl_Res(L"Chk", L"", 12);
             Mod_Ref::Dsp_Anl_Res(L"", L"Mod_Main", 0);
         }},
        {"", L"Frm_MsgBox",
         [] {
             Mod_Main::MMn_RdyFlg = true;  // start-up done: messages come in the add-in's own window
             Mod_Service::Srv_Dsp_Msg(L"モジュールを解析しています。|しばらくお待ちください。", 64, 3, 0,
                                      nullptr);
         }},
    };
    const Mod_SysInf::Sys_Inf_A defaults = Mod_SysInf::SysInfA;
    const float start_ui = Mod_Main::MMn_UIFntSz;
    for (const bool largest : {false, true}) {
        auto& A = Mod_SysInf::SysInfA;
        A.FntSz0 = largest ? 16 : defaults.FntSz0;
        A.FntSz1 = largest ? 16 : defaults.FntSz1;
        A.FntSz2 = largest ? 16 : defaults.FntSz2;
        // The largest UI font the start-up takes from a desktop with a larger menu font.
        Mod_Main::MMn_UIFntSz = largest ? 10.0f : start_ui;
        Mod_Main::Set_Drw_Inf(forms::Instance<Frm_BitMap>());
        for (const Window& w : windows) {
            Caret_In(p, w.module, w.line ? w.line : std::wstring(w.module) == L"Mod_Main" ? 16 : 2);
            std::string found;
            for (const std::string& s : Check(w.name, w.open, w.pages)) found += "\n  " + s;
            if (!found.empty())
                ADD_FAILURE() << vb::To_Utf8(w.name) << " " << w.what
                              << (largest ? " with the largest fonts" : "") << ":" << found;
        }
    }
}

}  // namespace
