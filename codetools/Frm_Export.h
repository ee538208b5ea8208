// The disabled-code manager: the store of code taken out of modules (ExpCol, kept in the per-project
// file) with its entry list and code view. A block of selected lines is exported as one numbered entry,
// a marker comment standing in its place; the entry can be imported back at the caret or deleted.
//
// The store as data: an entry is a header item "%%EH <number>|<date>|<time>|<module>|<procedure>|
// <project>" and the code items after it, one per line, up to the next header. Numbers are "C" and four
// digits. Items before the first header, and headers whose number a row already shows, are kept in the
// store as they are and never shown.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "toolwin/Tol_Frm.h"

class Cls_Split;
namespace forms {
class ListView;
class RichTextBox;
class ListItem;
}  // namespace forms

namespace Frm_Export_Sto {

// The marker comment's text before the entry number.
inline constexpr const wchar_t* Mrk_Txt = L"'├─ここに定義されていたコードがエクスポートされています。(";
inline constexpr const wchar_t* Mrk_End = L"：この行は削除しないでください）";

struct Exp_Hed {
    std::wstring No, Dat, Tim, Mdl, Mem, Prj;
};
// Whether a store item starts an entry.
bool Is_Hed(const std::wstring& item);
// Whether a stored code line is a member's attribute line, which the editor hides ("Attribute Item.VB_UserMemId = 0").
bool Is_Atr_Lin(std::wstring_view item);
// The fields of a header item (missing ones empty).
Exp_Hed Get_Hed(const std::wstring& item);
// The number of a new entry from the numbers of the list in its order (highest first): the first
// well-formed one plus one, "C0001" without one; "" past "C9999".
std::wstring Nxt_Exp_No(const std::vector<std::wstring>& numbers);
// The entry's code lines, each followed by CR LF; "" when no entry has that number.
std::wstring Get_Code(const std::wstring& no);
// The entry's code as the editor shows it: its lines without the members' attribute lines.
std::wstring Get_Shw_Cod(const std::wstring& no);
// Removes the entry (header and code items); nothing when absent.
void Del_Code(const std::wstring& no);
// The marker line for an entry whose first line had `indent` blanks.
std::wstring Mrk_Lin(long indent, const std::wstring& no);
// The entry number of a marker the text holds, or "".
std::wstring Fnd_Mrk_No(const std::wstring& text);
// Code as the view shows it: a common indent of 5 or more shown as 4; every line ends in CR LF.
std::wstring Dsp_Idt_Txt(const std::wstring& text);

}  // namespace Frm_Export_Sto

class Frm_Export : public Mod_Form::Tol_Frm {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_Export";
    Frm_Export();
    ~Frm_Export() override;

    void FBt_Export_Click();
    void FBt_Delete_Click();
    void FOb_Split_Resize(forms::Control& pane);

    // The mode: "E" export, "I" import, "S" entries but none shown, "N" nothing; "" before the first
    // refresh.
    const std::wstring& Mode() const { return Exp_Mod; }

    forms::ListView* FLv_Title = nullptr;
    forms::RichTextBox* FRt_Code = nullptr;
    forms::CommandButton* FBt_Export = nullptr;
    forms::CommandButton* FBt_Delete = nullptr;

private:
    // ---- Tol_Frm ----
    Mod_FormS::Standard_Frame_Options Frame_Options() const override;
    void Design_Own() override;
    void Load_Own() override;
    Caret_Read Reads_Caret() const override { return Caret_Read::None; }
    bool Refresh_Own(const vb::Variant& arg) override;
    void After_Tail(const vb::Variant& arg) override;
    bool Refresh_Passes_Errors() const override { return true; }
    void Layout_Own() override;
    void Focus_Own(long under) override;
    void Unload_Own() override;
    std::vector<std::wstring> Drawn_Lists() const override { return {L"FLv_Title"}; }

    void Form_KeyUp(int& KeyCode, int Shift);
    void FLv_Title_ItemClick(forms::ListItem& Item);
    void FLv_Title_MouseDown(int Button, int Shift, float X, float Y);
    void Itm_Clk();

    // The list and the buttons.
    void Set_Title();
    void Set_Cmd_Btn();
    void Sav_Frm_Inf();
    // The store operations.
    void Exp_Code();
    void Imp_Code(const std::wstring& no);
    void Del_Exp_Hed();
    void Set_Code(const std::wstring& no);
    void Set_Exp_Cod(const std::wstring& text);
    // The code view: emptied, a guide, or a heading over coloured code.
    void Clr_Code();
    void Set_Gid(const std::wstring& guide);
    void Fil_Code(const std::wstring& heading, const std::wstring& display);

    std::wstring Exp_Mod;
    bool shw_ = false;  // the code view shows an entry or a selection
    std::unique_ptr<Cls_Split> FOb_Split;
};
