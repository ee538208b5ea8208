// The control-statement outline: one procedure's control statements, calls and comments as an
// indented outline with nesting guides and line numbers, in up to 30 views (the views themselves are
// shared data, Mod_Main::Ctl_Viw_Inf). The window follows the caret, tells when the outlined code has
// changed, and moves the code pane to the statement or the called procedure the user clicks.
//
// A display run: Dsp_Start_Proc picks the view and copies the option controls into it; Src_Main reads
// the procedure's statements and hands each to Chk_Inst, which writes the outline lines through
// Set_Hit_Lst into the view's hidden list FLs_Result(view); Set_Res_RTx builds the view's rich text
// FRt_Result(view) from them; Edt_Dsp_Btn brings the two header strips and the buttons up to date.
#pragma once
#include <string>
#include <vector>

#include "runtime/Collection.h"
#include "runtime/Vb_Variant.h"
#include "toolwin/Tol_Frm.h"

namespace forms {
class RichTextBox;
class ListBox;
class ListView;
class ListItem;
}  // namespace forms

namespace Outline {

// The working state of one scan, shared by the scan, the classifier and the line writer.
struct Ctl_Scn_Sta {
    long Dep = 0;                     // nesting depth of the statement being classified
    long DepFnd = 0;                  // deepest depth so far
    long LvlLim = 77;                 // statements deeper than this are not written (kept between scans)
    std::vector<long> CalLin;         // the relative lines of the procedure's calls, in order
    vb::Collection<std::wstring> Cee;  // callee member TAB line list, one per reference record
    vb::Collection<std::wstring> CeeShw;  // callees whose comment was shown (module "." member)
    std::wstring PrcRef;              // this procedure's reference records
    std::wstring LstCee;              // callee of the latest call statement, and its relative line
    long LstCeeLin = 0;
    long StrDep = 0;                  // depth at the caret (scope from the caret on); 0 not yet taken
    std::wstring PndCmt;              // latest plain comment not yet written, with its relative line
    long PndLin = 0;
    bool BfrCrt = false;              // the statement ends before the caret line
    bool BlkEnd = false;              // the block holding the caret has closed
    std::wstring LstTxt;              // trimmed text of the last statement written
    std::wstring LstOpn;              // first word of the latest block opener
    std::wstring StmTxt;              // the statement: its physical lines joined by CR LF
    long StmLin = 0;                  // module line of its first physical line
    long SLn = 0, BLn = 0, ELn = 0;   // the procedure's start, body (declaration) and last line
    bool RngOk = false;               // the procedure's line range could be read
};

class Frm_Control : public Mod_Form::Tol_Frm {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_Control";
    Frm_Control();

    // ---- called by name --------------------------------------------------------------------------
    // Get_Inform and Run_Focus_Timer come from the tool-window base. The refresh: a pending request, a
    // new run after opening, a double click or a selected word, or else the outline line of the caret
    // selected. Its argument 1: the editor window is in front (the focus tick passes its focus code).
    // Mode 0: a new run for the requested procedure or the caret's, default options; else the current
    // view again with the options in the controls. Nothing while MMn_EvtFlg is set.
    void Dsp_Start_Proc(int mode);
    // Brings the current view forward and loads its options into the controls.
    void Chg_Res_Viw(int focus);
    // Resets a view: mode 0 only clears, 1 also creates its controls, 2 also unloads them.
    void Clr_Res_Viw(long view, int mode);
    // After the view list closes: its selected row's view becomes current and comes first.
    void Alg_Res_Viw();
    // Selects the outline line of the caret's line; sel_only False also scrolls it into view.
    void Syn_Dsp_Pos(int sel_only);
    // The two header strips, the change notice, the buttons and the option panels.
    void Edt_Dsp_Btn();
    // The list-size mode: no argument reads it, one writes it.
    // The layout of the view area (also the base panel's Resize).
    void FPc_Base_Resize();
    // "制御文表示(&D)" (0) and "表示更新(&U)" (1).
    void FBt_Start_Click(int Index);
    // "選択解除(&C)", "元の位置(&E)", "コード整形(&A)" and the list-size switch.
    void FBt_CanBd_Click();
    void FBt_SLine_Click();
    void FBt_Align_Click();
    void FBt_RevRH_Click();
    // The statement-class rules and the scope's menu mirror; the view switch runs them too.
    void FOp_State_Click(int Index);
    void FOp_Scope_Click(int Index);
    // A click on "選択行以降" while it is chosen re-runs it from the caret line.
    void FOp_Scope_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void FOp_Scope_MouseUp(int Index, int Button, int Shift, float X, float Y);
    // The view list: the views in use, the caret's procedure starred (also reached by name).
    void Dsp_Hst_Viw();
    // The pop-up menu of the current view: its twins brought in line with the controls, then shown.
    void Dsp_PUp_Mnu();
    // The nesting limit's label and colour; a change by the user re-displays.
    void FUd_DLev_Change();
    // The menu's copy (0) and export into the word processor (1).
    void FMn_Clip_Click(int Index);

    // ---- read by the tests and by later parts of the window ----------------------------------------
    forms::RichTextBox& Viw_Box(long view) const;
    forms::ListBox& Viw_Lst(long view) const;
    std::vector<long> Viw_Ord;  // view numbers, the most recently shown first
    bool Lvl_Chg = false;       // the user changed the nesting limit since the last run
    bool Scp_ReClk = false;     // the press on a scope option fell on "選択行以降" already chosen
    long Lst_Md = 1;            // the list-size mode, the public variable FVl_LstMd
    long Lst_Syn = 0;           // the caret line last synchronised by the refresh
    int Lst_Btn = 0;            // mouse button last pressed in the outline (0 after a refused click)

private:
    Mod_FormS::Standard_Frame_Options Frame_Options() const override;
    void Design_Own() override;
    void Load_Own() override;
    void Fit_Captions();
    float Cel_Grw = 0;  // what the caret rows' cells grew to hold their captions
    bool Gid_Fit = false;  // the first guide shown after loading widens the window to show it whole
    bool Before_Pause(const vb::Variant& arg) override;
    Caret_Read Reads_Caret() const override { return Caret_Read::None; }
    bool Refresh_Own(const vb::Variant& arg) override;
    void Tick_Refresh(long focus) override;
    Focus_Lock Got_Focus_Lock() const override { return Focus_Lock::Only_Unlocked; }
    void Layout_Own() override;
    void Unload_Own() override;
    std::vector<std::wstring> Drawn_Lists() const override { return {L"FLv_DDLst", L"FLv_Hstry"}; }

    // The scan (Frm_Control_Scn.cpp).
    void Src_Main();
    bool Chk_Sel_Wrd(const std::wstring& text) const;
    void Chk_Inst();
    void Set_Hit_Lst(std::wstring text, long line, const std::wstring& kind);
    void Set_Res_RTx(const std::wstring& words);
    // The views (Frm_Control_Viw.cpp).
    void Set_Res_Viw(const std::wstring& module, const std::wstring& member);
    void Set_Ctl_His(const std::wstring& module, const std::wstring& member);
    bool Viw_Stale(long view) const;
    // The refresh and the jump (Frm_Control_Inf.cpp).
    void FRt_Result_Click(int Index);
    void FRt_Result_KeyUp(int Index, int& KeyCode, int Shift);
    void FRt_Result_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void Set_Strip(int k, const std::wstring& module, const std::wstring& member);
    // The window (Frm_Control.cpp).
    void Form_DblClick();
    void Form_KeyUp(int& KeyCode, int Shift);
    // Ctrl or Alt with D, U, C, E, A, L or P: the command buttons and the two lists.
    bool Own_Key(long key, int shift) const override;
    void Set_Btn_Ena(const std::wstring& name, bool on);
    // The pop-up menu, its twins and the filter boxes (Frm_Control_Mnu.cpp).
    void Reg_Mnu();
    void Design_Mnu();
    void FRt_Result_MouseUp(int Index, int Button, int Shift, float X, float Y);
    void FMn_State_Click(int Index);
    void FMn_Scope_Click(int Index);
    void FMn_DCom_Click(int Index);
    void FCk_DCom_Click(int Index);
    void FCk_RefSt_Click();
    void FCk_RefCm_Click();
    void FCk_ComOS_Click();
    void FCk_SLnOS_Click();
    void FCk_SelOt_Click();
    void FMn_RefSt_Click();
    void FMn_RefCm_Click();
    void FMn_ComOS_Click();
    void FMn_SLnOS_Click();
    void FMn_SelOt_Click();
    void FMn_Start_Click(int Index);
    void FMn_CanBd_Click();
    void FMn_SLine_Click();
    void FMn_Align_Click();
    void Flp_Box(const std::wstring& box, int index);
    void Set_Flt_Box(const std::wstring& box);
    // The procedure history list (Frm_Control_Hst.cpp).
    void Reg_Hst();
    void Design_Hst();
    void Tgl_DDL_Viw();
    void Dsp_DDL_Viw();
    void Set_DDL_Inf();
    void Clr_Lst_Col(forms::ListView& lv);
    void Add_Lst_Row(forms::ListView& lv, const std::wstring& module, const std::wstring& member,
                     const std::wstring& tag, bool star);
    float Set_Lst_Col(forms::ListView& lv, float name_pad);
    float Lst_Row_Hgt(const forms::ListView& lv) const;
    void FLv_DDLst_MouseUp(int Button, int Shift, float X, float Y);
    void FLv_DDLst_KeyUp(int& KeyCode, int Shift);
    void FMn_LstDl_Click();
    void FPc_DDlIx_MouseMove(int Button, int Shift, float X, float Y);
    void Tgl_Hst_Viw();
    void FLv_Hstry_ItemClick(forms::ListItem& Item);
    void FLv_Hstry_MouseUp(int Button, int Shift, float X, float Y);
    void FLv_Hstry_KeyUp(int& KeyCode, int Shift);
    void FMn_LstAl_Click(int Index);
    void FPc_Hstry_MouseMove(int Button, int Shift, float X, float Y);

    Ctl_Scn_Sta s_;
    forms::ListBox* scn_lst_ = nullptr;  // the current view's line list while a scan writes it
};

}  // namespace Outline
