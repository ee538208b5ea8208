// The snippet assistant: a floating window beside the caret that browses the snippet index, fills in
// a snippet's placeholders and prompts and inserts it. It holds the floating pop-up slot MMn_PopFrm
// while it is loaded. Frm_Snippet.cpp: the index record, the search words and the search;
// Frm_Snippet_Tag.cpp: the placeholders; Frm_Snippet_Win.cpp: the window, its keys, commands and the
// use history; Frm_Snippet_Vew.cpp: the tree, list and history views and the placement;
// Frm_Snippet_Ins.cpp: the insertion.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/Form.h"
#include "runtime/Collection.h"

#include "core/Mod_Entry.h"

namespace forms {
class RichTextBox;
class PictureBox;
class Label;
class TextBox;
class TreeView;
class Node;
class ImageList;
}  // namespace forms

// One line of the snippet index: six fields separated by "|~f~f|", line breaks of the code written
// as "|~n~n|".
struct Snp_Dtl {
    std::wstring Fdr;  // folder path, its components joined with "\"
    std::wstring Key;  // identifier within the folder (the use history's key)
    std::wstring Ttl;  // title
    std::wstring Dsc;  // one-line description
    std::wstring Cod;  // the snippet's code, line breaks restored
    std::wstring Prm;  // prompt tags, separated by single blanks
};

// What the placeholders of a snippet stand for at the moment of insertion.
struct Snp_Val {
    std::wstring Dat;                // today's date, "YYYY/MM/DD" with the system's separator
    std::wstring Tim;                // the time, "HH:MM:SS" with the system's separator
    std::wstring UsrNm, CmpNm;       // the names of the snippet options
    std::wstring CptNm;              // the computer name
    std::wstring PrcNm;              // the member at the caret, "(Declarations)" in the declarations part
    std::wstring MdlNm;              // the current module
    std::wstring Clp;                // the clipboard text, empty when not read
    std::vector<std::wstring> Args;  // the bare parameter names of the member at the caret, in order
    // The member's declaration line, read only when a line asks for the return value.
    std::function<std::wstring()> Bdy_Lin;
};

// The expanded snippet: the text that goes into the module (placement tags still in it) and the part
// after the clipboard marker.
struct Snp_Out {
    std::wstring Ins;
    std::wstring Clp;
};

// Where a snippet goes: the module's lines before and after, worked out before the module is touched.
struct Snp_Ins {
    enum class Res { Done, Multi_Line };  // Multi_Line: "<@NOT NEWLINE>" over several selected lines
    Res Sts = Res::Done;
    std::vector<std::wstring> Lines;  // the module's lines afterwards
    long Crt_Lin = 0, Crt_Col = 0;    // the caret afterwards (byte column), 0 when it stays
};

// The use history "SnippetHist.txt": whole index lines, newest first, keyed by folder path and
// identifier.
struct Snp_Hst {
    // The history's lines of a file's text: empty lines, lines without an identifier field and
    // later lines of a key already read are skipped.
    static void Lod_Snp_Hst(const std::wstring& text, vb::Collection<std::wstring>& col);
    // The file's text: the first 36 entries, each ended by CR LF.
    static std::wstring Str_Snp_Hst(const vb::Collection<std::wstring>& col);
    // A snippet's key in the history: its folder path and identifier, with the index's field
    // separator between them (no field holds it), so that folder "Tools\B1" with "2" is not "Tools\B" with "12".
    static std::wstring Hst_Key(const Snp_Dtl& d) { return d.Fdr + L"|~f~f|" + d.Key; }
    static constexpr long Max_Cnt = 36;
};

class Frm_Snippet : public forms::Form {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_Snippet";
    static constexpr const wchar_t* Idx_Fil = L"SnippetInfo.txt";
    static constexpr const wchar_t* Hst_Fil = L"SnippetHist.txt";
    static constexpr const wchar_t* Hot_Key = L"1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static constexpr forms::Color Key_Clr = 0xFFFF00;  // the back colour, made transparent
    static constexpr int Max_Lvl = 8, Max_Prm = 10;
    Frm_Snippet();

    // ---- controls ----
    forms::PictureBox* FPc_SnpTl = nullptr;
    forms::Label* FLb_SnpTl = nullptr;
    forms::TextBox* FTx_SrcCh = nullptr;
    std::array<forms::Label*, 3> FLb_CmdLb{};
    std::array<forms::PictureBox*, Max_Lvl> FPc_Title{};
    std::array<forms::Label*, Max_Lvl> FLb_Title{};
    forms::PictureBox *FPc_List = nullptr, *FPc_ListW = nullptr;
    forms::TreeView* FTv_List = nullptr;
    forms::Label* FLb_CmpLn = nullptr;
    forms::PictureBox* FPc_KeyWd = nullptr;
    std::array<forms::Label*, Max_Prm> FLb_KeyWd{};
    std::array<forms::TextBox*, Max_Prm> FTx_KeyWd{};
    forms::PictureBox *FPc_CodeF = nullptr, *FPc_Code = nullptr;
    forms::RichTextBox* FRt_Code = nullptr;
    forms::ImageList* FIm_Snipet = nullptr;

    // ---- state (the object outlives its window: SNP_CodFlg, SNP_IdxTim, SNP_IdxTld, SNP_VewSty,
    // SNP_SelKey) ----
    bool SNP_LodFlg = false, SNP_ActFlg = false, SNP_ArwFlg = false;
    bool SNP_CodFlg = false;
    Mod_Entry::Wrp_Col SNP_CtlCol;
    vb::Collection<std::wstring> SNP_HstCol;
    bool SNP_HstLod = false;  // SNP_HstCol was made by this opening (it is written back)
    float SNP_WinWdt = 0, SNP_WinHgt = 0;
    std::wstring SNP_VewSty = L"T";
    std::wstring SNP_IdxTim;
    std::wstring SNP_IdxTld;  // the working copy (path and time) whose lines were checked last
    long SNP_CurLvl = 0;
    std::array<std::wstring, Max_Lvl> SNP_SelKey{};

    std::wstring SNP_CurFdr;                  // current folder path, same form as a record's
    vb::Collection<std::wstring> SNP_SrcWrd;  // search words
    vb::Collection<std::wstring> SNP_LstCol;  // the index lines the last search found, in file order

    static Snp_Dtl Set_Snp_Dtl(const std::wstring& line);
    // The search words of a search-box text: blanks trimmed, split at blanks compared as text (a
    // full-width blank splits too), empty pieces dropped.
    void Set_Src_Wrd(const std::wstring& text);
    // Reads the working copy of the index (data folder, "/", SnippetInfo.txt) into SNP_LstCol: the
    // lines of the current folder and the folders below it that hold every search word.
    void Src_Snp_INfo();
    // True when the record lies in the folder or in one below it.
    static bool Chk_Snp_Fdr(const std::wstring& path, const std::wstring& folder);
    // The lines of an index file (its bytes) that no view can show, told as a message tells them
    // ("（<count>行：最初は<first>行目 <why>）"); "" when there is none. Such a line is damaged (bytes
    // that are no CP932, or UTF-8) and its folder, read as the views read it, does not lie in the
    // snippet folder `root`. A well-formed line of another folder is no damage; empty lines pass.
    static std::wstring Chk_Snp_Idx(std::string_view bytes, const std::wstring& root);

    void Set_KWd_Snp(forms::RichTextBox& box);

    // The first line of text (with its CR LF) that holds key, compared as text; empty when none does.
    static std::wstring Get_Val_Lin(const std::wstring& text, const std::wstring& key);
    // The values at the caret: the clipboard read only when the code asks for it, the caret record,
    // the parameters of the member at the caret (none in the declarations part), the names.
    static Snp_Val Set_Snp_Val(const std::wstring& code);
    // Expands the placeholders of a snippet's code. prompts: the prompt tags in box order; boxes: the
    // prompt boxes' texts (a prompt without a box takes its default, the text after ":"). Every value
    // goes in as it is: tags inside a value (the clipboard's text, a box's text) stay text.
    static Snp_Out Rep_Snp_Tag(const std::wstring& code, const std::vector<std::wstring>& prompts,
                               const std::vector<std::wstring>& boxes, const Snp_Val& v);

    // ---- the views ----
    void Dsp_Snp_View();
    void Dsp_Hst_View();
    void Set_Snp_Vew();
    void Set_Cod_VSz();
    void Rev_Window();
    void FTv_List_NodeClick(forms::Node* Node);
    void FLb_Title_Click(int Index);
    void FLb_CmdLb_Click(int Index);
    // The mode the window runs in: "S" snippets, anything else the use history.
    static bool Snp_Mod();

    // ---- the insertion ----
    bool Chk_Kwd_Inp();
    void Ins_Code();
    // Where the expanded text goes among the module's lines: the selection sl..el (el already left
    // out when the selection ends at its column 1), the re-indentation option. A pure function.
    static Snp_Ins Cal_Snp_Ins(const std::vector<std::wstring>& lines, long sl, long el, std::wstring text,
                               bool indent);

private:
    void Design() override;
    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void Form_Unload(int& Cancel);
    void Form_KeyUp(int& KeyCode, int Shift);
    void FRt_Code_KeyUp(int& KeyCode, int Shift);
    void FPc_Title_Click(int Index);
    void FLb_Title_Clk(int Index);
    void FLb_CmdLb_Clk(int Index);
    void FTv_List_NodeClk(forms::Node& Node);
    void FTv_List_DblClick();
    void FTv_List_KeyDown(int& KeyCode, int Shift);
    void FTv_List_KeyPress(int& KeyAscii);
    void FTv_List_KeyUp(int& KeyCode, int Shift);
    void FTv_List_MouseMove(int Button, int Shift, float X, float Y);
    void FTx_SrcCh_Change();
    void FTx_SrcCh_KeyUp(int& KeyCode, int Shift);
    void FTx_KeyWd_KeyDown(int Index, int& KeyCode, int Shift);
    bool Fst_Act();
    void Hot_Key_Ins(int KeyCode);
    void Tre_Fcs();
    forms::Node* Sel_Nod() const;
    void Clr_Snp_Vew();
    void Add_Snp_Nod(long n, const std::wstring& hot, const Snp_Dtl& rec);
    static std::wstring Snp_Rot();  // the snippet folder's own name: the root of the folder paths
    static float Tpx();  // twips per pixel, 15 before the screen was measured
    static float Tpy();
};
