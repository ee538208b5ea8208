// The add-in's place in the editor's menus and toolbars: the Tools entry, the entries and sub-menu at
// the top of the "Code Window" context menu, the add-in's four own bars, and the click hooks on six of
// the editor's own controls. Every control is temporary; the disconnection removes them earlier.
#include <iterator>

#include "addin/Connect.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Service.h"
#include "platform/forms/Form.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Clip.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Mod_Form_SFn.h"

using namespace Mod_Main;

// One control of a bar: caption, face number (0: no tag, no image), group start, visibility and the
// event source with its handler (no source: a pop-up that opens its own entries).
struct Connect::Mnu_Ent {
    const wchar_t* Cap;
    long Face;
    bool Grp;
    bool Vis;
    Cbr_Evt Connect::*Src;
    Clk_Fn Fn;
};

namespace {

constexpr wchar_t kMnuBar[] = L"ﾒﾆｭｰ ﾊﾞｰ";
constexpr wchar_t kTolMnu[] = L"ﾂｰﾙ(&T)";
constexpr wchar_t kCodWin[] = L"Code Window";
constexpr wchar_t kEtcMnu[] = L"その他の機能...(&7)";
constexpr wchar_t kSelBar[] = L"Zun Select";
constexpr wchar_t kHlpBar[] = L"Zun Help";

std::wstring Tol_Cap() { return MMn_PrdNm + L" サポートメニュー(&F)"; }
std::wstring Sup_Bar() { return MMn_PrdNm + L"サポート"; }

// The captions of the "Code Window" entries, top first, as step 2 of the building removes them.
constexpr const wchar_t* kCodCap[] = {L"検索...(&1)",          L"参照文...(&2)",     L"コード制御構造...(&3)",
                                      L"参照関係...(&4)",      L"変更履歴...(&5)",   L"変更履歴登録...(&6)",
                                      kEtcMnu,                 L"スニペットアシスタント ∞ ...",
                                      L"ＳＱＬアシスタント ∞ ..."};

// Every control of the bar with that caption (an earlier connection may have left more than one).
void Del_Ctl_Cap(vbe::CommandBarControls& ctls, std::wstring_view caption) {
    while (auto c = ctls.Find(caption)) c->Delete();
}

// Removes what a connection put into the editor, each step on its own with errors ignored.
void Del_Mnu_Ent() {
    auto bars = MMn_VBE->CommandBars();
    vb::On_Error_Resume([&] { Del_Ctl_Cap(*bars->Item(kMnuBar)->Controls()->Item(kTolMnu)->Controls(), Tol_Cap()); });
    for (const wchar_t* cap : kCodCap)
        vb::On_Error_Resume([&] { Del_Ctl_Cap(*bars->Item(kCodWin)->Controls(), cap); });
    // The support pop-up is removed with the other bars, so that a second connection builds it anew.
    for (const std::wstring& name : {MMn_PrdNm + L"機能", MMn_PrdNm, Sup_Bar(), std::wstring(kHlpBar),
                                     std::wstring(kSelBar)})
        vb::On_Error_Resume([&] { bars->Item(name)->Delete(); });
}

}  // namespace

Connect::Cbr_Ctl Connect::Add_Control(vbe::CommandBarControls& bar, const std::wstring& caption, long type,
                                      long position, long face, bool visible) try {
    auto ctl = bar.Add(static_cast<vbe::MsoControlType>(type), 1, position >= 1 ? position : 0, true);
    ctl->Set_Caption(caption);
    ctl->Set_Visible(visible);
    if (face != 0) {
        ctl->Set_Tag(vb::CStr(face));
        if (face > 0) Mod_Form::Set_TBr_Img(ctl);
    }
    return ctl;
} catch (...) {
    Err_Pass(L"Connect -> Add_Control " + caption);
}

void Connect::Bnd_Clk(const Cbr_Ctl& control, Cbr_Evt Connect::*source, Clk_Fn handler) {
    auto ev = MMn_VBE->Events()->CommandBarEvents(control);
    ev->Set_Click([this, handler](const Cbr_Ctl& c, bool& handled, bool& cancel) { (this->*handler)(c, handled, cancel); });
    this->*source = std::move(ev);
}

// Adds the entries in table order: at the top (positions 1, 2 ...) or at the end.
void Connect::Add_Mnu_Ent(vbe::CommandBarControls& bar, const Mnu_Ent* first, const Mnu_Ent* last, bool at_top) {
    long pos = 0;
    for (const Mnu_Ent* e = first; e != last; ++e) {
        ++pos;
        const long type = e->Src ? vbe::msoControlButton : vbe::msoControlPopup;
        auto ctl = Add_Control(bar, e->Cap, type, at_top ? pos : 0, e->Face, e->Vis);
        if (e->Grp) ctl->Set_BeginGroup(true);
        if (e->Src) Bnd_Clk(ctl, e->Src, e->Fn);
    }
}

// The six controls of the editor whose click reaches the add-in before the editor's own command; a
// control that is missing stays unhooked.
void Connect::Bnd_Bin_Ctl() {
    struct Bin_Ctl {
        const wchar_t* Path;
        Cbr_Evt Connect::*Src;
        Clk_Fn Fn;
    };
    const Bin_Ctl tbl[] = {
        {L"Code Window/定義(&D)", &Connect::CTS_Ev_1, &Connect::CTS_Ev_1_Click},
        {L"Code Window/切り取り(&T)", &Connect::CED_Ct_2, &Connect::CED_Ct_2_Click},
        {L"Code Window/貼り付け(&P)", &Connect::CED_Ps_2, &Connect::CED_Ps_2_Click},
        {L"ﾒﾆｭｰ ﾊﾞｰ/編集(&E)/切り取り(&T)", &Connect::CED_Ct_1, &Connect::CED_Ct_1_Click},
        {L"編集/ｺﾒﾝﾄ ﾌﾞﾛｯｸ", &Connect::CEd_CM_1, &Connect::CEd_CM_1_Click},
        {L"編集/非ｺﾒﾝﾄ ﾌﾞﾛｯｸ", &Connect::CEd_CM_2, &Connect::CEd_CM_2_Click},
    };
    auto bars = MMn_VBE->CommandBars();
    for (const Bin_Ctl& b : tbl)
        vb::On_Error_Resume([&] {
            auto ctl = bars->Find_Path(b.Path);
            if (!ctl) vb::Raise(vb::vbErrInvalidCall);
            Bnd_Clk(ctl, b.Src, b.Fn);
        });
}

void Connect::Add_Menu() {
    using C = Connect;
    const Mnu_Ent tblB[] = {
        {L"スニペットアシスタント ∞ ...", 801, false, true, &C::CEd_SN_1, &C::CEd_SN_1_Click},
        {L"ＳＱＬアシスタント ∞ ...", 802, false, true, &C::CEd_SQ_1, &C::CEd_SQ_1_Click},
        {L"検索...(&1)", 124, false, true, &C::CEd_MN_1, &C::CEd_MN_1_Click},
        {L"参照文...(&2)", 136, false, true, &C::CEd_MN_2, &C::CEd_MN_2_Click},
        {L"コード制御構造...(&3)", 125, false, true, &C::CEd_MN_3, &C::CEd_MN_3_Click},
        {L"参照関係...(&4)", 123, false, true, &C::CEd_MN_5, &C::CEd_MN_5_Click},
        {L"変更履歴...(&5)", 151, false, true, &C::CEd_MN_4, &C::CEd_MN_4_Click},
        {L"変更履歴登録...(&6)", 188, false, true, &C::CEd_HS_1, &C::CEd_HS_1_Click},
        {kEtcMnu, 0, false, true, nullptr, nullptr},
    };
    const Mnu_Ent tblC[] = {
        {L"プロジェクト構成情報...(&1)", 122, false, true, &C::CEP_CT_1, &C::CEP_CT_1_Click},
        {L"コントロール情報...(&2)", 128, false, true, &C::CEP_CT_7, &C::CEP_CT_7_Click},
        {L"変数・定数定義情報...(&3)", 130, false, true, &C::CEP_CT_9, &C::CEP_CT_9_Click},
        {L"コード差分...(&4)", 138, false, true, &C::CEP_CT_V, &C::CEP_CT_V_Click},
        {L"ドキュメント生成...(&5)", 129, true, true, &C::CEP_CT_8, &C::CEP_CT_8_Click},
        {L"コード整形(&N)", 278, true, true, &C::CEv_CE_7, &C::CEv_CE_7_Click},
        {L"As句の整列(&A)", 132, false, true, &C::CEv_CE_2, &C::CEv_CE_2_Click},
        {L"行内コメントの整列(&M)", 131, false, true, &C::CEv_CE_1, &C::CEv_CE_1_Click},
        {L"代入文の反転 (&R)", 133, false, true, &C::CEv_CE_3, &C::CEv_CE_3_Click},
        {L"コードウィンドウ分割・解除(&Y)", 177, true, true, &C::CEv_CW_5, &C::CEv_CW_5_Click},
        {L"IDE内ウィンドウの表示切替(&P)", 142, false, true, &C::CEv_CW_2, &C::CEv_CW_2_Click},
        {L"コード・オブジェクトの表示切替(&B)", 150, false, true, &C::CEv_CW_1, &C::CEv_CW_1_Click},
        {L"オプション設定...(&O)", 146, true, true, &C::CEP_OP_1, &C::CEP_OP_1_Click},
        {L"ヘルプの表示...(&H)", 777, true, true, &C::CTE_CH_2, &C::CTE_CH_2_Click},
    };
    const Mnu_Ent tblD[] = {
        {L"オプション設定...(&O)", 146, false, true, &C::CEv_OP_1, &C::CEv_OP_1_Click},
        {L"更新情報の初期化(&D)", 147, true, true, &C::CEv_CL_1, &C::CEv_CL_1_Click},
        {L"障害レポート表示(&E)", 888, true, true, &C::CEv_EL_1, &C::CEv_EL_1_Click},
        {L"ヘルプの表示...(&H)", 777, true, true, &C::CEv_CH_2, &C::CEv_CH_2_Click},
    };
    // The toolbar up to "定型文挿入...", then "無効コード管理..." (only with "debug.txt"), then the rest.
    const Mnu_Ent tblE1[] = {
        {L"変更履歴登録", 188, false, true, &C::CTE_HS_1, &C::CTE_HS_1_Click},
        {L"プロシージャ変更履歴...", 151, true, true, &C::CTE_CM_2, &C::CTE_CM_2_Click},
        {L"プロジェクト構成情報...", 122, false, true, &C::CTE_CT_1, &C::CTE_CT_1_Click},
        {L"プロシージャ参照関係...", 123, false, true, &C::CTE_CT_2, &C::CTE_CT_2_Click},
        {L"検索...", 124, false, true, &C::CTE_CT_3, &C::CTE_CT_3_Click},
        {L"コード制御構造...", 125, false, true, &C::CTE_CT_4, &C::CTE_CT_4_Click},
        {L"変数・定数定義情報...", 130, false, true, &C::CTE_CT_9, &C::CTE_CT_9_Click},
        {L"コード差分...", 138, false, true, &C::CTE_CT_V, &C::CTE_CT_V_Click},
        {L"コントロール情報...", 128, false, false, &C::CTE_CT_7, &C::CTE_CT_7_Click},
        {L"ドキュメント生成...", 129, true, true, &C::CTE_CT_8, &C::CTE_CT_8_Click},
        {L"定型文挿入...", 126, true, true, &C::CTE_CT_5, &C::CTE_CT_5_Click},
    };
    const Mnu_Ent tblE2[] = {
        {L"無効コード管理...", 127, false, true, &C::CTE_CT_6, &C::CTE_CT_6_Click},
    };
    const Mnu_Ent tblE3[] = {
        {L"プロシージャ定義行に移動", 153, true, true, &C::CTE_CM_3, &C::CTE_CM_3_Click},
        {L"最終変更行に移動", 154, false, true, &C::CTE_CM_4, &C::CTE_CM_4_Click},
        {L"プロシージャ最終行に移動", 155, false, true, &C::CTE_CM_5, &C::CTE_CM_5_Click},
        {L"行ジャンプ...", 283, false, true, &C::CTE_CE_6, &C::CTE_CE_6_Click},
        {L"コード整形", 278, true, true, &C::CTE_CE_7, &C::CTE_CE_7_Click},
        {L"As句の整列", 132, false, true, &C::CTE_CE_2, &C::CTE_CE_2_Click},
        {L"行内コメントの整列", 131, false, true, &C::CTE_CE_1, &C::CTE_CE_1_Click},
        {L"代入文の反転", 133, false, true, &C::CTE_CE_3, &C::CTE_CE_3_Click},
        {L"IDE内ウィンドウの表示切替", 142, true, true, &C::CTE_CW_2, &C::CTE_CW_2_Click},
        {L"コードウィンドウ分割・解除", 177, false, true, &C::CTE_CW_5, &C::CTE_CW_5_Click},
        {L"すべてのコード・デザイナウィンドウを閉じる", 144, false, true, &C::CTE_CW_4, &C::CTE_CW_4_Click},
        {L"コード・オブジェクトの表示切替", 150, false, true, &C::CTE_CW_1, &C::CTE_CW_1_Click},
        {L"トレース用命令文の設定・解除...", 135, true, true, &C::CTE_CE_5, &C::CTE_CE_5_Click},
        {L"エラー処理用行ラベルの解除...", 137, false, true, &C::CTE_CE_8, &C::CTE_CE_8_Click},
        {L"エラー処理用行ラベルの設定...", 134, false, true, &C::CTE_CE_4, &C::CTE_CE_4_Click},
        {L"プロジェクト情報取得", 377, true, true, &C::CYH_An_T, &C::CYH_An_T_Click},
        {L"オプション設定", 146, false, true, &C::CTE_OP_1, &C::CTE_OP_1_Click},
        {L"ヘルプの表示", 777, false, true, &C::CTE_CH_1, &C::CTE_CH_1_Click},
    };
    // Fixed positions: the window pop-up's entries are later addressed by position.
    const Mnu_Ent tblF[] = {
        {L"プロシージャ変更履歴...(&0)", 151, false, true, &C::CTS_CM_2, &C::CTS_CM_2_Click},
        {L"プロジェクト構成情報...(&1)", 122, false, true, &C::CTS_CT_1, &C::CTS_CT_1_Click},
        {L"プロシージャ参照関係...(&2)", 123, false, true, &C::CTS_CT_2, &C::CTS_CT_2_Click},
        {L"検索...(&3)", 124, false, true, &C::CTS_CT_3, &C::CTS_CT_3_Click},
        {L"コード制御構造...(&4)", 125, false, true, &C::CTS_CT_4, &C::CTS_CT_4_Click},
        {L"コントロール情報...(&5)", 128, false, false, &C::CTS_CT_7, &C::CTS_CT_7_Click},
        {L"変数・定数定義情報...(&6)", 130, false, true, &C::CTS_CT_9, &C::CTS_CT_9_Click},
        {L"コード差分...(&7)", 138, false, true, &C::CTS_CT_V, &C::CTS_CT_V_Click},
        {L"ドキュメント生成...(&8)", 129, false, true, &C::CTS_CT_8, &C::CTS_CT_8_Click},
        {L"定型文挿入...(&9)", 126, false, true, &C::CTS_CT_5, &C::CTS_CT_5_Click},
        {L"無効コード管理...(&A)", 127, false, true, &C::CTS_CT_6, &C::CTS_CT_6_Click},
        {L"すべて最小化する(&N)", 0, true, true, &C::CTS_CT_A, &C::CTS_CT_A_Click},
        {L"すべて元のサイズに戻す(&R)", 0, false, true, &C::CTS_CT_B, &C::CTS_CT_B_Click},
        {L"すべて閉じる(&C)", 0, false, true, &C::CTS_CT_C, &C::CTS_CT_C_Click},
        {L"複数ウィンドウ同時表示を無効にする(&M)", 146, true, true, &C::CTS_CT_D, &C::CTS_CT_D_Click},
        {L"ウィンドウサイズ自動調整を有効にする(&S)", 146, false, true, &C::CTS_CT_E, &C::CTS_CT_E_Click},
    };
    const Mnu_Ent tblG[] = {
        {L"このウィンドウのトピック...(&T)", 776, false, true, &C::CEv_HP_3, &C::CEv_HP_3_Click},
        {L"目次...(&C)", 777, true, true, &C::CEv_HP_1, &C::CEv_HP_1_Click},
        {L"キーワード...(&I)", 778, false, true, &C::CEv_HP_2, &C::CEv_HP_2_Click},
    };

    // 1. The face images travel through the clipboard: its text is kept for the end.
    std::wstring clip;
    vb::On_Error_Resume([&] { clip = win32::Clipboard::GetText(); });
    // 2. Leftovers of an earlier connection.
    Del_Mnu_Ent();

    long stp = 3;  // the building step that failed, for the message
    try {
        auto bars = MMn_VBE->CommandBars();
        // 4. Tools menu: one entry above the editor's own items.
        stp = 4;
        auto tools = bars->Item(kMnuBar)->Controls()->Item(kTolMnu)->Controls();
        auto ctl = Add_Control(*tools, Tol_Cap(), vbe::msoControlButton, 1, 100, true);
        Bnd_Clk(ctl, &C::CEv_MN_T, &C::CEv_MN_T_Click);
        tools->Item(2)->Set_BeginGroup(true);
        // 5. "Code Window": the add-in's entries on top, its search and the editor's first item each
        // starting a group.
        stp = 5;
        MMn_CBrCod = bars->Item(kCodWin);
        auto code = MMn_CBrCod->Controls();
        Add_Mnu_Ent(*code, std::begin(tblB), std::end(tblB), true);
        code->Item(3)->Set_BeginGroup(true);
        code->Item(static_cast<long>(std::size(tblB)) + 1)->Set_BeginGroup(true);
        // 6. Its pop-up.
        stp = 6;
        Add_Mnu_Ent(*code->Item(kEtcMnu)->Controls(), std::begin(tblC), std::end(tblC), false);
        // 7. Support pop-up.
        stp = 7;
        MMn_CBrSup = bars->Add(Sup_Bar(), vbe::msoBarPopup, false, true);
        Add_Mnu_Ent(*MMn_CBrSup->Controls(), std::begin(tblD), std::end(tblD), false);
        // 8. Toolbar, left hidden: the design-mode check shows it.
        stp = 8;
        MMn_CBrTol = bars->Add(MMn_PrdNm, vbe::msoBarTop, false, true);
        auto tol = MMn_CBrTol->Controls();
        Add_Mnu_Ent(*tol, std::begin(tblE1), std::end(tblE1), false);
        if (MMn_DbgFlg) Add_Mnu_Ent(*tol, std::begin(tblE2), std::end(tblE2), false);
        Add_Mnu_Ent(*tol, std::begin(tblE3), std::end(tblE3), false);
        // 9. Window pop-up.
        stp = 9;
        MMn_CBrSel = bars->Add(kSelBar, vbe::msoBarPopup, false, true);
        Add_Mnu_Ent(*MMn_CBrSel->Controls(), std::begin(tblF), std::end(tblF), false);
        // 10. Help pop-up.
        stp = 10;
        MMn_CBrHlp = bars->Add(kHlpBar, vbe::msoBarPopup, false, true);
        Add_Mnu_Ent(*MMn_CBrHlp->Controls(), std::begin(tblG), std::end(tblG), false);
        // 11. The least tool-window size: the height a form keeps when asked to be 10 pixels high.
        stp = 11;
        Set_Min_Frm();
    } catch (...) {
        if (std::current_exception()) vb::Set_Err_From_Current();
        // The first error of the chain, when the failing step recorded one.
        const long num = MMn_ErrInf.Number ? MMn_ErrInf.Number : vb::Err().Number;
        const std::wstring dsc = MMn_ErrInf.Number ? MMn_ErrInf.Description : vb::Err().Description;
        MMn_ErrInf = Err_Inf{};
        MMn_ErrCol.Clear();
        vb::Err().Clear();
        std::wstring msg = vb::Trim(Mod_Sub::Set_Pro_Nam()) + L" のツールバーを設定できません。 (" + vb::CStr(stp) +
                           L")    |" + L"ＩＤＥ標準のメニューまたはツールバーが破損している可能性があります。    |" +
                           L"このアドインをアンロードします。|" + L"ＩＤＥメニューおよびツールバーを復旧してください。|";
        if (MMn_TrcFlg) msg += L"(" + vb::CStr(num) + L") " + dsc + L" - ";
        vb::On_Error_Resume([&] { Mod_Service::Srv_Dsp_Msg(msg, 1, 0, 0, nullptr); });
        Sys_Err_Prc(L"");  // the add-in unloads itself one second later
        return;
    }

    // 12. The editor's own controls.
    Bnd_Bin_Ctl();
    // 13. The clipboard gets its text back.
    vb::On_Error_Resume([&] {
        forms::DoEvents();
        win32::Clipboard::Clear();
        win32::Clipboard::SetText(clip);
    });
}

void Connect::Del_Menu() {
    if (!MMn_VBE) return;
    Del_Mnu_Ent();
    vb::On_Error_Resume([&] { MMn_VBE->CommandBars()->Item(kCodWin)->Set_Enabled(true); });
    MMn_CBrSup = nullptr;
    MMn_CBrTol = nullptr;
    MMn_CBrSel = nullptr;
    MMn_CBrHlp = nullptr;
    MMn_CBrCod = nullptr;
}
