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
Tol_Sta g;
vb::State_Reset reg_(L"Mod_Main_Tol", &Rst_Tol_Sta);

}  // namespace

long& MMn_ActWHd = g.ActWHd;
bool& MMn_UpdFlg = g.UpdFlg;
long& MMn_LstFcs = g.LstFcs;
long& MMn_LstStt = g.LstStt;
bool& MMn_EvtFlg = g.EvtFlg;
bool& MMn_TreFlg = g.TreFlg;
bool& MMn_RszFlg = g.RszFlg;
float& MMn_LstTop = g.LstTop;
float& MMn_LstRgt = g.LstRgt;
bool& MMn_EdtMod = g.EdtMod;
bool& MMn_CtlNew = g.CtlNew;
float& MMn_MinFrmH = g.MinFrmH;
float& MMn_MinFrmW = g.MinFrmW;
Cur_Tol& MMn_CurTol = g.CurTol;
long& MPs_FcsTmr = g.FcsTmr;

void Rst_Tol_Sta() { g = Tol_Sta{}; }

void Set_Min_Frm() try {
    auto& bmp = forms::Instance<Frm_BitMap>();
    bmp.Height(10 * MMn_TPPY);
    MMn_MinFrmH = bmp.Height();
    MMn_MinFrmW = 260 * MMn_TPPX;
} catch (...) {
    Err_Pass(L"Mod_Main -> Set_Min_Frm");
}

bool Cal_Set_Tmr(bool on) { return MMn_UprLnk.Set_Timer ? MMn_UprLnk.Set_Timer(on) : false; }

}  // namespace Mod_Main
