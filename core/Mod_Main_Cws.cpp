// Core state that the code-window services write: the host binding, the pop-up flag, the history
// flag, the active tool window and the command bars the pop-ups and toolbar states use.
#include "core/Mod_Main.h"
#include "core/Mod_Main_Mov.h"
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
Cws_Sta g;

void Rst_Cws_Sta() {
    g = Cws_Sta{};
}
vb::State_Reset reg_(L"Mod_Main_Cws", &Rst_Cws_Sta);

}  // namespace

long& MMn_HstWHd = g.HstWHd;
unsigned long& MMn_HstTid = g.HstTid;
bool& MMn_HstFlg = g.HstFlg;
bool& MMn_HisChg = g.HisChg;
std::wstring& MMn_MovMod = g.MovMod;
std::wstring& MMn_MovWrd = g.MovWrd;
std::array<std::wstring, 2>& MMn_MovKey = g.MovKey;
std::array<std::wstring, 2>& MMn_MovTxt = g.MovTxt;
bool& MMn_MnuFlg = g.MnuFlg;
long& MMn_NtcNo = g.NtcNo;
forms::Form*& MMn_ActTol = g.ActTol;
std::shared_ptr<vbe::CommandBar>& MMn_CBrTol = g.CBrTol;
std::shared_ptr<vbe::CommandBar>& MMn_CBrSup = g.CBrSup;
std::shared_ptr<vbe::CommandBar>& MMn_CBrSel = g.CBrSel;
std::shared_ptr<vbe::CommandBar>& MMn_CBrCod = g.CBrCod;
std::wstring& MMn_UsrNm = g.UsrNm;
std::wstring& MMn_CmpNm = g.CmpNm;
std::wstring& MMn_SnpFdr = g.SnpFdr;
std::wstring& MMn_SnpIdt = g.SnpIdt;
std::wstring& MMn_SnpMod = g.SnpMod;

}  // namespace Mod_Main
