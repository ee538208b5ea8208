// The progress window.
#include "analysis/Frm_GetIf.h"

#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Int.h"
#include "core/Mod_ApiDf.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Lnk.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Ui.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Vb_Clock.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_State.h"
#include "runtime/Vb_Str.h"

namespace Mod_Ref {

namespace {

// The window's flag and the display state kept between calls, from the start of the program. The
// phase's text and bar colour are looked up when the phase changes (none known: no text, black).
struct Prg_State {
    bool MRf_PrgFlg = false;
    // The window's instance, found by its name once: it goes with the instance (~Frm_GetIf).
    Frm_GetIf* Frm = nullptr;
    std::wstring Prg_Phs;
    long Prg_Tot = 0, Prg_Stp = 0;
    std::wstring_view Prg_Txt;
    forms::Color Prg_Col = 0;
    // The phase text label shows Prg_Txt: set once it was made to, until a new phase begins or the
    // window's load empties the label.
    bool Txt_Shw = false;
    // The end of the counts " ( step / total )": " / total )" at the end of the buffer from Cnt_Fix on,
    // written for the total Cnt_Tot, so that a step writes its own number alone.
    wchar_t Cnt_Buf[56] = {};
    size_t Cnt_Fix = 56;
    long Cnt_Tot = 0;
};
Prg_State ps;

std::wstring& Prg_Phs = ps.Prg_Phs;
long &Prg_Tot = ps.Prg_Tot, &Prg_Stp = ps.Prg_Stp;

void Rst_Prg_Sta() { ps = Prg_State{}; }
vb::State_Reset reg_(L"Frm_GetIf", &Rst_Prg_Sta);

}  // namespace

bool& MRf_PrgFlg = ps.MRf_PrgFlg;

namespace {

struct Phs_Inf {
    const wchar_t* code;
    std::wstring_view text;
    forms::Color color;
};
constexpr Phs_Inf Phases[] = {
    {L"Lod", L"解析情報を取得しています。", forms::RGB(208, 160, 255)},
    {L"Sav", L"解析情報を保存しています。", forms::RGB(208, 160, 255)},
    {L"Chk", L"変更内容を調査しています。(1／3)", forms::RGB(208, 160, 255)},
    {L"Mdl", L"定義情報を解析しています。(2／3)", forms::RGB(0, 255, 255)},
    {L"Ref", L"参照関係を解析しています。(3／3)", forms::RGB(0, 255, 0)},
};

}  // namespace

void Dsp_Anl_Res(std::wstring_view phase, std::wstring_view name, long total) try {
    if (!ps.Frm) ps.Frm = &forms::Instance<Frm_GetIf>();
    Frm_GetIf& frm = *ps.Frm;
    if (!frm.Loaded()) forms::Load(frm);
    if (!MRf_PrgFlg && (phase == L"Lod" || phase == L"Sav" || phase == L"Chk" || MRf_TotLin > Int::Cfg_AnlTim())) {
        MRf_PrgFlg = true;
        Mod_Main::MMn_PrgFrm = &frm;
        frm.Show(forms::vbModeless);
        frm.Refresh();
    }
    if (phase.empty()) {
        ++Prg_Stp;
    } else {
        Prg_Phs = phase;
        Prg_Stp = 0;
        ps.Prg_Txt = {};
        ps.Prg_Col = 0;
        ps.Txt_Shw = false;
        for (const Phs_Inf& p : Phases)
            if (Prg_Phs == p.code) ps.Prg_Txt = p.text, ps.Prg_Col = p.color;
    }
    if (total > 0) Prg_Tot = total;

    const std::wstring_view text = ps.Prg_Txt;
    const forms::Color color = ps.Prg_Col;
    // Under half a second rounds to no second shown: the rounding is left out then.
    const double ms = static_cast<double>(vb::Clock::Ms()) - MRf_RunTim;
    const long secs = ms < 500 ? 0 : vb::CLng(vb::Round_Bank(ms / 1000));

    // The phase text stays the same through a phase: the label is set (and measures itself) only when it
    // shows another text, and looked at only after a new phase or a load of the window.
    if (!ps.Txt_Shw) {
        if (std::wstring_view(frm.FLb_ActMs->Caption()) != text) frm.FLb_ActMs->Caption(std::wstring(text));
        ps.Txt_Shw = true;
    }
    // The counts " ( step / total )" are written right to left at the end of a buffer, then the label
    // is made at its size at once: the module name and that tail. The part after the step's number
    // stays while the total does.
    wchar_t* const end = ps.Cnt_Buf + 56;
    wchar_t* tail = end;
    if (Prg_Stp < 1 || Prg_Tot < 1) {
        frm.FLb_Prog->Visible(false);
    } else {
        frm.FLb_Prog->BackColor(color);
        frm.FLb_Prog->Move(0, 0, frm.FPc_Prog->ScaleWidth() * static_cast<float>(Prg_Stp) / static_cast<float>(Prg_Tot),
                           frm.FPc_Prog->ScaleHeight());
        if (!frm.FLb_Prog->Visible()) frm.FLb_Prog->Visible(true);
        if (ps.Cnt_Tot != Prg_Tot) {
            *--tail = L')';
            *--tail = L' ';
            tail = Int::Put_Num(tail, Prg_Tot);
            tail -= 3;
            tail[0] = L' ', tail[1] = L'/', tail[2] = L' ';
            ps.Cnt_Fix = static_cast<size_t>(tail - ps.Cnt_Buf);
            ps.Cnt_Tot = Prg_Tot;
        }
        tail = Int::Put_Num(ps.Cnt_Buf + ps.Cnt_Fix, Prg_Stp);
        tail -= 3;
        tail[0] = L' ', tail[1] = L'(', tail[2] = L' ';
    }
    frm.FLb_MdlNm->Caption(name, std::wstring_view(tail, static_cast<size_t>(end - tail)));
    if (secs >= 1) {
        std::wstring t = L"( ";
        if (secs / 60 > 0) t += std::to_wstring(secs / 60) + L"m ";
        frm.FLb_Time->Caption(t + std::to_wstring(secs % 60) + L"s )");
    }
    // A hidden window is not painted: the texts and the bar set above are what showing it paints. A
    // shown one repaints its four labels, the bar's box and itself.
    if (!MRf_PrgFlg) return;
    for (forms::Control* c : {static_cast<forms::Control*>(frm.FLb_ActMs), static_cast<forms::Control*>(frm.FLb_MdlNm),
                              static_cast<forms::Control*>(frm.FLb_Time), static_cast<forms::Control*>(frm.FLb_Prog),
                              static_cast<forms::Control*>(frm.FPc_Prog)})
        c->Refresh();
    frm.Refresh();
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_GetIf -> Dsp_Anl_Res");
}

void Unl_Prg_Frm() try {
    if (forms::Form* f = forms::Find_Instance(Frm_GetIf::Form_Name); f && f->Loaded()) forms::Unload(*f);
    MRf_PrgFlg = false;
    Mod_Main::MMn_PrgFrm = nullptr;
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_GetIf -> Unl_Prg_Frm");
}

}  // namespace Mod_Ref

namespace {
// One of the two lines under the title strip.
struct Line_Ctl : forms::Shape {
    Line_Ctl(forms::Form& f, std::wstring name, int index) : Shape(f, forms::Kind::Line, std::move(name), index) {}
};
}  // namespace

Frm_GetIf::~Frm_GetIf() {
    if (Mod_Ref::ps.Frm == this) Mod_Ref::ps.Frm = nullptr;
}

Frm_GetIf::Frm_GetIf() : Form(Form_Name) {
    On(L"Form_Load", &Frm_GetIf::Form_Load);
    On(L"Form_Activate", &Frm_GetIf::Form_Activate);
    On(L"Form_Unload", &Frm_GetIf::Form_Unload);
    Def(L"FBt_CanAn_Click", &Frm_GetIf::FBt_CanAn_Click);
}

void Frm_GetIf::Design() {
    BorderStyle(0);
    ControlBox(false);
    Move(0, 0, 6120, 1890);
    auto nr = [](forms::Control& c) { c.Tag(L"NR"); };
    auto font = [](forms::Control& c, float size, bool bold) {
        c.Font().Name = L"Meiryo UI";
        c.Font().Size = size;
        c.Font().Bold = bold;
    };
    FPc_Title = &Add<forms::PictureBox>(L"FPc_Title", 0, 0, 6120, 390);
    FPc_Title->BackColor(forms::RGB(128, 128, 255));
    FPc_Title->BorderStyle(0);
    FPc_Title->Appearance(0);
    nr(*FPc_Title);
    FLb_ProNm = &Add_Element<forms::Label>(L"FLb_ProNm", 0, 0, 90, NAN, NAN, FPc_Title);
    FLb_ProNm->AutoSize(true);
    FLb_ProNm->BackStyle(0);
    FLb_ProNm->ForeColor(forms::RGB(255, 255, 255));
    font(*FLb_ProNm, 9, true);
    nr(*FLb_ProNm);
    Add_Element<Line_Ctl>(L"FSp_Line1", 1).BorderColor = forms::RGB(255, 255, 255);
    Add_Element<Line_Ctl>(L"FSp_Line1", 0).BorderColor = forms::RGB(192, 192, 192);
    FLb_ActMs = &Add<forms::Label>(L"FLb_ActMs", 450, 540);
    FLb_ActMs->AutoSize(true);
    FLb_ActMs->BackStyle(0);
    FLb_ActMs->ForeColor(forms::RGB(0, 0, 255));
    font(*FLb_ActMs, 9.75f, false);
    nr(*FLb_ActMs);
    FPc_Prog = &Add<forms::PictureBox>(L"FPc_Prog", 390, 810, 5370, 270);
    FPc_Prog->BorderStyle(1);
    FPc_Prog->Appearance(0);
    FPc_Prog->BackColor(0x80000005);
    FPc_Prog->TabStop(false);
    nr(*FPc_Prog);
    FLb_Prog = &Add<forms::Label>(L"FLb_Prog", 0, 0, 0, 0, FPc_Prog);
    FLb_Prog->BackStyle(1);
    FLb_Prog->Visible(false);
    // Its one line of text is 300 high: its box ends where the time and the cancel button begin.
    FLb_MdlNm = &Add<forms::Label>(L"FLb_MdlNm", 390, 1080, 5355, 300);
    FLb_Time = &Add<forms::Label>(L"FLb_Time", 2310, 1395, 2700, 315);
    for (forms::Label* l : {FLb_MdlNm, FLb_Time}) {
        l->Alignment(1);
        l->BackStyle(0);
        l->ForeColor(0x80000008);
        font(*l, 9.75f, false);
        nr(*l);
    }
    FBt_CanAn = &Add<forms::CommandButton>(L"FBt_CanAn", 5100, 1380, 675, 345);
    FBt_CanAn->Caption(L"中止");
    font(*FBt_CanAn, 9.75f, false);
}

void Frm_GetIf::Form_Load() try {
    Mod_Entry::Set_Chk_Col(*this, FCl_Wrp);
    FPc_Title->Move(0, 0, ScaleWidth(), FPc_Title->Height());
    const Mod_Main::Upr_Lnk& lnk = Mod_Main::MMn_UprLnk;
    FLb_ProNm->Caption(vb::Trim(lnk.Set_Pro_Nam ? lnk.Set_Pro_Nam() : std::wstring()));  // the product title
    FLb_ProNm->Left(FPc_Title->ScaleWidth() - FLb_ProNm->Width() - 90);
    auto& top = Ctl<forms::Shape>(L"FSp_Line1", 1);
    top.X1 = 0, top.X2 = ScaleWidth(), top.Y1 = top.Y2 = FPc_Title->Height();
    auto& low = Ctl<forms::Shape>(L"FSp_Line1", 0);
    low.X1 = 0, low.X2 = ScaleWidth(), low.Y1 = low.Y2 = FPc_Title->Height() + forms::Twips_Per_Pixel;
    FLb_ActMs->Caption(L"");
    Mod_Ref::ps.Txt_Shw = false;  // the phase text is put back by the next step
    FLb_MdlNm->Caption(L"");
    FLb_Time->Caption(L"");
    const long owner = win32::GetForegroundWindow() == Mod_Main::MMn_HstWHd && Mod_Main::MMn_HstWHd
                           ? Mod_Main::MMn_HstWHd
                           : Mod_Main::MMn_VBIWHd;
    win32::SetWindowLongA(hWnd(), win32::GWL_HWNDPARENT, owner);
    Mod_ApiDf::Set_Win_Top(hWnd());
} catch (...) {
    Mod_Main::Err_End(L"Frm_GetIf -> Form_Load");
}

void Frm_GetIf::Form_Activate() try {
    Mod_Entry::Set_Cmd_Img(this);
    Refresh();
} catch (...) {
    Mod_Main::Err_End(L"Frm_GetIf -> Form_Activate");
}

void Frm_GetIf::Form_Unload(int&) try {
    Mod_ApiDf::Rel_Win_Top(hWnd());
    Mod_Ref::MRf_PrgFlg = false;
    Mod_Main::MMn_PrgFrm = nullptr;
} catch (...) {
    Mod_Main::Err_End(L"Frm_GetIf -> Form_Unload");
}

void Frm_GetIf::FBt_CanAn_Click() try {
    if (!Mod_Ref::Int::Ask_Yes_No(L"解析処理を中止するとこれまでの取得情報はすべて破棄します。    |中止しますか。", 2, this))
        return;
    Mod_Ref::MRf_CanFlg = true;
    forms::Unload(*this);
} catch (...) {
    Mod_Main::Err_End(L"Frm_GetIf -> FBt_CanAn_Click");
}
