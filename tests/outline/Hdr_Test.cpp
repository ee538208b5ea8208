// The header strips, the guide text and the button states in their five states, and the notice that
// the shown procedure was edited after its outline was made.
#include <gtest/gtest.h>

#include "codewin/Mod_Sub.h"
#include "platform/forms/Picture_Box.h"
#include "runtime/Vb_Clock.h"
#include "runtime/Vb_Num.h"
#include "tests/outline/Otl_Env.h"

namespace {

using otl::Ctl_Viw_Inf;

const wchar_t* const Hdr_Code = LR"(Option Explicit
Dim g As Long

' 一つ目の説明
Sub H1()
    If a Then
    End If
End Sub

Sub H2()
End Sub
)";

constexpr forms::Color Ylw = forms::RGB(255, 255, 160), Wht = forms::RGB(255, 255, 255);

class Hdr : public otl::Otl_Env {
protected:
    void SetUp() override {
        Otl_Env::SetUp();
        Tbl_Set();
        Start(p.Module(L"H", Hdr_Code));
        Open(p, L"H", 6);
    }
    // An index of -1 stands for a control without an index; 0 and up pick a member of a control
    // array.
    static forms::Control& C(const wchar_t* n, int i = -1) { return i < 0 ? Win().Controls(n) : Win().Controls(n, i); }
    static std::wstring Cap(const wchar_t* n, int i = -1) {
        return i < 0 ? Win().Ctl<forms::Label>(n).Caption() : Win().Ctl<forms::Label>(n, i).Caption();
    }
    qa::Prj_Bld p;
};

TEST_F(Hdr, The_Header_Shows_Five_States_By_The_Caret_And_The_View) {
    const std::wstring guide_d = L"「制御文表示(&D)」ボタンをクリックすると、カレントプロシージャの制御文を表示します。";
    const std::wstring guide_m = L"キャレットを表示対象プロシージャに移動し「制御文表示(&D)」ボタンをクリックしてください。";
    // The rows depend on their order. H1 is shown at the first row with a view and stays, so the
    // rows with an empty view must come first. A caret in the declarations leaves the scope option
    // as it was: row 2 keeps the true of row 1, row 5 the false of row 4.
    struct Case {
        const char* name;
        long caret;
        bool view;  // H1 is shown
        forms::Color edit_bg;
        // view_name holds the guide text in the rows where guide is true, and the caption of the
        // view's name label in the others.
        std::wstring edit_name, view_name;
        bool guide, start0, start1, scope, panels;
    } cases[] = {
        {"empty view, caret in a procedure", 6, false, Wht, L"H1", guide_d, true, true, false, true, false},
        {"empty view, caret in the declarations", 1, false, Ylw, L"【宣言部】", guide_m, true, false, false, true, false},
        {"view of the caret's procedure", 6, true, Wht, L"H1", L"↑", false, false, true, true, true},
        {"view of another procedure", 10, true, Ylw, L"H2", L"H1", false, true, true, false, true},
        {"view, caret in the declarations", 1, true, Ylw, L"【宣言部】", L"H1", false, false, true, false, true},
    };
    for (const Case& c : cases) {
        // An empty DspTim means that the view has no outline yet, so H1 is shown once and not
        // again in the later rows.
        if (c.view && Ctl_Viw_Inf.Now().DspTim.empty()) Show(L"H", L"H1");
        Caret(p, L"H", c.caret);
        // Called by hand after each caret move, since the strips and buttons are checked right
        // afterwards.
        Win().Edt_Dsp_Btn();
        EXPECT_EQ(C(L"FPc_SelMM", 1).BackColor(), c.edit_bg) << c.name;
        EXPECT_EQ(C(L"FPc_CurPX", 1).BackColor(), c.edit_bg) << c.name << ": the caption cell follows";
        EXPECT_EQ(Cap(L"FLb_MemNm", 1), c.edit_name) << c.name;
        EXPECT_EQ(C(L"FLb_GidMs").Visible(), c.guide) << c.name;
        if (c.guide) {
            EXPECT_EQ(Cap(L"FLb_GidMs"), c.view_name) << c.name;
            EXPECT_EQ(C(L"FLb_GidMs").ForeColor(), forms::RGB(255, 0, 0)) << c.name;
        } else {
            EXPECT_EQ(Cap(L"FLb_MemNm", 0), c.view_name) << c.name;
            EXPECT_EQ(C(L"FLb_MdlNm", 0).Visible(), c.view_name != L"↑") << c.name << ": \"↑\" alone";
            EXPECT_EQ(C(L"FLb_MemNm", 0).Tag(), L"H1") << c.name << ": the raw name in the tag";
        }
        // Start 0 needs a caret in a procedure that is not on view. Start 1 needs only a filled
        // view, just as the two panels do.
        EXPECT_EQ(C(L"FBt_Start", 0).Enabled(), c.start0) << c.name;
        EXPECT_EQ(C(L"FBt_Start", 1).Enabled(), c.start1) << c.name;
        EXPECT_EQ(C(L"FOp_Scope", 1).Enabled(), c.scope) << c.name << ": in the declarations they keep their state";
        EXPECT_EQ(C(L"FPc_State").Enabled(), c.panels) << c.name;
        EXPECT_EQ(C(L"FPc_Disp").Enabled(), c.panels) << c.name;
    }
    Caret(p, L"H", 6);
    Win().Edt_Dsp_Btn();
    EXPECT_EQ(Cap(L"FLb_MdlNm", 1), L"（H）");
    // The label carries the text of the comment above the procedure, without its apostrophe and
    // blank.
    EXPECT_EQ(Cap(L"FLb_MemTx", 1), L"一つ目の説明");
    EXPECT_EQ(C(L"FLb_MemNm", 1).ForeColor(), static_cast<forms::Color>(Mod_SysInf::SysInfA.ClrPrc));
}

// An edit record is a time stamp, a tab and a number, filed under "H.H1". The first one reuses the
// outline's own stamp, the second is made after the clock has moved on.
TEST_F(Hdr, The_Change_Notice_Shows_For_An_Edit_After_The_Outline_And_Not_For_One_In_Its_Second) {
    Show(L"H", L"H1");
    const std::wstring made = Ctl_Viw_Inf.Now().DspTim;
    auto& box = Win().Viw_Box(Ctl_Viw_Inf.Cur);
    // Taken while the notice is hidden, as the measure for the height the view gives up to it.
    const float full = box.Height();
    std::wstring same = made + L"\t1";
    Mod_Sub::Prc_Upd_Inf(2, 2, L"H.H1", same);
    Win().Edt_Dsp_Btn();
    EXPECT_FALSE(C(L"FPc_ChgMM").Visible()) << "an edit in the second of the display is not counted";
    // The stamps go down to the second only, so without moving the clock the next one could equal
    // the outline's and count as no change.
    vb::Clock::Advance(2000);
    std::wstring later = vb::Format_Date(vb::Now(), L"YYMMDDHHMMSS") + L"\t1";
    Mod_Sub::Prc_Upd_Inf(2, 2, L"H.H1", later);
    Win().Edt_Dsp_Btn();
    EXPECT_TRUE(C(L"FPc_ChgMM").Visible());
    EXPECT_EQ(Cap(L"FLb_DspMs"), L"コードが変更されました。最新の内容を表示するには「表示更新(&U)」をクリックしてください。");
    EXPECT_FLOAT_EQ(box.Height(), full - C(L"FPc_ChgMM").Height()) << "the outline makes room for it";
    EXPECT_FLOAT_EQ(C(L"FPc_ChgMM").Top(), box.Height());
    Win().Dsp_Start_Proc(1);
    EXPECT_FALSE(C(L"FPc_ChgMM").Visible()) << "shown again, the outline is current";
}

}  // namespace
