// The line-label dialog: numbers the executable lines of the selected procedure, the selected
// module or every analysed module for error handling, or removes the numbers, with a progress strip
// over the status bar.
#pragma once
#include "core/Mod_Entry.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

class Frm_LinNo : public forms::Form {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_LinNo";
    Frm_LinNo();

    forms::Frame* FFr_Scope = nullptr;
    forms::Frame* FFr_Mode = nullptr;
    forms::CommandButton* FBt_Start = nullptr;
    forms::CommandButton* FBt_Cancel = nullptr;
    forms::StatusBar* FSb_Info = nullptr;
    forms::PictureBox* FPc_Prog = nullptr;   // the progress strip laid over the status bar
    forms::Label* FLb_PrgTx = nullptr;       // its status text
    forms::PictureBox* FPc_PrgFr = nullptr;  // the progress bar's frame
    forms::Label* FLb_PrgBr = nullptr;       // the bar

    // Public: the image buttons reach them by name.
    void FBt_Start_Click();
    void FBt_Cancel_Click();
    // Sets (1) or removes (2) the line labels in the chosen scope.
    void Set_LinNo(long mode);
    // The same in the component being visited, for every member or only the named procedure.
    void Set_LNo_Lop(long mode, const std::wstring& component, const std::wstring& procedure);

    forms::OptionButton& FOp_Scope(int index);  // 0 the procedure, 1 the module, 2 every module
    forms::OptionButton& FOp_Mode(int index);   // 0 set, 1 remove

private:
    Mod_Entry::Wrp_Col FCl_Wrp;  // the control wrappers, kept while the dialog is loaded

    void Design() override;
    void Form_Load();
    void Form_Activate();
    void Form_KeyUp(int& KeyCode, int Shift);
    void Form_Unload(int& Cancel);
};
