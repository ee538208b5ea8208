/*
 * Keeps the tool windows' shared state in one struct whose members are reached from outside
 * through references, and forwards calls to the focus timer and the active tool window.
 */
#include "core/Mod_Main_Tol.h"

#include "core/Frm_BitMap.h"
#include "core/Mod_Main.h"
#include "platform/forms/Form.h"
#include "runtime/Vb_State.h"

namespace Mod_Main {

namespace {

struct Tol_Sta {
    long ActWHd = 0;
    bool UpdFlg = false;
    long LstFcs = 0;
    long LstStt = 0;
    bool EvtFlg = false;
    bool TreFlg = false;
    bool RszFlg = false;
    float LstTop = 0;
    float LstRgt = 0;
    bool EdtMod = false;
    bool CtlNew = false;
    float MinFrmH = 0;
    float MinFrmW = 0;
    Cur_Tol CurTol;
    long FcsTmr = 0;
};
Tol_Sta g_tol;
vb::State_Reset reg_tol(L"Mod_Main_Tol", &Rst_Tol_Sta);

}  // namespace

long& MMn_ActWHd = g_tol.ActWHd;
bool& MMn_UpdFlg = g_tol.UpdFlg;
long& MMn_LstFcs = g_tol.LstFcs;
long& MMn_LstStt = g_tol.LstStt;
bool& MMn_EvtFlg = g_tol.EvtFlg;
bool& MMn_TreFlg = g_tol.TreFlg;
bool& MMn_RszFlg = g_tol.RszFlg;
float& MMn_LstTop = g_tol.LstTop;
float& MMn_LstRgt = g_tol.LstRgt;
bool& MMn_EdtMod = g_tol.EdtMod;
bool& MMn_CtlNew = g_tol.CtlNew;
float& MMn_MinFrmH = g_tol.MinFrmH;
float& MMn_MinFrmW = g_tol.MinFrmW;
Cur_Tol& MMn_CurTol = g_tol.CurTol;
long& MPs_FcsTmr = g_tol.FcsTmr;

// Assigns into the existing object, so the references above stay bound and show the start values
// at once.
void Rst_Tol_Sta() { g_tol = Tol_Sta{}; }

void Set_Min_Frm() try {
    auto& bmp = forms::Instance<Frm_BitMap>();
    // Read back below because the form may keep a greater height than the one asked for. At 15
    // twips per pixel the request is 150 twips and the least width 3900, so MMn_TPPX and MMn_TPPY
    // must be set first.
    bmp.Height(10 * MMn_TPPY);
    MMn_MinFrmH = bmp.Height();
    MMn_MinFrmW = 260 * MMn_TPPX;
} catch (...) {
    Err_Pass(L"Mod_Main -> Set_Min_Frm");
}

bool Cal_Set_Tmr(bool on) { return MMn_UprLnk.Set_Timer ? MMn_UprLnk.Set_Timer(on) : false; }

void Cal_Tol(const wchar_t* proc, forms::Args args) {
    forms::CallByName(*MMn_ActTol, proc, forms::VbMethod, std::move(args));
}

}  // namespace Mod_Main
