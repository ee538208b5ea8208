// The generation run and the generators: the documents written, read back as data (paragraphs, table
// rows as cell texts, section breaks with their page setup, pictures by their pixels).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/Mod_Ref.h"
#include "platform/forms/Range_Control.h"
#include "platform/win32/Win_Clip.h"
#include "tests/docgen/Rpt_Env.h"

namespace {

namespace w = office::word;
using V = std::vector<std::wstring>;
using namespace Mod_Main;
using Mod_SysInf::SysInfA;

class Gen : public dg::Rpt_Env {
protected:
    // Chooses the kind and runs the generation, answering the target question with `answer` when it
    // comes.
    static void Run(Frm_Report& f, long kind, int answer = win32::IDNO) {
        Pick(f, kind);
        if (answer) win32::sim::Answer_Message_Box(answer);
        f.FBt_Report_Click();
    }
    static void Box(Frm_Report& f, const wchar_t* name, long v) { f.Ctl<forms::CheckBox>(name).Value(v); }
    // The rows of the paging options of the kind shown.
    static void Paging(Frm_Report& f, long rows) {
        Box(f, L"FCk_CPage", rows > 0 ? 1 : 0);
        if (rows > 0) f.Ctl<forms::TextBox>(L"FTx_CPage").Text(std::to_wstring(rows));
    }
    static V Snap(const w::Document& d) { return w::sim::Snapshot(d); }
    static std::string Show(const V& v) {
        std::string s;
        for (const auto& l : v) s += vb::To_Utf8(l) + "\n";
        return s;
    }
    // The lines of the snapshot that hold `text`.
    static V Lines_With(const V& v, const std::wstring& text) {
        V out;
        for (const auto& l : v)
            if (l.find(text) != std::wstring::npos) out.push_back(l);
        return out;
    }
};

TEST_F(Gen, Module_List_Into_A_New_Document) {
    Frm_Report& f = Open(L"Main", 19);
    Paging(f, 0);
    Pick(f, 1);
    win32::sim::Answer_Message_Box(win32::IDNO);
    win32::sim::Answer_Message_Box(win32::IDOK);
    f.FBt_Report_Click();
    { std::string t = vb::To_Utf8(MMn_ErrInf.Place) + " " + vb::To_Utf8(MMn_ErrInf.Description) + "\n"; for (auto& c : MMn_ErrCol) t += vb::To_Utf8(c) + "\n"; ADD_FAILURE() << t; }
    w::Document d = MMn_WrdApp.ActiveDocument();
    ADD_FAILURE() << Show(Snap(d));
}

}  // namespace
