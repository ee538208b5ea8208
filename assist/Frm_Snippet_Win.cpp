// The snippet assistant's window: its design, loading, first activation (options, the working copy
// of the index, the use history, the first view), keys, command labels, title clicks and unloading.
#include "assist/Frm_Snippet.h"

#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Image_List.h"
#include "platform/forms/Picture_Box.h"
#include "platform/forms/Rich_Text_Box.h"
#include "platform/forms/Tree_View.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Vb_Clock.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Mod_FormS.h"

using Mod_SysInf::SysInfA;

namespace {

const wchar_t* const Snp_Fnt = L"ＭＳ Ｐゴシック";
const wchar_t* const Mei_Fnt = L"Meiryo UI";

// Returns the label it was given, so Design can take its address in the statement that adds it.
// Auto-size makes the width follow caption and font, and Form_Load lays out the bar from these
// widths.
forms::Label& Lbl(forms::Label& l, const std::wstring& caption, const wchar_t* font, float size) {
    l.Font().Name = font;
    l.Font().Size = size;
    l.AutoSize(true);
    l.BackStyle(0);
    l.Caption(caption);
    return l;
}

// The modification time of a file as the window compares it.
std::wstring Fil_Stp(const std::wstring& path) {
    // Fixed-width digits with the year first make text order equal time order, which Fst_Act needs
    // to compare stamps with >. For example, 2 March 2024 09:05:07 gives "20240302 090507".
    return vb::Format_Date(vb::Fso::DateLastModified(path), L"YYYYMMDD HHNNSS");
}

}  // namespace

// On ties an event name to its handler and Def makes a method callable by name. The event names
// repeat the control names given in Design, so a control renamed there has to be renamed here too.
Frm_Snippet::Frm_Snippet() : Form(Form_Name) {
    On(L"Form_Load", &Frm_Snippet::Form_Load);
    On(L"Form_Activate", &Frm_Snippet::Form_Activate);
    On(L"Form_Resize", &Frm_Snippet::Form_Resize);
    On(L"Form_Unload", &Frm_Snippet::Form_Unload);
    On(L"Form_KeyUp", &Frm_Snippet::Form_KeyUp);
    On(L"FRt_Code_KeyUp", &Frm_Snippet::FRt_Code_KeyUp);
    // The click events of the command labels and titles go to the _Clk and FPc_Title_Click
    // handlers, which finish with Err_End. The _Click methods behind them use Err_Pass, because
    // other code calls them as well.
    On(L"FLb_CmdLb_Click", &Frm_Snippet::FLb_CmdLb_Clk);
    On(L"FLb_Title_Click", &Frm_Snippet::FLb_Title_Clk);
    On(L"FPc_Title_Click", &Frm_Snippet::FPc_Title_Click);
    On(L"FTv_List_NodeClick", &Frm_Snippet::FTv_List_NodeClk);
    On(L"FTv_List_DblClick", &Frm_Snippet::FTv_List_DblClick);
    On(L"FTv_List_KeyDown", &Frm_Snippet::FTv_List_KeyDown);
    On(L"FTv_List_KeyPress", &Frm_Snippet::FTv_List_KeyPress);
    On(L"FTv_List_KeyUp", &Frm_Snippet::FTv_List_KeyUp);
    On(L"FTv_List_MouseMove", &Frm_Snippet::FTv_List_MouseMove);
    On(L"FTx_SrcCh_Change", &Frm_Snippet::FTx_SrcCh_Change);
    On(L"FTx_SrcCh_KeyUp", &Frm_Snippet::FTx_SrcCh_KeyUp);
    On(L"FTx_KeyWd_KeyDown", &Frm_Snippet::FTx_KeyWd_KeyDown);
    Def(L"Set_KWd_Snp", &Frm_Snippet::Set_KWd_Snp);
    Def(L"Ins_Code", &Frm_Snippet::Ins_Code);
    Def(L"Rev_Window", &Frm_Snippet::Rev_Window);
    Def(L"Dsp_Snp_View", &Frm_Snippet::Dsp_Snp_View);
    Def(L"Dsp_Hst_View", &Frm_Snippet::Dsp_Hst_View);
    Def(L"Set_Snp_Vew", &Frm_Snippet::Set_Snp_Vew);
    Def(L"Set_Cod_VSz", &Frm_Snippet::Set_Cod_VSz);
}

// Any mode other than "S" or empty is the use history: Form_Load then hides the search bar and
// Fst_Act opens the history view.
bool Frm_Snippet::Snp_Mod() {
    // Until Ctrl+K or Ctrl+Shift+K was first used the mode is empty: the snippets are shown then.
    return Mod_Main::MMn_SnpMod == L"S" || Mod_Main::MMn_SnpMod.empty();
}

// Takes the part after the last backslash as the root folder's name: "C:\Data\Snip" gives "Snip",
// and a path without a backslash comes back whole.
std::wstring Frm_Snippet::Snp_Rot() {
    const std::wstring& f = Mod_Main::MMn_SnpFdr;
    const size_t bs = f.rfind(L'\\');
    return bs == std::wstring::npos ? f : f.substr(bs + 1);
}

// Creates the controls with starting positions only; Form_Load computes the layout of the bar,
// titles and parameter boxes. The top of -30000 keeps the window off the screen at first.
void Frm_Snippet::Design() {
    BorderStyle(0);
    // Lets the form see keys pressed in its child controls; Escape and the Ctrl shortcuts in
    // Form_KeyUp depend on it.
    KeyPreview(true);
    Font().Name = Snp_Fnt;
    Font().Size = 9.75f;
    Move(0, -30000, 9000, 6000);
    FPc_SnpTl = &Add<forms::PictureBox>(L"FPc_SnpTl", 0, 0, 8100, 390);
    FPc_SnpTl->BorderStyle(1);
    FLb_SnpTl = &Lbl(Add<forms::Label>(L"FLb_SnpTl", 120, 60, 1200, 240, FPc_SnpTl), L"検索文字列(&K)", Snp_Fnt, 9);
    FTx_SrcCh = &Add<forms::TextBox>(L"FTx_SrcCh", 1400, 60, 2400, 270, FPc_SnpTl);
    FTx_SrcCh->Font().Name = Mei_Fnt;
    FTx_SrcCh->Font().Size = 9.75f;
    // The order here is the command number that FLb_CmdLb_Click takes, and the letters I, P and L
    // are the Ctrl shortcuts in Form_KeyUp. Change all three places together.
    const wchar_t* const cmd[] = {L"｜クリア(&I)｜", L"ツリー／リスト(&P)｜", L"コード(L)｜"};
    for (int i = 0; i < 3; ++i)
        FLb_CmdLb[static_cast<size_t>(i)] =
            &Lbl(Add_Element<forms::Label>(L"FLb_CmdLb", i, 0, 60, 900, 240, FPc_SnpTl), cmd[i], Mei_Fnt, 9);
    // Box and label share one index, so a click on either can be handled as the same title.
    for (int i = 0; i < Max_Lvl; ++i) {
        auto& box = Add_Element<forms::PictureBox>(L"FPc_Title", i, 0, 0, 1500, 300);
        box.BorderStyle(1);
        box.Visible(false);
        FPc_Title[static_cast<size_t>(i)] = &box;
        FLb_Title[static_cast<size_t>(i)] =
            &Lbl(Add_Element<forms::Label>(L"FLb_Title", i, 120, 30, 1200, 240, &box), L"", Snp_Fnt, 9);
    }
    FPc_List = &Add<forms::PictureBox>(L"FPc_List", 0, 0, 3000, 1500);
    FPc_List->BorderStyle(0);
    // The inner box sits 15 twips inside the outer one on each side (3000 - 30 = 2970, 1500 - 30 =
    // 1470), so the outer box shows as a thin frame. FPc_CodeF and FPc_Code are built the same
    // way.
    FPc_ListW = &Add<forms::PictureBox>(L"FPc_ListW", 15, 15, 2970, 1470, FPc_List);
    FPc_ListW->BorderStyle(0);
    FTv_List = &Add<forms::TreeView>(L"FTv_List", 60, 0, 2900, 1470, FPc_ListW);
    FTv_List->BorderStyle(0);
    FTv_List->Indentation(0);
    FIm_Snipet = &Add<forms::ImageList>(L"FIm_Snipet");
    // These keys are more than pictures: FLb_CmdLb_Click recognises a snippet by its node's image
    // being I_Doc.
    Mod_Main::Add_Key_Pic(*FIm_Snipet, {L"I_Fdr", L"I_Doc"});
    FTv_List->Image_List(FIm_Snipet);
    // Being auto-sized, this hidden label takes the width of the text put into it.
    FLb_CmpLn = &Lbl(Add<forms::Label>(L"FLb_CmpLn", 0, 0, 1500, 240), L"表示長チェック用（非表示）", Snp_Fnt, 9.75f);
    FLb_CmpLn->Visible(false);
    FPc_KeyWd = &Add<forms::PictureBox>(L"FPc_KeyWd", 0, 0, 3030, 3000);
    FPc_KeyWd->BorderStyle(1);
    for (int i = 0; i < Max_Prm; ++i) {
        FLb_KeyWd[static_cast<size_t>(i)] =
            &Lbl(Add_Element<forms::Label>(L"FLb_KeyWd", i, 90, 0, 1200, 240, FPc_KeyWd), L"", Snp_Fnt, 9);
        FTx_KeyWd[static_cast<size_t>(i)] = &Add_Element<forms::TextBox>(L"FTx_KeyWd", i, 15, 0, 3000, 270, FPc_KeyWd);
        FTx_KeyWd[static_cast<size_t>(i)]->Font().Name = Mei_Fnt;
    }
    FPc_CodeF = &Add<forms::PictureBox>(L"FPc_CodeF", 0, 0, 8100, 3000);
    FPc_CodeF->BorderStyle(0);
    FPc_Code = &Add<forms::PictureBox>(L"FPc_Code", 15, 15, 8070, 2970, FPc_CodeF);
    FPc_Code->BorderStyle(0);
    FRt_Code = &Add<forms::RichTextBox>(L"FRt_Code", 30, 30, 8000, 2900, FPc_Code);
    FRt_Code->ScrollBars(3);
}

// Prepares the window without touching index or history; that waits for the first activation.
// SNP_LodFlg is up for the whole load and is lowered on the error path too, so a failed load does
// not leave it set.
void Frm_Snippet::Form_Load() try {
    SNP_LodFlg = true;
    Visible(false);
    Mod_Main::MMn_PopFrm = this;
    Mod_Entry::Set_Chk_Col(*this, SNP_CtlCol);
    FTx_SrcCh->Text(L"");
    const float tpx = Tpx(), tpy = Tpy();
    FPc_SnpTl->Visible(Snp_Mod());
    // The extra 8 pixels leave 4 above and 4 below the search box, which is placed 4 pixels down.
    FPc_SnpTl->Height(FTx_SrcCh->Height() + 8 * tpy);
    const float bar = FPc_SnpTl->Height();
    FLb_SnpTl->Move(8 * tpx, (bar - FLb_SnpTl->Height()) / 2);
    forms::Label &c0 = *FLb_CmdLb[0], &c1 = *FLb_CmdLb[1], &c2 = *FLb_CmdLb[2];
    // The commands are laid out from right to left, each ending where the next begins, because
    // only the right edge of the bar is fixed. The search box then gets what is left between its
    // label and the first command.
    c2.Move(FPc_SnpTl->ScaleWidth() - c2.Width() - 4 * tpx, (bar - c2.Height()) / 2);
    c1.Move(c2.Left() - c1.Width(), c2.Top());
    c0.Move(c1.Left() - c0.Width(), c2.Top());
    const float sx = FLb_SnpTl->Left() + FLb_SnpTl->Width() + 6 * tpx;
    // The lower limit of 0 prevents a negative width when the labels leave no room.
    FTx_SrcCh->Move(sx, 4 * tpy, std::max(0.0f, c0.Left() - sx - 4 * tpx));
    FPc_ListW->BackColor(forms::RGB(255, 255, 255));
    FRt_Code->Font().Name = vb::Trim(SysInfA.FntNm2.Str());
    FRt_Code->Font().Charset = 128;
    // A size of 0 or less counts as not set and leaves the control's own font size.
    if (SysInfA.FntSz2 > 0) FRt_Code->Font().Size = SysInfA.FntSz2;
    FRt_Code->BackColor(SysInfA.CtlBC);
    FPc_Code->BackColor(SysInfA.CtlBC);
    FPc_SnpTl->Move(0, 0);
    for (int i = 0; i < Max_Lvl; ++i) {
        forms::PictureBox& box = *FPc_Title[static_cast<size_t>(i)];
        forms::Label& l = *FLb_Title[static_cast<size_t>(i)];
        box.Height(l.Height() + 60);
        l.Move(120, 30);
        // The titles form a staircase, each 300 twips further right and one box height plus 30
        // lower. With labels 180 high the boxes are 240 high, and their tops are at bar + 30, bar
        // + 300 and bar + 570.
        box.Move(300.0f * i, (box.Height() + 30) * i + bar + 30);
    }
    // Stacks each label above its text box. With labels 180 and boxes 270 high, the first label is
    // at 30, its box at 225 and the next label at 525.
    float y = 30;
    for (size_t i = 0; i < Max_Prm; ++i) {
        FTx_KeyWd[i]->Width(FTx_KeyWd[0]->Width());
        FTx_KeyWd[i]->Text(L"");
        FLb_KeyWd[i]->Move(90, y);
        y += FLb_KeyWd[i]->Height() + 15;
        FTx_KeyWd[i]->Move(15, y);
        y += FTx_KeyWd[i]->Height() + 30;
    }
    FPc_KeyWd->Width(FTx_KeyWd[0]->Width() + 30);
    FPc_KeyWd->Visible(false);
    FPc_CodeF->Visible(false);
    Set_Cod_VSz();
    // The editor's window handle is looked up once and kept; if there is no editor window it stays
    // 0 and the form gets no owner.
    if (Mod_Main::MMn_VBIWHd == 0 && Mod_Main::MMn_VBE && Mod_Main::MMn_VBE->MainWindow())
        Mod_Main::MMn_VBIWHd = Mod_Main::MMn_VBE->MainWindow()->HWnd();
    // For a top-level window this index sets the owner, not a parent. Windows keeps an owned
    // window above its owner and hides it when the owner is minimised.
    if (Mod_Main::MMn_VBIWHd) win32::SetWindowLongA(hWnd(), win32::GWL_HWNDPARENT, Mod_Main::MMn_VBIWHd);
    SNP_ActFlg = false;
    SNP_WinWdt = 0;
    SNP_WinHgt = 0;
    SNP_LodFlg = false;
} catch (...) {
    SNP_LodFlg = false;
    Mod_Main::Err_End(L"Frm_Snippet -> Form_Load");
}

void Frm_Snippet::Form_Activate() try {
    if (SNP_ActFlg) return;
    // Set before Fst_Act runs, so an activation arriving meanwhile, for instance when one of its
    // messages closes, does not start it a second time.
    SNP_ActFlg = true;
    if (!Fst_Act()) {
        forms::Unload(*this);
        return;
    }
    // The focus is a convenience here, so a failure to set it is ignored.
    vb::On_Error_Resume([&] { SetFocus(); });
} catch (...) {
    Mod_Main::Err_End(L"Frm_Snippet -> Form_Activate");
}

namespace {

// The person's own index, as a message names it: the snippet folder's "SnippetInfo.txt".
std::wstring Snp_Idx_Shw() {
    // Trailing separators are cut so that the joined path has just one: "C:\Snip\" gives
    // "C:\Snip\SnippetInfo.txt".
    std::wstring folder = Mod_Main::MMn_SnpFdr;
    while (!folder.empty() && (folder.back() == L'\\' || folder.back() == L'/')) folder.pop_back();
    return folder + L"\\" + Frm_Snippet::Idx_Fil;
}

}  // namespace

// The first activation up to the first view; false after a message, when the window is to go.
bool Frm_Snippet::Fst_Act() {
    using namespace Mod_Main;
    // Answers false itself, so a failed step can show its message and leave Fst_Act in one
    // statement.
    auto msg = [](const std::wstring& text, long icon) {
        Mod_Service::Srv_Dsp_Msg(text, icon, 0, 0, nullptr);
        return false;
    };
    if (!Mod_FormS::Lod_Snp_Opt())
        return msg(L"スニペットオプションが未設定です。|「Ctrl＋Shift＋I」キーを押下してこのオプションを設定してください。", 4);
    const std::wstring master = MMn_SnpFdr + L"/" + Idx_Fil, work = MMn_DatFdr + L"/" + Idx_Fil;
    if (!vb::Fso::FileExists(master)) return msg(L"スニペット索引ファイルがありません。", 3);
    const std::wstring stamp = Fil_Stp(master);
    // The working copy's own time decides; a copy that is gone is made again. The stamp is kept
    // only once a copy succeeded.
    SNP_IdxTim = vb::Fso::FileExists(work) ? Fil_Stp(work) : std::wstring();
    // A missing copy has an empty stamp, which sorts before every date and so forces the copy.
    // With equal stamps the existing copy stays.
    if (stamp > SNP_IdxTim) {
        MMn_LstErr = vb::On_Error_Resume([&] { vb::Fso::CopyFile(master, MMn_DatFdr + L"/", true); });
        if (MMn_LstErr != 0) return msg(L"スニペット索引ファイルをコピーできません。", 3);
        SNP_IdxTim = stamp;
    }
    // An index with lines no view can show (a damaged byte or another encoding where the folder
    // stands) is told, once for a given working copy; the window shows what can be read.
    std::string bytes;
    // Path and stamp together identify one state of the working copy, so a newer copy is checked
    // afresh. The stamp is read after the copying above, as that may have replaced the file.
    const std::wstring copy = work + L"\t" + Fil_Stp(work);
    if (copy != SNP_IdxTld && vb::On_Error_Resume([&] { bytes = vb::Read_All_Bytes(work); }) == 0) {  // unreadable: the view tells it
        // Noted even when no bad line is found, so an unchanged copy is not read and checked
        // again. A failed read skips this and leaves the check open for the next start.
        SNP_IdxTld = copy;
        const std::wstring bad = Chk_Snp_Idx(bytes, Snp_Rot());
        if (!bad.empty())
            // Named as the person keeps it, in the snippet folder: the working copy is made again from it.
            Mod_Service::Srv_Dsp_Msg(L"スニペット索引ファイルに読み込めない行がありました。    |" + Snp_Idx_Shw() + L"|" +
                                         bad + L"|読み込めない行のスニペットは表示されません。    ",
                                     3, 0, 0, nullptr);
    }
    SNP_HstCol = {};
    // From here on Form_Unload writes the history back. The returns above leave the flag alone, so
    // a start that fails early does not replace the history file with an empty one.
    SNP_HstLod = true;
    const std::wstring hist = MMn_DatFdr + L"/" + Hst_Fil;
    if (vb::Fso::FileExists(hist) && vb::Fso::FileSize(hist) > 0) Snp_Hst::Lod_Snp_Hst(vb::Read_Ansi(hist), SNP_HstCol);
    // An empty history ends the start only in history mode; the snippet view can do without it.
    if (!Snp_Mod() && SNP_HstCol.Count() == 0) return msg(L"スニペット使用履歴がありません。", 3);
    SNP_CurFdr = Snp_Rot();
    SNP_SrcWrd = {};
    if (Snp_Mod()) {
        SNP_VewSty = L"T";
        Dsp_Snp_View();
    } else {
        Dsp_Hst_View();
    }
    // Showing the view may have unloaded the window; Form_Activate must then not set the focus.
    return Loaded();
}

void Frm_Snippet::Form_Resize() {}

void Frm_Snippet::Form_Unload(int&) try {
    if (SNP_HstLod) {
        // Lowered before the write, so a write that fails is not tried again by a later unload.
        SNP_HstLod = false;
        vb::Write_Ansi(Mod_Main::MMn_DatFdr + L"/" + Hst_Fil, Snp_Hst::Str_Snp_Hst(SNP_HstCol));
        SNP_HstCol = {};
    }
    SNP_CtlCol.clear();
    // Cleared only while it still points here, so another window that has since registered itself
    // is kept. The error path does the same, which leaves no pointer to an unloaded window.
    if (Mod_Main::MMn_PopFrm == this) Mod_Main::MMn_PopFrm = nullptr;
} catch (...) {
    if (Mod_Main::MMn_PopFrm == this) Mod_Main::MMn_PopFrm = nullptr;
    Mod_Main::Err_End(L"Frm_Snippet -> Form_Unload");
}

void Snp_Hst::Lod_Snp_Hst(const std::wstring& text, vb::Collection<std::wstring>& col) {
    size_t from = 0;
    while (from < text.size()) {
        size_t end = text.find(L"\r\n", from);
        // A last line without a line break runs to the end of the text; from then passes the end
        // and the loop stops.
        if (end == std::wstring::npos) end = text.size();
        const std::wstring line = text.substr(from, end - from);
        from = end + 2;
        const size_t sep = line.find(L"|~f~f|");
        if (line.empty() || sep == std::wstring::npos) continue;  // no identifier field: not a history line
        const Snp_Dtl d = Frm_Snippet::Set_Snp_Dtl(line);
        const std::wstring key = Snp_Hst::Hst_Key(d);
        if (key.empty() || col.Exists(key)) continue;  // the newest of two entries with one key stays
        // The whole line is stored, not the parsed fields, so Str_Snp_Hst can write it back
        // unchanged.
        col.Add(line, key);
    }
}

std::wstring Snp_Hst::Str_Snp_Hst(const vb::Collection<std::wstring>& col) {
    std::wstring out;
    // The collection counts from 1. Entries beyond Max_Cnt fall off the end; an empty history
    // gives an empty text, which Fst_Act skips by its file size.
    for (long i = 1; i <= col.Count() && i <= Max_Cnt; ++i) out += col.Item(i) + L"\r\n";
    return out;
}

// ---- keys, commands, titles -----------------------------------------------------------------

void Frm_Snippet::Form_KeyUp(int& KeyCode, int Shift) try {
    if (!Loaded()) return;
    if (KeyCode == 27) {
        // Clearing the code marks Escape as used before the window goes.
        KeyCode = 0;
        forms::Unload(*this);
        return;
    }
    // Compares the whole mask, so Ctrl together with Shift or Alt is not taken as one of these
    // shortcuts.
    if (Shift != forms::vbCtrlMask) return;
    // The history has no search bar: the search box and its two commands are not there.
    switch (KeyCode) {
        case 75:
            if (Snp_Mod()) FTx_SrcCh->SetFocus();
            break;
        case 73:
            if (Snp_Mod()) FLb_CmdLb_Click(0);
            break;
        case 80:
            if (Snp_Mod()) FLb_CmdLb_Click(1);
            break;
        // The code preview exists in both modes, so this command has no mode test.
        case 76: FLb_CmdLb_Click(2); break;
        default: break;
    }
} catch (...) {
    Mod_Main::Err_End(L"Frm_Snippet -> Form_KeyUp");
}

void Frm_Snippet::FRt_Code_KeyUp(int& KeyCode, int Shift) try {
    // The form sees the key first through KeyPreview and may already have unloaded the window.
    if (!Loaded()) return;
    if (KeyCode == 37 && Shift == forms::vbAltMask) return Tre_Fcs();
    const int sa = forms::vbShiftMask | forms::vbAltMask;
    // Codes 37 to 40 are Left, Up, Right and Down. With Shift and Alt they change the size kept in
    // SysInfA by 300 a press: Left and Right SnpCW, Up and Down SnpCH.
    if (Shift == sa && KeyCode >= 37 && KeyCode <= 40) {
        if (KeyCode == 37) SysInfA.SnpCW -= 300;
        if (KeyCode == 39) SysInfA.SnpCW += 300;
        if (KeyCode == 38) SysInfA.SnpCH -= 300;
        if (KeyCode == 40) SysInfA.SnpCH += 300;
        Set_Cod_VSz();
        Rev_Window();
        // Tested again because Rev_Window has run since the first test.
        if (Loaded()) FRt_Code->SetFocus();
        return;
    }
    if (KeyCode == 37) FRt_Code->SetFocus();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Snippet -> FRt_Code_KeyUp");
}

// place: FLb_CmdLb_Click, the event handler it is
void Frm_Snippet::FLb_CmdLb_Clk(int Index) try {
    FLb_CmdLb_Click(Index);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Snippet -> FLb_CmdLb_Click");
}

void Frm_Snippet::FLb_CmdLb_Click(int Index) try {
    if (!Loaded()) return;
    if (Index == 0) {
        // Emptied first, so that if this raises FTx_SrcCh_Change, the assignments below still
        // decide folder, search and view style.
        FTx_SrcCh->Text(L"");
        SNP_CurFdr = Snp_Rot();
        SNP_SrcWrd = {};
        SNP_VewSty = L"T";
        Dsp_Snp_View();
    } else if (Index == 1) {
        if (!FPc_List->Visible()) return;
        SNP_VewSty = SNP_VewSty == L"T" ? L"L" : L"T";
        Dsp_Snp_View();
    } else if (Index == 2) {
        forms::Node* n = Sel_Nod();
        // Needs a visible list and a selected snippet; a folder node has no code to show.
        if (!FPc_List->Visible() || !n || n->Image != L"I_Doc") return;
        // Flipped before the node click is replayed, so the click already works with the new
        // setting.
        SNP_CodFlg = !SNP_CodFlg;
        FTv_List_NodeClick(n);
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Snippet -> FLb_CmdLb_Click");
}

// place: FLb_Title_Click, the event handler it is
void Frm_Snippet::FLb_Title_Clk(int Index) try {
    FLb_Title_Click(Index);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Snippet -> FLb_Title_Click");
}

void Frm_Snippet::FLb_Title_Click(int Index) try {
    if (!Loaded()) return;
    // The label's tag carries the folder its title stands for; making it current and redrawing
    // moves the view back to that level.
    SNP_CurFdr = FLb_Title[static_cast<size_t>(Index)]->Tag();
    Dsp_Snp_View();
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Snippet -> FLb_Title_Click");
}

void Frm_Snippet::FPc_Title_Click(int Index) try {
    FLb_Title_Click(Index);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Snippet -> FPc_Title_Click");
}
