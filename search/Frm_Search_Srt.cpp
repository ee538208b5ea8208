// The search start and the showing of a slot: the window's request checked, run into the current slot and its view shown.
#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Service.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Globals.h"
#include "platform/forms/Rich_Text_Box.h"
#include "platform/win32/Win_Clip.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Str.h"
#include "search/Frm_Search.h"
#include "toolwin/Mod_Form_Acp.h"
#include "toolwin/Mod_Form_SFn.h"

using namespace Srch;

namespace {

// The index of the selected button of an option group (0 when none is).
long Src_Opt_Idx(Frm_Search& f, const wchar_t* group, int count) {
    for (int i = 0; i < count; ++i)
        if (f.Ctl<forms::OptionButton>(group, i).Value()) return i;
    return 0;
}

}  // namespace

void Frm_Search::Src_Start_Proc(long mode) try {
    {
        const Mod_Main::Fcs_Tmr_Grd tmr;
        Mod_Sub::Get_ACp_Inf();
        const Evt_Grd evt;
        Set_Res_Viw();
        Chg_Res_Viw(true);
        Mod_Ref::Get_Pgm_Inf(false);
        auto& kinds = Ctl<forms::ComboBox>(L"FCx_Object");
        const long kind = kinds.ListIndex() < 0 ? 0 : kinds.ItemData(kinds.ListIndex());
        const long option = Src_Opt_Idx(*this, L"FOp_SrcOp", 3);
        const long scope = Src_Opt_Idx(*this, L"FOp_Scope", 3);
        const std::wstring text = Ctl<forms::TextBox>(L"FTx_SrcWd").Text();
        const long slot = Src_Slt_Inf.Cur;
        std::wstring why;
        if (kind != 77) {  // a separator entry is no kind
            const bool ok = Set_Src_Req(kind, option, scope, text, why, false);
            Slt_Rec& s = Src_Slt_Inf[slot];
            s.KndIx = kinds.ListIndex();
            if (ok) {
                forms::Screen::MousePointer(11);
                FRt_Result(slot).MousePointer(11);
                // The user's clipboard outlives the run: when the run changed it, all it held (text,
                // rich text, picture) is put back; an unchanged clipboard is not touched.
                Mod_Form::Clp_Sav user;
                user.Save();
                Src_Main();
                if (user.saved)
                    vb::On_Error_Resume([&] {
                        namespace clp = win32::Clipboard;
                        if (clp::GetText() != user.text || clp::GetText(clp::vbCFRTF) != user.rtf) user.Restore();
                    });
                FRt_Result(slot).MousePointer(1);
                Mod_Form::Set_Acp_Inf(false);
            } else if (!why.empty() && (mode == 1 || why.find(L"を指定してください。") == std::wstring::npos)) {
                Dsp_Src_Msg(why, 4, 0, 0);
            }
        }
        Slt_Rec& s = Src_Slt_Inf[slot];
        forms::RichTextBox& view = FRt_Result(slot);
        if (view.Text().empty() && !vb::Trim(s.SrcWd).empty()) {
            view.Text(L"●検索処理を中止しました。");
            Mod_Sub::Edt_RTx_Msg(view, L"");
        }
    }
    FPc_Base_Resize();
    Chg_Res_Viw(true);
    Res_Foc_Flg = true;
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Search -> Src_Start_Proc");
}
