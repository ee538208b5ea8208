// Owner drawing of the reference chart's tree: what a custom-draw pass over the chart's nodes paints.
#include <gtest/gtest.h>

#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Sta.h"
#include "platform/forms/Tree_View.h"
#include "platform/win32/Win_Gdi.h"
#include "platform/win32/Win_Msg.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Num.h"
#include "tests/support/Rx.h"
#include "tests/support/addin/Prj_Bld.h"
#include "tests/toolwin/Tw_Fixture.h"
#include "toolwin/Mod_TvWndProc.h"

namespace {

// Runs a custom-draw pass over a tree and compares the text calls in the simulated GDI log with an
// expected list. A tree sends its notifications to its parent, so TVw_SubClass is given the
// picture box FPc_Chart, and TVw_UnSubClass puts the previous procedure back. This form supplies
// the tree, its parent and Ext_Obj_Nam, which is bound by name with Def so that the drawing can
// call it without knowing the class. The drawing shares the current-procedure records with other
// code, so the tests also check that these come out unchanged.
class Frm_Chart : public forms::Form {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_Chart";
    Frm_Chart() : Form(Form_Name) { Def(L"Ext_Obj_Nam", &Frm_Chart::Ext_Obj_Nam); }
    forms::PictureBox* FPc_Chart = nullptr;
    // The drawing asks the window for the procedure name of a node text.
    std::wstring Ext_Obj_Nam(std::wstring text) {
        // Drops the marker in front, trims, then cuts at the first blank: "↓Main ▲" becomes "Main
        // ▲" and then "Main". Without a blank, find gives npos and the whole text stays. The empty
        // case is handled apart because substr(1) would throw on it.
        std::wstring s = vb::Trim(text.empty() ? std::wstring() : text.substr(1));
        return s.substr(0, s.find(L' '));
    }
    forms::TreeView* FTv_Chart = nullptr;

private:
    void Design() override {
        // The picture box has to exist first, as its pointer is passed on as the tree's parent.
        FPc_Chart = &Add<forms::PictureBox>(L"FPc_Chart", 0, 0, 6000, 4000);
        FTv_Chart = &Add<forms::TreeView>(L"FTv_Chart", 0, 0, 6000, 4000, FPc_Chart);
    }
};

class Tree_Draw : public tw::Tw_Test {
protected:
    void SetUp() override {
        tw::Tw_Test::SetUp();
        p.Module(L"Module1", L"Sub Main()\nEnd Sub").Module(L"Module2", L"Sub Helper()\nEnd Sub").Open();
        // The analysis needs the opened project. It makes Main and Helper known, while a procedure
        // called Deleted exists in neither module.
        ASSERT_TRUE(Mod_Ref::Get_Pgm_Inf(false));
        Mod_SysInf::SysInfA.FntNm1 = L" Meiryo UI";
        Mod_Main::MMn_TreLinHt = 12;
    }
    // The texts and colours drawn on the tree, in order: "text|BBGGRR".
    static std::vector<std::string> Drawn(long tree) {
        std::vector<std::string> out;
        // Skips the first word of the logged arguments, then takes the quoted text and the six hex
        // digits of its colour.
        const qt::Rx re(LR"rx(^\S+ "(.*)" ([0-9A-F]{6}))rx");
        for (const auto& c : win32::sim::Gdi_Log()) {
            if (c.op != L"DrawTextA" || c.wnd != tree) continue;
            if (auto m = re.First(c.args)) out.push_back(vb::To_Utf8((*m)[1] + L"|" + (*m)[2]));
        }
        return out;
    }
    qa::Prj_Bld p;
};

// Keeps the low 24 bits. A Windows colour value has blue on top and red at the bottom, so pure red
// prints as 0000FF.
std::string Hex(int32_t c) { return vb::To_Utf8(vb::Hex(c & 0xFFFFFF, 6)); }

TEST_F(Tree_Draw, Chart_Nodes_Are_Drawn_As_Segments_In_Their_Styles_And_The_Records_Stay_As_They_Were) {
    auto& f = forms::Instance<Frm_Chart>();
    f.Show();
    forms::TreeView& t = *f.FTv_Chart;
    forms::Node& root = t.Add_Node(nullptr, forms::tvwFirst, L"Module1", L"　Module1");
    root.Tag = L"M";
    forms::Node& helper = t.Add_Node(&root, forms::tvwChild, L"k2", L"　Helper");
    // The tag is R followed by the module of the procedure. Helper lies outside Module1, and its
    // expected drawing ends with the module name in brackets; Main, tagged with Module1, has none.
    helper.Tag = L"RModule2";
    forms::Node& main = t.Add_Node(&root, forms::tvwChild, L"k3", L"↓Main ▲");
    main.Tag = L"RModule1";
    t.Add_Node(&root, forms::tvwChild, L"k4", L"呼出しはありません");
    forms::Node& gone = t.Add_Node(&root, forms::tvwChild, L"k5", L"　Deleted");
    gone.Tag = L"RModule1";
    // Child nodes are painted only under an expanded parent.
    root.Expanded(true);
    t.SelectedItem(&helper);

    // Recognisable values go into the records the drawing may overwrite while it looks up each
    // node's procedure; the end of the test expects them back.
    Mod_Ref::MRf_MdlNam = L"Keep";
    Mod_Ref::MRf_MemNam = L"KeepM";
    Mod_Ref::MRf_MemDsc = L"kept description";
    Mod_Ref::MRf_StmTxt = L"x = 1";
    Mod_Sub::ACp_Inf.Crt_Lin = 42;
    Mod_Sub::ACp_Inf.Mem_Cnt = 7;

    Mod_TvWndProc::TVw_SubClass(f.FPc_Chart->hWnd());
    // Drops what showing the form has drawn, so the log holds only the pass started by Refresh.
    win32::sim::Clear_Gdi_Log();
    t.Refresh();
    Mod_TvWndProc::TVw_UnSubClass(f.FPc_Chart->hWnd());

    const auto& A = Mod_SysInf::SysInfA;
    const std::string white = "FFFFFF", red = Hex(0x0000FF), bk_sel = Hex(A.BakSel), bk_call = Hex(A.BakClr);
    // Each tagged node that is found gives its hidden label first and its segments after it.
    // Helper, for example, takes four entries: label, arrow, name and module.
    const std::vector<std::string> want = {
        // the control's own labels go invisible (text in the background colour)...
        vb::To_Utf8(L"　Module1|") + white,
        "→|" + white,
        "Module1|" + Hex(A.ClrMdl),
        vb::To_Utf8(L"　Helper|") + bk_sel,
        "→|" + red,  // the selected node's arrow
        "Helper|" + Hex(A.ClrRef),
        "  (Module2)|" + Hex(A.ClrMdl),
        vb::To_Utf8(L"↓Main ▲|") + bk_call,
        "→|" + bk_call,  // a gap as wide as the arrow
        "Main|" + Hex(A.ClrRef),
        " *1|" + Hex(A.ClrRef),
        // ...a message without a tag is drawn by the control alone, in red...
        vb::To_Utf8(L"呼出しはありません|") + red,
        // ...and a procedure that no longer exists shows an empty label.
        vb::To_Utf8(L"　Deleted|") + white,
    };
    EXPECT_EQ(Drawn(t.hWnd()), want);
    const std::wstring log = win32::sim::Gdi_Log_Text();
    EXPECT_NE(log.find(L"SelectFont Meiryo UI"), std::wstring::npos) << vb::To_Utf8(log);

    EXPECT_EQ(Mod_Ref::MRf_MdlNam, L"Keep");
    EXPECT_EQ(Mod_Ref::MRf_MemNam, L"KeepM");
    EXPECT_EQ(Mod_Ref::MRf_MemDsc, L"kept description");
    EXPECT_EQ(Mod_Ref::MRf_StmTxt, L"x = 1");
    EXPECT_EQ(Mod_Sub::ACp_Inf.Crt_Lin, 42);
    EXPECT_EQ(Mod_Sub::ACp_Inf.Mem_Cnt, 7);
}

TEST_F(Tree_Draw, Other_Windows_Notifications_Go_To_The_Previous_Procedure) {
    auto& f = forms::Instance<Frm_Chart>();
    f.Show();
    forms::TreeView& t = *f.FTv_Chart;
    t.Add_Node(nullptr, forms::tvwFirst, L"a", L"x").Tag = L"M";
    Mod_TvWndProc::TVw_SubClass(f.FPc_Chart->hWnd());
    win32::NMTVCUSTOMDRAW cd;
    // The picture box names itself as the sender, so the hook must pass the message on, and the
    // previous procedure answers 0.
    cd.nmcd.hdr = {f.FPc_Chart->hWnd(), 0, win32::NM_CUSTOMDRAW};  // not from the tree
    cd.nmcd.dwDrawStage = win32::CDDS_PREPAINT;
    EXPECT_EQ(win32::SendMessageA(f.FPc_Chart->hWnd(), win32::WM_NOTIFY, 0, reinterpret_cast<win32::LPARAM>(&cd)),
              0);
    cd.nmcd.hdr.hwndFrom = t.hWnd();
    // This answer to the pre-paint stage asks the tree to send a notification for each item as
    // well; without it no node could be drawn by the hook.
    EXPECT_EQ(win32::SendMessageA(f.FPc_Chart->hWnd(), win32::WM_NOTIFY, 0, reinterpret_cast<win32::LPARAM>(&cd)),
              win32::CDRF_NOTIFYITEMDRAW);
    Mod_TvWndProc::TVw_UnSubClass(f.FPc_Chart->hWnd());
    // The same message now gets 0, which shows that the answer before came from the hook.
    EXPECT_EQ(win32::SendMessageA(f.FPc_Chart->hWnd(), win32::WM_NOTIFY, 0, reinterpret_cast<win32::LPARAM>(&cd)),
              0);
}

}  // namespace
