// Editor commands: the editor's own menu commands found by their captions and executed, closing
// every code and designer window, and the caret moves inside the current procedure.
#include <array>
#include <vector>

#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "codewin/Mod_Sub_Int.h"
#include "core/Mod_Main.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Lnk.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Msg.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"

namespace Mod_Sub {

namespace {

using Ctl = std::shared_ptr<vbe::CommandBarControl>;

// A control of a bar or pop-up by its caption; nullptr when anything on the way is missing.
Ctl Fnd_Ctl(const Ctl& popup, const std::wstring& caption) {
    Ctl out;
    if (popup) vb::On_Error_Resume([&] { out = popup->Controls()->Item(caption); });
    return out;
}

struct Cmd_Ent {
    std::wstring_view code, popup, sub, first, second;
};

// The menu-bar commands: the pop-up of the menu bar, an optional sub-menu, and the controls run.
constexpr std::wstring_view Bok_Sub = L"ﾌﾞｯｸﾏｰｸ(&B)";
constexpr std::wstring_view Bok_Clr = L"すべてのﾌﾞｯｸﾏｰｸの解除(&C)";
constexpr std::wstring_view Bok_Tgl = L"ﾌﾞｯｸﾏｰｸの設定/解除(&T)";
constexpr std::array<Cmd_Ent, 12> Mnu_Cmd{{
    {L"Code", L"表示(&V)", L"", L"ｺｰﾄﾞ(&C)", L""},
    {L"Obj", L"表示(&V)", L"", L"ｵﾌﾞｼﾞｪｸﾄ(&B)", L""},
    {L"Proj", L"表示(&V)", L"", L"ﾌﾟﾛｼﾞｪｸﾄ ｴｸｽﾌﾟﾛｰﾗｰ(&P)", L""},
    {L"Prop", L"表示(&V)", L"", L"ﾌﾟﾛﾊﾟﾃｨ ｳｨﾝﾄﾞｳ(&W)", L""},
    {L"FLay", L"表示(&V)", L"", L"ﾌｫｰﾑ ﾚｲｱｳﾄ ｳｨﾝﾄﾞｳ(&F)", L""},
    {L"Tool", L"表示(&V)", L"", L"ﾂｰﾙﾎﾞｯｸｽ(&X)", L""},
    {L"Imd", L"表示(&V)", L"", L"ｲﾐﾃﾞｨｴｲﾄ ｳｨﾝﾄﾞｳ(&I)", L""},
    {L"WSpl", L"ｳｨﾝﾄﾞｳ(&W)", L"", L"分割(&P)", L""},
    {L"WAlg", L"ｳｨﾝﾄﾞｳ(&W)", L"", L"重ねて表示(&C)", L""},
    {L"BookSet", L"編集(&E)", Bok_Sub, Bok_Clr, Bok_Tgl},
    {L"BookClr", L"編集(&E)", Bok_Sub, Bok_Clr, L""},
    {L"BookAdd", L"編集(&E)", Bok_Sub, Bok_Tgl, L""},
}};

void Run_Ctl(const Ctl& c) {
    if (c && c->Enabled()) c->Execute();
}

// The caret line gets the add-in's bookmark; the one it set before, on another line of the same
// module, is toggled off first. The user's own bookmarks are never touched.
void Set_Own_Bok(const Ctl& toggle) {
    if (!toggle) return;
    auto pane = Mod_Main::MMn_VBE->ActiveCodePane();
    if (!pane) return;
    auto cm = pane->CodeModule();
    const std::wstring mdl = cm->Parent()->Name();
    long sl = 0, sc = 0, el = 0, ec = 0;
    pane->GetSelection(sl, sc, el, ec);
    Int::Sif_Pos& own = Int::MSb_BokPos;
    if (own.Mdl == mdl && own.Lin == sl) return;
    if (own.Mdl == mdl && own.Lin > 0 && own.Lin <= cm->CountOfLines()) {
        const long top = pane->TopLine();  // the view does not move while the old line is visited
        pane->SetSelection(own.Lin, 1, own.Lin, 1);
        Run_Ctl(toggle);
        pane->SetSelection(sl, sc, el, ec);
        pane->Set_TopLine(top);
    }
    Run_Ctl(toggle);
    own = {L"", mdl, L"", sl};
}

}  // namespace

void Exc_IDE_Cmd(const std::wstring& code) {
    Ctl first, second;
    vb::On_Error_Resume([&] {
        auto bars = Mod_Main::MMn_VBE->CommandBars();
        if (code == L"Define" || code == L"Resume") {
            auto bar = bars->Item(L"Code Window");
            first = bar->Controls()->Item(code == L"Define" ? L"定義(&D)" : L"元の位置へ移動(&N)");
            return;
        }
        Cmd_Ent ent{code, L"表示(&V)", L"", L"", L""};
        for (const Cmd_Ent& e : Mnu_Cmd)
            if (e.code == code) ent = e;
        if (code == L"Book") {
            if (Mod_SysInf::SysInfA.BokMk == 0) return;
            ent = {code, L"編集(&E)", Bok_Sub, Bok_Tgl, L""};
        }
        Ctl popup;
        vb::On_Error_Resume(
            [&] { popup = bars->Item(L"ﾒﾆｭｰ ﾊﾞｰ")->Controls()->Item(std::wstring(ent.popup)); });
        if (!popup) return;
        Ctl holder = ent.sub.empty() ? popup : Fnd_Ctl(popup, std::wstring(ent.sub));
        if (!ent.first.empty()) first = Fnd_Ctl(holder, std::wstring(ent.first));
        if (!first && code == L"Proj") first = Fnd_Ctl(holder, L"ﾌﾟﾛｼﾞｪｸﾄ ｴｸｽﾌﾟﾛｰﾗ(&P)");
        if (!ent.second.empty()) second = Fnd_Ctl(holder, std::wstring(ent.second));
        if (!ent.sub.empty()) win32::DoEvents();
    });
    try {
        if (code == L"Book")
            Set_Own_Bok(first);
        else {
            Run_Ctl(first);
            Run_Ctl(second);
        }
    } catch (...) {
        // The message names the failing line; the errors here carry none, so it reads 0.
        Mod_Service::Srv_Dsp_Msg(L"ＩＤＥ標準コマンドを実行できません。(0)|このアドインをアンロードします。|"
                                     L"詳細は補足説明書の「ＩＤＥコマンドメニューの破損･･･」をご参照ください。|"
                                     L"  Command=(" +
                                     code + L")",
                                 1, 0, 0, nullptr);
        Mod_Main::Sys_Err_Prc(L"");  // one second later the add-in unloads itself; no second message
    }
}

void Cls_All_Win() try {
    std::vector<std::shared_ptr<vbe::Window>> wins;
    for (const auto& w : *Mod_Main::MMn_VBE->Windows()) wins.push_back(w);
    for (const auto& w : wins) {
        const long type = w->Type();
        if (type == vbe::vbext_wt_CodeWindow || type == vbe::vbext_wt_Designer) w->Close();
    }
    if (Mod_Main::MMn_UprLnk.All_Unl_Prc) Mod_Main::MMn_UprLnk.All_Unl_Prc(false);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Cls_All_Win");
}

void Mov_Prc_His(long mode) try {
    using namespace Mod_Ref;
    if (!Mod_Main::MMn_VBE->ActiveCodePane() || !Chk_Edt_Mod()) return;
    Get_ACp_Inf();
    if (mode == 1) {
        Set_Prc_Pos(0, L"");
    } else if (mode == 3) {
        Set_Prc_Pos(-1, L"");
    } else if (mode == 2) {
        std::wstring entry;
        if (Prc_Upd_Inf(1, 2, MRf_MdlNam + L"." + MRf_MemNam, entry))
            Set_Prc_Pos(static_cast<long>(vb::Val(vb::Mid(entry, 13, 5))), L"");
    }
    if (Mod_Main::MMn_UprLnk.Set_Obj_Btn) Mod_Main::MMn_UprLnk.Set_Obj_Btn(true);
    if (!Mod_Main::MMn_ActTol) {
        if (auto pane = Mod_Main::MMn_VBE->ActiveCodePane()) {
            win32::DoEvents();
            pane->Window()->SetFocus();
        }
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Mov_Prc_His");
}

}  // namespace Mod_Sub
