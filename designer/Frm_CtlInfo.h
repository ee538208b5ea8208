// The property dialog: the standard properties of the one designer control selected in the control
// information window, written back to the control on 適用 (every field whose property exists; the
// position fields only when their text changed). A field whose property the control lacks is empty
// and disabled, and its Enabled state is the only record that the property exists.
#pragma once
#include <array>
#include <memory>

#include "core/Mod_Entry.h"
#include "platform/forms/Form.h"

namespace vbe {
class Control;
}
namespace forms {
class CommandButton;
class Frame;
class Label;
class TextBox;
}  // namespace forms

class Frm_CtlInfo : public forms::Form {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_CtlInfo";
    Frm_CtlInfo();

    void FBt_Update_Click();  // public: the image buttons reach them by name
    void FBt_Cancel_Click();
    void FBt_FontS_Click();

    forms::TextBox *FTx_CtlNm = nullptr, *FTx_TabIx = nullptr, *FTx_CapTx = nullptr, *FTx_TolTp = nullptr,
                   *FTx_Tag = nullptr, *FTx_HlpId = nullptr, *FTx_Left = nullptr, *FTx_Top = nullptr,
                   *FTx_Width = nullptr, *FTx_Height = nullptr;
    forms::Label *FLb_TabStB = nullptr, *FLb_EnablB = nullptr, *FLb_VsiblB = nullptr, *FLb_Font = nullptr,
                 *FLb_Title = nullptr;
    forms::Frame* FFr_Font = nullptr;

private:
    Mod_Entry::Wrp_Col FCl_Wrp;
    std::shared_ptr<vbe::Control> ctl_;  // the designer control being edited
    std::array<double, 4> pos_{};        // Left, Top, Width, Height as read at load

    void Design() override;
    void Form_Load();
    void Form_Activate();
    void Form_KeyUp(int& KeyCode, int Shift);
    void Form_Resize();
    void Form_Unload(int& Cancel);
    void FTx_CtlNm_LostFocus();
    void FLb_TabStB_Click();
    void FLb_EnablB_Click();
    void FLb_VsiblB_Click();
    void Set_Fnt_Cap();
};
