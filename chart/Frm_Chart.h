// The reference chart: for one procedure of the analysed project, the tree of the procedures it calls
// (mode 1), of those that call it (mode 2), or the procedures of its module that nothing calls, each
// with its callee tree (mode 3); a detail pane showing the selected reference with its calling lines;
// a header naming the procedure at the caret and the charted one. Built only from the analysis
// results (the reference text, the reference marks, the module and member records), never from the
// code.
//
// The chart follows its procedure, not the caret: it is replaced on a new-chart request (the menu
// command, the gesture), a button, an option or a history entry, and rebuilt when the references
// change or while it has found nothing yet.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Cls_Split.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Globals.h"
#include "platform/forms/List_Box.h"
#include "platform/forms/List_View.h"
#include "platform/forms/Rich_Text_Box.h"
#include "platform/forms/Tree_View.h"
#include "runtime/Collection.h"
#include "toolwin/Tol_Frm.h"

namespace Mod_Chart {

// The wait cursor for a scope.
struct Crt_Cur_Grd {
    Crt_Cur_Grd() { forms::Screen::MousePointer(11); }
    ~Crt_Cur_Grd() { forms::Screen::MousePointer(0); }
};

class Frm_Chart : public Mod_Form::Tol_Frm {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_Chart";
    Frm_Chart();

    // ---- public methods, in the order of their slots ----
    void FBt_SLine_Click();    // back to the caret place the chart was built from
    void FBt_Node_Click();     // the display-edit menu
    void FBt_Reverce_Click();  // caller tree
    void FBt_NoRef_Click();    // unreferenced procedures of the caret's module
    void FBt_Normal_Click();   // callee tree
    void FCx_DspLv_Click();    // display depth
    // Get_Inform and Run_Focus_Timer come from the tool-window base (the hover focus is Focus_Own).
    void Ctl_Cmd_Btn();
    std::wstring Ext_Obj_Nam(const std::wstring& text);
    // The pop-up menus of the tree and the pane (the kind "C" or "L").
    void Dsp_PUp_Mnu(std::wstring kind);

    // ---- what the tests read ----
    forms::TreeView& Tree() const { return *FTv_Chart; }
    forms::RichTextBox& Info() const { return *FRt_Info; }
    const std::vector<std::wstring>& Lin_Col() const { return Crt_LinCol; }
    const vb::Collection<long>& Jmp_Col() const { return Crt_JmpCol; }
    bool Reb_Flg() const { return Crt_RebFlg; }

private:
    // ---- the window ----
    void Design_Own() override;
    void Load_Own() override;
    bool Before_Analysis(const vb::Variant& arg) override;
    Caret_Read Reads_Caret() const override { return Caret_Read::With_Declare; }
    bool Refresh_Own(const vb::Variant& arg) override;
    Focus_Lock Got_Focus_Lock() const override { return Focus_Lock::Unlock_Always; }
    void Layout_Own() override;
    void Focus_Own(long under) override;
    void Unload_Own() override;
    std::wstring Drawn_Tree() const override { return L"FPc_Chart"; }
    void FPc_Base_Resize();
    void FOb_Split_Resize(forms::Control& pane);
    void Lay_Pan();
    void FCk_CmpDs_Click();
    void FCk_Info_Click();
    void Reb_Crt();
    void Form_KeyUp(int& KeyCode, int Shift);

    // ---- refresh, state and history ----
    void Set_Crt_His(const std::wstring& module, const std::wstring& procedure);
    bool Chk_Dsp_Mem(const forms::CommandButton& button);
    void Sav_Frm_Inf();

    // ---- the trees ----
    void Set_Ref_Tree(long keep);
    void Set_Rev_Tree(long keep);
    void Bld_Crt_Tre(long keep, bool rev);
    void Set_NRf_Tree(long keep);
    void Set_Ref_Info(bool& result);
    void Set_Rev_Info(bool& result);
    void Crt_Wlk(bool rev, bool& result);
    // The steps the three builders share: the caret place recorded, the mode set, the tree emptied.
    void Bgn_Tree(long keep, int mode);
    void End_Tree();
    forms::Node& Add_Mdl_Nod();
    forms::Node& Add_Prc_Nod(const std::wstring& module, const std::wstring& procedure);
    void Add_Not_Nod(forms::Node& parent, const std::wstring& text);
    bool Add_Ref_Nod(const std::wstring& parent_key, const std::wstring& module, const std::wstring& member,
                     const std::wstring& line, wchar_t mark, long target, long& total, const wchar_t* status);

    // ---- the detail pane ----
    void Set_Des_Inf(forms::Node& node);
    void Set_DIf_Prc(long& lines);
    void Set_DIf_Ref(long& lines);
    void Put_Ttl_Lin(const std::wstring& module, const std::wstring& member, long index);
    void FRt_Info_Click();
    void FRt_Info_MouseUp(int Button, int Shift, float X, float Y);

    // ---- tree events ----
    void FTv_Chart_Expand(forms::Node& node);
    void FTv_Chart_Collapse(forms::Node& node);
    void FTv_Chart_MouseDown(int Button, int Shift, float X, float Y);
    void FTv_Chart_MouseUp(int Button, int Shift, float X, float Y);
    void FTv_Chart_NodeClick(forms::Node& node);
    void Nod_Clk(forms::Node& node);
    void Sav_Nod_Exp();
    void Set_Nod_Exp();
    void Rev_Nod_Opn(bool open);
    void Clk_Sel_Nod();  // the node-click handler run by the program on the selected node

    // ---- pop-up menus ----
    void Dsg_Mnu();
    void Dsp_PUp_Dsp();
    void FMn_Normal_Click();
    void FMn_Reverce_Click();
    void FMn_Open_Click();
    void FMn_Close_Click();
    void FMn_Select_Click();
    void FMn_Expand_Click();
    void FMn_LCopy_Click(int Index);
    void FMn_Copy_Click(int Index);
    void Cpy_Crt_Fmt(int index);
    void Cpy_Crt_Wlk(forms::Node& top, const std::wstring& root_mdl, bool rtf);
    void Cpy_Crt_Nod(forms::Node& node, const std::vector<bool>& later, const std::wstring& root_mdl, bool rtf);
    void Put_Crt_Clp(const std::wstring& text, bool rtf, int index);

    // ---- the history list ----
    void Dsg_DDL();
    void Dsp_DDL_Viw();
    void Set_DDL_Inf();
    void FPc_DDLIx_MouseMove(int Button, int Shift, float X, float Y);
    void FLv_DDLst_MouseUp(int Button, int Shift, float X, float Y);
    void FLv_DDLst_KeyUp(int& KeyCode, int Shift);
    void FMn_LstDl_Click();

    // ---- header and buttons ----
    void Set_Ope_Msg();
    void Set_Hed_Row(int row, const std::wstring& module, const std::wstring& member, forms::Color back);
    void Upd_FRt_Inf(long& position, bool first, bool& found);
    void Clr_Tree();

    // controls
    forms::TreeView* FTv_Chart = nullptr;
    forms::RichTextBox *FRt_Info = nullptr, *FRt_Guide = nullptr, *FRt_Edit = nullptr;
    forms::PictureBox *FPc_Item1 = nullptr, *FPc_Item2 = nullptr, *FPc_Chart = nullptr, *FPc_Split = nullptr;
    forms::PictureBox *FPc_DspEP = nullptr, *FPc_CmdBF = nullptr, *FPc_DDLIx = nullptr;
    forms::Label *FLb_DspMs = nullptr, *FLb_DspLv = nullptr;
    forms::CommandButton *FBt_Normal = nullptr, *FBt_Reverce = nullptr, *FBt_Node = nullptr, *FBt_SLine = nullptr,
                         *FBt_NoRef = nullptr;
    forms::ComboBox* FCx_DspLv = nullptr;
    forms::CheckBox *FCk_CmpDs = nullptr, *FCk_Info = nullptr;
    forms::PictureBox *FPc_CurPX[2] = {}, *FPc_SelMM[2] = {}, *FPc_MemIM[2] = {};
    forms::Label *FLb_CurPX[2] = {}, *FLb_MemNm[2] = {}, *FLb_MdlNm[2] = {}, *FLb_MemTx[2] = {};
    std::wstring Row_Mdl[2], Row_Mem[2];  // the full names the header rows stand for
    std::unique_ptr<Cls_Split> FOb_Split;

    // window fields
    long Crt_NodCnt = 0;
    forms::Node* Crt_LstNod = nullptr;  // the node a walk added last
    struct Crt_Idx;
    std::shared_ptr<const Crt_Idx> Crt_RefIdx;  // the reference text's index, made once per tree
    std::wstring Crt_SrcMdl, Crt_SrcMem;
    long Crt_SrcLin = 0;
    bool Crt_RebFlg = false, Crt_CutFlg = false;
    vb::Collection<long> Crt_JmpCol;
    bool Crt_ExpClk = false;
    long Crt_MouBtn = 0;
    long Crt_ItmHgt = 0;
    std::wstring Crt_CeeMdl, Crt_CeeMem, Crt_CalMdl, Crt_CalMem, Crt_CeeKey, Crt_CalKey;
    long Crt_CeeIdx = 0, Crt_CalIdx = 0;
    bool Crt_RefShw = false;
    std::vector<std::wstring> Crt_LinCol;
    std::wstring Crt_RtfTxt;
    std::wstring Crt_JmpMdl, Crt_JmpMem;
    long Crt_JmpLin = 0;
    std::pair<long, long> Crt_SelPos{0, 0};
    bool rsz_own_ = false;  // FPc_Base_Resize is running
};

}  // namespace Mod_Chart
