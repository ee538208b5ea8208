// The hook state block.
#include "hooks/Mod_Hook.h"

#include "runtime/Vb_State.h"

namespace Mod_Hook {

namespace {
// Keeps the state that the hook, its timers, the receivers and the definition look-up share in one
// block, g, and publishes its fields as the namespace-level references declared in the header.
// Other code reads and writes through those references, so a value set by one callback is at once
// what the next one sees. Resetting assigns a new block to the same object, which keeps the
// references bound.
struct Hok_Sta {
    bool HokFlg = false;
    win32::HHOOK HokHnd = 0;
    win32::UINT_PTR UnlTmr = 0, MHkTmr = 0, PUpTmr = 0;
    win32::POINT DwnPos{};
    bool PopNew = false;
    long KeyCod = 0;
    win32::HHOOK CbtHok = 0;
    long OwnWHd = 0;
    long TrgMsg = 0;
    bool SelFlg = false;
    bool DblClk = false;
    std::wstring SelLin;
    uint8_t BtnDwn = 0;
    std::wstring SelWrd, SelTal, SelQua;
    bool SrcCal = false;
    std::wstring SelKnd;
    vb::Collection<std::wstring> DefCol;
    bool PopKdn = false;
    std::wstring DefTxt;
    long CrtLin = 0, CrtCol = 0;
    std::wstring CrtMdl, CrtPrc, DefMdl, DefPrc;
    long DefLin = 0;
    bool SubLin = false;
    // -1 rather than 0, because 0 is a real scope code: the look-up sets it for arguments and
    // locals.
    long DefScp = -1;
    bool PopRCl = false, GstDon = false;
    long HisIdx = 0;
    std::wstring EdtLin, EdtNo;
    bool RepWin = false;
    long RotWHd = 0;
    long PopWHd = 0;
    // Zero would mean the code window (Win_Cls::Code), so the start value has to be Other.
    long WinTyp = Win_Cls::Other;
    bool PrjReq = false;
    bool OffFlg = true;  // off until the first tick puts it on
    std::wstring OffMdl;
    long CycIdx = 0;
    bool CycFlg = false;
    bool MusFlg = false;
};
Hok_Sta g;
// Stands after g, so g is constructed first and destroyed last.
vb::State_Reset reg_(L"Mod_Hook", &Rst_Mod_Sta);
}  // namespace

// A reference cannot be rebound: a new field needs its member above, its reference here and its
// extern line in the header.
bool& MPs_HokFlg = g.HokFlg;
win32::HHOOK& MPs_HokHnd = g.HokHnd;
win32::UINT_PTR& MPs_UnlTmr = g.UnlTmr;
win32::UINT_PTR& MPs_MHkTmr = g.MHkTmr;
win32::UINT_PTR& MPs_PUpTmr = g.PUpTmr;
win32::POINT& MPs_DwnPos = g.DwnPos;
bool& MPs_PopNew = g.PopNew;
long& MPs_KeyCod = g.KeyCod;
win32::HHOOK& MPs_CbtHok = g.CbtHok;
long& MPs_OwnWHd = g.OwnWHd;
long& MPs_TrgMsg = g.TrgMsg;
bool& MPs_SelFlg = g.SelFlg;
bool& MPs_DblClk = g.DblClk;
std::wstring& MPs_SelLin = g.SelLin;
uint8_t& MPs_BtnDwn = g.BtnDwn;
std::wstring& MPs_SelWrd = g.SelWrd;
std::wstring& MPs_SelTal = g.SelTal;
std::wstring& MPs_SelQua = g.SelQua;
bool& MPs_SrcCal = g.SrcCal;
std::wstring& MPs_SelKnd = g.SelKnd;
vb::Collection<std::wstring>& MPs_DefCol = g.DefCol;
bool& MPs_PopKdn = g.PopKdn;
std::wstring& MPs_DefTxt = g.DefTxt;
long& MPs_CrtLin = g.CrtLin;
long& MPs_CrtCol = g.CrtCol;
std::wstring& MPs_CrtMdl = g.CrtMdl;
std::wstring& MPs_CrtPrc = g.CrtPrc;
std::wstring& MPs_DefMdl = g.DefMdl;
std::wstring& MPs_DefPrc = g.DefPrc;
long& MPs_DefLin = g.DefLin;
bool& MPs_SubLin = g.SubLin;
long& MPs_DefScp = g.DefScp;
bool& MPs_PopRCl = g.PopRCl;
bool& MPs_GstDon = g.GstDon;
long& MPs_HisIdx = g.HisIdx;
std::wstring& MPs_EdtLin = g.EdtLin;
std::wstring& MPs_EdtNo = g.EdtNo;
bool& MPs_RepWin = g.RepWin;
long& MPs_RotWHd = g.RotWHd;
long& MPs_PopWHd = g.PopWHd;
long& MPs_WinTyp = g.WinTyp;
bool& MPs_PrjReq = g.PrjReq;
bool& MPs_OffFlg = g.OffFlg;
std::wstring& MPs_OffMdl = g.OffMdl;
long& MMn_CycIdx = g.CycIdx;
bool& MMn_CycFlg = g.CycFlg;
bool& MMn_MusFlg = g.MusFlg;

void Rst_Mod_Sta() {
    // Only values are overwritten; no timer is killed and no hook removed. Stop them first, while
    // their ids are still held: Kil_Hok_Tmr does nothing for an id of 0.
    g = Hok_Sta{};
}

}  // namespace Mod_Hook
