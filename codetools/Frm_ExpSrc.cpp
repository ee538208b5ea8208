// The external command dialog.
#include "codetools/Frm_ExpSrc.h"

#include <algorithm>

#include "codetools/Frm_Trace_Txt.h"
#include "core/Mod_ApiDf.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Lnk.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Globals.h"
#include "platform/forms/List_Box.h"
#include "platform/forms/Picture_Box.h"
#include "platform/win32/Win_Proc.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_Str.h"

namespace {

// A file of the folder that the comparison takes: there, and neither a folder, hidden nor system.
bool Exp_Ord_Fil(const std::wstring& path) {
    if (!vb::Fso::FileExists(path)) return false;
    return (vb::Fso::GetAttributes(path) & (vb::Fso::Hidden | vb::Fso::System | vb::Fso::Directory)) == 0;
}

std::wstring Exp_Pth(const std::wstring& folder, const std::wstring& name) {
    return folder.ends_with(L"\\") ? folder + name : folder + L"\\" + name;
}

void Exp_Msg(const std::wstring& text, long icon) { Mod_Service::Srv_Dsp_Msg(text + L"    ", icon, 0, 0, nullptr); }

// Starts the filled command line as a program of its own in a normal window that takes the focus:
// the platform splits off the program by its own rules and no command shell sees the line. The
// process id, 0 when the start failed; `err` the platform's error number then.
long Exp_Run(const std::wstring& line, long& err) {
    win32::STARTUPINFOA si;
    si.dwFlags = win32::STARTF_USESHOWWINDOW;
    si.wShowWindow = 1;  // SW_SHOWNORMAL
    win32::PROCESS_INFORMATION pi;
    long pid = 0, last = 0;
    err = vb::On_Error_Resume([&] {
        if (win32::CreateProcessA(nullptr, line, nullptr, nullptr, 0, 0, nullptr, nullptr, &si, &pi)) {
            pid = static_cast<long>(pi.dwProcessId);
            win32::CloseHandle(pi.hThread);
            win32::CloseHandle(pi.hProcess);
        } else {
            last = static_cast<long>(win32::GetLastError());
        }
    });
    if (!err) err = last;
    return pid;
}

}  // namespace

Frm_ExpSrc::Frm_ExpSrc() : Form(Form_Name) {
    On(L"Form_Load", &Frm_ExpSrc::Form_Load);
    On(L"Form_Activate", &Frm_ExpSrc::Form_Activate);
    On(L"Form_KeyUp", &Frm_ExpSrc::Form_KeyUp);
    On(L"Form_Resize", &Frm_ExpSrc::Form_Resize);
    On(L"Form_Unload", &Frm_ExpSrc::Form_Unload);
    Def(L"FBt_Start_Click", &Frm_ExpSrc::FBt_Start_Click);
    Def(L"FBt_Check_Click", &Frm_ExpSrc::FBt_Check_Click);
    Def(L"FBt_FCopy_Click", &Frm_ExpSrc::FBt_FCopy_Click);
    Def(L"FBt_SelCf_Click", &Frm_ExpSrc::FBt_SelCf_Click);
    Def(L"FBt_Cancel_Click", &Frm_ExpSrc::FBt_Cancel_Click);
}

forms::Label& Frm_ExpSrc::FLb_ExPFl(int index) { return Ctl<forms::Label>(L"FLb_ExPFl", index); }

void Frm_ExpSrc::Design() {
    using namespace forms;
    BorderStyle(3);
    Move(0, 0, 8400, 3720);
    KeyPreview(true);
    const wchar_t* rows[] = {L"フォルダ１(%1)", L"フォルダ２(%2)"};
    for (int i = 0; i < 2; ++i) {
        const float top = 120 + 390.0f * i;
        auto& ix = Add_Element<PictureBox>(L"FPc_ExpIx", i, 120, top, 1500, 330);
        Add_Element<Label>(L"FLb_ExpIx", i, 0, 45, 1500, 240, &ix).Caption(rows[i]);
        Ctl<Label>(L"FLb_ExpIx", i).AutoSize(true);  // its caption's width, centred in its frame at load
        auto& fl = Add_Element<PictureBox>(L"FPc_ExpFl", i, 1650, top, 5430, 330);
        Add_Element<Label>(L"FLb_ExPFl", i, 60, 45, 5310, 240, &fl).Caption(L"エクスポートフォルダ");
        Add_Element<CommandButton>(L"FBt_SelCf", i, 7140, top, 1140, 330).Caption(L"選択");
    }
    auto& cp = Add<CommandButton>(L"FBt_FCopy", 120, 930, 3000, 360);
    cp.Caption(L"最終指定フォルダ名を設定");
    cp.ToolTipText(L"コード差分表示で最後に指定したフォルダ名をフォルダ１(%1)にコピーします");
    auto& ck = Add<CommandButton>(L"FBt_Check", 3180, 930, 3000, 360);
    ck.Caption(L"差分のあるファイルを確認");
    ck.ToolTipText(L"フォルダ１(%1)を基準に差分のあるモジュール名をリストに設定します");
    auto& mn = Add<PictureBox>(L"FPc_MdlNm", 120, 1380, 1500, 330);
    Add<Label>(L"FLb_MdlNm", 0, 45, 1500, 240, &mn).Caption(L"ファイル名(%F)");
    Ctl<Label>(L"FLb_MdlNm").AutoSize(true);
    FCx_MdlNm = &Add<ComboBox>(L"FCx_MdlNm", 1650, 1380, 5430, 330);
    FCx_MdlNm->Style(2);
    auto& si = Add<PictureBox>(L"FPc_ShlIx", 120, 1800, 1500, 360);
    Add<Label>(L"FLb_Shell", 0, 60, 1500, 240, &si).Caption(L"コ マ ン ド");
    Ctl<Label>(L"FLb_Shell").AutoSize(true);
    auto& sh = Add<PictureBox>(L"FPc_Shell", 1650, 1800, 6630, 360);
    FTx_Shell = &Add<TextBox>(L"FTx_Shell", 60, 30, 6510, 300, &sh);
    FLb_Guide = &Add<Label>(L"FLb_Guide", 120, 2280, 4500, 240);
    FBt_Start = &Add<CommandButton>(L"FBt_Start", 4980, 2700, 2040, 360);
    FBt_Start->Caption(L"コ マ ン ド 実 行 (&R)");
    FBt_Cancel = &Add<CommandButton>(L"FBt_Cancel", 7080, 2700, 1200, 360);
    FBt_Cancel->Caption(L"閉じる");
    FBt_Cancel->Cancel(true);
}

void Frm_ExpSrc::Form_Load() try {
    using namespace forms;
    Mod_Main::MMn_BsyFlg = true;
    Mod_Entry::Set_Chk_Col(*this, FCl_Wrp);
    // The run button as wide as its caption needs in the dialog's font, growing to the left so that
    // it keeps its right edge beside the close button.
    Mod_Entry::Fit_Row(*this, {FBt_Start}, true);
    win32::SetWindowLongA(hWnd(), win32::GWL_HWNDPARENT, Mod_Main::MMn_VBIWHd);
    const forms::Form* diff = forms::Find_Instance(L"Frm_Diff");
    const long over = diff && diff->Loaded() ? diff->hWnd() : Mod_Main::MMn_VBIWHd;
    if (Mod_Main::MMn_UprLnk.Mov_Frm_Ctr) Mod_Main::MMn_UprLnk.Mov_Frm_Ctr(hWnd(), over);
    Caption(L" コマンド実行");
    // The command box 60 twips in from its frame's left, centred upright; labels and the file list
    // centred in their frames.
    auto& sh = Ctl<PictureBox>(L"FPc_Shell");
    FTx_Shell->Move(60, (sh.ScaleHeight() - FTx_Shell->Height()) / 2, std::max(0.0f, sh.ScaleWidth() - 120));
    const auto centre = [](Control& c, PictureBox& in) {
        c.Move((in.ScaleWidth() - c.Width()) / 2, (in.ScaleHeight() - c.Height()) / 2);
    };
    for (int i = 0; i < 2; ++i) {
        centre(Ctl<Label>(L"FLb_ExpIx", i), Ctl<PictureBox>(L"FPc_ExpIx", i));
        centre(FLb_ExPFl(i), Ctl<PictureBox>(L"FPc_ExpFl", i));
    }
    centre(Ctl<Label>(L"FLb_MdlNm"), Ctl<PictureBox>(L"FPc_MdlNm"));
    centre(Ctl<Label>(L"FLb_Shell"), Ctl<PictureBox>(L"FPc_ShlIx"));
    FLb_Guide->Caption(L"");
    const Frm_Trace_Txt::Exp_Cmd c = Frm_Trace_Txt::Spl_Exp_Cmd(Mod_Main::MMn_ExpCmd);
    FLb_ExPFl(0).Caption(c.Fd1);
    FLb_ExPFl(1).Caption(c.Fd2);
    // A command read from the project's file only waits in the box: it runs when the user says so.
    FTx_Shell->Text(c.Cmd);
    FCx_MdlNm->Enabled(false);
    Mod_Entry::Drw_Frame(*FCx_MdlNm, 0, true);
} catch (...) {
    Mod_Main::Err_End(L"Frm_ExpSrc -> Form_Load");
}

void Frm_ExpSrc::Form_Activate() try { Mod_Entry::Set_Cmd_Img(this); } catch (...) {
    Mod_Main::Err_End(L"Frm_ExpSrc -> Form_Activate");
}

void Frm_ExpSrc::Form_Resize() try { Refresh(); } catch (...) {
    Mod_Main::Err_End(L"Frm_ExpSrc -> Form_Resize");
}

void Frm_ExpSrc::Form_KeyUp(int& KeyCode, int Shift) try {
    // Ctrl/Alt+R copies the folder. Only this handler maps keys: the run button's "(&R)" lies under the
    // face the form kit draws and is no key of its own, so Alt+R never starts the command as well.
    if (KeyCode == 82 && (Shift == forms::vbCtrlMask || Shift == forms::vbAltMask)) FBt_FCopy_Click();
} catch (...) {
    Mod_Main::Err_End(L"Frm_ExpSrc -> Form_KeyUp");
}

void Frm_ExpSrc::Form_Unload(int&) try {
    Mod_Main::MMn_BsyFlg = false;
    FCl_Wrp.clear();
} catch (...) {
    Mod_Main::Err_End(L"Frm_ExpSrc -> Form_Unload");
}

void Frm_ExpSrc::FBt_Cancel_Click() try { forms::Unload(*this); } catch (...) {
    Mod_Main::Err_End(L"Frm_ExpSrc -> FBt_Cancel_Click");
}

bool Frm_ExpSrc::Chk_Inp_Fld() try {
    const std::wstring cmd = vb::Trim(FTx_Shell->Text());
    const wchar_t* msg = nullptr;
    if (cmd.empty())
        msg = L"コマンドを指定してください。";
    else if (cmd.find(L"%1") != std::wstring::npos && vb::Trim(FLb_ExPFl(0).Caption()).empty())
        msg = L"フォルダ１を指定してください。";
    else if (cmd.find(L"%2") != std::wstring::npos && vb::Trim(FLb_ExPFl(1).Caption()).empty())
        msg = L"フォルダ２を指定してください。";
    else if (cmd.find(L"%F") != std::wstring::npos && FCx_MdlNm->ListIndex() < 0)
        msg = L"ファイル名を選択してください。";
    if (!msg) return true;
    Exp_Msg(msg, 3);
    return false;
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_ExpSrc -> Chk_Inp_Fld");
}

void Frm_ExpSrc::FBt_Start_Click() try {
    if (!Chk_Inp_Fld()) return;
    const std::wstring cmd = FTx_Shell->Text(), fd1 = FLb_ExPFl(0).Caption(), fd2 = FLb_ExPFl(1).Caption();
    const std::wstring file = FCx_MdlNm->ListIndex() >= 0 ? FCx_MdlNm->Text() : std::wstring();
    // A double quote in a folder or file name would end the quotes the user writes around its
    // placeholder, and the rest of the name would become arguments of their own.
    if (Frm_Trace_Txt::Has_Quote(cmd, fd1, fd2, file)) {
        Exp_Msg(L"フォルダ名またはファイル名に「\"」が含まれているため、コマンドを実行できません。", 3);
        return;
    }
    long err = 0;
    const long task = Exp_Run(Frm_Trace_Txt::Fil_Exp_Cmd(cmd, fd1, fd2, file), err);
    if (task == 0) {
        std::wstring text = L"シェルの実行に失敗しました。";
        if (err) text += L"(Code=" + std::to_wstring(err) + L")    |";
        text += L"プログラムがインストールされているか、またパラメータが正しいか確認してください。    |";
        Mod_Service::Srv_Dsp_Msg(text, 3, 0, 0, nullptr);
        return;
    }
    Mod_Main::MMn_ExpCmd = Frm_Trace_Txt::Jon_Exp_Cmd({fd1, fd2, cmd});
} catch (...) {
    Mod_Main::Err_End(L"Frm_ExpSrc -> FBt_Start_Click");
}

void Frm_ExpSrc::FBt_Check_Click() try {
    const std::wstring fd1 = vb::Trim(FLb_ExPFl(0).Caption()), fd2 = vb::Trim(FLb_ExPFl(1).Caption());
    const wchar_t* refuse = nullptr;
    if (fd1.empty() && fd2.empty())
        refuse = L"フォルダを指定してください。。";
    else if (FLb_ExPFl(0).Caption() == FLb_ExPFl(1).Caption())
        refuse = L"同じフォルダが選択されています。";
    else if (!Mod_SysInf::Chk_Folder(fd1))
        refuse = L"フォルダ１が見つかりません。";
    else if (!Mod_SysInf::Chk_Folder(fd2))
        refuse = L"フォルダ２が見つかりません。";
    if (refuse) {
        Exp_Msg(refuse, 3);
        return;
    }
    FCx_MdlNm->Clear();
    std::vector<std::wstring> names;
    for (const std::wstring& n : vb::Fso::Files(fd1))
        if (Exp_Ord_Fil(Exp_Pth(fd1, n))) names.push_back(n);
    long matched = 0, differ = 0;
    for (const std::wstring& n : names) {
        if (!Exp_Ord_Fil(Exp_Pth(fd2, n))) continue;
        ++matched;
        FLb_Guide->Caption(L"差分を確認しています (" + std::to_wstring(matched) + L"／" + std::to_wstring(names.size()) + L")");
        FLb_Guide->Refresh();
        std::wstring two, one;
        Mod_Service::Srv_RAl_TFl(Exp_Pth(fd2, n), two);
        Mod_Service::Srv_RAl_TFl(Exp_Pth(fd1, n), one);
        if (one != two) {
            ++differ;
            FCx_MdlNm->AddItem(n);
        }
    }
    FLb_Guide->Caption(L"");
    const wchar_t* none = names.empty() ? L"フォルダ１にファイルが登録されていません。"
                          : matched == 0 ? L"フォルダ２に名前が一致するファイルがありません。"
                          : differ == 0  ? L"指定されたフォルダ内に差異のあるファイルはありませんでした。"
                                         : nullptr;
    if (none) {
        Exp_Msg(none, 4);
        FCx_MdlNm->Enabled(false);
        vb::On_Error_Resume([&] { FTx_Shell->SetFocus(); });
    } else {
        Mod_ApiDf::MAp_CbLst_Set(*FCx_MdlNm, *this);
        FCx_MdlNm->Enabled(true);
        vb::On_Error_Resume([&] { FCx_MdlNm->SetFocus(); });
    }
    if (FCx_MdlNm->ListCount() > 0) FCx_MdlNm->ListIndex(0);
} catch (...) {
    Mod_Main::Err_End(L"Frm_ExpSrc -> FBt_Check_Click");
}

void Frm_ExpSrc::Clr_Fil_Lst() {
    FCx_MdlNm->Clear();
    FCx_MdlNm->Enabled(false);
}

void Frm_ExpSrc::FBt_SelCf_Click(int Index) try {
    const int other = Index == 0 ? 1 : 0;
    std::wstring start = FLb_ExPFl(Index).Caption();
    if (start.empty()) start = !FLb_ExPFl(0).Caption().empty() ? FLb_ExPFl(0).Caption() : FLb_ExPFl(1).Caption();
    const std::wstring got =
        Mod_ApiDf::Get_Folder(this, L"選択対象 ： フォルダ" + std::to_wstring(Index + 1), vb::Variant(start), false);
    if (!got.empty() && got != FLb_ExPFl(Index).Caption()) {
        if (got == FLb_ExPFl(other).Caption()) {
            Exp_Msg(L"同一のフォルダが選択されました。", 3);
        } else {
            FLb_ExPFl(Index).Caption(got);
            FCx_MdlNm->Clear();
        }
    }
    FCx_MdlNm->Enabled(false);
    vb::On_Error_Resume([&] { FTx_Shell->SetFocus(); });
    Mod_Entry::Set_Cmd_Img(this);
} catch (...) {
    Mod_Main::Err_End(L"Frm_ExpSrc -> FBt_SelCf_Click");
}

void Frm_ExpSrc::FBt_FCopy_Click() try {
    forms::Form* diff = forms::Find_Instance(L"Frm_Diff");
    FLb_ExPFl(0).Caption(diff ? diff->Ctl<forms::Label>(L"FLb_ValFl").Caption() : std::wstring());
    // A file name from the folders compared before must not run against the new folder 1.
    Clr_Fil_Lst();
} catch (...) {
    Mod_Main::Err_End(L"Frm_ExpSrc -> FBt_FCopy_Click");
}
