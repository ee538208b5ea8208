// The SQL assistant: a floating window over the editor that shows the SQL a procedure builds in its
// string statements (the statements read as text, the structure around them as SQL comment lines,
// the SQL of the procedures it calls spliced in, its variables as placeholder values with a note),
// and turns SQL from the clipboard back into statements that build it. It holds the floating pop-up
// slot MMn_PopFrm while it is loaded.
#pragma once
#include <array>
#include <string>

#include "core/Mod_Entry.h"
#include "platform/forms/Form.h"
#include "runtime/Collection.h"

namespace forms {
class RichTextBox;
class PictureBox;
class Label;
class Menu;
}  // namespace forms

class Frm_SQLCp : public forms::Form {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_SQLCp";
    static constexpr wchar_t Cnt_Mrk = L'\0';  // a line continuation while a statement is assembled
    // While the text is built, the code between the literals stands between these two marks: a name
    // there is a variable, the same letters inside a literal are SQL. Gone from the text shown.
    static constexpr wchar_t Cod_Beg = L'\xEFF0', Cod_End = L'\xEFF1';
    Frm_SQLCp();

    forms::PictureBox* FPc_CmdLB = nullptr;
    forms::Label* FLb_Copy = nullptr;
    std::array<forms::Label*, 6> FLb_CnvCd{};
    std::array<forms::Label*, 2> FLb_RevVC{};
    forms::PictureBox* FPc_SQLCd = nullptr;
    forms::RichTextBox* FRt_SQLCd = nullptr;
    forms::Menu* FMn_PopUp = nullptr;
    std::array<forms::Menu*, 6> FMn_CnvCd{};

    // The target variables as the menu items name them ("strSQL", "strWHERE" and four empty ones).
    static const std::array<const wchar_t*, 6> Cnv_Cap;

    // ---- state of the member shown ----
    bool SQC_ActFlg = false;
    Mod_Entry::Wrp_Col SQC_CtlCol;
    std::wstring SQC_MdlNm, SQC_MemNm, SQC_SqlTxt;
    long SQC_VNmFlg = 0;                      // 0 placeholder values, 1 variable names
    vb::Collection<std::wstring> SQC_RefSql;  // SQL a called member builds, by its name
    vb::Collection<std::wstring> SQC_VCsCol;  // names that count as variables (constants: their value)
    vb::Collection<std::wstring> SQC_VarCol;  // the target variables offered

    // ---- SQL text from code ----
    std::wstring Get_Sql_Cod(const std::wstring& module, const std::wstring& member);
    std::wstring Get_Mem_Sql(const std::wstring& module, const std::wstring& member);
    std::wstring Chk_Sql_Cod(const std::wstring& sta);
    static std::wstring Rev_Sql_Cod(const std::wstring& text, bool mark = false);
    static std::wstring Del_Cod_Mrk(std::wstring text);
    std::wstring Rev_Ref_Sql(const std::wstring& text);
    void Get_VCs_Inf(const std::wstring& module, const std::wstring& member);
    std::wstring Rev_VCs_Lin(const std::wstring& line);
    bool Chk_Str_Cod(const std::wstring& text);

    // ---- SQL text to code ----
    void FMn_CnvCd_Click(int Index);
    static std::wstring Cnv_Sql_Cod(const std::wstring& line, const std::wstring& var);

    // ---- colouring ----
    void Set_KWd_SQL(forms::RichTextBox& box);

    // ---- the window ----
    void FMn_Copy_Click();
    void FMn_RevVC_Click(int Index);
    void Dsp_Sql_Cod();
    void Sav_Frm_Inf();
    void Dsp_PUp_Mnu();

private:
    void Design() override;
    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void Form_Unload(int& Cancel);
    void Form_KeyUp(int& KeyCode, int Shift);
    void FRt_SQLCd_KeyDown(int& KeyCode, int Shift);
    void FRt_SQLCd_MouseUp(int Button, int Shift, float X, float Y);
    void FLb_Copy_Click();
    void FLb_CnvCd_Click(int Index);
    void FLb_RevVC_Click(int Index);
    void FMn_ReDis_Click(int Index);
    void Tak_Fcs();

    bool rsz_ = false;
};
