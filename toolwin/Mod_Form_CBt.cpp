// The custom-button router.
#include "toolwin/Mod_Form_CBt.h"

#include <algorithm>
#include <iterator>

#include "core/Mod_Entry.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Ui.h"
#include "platform/forms/Form.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"

namespace Mod_Form {

namespace {

// The buttons the forms implement a click handler for, in the order they are tested.
constexpr const wchar_t* Btn_Key[] = {
    L"FBt_Add", L"FBt_AddBF", L"FBt_Align", L"FBt_Back", L"FBt_Buttun", L"FBt_CanAn", L"FBt_CanBd",
    L"FBt_Cancel", L"FBt_Check", L"FBt_ClrCh", L"FBt_Close", L"FBt_Code", L"FBt_Decla", L"FBt_Default",
    L"FBt_Delete", L"FBt_Diff", L"FBt_DspGd", L"FBt_Edit", L"FBt_Export", L"FBt_FCopy", L"FBt_Foldr",
    L"FBt_FontS", L"FBt_Font", L"FBt_Insert", L"FBt_Jump", L"FBt_List", L"FBt_LSize", L"FBt_Node",
    L"FBt_NoRef", L"FBt_Normal", L"FBt_OK", L"FBt_OpenDc", L"FBt_Propr", L"FBt_Redo", L"FBt_Replace",
    L"FBt_Report", L"FBt_Reverce", L"FBt_RevRH", L"FBt_Search", L"FBt_SelCf", L"FBt_SetIc", L"FBt_Setup",
    L"FBt_SLine", L"FBt_StaDf", L"FBt_StaRf", L"FBt_TabOdr", L"FBt_TplRf", L"FBt_Update", L"FBt_Start",
};
// The buttons whose handler takes the button's index.
constexpr const wchar_t* Idx_Key[] = {L"FBt_Buttun", L"FBt_Diff", L"FBt_Font", L"FBt_StaRf",
                                      L"FBt_LSize", L"FBt_OpenDc", L"FBt_SelCf"};

bool In(const std::wstring& key, const auto& list) {
    return std::any_of(std::begin(list), std::end(list), [&](const wchar_t* k) { return key == k; });
}

}  // namespace

bool Is_CBt_Rou(const std::wstring& name) { return In(name, Btn_Key); }

void Exc_CBt_Evt(forms::PictureBox& pic, const std::wstring& evt) try {
    if (vb::Left(pic.Name(), 3) != L"IB_") return;
    const long face = evt == L"Up" ? 701 : evt == L"Down" ? 702 : 0;
    if (face != 0) {
        pic.PaintPicture(Mod_Main::Lod_Res_Pic(face), 0, 0, pic.Width(), pic.Height());
        return;
    }
    forms::Form& frm = pic.Parent();
    std::wstring key = pic.Name().substr(3);
    frm.Controls(L"LB_" + key);  // the pair's caption must exist
    long index = -1;
    if (const size_t p = key.rfind(L'_'); p != std::wstring::npos && vb::IsNumeric(key.substr(p + 1))) {
        index = static_cast<short>(vb::CLng(key.substr(p + 1)));
        key = key.substr(0, p);
    }
    if (!In(key, Btn_Key)) return;
    forms::Args args;
    if (In(key, Idx_Key) || (key == L"FBt_Start" && index != -1)) args.emplace_back(static_cast<int>(index));
    forms::CallByName(frm, key + L"_Click", forms::VbMethod, std::move(args));
    // The click may have changed its own or another button's state: the faces follow at once, not at
    // the pointer's next move (a window the click closed has none left). Only the kit's faces, which lie
    // over their buttons, are refreshed.
    const std::vector<forms::Form*> loaded = forms::Forms();
    if (std::find(loaded.begin(), loaded.end(), &frm) != loaded.end() &&
        (index < 0 ? frm.Find_Control(key) : frm.Find_Control(key, static_cast<int>(index))))
        Mod_Entry::Set_Cmd_Img(&frm);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Exc_CBt_Evt");
}

}  // namespace Mod_Form
