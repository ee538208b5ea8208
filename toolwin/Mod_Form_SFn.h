// Sub-function dialogs opened by name, the tool windows' button bars, and the faces of the add-in's
// command-bar buttons.
#pragma once
#include <memory>
#include <string>

#include "platform/win32/Win_Clip.h"
#include "platform/win32/Win_Gdi.h"
#include "runtime/Vb_Err.h"

namespace forms {
class Form;
}
namespace vbe {
class CommandBarControl;
}

namespace Mod_Form {

// Shows the named dialog modally (owned by `owner` when given) and returns when it has closed. The
// floating pop-up is closed first; dialogs that change code are refused, with a message, while code
// cannot be edited; the options dialog closes every window of the add-in first. The focus timer is
// off while the dialog is up; after the line-label and trace dialogs the analysis is refreshed. A
// dialog that cannot be shown is reported to the user. A name that is not a sub-function dialog's
// raises 5.
void Exc_SFn_Frm(const std::wstring& name, forms::Form* owner);

// Which buttons of the tool window's button bar FTb_FncBt show (not the one that opens the window
// itself; separators only between shown buttons), and the bar's width up to its last button.
void Set_Cmd_Bar(forms::Form& frm);

// What the user had on the clipboard (text, rich text and a picture), kept while the clipboard carries
// something else, and put back.
struct Clp_Sav {
    bool saved = false;
    std::wstring text, rtf;
    win32::HBITMAP bmp = 0;
    Clp_Sav() = default;
    Clp_Sav(const Clp_Sav&) = delete;
    Clp_Sav& operator=(const Clp_Sav&) = delete;
    ~Clp_Sav() {
        if (bmp) win32::DeleteObject(bmp);
    }
    bool Save() {
        if (saved) return true;
        const long err = vb::On_Error_Resume([&] {
            text = win32::Clipboard::GetText(win32::Clipboard::vbCFText);
            rtf = win32::Clipboard::GetText(win32::Clipboard::vbCFRTF);
            bmp = win32::Clipboard::GetData();
        });
        saved = err == 0;
        return saved;
    }
    bool Restore() {
        return vb::On_Error_Resume([&] {
                   win32::Clipboard::Clear();
                   if (!text.empty()) win32::Clipboard::SetText(text, win32::Clipboard::vbCFText);
                   if (!rtf.empty()) win32::Clipboard::SetText(rtf, win32::Clipboard::vbCFRTF);
                   if (bmp) win32::Clipboard::SetData(bmp);
               }) == 0;
    }
};

// Pastes the face whose number the button's Tag holds: the 16 by 16 resource bitmap, its pure yellow
// drawn in the button-face colour. The face goes through the clipboard, so what the user had there is
// put back afterwards. Tries up to 17 times while the clipboard is held elsewhere; never raises.
void Set_TBr_Img(const std::shared_ptr<vbe::CommandBarControl>& button);

}  // namespace Mod_Form
