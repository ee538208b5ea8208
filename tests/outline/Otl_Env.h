// The outline tests' fixture: the add-in started on a workbook of small procedures, the outline
// window opened through Set_Dva_Frm, and helpers that outline one procedure and read its lines.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Mod_Main_Ctl.h"
#include "core/Mod_Main_Sta.h"
#include "outline/Frm_Control.h"
#include "platform/forms/Controls.h"
#include "platform/forms/List_Box.h"
#include "platform/forms/Rich_Text_Box.h"
#include "runtime/Vb_Str.h"
#include "tests/support/addin/Tol_Fixture.h"
#include "toolwin/Mod_Form_Tol.h"

namespace otl {

using Outline::Frm_Control;
using Mod_Main::Ctl_Viw_Inf;

// One outline line: its display text, the nesting guides it carries, its two line fields.
struct Otl_Lin {
    std::wstring text;
    std::wstring line, stm;
    long guides = 0;
};

class Otl_Env : public qt::Tol_Fixture {
protected:
    // Settings for the tables: no number column, indent width 4, options applied by hand.
    void Tbl_Set() {
        auto& A = Mod_SysInf::SysInfA;
        A.DspLN = 2;
        A.IdtCn = 4;
        A.CDOpt = 0;
    }
    static Frm_Control& Win() { return static_cast<Frm_Control&>(forms::Instance(Frm_Control::Form_Name)); }
    static Frm_Control& Open(qa::Prj_Bld& p, const std::wstring& module, long line) {
        Caret(p, module, line);
        Mod_Form::Set_Dva_Frm(Frm_Control::Form_Name, false);
        return Win();
    }
    // A new run for the procedure (a request, as the menu makes one), then, when given, the highlight
    // words and the statement class applied by a re-display.
    static void Show(const std::wstring& module, const std::wstring& proc, const std::wstring& words = L"\t",
                     int cls = -1) {
        auto& req = Mod_Main::Ctl_Dsp_Req;
        req.Req_Flg = true;
        req.Req_Mdl = module;
        req.Req_Mem = proc;
        Win().Dsp_Start_Proc(0);
        req.Req_Flg = false;
        if (words != L"\t" || cls >= 0) {
            Ctl_Viw_Inf.Now().Words = words;
            if (cls >= 0) {
                Mod_Main::MMn_EvtFlg = true;
                Win().Ctl<forms::OptionButton>(L"FOp_State", cls).Value(true);
                Mod_Main::MMn_EvtFlg = false;
            }
            Win().Dsp_Start_Proc(1);
        }
    }
    static std::vector<Otl_Lin> Lines(long view = 0) {
        if (view == 0) view = Ctl_Viw_Inf.Cur;
        const forms::ListBox& l = Win().Viw_Lst(view);
        std::vector<Otl_Lin> out;
        for (long i = 0; i < l.ListCount(); ++i) {
            const auto f = vb::Split(l.List(i), L"\t");
            Otl_Lin o{f.at(0), f.at(1), f.at(2), 0};
            o.guides = static_cast<long>(std::count(o.text.begin(), o.text.end(), L'|'));
            out.push_back(o);
        }
        return out;
    }
    // The source lines' texts, trimmed, with their guides as "text@depth".
    static std::vector<std::wstring> Depths() {
        std::vector<std::wstring> out;
        for (const Otl_Lin& o : Lines()) {
            if (o.stm == L"00000") continue;
            const std::wstring t = vb::Trim(vb::Replace(o.text, L"|", L" "));
            if (t.starts_with(L"End Sub") || t.starts_with(L"Sub ")) continue;
            out.push_back(t + L"@" + std::to_wstring(o.guides));
        }
        return out;
    }
    static std::vector<std::wstring> Texts() {
        std::vector<std::wstring> out;
        for (const Otl_Lin& o : Lines()) out.push_back(o.text);
        return out;
    }
};

}  // namespace otl
