// The snippet assistant's views: the title staircase, the folder tree or flat list, the use history
// with its hot keys, the prompt pane and the preview, their keys, and fitting the window beside the
// caret.
#include "assist/Frm_Snippet.h"

#include <cmath>

#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Picture_Box.h"
#include "platform/forms/Rich_Text_Box.h"
#include "platform/forms/Tree_View.h"
#include "platform/win32/Win_Msg.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Mod_Form_Chk.h"
#include "toolwin/Mod_Form_RTx.h"

using Mod_SysInf::SysInfA;

namespace {

// " ★" for a snippet that fills the clipboard, " ●" for one that reads it.
std::wstring Snp_Mrk(const std::wstring& code) {
    // Tested first, so a snippet with both tags shows the star.
    if (code.find(L"<@SET CLIPBOARD>") != std::wstring::npos) return L" ★";
    if (code.find(L"<@CLIPBOARD TEXT>") != std::wstring::npos) return L" ●";
    return L"";
}

// The components of a folder path.
std::vector<std::wstring> Fdr_Prt(const std::wstring& path) { return vb::Split(path, L"\\"); }

// Only enlarges w and h until the control's right and bottom edges fit, so the caller chooses the
// starting size.
void Grw_Ext(float& w, float& h, const forms::Control& c) {
    if (c.Left() + c.Width() > w) w = c.Left() + c.Width();
    if (c.Top() + c.Height() > h) h = c.Top() + c.Height();
}

}  // namespace

float Frm_Snippet::Tpx() { return Mod_Main::MMn_TPPX > 0 ? Mod_Main::MMn_TPPX : 15; }
float Frm_Snippet::Tpy() { return Mod_Main::MMn_TPPY > 0 ? Mod_Main::MMn_TPPY : 15; }

// Null when the tree does not exist or nothing is selected, so callers have to test the result.
forms::Node* Frm_Snippet::Sel_Nod() const { return FTv_List ? FTv_List->SelectedItem() : nullptr; }

// Setting the focus can fail, for instance while the tree is hidden. That is no reason to stop the
// action that called it, so the error is dropped.
void Frm_Snippet::Tre_Fcs() {
    vb::On_Error_Resume([&] {
        if (Loaded()) FTv_List->SetFocus();
    });
}

// Shows the current folder from SNP_CurFdr and the search box: it draws the titles, runs the
// search, fills the tree and has Set_Snp_Vew size and show it. A caller changes SNP_CurFdr first
// and then calls this.
void Frm_Snippet::Dsp_Snp_View() try {
    Set_Src_Wrd(FTx_SrcCh->Text());
    for (forms::PictureBox* t : FPc_Title) t->Visible(false);
    const std::vector<std::wstring> parts = Fdr_Prt(SNP_CurFdr);
    // The level is the number of path components less one: "Snippets\Db\Sql" gives 2. It is capped
    // at 7, the last title there is.
    SNP_CurLvl = std::min<long>(static_cast<long>(parts.size()) - 1, Max_Lvl - 1);
    float widest = 0;
    std::wstring path;
    for (long k = 0; k <= SNP_CurLvl; ++k) {
        path += (k ? L"\\" : L"") + parts[static_cast<size_t>(k)];
        forms::Label& l = *FLb_Title[static_cast<size_t>(k)];
        forms::PictureBox& box = *FPc_Title[static_cast<size_t>(k)];
        l.Caption(parts[static_cast<size_t>(k)]);
        // The last title shown carries the full current path, even when the path has more
        // components than there are titles. Those above it carry the path up to their own level.
        l.Tag(k == SNP_CurLvl ? SNP_CurFdr : path);
        box.Visible(true);
        // The current folder's own title cannot be clicked, while those above it lead back up.
        box.Enabled(k < SNP_CurLvl);
        box.BackColor(FPc_List->BackColor());
        box.Width(l.Width() + 240);
        widest = std::max(widest, box.Width());
    }
    // The common width is known only after the captions are set, hence the second pass.
    for (long k = 0; k <= SNP_CurLvl; ++k) FPc_Title[static_cast<size_t>(k)]->Width(widest);
    Clr_Snp_Vew();
    Src_Snp_INfo();
    // With no hits the list stays hidden, as Clr_Snp_Vew left it.
    if (SNP_LstCol.Count() == 0) return;
    // Folders stand one level below the current one; at the last level the window has, snippets of
    // deeper folders are listed as snippets.
    const bool tree = SNP_VewSty == L"T" && SNP_CurLvl < Max_Lvl - 1;
    // The number of components in the path of a folder directly below. In "A\B" the level is 1 and
    // cut is 3, so a record in "A\B\C\D" yields the folder "A\B\C", shown as "C".
    const size_t cut = static_cast<size_t>(SNP_CurLvl) + 2;
    for (long n = 1; n <= SNP_LstCol.Count(); ++n) {
        const Snp_Dtl rec = Set_Snp_Dtl(SNP_LstCol.Item(n));
        const std::vector<std::wstring> fp = Fdr_Prt(rec.Fdr);
        if (tree && fp.size() > parts.size()) {
            std::wstring key;
            for (size_t i = 0; i < fp.size() && i < cut; ++i) key += (i ? L"\\" : L"") + fp[i];
            // Many records lead to the same subfolder, but it gets one node. Its key is the folder
            // path itself, which FTv_List_NodeClick takes over as the new current folder.
            if (FTv_List->Nodes().Exists(key)) continue;
            forms::Node& f = FTv_List->Add_Node(nullptr, forms::tvwLast, key, fp[std::min(fp.size(), cut) - 1], L"I_Fdr");
            f.ForeColor = 0;
            continue;
        }
        // n is the position in SNP_LstCol and not in the tree, because records that went into
        // folder nodes leave gaps.
        Add_Snp_Nod(n, L"", rec);
    }
    Set_Snp_Vew();
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Snippet -> Dsp_Snp_View");
}

// The list pane and the tree hidden and emptied, the prompts and the preview hidden.
void Frm_Snippet::Clr_Snp_Vew() {
    FPc_List->Visible(false);
    FTv_List->Visible(false);
    FTv_List->Clear_Nodes();
    FPc_KeyWd->Visible(false);
    FPc_CodeF->Visible(false);
}

// The node of a snippet, item n of the list shown: its title after the hot key, then its mark.
void Frm_Snippet::Add_Snp_Nod(long n, const std::wstring& hot, const Snp_Dtl& rec) {
    // The number after "K" is read back by FTv_List_NodeClick and Ins_Code to find the line, so
    // the list must not change while its nodes are shown.
    forms::Node& s = FTv_List->Add_Node(nullptr, forms::tvwLast, L"K" + std::to_wstring(n),
                                        hot + rec.Ttl + Snp_Mrk(rec.Cod), L"I_Doc");
    // Kept for FTv_List_MouseMove, which shows it as the tool tip.
    s.Tag = rec.Dsc;
    s.ForeColor = 0xFF0000;
}

void Frm_Snippet::Dsp_Hst_View() try {
    FPc_SnpTl->Visible(false);
    for (forms::PictureBox* t : FPc_Title) t->Visible(false);
    Clr_Snp_Vew();
    const std::wstring hot = Hot_Key;
    // Entry n gets character n of Hot_Key. Hot_Key has 36 characters, the same as Max_Cnt, so the
    // limit also keeps substr in range.
    for (long n = 1; n <= SNP_HstCol.Count() && n <= Snp_Hst::Max_Cnt; ++n)
        Add_Snp_Nod(n, hot.substr(static_cast<size_t>(n - 1), 1) + L" ", Set_Snp_Dtl(SNP_HstCol.Item(n)));
    Set_Snp_Vew();
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Snippet -> Dsp_Hst_View");
}

// Sizes the filled tree and its frames, places the window through Rev_Window and then restores a
// selection. The nodes must be in place before, since width and height come from them.
void Frm_Snippet::Set_Snp_Vew() try {
    const float tpx = Tpx(), tpy = Tpy();
    float w = 0;
    const long count = FTv_List->Nodes().Count();
    for (long i = 1; i <= count; ++i) {
        // The label serves as a ruler: it takes each node's text in turn and its width is read
        // back.
        FLb_CmpLn->Caption(FTv_List->Nodes().Item(i).Text);
        w = std::max(w, FLb_CmpLn->Width());
    }
    const long h = Mod_Main::MMn_TreLinHt + 4;
    win32::SendMessageA(FTv_List->hWnd(), win32::TVM_SETITEMHEIGHT, static_cast<win32::WPARAM>(h), 0);
    // At most 11 rows are shown and the rest is scrolled. h is in pixels, so 20 nodes at h = 20
    // give 220 pixels, or 3300 at 15 twips per pixel.
    const float th = static_cast<float>(std::min<long>(count, 11) * h) * tpy;
    const float tw = std::max(3000.0f, w + 900);
    FTv_List->Move(4 * tpx, 0, tw, th);
    FPc_ListW->Move(tpx, tpy, tw + 4 * tpx, th);
    FPc_List->Width(FPc_ListW->Width() + 2 * tpx);
    FPc_List->Height(FPc_ListW->Height() + 2 * tpy);
    if (Snp_Mod()) {
        forms::PictureBox& t = *FPc_Title[static_cast<size_t>(SNP_CurLvl)];
        // The list continues the staircase: 300 twips further right for each level and below the
        // titles shown. At level 2 it starts at 600.
        FPc_List->Move(SNP_CurLvl * 300.0f, (t.Height() + 30) * (SNP_CurLvl + 1) + FPc_SnpTl->Height() + 30);
        if (t.Width() < FPc_List->Width()) t.Width(FPc_List->Width());
    } else {
        FPc_List->Move(0, 0);
    }
    FTv_List->Visible(true);
    FPc_List->Visible(true);
    Rev_Window();
    // Rev_Window unloads the form when it cannot be moved, and the tree must not be used after
    // that.
    if (!Loaded()) return;
    if (Snp_Mod()) {
        // Each level remembers the folder last opened from it, so going back up selects that
        // folder again. A key that is no longer in the list is passed over, and the first node is
        // taken below.
        const std::wstring& key = SNP_SelKey[static_cast<size_t>(SNP_CurLvl)];
        if (!key.empty())
            if (forms::Node* n = FTv_List->Nodes().Find(key)) FTv_List->SelectedItem(n);
    }
    if (!Sel_Nod() && count > 0) FTv_List->SelectedItem(&FTv_List->Nodes().Item(1));
    // A selected snippet shows its prompts and preview at once. A folder is not passed on, since
    // that would open it without the user asking.
    if (forms::Node* n = Sel_Nod(); n && n->Image == L"I_Doc") FTv_List_NodeClick(n);
    Tre_Fcs();
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Snippet -> Set_Snp_Vew");
}

// place: FTv_List_NodeClick, the event handler it is
void Frm_Snippet::FTv_List_NodeClk(forms::Node& Node) try {
    if (!Loaded()) return;
    FTv_List_NodeClick(&Node);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Snippet -> FTv_List_NodeClick");
}

// Opens a folder or shows a snippet's prompts and preview. Errors are passed up, because other
// methods call it too and the event handler FTv_List_NodeClk is only one way in.
void Frm_Snippet::FTv_List_NodeClick(forms::Node* Node) try {
    if (!Node || !Loaded()) return;
    FPc_KeyWd->Visible(false);
    FPc_CodeF->Visible(false);
    if (Snp_Mod() && Node->Image == L"I_Fdr") {
        // While an arrow key moves the selection, folders are passed over without opening.
        // FTv_List_KeyDown sets the flag and FTv_List_KeyUp clears it.
        if (SNP_ArwFlg) return;
        // Stored before the folder changes, because Dsp_Snp_View sets SNP_CurLvl to the new level.
        SNP_SelKey[static_cast<size_t>(SNP_CurLvl)] = Node->Key();
        SNP_CurFdr = Node->Key();
        Dsp_Snp_View();
        return;
    }
    const long n = static_cast<long>(vb::Val(Node->Key().substr(1)));
    const Snp_Dtl rec = Set_Snp_Dtl(Snp_Mod() ? SNP_LstCol.Item(n) : SNP_HstCol.Item(n));
    const std::vector<std::wstring> tags = rec.Prm.empty() ? std::vector<std::wstring>{} : vb::Split(rec.Prm, L" ");
    const size_t m = std::min<size_t>(tags.size(), Max_Prm);  // a prompt beyond the last box takes its default
    if (m > 0) {
        for (size_t i = 0; i < Max_Prm; ++i) {
            // Chk_Kwd_Inp goes by Enabled, so a surplus box left enabled and empty would block the
            // insertion.
            FTx_KeyWd[i]->Enabled(i < m);
            FTx_KeyWd[i]->Visible(i < m);  // only the snippet's own prompts show
            FLb_KeyWd[i]->Visible(i < m);
            if (i >= m) continue;
            // Splits the tag into caption and default: "<@?Name:abc>" gives the caption "Name" and
            // the text "abc". Without a colon the box starts empty and has to be filled in.
            std::wstring cap = vb::Replace(vb::Replace(tags[i], L"<@?", L""), L">", L"");
            const size_t c = cap.find(L':');
            if (c != std::wstring::npos) {
                FTx_KeyWd[i]->Text(cap.substr(c + 1));
                cap = cap.substr(0, c);
            } else {
                FTx_KeyWd[i]->Text(L"");
            }
            FLb_KeyWd[i]->Caption(cap);
        }
        FPc_KeyWd->Move(FPc_List->Left() + FPc_List->Width() + 30, FPc_List->Top());
        // Height less ScaleHeight is what the border takes up, and it is added to the bottom edge
        // of the last box used.
        FPc_KeyWd->Height(FTx_KeyWd[m - 1]->Top() + FTx_KeyWd[m - 1]->Height() + 15 + FPc_KeyWd->Height() -
                          FPc_KeyWd->ScaleHeight());  // the last box whole inside the border
        FPc_KeyWd->Visible(true);
    }
    if (Snp_Mod()) {
        FPc_CodeF->Visible(SNP_CodFlg);
        if (SNP_CodFlg) {
            // The preview stands below the prompts when there are any, otherwise level with the
            // list.
            const float top =
                FPc_KeyWd->Visible() ? FPc_KeyWd->Top() + FPc_KeyWd->Height() + 30 : FPc_List->Top();
            FPc_CodeF->Move(FPc_List->Left() + FPc_List->Width() + 30, top);
            // Hidden while its text is replaced and the keywords are set, so the steps in between
            // are not seen.
            FRt_Code->Visible(false);
            Mod_Form::Int_RTx_Inf();
            FRt_Code->Text((rec.Dsc.empty() ? std::wstring() : L"※" + rec.Dsc + L"\r\n") + rec.Cod);
            Set_KWd_Snp(*FRt_Code);
            FRt_Code->Visible(true);
        }
    }
    // The window was sized for the list alone, so it has to grow when a pane appears beside it.
    if (FPc_KeyWd->Visible() || FPc_CodeF->Visible()) Rev_Window();
    Tre_Fcs();
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Snippet -> FTv_List_NodeClick");
}

void Frm_Snippet::FTv_List_DblClick() try {
    if (!Loaded()) return;
    forms::Node* n = Sel_Nod();
    // Only a snippet is inserted by a double click, and not while a prompt is still empty.
    if (n && n->Image == L"I_Doc" && Chk_Kwd_Inp()) Ins_Code();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Snippet -> FTv_List_DblClick");
}

void Frm_Snippet::FTv_List_MouseMove(int, int, float X, float Y) try {
    if (!Loaded()) return;
    forms::Node* n = FTv_List->HitTest(X, Y);
    FTv_List->ToolTipText(n && !n->Tag.empty() ? L" " + n->Tag : L"");
} catch (...) {
    Mod_Main::Err_End(L"Frm_Snippet -> FTv_List_MouseMove");
}

void Frm_Snippet::FTv_List_KeyDown(int& KeyCode, int) try {
    if (!Loaded()) return;
    if ((KeyCode == 38 || KeyCode == 40) && Sel_Nod()) SNP_ArwFlg = true;
} catch (...) {
    Mod_Main::Err_End(L"Frm_Snippet -> FTv_List_KeyDown");
}

void Frm_Snippet::FTv_List_KeyPress(int& KeyAscii) try {
    if (!Loaded() || KeyAscii != 13) return;
    forms::Node* n = Sel_Nod();
    if (!n) return;
    // Clearing the code keeps the tree from handling Enter itself.
    KeyAscii = 0;
    if (n->Image == L"I_Fdr") return FTv_List_NodeClick(n);
    if (Chk_Kwd_Inp()) return Ins_Code();
    // A prompt is still empty, so the focus goes to the first box instead of inserting.
    if (FPc_KeyWd->Visible()) FTx_KeyWd[0]->SetFocus();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Snippet -> FTv_List_KeyPress");
}

void Frm_Snippet::FTv_List_KeyUp(int& KeyCode, int Shift) try {
    if (!Loaded()) return;
    if (!Snp_Mod()) {
        Hot_Key_Ins(KeyCode);
        // A hot key may have inserted its entry and unloaded the form, hence the second test.
        if (Loaded()) SNP_ArwFlg = false;
        return;
    }
    // Left and Home go up one level through the title above. At level 0 there is no such title.
    if ((KeyCode == 37 || KeyCode == 36) && SNP_CurLvl > 0) {
        FLb_Title_Click(static_cast<int>(SNP_CurLvl - 1));
    } else if (KeyCode == 39) {
        forms::Node* n = Sel_Nod();
        if (n && n->Image == L"I_Fdr") {
            // The flag is cleared first, because FTv_List_NodeClick ignores a folder while it is
            // set.
            SNP_ArwFlg = false;
            FTv_List_NodeClick(n);
        } else if (FPc_KeyWd->Visible() && Shift == 0) {
            FTx_KeyWd[0]->SetFocus();
        } else if (FPc_CodeF->Visible() && Shift == forms::vbAltMask) {
            FRt_Code->SetFocus();
        }
    }
    SNP_ArwFlg = false;
} catch (...) {
    Mod_Main::Err_End(L"Frm_Snippet -> FTv_List_KeyUp");
}

// A hot key of the history: 1 to 9, 0, A to Z (the numeric pad's digits too) inserts its entry; a key
// beyond the last entry does nothing.
void Frm_Snippet::Hot_Key_Ins(int KeyCode) {
    // The numeric pad's codes 96 to 105 become 48 to 57, the codes of the digits: 97 becomes 49,
    // which is "1".
    if (KeyCode >= 96 && KeyCode <= 105) KeyCode -= 48;
    if (KeyCode < 32 || KeyCode > 126) return;
    const long p = vb::InStr(Hot_Key, std::wstring(1, static_cast<wchar_t>(KeyCode)), vb::vbTextCompare);
    if (p == 0 || p > FTv_List->Nodes().Count()) return;
    // The position in Hot_Key is also the node's number, since Dsp_Hst_View hands out the keys in
    // that order. Ins_Code works on the selected node, so it must be selected first.
    FTv_List->SelectedItem(&FTv_List->Nodes().Item(p));
    Ins_Code();
}

void Frm_Snippet::FTx_SrcCh_Change() try {
    // Typing makes the list shown out of date, so it is hidden until Enter runs the search.
    // Changes made while the form is loading are ignored.
    if (SNP_LodFlg || !Loaded()) return;
    FPc_List->Visible(false);
    FPc_KeyWd->Visible(false);
    FPc_CodeF->Visible(false);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Snippet -> FTx_SrcCh_Change");
}

void Frm_Snippet::FTx_SrcCh_KeyUp(int& KeyCode, int) try {
    if (!Loaded()) return;
    if (KeyCode == 13) {
        Dsp_Snp_View();
        // Showing the view can end in an unload, after which the box must not be touched.
        if (!Loaded()) return;
        Mod_Main::MMn_TxtKey = true;
        FTx_SrcCh->SetFocus();
        // The whole text is selected, so the next typing replaces it.
        FTx_SrcCh->SelStart(0);
        FTx_SrcCh->SelLength(static_cast<long>(FTx_SrcCh->Text().size()));
    } else if ((KeyCode == 9 || KeyCode == 40) && FPc_List->Visible()) {
        // Nothing selected is allowed here: the call returns at once and the focus still goes to
        // the list.
        FTv_List_NodeClick(Sel_Nod());
        Tre_Fcs();
    }
} catch (...) {
    Mod_Main::Err_End(L"Frm_Snippet -> FTx_SrcCh_KeyUp");
}

void Frm_Snippet::FTx_KeyWd_KeyDown(int Index, int& KeyCode, int Shift) try {
    if (!Loaded()) return;
    forms::TextBox& box = *FTx_KeyWd[static_cast<size_t>(Index)];
    // Home goes back to the list from anywhere in the box. Left does so only with the caret at the
    // very start and nothing selected; otherwise it moves within the text.
    if (KeyCode == 36 || (KeyCode == 37 && box.SelStart() == 0 && box.SelLength() == 0)) {
        Tre_Fcs();
    } else if (KeyCode == 13 && Shift == forms::vbCtrlMask) {
        // Ctrl+Enter is used up here, so the box does not act on it as well, and then inserts once
        // the prompts are filled in.
        KeyCode = 0;
        if (Chk_Kwd_Inp()) Ins_Code();
    }
} catch (...) {
    Mod_Main::Err_End(L"Frm_Snippet -> FTx_KeyWd_KeyDown");
}

// Sets the outer frame first and fits the inner two from it, each using the ScaleWidth and
// ScaleHeight of the one around it, so the order matters.
void Frm_Snippet::Set_Cod_VSz() try {
    const float tpx = Tpx(), tpy = Tpy();
    FPc_CodeF->Width(std::clamp<float>(SysInfA.SnpCW, 4050, 16200));
    FPc_CodeF->Height(std::clamp<float>(SysInfA.SnpCH, 1500, 9000));
    FPc_Code->Move(tpx, tpy, FPc_CodeF->ScaleWidth() - 2 * tpx, FPc_CodeF->ScaleHeight() - 2 * tpy);
    FRt_Code->Move(2 * tpx, 2 * tpy, FPc_Code->ScaleWidth() - 4 * tpx, FPc_Code->ScaleHeight() - 4 * tpy);
    // The size in use goes back into the settings, so a stored value out of range is corrected: a
    // width of 0 becomes 4050.
    SysInfA.SnpCW = FPc_CodeF->Width();
    SysInfA.SnpCH = FPc_CodeF->Height();
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Snippet -> Set_Cod_VSz");
}

// Fits the window around the panes that are visible, so these must be placed and shown or hidden
// before the call.
void Frm_Snippet::Rev_Window() try {
    const float tpx = Tpx(), tpy = Tpy();
    if (Snp_Mod()) {
        SNP_WinWdt = FPc_SnpTl->Width();
        SNP_WinHgt = FPc_SnpTl->Height();
        for (forms::PictureBox* t : FPc_Title)
            if (t->Visible()) Grw_Ext(SNP_WinWdt, SNP_WinHgt, *t);
    }
    Grw_Ext(SNP_WinWdt, SNP_WinHgt, *FPc_List);
    if (FPc_KeyWd->Visible()) Grw_Ext(SNP_WinWdt, SNP_WinHgt, *FPc_KeyWd);
    if (FPc_CodeF->Visible()) Grw_Ext(SNP_WinWdt, SNP_WinHgt, *FPc_CodeF);
    Width(SNP_WinWdt);
    Height(SNP_WinHgt);
    win32::RECT wa{};
    win32::SystemParametersInfoA(win32::SPI_GETWORKAREA, 0, &wa, 0);
    Mod_FormS::Get_Crt_pos();
    // Position in pixels, a little right of and below the caret. Width and Height are in twips and
    // are divided before they are compared with the work area.
    double x = Mod_Main::MMn_CrtX + 18, y = Mod_Main::MMn_CrtY + 48;
    const double right = x + Width() / tpx;
    // Moves the window left by what sticks out: with x at 1500, a width of 450 pixels and a work
    // area ending at 1920, x becomes 1470. The bottom edge is treated the same way.
    if (right > wa.right) x = std::nearbyint(x - (right - wa.right));
    const double bottom = y + Height() / tpy;
    if (bottom > wa.bottom) y = std::nearbyint(y - (bottom - wa.bottom));
    // The new size is drawn far off the screen, so the change is not seen at the old place.
    Top(-30000);
    Refresh();
    Mod_Main::MMn_LstErr = vb::On_Error_Resume(
        [&] { Move(static_cast<float>(x * tpx), static_cast<float>(y * tpy), SNP_WinWdt, SNP_WinHgt); });
    // A window that cannot be placed is closed, which is why callers test Loaded() after showing a
    // view.
    if (Mod_Main::MMn_LstErr != 0) {
        forms::Unload(*this);
        return;
    }
    BackColor(Key_Clr);
    const long ex = win32::GetWindowLongA(hWnd(), win32::GWL_EXSTYLE);
    // The layered style has to be set before SetLayeredWindowAttributes can work. The key colour
    // then makes the bare form between titles and panes transparent.
    win32::SetWindowLongW(hWnd(), win32::GWL_EXSTYLE, ex | win32::WS_EX_LAYERED);
    win32::SetLayeredWindowAttributes(hWnd(), Key_Clr, 0, win32::LWA_COLORKEY);
    Visible(true);
    Refresh();
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Snippet -> Rev_Window");
}
