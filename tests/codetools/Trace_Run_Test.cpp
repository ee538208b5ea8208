// Trace lines over the analysed project: ranges, kinds, the skipped module and declarations, the queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/Mod_Ref.h"
#include "codetools/Frm_Trace_Txt.h"
#include "analysis/Mod_SysInf_Upd.h"
#include "tests/support/addin/Tol_Fixture.h"

namespace {

// Calls Set_Trace directly on an analysed project, without the dialog, and checks the returned
// count, the module text and the queue of changed modules. Opt builds a filled option record,
// which a test alters before passing it on. The runs inside a test build on one another: each
// starts from the text the previous one left, so their order matters.
constexpr const wchar_t* Trc_M_Code = LR"(Option Explicit
Private mSize As Long

Public Property Get Size() As Long
    Size = mSize
End Property

Public Sub Grow(ByVal n As Long, _
                ByVal m As Long)
    mSize = mSize + n
End Sub)";

constexpr const wchar_t* Trc_T_Code = LR"(Public Sub Log(ByVal s As String)
    Debug.Print s
End Sub)";

class Trace_Run : public qt::Tol_Fixture {
protected:
    void SetUp() override {
        qt::Tol_Fixture::SetUp();
        p.Module(L"M", Trc_M_Code).Module(L"N", L"Sub Other()\nEnd Sub").Module(L"Mod_Trace", Trc_T_Code);
        Start(p);
        ASSERT_TRUE(Mod_Ref::Get_Pgm_Inf(false));
        Mod_Ref::MRf_ChgMdl.Clear();
        Mod_SysInf::MSI_UpdFlg = false;
    }
    std::vector<std::wstring> Code(const std::wstring& m) { return p.Code(m)->All_Lines(); }
    // Copies the queue in its own order, so the comparisons check order and duplicates as well as
    // content.
    std::vector<std::wstring> Queued() {
        std::vector<std::wstring> out;
        for (const std::wstring& s : Mod_Ref::MRf_ChgMdl) out.push_back(s);
        return out;
    }
    // Mode 1 sets and mode 2 removes. Range 0 is the procedure `mem` in M, range 1 is module M and
    // range 2 takes in all modules.
    static Frm_Trace_Run::Tra_Opt Opt(long mode, long rng, const std::wstring& mem = L"") {
        Frm_Trace_Run::Tra_Opt o;
        o.Mode = mode;
        o.Stm = L"Log \"%mn.%PN\"";
        o.Rng = rng;
        o.Evt = o.Std = o.Prp = true;
        o.Crt_Mdl = L"M";
        o.Crt_Mem = mem;
        return o;
    }
    qa::Prj_Bld p;
};

TEST_F(Trace_Run, Every_Module_Set_Then_Removed_Line_For_Line) {
    const auto m0 = Code(L"M"), n0 = Code(L"N"), t0 = Code(L"Mod_Trace");
    // The three are Size(Get), Grow and Other. Log in Mod_Trace is not counted.
    EXPECT_EQ(Frm_Trace_Run::Set_Trace(Opt(1, 2)), 3);
    const auto m1 = Code(L"M");
    ASSERT_EQ(m1.size(), m0.size() + 2);
    EXPECT_EQ(m1[4], L"Log \"M.Size(Get)\"    ' %%TraceLine") << "a property's name carries its kind";
    EXPECT_EQ(m1[10], L"Log \"M.Grow\"    ' %%TraceLine") << "after the continued declaration";
    EXPECT_EQ(Code(L"N")[1], L"Log \"N.Other\"    ' %%TraceLine");
    EXPECT_EQ(Code(L"Mod_Trace"), t0) << "the trace module itself is never changed";
    EXPECT_EQ(Queued(), (std::vector<std::wstring>{L"M", L"N"})) << "each changed module queued once";
    EXPECT_TRUE(Mod_SysInf::MSI_UpdFlg);

    // A replaced line counts as a change, so the result is 3 again although the text stays the
    // same.
    EXPECT_EQ(Frm_Trace_Run::Set_Trace(Opt(1, 2)), 3);
    EXPECT_EQ(Code(L"M"), m1) << "a second run replaces, never doubles";

    auto rm = Opt(2, 2);
    rm.Evt = rm.Std = rm.Prp = false;  // the kinds do not limit removal
    EXPECT_EQ(Frm_Trace_Run::Set_Trace(rm), 3);
    EXPECT_EQ(Code(L"M"), m0);
    EXPECT_EQ(Code(L"N"), n0);
}

TEST_F(Trace_Run, Ranges_And_Kinds) {
    const auto m0 = Code(L"M"), n0 = Code(L"N");
    EXPECT_EQ(Frm_Trace_Run::Set_Trace(Opt(1, 0, L"%Declare")), 0) << "caret in the declarations: nothing";
    EXPECT_EQ(Frm_Trace_Run::Set_Trace(Opt(1, 0, L"Grow")), 1);
    EXPECT_EQ(Code(L"M").size(), m0.size() + 1);
    auto no_prp = Opt(1, 1);
    no_prp.Prp = false;
    // Grow still has its line from the run before. The count of 1 is that replacement, and the
    // module stays one line longer than at the start.
    EXPECT_EQ(Frm_Trace_Run::Set_Trace(no_prp), 1) << "the property is not admitted, Grow replaced";
    EXPECT_EQ(Code(L"M").size(), m0.size() + 1);
    EXPECT_EQ(Code(L"N"), n0) << "range 1 keeps to the caret's module";
    // Two runs changed M, yet it stands in the queue once.
    EXPECT_EQ(Queued(), std::vector<std::wstring>{L"M"});
}

}  // namespace
