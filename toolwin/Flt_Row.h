// The filter row of a list window: a caption, the filter box FTx_SelCh, the drop-down button
// FPc_DDLIx and the drop-down list FLv_DDLst of the words used before. Typing narrows the window's
// main list: it is emptied while the longest word is shorter than the window's minimum (in CP932
// bytes), rebuilt once it is long enough, not after a separator key, and at once on Enter. The
// drop-down records the current text, offers the window's word history newest first, puts a picked
// word into the box, and deletes a word with every older one.
//
// The row is written once; each window describes how its row differs in a profile (Flt_Prf) and
// gives the row its own steps: what its change handler does before the shared part, its rebuild and
// its clear command. The window forwards its event handlers to the row.
#pragma once
#include <functional>
#include <string>

#include "core/Mod_SysInf.h"

namespace forms {
class Control;
class Form;
class ListItem;
class ListView;
class TextBox;
}  // namespace forms

namespace Flt_Row {

// How a window's filter row differs from another's.
struct Flt_Prf {
    const wchar_t* Form;                            // the window (error places)
    const wchar_t* Main;                            // its main list
    long His;                                       // its element of Src_Wrd_His
    Mod_SysInf::Byte Mod_SysInf::Sys_Inf_A::*Min;   // bytes the longest word needs before typing rebuilds
    Mod_SysInf::Long Mod_SysInf::Sys_Inf_A::*Flt_BC;  // the main list's back colour while filtered
    const wchar_t* Sep;                             // keys after which typing does not rebuild
    bool Colon;                                     // ":" may be typed into the box
    bool Down_Any;                                  // Down moves on also with Shift, Ctrl or Alt
    bool Enter_Any;                                 // Enter closes the drop-down also with them
};

// One word of a filter text tested against its target (what the word's leading character chose): an
// empty word matches; a word with "*" must match the whole target as a Like pattern, both upper-cased
// (a pattern Like refuses matches nothing); any other word must occur in the target in any case.
bool Chk_Flt_Wrd(const std::wstring& target, const std::wstring& word);

// What a change of the filter text does to the main list: n the longest word's bytes, key the last
// key let into the box (13 after Enter).
enum class Flt_Act { Keep, Empty, Rebuild };
Flt_Act Flt_Rbd(const Flt_Prf& p, long n, long key);

class Flt_Box {
public:
    struct Steps {
        std::function<void()> Rebuild;  // the window's rebuild of its main list
        std::function<void()> Change;   // the window's change handler
        std::function<void()> Clear;    // the window's clear command (FBt_ClrCh_Click)
    };
    Flt_Box(forms::Form& f, const Flt_Prf& p, Steps s);

    // The row's controls, created by the window's design inside `strip`; the drop-down list and its
    // pop-up menu on the window itself.
    static void Design(forms::Form& f, forms::Control& strip);
    // Fonts, colours and the drop-down list's column at load.
    void Load();
    // Lays the row out side by side inside its strip from `left`; returns the right edge.
    float Layout(float left);

    // The last key let into the box: 13 after Enter or a "//" expansion, 0 after a refused key.
    long SelCh_Key = 0;

    // The change handler's shared steps, after the window has set its mode: "//" expanded to "/*",
    // the caret's module and a blank; then the main list emptied, rebuilt or kept.
    void Chg_Txt();
    void Key_Press(int& KeyAscii);
    // A character typed in the main list goes to the box: the first replaces the filter text, the
    // next ones follow it.
    void Lst_Key_Press(int& KeyAscii);
    void Key_Up(int KeyCode, int Shift);
    void Dsp_DDL_Viw();
    void DDL_Ix_Move();
    void DDL_Click();
    void DDL_Key_Up(int KeyCode, int Shift);
    void DDL_Mouse_Up(int Button);
    void Lst_Dl();

    forms::TextBox& Box() const;
    forms::ListView& DDL() const;

private:
    forms::Form& f_;
    const Flt_Prf& p_;
    Steps s_;
};

}  // namespace Flt_Row
