// Core state of the add-in, at its load-time values.

#include "core/Mod_Main_Lnk.h"
#include "core/Mod_Main_Sta.h"
#include "runtime/Vb_State.h"

namespace Mod_Main {

namespace {

// The module's state, each variable at its load-time value; a reset assigns a fresh one.
struct State {
    std::shared_ptr<vbe::VBE> MMn_VBE;
    // The first three stay empty until Bnd_Edt fills them, and are empty again after a reset.
    std::wstring MMn_PrdId, MMn_PrdNm, MMn_HstNm, MMn_PgmFdr, MMn_DatFdr;
    bool MMn_MsrFlg = false;
    bool MMn_DbgFlg = false;
    bool MMn_TrcFlg = false;
    long MMn_LstErr = 0;
    bool MMn_RdyFlg = false;
    bool MMn_BsyFlg = false;
    long MMn_AnlSta = 0;
    bool MMn_KeyHld = false;
    OS_Ver MMn_OSVer;

    Err_Inf MMn_ErrInf;
    vb::Collection<std::wstring> MMn_ErrCol;
    bool MMn_ErrGrd = false;

    vb::Collection<std::wstring> Mdl_Upd_Col, Prc_Upd_Col, Prc_His_Col, ExpCol, Crt_His_Col, Ctl_His_Col;
    std::array<vb::Collection<std::wstring>, 3> Src_Wrd_His;
    std::wstring MMn_ExpCmd, MMn_DifFdr;
    // A plain pointer that owns nothing: a reset forgets the form without destroying it.
    forms::Form* MMn_PrgFrm = nullptr;
};
State g;

}  // namespace

// These references are the names other files use, while the values live in g. They bind once, so g
// must stay the same object for the whole run.
std::shared_ptr<vbe::VBE>& MMn_VBE = g.MMn_VBE;
std::wstring& MMn_PrdId = g.MMn_PrdId;
std::wstring& MMn_PrdNm = g.MMn_PrdNm;
std::wstring& MMn_HstNm = g.MMn_HstNm;
std::wstring& MMn_PgmFdr = g.MMn_PgmFdr;
std::wstring& MMn_DatFdr = g.MMn_DatFdr;
bool& MMn_MsrFlg = g.MMn_MsrFlg;
bool& MMn_DbgFlg = g.MMn_DbgFlg;
bool& MMn_TrcFlg = g.MMn_TrcFlg;
long& MMn_LstErr = g.MMn_LstErr;
bool& MMn_RdyFlg = g.MMn_RdyFlg;
bool& MMn_BsyFlg = g.MMn_BsyFlg;
long& MMn_AnlSta = g.MMn_AnlSta;
bool& MMn_KeyHld = g.MMn_KeyHld;
OS_Ver& MMn_OSVer = g.MMn_OSVer;

Err_Inf& MMn_ErrInf = g.MMn_ErrInf;
vb::Collection<std::wstring>& MMn_ErrCol = g.MMn_ErrCol;
bool& MMn_ErrGrd = g.MMn_ErrGrd;

vb::Collection<std::wstring>& Mdl_Upd_Col = g.Mdl_Upd_Col;
vb::Collection<std::wstring>& Prc_Upd_Col = g.Prc_Upd_Col;
vb::Collection<std::wstring>& Prc_His_Col = g.Prc_His_Col;
vb::Collection<std::wstring>& ExpCol = g.ExpCol;
vb::Collection<std::wstring>& Crt_His_Col = g.Crt_His_Col;
vb::Collection<std::wstring>& Ctl_His_Col = g.Ctl_His_Col;
std::array<vb::Collection<std::wstring>, 3>& Src_Wrd_His = g.Src_Wrd_His;
std::wstring& MMn_ExpCmd = g.MMn_ExpCmd;
std::wstring& MMn_DifFdr = g.MMn_DifFdr;
forms::Form*& MMn_PrgFrm = g.MMn_PrgFrm;

// Wiring filled at start-up, not state: a reset keeps it.
Upr_Lnk MMn_UprLnk;

// Passes a picture's event up through the link; while no handler is wired, the event is dropped.
void Cal_CBt_Evt(forms::PictureBox& pic, const std::wstring& evt) {
    if (MMn_UprLnk.Exc_CBt_Evt) MMn_UprLnk.Exc_CBt_Evt(pic, evt);
}

// Assigns into the existing g, so the references above stay valid and show load-time values at
// once. The collections are emptied and the hold on the editor is released, so Bnd_Edt has to run
// again before MMn_VBE can be used.
void Rst_Mod_Sta() { g = State{}; }

namespace {
// Registers the reset under the module's name while the statics are initialised. The connection's
// state in Mod_Main_Con.cpp registers its own, so a new variable belongs in the struct that its
// reset assigns.
vb::State_Reset Reg_Mod_Sta(L"Mod_Main", &Rst_Mod_Sta);
}

}  // namespace Mod_Main
