// Fixture of the analysis tests that run on a project in the stand-in editor.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Int.h"  // the tests also look at what only the passes share
#include "core/Mod_SysInf.h"
#include "tests/support/addin/Prj_Bld.h"
#include "tests/support/Test_Env.h"

namespace qa {

class Anl_Fixture : public qt::Test_Env {
protected:
    void SetUp() override {
        qt::Test_Env::SetUp();
        Mod_SysInf::Int_SysInf(0);
        Mod_Ref::Int_Anl_Res(true);
    }

    // The items of one record collection of a module's entry, in order.
    static std::vector<std::wstring> Items(const vb::Collection<std::wstring>& c) {
        std::vector<std::wstring> out;
        for (const std::wstring& s : c) out.push_back(s);
        return out;
    }
    static const Mod_Ref::Mdl_Ent& Entry(const std::wstring& module) {
        return Mod_Ref::MRf_MdlTbl.Item(module);
    }
    // Module names of the store in its order.
    static std::vector<std::wstring> Table() {
        std::vector<std::wstring> out;
        for (const Mod_Ref::Mdl_Ent& e : Mod_Ref::MRf_MdlTbl) out.push_back(e.Mdl.substr(0, e.Mdl.find(L'\t')));
        return out;
    }
};

}  // namespace qa
