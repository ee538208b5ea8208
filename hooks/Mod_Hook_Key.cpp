// The keyboard receivers: global shortcuts on a key release in any editor window, the code
// window's shortcuts, caret-follow after vertical navigation, the edit recorder and the walk through
// the procedure history. They never consume a key: the editor has handled the press already.
#include <utility>

#include "analysis/Mod_Ref.h"
#include "analysis/Mod_SysInf_Upd.h"
#include "codewin/Frm_Jump.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "hooks/Mod_Hook.h"
#include "hooks/Mod_Hook_Int.h"
#include "hooks/Mod_Hook_Typ.h"
#include "platform/forms/Form.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Clip.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Msg.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Text_Cmp.h"
#include "runtime/Vb_Clock.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Num.h"
#include "toolwin/Mod_Form_Fcs.h"
#include "toolwin/Mod_Form_Obj.h"
#include "toolwin/Mod_Form_Tol.h"
#include "toolwin/Mod_Form_Acp.h"
#include "toolwin/Mod_Form_SFn.h"
#include "toolwin/Mod_Form_Win.h"
#include "toolwin/Mod_FormS_Btn.h"
#include "toolwin/Mod_FormS_Frm.h"
#include "toolwin/Tol_Frm.h"

namespace Mod_Hook {

using namespace win32;

namespace {

// Sums of the held keys: Ctrl 1, Shift 2, Alt 4. They are compared for equality, so Ctrl+Alt (5)
// matches neither constant.
constexpr long Ctl = 1, Ctl_Sft = 3;

// The numeric keypad's digit key.
constexpr long Pad(long digit) {
    // The keypad has codes of its own: Pad(5) is 0x65 while '5' is 0x35, so each digit shortcut
    // lists both.
    return VK_NUMPAD0 + digit;
}

long Csa() {
    return Mod_Sub::Chk_CSA_Key();
}
bool Key_In(long key, std::initializer_list<long> keys) {
    for (long k : keys)
        if (k == key) return true;
    return false;
}
// While one of these flags is set, both key-release receivers ignore the key; the key-press
// receiver does not ask.
bool Nul_Flg() {
    return Mod_Main::MMn_MnuFlg || Mod_Main::MMn_BsyFlg || Mod_Main::MMn_MsgFlg;
}
// The mode is stored before Show, so the form finds it when it loads. The focus timer must run
// afterwards, because its tick is what unloads the pop-up once another window comes to the front.
void Shw_Snippet(const wchar_t* mode) {
    Mod_Form::Unl_Pop_Frm();
    Mod_Main::MMn_SnpMod = mode;
    forms::Instance(L"Frm_Snippet").Show(forms::vbModeless);
    Mod_Form::Set_Timer(true);
}

// Ctrl+5: the control window for a form or report module; nothing anywhere else.
void Opn_Inform() {
    Mod_Main::MMn_EdtMod = Mod_Sub::Chk_Edt_Mod();  // which window of the module the control window brings forward
    Mod_Sub::Set_Mdl_Nam();
    const std::wstring mdl = Mod_Ref::MRf_MdlNam;
    if (mdl.empty()) return;
    const long knd = Mod_Sub::Rev_Mdl_Typ(mdl);
    if (knd == 3 || knd == 5 || knd == 81 || knd == 82) Int::Opn_Tol_Frm(L"Frm_Inform");
}

// Caret-follow after Up, Down, Page Up and Page Down.
void Flw_Crt() {
    forms::Form* tol = Mod_Main::MMn_ActTol;
    bool wins = false;
    // A failing Windows() call leaves wins false: the tool window is then not refreshed, but the
    // steps after that block still run.
    vb::On_Error_Resume([&] { wins = Mod_Main::MMn_VBE->Windows() != nullptr; });
    vb::Err().Clear();
    if (tol && wins && tol->WindowState() == forms::vbNormal) {
        const std::wstring& n = tol->Name();
        if (n == L"Frm_Chart") {
            Mod_Main::Cal_Tol(L"Ctl_Cmd_Btn");
        } else if (n == L"Frm_Control") {
            Mod_Main::Cal_Tol(L"Syn_Dsp_Pos", {forms::Arg(true)});
            Mod_Main::Cal_Tol(L"Edt_Dsp_Btn");
        } else if (n == L"Frm_Value") {
            const auto mdl = forms::CallByName(*tol, L"Bas_Mdl_Nam", forms::VbGet).Str();
            const auto mem = forms::CallByName(*tol, L"Bas_Mem_Nam", forms::VbGet).Str();
            // The window keeps the module and member it was filled for, so it is refilled only
            // when the caret has entered another procedure, not for each line moved within one.
            if (mdl != Mod_Ref::MRf_MdlNam || mem != Mod_Ref::MRf_MemNam) Mod_Form::Cal_Get_IFm(tol);
        }
    }
    if (Mod_Main::MMn_HstNm == L"VB6") {
        Mod_FormS::Set_Obj_Btn(true);
    }
    Mod_Sub::Exc_IDE_Cmd(L"Book");
}

// The key went to the active tool window (to it or a control of it), which names the key (with the
// held keys `csa`, Ctrl 1, Shift 2, Alt 4) as its own.
bool Tol_Own_Key(HWND to, long key, long csa) {
    // The cast gives null both without an active tool window and for a form of another type; the
    // key then counts as not owned and the global shortcut goes ahead.
    const auto* tol = dynamic_cast<const Mod_Form::Tol_Frm*>(Mod_Main::MMn_ActTol);
    if (!tol || !to || GetAncestor(to, GA_ROOT) != tol->hWnd()) return false;
    // Translated bit by bit, since the form masks number the keys differently: Ctrl is 1 in csa
    // but 2 as vbCtrlMask, Shift 2 in csa but 1 as vbShiftMask.
    const int shift = (csa & 1 ? forms::vbCtrlMask : 0) | (csa & 2 ? forms::vbShiftMask : 0) | (csa & 4 ? forms::vbAltMask : 0);
    return tol->Own_Key(key, shift);
}

// Ctrl+Shift+digit: the statement template of that number; true when one was inserted.
bool Ins_Tpl(long key) {
    // Both digit rows lead to the same number: 0x63 - 0x60 and 0x33 - 0x30 both give 3. The caller
    // must pass digit keys only; another code would give a meaningless index.
    const long n = key >= VK_NUMPAD0 ? key - VK_NUMPAD0 : key - '0';
    std::wstring text;
    // A number without a template may raise here; the text then stays empty and nothing is
    // inserted.
    vb::On_Error_Resume([&] { text = Mod_SysInf::StaCol.Item(n); });
    vb::Err().Clear();
    if (text.empty()) return false;
    Mod_Sub::Ins_State(n);
    return true;
}

}  // namespace

void WRec_Rcv_KeyDown(const MSG&) try {
    if (!Mod_Sub::Chk_Edt_Mod()) return;
    // Pressing Ctrl starts the history walk over, so the first Ctrl+B goes to entry 1 and further
    // B presses under the same Ctrl go on from there. It stands before the pane check, so it also
    // happens when the key did not go to a code window.
    if (MPs_KeyCod == VK_CONTROL) MPs_HisIdx = 0;
    auto pane = Mod_Main::MMn_VBE->ActiveCodePane();
    if (!pane || !pane->CodeModule() || MPs_WinTyp != Win_Cls::Code) return;
    vb::On_Error_Resume([] {
        // Only the pop-up that was up when this press was taken; one opened by the keys queued
        // behind it, pumped while this press was being handled, stays.
        if (forms::Form* pop = Int::Pop_Frm(); pop && pop->hWnd() != MPs_RotWHd && pop->hWnd() == MPs_PopWHd)
            forms::Unload(*pop);
    });
    vb::Err().Clear();
    // Comes after the unloading above, so the pop-up opened here is not closed by its own key
    // press.
    if (Csa() == Ctl && MPs_KeyCod == VK_OEM_PLUS) Disp_MEv_Prc(L"100");
} catch (...) {
    Mod_Main::Err_End(L"Mod_Hook -> WRec_Rcv_KeyDown");
}

// Needs design mode only, not a code window, which is what makes these shortcuts work across the
// editor. The held keys are read once, so the whole chain of tests sees the same state.
void WRec_Com_KeyUp(const MSG& msg) try {
    if (Nul_Flg() || !Mod_Sub::Chk_Des_Mod()) return;
    const long k = MPs_KeyCod;
    const long m = Csa();
    // Must come before the chain: a key the active tool window claims, say Ctrl+1, would otherwise
    // also trigger the global shortcut.
    if (Tol_Own_Key(msg.hwnd, k, m)) return;
    if ((m == 0 && k == VK_F11) || (m == Ctl && (k == VK_F11 || k == VK_RETURN))) {
        Chg_Focus();
    } else if (m == Ctl && Key_In(k, {'1', Pad(1)})) {
        Mod_Form::Ctl_Fnc_Frm(0);
    } else if (m == Ctl && Key_In(k, {'2', Pad(2)})) {
        Mod_Form::Ctl_Fnc_Frm(3);
    } else if (m == Ctl && Key_In(k, {'5', Pad(5)})) {
        Opn_Inform();
    } else if (m == Ctl && k == 'Q') {
        Mod_Form::Chg_Opt_Win();
    } else if (m == Ctl && Key_In(k, {'U', VK_OEM_4})) {
        Int::Opn_Tol_Frm(L"Frm_Move");
    } else if (m == Ctl && k == VK_OEM_6) {
        Int::Opn_Tol_Frm(L"Frm_Value");
    } else if (m == Ctl_Sft && k == 'Q') {
        Mod_Form::Chg_Window(nullptr, L"");
    }
} catch (...) {
    Mod_Main::Err_End(L"Mod_Hook -> WRec_Com_KeyUp");
}

// Works in two stages. Shortcuts that are complete in themselves return early; the remaining keys
// go on to the caret update, the edit recorder and the completion of blocks. A new shortcut that
// must not be recorded as an edit has to return before the second stage.
void WRec_Rcv_KeyUp(const MSG&) try {
    if (Nul_Flg() || !Mod_Sub::Chk_Edt_Mod()) return;
    const long k = MPs_KeyCod;
    // Stands before the window-type test, so it does not depend on the key having gone to a code
    // window.
    if (Csa() == Ctl && k == 'M') {
        Mod_Sub::Add_SIf_His();
        return;
    }
    if (MPs_WinTyp != Win_Cls::Code) return;
    // The flag is only ever cleared here: once the selected text differs from MPs_SelLin it stays
    // false until set elsewhere.
    if (MPs_SelFlg) MPs_SelFlg = Mod_Sub::Get_Sel_Chr(L"C") == MPs_SelLin;

    if (Csa() == Ctl) {
        if (k == 'W') {
            if (MPs_RotWHd == Mod_Main::MMn_VBIWHd) Mod_Sub::Spl_Cod_Win();
            return;
        }
        if (Key_In(k, {'9', Pad(9)})) return Mod_Sub::Rev_Let_Sta();
        if (Key_In(k, {'6', Pad(6)})) return Mod_Sub::Rev_Indent();
        if (Key_In(k, {'7', Pad(7)})) return Mod_Sub::Alg_CmA_Pos(2);
        if (Key_In(k, {'8', Pad(8)})) return Mod_Sub::Alg_CmA_Pos(1);
        if (k == 'B') return Mov_Prc_Key(1);
        if (k == 'K') return Shw_Snippet(L"S");
        if (k == 'L') return Mod_Sub::Set_LNo_Key(1);
        if (k == VK_OEM_1 || k == VK_OEM_3) {
            // Messages still waiting are handled first, so that the pop-up is opened on a settled
            // editor.
            DoEvents();
            return Disp_MEv_Prc(k == VK_OEM_1 ? L"110" : L"011");
        }
    }
    if (Csa() == Ctl_Sft) {
        switch (k) {
            case 'K':
                return Shw_Snippet(L"H");
            case 'D':
                return Mod_Sub::Exc_IDE_Cmd(L"Define");
            case 'F': {
                // Read before Cal_Sel_Wrd, so it tells whether anything was selected beforehand,
                // whatever that call does to the selection. Cal_Sel_Wrd stands first in the
                // condition and so runs in both cases.
                const bool none_sel = Mod_Sub::Get_Sel_Chr(L"C").empty();
                if (Cal_Sel_Wrd() && none_sel) Set_ASR_Cnd(false);
                Int::Opn_Tol_Frm(L"Frm_Search");
                return;
            }
            case 'I':
                Mod_Form::Exc_SFn_Frm(L"Frm_SniOpt", nullptr);
                return;
            case 'J':
                forms::Instance<Frm_Jump>().Show(forms::vbModeless);
                return;
            case 'L':
                return Mod_Sub::Set_LNo_Key(2);
            case 'O':
                Mod_Ref::Get_Pgm_Inf(false);
                forms::Instance(L"Frm_SQLCp").Show(forms::vbModeless);
                // As with the snippet form, the focus timer has to run: its tick moves the focus
                // in and out of this pop-up and unloads it.
                Mod_Form::Set_Timer(true);
                return;
            case 'P':
                return Gen_Pro_Prc();
            // Digits and C are not finished here; they are handled after Set_Acp_Inf below.
            default:
                break;
        }
    }
    bool edit = false;
    if (Csa() == Ctl) {
        // With Ctrl alone, only these three keys change the text and go on to be recorded. Others
        // end here, so Ctrl+C records nothing and Ctrl+Down does not reach Flw_Crt.
        if (!Key_In(k, {'V', 'X', 'Y'})) return;
        edit = true;
    }
    Mod_Form::Set_Acp_Inf(false);
    if (Csa() == Ctl_Sft) {
        if (k == '0' || k == VK_NUMPAD0) {
            Int::Opn_Tol_Frm(L"Frm_Insert");
        } else if ((k >= '1' && k <= '9') || (k >= Pad(1) && k <= Pad(9))) {
            if (Ins_Tpl(k)) edit = true;
        }
        if (k == 'C') {
            vb::On_Error_Resume([] {
                // Appends to the clipboard instead of replacing it: "A" and a line break on it
                // plus "B" from the editor give both lines. The old text has to be read before
                // Clear, which would lose it. If reading fails, the later steps are skipped and
                // the clipboard keeps its content.
                const std::wstring text = Clipboard::GetText() + Mod_Sub::Get_Sel_Chr(L"L") + L"\r\n";
                Clipboard::Clear();
                Clipboard::SetText(text);
            });
            vb::Err().Clear();
            return;
        }
    }
    if (!edit) {
        // Keys that neither type nor move the caret, such as Esc or F5, end here.
        if (!Chk_Key_Cod()) return;
        if (Key_In(k, {VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT})) Flw_Crt();
    }
    // Has to precede the recorder and the block steps, which work from the caret line in ACp_Inf
    // and the current module name.
    Mod_Sub::Get_ACp_Inf();
    const bool nav = Key_In(k, {VK_SHIFT, VK_CONTROL, VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_HOME, VK_END, VK_NEXT, VK_PRIOR});
    // Navigation passes Chk_Key_Cod but changes no text, so it is filtered out here: A (65) is
    // recorded, Left (37) is not.
    if (edit || (k >= 8 && k <= 255 && !nav)) Upd_Edt_Inf();
    if (Mod_SysInf::SysInfA.EndWd == 1) {
        bool block = false;
        // Block ends are completed only inside a procedure, not in the declarations. When
        // Add_End_Wrd reports true, Rev_Inc_Sta is skipped for the same key.
        if (k == VK_RETURN && Mod_Ref::MRf_MemNam != L"%Declare") {
            block = Add_End_Wrd();
        }
        if (!block && (k == VK_RETURN || k == VK_DOWN)) {
            Rev_Inc_Sta();
        }
        // Remembers the caret line's text and number after each key but Enter, so on Enter both
        // still describe the line as it was before the break. The text is cleared first, so a
        // failed read leaves it empty rather than holding another line's text.
        if (k != VK_RETURN) {
            MPs_EdtLin.clear();
            vb::On_Error_Resume([] {
                auto cm = Mod_Main::MMn_VBE->ActiveVBProject()->VBComponents()->Item(Mod_Ref::MRf_MdlNam)->CodeModule();
                MPs_EdtLin = cm->Lines(Mod_Sub::ACp_Inf.Crt_Lin, 1);
            });
            vb::Err().Clear();
            MPs_EdtNo = std::to_wstring(Mod_Sub::ACp_Inf.Crt_Lin);
        }
    }
    if (Mod_Main::MMn_HstNm == L"VB6") {
        Mod_FormS::Set_Obj_Btn(true);
    }
} catch (...) {
    Mod_Main::Err_End(L"Mod_Hook -> WRec_Rcv_KeyUp");
}

bool Chk_Key_Cod() try {
    const long k = MPs_KeyCod;
    // The ranges are the digits, the letters, the keypad with its operators, the punctuation keys
    // from 0xBA on, and Page Up to Down (0x21 to 0x28). F1 (0x70) lies just past the keypad range
    // and fails.
    return k == VK_BACK || k == VK_TAB || k == VK_RETURN || k == VK_SPACE || k == VK_DELETE ||
           (k >= 0x30 && k <= 0x39) || (k >= 0x41 && k <= 0x5A) || (k >= 0x60 && k <= 0x6F) ||
           (k >= 0xBA && k <= 0xE6) || (k >= VK_PRIOR && k <= VK_DOWN);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Hook -> Chk_Key_Cod");
}

void Mov_Prc_Key(long step) try {
    auto& his = Mod_Main::Prc_His_Col;
    if (his.Count() == 0) return;
    const long i = step + MPs_HisIdx;
    if (i < 1 || i > his.Count()) return;
    // Reset first and set to i only after the jump, so an entry whose procedure no longer exists
    // restarts the walk at the beginning.
    MPs_HisIdx = 0;
    const std::wstring ent = his.Item(i);
    // The min keeps substr from throwing on an entry shorter than five characters; the target is
    // then empty.
    const std::wstring target = ent.substr(std::min<size_t>(5, ent.size()));
    if (!Mod_Sub::Chk_Prc_Exs(target, 0)) return;
    Mod_Service::Srv_Sep_TSp(target, L".", {Mod_Ref::MRf_MdlNam, Mod_Ref::MRf_MemNam});
    Mod_Sub::Set_Prc_Pos(static_cast<long>(vb::Val(ent.substr(0, 5))), L"");
    MPs_HisIdx = i;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Hook -> Mov_Prc_Key");
}

// Writes up to two history entries: one for the module when it differs from the last edited one,
// one for the member when member or line changed. Each is a twelve-character time stamp, a
// five-digit line and a name. Returns true if something was recorded, so further typing on the
// same line gives false and adds nothing.
bool Upd_Edt_Inf() try {
    using namespace Mod_Ref;
    const std::wstring mdl = MRf_MdlNam, mem = MRf_MemNam;
    const long lin = Mod_Sub::ACp_Inf.Crt_Lin;
    // Renews the shared stamp and raises the update flag together, so no entry is written without
    // the flag being set.
    auto stamp = [] {
        MRf_AnlStm = vb::Format_Date(vb::Now(), L"YYMMDDHHMMSS");
        Mod_SysInf::MSI_UpdFlg = true;
        return MRf_AnlStm;
    };
    bool done = false;
    if (mdl != MRf_EdtMdl) {
        MRf_EdtMdl = mdl;
        Mod_Service::Add_Col_Itm(MRf_ChgMdl, mdl, mdl);
        std::wstring ent = stamp() + vb::Format(lin, L"00000") + mdl;
        Mod_Sub::Prc_Upd_Inf(2, 1, mdl, ent);
        Mod_Main::MMn_UpdFlg = false;  // the active tool window refreshes at the next tick
        done = true;
    }
    // The module test always holds by now, since the block above has just stored mdl; member and
    // line decide.
    if (mdl == MRf_EdtMdl && mem == MRf_EdtMem && lin == MRf_EdtLin) return done;
    MRf_EdtMem = mem;
    MRf_EdtLin = lin;
    const long first = mem == L"%Declare" ? 1 : Mod_Sub::ACp_Inf.Mem_SLn;
    std::wstring ent = stamp() + vb::Format(lin - first + 1, L"00000") + mdl + L"." + mem;
    Mod_Sub::Prc_Upd_Inf(2, 2, mdl + L"." + mem, ent);
    Mod_Sub::Set_Sif_Inf();
    Mod_Main::MMn_UpdFlg = false;
    return true;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Hook -> Upd_Edt_Inf");
}

void Rec_Off_Edt() try {
    // Leaves before the flag and the module name are taken, so the pending edit is kept for a
    // later call.
    if (Mod_Ref::MRf_BsyFlg) return;
    MPs_OffFlg = false;
    // Takes the name and empties it in one step, so the same pending module is not handled twice.
    const std::wstring then = std::exchange(MPs_OffMdl, {});
    const std::wstring now = Int::Act_Pan_Mdl();
    // Two comparisons only when the person went to another pane meanwhile.
    const bool moved = !vb::Eq_Txt(then, now) && Mod_Ref::Que_Cod_Chg(then);
    // A statement of its own, so the present module is compared even when the former one had
    // already changed.
    const bool here = Mod_Ref::Que_Cod_Chg(now);
    // Keys reach only a module whose code window is open: those of the other open panes are compared
    // too, for a person who typed into a third one meanwhile (one already queued is not read again).
    bool others = false;
    if (Mod_Main::MMn_VBE)
        for (const auto& pane : *Mod_Main::MMn_VBE->CodePanes()) {
            // A pane whose module cannot be read leaves the name empty and is passed over, without
            // ending the loop.
            std::wstring name;
            vb::On_Error_Resume([&] {
                if (const auto cm = pane->CodeModule()) name = cm->Name();
            });
            vb::Err().Clear();
            if (name.empty() || vb::Eq_Txt(name, then) || vb::Eq_Txt(name, now)) continue;
            // No break after the first hit: every other changed module has to be queued.
            if (Mod_Ref::Que_Cod_Chg(name)) others = true;
        }
    if (!moved && !here && !others) return;
    Mod_Main::MMn_UpdFlg = false;  // the active tool window refreshes at the next tick
    // The keys went last where the caret stands: the edit is recorded there, as their release would
    // have recorded it.
    if (here && Mod_Sub::Get_ACp_Inf() && vb::Eq_Txt(Mod_Ref::MRf_MdlNam, now)) Upd_Edt_Inf();
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Hook -> Rec_Off_Edt");
}

}  // namespace Mod_Hook
