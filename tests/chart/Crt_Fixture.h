// The chart tests' fixture: the add-in started on a workbook of a few modules, the chart opened the
// way the menu command opens it, and the chart's tree read back as rows.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/Mod_Ref.h"
#include "chart/Frm_Chart.h"
#include "chart/Mod_Chart.h"
#include "chart/Mod_Chart_Lnk.h"
#include "core/Mod_Main_Srq.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Form.h"
#include "platform/forms/Tree_View.h"
#include "runtime/Code_Page.h"
#include "tests/support/addin/Tol_Fixture.h"
#include "toolwin/Mod_Form_Tol.h"

namespace ct {

class Crt_Fixture : public qt::Tol_Fixture {
protected:
    void SetUp() override {
        Tol_Fixture::SetUp();
        Mod_Chart::Lnk_Crt_Frm();
        Mod_Main::MMn_TreLinHt = 12;
    }
    void Open_Prj() {
        Start(p);
        ASSERT_TRUE(Mod_Ref::Get_Pgm_Inf(false));
    }
    // The caret on a line of a module, then the chart opened as the menu command opens it.
    Mod_Chart::Frm_Chart& Open_At(const std::wstring& module, long line) {
        Caret(p, module, line, 5);
        Mod_Main::MMn_CrtReq = true;
        Mod_Form::Set_Dva_Frm(L"Frm_Chart", false);
        return Chart();
    }
public:
    static Mod_Chart::Frm_Chart& Chart() {
        return static_cast<Mod_Chart::Frm_Chart&>(forms::Instance(L"Frm_Chart"));
    }
    // Every node as "index key text tag parent bold image" (the root's 600 trailing blanks cut).
    static std::vector<std::string> Rows() {
        std::vector<std::string> out;
        auto& nodes = Chart().Tree().Nodes();
        for (long i = 1; i <= nodes.Count(); ++i) {
            const forms::Node& n = nodes.Item(i);
            std::wstring text = n.Tag == L"M" ? vb::RTrim(n.Text) : n.Text;
            out.push_back(vb::To_Utf8(std::to_wstring(i) + L" " + n.Key() + L" [" + text + L"] " + n.Tag + L" " +
                                      std::to_wstring(n.Parent() ? n.Parent()->Index() : 0) + L" " +
                                      (n.Bold ? L"B" : L"-") + L" " + n.Image));
        }
        return out;
    }
    static forms::TreeView& Chart_Tree() { return Chart().Tree(); }
    static void Call(const wchar_t* proc) { forms::CallByName(Chart(), proc); }

protected:
    qa::Prj_Bld p;
};

}  // namespace ct
