// The search start and the showing of a slot: the window's request checked, run into the current slot and its view shown.
#include <optional>

#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Service.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Rich_Text_Box.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Str.h"
#include "search/Frm_Search.h"

using namespace Srch;

namespace {

// Sets the event flag for a scope and gives it back its kept value when the scope ends, also when a
// step raises: the option controls of every tool window would stay deaf otherwise.
class Src_Evt_Grd {
public:
    Src_Evt_Grd() : was_(Mod_Main::MMn_EvtFlg) { Mod_Main::MMn_EvtFlg = true; }
    ~Src_Evt_Grd() { Mod_Main::MMn_EvtFlg = was_; }
    Src_Evt_Grd(const Src_Evt_Grd&) = delete;
    Src_Evt_Grd& operator=(const Src_Evt_Grd&) = delete;

private:
    bool was_;
};

// The index of the selected button of an option group (0 when none is).
long Src_Opt_Idx(Frm_Search& f, const wchar_t* group, int count) {
    for (int i = 0; i < count; ++i)
        if (f.Ctl<forms::OptionButton>(group, i).Value()) return i;
    return 0;
}

}  // namespace

void Frm_Search::Src_Start_Proc(long mode) try {
    const Mod_Main::Fcs_Tmr_Grd tmr;
    const Src_Evt_Grd evt;
    Mod_Sub::Get_ACp_Inf();
    Mod_Ref::Get_Pgm_Inf(false);
    auto& kinds = Ctl<forms::ComboBox>(L"FCx_Object");
    const long kind = kinds.ListIndex() < 0 ? 0 : kinds.ItemData(kinds.ListIndex());
    const long option = Src_Opt_Idx(*this, L"FOp_SrcOp", 3);
    const long scope = Src_Opt_Idx(*this, L"FOp_Scope", 3);
    const std::wstring text = Ctl<forms::TextBox>(L"FTx_SrcWd").Text();
    const long slot = Src_Slt_Inf.Cur;
    std::wstring why;
    if (kind != 77) {  // a separator entry is no kind
        const bool ok = Set_Src_Req(kind, option, scope, text, why);
        Slt_Rec& s = Src_Slt_Inf[slot];
        s.KndIx = kinds.ListIndex();
        s.MemDs = static_cast<uint8_t>(Ctl<forms::CheckBox>(L"FCk_MemDs").Value() == 1);
        if (ok) {
            Src_Main();
        } else if (mode == 1 || why.find(L"を指定してください。") == std::wstring::npos) {
            Msg_Flg = true;
            Mod_Service::Srv_Dsp_Msg(why, 4, 0, 0, this);
        }
    }
    Slt_Rec& s = Src_Slt_Inf[slot];
    forms::RichTextBox& view = FRt_Result(slot);
    if (view.Text().empty() && !vb::Trim(s.SrcWd).empty()) {
        view.Text(L"●検索処理を中止しました。");
        Mod_Sub::Edt_RTx_Msg(view, L"");
    }
    Chg_Res_Viw(true);
    Res_Foc_Flg = true;
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Search -> Src_Start_Proc");
}

void Frm_Search::Chg_Res_Viw(bool focus) try {
    std::optional<Src_Evt_Grd> evt(std::in_place);
    const long cur = Src_Slt_Inf.Cur;
    for (long i = 1; i <= Slt_Max; ++i)
        if (forms::Control* v = Find_Control(L"FRt_Result", static_cast<int>(i))) v->Visible(i == cur);
    const Slt_Rec& s = Src_Slt_Inf[cur];
    if (Find_Control(L"FRt_Result", static_cast<int>(cur))) FRt_Result(cur).ZOrder(0);
    auto& kinds = Ctl<forms::ComboBox>(L"FCx_Object");
    if (s.KndIx >= 0 && s.KndIx < kinds.ListCount()) kinds.ListIndex(s.KndIx);
    Ctl<forms::OptionButton>(L"FOp_SrcOp", s.SrcOp).Value(true);
    Ctl<forms::OptionButton>(L"FOp_Scope", s.Scope).Value(true);
    Ctl<forms::CheckBox>(L"FCk_MemDs").Value(s.MemDs);
    evt.reset();
    if (focus && Find_Control(L"FRt_Result", static_cast<int>(cur)))
        vb::On_Error_Resume([&] { FRt_Result(cur).SetFocus(); });
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Search -> Chg_Res_Viw");
}
