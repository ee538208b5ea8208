// The search tests' fixture: the add-in started on a built workbook, the search window loaded (not
// shown), and a run made as the window's start leaves it: the request in the current slot, then
// Src_Main. Records read back as data.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/Mod_Ref.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Rich_Text_Box.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"
#include "search/Frm_Search.h"
#include "tests/support/addin/Tol_Fixture.h"

namespace qs {

using Srch::Src_Slt_Inf;

// The slot's settings a case changes, applied after the request is put into the slot.
struct Opt {
    uint8_t Cond = 0, CCmp = 1, ComSc = 1, ComOc = 1, CnsDs = 1, MemDs = 1;
};

class Src_Fixture : public qt::Tol_Fixture {
protected:
    qa::Prj_Bld p;

    Frm_Search& Open() {
        Start(p);
        auto& f = forms::Instance<Frm_Search>();
        forms::Load(f);
        return f;
    }
    // A search from the caret at (module, line): the request put into the current slot, the run made.
    Frm_Search& Run(const std::wstring& module, long line, long kind, long option, long scope, const std::wstring& text,
                    Opt o = {}) {
        auto& inst = forms::Instance<Frm_Search>();
        auto& f = inst.Loaded() ? inst : Open();
        Caret(p, module, line);
        Mod_Ref::Get_Pgm_Inf(false);
        std::wstring why;
        EXPECT_TRUE(f.Set_Src_Req(kind, option, scope, text, why)) << why;
        auto& s = Src_Slt_Inf.Current();
        s.Cond = o.Cond, s.CCmp = o.CCmp, s.ComSc = o.ComSc, s.ComOc = o.ComOc, s.CnsDs = o.CnsDs, s.MemDs = o.MemDs;
        Srch::MMn_WrdSep = Srch::Src_Wrd_Sep(!(s.KndCd == 1 && s.CnsDs == 0));
        f.Src_Main();
        return f;
    }
    static std::vector<std::wstring> Records() {
        forms::Instance<Frm_Search>().Flu_Hit_Lst();  // records reported outside a run
        auto& l = forms::Instance<Frm_Search>().FLs_Result(Src_Slt_Inf.Cur);
        std::vector<std::wstring> out;
        for (long i = 0; i < l.ListCount(); ++i) out.push_back(l.List(i));
        return out;
    }
    // The "R" records as "module:line" (the physical line) and, when there are any, "{hit words}".
    static std::vector<std::wstring> Hits() {
        std::vector<std::wstring> out;
        for (const std::wstring& r : Records()) {
            if (r.back() != L'R') continue;
            const auto f = vb::Split(r, L"\t");
            const long key = vb::CLng(f[4]);
            std::wstring hits;
            for (size_t i = 7; i + 1 < f.size(); ++i)
                if (!f[i].empty()) hits += (hits.empty() ? L"" : L",") + f[i];
            out.push_back(f[1] + L":" + std::to_wstring(key / 100 + key % 100) + (hits.empty() ? L"" : L"{" + hits + L"}"));
        }
        return out;
    }
    static std::wstring View() { return forms::Instance<Frm_Search>().FRt_Result(Src_Slt_Inf.Cur).Text(); }
};

}  // namespace qs
