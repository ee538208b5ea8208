// The links to the layers above the core: the registration points that a higher layer fills when the
// add-in starts (Addin::Lnk_Lyr).
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace vbe {
class CommandBarControl;
class CodePane;
}  // namespace vbe
namespace forms {
class Form;
class PictureBox;
}  // namespace forms

namespace Mod_Main {

// The core reaches a higher layer only through these, which that layer fills when the add-in starts
// (Addin::Lnk_Lyr). They are wiring, not state: a state reset keeps them. An empty one is skipped.
struct Upr_Lnk {
    void (*Rst_Anl)() = nullptr;              // the analysis store emptied and created anew
    void (*Unl_All_Frm)() = nullptr;          // every loaded form of the add-in unloaded
    std::wstring (*Get_Anl_Prj)() = nullptr;  // the name of the analysed project
    std::wstring (*Set_Pro_Nam)() = nullptr;  // the product title, a blank at each end
    void (*Exc_Ful_Anl)() = nullptr;          // the whole project analysed again from scratch
    long (*Chk_CSA_Key)() = nullptr;          // Ctrl, Shift and Alt held down, as a mask
    long (*Get_Mem_SLn)() = nullptr;          // first line of the member at the caret, 0 when none
    // a custom button's face picture pressed ("Down"), released ("Up") or clicked ("Click")
    void (*Exc_CBt_Evt)(forms::PictureBox& pic, const std::wstring& evt) = nullptr;
    // Upward calls of the analysis and the code-window services:
    // the tool-window framework's project-change check (Mod_Form::Chk_Prj_Chg); unlinked: no change
    bool (*Chk_Prj_Chg)(bool keepProgress) = nullptr;
    // the hook state told whether the add-in itself just selected `word` at the caret (MPs_SelFlg)
    void (*Set_Sel_Wrd)(bool selected, const std::wstring& word) = nullptr;
    // tool-window framework: the focus timer, closing, the project guard, centring, opening windows
    bool (*Set_Timer)(bool on) = nullptr;                // focus timer on/off; true when it was running
    void (*All_Unl_Prc)(bool hide) = nullptr;            // every form closed (hide: the three kept hidden)
    bool (*Chk_Protect)(bool msg) = nullptr;             // true when no project or a locked one
    void (*Mov_Frm_Ctr)(long hwnd, long owner) = nullptr;  // a window centred over its owner
    void (*Set_Dva_Frm)(const std::wstring& name, bool cursor) = nullptr;  // a tool window opened
    void (*Dsp_Sel_Frm)(short index) = nullptr;          // a tool window opened by tool-bar number
    // the tool-window frame: caret display, code scroll bars, button states, dialogs, bar faces
    void (*Set_Acp_Inf)(bool force) = nullptr;
    void (*Set_Scr_Bar)() = nullptr;
    void (*Set_Obj_Btn)(bool flag) = nullptr;
    void (*Exc_SFn_Frm)(const std::wstring& name, forms::Form* owner) = nullptr;
    void (*Set_TBr_Img)(const std::shared_ptr<vbe::CommandBarControl>& button) = nullptr;
    // Editor hooks: the message hook, the add-in's thread timers and the message-box centring.
    void (*Stop_MHk_Post)() = nullptr;              // the message hook removed (nothing while off)
    void (*Start_MHk_Post)() = nullptr;             // the message hook installed (nothing while on)
    void (*Ctl_MHk_Prc)() = nullptr;                // the hook-switch timer started, a running one killed
    void (*Kil_MHk_Tmr)() = nullptr;                // the hook-switch timer killed
    void (*Kil_PUp_Tmr)() = nullptr;                // the press-and-hold timer killed
    void (*Start_Unl_Tmr)() = nullptr;              // the add-in disconnects itself a second later
    void (*Start_MHk_MBox)(long& owner) = nullptr;  // the next message box centred over `owner`
    void (*Rst_Cyc_Sta)() = nullptr;                // the mouse receivers' tool-window cycling ends
    bool* MPs_RplFlg = nullptr;                     // the editor's Replace window was used
    // Tool-window framework helpers the code-window services use.
    void (*Can_Sel_Chr)(const std::shared_ptr<vbe::CodePane>& pane) = nullptr;  // selection collapsed to its start
    void (*Dsp_Ntc_Frm)() = nullptr;  // the transient notice MMn_NtcNo shown, returning once it has gone
    // Window arrangement of the tool-window framework, for the menus and tool bars of the core.
    void (*Chg_Window)(forms::Form* caller, const std::wstring& module) = nullptr;  // code <-> object
    void (*Set_Win_Dis)() = nullptr;                     // the multiple-window display switched
    void (*Set_Win_Mnu)(bool shown) = nullptr;           // the window-selection pop-up shown
    void (*Rev_Win_Siz)(forms::Form* frm, short mode) = nullptr;  // the window-size adjustment applied
    // Views: finding the editor's main window, and the tool bar's procedure-history command.
    void (*Get_VBI_WHd)() = nullptr;  // MMn_VBIWHd found from the editor's main caption (0 when none)
    void (*Add_SIf_His)() = nullptr;  // the caret position recorded in the procedure history, with feedback
    bool (*Lod_Snp_Opt)() = nullptr;  // the snippet options read from their file; true when complete
    // The start values of two tool windows' remembered choices, set at start-up: the reference
    // chart's (compact display, display depth, detail view) and the control inspector's (property
    // kind, event pane).
    void (*Ini_Crt_Sta)() = nullptr;
    void (*Ini_Dsg_Sta)() = nullptr;
    // Code-window services: the tool-window framework's rich-text builder for the guide messages.
    struct RTx_Run {
        std::wstring text;
        long color = 0;  // an RGB value or a system colour (0x800000nn)
        bool underline = false, bold = false, italic = false;
    };
    // The RTF document of `runs` in the result views' font, its lines `spacing` twips apart.
    std::wstring (*Bld_RTx_Doc)(long spacing, const std::vector<RTx_Run>& runs) = nullptr;
    // The code search: while the search window is the active tool window, the words of its current
    // slot, its kind code and its whole-word option (false, nothing written, otherwise).
    bool (*Get_Src_Slt)(std::vector<std::wstring>& words, long& kind, long& option) = nullptr;
};
extern Upr_Lnk MMn_UprLnk;

// Hands a custom button's mouse event to the tool-window framework's router (nothing while unlinked).
void Cal_CBt_Evt(forms::PictureBox& pic, const std::wstring& evt);

}  // namespace Mod_Main
