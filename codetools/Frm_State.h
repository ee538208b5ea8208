// The statement template editor: a modal dialog with a one-line title and a multi-line body. It reads
// the hand-over of the statement templates window when it loads and writes it when it closes: the
// cleaned title and the body as one phrase-list line's body ("#vbCrLf#" for each line break) on
// confirmation, both empty when cancelled or closed from the title bar.
#pragma once
#include <string>

#include "core/Mod_Entry.h"
#include "platform/forms/Form.h"

namespace Frm_State_Cln {
// The outcome of cleaning the editor's two inputs.
enum class Sta_Err { None, No_Title, No_Body, Sep_Title, Too_Long };
struct Sta_Cln {
    Sta_Err Err = Sta_Err::None;
    std::wstring Ttl, Txt;  // set when Err is None
};
// The title loses its line breaks and TABs, then its outer blanks, and must not be empty nor hold the
// phrase list's separator; the body must hold more than line breaks, TABs and blanks. The body's line
// breaks (a CR LF pair, a lone CR or LF) become "#vbCrLf#", its TABs go, trailing blanks are cut and
// then one trailing "#vbCrLf#". The phrase line they make (title, separator, body) must fit the phrase
// list's bound Sta_Max_Len.
Sta_Cln Cln_Sta_Inp(const std::wstring& title, const std::wstring& body);
}  // namespace Frm_State_Cln

class Frm_State : public forms::Form {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_State";
    Frm_State();

    void FBt_Cancel_Click();
    void FBt_OK_Click();

    forms::TextBox* FTx_Title = nullptr;
    forms::TextBox* FTx_State = nullptr;

private:
    Mod_Entry::Wrp_Col FCl_Wrp;

    void Design() override;
    void Form_Load();
    void Form_Activate();
    void Form_KeyUp(int& KeyCode, int Shift);
    void Form_QueryUnload(int& Cancel, int UnloadMode);
    void Form_Unload(int& Cancel);
    // The hand-over of the templates window.
    void Put_Hnd(const std::wstring& title, const std::wstring& body);
};
