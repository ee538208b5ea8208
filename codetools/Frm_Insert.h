// The statement templates window: the phrase list StaCol as rows, the selected template's title and
// coloured body, Add, Edit and Delete through the editor Frm_State, and Insert at the caret. It
// changes the list in memory only; the disconnection writes the phrase file.
//
// A phrase list line is the title, "#||||#", then the body with every line break as "#vbCrLf#"; it is
// well formed when the separator starts at character 2 or later. Each row carries its entry's position
// in StaCol in its Tag and shows that number, so a malformed entry (no row) never shifts the rows after
// it onto the wrong templates.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "toolwin/Tol_Frm.h"

class Cls_Split;
namespace forms {
class ListView;
class ListItem;
class RichTextBox;
class TextBox;
class Label;
}  // namespace forms

namespace Frm_Insert_Txt {
// The preview's text of a body: one blank before every line, trailing blanks of the whole cut.
std::wstring Dsp_Sta_Txt(const std::wstring& body);
// The body back from the preview's plain text (its empty line above, then the display text) with
// real line breaks.
std::wstring Rev_Sta_Txt(const std::wstring& preview);
// The row number: right-aligned in two characters.
std::wstring Row_No(long n);
}  // namespace Frm_Insert_Txt

class Frm_Insert : public Mod_Form::Tol_Frm {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_Insert";
    Frm_Insert();
    ~Frm_Insert() override;

    // The editor's hand-over: filled before it opens, read after it closed (an empty body: cancelled).
    std::wstring Sta_Ttl() { return sta_ttl_; }
    void Sta_Ttl(std::wstring v) { sta_ttl_ = std::move(v); }
    std::wstring Sta_Txt() { return sta_txt_; }
    void Sta_Txt(std::wstring v) { sta_txt_ = std::move(v); }

    void FBt_Add_Click();
    void FBt_Edit_Click();
    void FBt_Insert_Click();
    void FBt_Delete_Click();
    void FOb_Split_Resize(forms::Control& pane);

    forms::ListView* FLv_Title = nullptr;
    forms::TextBox* FTx_Title = nullptr;
    forms::RichTextBox* FRt_State = nullptr;
    forms::CommandButton* FBt_Add = nullptr;
    forms::CommandButton* FBt_Edit = nullptr;
    forms::CommandButton* FBt_Delete = nullptr;
    forms::CommandButton* FBt_Insert = nullptr;

private:
    // ---- Tol_Frm ----
    Mod_FormS::Standard_Frame_Options Frame_Options() const override;
    void Design_Own() override;
    void Load_Own() override;
    Caret_Read Reads_Caret() const override { return Caret_Read::None; }
    bool Refresh_Own(const vb::Variant& arg) override;
    void Layout_Own() override;
    void Focus_First(long under) override;
    void Unload_Own() override;
    std::vector<std::wstring> Drawn_Lists() const override { return {L"FLv_Title"}; }

    void Form_KeyUp(int& KeyCode, int Shift);
    void FLv_Title_ItemClick(forms::ListItem& Item);
    void FLv_Title_DblClick();
    void FLv_Title_MouseDown(int Button, int Shift, float X, float Y);
    void FTx_Title_GotFocus();
    void FRt_State_GotFocus();
    void FPc_State_Resize();
    void Itm_Clk();

    void Set_Title();
    void Set_State();
    // The rows from StaCol, the row of entry `pos` selected (none: 0).
    void Fil_Rows(long pos);
    // The selected row's entry position in StaCol, 0 without one.
    long Sel_Pos() const;
    void Shw_Sta(const std::wstring& body);
    void No_Row();

    std::wstring sta_ttl_, sta_txt_;
    std::unique_ptr<Cls_Split> FOb_Split;
};
