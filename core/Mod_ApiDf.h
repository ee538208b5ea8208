// The Windows calls the add-in needs, behind small operations: window text and class, topmost state,
// combo-box messages, the common dialogs, special folders, recolouring pictures, the foreground
// window, the window order, the computer name, help, and pasting into the spreadsheet or word
// processor (Exc_Cpy_App).
#pragma once
#include <array>
#include <initializer_list>
#include <string>

#include "platform/forms/Form.h"
#include "runtime/Vb_Variant.h"

namespace Mod_ApiDf {

std::wstring Get_Win_Cap(long hwnd);  // "" when the window has no text
std::wstring Get_Win_Cls(long hwnd);
void Set_Win_Top(long hwnd);
void Rel_Win_Top(long hwnd);  // only a topmost window is changed

// Selects the item without a click event; the message's answer.
long MAp_CbLix_Set(forms::ComboBox& cbo, long index);
// Sizes the drop-down list of a combo box (not of the simple style) to its items, within the form.
void MAp_CbLst_Set(forms::ComboBox& cbo, forms::Form& frm);

// Colour dialog: the colour chosen, -1 when cancelled. The custom colours stay in `custom`.
long Get_Color(long owner, long color, std::array<long, 16>& custom);
// Open-file dialog (mode 1; any other mode saves): the path chosen, "" when cancelled.
std::wstring Dsp_Fil_Dlg(long mode, forms::Form* owner, const std::wstring& filter, const std::wstring& folder,
                         const std::wstring& title, const std::wstring& file);
// Folder dialog: a number as `start` is the root of the tree, an existing folder is preselected.
std::wstring Get_Folder(forms::Form* owner, const std::wstring& title, const vb::Variant& start, bool newButton);
std::wstring Get_Spe_Fdr(long csidl);  // "" when the folder has no path
// The Office install folder under the program-files folders of the desktop's drive that holds the
// program (the newest version), ending with "\"; "" when none does.
std::wstring Sch_Off_Fdr(const std::wstring& exe);

// Replaces every pixel of one colour on the picture box's surface.
void Chg_Pxl_Col(forms::PictureBox& pic, long from, long to);
// Every pixel of one of the colours `from` in [0, w) x [0, h) of a device context made `to`, the
// pixels read and written at once.
void Rpl_Pxl(long dc, int w, int h, std::initializer_list<long> from, long to);
// Loads a bitmap resource (a negative number: the present content) into the form's work picture
// FPc_BitMap, recolours it and gives the target a copy.
void Rev_Image(long resource, forms::PictureBox& target, long from, long to);

// Brings the window to the foreground; the system's foreground lock time-out is put back afterwards.
void Set_For_Grd(long hwnd, long threadId);
// The first window below `hwnd` in the window order that is the editor's or the host's main window,
// or with `word` the word processor's of the document generation (0 when none).
long Get_Nxt_Win(long hwnd, bool word);
std::wstring Get_Cmp_Nam();

// Starts the spreadsheet ("Excel") or word processor ("Word") and pastes the clipboard into its new
// window; tells the user when that cannot be done.
void Exc_Cpy_App(const std::wstring& app);
// How long the started program is waited for until it is ready for input, milliseconds.
inline constexpr unsigned long Cpy_App_Idl_Ms = 30000;

struct Fnt_Inf {
    std::wstring Name;
    long Size = 0;
    bool Bold = false;
    bool Italic = false;
    bool Strike = false;
    bool Under = false;
};
// Font dialog; True (and the record updated) when the user chose a font.
bool Sel_Fnt_Inf(Fnt_Inf& font, bool effects, long maxSize);

// Opens the help: -1 the contents, -2 the keyword index, else the topic with that context number.
long Disp_Help(long topic);
// Any mode but 1 closes every help window when one is open.
void Ctl_Hlp_Prc(long mode);

}  // namespace Mod_ApiDf
