// Code-window services: where the user works in the editor (module, caret, member at a line),
// moving the code pane there, the editor's mode and the host binding, the procedure history and the
// change lists, the add-in's pop-ups, the editor's window toggles and small text helpers.
//
// Results go into shared fields: the caret record ACp_Inf below and the module and member fields of
// the current records (Mod_Ref::MRf_MdlNam, MRf_MemNam ...). Callers read them straight after the call.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vbe {
class VBProject;
class VBComponent;
class CodeModule;
class CommandBarControl;
}  // namespace vbe
namespace forms {
class RichTextBox;
class TextBox;
class PictureBox;
}  // namespace forms

namespace Mod_Sub {

// The caret-position record. Lines are 1-based line numbers of the module's code; columns are
// 1-based CP932 byte columns, as the editor reports them.
struct ACp_Inf_Rec {
    long Crt_Lin = 0, Crt_Col = 0;  // caret line and column: the selection start as last read
    long Mem_SLn = 0;               // start line of the member (comment lines above it included)
    long Prc_Pnt = 0;               // procedure point: the line where the member's header begins
    long Mem_BLn = 0;               // body line: the declaration line
    long Mem_Cnt = 0;               // line count of the member
    long Sel_SLn = 0, Sel_SCl = 0, Sel_ELn = 0, Sel_ECl = 0;
    long Sel_Cnt = 0;      // selected lines as Get_Sel_Chr counts them
    long Top_Lin = 0;      // first visible line of the pane
    long Prc_Knd = 0;      // 0 procedure, 1 Property Let, 2 Property Set, 3 Property Get
    std::wstring Api_Nam;  // the API declared by the Declare statement at the caret
};
extern ACp_Inf_Rec& ACp_Inf;

// ---- Caret position ----------------------------------------------------------------------------
// Chooses the current module into MRf_MdlNam: the main caption, the active pane, the open windows,
// the procedure history, the first form, the first module ("Main" first). Empty without an active
// project or with a locked one.
void Set_Mdl_Nam();
// The module a window caption names ("Book1.xlsm - Module1 (コード)"), or "".
std::wstring Chk_Win_Cap(const std::wstring& caption);
// True when the named component of the active project is of an analysed kind (standard module,
// class, user form, designer, document module); a missing component gives False.
bool Chk_Mdl_Typ(const std::wstring& component);
// Reads the current module's pane: Top_Lin, the selection, Crt_Lin, Crt_Col, MRf_StmLin and the
// member at the caret (Get_CML_Inf). False when no module or pane is there, or when the form
// inspector is active with the host's window above the editor.
bool Get_ACp_Inf();
// The member at the line MRf_StmLin of the module MRf_MdlNam: writes the member name (properties
// with "(Get)", "(Let)" or "(Set)"; "%Declare" for the declarations part), kind and sub-kind of the
// current records and Prc_Knd, Mem_SLn, Mem_BLn, Mem_Cnt. Of a procedure written more than once (in
// the branches of an #If), the lines are those of the copy that holds the line. False (nothing
// written) when the module is not analysed; false with Mem_Cnt 0 when no copy of the procedure holds
// the line.
bool Get_CML_Inf();
// Get_CML_Inf for the code module of MRf_MdlNam at hand, which is of an analysed kind; the lines are
// the editor's for the name (the first copy), from which the analysis reads the further copies.
void Get_CML_Inf(const vbe::CodeModule& cm);
// The lines of the member MRf_MemNam of the module MRf_MdlNam. False when the module is not analysed
// or the member is missing (its error number in MMn_LstErr).
bool Get_CMm_Inf();
// The last line of the member that Get_CMm_Inf put into ACp_Inf, with the further copies of it that
// follow (a procedure written in the branches of an #If, or two headers there and one body after
// them): the editor gives the name the lines of each copy one after another. `cm` is the module's.
long Get_Cpy_End(const vbe::CodeModule& cm);
// The API declared at the caret line (continued lines joined) into Api_Nam and the member name;
// MRf_StmTxt keeps the statement examined.
void Chk_Api_Def();
// The selection of the active pane into the selection fields and Sel_Cnt; the selected lines, or in
// mode "C" the selected characters of a one-line selection.
std::wstring Get_Sel_Chr(const std::wstring& mode);

// ---- Code-pane navigation ----------------------------------------------------------------------
// Splits "module.member" into MRf_MdlNam and MRf_MemNam; True when the member exists. Modes 1 to 3
// tell the user what is missing; mode 0 is silent.
bool Chk_Prc_Exs(const std::wstring& key, long mode);
// Shows and focuses the component's code window; with bookmark the caret line is bookmarked.
void Set_Window(const std::shared_ptr<vbe::VBComponent>& component, bool bookmark);
// Moves the pane to the member MRf_MemNam of MRf_MdlNam: line 0 its header, -1 its last line,
// n its n-th line (the start line is 1); selects the word there when given.
void Set_Prc_Pos(long line, const std::wstring& word);
// Mem_SLn and Prc_Pnt of the member MRf_MemNam.
void Get_Prc_Pnt();
// Places the caret on a line of the active pane and selects the word (or a search word) there.
void Sel_Acp_AcL(long line, std::wstring word);
// Shows the current module's code window (a form's designer for the form inspector).
void Dsp_AMd_Win(const std::wstring& tool);
// A remembered position is "module TAB member TAB line within the member".
bool Chk_SLine(const std::wstring& position);  // the caret is elsewhere
void Bak_SLine(const std::wstring& position);  // moves back to it while the member exists

// ---- Editor and project state ------------------------------------------------------------------
bool Chk_Des_Mod();  // design mode; shows or hides the add-in's toolbar to match
bool Chk_Edt_Mod();  // design mode with a code window in front
bool Chk_Run_Fnc();  // Chk_Edt_Mod, telling the user when code cannot be edited now
long Chk_CSA_Key();  // modifiers held: 1 Ctrl, 2 Shift, 4 Alt
// The active project, or nullptr.
std::shared_ptr<vbe::VBProject> Act_Prj();
// The component of that name in the active project, or nullptr.
std::shared_ptr<vbe::VBComponent> Fnd_Cmp(const std::wstring& name);
// The host document's file name as the editor's main caption shows it, or empty.
std::wstring Get_HFl_Nam();
// That name without its extension; empty when no project is open.
std::wstring Get_Prj_Nam();
// Module kind number of a component: its editor type, with document modules refined to 71 (the
// workbook) and 72 (a worksheet); 0 when it does not exist. Writes Mod_Ref::MRf_DspNam (the
// project name for the workbook, the tab name for a worksheet, else empty).
long Rev_Mdl_Typ(const std::wstring& component);
// The product title of the edition with a blank at each end; "" for an unknown edition.
std::wstring Set_Pro_Nam();

// ---- Host application binding ------------------------------------------------------------------
// Finds the host application and its main window once (MMn_HstApp, MMn_HstWHd, MMn_HstTid,
// MMn_HstFlg). quiet is the editor's connect mode: 0 tells the user when the host is another one.
void Ref_Hst_App(long quiet);

// ---- Procedure history and change lists --------------------------------------------------------
// The caret's procedure and line to the front of Prc_His_Col; the declarations part only when
// `declarations` (a person's own registration, which announces what it recorded).
void Set_Sif_Inf(bool declarations = false);
void Add_SIf_His();  // the same as a user command, with feedback
// Mode 1 reads the entry under the key of list 1 (modules) or another (procedures); other modes
// replace it. False while another project than the analysed one is active.
bool Prc_Upd_Inf(long mode, long list, const std::wstring& key, std::wstring& entry);

// ---- Pop-ups and toolbar states ----------------------------------------------------------------
void Dsp_Pop_Mnu(long kind, bool flag);  // 1 the support pop-up, 2 the window-selection pop-up
void Set_Tol_Btn(const std::shared_ptr<vbe::CommandBarControl>& control, const std::wstring& tool);

// ---- Editor window toggles ---------------------------------------------------------------------
void Set_Opt_Win(long mode);  // 1 hides the Immediate, Project and Properties windows; else shows
long Chk_Window(long mode);   // pane index of a split window: 1 the first pane, 2 the last; 0 none
void Spl_Cod_Win();           // splits or unsplits the code window and arranges the panes

// ---- Text and picture helpers ------------------------------------------------------------------
// The code of a character typed into a filter box (full-width marks made half-width), 0 to drop it.
int Chk_Src_Chr(int key, const forms::TextBox& box);
long Chk_Src_Len(const forms::TextBox& box);           // CP932 byte length of the filter's longest word
std::wstring Set_Mdl_Cod(const std::wstring& module);  // the module's code without line labels
std::wstring Set_Mdl_PFx(long kind);                   // export extension of a component type
// Removes a leading numeric line label ("10: x = 1", "10 x = 1") from a statement, in place. Most
// statements begin with a letter: only a digit, a sign, a point or "&" (or a blank before one of them)
// can begin a numeric label, so the rest are left here without a call.
void Del_Num_Label(std::wstring& statement);
// Whether a statement that begins with c0 may begin with a numeric label.
inline bool May_Num_Label(wchar_t c0) {
    return (c0 >= L'0' && c0 <= L'9') || c0 == L' ' || c0 == L'&' || c0 == L'+' || c0 == L'-' || c0 == L'.';
}
// Whether Del_Num_Label may change the text: its first character that is no blank may begin a numeric
// label (behind blanks a label is a number before a colon, and a number begins with a digit, a sign, a
// point or "&").
inline bool May_Lose_Label(std::wstring_view text) {
    const size_t lead = text.find_first_not_of(L' ');
    return lead != std::wstring_view::npos && May_Num_Label(text[lead]);
}
inline void Del_Label(std::wstring& statement) {
    if (May_Lose_Label(statement)) Del_Num_Label(statement);
}
// Rewrites the box's text as a guide message: "\n" breaks the line, a leading "★", "▲", "▼" or "●" is
// orange, the first occurrence of the word (not at the start) takes the search results' highlight.
void Edt_RTx_Msg(forms::RichTextBox& box, const std::wstring& word);
// Sets pure white and pure yellow pixels of the picture box to its form's background colour.
void Rev_Picture(forms::PictureBox& box);

// ---- Editor commands ---------------------------------------------------------------------------
// Runs one of the editor's own menu commands by its short code ("Define", "Resume", "Code", "Obj",
// "Proj", "Prop", "FLay", "Tool", "Imd", "WSpl", "WAlg", "Book", "BookSet", "BookClr", "BookAdd"):
// a missing or disabled control is skipped quietly; one that fails is a damaged editor menu.
void Exc_IDE_Cmd(const std::wstring& code);
void Cls_All_Win();           // closes every code and designer window
void Mov_Prc_His(long mode);  // caret to 1 the definition line, 2 the last edited line, 3 the last line

// After an edit of the editing tools: stamps the analysis time, queues the module for re-analysis and
// marks the per-project file changed.
void Set_Chg_Mdl(const std::wstring& module);

// ---- Statement templates -----------------------------------------------------------------------
// Inserts the template at 1-based position `phrase` of the phrase list at the caret.
void Ins_State(long phrase);
// Expands one template line and writes it at line Sel_SLn + counter (appended when it ends in "|").
void Ins_Line(long counter, const std::wstring& line, const std::wstring& argument);

// ---- Alignment and assignment reversal ---------------------------------------------------------
void Rev_Let_Sta();           // a = b becomes b = a on each selected line

// Whether the word beginning at `at` (0-based) stands in the target of the assignment of its statement
// part: nothing but Let, Set or For and the word's qualifier before it, its element or member after it
// up to the part's " = ", never inside brackets or a string. A condition (If, While, Case) compares,
// so it reads. Keyword: assigned after Set or For. Line continuations count as blanks.
enum class Asg_Kind { None, Plain, Keyword };
Asg_Kind Asg_At(std::wstring_view statement, size_t at);
void Alg_CmA_Pos(long mode);  // aligns the selected lines' 1 trailing comments, 2 "As" clauses

// ---- Re-indentation ----------------------------------------------------------------------------
// Re-indents the body of the procedure at the caret by its blocks, after removing its line labels.
void Rev_Indent();
// The re-indented text of body lines whose declaration line has `base` leading blanks (lines
// joined with CR LF). Rev_Indent writes it back; the steps below work inside it.
std::wstring Rev_Idt_Txt(const std::vector<std::wstring>& body, long base);
void Rev_Idt_Lop();                                           // one collected statement
void Set_Idt_Spc(const std::wstring& statement, bool block);  // one statement to the buffer

// ---- Line labels -------------------------------------------------------------------------------
// Numbers (1) or removes (2) the line labels of the procedure at the caret.
void Set_LNo_Key(long mode);

void Rst_Mod_Sta();

}  // namespace Mod_Sub
