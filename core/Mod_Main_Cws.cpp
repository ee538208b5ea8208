// Core state that the code-window services write: the host binding, the pop-up flag, the history
// flag, the active tool window and the command bars the pop-ups and toolbar states use.
#include "core/Mod_Main_Mov.h"
#include "core/Mod_Main_Sta.h"
#include "runtime/Vb_State.h"

namespace Mod_Main {

namespace {

struct Cws_Sta {
    long HstWHd = 0;
    unsigned long HstTid = 0;
    bool HstFlg = false;
    bool HisChg = false;
    std::wstring MovMod = L"0", MovWrd;
    std::array<std::wstring, 2> MovKey, MovTxt;
    bool MnuFlg = false;
    long NtcNo = 0;
    forms::Form* ActTol = nullptr;
    std::shared_ptr<vbe::CommandBar> CBrTol, CBrSup, CBrSel, CBrCod;
    std::wstring UsrNm, CmpNm, SnpFdr, SnpIdt;
    std::wstring SnpMod;
};
Cws_Sta g_cws;

void Rst_Cws_Sta() {
    g_cws = Cws_Sta{};
}
vb::State_Reset reg_cws(L"Mod_Main_Cws", &Rst_Cws_Sta);

}  // namespace

long& MMn_HstWHd = g_cws.HstWHd;
unsigned long& MMn_HstTid = g_cws.HstTid;
bool& MMn_HstFlg = g_cws.HstFlg;
bool& MMn_HisChg = g_cws.HisChg;
std::wstring& MMn_MovMod = g_cws.MovMod;
std::wstring& MMn_MovWrd = g_cws.MovWrd;
std::array<std::wstring, 2>& MMn_MovKey = g_cws.MovKey;
std::array<std::wstring, 2>& MMn_MovTxt = g_cws.MovTxt;
bool& MMn_MnuFlg = g_cws.MnuFlg;
long& MMn_NtcNo = g_cws.NtcNo;
forms::Form*& MMn_ActTol = g_cws.ActTol;
std::shared_ptr<vbe::CommandBar>& MMn_CBrTol = g_cws.CBrTol;
std::shared_ptr<vbe::CommandBar>& MMn_CBrSup = g_cws.CBrSup;
std::shared_ptr<vbe::CommandBar>& MMn_CBrSel = g_cws.CBrSel;
std::shared_ptr<vbe::CommandBar>& MMn_CBrCod = g_cws.CBrCod;
std::wstring& MMn_UsrNm = g_cws.UsrNm;
std::wstring& MMn_CmpNm = g_cws.CmpNm;
std::wstring& MMn_SnpFdr = g_cws.SnpFdr;
std::wstring& MMn_SnpIdt = g_cws.SnpIdt;
std::wstring& MMn_SnpMod = g_cws.SnpMod;

}  // namespace Mod_Main
