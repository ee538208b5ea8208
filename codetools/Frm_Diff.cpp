// The code comparison window: controls, snapshot folder and buttons, module list, comparison and view.
#include "codetools/Frm_Diff.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Kind.h"
#include "codetools/Frm_Diff_Lin.h"
#include "codetools/Frm_Diff_Snp.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_ApiDf.h"
#include "core/Mod_Entry.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "platform/com/Com_Obj.h"
#include "platform/diff/DiffEngine.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Globals.h"
#include "platform/forms/List_Box.h"
#include "platform/forms/List_View.h"
#include "platform/forms/Picture_Box.h"
#include "platform/forms/Rich_Text_Box.h"
#include "platform/forms/Timer_Menu.h"
#include "platform/vbe/Vb_Project.h"
#include "platform/win32/Win_Clip.h"
#include "platform/win32/Win_Input.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Clock.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Mod_Form_Acp.h"
#include "toolwin/Mod_Form_Chk.h"
#include "toolwin/Mod_Form_Fcs.h"
#include "toolwin/Mod_Form_KWd.h"
#include "toolwin/Mod_Form_RTx.h"
#include "toolwin/Mod_Form_SFn.h"
#include "toolwin/Mod_Form_Sbr.h"
#include "toolwin/Mod_Form_Tol.h"

using Mod_SysInf::SysInfA;

namespace {

namespace Fdf {

const wchar_t* const Prompt = L" このリストから表示するモジュールを選択してください";
const wchar_t* const All = L" すべてのモジュール";
const wchar_t* const Cur = L"←カレントモジュール";

// The wait cursor while the window works; the pointer as it was afterwards, however the work ends.
struct Wait {
    int old = forms::Screen::MousePointer();
    Wait() { forms::Screen::MousePointer(11); }
    ~Wait() { forms::Screen::MousePointer(old); }
    Wait(const Wait&) = delete;
    Wait& operator=(const Wait&) = delete;
};

std::wstring Stm() { return Mod_Ref::Now_Stm(); }

bool Txt_Less(const std::wstring& a, const std::wstring& b) { return vb::StrComp(a, b, vb::vbTextCompare) < 0; }

std::vector<std::wstring> Fields(const std::wstring& row) { return vb::Split(row, L"\t"); }

}  // namespace Fdf

}  // namespace

Frm_Diff::Frm_Diff() : Tol_Frm(Form_Name, {&SysInfA.DifTop, &SysInfA.DifLft, &SysInfA.DifWid, &SysInfA.DifHgt}) {
    On(L"Form_KeyUp", &Frm_Diff::Form_KeyUp);
    On(L"FCx_MdlNm_Click", &Frm_Diff::FCx_MdlNm_Click);
    On(L"FOp_SrtSq_Click", &Frm_Diff::FOp_SrtSq_Click);
    On(L"FOp_HCDsp_Click", &Frm_Diff::FOp_HCDsp_Click);
    On(L"FRt_Code_Click", &Frm_Diff::FRt_Code_Click);
    On(L"FRt_Code_KeyUp", &Frm_Diff::FRt_Code_KeyUp);
    On(L"FRt_Code_MouseDown", &Frm_Diff::FRt_Code_MouseDown);
    On(L"FRt_Code_MouseUp", &Frm_Diff::FRt_Code_MouseUp);
    On(L"FMn_Clip_Click", &Frm_Diff::FMn_Clip_Click);
    Def(L"FBt_AddBF_Click", &Frm_Diff::FBt_AddBF_Click);
    Def(L"FBt_SelCf_Click", &Frm_Diff::FBt_SelCf_Click);
    Def(L"FBt_Diff_Click", &Frm_Diff::FBt_Diff_Click);
    Def(L"FPc_Base_Resize", &Frm_Diff::FPc_Base_Resize);
    Def(L"Dsp_PUp_Mnu", &Frm_Diff::Dsp_PUp_Mnu);
}

Mod_FormS::Standard_Frame_Options Frm_Diff::Frame_Options() const {
    Mod_FormS::Standard_Frame_Options o;
    o.Width = 9000;
    o.Base_Height = 5400;
    o.Status_Top = 6400;
    return o;
}

void Frm_Diff::Design_Own() {
    using namespace forms;
    BorderStyle(2);
    KeyPreview(true);
    auto& base = Controls(Mod_FormS::Frm::FPc_Base);
    auto& cmd = Controls(Mod_FormS::Frm::FPc_CmdBt);
    auto& ix = Add<PictureBox>(L"FPc_ExpIx", 0, 0, 1800, 300, &base);
    Add<Label>(L"FLb_ExpIx", 60, 40, 1700, 240, &ix).Caption(L"比較／保存フォルダ");
    auto& fl = Add<PictureBox>(L"FPc_ExpFl", 1800, 0, 7200, 300, &base);
    FLb_ValFl = &Add<Label>(L"FLb_ValFl", 60, 40, 4000, 240, &fl);
    FLb_ValMs = &Add<Label>(L"FLb_ValMs", 4100, 40, 3000, 240, &fl);
    FLb_ValMs->AutoSize(true);  // the status text whole, however long
    // The buttons, the option rows and their captions as wide as their captions in the kit's font.
    FBt_SelCf = &Add_Element<CommandButton>(L"FBt_SelCf", 0, 0, 0, 1500, 360, &cmd);
    FBt_SelCf->Caption(L"フォルダ選択(&F)");
    FBt_SelCf->ToolTipText(L"差分の比較または最新コードを保存するフォルダを選択します");
    FBt_AddBF = &Add<CommandButton>(L"FBt_AddBF", 1530, 0, 1500, 360, &cmd);
    FBt_AddBF->Caption(L"新規フォルダ(&N)");
    FBt_AddBF->ToolTipText(L"プロジェクト名と日時から新規保存用フォルダ名を設定します");
    const wchar_t* caps[] = {L"コード保存(&S)", L"コマンド実行(&C)", L"表示更新(&U)"};
    const wchar_t* tips[] = {L"最新のコードを保存フォルダに出力します", L"外部ツール連携用シェルコマンドを実行します",
                             L"差分を再取得します"};
    for (int i = 0; i < 3; ++i) {
        auto& bt = Add_Element<CommandButton>(L"FBt_Diff", i, 3060.0f + 1530.0f * i, 0, 1500, 360, &cmd);
        bt.Caption(caps[i]);
        bt.ToolTipText(tips[i]);
    }
    auto& mn = Add_Element<PictureBox>(L"FPc_MdlNm", 0, 0, 300, 1800, 300, &base);
    Add<Label>(L"FLb_MdlNm", 60, 40, 1700, 240, &mn).Caption(L"表示対象モジュール");
    // The module box stands in its field, as the folder path stands in the folder field.
    auto& mf = Add_Element<PictureBox>(L"FPc_MdlNm", 1, 1800, 300, 7200, 300, &base);
    FCx_MdlNm = &Add<ComboBox>(L"FCx_MdlNm", 0, 0, 4000, 300, &mf);
    FCx_MdlNm->Style(2);
    Add<Label>(L"Label1", 0, 640, 1500, 240, &base).Caption(L" 変更コード表示 ");
    // Each option group in a container of its own, so that choosing in one leaves the other.
    auto& hc = Add<PictureBox>(L"FPc_HCDsp", 1500, 620, 3050, 280, &base);
    hc.BorderStyle(0);
    Add_Element<OptionButton>(L"FOp_HCDsp", 0, 0, 0, 1500, 280, &hc).Caption(L"&1 上下に表示");
    Add_Element<OptionButton>(L"FOp_HCDsp", 1, 1550, 0, 1500, 280, &hc).Caption(L"&2 左右に表示");
    Add<Label>(L"FLb_DspSq", 4600, 640, 1200, 240, &base).Caption(L"リスト表示順 ");
    auto& sq = Add<PictureBox>(L"FPc_SrtSq", 5800, 620, 3150, 560, &base);
    sq.BorderStyle(0);
    Add_Element<OptionButton>(L"FOp_SrtSq", 0, 0, 0, 3150, 280, &sq).Caption(L"&1 プロシージャ最終変更日時順");
    Add_Element<OptionButton>(L"FOp_SrtSq", 1, 0, 280, 3150, 280, &sq).Caption(L"&2 モジュール、プロシージャ名順");
    FRt_Code = &Add<RichTextBox>(L"FRt_Code", 0, 1200, 9000, 4200, &base);
    FRt_Code->Locked(true);
    FPc_ChgMM = &Add<PictureBox>(L"FPc_ChgMM", 0, 5100, 9000, 300, &base);
    Add<Label>(L"FLb_SelMM", 60, 40, 8900, 240, FPc_ChgMM)
        .Caption(L"差分取得後にコードが変更されました。以降、正確なコード位置を表示できないことがあります。");
    FPc_ChgMM->Visible(false);
    auto& pop = Add<Menu>(L"FMn_PopUp");
    pop.Caption(L"ポップアップメニュー");
    pop.Visible(false);
    const wchar_t* clip[] = {L"クリップボードにコピー", L"Wordにエクスポート"};
    for (int i = 0; i < 2; ++i) {
        auto& m = Add_Element<Menu>(L"FMn_Clip", i);
        m.Caption(clip[i]);
        m.Parent_Menu(&pop);
    }
}

std::wstring Frm_Diff::Fld_Txt() const { return vb::Trim(FLb_ValFl->Caption()); }

void Frm_Diff::Load_Own() {
    auto& s = SysInfA;
    Dif_Res_Col.clear();
    FLs_Diff.clear();
    Dif_Tim_Stm.clear();
    New_Fdr_Nam.clear();
    Fst_Act_Flg = true;
    s.FntNm2 = vb::Trim(s.FntNm2.Str());
    if (!s.FntNm2.Str().empty()) FRt_Code->Font().Name = s.FntNm2.Str();
    FRt_Code->Font().Charset = 128;
    if (s.FntSz2 > 0) FRt_Code->Font().Size = s.FntSz2;
    FRt_Code->BackColor(static_cast<forms::Color>(s.DifBC));
    const std::wstring fdr = vb::Trim(Mod_Main::MMn_DifFdr);
    FLb_ValFl->Caption(!fdr.empty() && Mod_SysInf::Chk_Folder(fdr) ? fdr : std::wstring());
    FLb_ValMs->Visible(false);
    Ctl<forms::OptionButton>(L"FOp_SrtSq", s.SrtSq == 0 ? 0 : 1).Value(true);
    Ctl<forms::OptionButton>(L"FOp_HCDsp", s.HCDsp == 0 ? 0 : 1).Value(true);
    Fit_Captions();
}

// The buttons, the field labels and the option rows take what their captions need in the window's
// font, which the desktop's may make larger than the design's; what follows them moves right.
void Frm_Diff::Fit_Captions() {
    using Mod_Entry::Fit_Row;
    Fit_Row(*this, {FBt_SelCf, FBt_AddBF, &Controls(L"FBt_Diff", 0), &Controls(L"FBt_Diff", 1),
                    &Controls(L"FBt_Diff", 2)});
    // The module box shows its whole prompt beside its drop-down button (edges, margin and button).
    const float prompt = static_cast<float>(forms::Text_Width_Px(Fdf::Prompt, FCx_MdlNm->Font()) + 8 +
                                            forms::ListView::Scroll_Bar_Px) * Mod_Main::MMn_TPPX;
    if (FCx_MdlNm->Width() < prompt) FCx_MdlNm->Width(std::ceil(prompt));
    // The two field labels make one column.
    auto &ix = Controls(L"FLb_ExpIx"), &mn = Controls(L"FLb_MdlNm");
    const float col = Mod_Entry::Fit_Column(*this, {&ix, &mn});
    for (forms::Control* c : {&Controls(L"FPc_ExpIx"), &Controls(L"FPc_MdlNm", 0)}) c->Width(c->Width() + col);
    for (forms::Control* c : {&Controls(L"FPc_ExpFl"), &Controls(L"FPc_MdlNm", 1)}) c->Left(c->Left() + col);
    // The field rows as tall as their labels and the module box, what lies below them moved down: a
    // box taller than its field loses the foot of its text (the "_" of a module's name).
    auto& ixb = Controls(L"FPc_ExpIx");
    const float tall = std::max({0.0f, ix.Height() - ixb.ScaleHeight(),
                                 FCx_MdlNm->Top() + FCx_MdlNm->Height() - Controls(L"FPc_MdlNm", 1).ScaleHeight()});
    if (tall > 0) {
        for (const wchar_t* n : {L"FPc_ExpIx", L"FPc_ExpFl"}) Controls(n).Height(Controls(n).Height() + tall);
        for (int i = 0; i < 2; ++i) {
            auto& c = Controls(L"FPc_MdlNm", i);
            c.Move(c.Left(), c.Top() + tall, c.Width(), c.Height() + tall);
        }
        for (const wchar_t* n : {L"Label1", L"FPc_HCDsp", L"FLb_DspSq", L"FPc_SrtSq", L"FRt_Code"})
            Controls(n).Top(Controls(n).Top() + 2 * tall);
        for (forms::Control* l : {&ix, &mn, static_cast<forms::Control*>(FLb_ValFl), static_cast<forms::Control*>(FLb_ValMs)})
            l->Top(std::floor((ixb.ScaleHeight() - ix.Height()) / 2));
    }
    // The options row: its label, the display options, the order's label and the order options.
    float dx = Fit_Row(*this, {&Controls(L"Label1")});
    auto& hc = Controls(L"FPc_HCDsp");
    const float hg = Fit_Row(*this, {&Controls(L"FOp_HCDsp", 0), &Controls(L"FOp_HCDsp", 1)});
    hc.Move(hc.Left() + dx, hc.Top(), hc.Width() + hg);
    dx += hg;
    auto& sq = Controls(L"FLb_DspSq");
    sq.Left(sq.Left() + dx);
    dx += Fit_Row(*this, {&sq});
    auto& so = Controls(L"FPc_SrtSq");
    const float sg = std::max(Fit_Row(*this, {&Controls(L"FOp_SrtSq", 0)}), Fit_Row(*this, {&Controls(L"FOp_SrtSq", 1)}));
    for (int i = 0; i < 2; ++i) Controls(L"FOp_SrtSq", i).Width(so.Width() + sg);
    so.Move(so.Left() + dx, so.Top(), so.Width() + sg);
}

void Frm_Diff::Unload_Own() {
    Mod_Main::MMn_DifFdr.clear();
    const std::wstring fdr = Fld_Txt();
    if (!fdr.empty() && Mod_SysInf::Chk_Folder(fdr)) Mod_Main::MMn_DifFdr = fdr;
    Dif_Res_Col.clear();
    FLs_Diff.clear();
}

void Frm_Diff::Layout_Own() { FPc_Base_Resize(); }

void Frm_Diff::Focus_Own(long under) {
    vb::On_Error_Resume([&] {
        if (under == FRt_Code->hWnd()) FRt_Code->SetFocus();
    });
}

// ---- The refresh -----------------------------------------------------------------------------------

// The module list built once, then the buttons' states; the comparison itself waits for its button.
bool Frm_Diff::Refresh_Own(const vb::Variant&) {
    if (Fst_Act_Flg) {
        Fst_Act_Flg = false;
        Set_Dif_Mdl();
    }
    FPc_Base_Resize();
    return true;
}

void Frm_Diff::FPc_Base_Resize() try {
    const std::wstring& anl = Mod_Ref::MRf_AnlStm;
    // The stamps count whole seconds: a change stamped in the second of the last build is told from
    // none by the code itself.
    Cod_Chg_Flg = !Dif_Tim_Stm.empty() && (anl > Dif_Tim_Stm || (anl == Dif_Tim_Stm && Frm_Diff_Snp::Cod_Sig() != Dif_Cod_Sig));
    const std::wstring fdr = Fld_Txt();
    const bool exists = !fdr.empty() && Mod_SysInf::Chk_Folder(fdr);
    bool save = exists;
    if (!save) {
        const long sep = vb::InStr(fdr, L"\\");
        if (sep > 1) save = Mod_SysInf::Chk_Folder(vb::Left(fdr, sep - 1));
    }
    Ctl<forms::CommandButton>(L"FBt_Diff", 0).Enabled(save);
    auto& upd = Ctl<forms::CommandButton>(L"FBt_Diff", 2);
    const bool was = upd.Enabled();
    upd.Enabled(Cod_Chg_Flg);
    FBt_AddBF->Enabled(exists);
    if (was != Cod_Chg_Flg) Mod_Entry::Set_Cmd_Img(this);  // its face follows without waiting for the pointer
    // The code view fills the base below the options; the notice lies along its bottom, in front.
    auto& base = Controls(Mod_FormS::Frm::FPc_Base);
    const float w = base.ScaleWidth(), h = base.ScaleHeight();
    // The folder and module fields reach the base's right edge, so that a long path keeps its status.
    for (forms::Control* f : {&Controls(L"FPc_ExpFl"), &Controls(L"FPc_MdlNm", 1)})
        if (w > f->Left() + 1000) f->Width(w - f->Left());
    if (w > 0 && h > FRt_Code->Top()) {
        FRt_Code->Move(0, FRt_Code->Top(), w, h - FRt_Code->Top());
        FPc_ChgMM->Move(0, std::max(FRt_Code->Top(), h - FPc_ChgMM->Height()), w);
        Ctl<forms::Label>(L"FLb_SelMM").Width(std::max(0.0f, w - 120));
    }
    FPc_ChgMM->Visible(!Dif_Res_Col.empty() && Cod_Chg_Flg);
    if (FPc_ChgMM->Visible()) FPc_ChgMM->ZOrder(0);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Diff -> FPc_Base_Resize");
}

// The progress bar of the status area at i of n, the status bar repainted.
void Frm_Diff::Prg_Bar(long i, long n) {
    auto& prog = Ctl<forms::PictureBox>(L"FPc_Prog");
    Controls(L"FLb_Prog").Width(n > 0 ? prog.ScaleWidth() * static_cast<float>(i) / static_cast<float>(n) : 0.0f);
    Controls(Mod_FormS::Frm::FSb_Info).Refresh();
}

// ---- Keys and buttons ------------------------------------------------------------------------------

bool Frm_Diff::Own_Key(long key, int shift) const {
    return (shift == forms::vbCtrlMask || shift == forms::vbAltMask) &&
           (key == 'D' || key == 'S' || key == 'U' || key == 'F' || key == 'N');
}

void Frm_Diff::Form_KeyUp(int& KeyCode, int Shift) try {
    if (!Own_Key(KeyCode, Shift)) return;
    switch (KeyCode) {
        case 'D': FBt_Diff_Click(0); break;
        case 'S': FBt_Diff_Click(1); break;
        case 'U': FBt_Diff_Click(2); break;
        case 'F': FBt_SelCf_Click(0); break;
        case 'N': FBt_AddBF_Click(); break;
        default: break;
    }
} catch (...) {
    Mod_Main::Err_End(L"Frm_Diff -> Form_KeyUp");
}

void Frm_Diff::FBt_AddBF_Click() try {
    if (FLb_ValFl->Caption().empty()) {
        Mod_Service::Srv_Dsp_Msg(L"上位フォルダを先に選択してください。    ", 4, 0, 1, this);
        return;
    }
    const std::wstring stamp = vb::Format_Date(vb::Now(), L"YYMMDD-HHMM");
    New_Fdr_Nam = Frm_Diff_Lin::New_Fdr_Prp(FLb_ValFl->Caption(), Mod_Ref::MRf_PrjNam, stamp);
    FLb_ValFl->Caption(New_Fdr_Nam);
    Set_Dif_Mdl();
    FPc_Base_Resize();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Diff -> FBt_AddBF_Click");
}

void Frm_Diff::FBt_SelCf_Click(int) try {
    std::wstring start = Fld_Txt();
    if (!Mod_SysInf::Chk_Folder(start)) {
        const long sep = vb::InStrRev(start, L"\\");
        if (sep > 1) start = vb::Left(start, sep - 1);
    }
    const std::wstring got = Mod_ApiDf::Get_Folder(this, L"選択対象 ： 照合用コードフォルダ", vb::Variant(start), true);
    if (!got.empty()) {
        FLb_ValFl->Caption(got);
        FLb_ValMs->Visible(false);
        Refresh();
        Set_Dif_Mdl();
    }
    FBt_AddBF->Enabled(true);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Diff -> FBt_SelCf_Click");
}

bool Frm_Diff::Chk_Inp_Fld(int) {
    if (Frm_Diff_Lin::Chk_Fdr_Txt(Fld_Txt())) return true;
    Mod_Service::Srv_Dsp_Msg(L"照合用コードフォルダを指定してください。    ", 3, 0, 1, this);
    return false;
}

void Frm_Diff::FBt_Diff_Click(int Index) try {
    if (!Chk_Inp_Fld(Index)) return;
    if (Index == 0) {
        Sav_Dif_Cod();
    } else if (Index == 1) {
        Mod_Form::Exc_SFn_Frm(L"Frm_ExpSrc", nullptr);
    } else if (Index == 2) {
        const long sel = FCx_MdlNm->ListIndex();
        const std::wstring text = sel >= 0 ? FCx_MdlNm->List(sel) : std::wstring();
        Set_Dif_Mdl();
        if (sel >= 0)
            for (long i = 0; i < FCx_MdlNm->ListCount(); ++i)
                if (FCx_MdlNm->List(i) == text) {
                    FCx_MdlNm->ListIndex(i);
                    break;
                }
    }
    FPc_Base_Resize();
    Mod_Entry::Set_Cmd_Img(this);  // the buttons' faces follow what the layout enabled
    Mod_Form::Set_Acp_Inf(false);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Diff -> FBt_Diff_Click");
}

void Frm_Diff::Sav_Dif_Cod() try {
    const std::wstring fdr = Fld_Txt();
    if (Mod_SysInf::Chk_Folder(fdr)) {
        if (Mod_Service::Srv_Dsp_Msg(L"同名のフォルダが存在します。    |上書きしますか。", 2, 4, 1, this) != 6) return;
        Refresh();
    } else if (!Mod_SysInf::Add_Folder(fdr)) {
        Mod_Service::Srv_Dsp_Msg(L"照合用コードフォルダを作成できません。    ", 3, 0, 1, nullptr);
        return;
    }
    {
        Fdf::Wait wait;
        Mod_Form::Set_Sts_Bar(*this, L"照合用コードを保存しています", 0xFFFF00);
        Frm_Diff_Snp::Sav_Snp(fdr, [this](long i, long n) { Prg_Bar(i, n); });
        Set_Dif_Mdl();
        Mod_Form::Set_Acp_Inf(false);
    }
    Mod_Service::Srv_Dsp_Msg(L"照合用コードを保存しました。    ", 4, 0, 1, this);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Diff -> Sav_Dif_Cod");
}

// ---- The module list -------------------------------------------------------------------------------

void Frm_Diff::Set_Dif_Mdl() try {
    Fdf::Wait wait;
    FRt_Code->Text(L"");
    FLs_Diff.clear();
    Dif_Res_Col.clear();
    {
        const Mod_Main::Evt_Grd evt;
        FCx_MdlNm->Clear();
        FCx_MdlNm->ListIndex(-1);
    }
    FLb_ValMs->Visible(false);
    Mod_Form::Set_Sts_Bar(*this, L"差分のあるファイルを取得しています", 0xFFFF80);
    const std::wstring fdr = Fld_Txt();
    Frm_Diff_Snp::Snp_Lst lst;
    const bool exists = !fdr.empty() && Mod_SysInf::Chk_Folder(fdr);
    if (exists) lst = Frm_Diff_Snp::Get_Snp_Lst(fdr, [this](long i, long n) { Prg_Bar(i, n); });
    std::sort(lst.Names.begin(), lst.Names.end(), Fdf::Txt_Less);
    FCx_MdlNm->Enabled(false);
    std::wstring ms;
    if (fdr.empty()) ms = L" フォルダを選択してください。";
    else if (!exists && !New_Fdr_Nam.empty() && vb::InStr(1, fdr, New_Fdr_Nam, vb::vbTextCompare) > 0)
        ms = L"（このフォルダはコード保存時に作成されます）";
    else if (!exists) ms = L"（このフォルダを参照できません）";
    else if (lst.Found == 0) ms = L"（このフォルダには比較対象のファイルはありません）";
    else if (lst.Names.empty()) ms = L"（このフォルダには差分のあるファイルはありません）";
    else ms = L"（このフォルダの" + std::to_wstring(lst.Names.size()) + L"個のファイルに差分があります）";
    FLb_ValMs->Caption(ms);
    FLb_ValMs->ForeColor(static_cast<forms::Color>(SysInfA.SrcClr));
    if (!lst.Names.empty()) {
        Mod_Sub::Get_ACp_Inf();
        const std::wstring cur = Mod_Ref::MRf_MdlNam;
        const Mod_Main::Evt_Grd evt;
        FCx_MdlNm->AddItem(Fdf::Prompt);
        FCx_MdlNm->ItemData(0, -2);
        if (lst.Names.size() >= 2) {
            FCx_MdlNm->AddItem(Fdf::All);
            FCx_MdlNm->ItemData(1, -1);
        }
        for (const auto& n : lst.Names) FCx_MdlNm->AddItem(L" " + n + (n == cur ? Fdf::Cur : L""));
        FCx_MdlNm->ListIndex(0);
        FCx_MdlNm->Enabled(true);
    }
    // Every build is stamped, one that found no difference too (a snapshot just written): an edit
    // after it makes the list stale and enables the refresh.
    Dif_Tim_Stm = Fdf::Stm();
    Dif_Cod_Sig = Frm_Diff_Snp::Cod_Sig();
    // The status text right after the folder path, in front.
    FLb_ValFl->AutoSize(true);
    FLb_ValMs->Move(FLb_ValFl->Left() + (FLb_ValFl->Caption().empty() ? 0.0f : FLb_ValFl->Width() + 120));
    FLb_ValMs->Visible(true);
    FLb_ValMs->ZOrder(0);
    Controls(L"FPc_Status").Visible(false);
    Mod_Form::Set_Acp_Inf(false);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Diff -> Set_Dif_Mdl");
}

void Frm_Diff::FCx_MdlNm_Click() try {
    if (Mod_Main::MMn_EvtFlg) return;
    const long sel = FCx_MdlNm->ListIndex();
    if (sel < 0) return;
    if (sel > 0 && FCx_MdlNm->ItemData(0) == -2) {
        const Mod_Main::Evt_Grd evt;
        FCx_MdlNm->RemoveItem(0);
        FCx_MdlNm->ListIndex(sel - 1);
    }
    if (FCx_MdlNm->ItemData(FCx_MdlNm->ListIndex()) != -2) Dsp_Dif_Cod();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Diff -> FCx_MdlNm_Click");
}

void Frm_Diff::FOp_SrtSq_Click(int Index) try {
    SysInfA.SrtSq = static_cast<Mod_SysInf::Byte>(Index);
    if (!Dif_Res_Col.empty()) Set_Res_Lin();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Diff -> FOp_SrtSq_Click");
}

void Frm_Diff::FOp_HCDsp_Click(int Index) try {
    SysInfA.HCDsp = static_cast<Mod_SysInf::Byte>(Index);
    if (!Dif_Res_Col.empty()) Set_Res_Lin();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Diff -> FOp_HCDsp_Click");
}

// ---- The comparison --------------------------------------------------------------------------------

void Frm_Diff::Dsp_Dif_Cod() try {
    Sel_Mdl_Nam.clear();
    const long sel = FCx_MdlNm->ListIndex();
    if (FCx_MdlNm->ItemData(sel) != -1) {
        std::wstring t = FCx_MdlNm->List(sel);
        if (const long p = vb::InStr(t, L"←")) t = vb::Left(t, p - 1);
        Sel_Mdl_Nam = vb::Trim(t);
    }
    if (!Mod_SysInf::Chk_Folder(Fld_Txt())) {
        Mod_Service::Srv_Dsp_Msg(L"照合用コードフォルダを参照できません。    |", 3, 0, 1, this);
        return;
    }
    Dif_Res_Col.clear();
    Mod_Form::Set_Sts_Bar(*this, L"コード差分を取得しています", 0xFFFF00);
    auto prj = Mod_Sub::Act_Prj();
    for (long i = 1; i <= prj->VBComponents()->Count(); ++i) {
        const std::wstring name = prj->VBComponents()->Item(i)->Name();
        if (!Mod_Sub::Chk_Mdl_Typ(name)) continue;
        Prg_Bar(i, prj->VBComponents()->Count());
        Get_Dif_Cod(name);
    }
    Controls(L"FPc_Status").Visible(false);
    Mod_Form::Set_Acp_Inf(false);
    Set_Res_Lin();
    Dif_Tim_Stm = Fdf::Stm();
    Dif_Cod_Sig = Frm_Diff_Snp::Cod_Sig();
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Diff -> Dsp_Dif_Cod");
}

bool Frm_Diff::Get_Dif_Cod(const std::wstring& component) try {
    if (!Sel_Mdl_Nam.empty() && Sel_Mdl_Nam != component) return false;
    std::wstring old_txt, new_txt;
    if (!Frm_Diff_Snp::Get_Snp_Pair(Fld_Txt(), component, old_txt, new_txt)) return false;
    std::vector<Frm_Diff_Lin::Eng_Row> rows;
    {
        auto eng = com::Create_Instance(diff::k_DiffEngine_Clsid).As<diff::DiffEngine>();
        const diff::Str_Grid r = eng->Get_Dif_Lin(old_txt, new_txt, true, SysInfA.DfOpt0, SysInfA.DfOpt1,
                                                   SysInfA.DfOpt2, L"Dummy", L"Dummy");
        for (long i = 1; i <= r.UBound(2); ++i) rows.push_back({r(0, i), r(1, i), r(2, i), r(3, i), r(4, i)});
    }
    using namespace Mod_Ref;
    const std::wstring mdl = MRf_MdlNam, mem = MRf_MemNam;
    const long stm = MRf_StmLin;
    auto new_prc = [&](long line) {
        MRf_MdlNam = component;
        MRf_StmLin = line;
        MRf_MemNam = Frm_Diff_Lin::Dcl_Prc;
        Mod_Sub::Get_CML_Inf();
        return MRf_MemNam;
    };
    auto recs = Frm_Diff_Lin::Dif_Mdl_Rec(component, old_txt, rows, new_prc, SysInfA.DspAD);
    MRf_MdlNam = mdl, MRf_MemNam = mem, MRf_StmLin = stm;
    Dif_Res_Col.insert(Dif_Res_Col.end(), recs.begin(), recs.end());
    return true;
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Diff -> Get_Dif_Cod");
}

void Frm_Diff::Srt_Dif_Inf() try {
    using namespace Mod_Ref;
    FLs_Diff.clear();
    std::set<std::wstring> hdr;
    Mod_Sub::Get_ACp_Inf();
    const std::wstring cur_mdl = MRf_MdlNam, cur_mem = MRf_MemNam;
    const bool by_name = SysInfA.SrtSq != 0;
    std::wstring p_mdl, p_prc, p_tky, stamp, tky, mkey, pkey;
    bool first = true;
    for (const std::wstring& rec : Dif_Res_Col) {
        const auto f = Fdf::Fields(rec);
        const std::wstring& mdl = f[0];
        const std::wstring& prc = f[1];
        const bool new_prc = first || mdl != p_mdl || prc != p_prc;
        if (new_prc) {
            stamp.clear();
            tky = L"999999999999";
            const std::wstring key = mdl + L"." + prc;
            if (Mod_Main::Prc_Upd_Col.Exists(key)) {
                stamp = Mod_Main::Prc_Upd_Col.Item(key).substr(0, 12);
                tky = vb::Format(999999999999.0 - vb::Val(stamp), L"000000000000");
            }
        }
        const std::wstring row = rec + L"\t" + stamp;
        std::wstring l_row, m_row, p_row;
        if (by_name) {
            if (first || mdl != p_mdl) {
                mkey = (mdl == cur_mdl ? L"X" : L"Y") + mdl;
                l_row = mkey + L"\tL\t" + row;
                m_row = mkey + L"\tM\t" + row;
            }
            if (new_prc) {
                pkey = mkey + (mdl == cur_mdl && prc == cur_mem ? L"X" : L"Y") + prc;
                p_row = pkey + L"\tP\t" + row;
            }
        } else if (new_prc || tky != p_tky) {
            // The module follows the procedure in the key: same-named procedures of two modules with
            // one stamp get a heading each.
            pkey = tky + prc + L" " + mdl;
            p_row = pkey + L"\tP\t" + row;
        }
        if (!l_row.empty()) FLs_Diff.push_back(l_row);
        if (!m_row.empty()) FLs_Diff.push_back(m_row);
        if (!p_row.empty() && hdr.insert(prc + L"|" + mdl).second) FLs_Diff.push_back(p_row);
        const std::wstring mark = f[6].substr(0, 1) + L" ";
        std::wstring r_row = pkey + L"\tR\t" + vb::Replace(row, L"\t~~\t", L"\t" + mark + L"\t", 1, 1);
        FLs_Diff.push_back(r_row);
        if (SysInfA.HCDsp == 0 && f[6] == L"UPD")
            FLs_Diff.push_back(pkey + L"\tR\t" + vb::Replace(row, L"\t~~\t", L"\tZZ\t", 1, 1));
        p_mdl = mdl, p_prc = prc, p_tky = tky;
        first = false;
    }
    std::stable_sort(FLs_Diff.begin(), FLs_Diff.end(), Fdf::Txt_Less);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Diff -> Srt_Dif_Inf");
}

void Frm_Diff::Set_Res_Lin() try {
    Fdf::Wait wait;
    Srt_Dif_Inf();
    long last = static_cast<long>(FLs_Diff.size()) - 1;
    if (static_cast<long>(FLs_Diff.size()) > 9999) {
        const long ans = Mod_Service::Srv_Dsp_Msg(
            L"差分コードの表示可能行数は最大９９９９行です。    |処理を続行しますか。", 2, 4, 2, this);
        if (ans != 6) {
            Mod_Form::Can_Sel_Chr(nullptr);
            FLs_Diff.clear();
            Dif_Res_Col.clear();
            FRt_Code->Text(L"●コード差分表示を中止しました。");
            Mod_Sub::Edt_RTx_Msg(*FRt_Code, L"");
            FRt_Code->Refresh();
            FPc_Base_Resize();
            Mod_Form::Set_Acp_Inf(false);
            return;
        }
        forms::DoEvents();
        forms::Screen::MousePointer(11);  // the hourglass again after the pump
        Refresh();
        last = 9999;
    }
    using namespace Mod_Form;
    // A long view shows its progress while it is written.
    const long count = static_cast<long>(FLs_Diff.size());
    const bool progress = count > 300;
    if (progress) Set_Sts_Bar(*this, L"差分コードを編集しています", 0x00FF00);
    Int_RTx_Inf();
    int32_t txt = static_cast<int32_t>(SysInfA.ClrTxt);
    Set_RTx_CIx(txt);
    FRt_Code->Visible(false);
    for (long k = 0; k <= last; ++k) {
        Set_Res_Lop(k);
        if (progress && k % (count / 10) == 0) Prg_Bar(k, count);
    }
    Set_RTx_Txt(L" \r\n", 0, 1, 0, 0, 0, 0);
    RTx_Inf.Buf = Get_RTx_Txt();
    Add_RTx_Hed();
    FRt_Code->TextRTF(RTx_Inf.Buf);
    FRt_Code->SelStart(0);
    FRt_Code->Visible(true);
    vb::On_Error_Resume([&] { FRt_Code->SetFocus(); });
    Controls(L"FPc_Status").Visible(false);
    Dif_Rtf_Txt = RTx_Inf.Buf;
    Rls_RTx_Inf();
    FPc_Base_Resize();
    Set_Acp_Inf(false);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Diff -> Set_Res_Lin");
}

void Frm_Diff::Set_Res_Lop(long k) try {
    using namespace Mod_Form;
    if (k < 0 || k >= static_cast<long>(FLs_Diff.size())) return;
    const auto f = Fdf::Fields(FLs_Diff[k]);
    if (f.size() < 15) return;
    const std::wstring& type = f[1];
    int32_t c_txt = static_cast<int32_t>(SysInfA.ClrTxt), c_mdl = static_cast<int32_t>(SysInfA.ClrMdl),
            c_prc = static_cast<int32_t>(SysInfA.ClrPrc), c_lno = static_cast<int32_t>(SysInfA.ClrLNo),
            c_mrk = static_cast<int32_t>(SysInfA.SMkClr), c_sep = static_cast<int32_t>(SysInfA.SLnClr),
            c_bk = static_cast<int32_t>(SysInfA.DifBC), c_cmt = static_cast<int32_t>(SysInfA.ClrCmt),
            c_rul = static_cast<int32_t>(SysInfA.ClrSLn);
    const long i_txt = Set_RTx_CIx(c_txt);
    const long hdr = Mod_Main::MMn_TxtRowHt, row = Mod_Main::MMn_TxtLinHt;
    // A heading's description, when descriptions are shown.
    const auto desc = [&](const std::wstring& d) {
        if (d.empty() || SysInfA.DspCm2 != 1) return;
        Set_RTx_Txt(L" ", 0, i_txt, 0, 0, 0, 0);
        Set_RTx_Txt(d, 0, Set_RTx_CIx(c_cmt), 0, 0, 0, 0);
    };
    if (type == L"L") {
        if (k == 0) return;
        const std::wstring ch = SysInfA.SLChr.Str().empty() ? std::wstring(L"-") : SysInfA.SLChr.Str();
        Set_RTx_Txt(vb::Trim(vb::String(377, ch[0])), hdr, Set_RTx_CIx(c_rul), 0, 0, 0, 0);
        Set_RTx_Txt(vb::Format(k, L"00000") + L"\r\n", 0, Set_RTx_CIx(c_bk), 0, 0, 0, 0);
    } else if (type == L"M") {
        std::wstring img, dsc;
        if (Mod_Ref::Set_Mdl_Fld(f[2])) {
            img = Mod_Ref::Set_Mdl_Img();
            dsc = Mod_Ref::MRf_MdlDsc;
        }
        Set_RTx_Txt(L" ", hdr, i_txt, 0, 0, 0, 0);
        if (!img.empty()) Set_RTx_Img(*this, img, c_bk);
        Set_RTx_Txt(L" ", 0, i_txt, 0, 0, 0, 0);
        Set_RTx_Txt(f[2], 0, Set_RTx_CIx(c_mdl), SysInfA.UndMdl, SysInfA.BldMdl, SysInfA.ItlMdl, 0);
        desc(dsc);
        Set_RTx_Txt(L"\r\n", 0, i_txt, 0, 0, 0, 0);
    } else if (type == L"P") {
        const bool dcl = f[3] == Frm_Diff_Lin::Dcl_Prc;
        const std::wstring name = dcl ? std::wstring(L"【宣言部】") : f[3];
        // A procedure gone since the snapshot has no record: no icon and no description, rather than
        // those of the record read before.
        std::wstring img, dsc;
        if (dcl) {
            img = Mod_Ref::Set_Mem_Img(L"-", L"", L"");
        } else if (Mod_Ref::Set_Mem_Fld(f[2], f[3])) {
            img = Mod_Ref::Set_Mem_Img();
            dsc = Mod_Ref::MRf_MemDsc;
        }
        Set_RTx_Txt(L"    ", hdr, i_txt, 0, 0, 0, 0);
        if (!img.empty()) Set_RTx_Img(*this, img, c_bk);
        Set_RTx_Txt(L" ", 0, i_txt, 0, 0, 0, 0);
        Set_RTx_Txt(name, 0, Set_RTx_CIx(c_prc), SysInfA.UndPrc, SysInfA.BldPrc, SysInfA.ItlPrc, 0);
        if (SysInfA.SrtSq == 0)
            Set_RTx_Txt(L" (" + f[2] + L")", 0, Set_RTx_CIx(c_mdl), SysInfA.UndMdl, SysInfA.BldMdl, SysInfA.ItlMdl, 0);
        desc(dsc);
        if (!f[14].empty() && SysInfA.DspDT == 1)
            Set_RTx_Txt(L" 20" + vb::Format(f[14], L"@@/@@/@@ @@:@@:@@"), 0, Set_RTx_CIx(c_mrk), SysInfA.UndPrc,
                        SysInfA.BldPrc, SysInfA.ItlPrc, 0);
        Set_RTx_Txt(L"\r\n", 0, i_txt, 0, 0, 0, 0);
    } else if (type == L"R") {
        std::wstring mark = f[6] == L"ZZ" ? L"| " : f[6];
        const std::wstring& kind = f[8];
        std::wstring text = f[9], old = f[10], fill, sep;
        if (kind == L"UPD" && SysInfA.HCDsp == 0) {
            // An underlined text is drawn as long as the other one, so the two lines' underlines match.
            const long ln = vb::Len_Cp932(text), lo = vb::Len_Cp932(old);
            if (SysInfA.CodUl[0] && ln < lo) text += vb::Space(lo - ln);
            if (SysInfA.CodUl[1] && lo < ln) old += vb::Space(ln - lo);
            if (mark == L"| ") text = old;
            old.clear();
        } else if (kind == L"UPD") {
            fill = vb::Space(std::max(0L, vb::Val(f[11]) > 0 ? static_cast<long>(vb::Val(f[11])) - vb::Len_Cp932(text) : 0L));
            const long ind = static_cast<long>(vb::Val(f[13]));
            if (ind < 9999) old = vb::Mid(old, std::min<long>(ind, vb::Len(old)) + 1);
            sep = L"|";
        } else if (kind == L"DEL") {
            fill = vb::Space(std::max(0L, static_cast<long>(vb::Val(f[12])) - vb::Len_Cp932(text)));
        }
        std::wstring lno;
        if (SysInfA.DspLN == 2) lno = vb::Space(8);
        else if (mark == L"| " || kind == L"DEL") lno = vb::Space(12);
        else lno = vb::Right(vb::Space(12) + f[7], 12);
        // The first row of a block stands a little apart from the block above.
        const bool first = mark != L"| " && vb::Val(f[5]) == 1;
        const long spacing = first ? static_cast<long>(row * 1.3) : row;
        Set_RTx_Txt(lno + L"|", spacing, Set_RTx_CIx(c_lno), 0, SysInfA.BldLNo, SysInfA.ItlLNo, 0);
        Set_RTx_Txt(mark, 0, Set_RTx_CIx(c_mrk), SysInfA.SMkBd[2], SysInfA.SMkBd[0], SysInfA.SMkBd[1], 0);
        const long code = kind == L"UPD" ? (mark == L"| " ? 1 : 0) : kind == L"ADD" ? 2 : 3;
        Set_KWd_Dif(text, mark == L"| " ? 1 : 0, k == 0 ? 1 : 0, code);
        if (!fill.empty()) Set_RTx_Txt(fill, 0, i_txt, 0, 0, 0, 0);
        if (kind == L"DEL")
            Set_RTx_Txt(L" (" + f[7] + L")", 0, Set_RTx_CIx(c_lno), SysInfA.CodUl[3], 0, SysInfA.CodIt[3], 0);
        if (!sep.empty()) {
            Set_RTx_Txt(L" ", 0, i_txt, 0, 0, 0, 0);
            Set_RTx_Txt(sep, 0, Set_RTx_CIx(c_sep), SysInfA.SLnBd[2], SysInfA.SLnBd[0], SysInfA.SLnBd[1], 0);
            Set_RTx_Txt(L" ", 0, i_txt, 0, 0, 0, 0);
            Set_KWd_Dif(old, 1, 0, 1);
        }
        Set_RTx_Txt(L"\r\n", 0, i_txt, 0, 0, 0, 0);
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Diff -> Set_Res_Lop");
}

// ---- The code view ---------------------------------------------------------------------------------

void Frm_Diff::FRt_Code_Click() try {
    if (Mus_Btn != 0 && Mus_Btn != forms::vbLeftButton) {
        Mus_Btn = 0;
        return;
    }
    if (Mod_Sub::Chk_CSA_Key() > 0 || FRt_Code->SelLength() > 0) return;
    const std::wstring text = FRt_Code->Text();
    const long upto = std::min<long>(FRt_Code->SelStart(), static_cast<long>(text.size()));
    long line = 0;
    for (long i = 0; i + 1 < upto + 1 && i + 1 < static_cast<long>(text.size()); ++i)
        if (i < upto && text[i] == L'\r' && text[i + 1] == L'\n') ++line;
    const long row = line + (SysInfA.SrtSq != 0 ? 1 : 0);
    if (line >= static_cast<long>(FLs_Diff.size()) || row >= static_cast<long>(FLs_Diff.size())) return;
    const auto f = Fdf::Fields(FLs_Diff[row]);
    if (f.size() < 15 || f[1] == L"L") return;
    const std::wstring key = f[2] + L"." + f[3];
    const Mod_Main::Fcs_Tmr_Grd tmr;
    if (f[1] == L"P" || (f[1] == L"R" && f[8] != L"DEL")) {
        if (f[3] == Frm_Diff_Lin::Dcl_Prc) {
            Mod_Ref::MRf_MdlNam = f[2];
            Mod_Ref::MRf_MemNam = f[3];
            Mod_Sub::Set_Prc_Pos(f[1] == L"P" ? 0 : static_cast<long>(vb::Val(f[7])), L"");
        } else if (Mod_Sub::Chk_Prc_Exs(key, 0)) {
            if (f[1] == L"P") {
                Mod_Sub::Set_Prc_Pos(0, vb::Split(f[3], L"(")[0]);
            } else {
                Mod_Sub::Get_CMm_Inf();
                Mod_Sub::Set_Prc_Pos(static_cast<long>(vb::Val(f[7])) - Mod_Sub::ACp_Inf.Mem_SLn + 1, L"");
            }
        }
    }
    // The view keeps the clicked line: its marker column selected on a changed line.
    long start = 0;
    for (long n = 0; n < line; ++n) start = static_cast<long>(text.find(L"\r\n", start)) + 2;
    FRt_Code->SelStart(start);
    FRt_Code->SelLength(f[1] == L"R" ? 1 : 0);
    FRt_Code->Visible(true);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Diff -> FRt_Code_Click");
}

void Frm_Diff::FRt_Code_KeyUp(int& KeyCode, int) try {
    if (KeyCode == 13) FRt_Code_Click();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Diff -> FRt_Code_KeyUp");
}

void Frm_Diff::FRt_Code_MouseDown(int Button, int, float, float) { Mus_Btn = Button; }

void Frm_Diff::FRt_Code_MouseUp(int Button, int, float, float) try {
    if (Button == forms::vbRightButton) Dsp_PUp_Mnu();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Diff -> FRt_Code_MouseUp");
}

void Frm_Diff::Dsp_PUp_Mnu() try {
    using forms::Menu;
    if (win32::GetKeyState(win32::VK_LBUTTON) < 0 || FLs_Diff.empty()) return;
    Ctl<Menu>(L"FMn_Clip", 0).Enabled(true);
    Ctl<Menu>(L"FMn_Clip", 1).Enabled(SysInfA.CCpSc == 1);
    Mod_Entry::Set_Cmd_Img(this);
    Mod_Form::Pop_Frm_Mnu(*this, Ctl<Menu>(L"FMn_PopUp"));
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Diff -> Dsp_PUp_Mnu");
}

// Index 0 copies the view to the clipboard, 1 also pastes it into the word processor.
void Frm_Diff::FMn_Clip_Click(int Index) try {
    const Mod_Main::Fcs_Tmr_Grd tmr;
    const long failed = vb::On_Error_Resume([&] {
        win32::Clipboard::Clear();
        if (SysInfA.CCpSc != 0)
            win32::Clipboard::SetText(Dif_Rtf_Txt, win32::Clipboard::vbCFRTF);
        else
            // The plain copy holds the text; the icons go with the rich text only.
            win32::Clipboard::SetText(vb::Replace(FRt_Code->Text(), std::wstring(1, forms::Picture_Char), L""));
    });
    if (failed)
        Mod_Service::Srv_Dsp_Msg(L"コピーに失敗しました。    ", 4, 0, 0, this);
    else if (Index == 1)
        Mod_ApiDf::Exc_Cpy_App(L"Word");
    else if (SysInfA.CClMs == 1)
        Mod_Service::Srv_Dsp_Msg(L"コピーしました。    ", 4, 0, 0, nullptr);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Diff -> FMn_Clip_Click");
}
