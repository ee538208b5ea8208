// Core state of the add-in's windows: the message box's flag and parameters, the form colour of the
// form kit, the frame offsets, the editor's and word processor's main windows, and the flags the
// control wrappers and custom buttons share with the editor hooks. (The host's main window and the
// active tool window are in Mod_Main_Sta.h.)
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/Controls.h"

namespace forms {
class Form;
}

namespace Mod_Main {

// Parameters of the message window, written by Srv_Dsp_Msg just before it shows the window.
struct Msg_Prm {
    std::wstring Text;             // the message, "|" still marking the line breaks
    long Icon = 0;                 // 0 none, 1 critical, 2 question, 3 exclamation, 4 information
    long Buttons = 0;              // 0 OK, 1 OK/Cancel, 3 Yes/No/Cancel, 4 Yes/No
    forms::Form* Owner = nullptr;  // the window over which the box is centred
    long Result = 0;               // 1 OK, 2 Cancel, 6 Yes, 7 No
};

struct Ui_Sta {
    bool MMn_MsgFlg = false;       // a message box is up
    Msg_Prm MMn_MsgPrm;
    forms::Color MMn_FrmClr = 0;   // the form kit's current form colour
    float MMn_FrmOfsX = 0;         // client-area offset of a form from its window corner, pixels
    float MMn_FrmOfsY = 0;
    long MMn_VBIWHd = 0;           // the editor's main window
    long MMn_WrdHWd = 0;           // the word processor's main window the document generation works with
    bool MMn_TxtKey = false;       // a window moved the focus into a text box itself
    bool MMn_ScrUpd = false;       // the program itself writes a code scroll bar
    bool MMn_RszSkp = false;       // the window-size adjustment was just switched on
    // Shared with the editor hooks.
    bool MPs_LstRBt = false;       // the last press on a wrapped list view or label was the right button
    long MPs_LstRIx = 0;           // selected item of the list view at that right press, 0 = none
    bool MPs_LBtDwn = false;       // the left button went down on a tool window's code scroll bar
    // The tool-window frame.
    bool MMn_MaxFlg = false;       // the start-up maximisation of a code or designer window is done
    forms::Form* MMn_PopFrm = nullptr;  // the floating pop-up (definition, snippet, SQL assistant)
    // Caret helper of the tool-window framework.
    long MMn_CrtX = 0;             // the caret of the current code window in screen pixels (0: none found)
    long MMn_CrtY = 0;
};
extern Ui_Sta Ui;

inline bool& MMn_MsgFlg = Ui.MMn_MsgFlg;
inline Msg_Prm& MMn_MsgPrm = Ui.MMn_MsgPrm;
inline forms::Color& MMn_FrmClr = Ui.MMn_FrmClr;
inline float& MMn_FrmOfsX = Ui.MMn_FrmOfsX;
inline float& MMn_FrmOfsY = Ui.MMn_FrmOfsY;
inline long& MMn_VBIWHd = Ui.MMn_VBIWHd;
inline long& MMn_WrdHWd = Ui.MMn_WrdHWd;
inline bool& MMn_TxtKey = Ui.MMn_TxtKey;
inline bool& MMn_ScrUpd = Ui.MMn_ScrUpd;
inline bool& MMn_RszSkp = Ui.MMn_RszSkp;
inline bool& MPs_LstRBt = Ui.MPs_LstRBt;
inline long& MPs_LstRIx = Ui.MPs_LstRIx;
inline bool& MPs_LBtDwn = Ui.MPs_LBtDwn;
inline bool& MMn_MaxFlg = Ui.MMn_MaxFlg;
inline forms::Form*& MMn_PopFrm = Ui.MMn_PopFrm;
inline long& MMn_CrtX = Ui.MMn_CrtX;
inline long& MMn_CrtY = Ui.MMn_CrtY;

// A bitmap resource of the add-in by number: 7 the tool windows' banner, 11 to 14 the message-box
// pictures, 701 to 704 the custom-button faces, every other number from 100 to 999 a command-bar
// face (16 by 16, pure yellow for the background). Raises 326 for any other number.
forms::Picture Lod_Res_Pic(long id);

// A face of the add-in's image lists by its image key: the module, member and variable kinds, the tool
// windows' tool bar, the search rows, the snippet tree (16 by 16, pure yellow for the background, drawn
// by tools/faces into resources/faces/). Raises 326 for a key without a face.
forms::Picture Lod_Key_Pic(std::wstring_view key);
// Adds the faces of these keys to an image list, which shows their yellow as the background.
void Add_Key_Pic(forms::ImageList& il, const std::vector<std::wstring_view>& keys);

}  // namespace Mod_Main
